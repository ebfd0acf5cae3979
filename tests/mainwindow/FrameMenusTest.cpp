/*
 * Tests the frame window's own menus while no document is open: the captions on the menu bar, the
 * order and visibility of the items in each menu, their captions, and what triggering an item
 * reaches. The fixture stores its settings and then loads the main form, so each test starts from
 * the bare frame. Each test then acts through an item's trigger or click handler and reads the
 * outcome from the help, modal, file-dialog and message-box fakes, from installed command
 * counters, from a fake file pane, or from the program's globals. Tests that need projects, recent
 * files or documents set these up first.
 */
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>

namespace {

class FrameMenusTest : public MainWindowFixture {
protected:
    // The settings are saved before MDIForm_Load so that the load reads them; with StartNewDoc at
    // "0" the first test finds only the four frame menus on the bar, with no document window.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        quietStart();
        misc(QStringLiteral("StartNewDoc"), QStringLiteral("0"));
        SaveSetting(QStringLiteral("Directory"), QStringLiteral("WorkingDirectory"), m_dir.path());
        SaveSetting(QStringLiteral("Directory"), QStringLiteral("ImageDirectory"), m_dir.path());
        MainForm()->MDIForm_Load();
    }

    // Top-level captions in bar order; comparing them with the four frame captions shows whether a
    // document's menus have taken the bar's place.
    static QStringList menuBarCaptions()
    {
        QStringList captions;
        for (QAction* action : MainForm()->menuBar()->actions())
            captions << action->text();
        return captions;
    }

    // Names of a menu's items in order, separators included; hidden items marked with "~".
    static QStringList itemNames(QMenu* menu)
    {
        // A visible item adds its bare name, e.g. "mnuNewFile", and a hidden one e.g.
        // "~mnuRecentFile_3", so the checks catch a change in visibility as well as in order.
        QStringList names;
        for (QAction* action : menu->actions())
            names << (action->isVisible() ? QString() : QStringLiteral("~")) + action->objectName();
        return names;
    }

    // Searches every child of the main form by object name and gives null when none matches, which
    // ItemCaptions asserts against.
    static QAction* item(const QString& name) { return MainForm()->findChild<QAction*>(name); }
};

TEST_F(FrameMenusTest, MenuBarHoldsTheFrameMenusWithoutADocument)
{
    EXPECT_EQ(menuBarCaptions(),
              (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"), QStringLiteral("&Help")}));
}

TEST_F(FrameMenusTest, FileMenuItemsInOrder)
{
    QStringList expected = {QStringLiteral("mnuNewFile"), QStringLiteral("FileOpen"), QStringLiteral("mnuOpenFromWeb"),
                            QStringLiteral("sep91"), QStringLiteral("mnuProjects"), QStringLiteral("sep89"),
                            QStringLiteral("mnuImport")};
    // Slots 0 to 10 inclusive give eleven recent-file items; with no recent files saved, every
    // slot is hidden.
    for (int i = 0; i <= 10; ++i)
        expected << QStringLiteral("~mnuRecentFile_%1").arg(i);
    expected << QStringLiteral("sep90") << QStringLiteral("mnuFileExit");
    EXPECT_EQ(itemNames(MainForm()->mnuFile), expected);

    QStringList projects = {QStringLiteral("mnuProjectCreate"), QStringLiteral("sep88"), QStringLiteral("mnuProjectOpen")};
    // Six recent-project slots, 0 to 5, all hidden because no project is saved.
    for (int i = 0; i <= 5; ++i)
        projects << QStringLiteral("~mnuProjectRecent_%1").arg(i);
    EXPECT_EQ(itemNames(MainForm()->mnuProjects), projects);
    EXPECT_EQ(itemNames(MainForm()->mnuImport), (QStringList{QStringLiteral("mnuOpenMac"), QStringLiteral("mnuOpenUNIX")}));
    EXPECT_EQ(itemNames(MainForm()->mnuEdit), QStringList{QStringLiteral("mnuGlobalFindReplace")});
    EXPECT_EQ(itemNames(MainForm()->OptionsMenu), (QStringList{QStringLiteral("mnuPrefs"), QStringLiteral("mnuFileList")}));
    EXPECT_EQ(itemNames(MainForm()->HelpMenu),
              (QStringList{QStringLiteral("Help"), QStringLiteral("sep10"), QStringLiteral("mnuWebWiz"),
                           QStringLiteral("mnuTutorial"), QStringLiteral("sep5"), QStringLiteral("About")}));
}

TEST_F(FrameMenusTest, ItemCaptions)
{
    // Name and caption pairs, with "&" before the mnemonic letter; "mnuProjectOpen" and "FileOpen"
    // share the caption "&Open..." and differ only by name.
    const std::pair<const char*, const char*> cases[] = {
        {"mnuNewFile", "&New..."},
        {"FileOpen", "&Open..."},
        {"mnuOpenFromWeb", "Open file from the &Web..."},
        {"mnuProjects", "&Projects"},
        {"mnuProjectCreate", "&Create..."},
        {"mnuProjectOpen", "&Open..."},
        {"mnuImport", "&Import"},
        {"mnuOpenMac", "Open &Mac File..."},
        {"mnuOpenUNIX", "Open &UNIX File..."},
        {"mnuFileExit", "E&xit"},
        {"mnuGlobalFindReplace", "&Global Find and Replace..."},
        {"mnuPrefs", "&Preferences..."},
        {"mnuFileList", "File &List"},
        {"Help", "&Contents..."},
        {"mnuWebWiz", "&Web Wizard..."},
        {"mnuTutorial", "&Tutorial..."},
        {"About", "&About..."},
    };
    for (const auto& [name, caption] : cases) {
        QAction* action = item(QString::fromLatin1(name));
        // An item that is missing ends the test here, and the message names it, rather than
        // dereferencing null.
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromLatin1(caption)) << name;
    }
}

TEST_F(FrameMenusTest, HelpItems)
{
    // The help fake counts the contents being shown and records the topic numbers it is asked for;
    // the tutorial asks for topic 10.
    MainForm()->Help->trigger();
    EXPECT_EQ(Fakes().help->contentsShown, 1);
    MainForm()->mnuTutorial->trigger();
    EXPECT_EQ(Fakes().help->topics, QList<int>{10});
}

TEST_F(FrameMenusTest, DialogItemsReachTheirOwners)
{
    int templates = 0, globalReplace = 0;
    // The two commands are replaced by counters, so the check is only that each item reaches its
    // command, not what the command's dialog does.
    InstallCommand(Cmd::Templates, [&] { ++templates; });
    InstallCommand(Cmd::GlobalReplace, [&] { ++globalReplace; });
    MainForm()->mnuNewFile->trigger();
    MainForm()->mnuGlobalFindReplace->trigger();
    EXPECT_EQ(templates, 1);
    EXPECT_EQ(globalReplace, 1);

    // These items show modal dialogs, which the fake records by name in the order they were shown.
    MainForm()->About->trigger();
    MainForm()->mnuOpenFromWeb->trigger();
    MainForm()->mnuPrefs->trigger();
    EXPECT_EQ(Fakes().modal->shown, (QStringList{QStringLiteral("AboutFrm"), QStringLiteral("OpenFromWeb"),
                                                 QStringLiteral("OptionsFrm")}));
}

TEST_F(FrameMenusTest, ProjectItemsSetTheModeForTheManager)
{
    QList<int> modes;
    // One handler for each dialog, used in order: each records gProjectMode while its dialog is
    // showing and rejects it, so Create gives 0 and Open gives 1.
    Fakes().modal->handlers.push_back([&](QDialog* dialog) { modes << gProjectMode; dialog->reject(); return 0; });
    Fakes().modal->handlers.push_back([&](QDialog* dialog) { modes << gProjectMode; dialog->reject(); return 0; });
    MainForm()->mnuProjectCreate->trigger();
    MainForm()->mnuProjectOpen->trigger();
    EXPECT_EQ(modes, (QList<int>{0, 1}));
}

TEST_F(FrameMenusTest, OpenAndImportAskForAFile)
{
    MainForm()->FileOpen->trigger();
    MainForm()->mnuOpenMac->trigger();
    MainForm()->mnuOpenUNIX->trigger();
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 3);
    for (const auto& call : Fakes().fileDialogs->calls)
        EXPECT_EQ(call.kind, FakeFileDialogs::Kind::Open);
    // All three items use the Open kind of file dialog.
    EXPECT_TRUE(openCaptions().isEmpty()); // every dialog was cancelled
}

TEST_F(FrameMenusTest, WebWizardWorksInAFurtherNewWindow)
{
    // With one document already open, the wizard must open a second window, "Untitled:2", and run
    // while that window is the active one.
    NewDocument();
    QString activeSeen;
    InstallCommand(Cmd::WebWiz, [&] { activeSeen = ActiveForm() ? ActiveForm()->Caption() : QString(); });
    MainForm()->mnuWebWiz->trigger();
    EXPECT_EQ(openCaptions(), (QStringList{QStringLiteral("Untitled:1"), QStringLiteral("Untitled:2")}));
    EXPECT_EQ(activeSeen, QStringLiteral("Untitled:2"));
}

TEST_F(FrameMenusTest, ProjectItemSwitchesTheWorkingFoldersAndShowsTheFolder)
{
    // The fake pane records every folder it is asked to show; the main form's pointer is set to it
    // for this test only.
    FakeFilePane pane;
    MainForm()->FilePane = &pane;
    const QString site = m_dir.filePath(QStringLiteral("site"));
    QDir().mkpath(site + QStringLiteral("/images"));
    // Project slot 2 gets a name and both folders; RefreshProjectMenu reads them and shows
    // recent-project item 2.
    SaveSetting(QStringLiteral("Projects"), QStringLiteral("2_ProjectName"), QStringLiteral("Club pages"));
    SaveSetting(QStringLiteral("Projects"), QStringLiteral("2_ProjectFolder"), site);
    SaveSetting(QStringLiteral("Projects"), QStringLiteral("2_ImageFolder"), site + QStringLiteral("/images"));
    RefreshProjectMenu();
    ASSERT_TRUE(MainForm()->mnuProjectRecent[2]->isVisible());

    MainForm()->mnuProjectRecent[2]->trigger();
    EXPECT_EQ(gWorkingDirectory, site);
    EXPECT_EQ(gImageDirectory, site + QStringLiteral("/images"));
    EXPECT_EQ(gSaveDirectory, site);
    // value() gives an empty string if no folder was recorded, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(pane.folders.value(pane.folders.size() - 1), site);
}

TEST_F(FrameMenusTest, ProjectWithoutKeysEmptiesTheFoldersButKeepsThePane)
{
    FakeFilePane pane;
    MainForm()->FilePane = &pane;
    const qsizetype foldersBefore = pane.folders.size();
    // Slot 3 has no saved keys and its item is hidden, so the handler is called directly: every
    // folder becomes empty and the pane is not asked to show one.
    MainForm()->mnuProjectRecent_Click(3);
    EXPECT_EQ(gWorkingDirectory, QString());
    EXPECT_EQ(gImageDirectory, QString());
    EXPECT_EQ(gSaveDirectory, QString());
    EXPECT_EQ(pane.folders.size(), foldersBefore);
}

TEST_F(FrameMenusTest, RecentFileOpensTheFileNamedByTheItem)
{
    const QString page = writeFile(QStringLiteral("recent page.htm"), "<HTML></HTML>");
    // RecentFile1 is loaded into mnuRecentFile[1], with the file name held in the item's data.
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), page);
    LoadRecentFiles();
    MainForm()->mnuRecentFile[1]->trigger();
    EXPECT_EQ(openCaptions(), QStringList{page});
    EXPECT_EQ(gOpenFileName, page);
}

TEST_F(FrameMenusTest, RecentFileThatIsGoneIsReportedAndTheListStays)
{
    const QString gone = m_dir.filePath(QStringLiteral("gone.htm"));
    const QString other = writeFile(QStringLiteral("other.htm"), "<HTML></HTML>");
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile1"), gone);
    SaveSetting(QStringLiteral("Startup"), QStringLiteral("RecentFile2"), other);
    LoadRecentFiles();
    // The missing file opens no window and gives one message, and both entries still hold their
    // file names in the same slots.
    MainForm()->mnuRecentFile[1]->trigger();
    EXPECT_TRUE(openCaptions().isEmpty());
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(MainForm()->mnuRecentFile[1]->data().toString(), gone);
    EXPECT_EQ(MainForm()->mnuRecentFile[2]->data().toString(), other);
}

TEST_F(FrameMenusTest, FileListItemFollowsThePane)
{
    FakeFilePane pane;
    pane.visible = true;
    MainForm()->FilePane = &pane;
    // Each trigger flips both the pane's visibility and the item's check mark, starting from shown
    // and checked.
    MainForm()->mnuFileList->setChecked(true);
    MainForm()->mnuFileList->trigger();
    EXPECT_FALSE(pane.visible);
    EXPECT_FALSE(MainForm()->mnuFileList->isChecked());
    MainForm()->mnuFileList->trigger();
    EXPECT_TRUE(pane.visible);
    EXPECT_TRUE(MainForm()->mnuFileList->isChecked());
}

TEST_F(FrameMenusTest, FileListItemWithoutAPaneChangesNothing)
{
    // With no pane, the item stays checked after the trigger.
    MainForm()->FilePane = nullptr;
    MainForm()->mnuFileList->setChecked(true);
    MainForm()->mnuFileList->trigger();
    EXPECT_TRUE(MainForm()->mnuFileList->isChecked());
}

TEST_F(FrameMenusTest, FrameMenusComeBackWhenTheLastDocumentCloses)
{
    // A document's window puts its own menus on the bar; after it unloads and flushDeletes runs
    // the pending deletes, the four frame menus are back.
    Form2* form = NewDocument();
    EXPECT_NE(menuBarCaptions(), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                                              QStringLiteral("&Help")}));
    ASSERT_TRUE(form->Unload());
    flushDeletes();
    EXPECT_EQ(menuBarCaptions(), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                                              QStringLiteral("&Help")}));
}

} // namespace
