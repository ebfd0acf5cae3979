// The docked file pane: its lists and filters, clicks and double clicks, status text, the image
// viewer hint, and what the frame asks of it.
#include "mainwindow/FilePaneFixture.h"
#include "platform/CommandTable.h"

#include "mainwindow/StatusBar.h"

#include <QMainWindow>
#include <QMimeData>
#include <QSplitter>
#include <QSplitterHandle>
#include <QUrl>

#include <unistd.h>

namespace {

// Shared setup for the pane tests, with one site holding pages, other files, a hidden page and a
// subfolder.
class FilePaneTest : public FilePaneFixture {
protected:
    // The usual site: pages, pictures and other files, a hidden file and a subfolder.
    void makeSite()
    {
        // Files written by name with default content. No filter case ever lists .hidden.htm, and
        // photo.jpeg shows only under "all", because the default pattern has *.jpg but no *.jpeg.
        for (const char* name : {"index.htm", "page.html", "news.shtml", "shop.asp", "form.cgi", "notes.txt",
                                 "style.css", ".hidden.htm", "logo.bmp", "photo.jpeg"})
            siteFile(QString::fromLatin1(name));
        gif(QStringLiteral("logo.gif"), 88, 31);
        // Photo.JPG matches *.jpg, so pattern matching ignores case.
        gif(QStringLiteral("Photo.JPG"), 5, 4); // a GIF by content: read all the same
        gif(QStringLiteral("images/banner.gif"), 12, 7);
    }
};

TEST_F(FilePaneTest, PaneIsInstalledWithItsNamedControls)
{
    FilePane* p = pane();
    ASSERT_NE(p, nullptr);
    // The frame's file pane interface points at this same pane.
    EXPECT_EQ(MainForm()->FilePane, static_cast<IFilePane*>(p));
    for (const char* name : {"Picture3", "Drive1", "Dir1", "File1", "Hsplitter"})
        EXPECT_NE(p->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(p->File1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(MainForm()->dockWidgetArea(p), Qt::RightDockWidgetArea);
    // A new pane starts at its design width.
    EXPECT_EQ(p->paneWidthTwips(), FilePane::kDesignWidth);
}

// A stored FileList setting and the names the list must show for it.
struct FilterCase {
    const char* setting;
    QStringList expected;
};

TEST_F(FilePaneTest, FolderChangeReadsTheFilterAndListsMatchingFiles)
{
    makeSite();
    // Names sort ignoring case: logo.gif, news.shtml, page.html, Photo.JPG.
    const QStringList pagesAndImages{QStringLiteral("index.htm"), QStringLiteral("logo.gif"),
                                     QStringLiteral("news.shtml"), QStringLiteral("page.html"),
                                     QStringLiteral("Photo.JPG"), QStringLiteral("shop.asp")};
    const QStringList everything{QStringLiteral("form.cgi"),  QStringLiteral("index.htm"),  QStringLiteral("logo.bmp"),
                                 QStringLiteral("logo.gif"),  QStringLiteral("news.shtml"), QStringLiteral("notes.txt"),
                                 QStringLiteral("page.html"), QStringLiteral("photo.jpeg"), QStringLiteral("Photo.JPG"),
                                 QStringLiteral("shop.asp"),  QStringLiteral("style.css")};
    // The setting is read ignoring case: "BOTH" acts as "both" and "Image" as "image".
    const FilterCase cases[] = {
        {"both", pagesAndImages},
        {"BOTH", pagesAndImages},
        {"all", everything},
        {"html", {QStringLiteral("index.htm"), QStringLiteral("news.shtml"), QStringLiteral("page.html"),
                  QStringLiteral("shop.asp")}},
        {"Image", {QStringLiteral("logo.gif"), QStringLiteral("Photo.JPG")}},
        // Anything else leaves the pattern as it was: the list's own "*.*" right after start.
        {"pictures", everything},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.setting);
        // Each case starts over, so the unknown setting meets the list's starting pattern and not
        // one left by an earlier case.
        restart();
        makeSite();
        misc(QStringLiteral("FileList"), QString::fromLatin1(c.setting));
        showSite();
        EXPECT_EQ(listed(), c.expected);
        EXPECT_EQ(pane()->File1->Path(), m_site);
    }
}

TEST_F(FilePaneTest, MissingFilterSettingMeansBoth)
{
    makeSite();
    showSite();
    // With no stored setting the "both" pattern is used, with its extensions in this order.
    EXPECT_EQ(pane()->File1->Pattern(), QStringLiteral("*.shtml;*.jpg;*.html;*.htm;*.gif;*.asp"));
}

TEST_F(FilePaneTest, FolderListShowsTheWayDownAndTheSubfolders)
{
    makeSite();
    showSite();
    DirListBox* dir = pane()->Dir1;
    EXPECT_EQ(dir->Path(), m_site);
    QStringList entries;
    for (int i = 0; i < dir->count(); ++i)
        entries << dir->entryPath(i);
    // The folder list runs from the root down to the site folder, then the site's subfolder.
    EXPECT_EQ(entries.first(), QStringLiteral("/"));
    EXPECT_TRUE(entries.contains(m_site));
    EXPECT_EQ(entries.last(), m_site + QStringLiteral("/images"));

    // Opening the subfolder lists its files.
    dir->setPath(m_site + QStringLiteral("/images"));
    EXPECT_EQ(pane()->File1->Path(), m_site + QStringLiteral("/images"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("banner.gif")});
}

TEST_F(FilePaneTest, FolderThatIsNotThereChangesNothing)
{
    makeSite();
    showSite();
    // A folder that does not exist is ignored, and both lists keep the site.
    pane()->showFolder(m_site + QStringLiteral("/missing"));
    EXPECT_EQ(pane()->Dir1->Path(), m_site);
    EXPECT_EQ(pane()->File1->Path(), m_site);
}

TEST_F(FilePaneTest, DriveThatIsNotReadyIsReportedAndTheListsStay)
{
    makeSite();
    showSite();
    DriveListBox* drive = pane()->Drive1;
    // An entry whose volume does not exist, so choosing it cannot be read.
    drive->addItem(QStringLiteral("/no-such-volume"), QStringLiteral("/no-such-volume"));
    drive->setCurrentIndex(drive->count() - 1);
    // One beep and one OK-only message titled "Quorvan".
    EXPECT_EQ(Fakes().desktop->beeps, 1);
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, QStringLiteral("Drive not ready."));
    EXPECT_EQ(Fakes().messageBox->calls[0].style, vbOKOnly);
    EXPECT_EQ(Fakes().messageBox->calls[0].title, QStringLiteral("Quorvan"));
    // The drive list stays on the chosen entry while the folder and file lists keep the site.
    EXPECT_EQ(drive->Drive(), QStringLiteral("/no-such-volume"));
    EXPECT_EQ(pane()->Dir1->Path(), m_site);
    EXPECT_EQ(pane()->File1->Path(), m_site);
}

TEST_F(FilePaneTest, FolderThatCannotBeReadIsReportedAsPermissionDenied)
{
    // The superuser reads every folder, so the failure this test needs cannot happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    makeSite();
    showSite();
    const QString locked = m_site + QStringLiteral("/locked");
    QDir().mkpath(locked);
    // With no permissions the folder cannot be read when the drive list moves to it.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    DriveListBox* drive = pane()->Drive1;
    drive->addItem(locked, locked);
    drive->setCurrentIndex(drive->count() - 1);
    // Restored after the attempt so the temporary folder can be removed afterwards.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{QStringLiteral("Permission denied.")});
    EXPECT_EQ(pane()->Dir1->Path(), m_site);
}

TEST_F(FilePaneTest, DriveListFollowsTheFolder)
{
    makeSite();
    showSite();
    const QString root = pane()->Drive1->Drive();
    ASSERT_FALSE(root.isEmpty());
    // The drive shown is a prefix of the site's path.
    EXPECT_TRUE(m_site.startsWith(root));
}

// ---- The image viewer hint and single clicks ----

TEST_F(FilePaneTest, FirstClickOnAPageShowsTheHintOnceAndNoViewer)
{
    makeSite();
    showSite();
    // Making a row current is enough to run the single-click handling.
    pane()->File1->setCurrentRow(listed().indexOf(QStringLiteral("index.htm")));
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    const MessageRequest& hint = Fakes().messageBox->calls[0];
    EXPECT_EQ(hint.text, QStringLiteral("Quorvan lets you preview your images with the Image viewer.\r\n\r\n"
                                        "To use the Image viewer, right-click on an image filename in the File "
                                        "List and select 'View with Image Viewer'."));
    EXPECT_EQ(hint.style, vbOKOnly);
    EXPECT_EQ(hint.title, QStringLiteral("Quorvan"));
    // After the first hint the setting is stored as "0", so no later click shows it again.
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("PicViewerFirstTime"), QString()),
              QStringLiteral("0"));
    EXPECT_FALSE(ImageViewerWindowExists());

    // Later clicks, the viewer being closed, change nothing but the selection.
    pane()->File1->setCurrentRow(listed().indexOf(QStringLiteral("logo.gif")));
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_FALSE(ImageViewerWindowExists());
}

TEST_F(FilePaneTest, FirstClickOnAPictureShowsTheHintThenTheViewer)
{
    makeSite();
    showSite();
    pane()->File1->setCurrentRow(listed().indexOf(QStringLiteral("logo.gif")));
    // The hint is shown once, and then the viewer opens on the picture with its 88x31 size.
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
    ASSERT_TRUE(PicViewerLoaded());
    EXPECT_TRUE(ImageViewerWindowExists());
    EXPECT_EQ(PicViewer()->windowTitle(), QStringLiteral("Image Viewer"));
    EXPECT_EQ(PicViewer()->picImage->PicturePath(), m_site + QStringLiteral("/logo.gif"));
    EXPECT_EQ(PicViewer()->picImage->Picture().size(), QSize(88, 31));
    EXPECT_TRUE(PicViewer()->picImage->isVisibleTo(PicViewer()));
}

TEST_F(FilePaneTest, OpenViewerFollowsClicksOnPicturesOnly)
{
    makeSite();
    // Marks the hint as seen, so no message comes up in this test.
    misc(QStringLiteral("PicViewerFirstTime"), QStringLiteral("0"));
    showSite();
    // Opens the viewer first; single clicks then change its picture only while it is open.
    ShowPictureInViewer(m_site + QStringLiteral("/logo.gif"), false);
    pane()->File1->setCurrentRow(listed().indexOf(QStringLiteral("Photo.JPG")));
    EXPECT_EQ(PicViewer()->picImage->PicturePath(), m_site + QStringLiteral("/Photo.JPG"));
    pane()->File1->setCurrentRow(listed().indexOf(QStringLiteral("index.htm")));
    // A click on a page leaves the last picture, Photo.JPG, in the viewer.
    EXPECT_EQ(PicViewer()->picImage->PicturePath(), m_site + QStringLiteral("/Photo.JPG"));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(FilePaneTest, PictureThatCannotBeReadLeavesTheViewersPicture)
{
    makeSite();
    siteFile(QStringLiteral("broken.gif"), "not a picture");
    misc(QStringLiteral("PicViewerFirstTime"), QStringLiteral("0"));
    showSite();
    ShowPictureInViewer(m_site + QStringLiteral("/logo.gif"), false);
    // broken.gif cannot be read as a picture, so the viewer keeps logo.gif and stays visible.
    pane()->File1->setCurrentRow(listed().indexOf(QStringLiteral("broken.gif")));
    EXPECT_EQ(PicViewer()->picImage->PicturePath(), m_site + QStringLiteral("/logo.gif"));
    EXPECT_TRUE(PicViewer()->picImage->isVisibleTo(PicViewer()));
}

TEST_F(FilePaneTest, ViewerKeepsItsPlaceBetweenRuns)
{
    PicViewer()->resize(300, 200);
    PicViewer()->move(40, 60);
    PicViewer()->close();
    // Size and position are stored in twips when the viewer closes.
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("PicViewerWindowXSize"), QString()),
              QString::number(PixelsToTwips(300)));
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("PicViewerLeftXCoord"), QString()),
              QString::number(PixelsToTwips(40)));
    // After deferred deletion the viewer is unloaded; the next PicViewer() call returns a window
    // at the stored size and place.
    flushDeletes();
    EXPECT_FALSE(PicViewerLoaded());
    EXPECT_EQ(PicViewer()->size(), QSize(300, 200));
    EXPECT_EQ(PicViewer()->pos(), QPoint(40, 60));
}

// ---- Double clicks ----

TEST_F(FilePaneTest, DoubleClickOnAPageReplacesThePristineFirstWindow)
{
    makeSite();
    showSite();
    untitled();
    ASSERT_EQ(openCaptions(), QStringList{QStringLiteral("Untitled:1")});
    makeCurrent(QStringLiteral("index.htm"));
    pane()->File1_DblClick();
    // Lets the replaced untitled window be deleted before the open windows are listed.
    flushDeletes();
    EXPECT_EQ(openCaptions(), QStringList{m_site + QStringLiteral("/index.htm")});
    EXPECT_EQ(gOpenFileName, m_site + QStringLiteral("/index.htm"));
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), QString()),
              m_site + QStringLiteral("/index.htm"));
}

// A page that does not open from the pane says why and stays off the recent list, as with File >
// Open: the list keeps what it held.
TEST_F(FilePaneTest, APageThatFailsToOpenFromThePaneStaysOffTheRecentList)
{
    // One way for a listed page to fail: its bytes, a step run after it is listed, and the
    // expected message. refusedToRoot false marks a failure that the superuser would not see.
    struct Row {
        const char* name;
        QByteArray bytes;
        std::function<void(const QString& file)> spoil; // after the file is listed
        QString message;                                 // "%1" stands for the file's path
        bool refusedToRoot = true;
    };
    const auto keep = [](const QString&) {};
    const Row rows[] = {
        {"secret.html", "<P>", [](const QString& file) { QFile::setPermissions(file, QFileDevice::Permissions()); },
         " 70 Can't open file: %1\r\nPermission denied.", false},
        {"program.html", QByteArray("<P>\0\0</P>", 9), keep,
         " 321 Can't open file: %1\r\nIt is not a text file (it holds NUL bytes, as pictures and programs do)."},
        {"gone.html", "<P>", [](const QString& file) { QFile::remove(file); }, "Document doesn't exist"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.refusedToRoot && ::geteuid() == 0)
            continue; // the superuser reads every file
        restart();
        const QString file = siteFile(QString::fromLatin1(row.name), row.bytes);
        showSite();
        // A known first recent file lets the test show the list is left as it was.
        SaveSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), QStringLiteral("/earlier.htm"));
        LoadRecentFiles();
        makeCurrent(QString::fromLatin1(row.name));
        // Spoiled only after it is made current, so the file is still in the list when the double
        // click reads it.
        row.spoil(file);
        pane()->File1_DblClick();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{QString(row.message).replace("%1", file)});
        EXPECT_TRUE(openCaptions().isEmpty());
        EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1")), QStringLiteral("/earlier.htm"));
        EXPECT_EQ(GetSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile2"), QStringLiteral("Not Used")),
                  QStringLiteral("Not Used"));
        // Permissions restored so the file can be removed when the test ends; for the removed file
        // this has no effect.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(FilePaneTest, DoubleClickOnAPageKeepsAChangedFirstWindow)
{
    makeSite();
    showSite();
    Form2* first = untitled();
    // A typed character marks the first window as changed, so it is kept and a new window opens.
    first->RichTextBox1->setSelText(QStringLiteral("x"));
    ASSERT_TRUE(changed(first));
    makeCurrent(QStringLiteral("news.shtml"));
    pane()->File1_DblClick();
    EXPECT_EQ(openCaptions(), (QStringList{QStringLiteral("Untitled:1"), m_site + QStringLiteral("/news.shtml")}));
}

TEST_F(FilePaneTest, DoubleClickOpensScriptsAndCgiAsPagesWithoutADocument)
{
    makeSite();
    siteFile(QStringLiteral("script.js"));
    // "all" lists form.cgi and script.js.
    misc(QStringLiteral("FileList"), QStringLiteral("all"));
    showSite();
    // With no document open, each double click opens its own window, in the order clicked.
    for (const char* name : {"form.cgi", "script.js"}) {
        makeCurrent(QString::fromLatin1(name));
        pane()->File1_DblClick();
    }
    EXPECT_EQ(openCaptions(), (QStringList{m_site + QStringLiteral("/form.cgi"), m_site + QStringLiteral("/script.js")}));
}

TEST_F(FilePaneTest, DoubleClickOnAPictureWritesASizedTagAtTheSelection)
{
    makeSite();
    showSite();
    // Tags come out in upper case.
    gTagCaseUpper = 1;
    Form2* form = untitled();
    form->RichTextBox1->setText(QStringLiteral("<P>old</P>"));
    // Selects "old", starting at offset 3 and three characters long, so the tag replaces it:
    // "<P>old</P>" becomes "<P><IMG ...></P>".
    form->RichTextBox1->select(3, 3);
    makeCurrent(QStringLiteral("logo.gif"));
    pane()->File1_DblClick();
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<P><IMG SRC=\"logo.gif\" WIDTH=\"88\" HEIGHT=\"31\"></P>"));
    // The picture's folder is stored, and the document is marked changed.
    EXPECT_EQ(gBrowsedDir, m_site);
    EXPECT_TRUE(changed(form));
}

TEST_F(FilePaneTest, DoubleClickOnAPictureInLowerCaseKeepsTheNamesCase)
{
    makeSite();
    showSite();
    gTagCaseUpper = 0;
    Form2* form = untitled();
    makeCurrent(QStringLiteral("Photo.JPG"));
    pane()->File1_DblClick();
    // Lower-case tag, while the file name keeps its own case; the 5x4 size comes from the GIF
    // content.
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<img src=\"Photo.JPG\" width=\"5\" height=\"4\">"));
}

TEST_F(FilePaneTest, PictureInASubfolderGetsTheRelativeFolderAndItsOwnSize)
{
    makeSite();
    const QString page = siteFile(QStringLiteral("home.htm"), "<HTML></HTML>");
    gTagCaseUpper = 1;
    // The document lives in the site root, so a picture in images/ gets that relative folder in
    // its SRC.
    ASSERT_TRUE(OpenDocumentFile(page));
    Form2* form = ActiveForm();
    // The caret at offset 0 puts the tag in front of the existing text.
    form->RichTextBox1->setSelStart(0);
    pane()->showFolder(m_site + QStringLiteral("/images"));
    makeCurrent(QStringLiteral("banner.gif"));
    pane()->File1_DblClick();
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<IMG SRC=\"images/banner.gif\" WIDTH=\"12\" HEIGHT=\"7\"><HTML></HTML>"));
}

TEST_F(FilePaneTest, PictureThatCannotBeReadGetsATagWithoutSize)
{
    makeSite();
    siteFile(QStringLiteral("broken.gif"), "not a picture");
    showSite();
    gTagCaseUpper = 1;
    Form2* form = untitled();
    makeCurrent(QStringLiteral("logo.gif"));
    pane()->File1_DblClick(); // a good picture before must not lend its size
    // Cleared so the second tag can be compared on its own.
    form->RichTextBox1->setText(QString());
    makeCurrent(QStringLiteral("broken.gif"));
    pane()->File1_DblClick();
    // A picture that cannot be read gets SRC only, with no WIDTH or HEIGHT.
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<IMG SRC=\"broken.gif\">"));
}

TEST_F(FilePaneTest, SaveReminderComesBeforeTheTagWhenDue)
{
    makeSite();
    showSite();
    struct Case {
        const char* setting; // nullptr: not stored
        int reminders;
    } const cases[] = {{nullptr, 1}, {"on", 1}, {"ON", 1}, {"", 1}, {"off", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(missing)");
        restart();
        makeSite();
        showSite();
        if (c.setting)
            misc(QStringLiteral("SaveWarning"), QString::fromLatin1(c.setting));
        Form2* form = untitled();
        int reminders = 0;
        QString textWhenReminded = QStringLiteral("-");
        // Records the text at reminder time: an empty text shows that the reminder comes before
        // the tag is written.
        InstallCommand(Cmd::Save_warning, [&] {
            ++reminders;
            textWhenReminded = form->RichTextBox1->Text();
        });
        makeCurrent(QStringLiteral("logo.gif"));
        pane()->File1_DblClick();
        EXPECT_EQ(reminders, c.reminders);
        if (c.reminders)
            EXPECT_EQ(textWhenReminded, QString());
        // The tag is still written after the reminder.
        EXPECT_FALSE(form->RichTextBox1->Text().isEmpty());
    }
}

TEST_F(FilePaneTest, NoReminderForASavedDocument)
{
    makeSite();
    const QString page = siteFile(QStringLiteral("home.htm"), "x");
    // The document opened from a file already has a name, so no save reminder is due.
    ASSERT_TRUE(OpenDocumentFile(page));
    showSite();
    int reminders = 0;
    InstallCommand(Cmd::Save_warning, [&] { ++reminders; });
    makeCurrent(QStringLiteral("logo.gif"));
    pane()->File1_DblClick();
    EXPECT_EQ(reminders, 0);
}

TEST_F(FilePaneTest, DoubleClickOnAPictureWithoutADocumentDoesNothing)
{
    makeSite();
    showSite();
    int reminders = 0;
    InstallCommand(Cmd::Save_warning, [&] { ++reminders; });
    makeCurrent(QStringLiteral("logo.gif"));
    pane()->File1_DblClick();
    EXPECT_EQ(reminders, 0);
    EXPECT_TRUE(openCaptions().isEmpty());
    // With no document nothing opens, no reminder comes, and the picture folder is not stored.
    EXPECT_TRUE(gBrowsedDir.isEmpty());
}

TEST_F(FilePaneTest, DoubleClickOnOtherFilesWritesNothing)
{
    makeSite();
    misc(QStringLiteral("FileList"), QStringLiteral("all"));
    showSite();
    Form2* form = untitled();
    // photo.jpeg, logo.bmp and notes.txt are neither pages nor pictures to the double click, even
    // though "all" lists them.
    for (const char* name : {"photo.jpeg", "logo.bmp", "notes.txt"}) {
        makeCurrent(QString::fromLatin1(name));
        pane()->File1_DblClick();
    }
    EXPECT_EQ(form->RichTextBox1->Text(), QString());
    EXPECT_EQ(openCaptions(), QStringList{QStringLiteral("Untitled:1")});
}

// ---- Status text, presses and drags ----

TEST_F(FilePaneTest, MouseOverTheListExplainsItOrAsksToWaitWhileColouring)
{
    // Status panel 1 explains the list, or asks the user to wait while colouring is under way.
    pane()->File1_MouseMove();
    EXPECT_EQ(MainForm()->StatusBar1->panelText(1),
              QStringLiteral("Drag and drop files into document, doubleclick to open, or right-click for more."));
    gColorizing = 1;
    pane()->File1_MouseMove();
    EXPECT_EQ(MainForm()->StatusBar1->panelText(1),
              QStringLiteral("Please wait while tags are being colorized...  Press Esc to cancel"));
    // Reset because gColorizing is global and would otherwise carry into other tests.
    gColorizing = 0;
}

TEST_F(FilePaneTest, FirstPressOnAPictureStartsNoDragAndLeavesTheSiteVariables)
{
    makeSite();
    showSite();
    FileListBox* list = pane()->File1;
    // Clears DragBlocked before each press and returns it afterwards, so each press is judged on
    // its own.
    const auto pressOn = [&](const QString& name) {
        const int row = listed().indexOf(name);
        list->DragBlocked = false;
        pane()->File1_MouseDown(1, list->visualItemRect(list->item(row)).center(), QPoint());
        return list->DragBlocked;
    };
    // Known values that the presses must leave as they were.
    gSiteFolder = QStringLiteral("/kept/");
    gSitePath = QStringLiteral("/kept/page.htm");
    // While the viewer hint is still due, a press on a picture blocks the drag; a press on a page
    // does not.
    EXPECT_TRUE(pressOn(QStringLiteral("logo.gif")));
    EXPECT_TRUE(pressOn(QStringLiteral("Photo.JPG")));
    EXPECT_FALSE(pressOn(QStringLiteral("index.htm")));
    // Once the hint is marked as seen, pictures no longer block the drag.
    misc(QStringLiteral("PicViewerFirstTime"), QStringLiteral("0"));
    EXPECT_FALSE(pressOn(QStringLiteral("logo.gif")));
    EXPECT_EQ(gSiteFolder, QStringLiteral("/kept/"));
    EXPECT_EQ(gSitePath, QStringLiteral("/kept/page.htm"));
}

TEST_F(FilePaneTest, FileDragCarriesTheSelectedFilesInListOrder)
{
    makeSite();
    showSite();
    makeCurrent(QStringLiteral("page.html"));
    alsoSelect({QStringLiteral("index.htm")});
    // The list returns new mime data, and the unique_ptr deletes it.
    std::unique_ptr<QMimeData> data(pane()->File1->DragData());
    // Files come in list order, index.htm before page.html, though page.html is current.
    EXPECT_EQ(DroppedLocalFiles(data.get()),
              (QStringList{m_site + QStringLiteral("/index.htm"), m_site + QStringLiteral("/page.html")}));
}

// ---- What the frame asks of the pane ----

TEST_F(FilePaneTest, WidthIsKeptInTwipsAndTooNarrowIsRefused)
{
    pane()->setPaneWidthTwips(3000);
    EXPECT_EQ(pane()->paneWidthTwips(), 3000);
    // 500 twips is refused, so the width stays 3000.
    pane()->setPaneWidthTwips(500);
    EXPECT_EQ(pane()->paneWidthTwips(), 3000);
}

TEST_F(FilePaneTest, WidthIsLimitedToHalfTheMainWindow)
{
    MainForm()->resize(1000, 700);
    MainForm()->show();
    QCoreApplication::processEvents();
    // The pane can take at most half the main window's width, and at least kMinimumWidth twips.
    EXPECT_EQ(pane()->maximumWidth(), MainForm()->width() / 2);
    EXPECT_EQ(pane()->minimumWidth(), TwipsToPixels(FilePane::kMinimumWidth));
}

TEST_F(FilePaneTest, FileListTopComesBackAsSet)
{
    MainForm()->resize(1000, 800);
    MainForm()->show();
    QCoreApplication::processEvents();
    const int design = pane()->fileListTopTwips();
    // 0 is refused and the design top is kept.
    pane()->setFileListTopTwips(0);
    EXPECT_EQ(pane()->fileListTopTwips(), design);
    pane()->setFileListTopTwips(3000);
    QCoreApplication::processEvents();
    // Converting twips to pixels and back can be off by up to one pixel.
    EXPECT_NEAR(pane()->fileListTopTwips(), 3000, PixelsToTwips(1) + 1);
    // The file list reaches down to the pane's bottom, less its margin.
    const QRect list = pane()->File1->geometry().translated(pane()->Lists->pos());
    EXPECT_NEAR(pane()->Picture3->height() - list.bottom() - 1, TwipsToPixels(100), 1);
}

TEST_F(FilePaneTest, FileListTopSetBeforeTheWindowShowsIsAppliedWhenItDoes)
{
    // Set before the window is shown; the value is reported back straight away and applied once
    // layout runs.
    pane()->setFileListTopTwips(2500);
    EXPECT_NEAR(pane()->fileListTopTwips(), 2500, PixelsToTwips(1) + 1);
    MainForm()->resize(1000, 800);
    MainForm()->show();
    QCoreApplication::processEvents();
    EXPECT_NEAR(pane()->fileListTopTwips(), 2500, PixelsToTwips(2) + 1);
}

TEST_F(FilePaneTest, DockingLeftAndRightKeepsVisibilityAndWritesNothing)
{
    // Docking on a side changes neither visibility nor the stored AlignFileListLeft setting; the
    // "none" default coming back shows nothing was written.
    pane()->dockLeft(true);
    EXPECT_EQ(MainForm()->dockWidgetArea(pane()), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(pane()->paneVisible());
    pane()->setPaneVisible(false);
    pane()->dockLeft(false);
    EXPECT_EQ(MainForm()->dockWidgetArea(pane()), Qt::RightDockWidgetArea);
    EXPECT_FALSE(pane()->paneVisible());
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("AlignFileListLeft"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(FilePaneTest, DraggingThePaneToAnEdgeStoresTheSide)
{
    // Emitting the signal stands for the user dragging the pane to an edge: left stores "1" and
    // right stores "0".
    emit pane()->dockLocationChanged(Qt::LeftDockWidgetArea);
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("AlignFileListLeft"), QString()),
              QStringLiteral("1"));
    emit pane()->dockLocationChanged(Qt::RightDockWidgetArea);
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("AlignFileListLeft"), QString()),
              QStringLiteral("0"));
}

TEST_F(FilePaneTest, FrameMenuItemHidesAndShowsThePane)
{
    MDIForm1* frame = MainForm();
    frame->mnuFileList->setChecked(true);
    // Each click flips the pane, the frame's mark and the ShowFileList setting between "no" and
    // "yes".
    frame->mnuFileList_Click();
    EXPECT_FALSE(pane()->paneVisible());
    EXPECT_FALSE(frame->mnuFileList->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("ShowFileList"), QString()), QStringLiteral("no"));
    frame->mnuFileList_Click();
    EXPECT_TRUE(pane()->paneVisible());
    EXPECT_TRUE(frame->mnuFileList->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("ShowFileList"), QString()), QStringLiteral("yes"));
}

TEST_F(FilePaneTest, DocumentMenuItemInvertsEveryWindowsMark)
{
    MDIForm1* frame = MainForm();
    frame->mnuFileList->setChecked(true);
    Form2* first = untitled();
    Form2* second = untitled();
    // All marks start checked, so one click in any window must clear every window's mark and the
    // frame's.
    first->mnuFileList->setChecked(true);
    second->mnuFileList->setChecked(true);
    second->mnuFileList_Click();
    EXPECT_FALSE(pane()->paneVisible());
    EXPECT_FALSE(first->mnuFileList->isChecked());
    EXPECT_FALSE(second->mnuFileList->isChecked());
    EXPECT_FALSE(frame->mnuFileList->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("ShowFileList"), QString()), QStringLiteral("no"));

    // Triggered from the menu the item behaves the same, though it toggles its own mark first.
    second->mnuFileList->trigger();
    EXPECT_TRUE(pane()->paneVisible());
    EXPECT_TRUE(first->mnuFileList->isChecked());
    EXPECT_TRUE(second->mnuFileList->isChecked());
    EXPECT_TRUE(frame->mnuFileList->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("ShowFileList"), QString()), QStringLiteral("yes"));
}

TEST_F(FilePaneTest, SavingAFileRefreshesTheList)
{
    makeSite();
    showSite();
    Form2* form = untitled();
    form->RichTextBox1->setText(QStringLiteral("<P>"));
    // Saving into the folder shown adds the new file to the list.
    ASSERT_TRUE(SaveDocumentWindow(form, m_site + QStringLiteral("/saved.htm")));
    EXPECT_TRUE(listed().contains(QStringLiteral("saved.htm")));
}

TEST_F(FilePaneTest, StartUpPointsThePaneAtTheWorkingFolder)
{
    makeSite();
    // Starts without the usual setup so the load reads these settings itself.
    quietStart();
    SaveSetting(QStringLiteral("Directory"), QStringLiteral("WorkingDirectory"), m_site);
    misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
    misc(QStringLiteral("FileList"), QStringLiteral("image"));
    // The load points the pane at WorkingDirectory and applies the "image" filter.
    MainForm()->MDIForm_Load();
    EXPECT_EQ(pane()->Dir1->Path(), m_site);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("logo.gif"), QStringLiteral("Photo.JPG")}));
}

} // namespace
