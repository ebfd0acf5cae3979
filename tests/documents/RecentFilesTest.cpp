/*
 * Tests the recent-files list, the favourite URLs and the projects menu, each kept in its own
 * settings section and mirrored into QAction arrays on the main window and every document window.
 * The fixture sets the file count to 4, resets gFavoriteURLs to kFavoriteURLSlots empty entries,
 * and gives the main window item arrays when it has none, so the load and refresh calls have items
 * to fill. Tests seed settings keys directly, call the function under test, then read the keys
 * back or check which items are visible. Item 0 of each array is a separator; the later items
 * carry their path or name in data().
 */
#include "support/FakeFilePane.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/RecentFiles.h"

#include <QDialog>
#include <QMenu>

namespace {

const QString kStartup = QStringLiteral("Startup");
const QString kFavorites = QStringLiteral("Favorite URLs");
const QString kProjects = QStringLiteral("Projects");
// The default GetSetting returns for a key that was never written, which tells a missing slot
// apart from an empty one.
const QString kAbsent = QStringLiteral("<absent>");

class RecentFilesTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        gRecentFileCount = 4;
        gFavoriteURLs = QStringList(kFavoriteURLSlots, QString());
        // -1 lets the project-manager test see the 0 and 1 that the Create and Open items set.
        gProjectMode = -1;
        // The main window builds its arrays with its File menu; a frame without them gets a pair here.
        if (RecentFileItemsOf(MainForm()).isEmpty()) {
            auto* menu = new QMenu(MainForm());
            // Each item handler receives the item's index in its array.
            CreateRecentFileItems(MainForm(), menu, nullptr, [](int index) { MainRecentFileClick(index); });
            CreateProjectRecentItems(MainForm(), menu, [](int index) { OpenProjectFolders(index); });
        }
    }

    void TearDown() override
    {
        gFavoriteURLs.clear();
        DocumentWindowFixture::TearDown();
    }

    // Writes keys RecentFile1 upwards, only as many as given, so any higher keys stay absent.
    static void setList(const QStringList& paths)
    {
        for (int n = 1; n <= paths.size(); ++n)
            SaveSetting(kStartup, QStringLiteral("RecentFile%1").arg(n), paths[n - 1]);
    }

    // Slots 1 to count as stored, missing ones as "<absent>".
    static QStringList list(int count)
    {
        QStringList out;
        for (int n = 1; n <= count; ++n)
            out << GetSetting(kStartup, QStringLiteral("RecentFile%1").arg(n), kAbsent);
        return out;
    }

    // Visible items of an array as "index=text", the separator as "0".
    static QStringList shown(const QList<QAction*>& items)
    {
        QStringList out;
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isVisible())
                out << (i == 0 ? QStringLiteral("0") : QStringLiteral("%1=%2").arg(i).arg(items[i]->data().toString()));
        return out;
    }
};

// With a count of 4, e.htm takes slot 1, slots 1 to 3 move down one, d.htm in slot 4 is
// overwritten and slot 5 is never written. A second add of b.htm finds it already listed and moves
// nothing.
TEST_F(RecentFilesTest, NewFileGoesFirstAndLastDropsOff)
{
    setList({"/w/a.htm", "/w/b.htm", "/w/c.htm", "/w/d.htm"});
    UpdateRecentFiles(QStringLiteral("/w/e.htm"));
    EXPECT_EQ(list(5), (QStringList{"/w/e.htm", "/w/a.htm", "/w/b.htm", "/w/c.htm", kAbsent}));

    // A listed file keeps its place.
    UpdateRecentFiles(QStringLiteral("/w/b.htm"));
    EXPECT_EQ(list(5), (QStringList{"/w/e.htm", "/w/a.htm", "/w/b.htm", "/w/c.htm", kAbsent}));
}

TEST_F(RecentFilesTest, FileInLaterSlotIsNotAddedAgain)
{
    // A count of 6 makes slot 5 part of the list, so the file there counts as already listed.
    gRecentFileCount = 6;
    setList({"/1", "/2", "/3", "/4", "/5"});
    UpdateRecentFiles(QStringLiteral("/5"));
    EXPECT_EQ(list(6), (QStringList{"/1", "/2", "/3", "/4", "/5", kAbsent}));
}

// Slot 11 lies beyond the ten menu items, yet it is still found. This shows the duplicate check
// reads the stored slots up to the count, not the menu.
TEST_F(RecentFilesTest, FileBeyondTheTenMenuItemsIsNotAddedAgain)
{
    gRecentFileCount = 12;
    QStringList paths;
    for (int n = 1; n <= 12; ++n)
        paths << QStringLiteral("/f%1.htm").arg(n);
    setList(paths);
    LoadRecentFiles();
    UpdateRecentFiles(QStringLiteral("/f11.htm"));
    EXPECT_EQ(list(12), paths);
}

TEST_F(RecentFilesTest, DuplicateTestDoesNotDependOnFilledMenus)
{
    // Nothing has filled the menus yet (as before start-up loads them).
    setList({"/w/a.htm", "/w/b.htm"});
    UpdateRecentFiles(QStringLiteral("/w/b.htm"));
    EXPECT_EQ(list(3), (QStringList{"/w/a.htm", "/w/b.htm", kAbsent}));
}

TEST_F(RecentFilesTest, LetterCaseMakesADifferentPath)
{
    // Paths are compared with letter case, so Index.htm and index.htm are both kept.
    setList({"/w/Index.htm"});
    UpdateRecentFiles(QStringLiteral("/w/index.htm"));
    EXPECT_EQ(list(3), (QStringList{"/w/index.htm", "/w/Index.htm", kAbsent}));
}

TEST_F(RecentFilesTest, EmptySlotsAreNotShiftedAndKeysAboveTheCountStay)
{
    // The "Not Used" marker in slot 2 is overwritten by /a but not carried into slot 3, which
    // stays absent. Slot 4 lies above the count of 3 and is left as it was.
    gRecentFileCount = 3;
    SaveSetting(kStartup, QStringLiteral("RecentFile1"), QStringLiteral("/a"));
    SaveSetting(kStartup, QStringLiteral("RecentFile2"), QStringLiteral("Not Used"));
    SaveSetting(kStartup, QStringLiteral("RecentFile4"), QStringLiteral("/above"));
    AddRecentFile(QStringLiteral("/new"));
    EXPECT_EQ(list(4), (QStringList{"/new", "/a", kAbsent, "/above"}));

    // "Not Used" is recognised by its first eight characters.
    SaveSetting(kStartup, QStringLiteral("RecentFile2"), QStringLiteral("Not Used any more"));
    // The prefix check is case-sensitive, and a marker never counts as being on the menu.
    EXPECT_TRUE(IsEmptyRecentSlot(QStringLiteral("Not Used any more")));
    EXPECT_FALSE(IsEmptyRecentSlot(QStringLiteral("not used")));
    EXPECT_FALSE(IsOnRecentFilesMenu(QStringLiteral("Not Used any more")));
}

TEST_F(RecentFilesTest, CountOfOneKeepsOnlyTheNewest)
{
    // With a count of 1, only slot 1 is rewritten, and the old slot 2 stays as it was.
    gRecentFileCount = 1;
    setList({"/a", "/b"});
    AddRecentFile(QStringLiteral("/c"));
    EXPECT_EQ(list(2), (QStringList{"/c", "/b"}));
}

TEST_F(RecentFilesTest, LoadRecentFilesFillsMainAndDocumentWindows)
{
    // The document window exists before the load, so LoadRecentFiles must reach it as well as the
    // main window.
    Form2* doc = NewDocument();
    setList({"/w/a & b.htm", "/w/b.htm"});
    LoadRecentFiles();

    const QStringList expected{"0", "1=/w/a & b.htm", "2=/w/b.htm"};
    EXPECT_EQ(shown(RecentFileItemsOf(MainForm())), expected);
    const QList<QAction*> docItems = RecentFileItemsOf(doc);
    // 11 items: the separator plus ten file slots. The window's mnuRecentFile is the same list
    // that RecentFileItemsOf returns.
    ASSERT_EQ(docItems.size(), 11);
    EXPECT_EQ(doc->mnuRecentFile, docItems);
    EXPECT_EQ(doc->mnuProjectRecent, ProjectRecentItemsOf(doc));
    // The main window's own items, not those of the document windows inside it.
    for (QAction* item : RecentFileItemsOf(MainForm()))
        EXPECT_FALSE(docItems.contains(item));
    EXPECT_EQ(RecentFileItemsOf(MainForm()), MainForm()->mnuRecentFile);
    EXPECT_EQ(shown(docItems), expected);
    // The caption shows the ampersand itself rather than making it an access key.
    EXPECT_EQ(docItems[1]->text(), QStringLiteral("/w/a && b.htm"));
    // The items sit in the File menu above Exit.
    const QList<QAction*> fileItems = doc->FileMenu->actions();
    // The last file item sits above the separator before Exit.
    EXPECT_LT(fileItems.indexOf(docItems[10]), fileItems.indexOf(doc->sepFileExit));
    EXPECT_GE(fileItems.indexOf(docItems[0]), 0);
}

TEST_F(RecentFilesTest, ItemsStayHiddenWithAnEmptyList)
{
    Form2* doc = NewDocument();
    LoadRecentFiles();
    EXPECT_TRUE(shown(RecentFileItemsOf(doc)).isEmpty());
    EXPECT_TRUE(shown(RecentFileItemsOf(MainForm())).isEmpty());
    // Items never filled keep their placeholder text, which here is the key name.
    EXPECT_EQ(RecentFileItemsOf(doc)[3]->text(), QStringLiteral("RecentFile3"));
}

TEST_F(RecentFilesTest, LoweringTheCountHidesNothing)
{
    setList({"/a", "/b", "/c", "/d"});
    LoadRecentFiles();
    // Lowering the count to 2 and reloading updates slot 1 but still shows slots 3 and 4, because
    // loading hides no item.
    gRecentFileCount = 2;
    SaveSetting(kStartup, QStringLiteral("RecentFile1"), QStringLiteral("/z"));
    LoadRecentFiles();
    EXPECT_EQ(shown(RecentFileItemsOf(MainForm())), (QStringList{"0", "1=/z", "2=/b", "3=/c", "4=/d"}));
}

TEST_F(RecentFilesTest, MoreThanTenFilesShowTen)
{
    gRecentFileCount = 12;
    QStringList paths;
    for (int n = 1; n <= 12; ++n)
        paths << QStringLiteral("/f%1").arg(n);
    setList(paths);
    LoadRecentFiles();
    // 12 stored files give the separator plus ten visible items.
    EXPECT_EQ(shown(RecentFileItemsOf(MainForm())).size(), 11);
}

TEST_F(RecentFilesTest, ClosedWindowIsSkipped)
{
    Form2* first = NewDocument();
    Form2* second = NewDocument();
    // The unloaded first window is skipped, and the open second one is still filled.
    ASSERT_TRUE(first->Unload());
    setList({"/a"});
    LoadRecentFiles();
    EXPECT_EQ(shown(RecentFileItemsOf(second)), (QStringList{"0", "1=/a"}));
}

// The untouched "Untitled:1" window is replaced by the opened file, so one window remains. The
// save button ends up disabled, and the list stays unchanged because the file was already in slot
// 2.
TEST_F(RecentFilesTest, DocumentRecentFileOpensInPlaceOfUntouchedFirstWindow)
{
    const QString file = writeFile(QStringLiteral("site/page.htm"), "<P>page</P>\r\n");
    const QString other = writeFile(QStringLiteral("site/other.htm"), "x\r\n");
    setList({other, file});
    Form2* first = NewDocument();
    ASSERT_EQ(first->Caption(), QStringLiteral("Untitled:1"));
    LoadRecentFiles();
    SetSaveButtonEnabled(true);

    RecentFileItemsOf(first)[2]->trigger();
    flushDeletes();

    EXPECT_EQ(gOpenFileName, file);
    ASSERT_NE(ActiveForm(), nullptr);
    EXPECT_EQ(ActiveForm()->Caption(), file);
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), QStringLiteral("<P>page</P>"));
    EXPECT_EQ(openWindowCount(), 1);
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(list(3), (QStringList{other, file, kAbsent}));
    // The new window has its items filled too.
    EXPECT_EQ(shown(RecentFileItemsOf(ActiveForm())), (QStringList{"0", "1=" + other, "2=" + file}));
}

TEST_F(RecentFilesTest, ChangedFirstWindowStays)
{
    const QString file = writeFile(QStringLiteral("page.htm"), "p\r\n");
    setList({file});
    Form2* first = NewDocument();
    // Typing marks the first window as changed, so opening a recent file adds a second window
    // instead of replacing it.
    type(first, QStringLiteral("typed"));
    LoadRecentFiles();
    RecentFileItemsOf(first)[1]->trigger();
    flushDeletes();
    EXPECT_EQ(openWindowCount(), 2);
    EXPECT_FALSE(first->isUnloaded());
}

TEST_F(RecentFilesTest, MissingRecentFileIsReportedAndStaysListed)
{
    const QString gone = path(QStringLiteral("gone.htm"));
    setList({gone});
    Form2* first = NewDocument();
    LoadRecentFiles();
    RecentFileItemsOf(first)[1]->trigger();
    flushDeletes();
    EXPECT_TRUE(Fakes().messageBox->texts().contains(QStringLiteral("Document doesn't exist")));
    // A missing file gives a message but keeps its slot in the list.
    EXPECT_EQ(list(2), (QStringList{gone, kAbsent}));
}

TEST_F(RecentFilesTest, MainWindowRecentFileOpensTheFile)
{
    const QString file = writeFile(QStringLiteral("main.htm"), "main\r\n");
    setList({file});
    LoadRecentFiles();
    RecentFileItemsOf(MainForm())[1]->trigger();
    ASSERT_NE(ActiveForm(), nullptr);
    EXPECT_EQ(ActiveForm()->Caption(), file);
    // The window opened from the main menu gets its own items filled.
    EXPECT_EQ(shown(RecentFileItemsOf(ActiveForm())), (QStringList{"0", "1=" + file}));
}

// Favourite URLs.

void setUrls(const QList<std::pair<int, QString>>& entries)
{
    // Writes each (slot, url) pair to key URLn in the favourites section.
    for (const auto& [n, url] : entries)
        SaveSetting(kFavorites, QStringLiteral("URL%1").arg(n), url);
}

// Reads slots 1 to 20; a missing slot reads as an empty string.
QStringList urls()
{
    QStringList out;
    for (int n = 1; n <= 20; ++n)
        out << GetSetting(kFavorites, QStringLiteral("URL%1").arg(n));
    return out;
}

// With all 20 slots full, the new URL takes slot 1, slots 1 to 14 move to 2 to 15, the old slot 15
// is dropped, and slots 16 to 20 stay as they were. gFavoriteURLs leaves index 0 empty and mirrors
// slot n at index n.
TEST_F(RecentFilesTest, NewFavoriteDropsTheFifteenthAndLeavesTheUsersFive)
{
    QStringList before;
    for (int n = 1; n <= 20; ++n) {
        before << QStringLiteral("http://site%1/").arg(n);
        setUrls({{n, before.last()}});
    }
    AddFavoriteURL(QStringLiteral("http://new/"));

    QStringList expected{"http://new/"};
    expected << before.mid(0, 14) << before.mid(15, 5);
    EXPECT_EQ(urls(), expected);
    EXPECT_EQ(gFavoriteURLs.mid(1), expected);
    EXPECT_EQ(gFavoriteURLs[0], QString());
}

TEST_F(RecentFilesTest, StoredFavoriteInAnySlotChangesNothing)
{
    // A URL already stored in any of the 20 slots, including the user's slot 18, changes nothing.
    // The match is case-sensitive.
    setUrls({{1, "http://a/"}, {2, "http://b/"}, {18, "http://mine/"}});
    const QStringList before = urls();
    AddFavoriteURL(QStringLiteral("http://mine/"));
    AddFavoriteURL(QStringLiteral("http://b/"));
    EXPECT_EQ(urls(), before);
    EXPECT_TRUE(IsFavoriteURL(QStringLiteral("http://mine/")));
    EXPECT_FALSE(IsFavoriteURL(QStringLiteral("http://MINE/")));
    // Still loaded into the shared copy.
    EXPECT_EQ(gFavoriteURLs[18], QStringLiteral("http://mine/"));
}

TEST_F(RecentFilesTest, FavoritesFillFromTheTopWithoutTouchingTheUsersSlots)
{
    // New URLs shift only within slots 1 to 15, so the user's slot 16 keeps its value and slot 3
    // is still empty after two adds.
    setUrls({{16, "http://user/"}});
    AddFavoriteURL(QStringLiteral("http://one/"));
    AddFavoriteURL(QStringLiteral("http://two/"));
    const QStringList stored = urls();
    EXPECT_EQ(stored[0], QStringLiteral("http://two/"));
    EXPECT_EQ(stored[1], QStringLiteral("http://one/"));
    EXPECT_EQ(stored[2], QString());
    EXPECT_EQ(stored[15], QStringLiteral("http://user/"));
}

TEST_F(RecentFilesTest, LoadFavoritesLeavesEmptySlotsAsTheyWere)
{
    gFavoriteURLs[3] = QStringLiteral("kept");
    gFavoriteURLs[4] = QStringLiteral("replaced");
    // Only slots with a stored value are overwritten in gFavoriteURLs, and the list keeps its full
    // size.
    setUrls({{4, "http://four/"}});
    LoadFavoriteURLs();
    EXPECT_EQ(gFavoriteURLs[3], QStringLiteral("kept"));
    EXPECT_EQ(gFavoriteURLs[4], QStringLiteral("http://four/"));
    EXPECT_EQ(gFavoriteURLs.size(), kFavoriteURLSlots);
}

// Projects.

void setProject(int n, const QString& name, const QString& folder, const QString& images)
{
    // Each project n is stored as three keys: its name, its folder and its image folder.
    SaveSetting(kProjects, QStringLiteral("%1_ProjectName").arg(n), name);
    SaveSetting(kProjects, QStringLiteral("%1_ProjectFolder").arg(n), folder);
    SaveSetting(kProjects, QStringLiteral("%1_ImageFolder").arg(n), images);
}

TEST_F(RecentFilesTest, OnlyStoredProjectsShow)
{
    // Only project 3 is stored, so only item 3 becomes visible, in both windows. Item 1 keeps its
    // placeholder text.
    Form2* doc = NewDocument();
    setProject(3, QStringLiteral("Third"), QStringLiteral("/p3"), QStringLiteral("/p3/img"));
    RefreshProjectMenu();
    EXPECT_EQ(shown(ProjectRecentItemsOf(MainForm())), (QStringList{"0", "3=Third"}));
    EXPECT_EQ(shown(ProjectRecentItemsOf(doc)), (QStringList{"0", "3=Third"}));
    EXPECT_EQ(ProjectRecentItemsOf(doc)[1]->text(), QStringLiteral("mnuRecentProject1"));

    // Refreshing never hides an item, even when its project went.
    setProject(3, QString(), QString(), QString());
    RefreshProjectMenu();
    EXPECT_EQ(shown(ProjectRecentItemsOf(doc)), (QStringList{"0", "3=Third"}));
}

TEST_F(RecentFilesTest, UpdateRecentFilesAlsoRefreshesProjects)
{
    // UpdateRecentFiles refreshes the project items as well as the file items.
    Form2* doc = NewDocument();
    setProject(1, QStringLiteral("Site"), QStringLiteral("/s"), QStringLiteral("/s/i"));
    UpdateRecentFiles(QStringLiteral("/s/index.htm"));
    EXPECT_EQ(shown(ProjectRecentItemsOf(doc)), (QStringList{"0", "1=Site"}));
    EXPECT_EQ(shown(RecentFileItemsOf(doc)), (QStringList{"0", "1=/s/index.htm"}));
}

TEST_F(RecentFilesTest, ChoosingAProjectSwitchesTheFolders)
{
    Form2* doc = NewDocument();
    const QString folder = path(QStringLiteral("proj"));
    QDir().mkpath(folder + QStringLiteral("/images"));
    setProject(2, QStringLiteral("Two"), folder, folder + QStringLiteral("/images"));
    RefreshProjectMenu();
    FakeFilePane& pane = InstallFakeFilePane();

    // Item 2 sets the working, image and save directories from the stored project and points the
    // file pane at the project folder.
    ProjectRecentItemsOf(doc)[2]->trigger();
    EXPECT_EQ(gWorkingDirectory, folder);
    EXPECT_EQ(gImageDirectory, folder + QStringLiteral("/images"));
    EXPECT_EQ(gSaveDirectory, folder);
    EXPECT_EQ(pane.folders, QStringList{folder});
}

TEST_F(RecentFilesTest, ProjectWithoutFoldersEmptiesThemAndLeavesThePane)
{
    gWorkingDirectory = QStringLiteral("/old");
    gImageDirectory = QStringLiteral("/old/img");
    gSaveDirectory = QStringLiteral("/old");
    FakeFilePane& pane = InstallFakeFilePane();
    // Slot 4 holds no project, so all three directories become empty and the pane is not asked to
    // show anything.
    OpenProjectFolders(4);
    EXPECT_EQ(gWorkingDirectory, QString());
    EXPECT_EQ(gImageDirectory, QString());
    EXPECT_EQ(gSaveDirectory, QString());
    EXPECT_TRUE(pane.folders.isEmpty());
}

TEST_F(RecentFilesTest, ProjectItemsOfTheDocumentWindowOpenTheManager)
{
    Form2* doc = NewDocument();
    auto* projects = doc->findChild<QMenu*>(QStringLiteral("mnuProjects"));
    ASSERT_NE(projects, nullptr);
    auto* create = doc->findChild<QAction*>(QStringLiteral("mnuProjectNew"));
    auto* open = doc->findChild<QAction*>(QStringLiteral("mnuProjectOpen"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(create->text(), QStringLiteral("&Create..."));
    EXPECT_EQ(open->text(), QStringLiteral("&Open..."));

    // Two handlers are queued, one for each dialog shown. Each records gProjectMode at the moment
    // the project manager opens, then rejects it.
    QList<int> modes;
    Fakes().modal->handlers.push_back([&](QDialog*) {
        modes << gProjectMode;
        return int(QDialog::Rejected);
    });
    Fakes().modal->handlers.push_back([&](QDialog*) {
        modes << gProjectMode;
        return int(QDialog::Rejected);
    });
    create->trigger();
    open->trigger();
    // Create opens the manager with mode 0 and Open with mode 1.
    EXPECT_EQ(modes, (QList<int>{0, 1}));
    EXPECT_EQ(Fakes().modal->shown, (QStringList{"ProjectManager", "ProjectManager"}));
}

} // namespace
