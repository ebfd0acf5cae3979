// The frame's own menu bar: the commands that make sense without a document. Each handler hands the
// work to the feature that owns it.
#include "mainwindow/MDIForm1.h"

#include "documents/DocumentTables.h"
#include "documents/OpenDocument.h"
#include "documents/OpenFromWeb.h"
#include "documents/RecentFiles.h"
#include "mainwindow/AboutFrm.h"
#include "mainwindow/FrameCommands.h"
#include "platform/FilePaneLink.h"
#include "documents/DocumentMenus.h"
#include "platform/CommandTable.h"
#include "platform/Platform.h"
#include "settings/OptionsFrm.h"

#include <QAction>
#include <QMenu>

namespace {

// Cmd::Count marks a row that runs no command; top-level menus have a null parent.
MenuRow frameMenu(const char* name, const char* caption) { return {nullptr, name, caption, Cmd::Count, 0, nullptr, MenuRow::Submenu}; }
MenuRow frameSub(const char* parent, const char* name, const char* caption)
{
    return {parent, name, caption, Cmd::Count, 0, nullptr, MenuRow::Submenu};
}
MenuRow frameItem(const char* parent, const char* name, const char* caption, Cmd command)
{
    // Plain items take the remaining MenuRow fields at their defaults.
    return {parent, name, caption, command};
}
MenuRow frameSep(const char* parent, const char* name) { return {parent, name, nullptr, Cmd::Count, 0, nullptr, MenuRow::Separator}; }

} // namespace

const QList<MenuRow>& FrameMenuRows()
{
    // Built once on the first call; each name is also the object name that buildFrameMenus looks
    // up, so renaming a row here means renaming the lookup there too.
    static const QList<MenuRow> rows = {
        frameMenu("mnuFile", "&File"),
        frameItem("mnuFile", "mnuNewFile", "&New...", Cmd::Templates),
        frameItem("mnuFile", "FileOpen", "&Open...", Cmd::FileOpen),
        frameItem("mnuFile", "mnuOpenFromWeb", "Open file from the &Web...", Cmd::mnuOpenFromWeb),
        frameSep("mnuFile", "sep91"),
        frameSub("mnuFile", "mnuProjects", "&Projects"),
        frameItem("mnuProjects", "mnuProjectCreate", "&Create...", Cmd::mnuProjectNew),
        frameSep("mnuProjects", "sep88"),
        frameItem("mnuProjects", "mnuProjectOpen", "&Open...", Cmd::mnuProjectOpen),
        frameSep("mnuFile", "sep89"),
        frameSub("mnuFile", "mnuImport", "&Import"),
        frameItem("mnuImport", "mnuOpenMac", "Open &Mac File...", Cmd::mnuOpenMac),
        frameItem("mnuImport", "mnuOpenUNIX", "Open &UNIX File...", Cmd::mnuOpenUNIX),
        frameSep("mnuFile", "sep90"),
        frameItem("mnuFile", "mnuFileExit", "E&xit", Cmd::FileExit),
        frameMenu("mnuEdit", "&Edit"),
        frameItem("mnuEdit", "mnuGlobalFindReplace", "&Global Find and Replace...", Cmd::GlobalReplace),
        frameMenu("OptionsMenu", "&View"),
        frameItem("OptionsMenu", "mnuPrefs", "&Preferences...", Cmd::OptionsFrm),
        frameItem("OptionsMenu", "mnuFileList", "File &List", Cmd::frmFileList).with(MenuRow::Checkable),
        frameMenu("HelpMenu", "&Help"),
        frameItem("HelpMenu", "Help", "&Contents...", Cmd::frmHelp),
        frameSep("HelpMenu", "sep10"),
        frameItem("HelpMenu", "mnuWebWiz", "&Web Wizard...", Cmd::mnuWebWiz),
        frameItem("HelpMenu", "mnuTutorial", "&Tutorial...", Cmd::frmTutorial),
        frameSep("HelpMenu", "sep5"),
        frameItem("HelpMenu", "About", "&About...", Cmd::AboutFrm),
    };
    return rows;
}

void MDIForm1::buildFrameMenus()
{
    FrameMenus = BuildMenusFromRows(this, FrameMenuRows());
    // findChild returns null for a name it cannot find, so a misspelled name leaves that member
    // null rather than failing.
    auto menuNamed = [this](QMenu*& menu, const char* name) { menu = findChild<QMenu*>(QLatin1String(name)); };
    auto itemNamed = [this](QAction*& action, const char* name) { action = findChild<QAction*>(QLatin1String(name)); };
    menuNamed(mnuFile, "mnuFile");
    menuNamed(mnuProjects, "mnuProjects");
    menuNamed(mnuImport, "mnuImport");
    menuNamed(mnuEdit, "mnuEdit");
    menuNamed(OptionsMenu, "OptionsMenu");
    menuNamed(HelpMenu, "HelpMenu");
    itemNamed(mnuNewFile, "mnuNewFile");
    itemNamed(FileOpen, "FileOpen");
    itemNamed(mnuOpenFromWeb, "mnuOpenFromWeb");
    itemNamed(mnuProjectCreate, "mnuProjectCreate");
    itemNamed(mnuProjectOpen, "mnuProjectOpen");
    itemNamed(mnuOpenMac, "mnuOpenMac");
    itemNamed(mnuOpenUNIX, "mnuOpenUNIX");
    itemNamed(mnuFileExit, "mnuFileExit");
    itemNamed(mnuGlobalFindReplace, "mnuGlobalFindReplace");
    itemNamed(mnuPrefs, "mnuPrefs");
    itemNamed(mnuFileList, "mnuFileList");
    itemNamed(Help, "Help");
    itemNamed(mnuWebWiz, "mnuWebWiz");
    itemNamed(mnuTutorial, "mnuTutorial");
    itemNamed(About, "About");

    // The recent projects and files, whose captions the settings give.
    mnuProjectRecent = CreateProjectRecentItems(this, mnuProjects, [this](int index) { mnuProjectRecent_Click(index); });
    // The recent file items are placed with sep90 as their anchor in the File menu, so that
    // separator row must keep this name.
    QAction* sep90 = findChild<QAction*>(QStringLiteral("sep90"));
    mnuRecentFile = CreateRecentFileItems(this, mnuFile, sep90, [this](int index) { mnuRecentFile_Click(index); });
    // The menus are shown only after every member and the recent items have been set up.
    showFrameMenus();
}

void MDIForm1::mnuNewFile_Click()
{
    RunCommand(Cmd::Templates);
}

void MDIForm1::FileOpen_Click() { FileOpenCommand(); }

void MDIForm1::mnuOpenFromWeb_Click() { ShowOpenFromWebDialog(); }

void MDIForm1::mnuProjectCreate_Click() { ShowProjectManager(0); }

void MDIForm1::mnuProjectOpen_Click() { ShowProjectManager(1); }

void MDIForm1::mnuProjectRecent_Click(int Index)
{
    // Index 0 and below open nothing; only 1 and up reach OpenProjectFolders.
    if (Index >= 1)
        OpenProjectFolders(Index);
}

void MDIForm1::mnuOpenMac_Click() { ImportFileCommand(QStringLiteral("Mac")); }

void MDIForm1::mnuOpenUNIX_Click() { ImportFileCommand(QStringLiteral("UNIX")); }

void MDIForm1::mnuRecentFile_Click(int Index) { MainRecentFileClick(Index); }

// Closing asks every document window first; a Cancel there keeps everything open.
void MDIForm1::mnuFileExit_Click() { close(); }

void MDIForm1::mnuGlobalFindReplace_Click()
{
    RunCommand(Cmd::GlobalReplace);
}

void MDIForm1::mnuPrefs_Click() { RunCommand(Cmd::OptionsFrm); }

void MDIForm1::mnuFileList_Click()
{
    // The item toggled its own mark when clicked; the pane's state decides it.
    if (!FilePane) {
        // With no pane the second flip undoes the click's own toggle, so the mark stays as it was.
        mnuFileList->setChecked(!mnuFileList->isChecked());
        return;
    }
    // With a pane the mark is taken from the pane's real visibility after the toggle, whatever the
    // click did to it.
    FilePane->toggleFromMenu();
    mnuFileList->setChecked(FilePane->paneVisible());
}

void MDIForm1::Help_Click() { platform().help->showContents(); }

void MDIForm1::mnuWebWiz_Click()
{
    RunCommand(Cmd::mnuWebWiz);
}

void MDIForm1::mnuTutorial_Click()
{
    // The help context and the topic shown use the same number, so context help from this window
    // lands on the tutorial.
    SetHelpContext(this, 10);
    platform().help->showTopic(10);
}

void MDIForm1::About_Click() { RunCommand(Cmd::AboutFrm); }

void InstallFrameCommands()
{
    InstallCommand(Cmd::OptionsFrm, [] { ShowOptionsDialog(); });
    InstallCommand(Cmd::AboutFrm, [] { ShowAboutBox(); });
    // These commands run the frame's own handlers, so the View item and the Help entries behave
    // alike from the menu and from a command.
    InstallCommand(Cmd::frmFileList, [] { MainForm()->mnuFileList_Click(); });
    InstallCommand(Cmd::frmHelp, [] { MainForm()->Help_Click(); });
    InstallCommand(Cmd::frmTutorial, [] { MainForm()->mnuTutorial_Click(); });
    // The wizard always writes into a fresh untitled document.
    InstallCommand(Cmd::mnuWebWiz, [] {
        // NewDocument must come first, because WebWiz works in the active window, which is then
        // the new one.
        NewDocument();
        RunCommand(Cmd::WebWiz);
    });
}
