// The frame's own menu bar: the commands that make sense without a document. Each handler hands the
// work to the feature that owns it.
#include "mainwindow/MDIForm1.h"

#include "documents/DocumentTables.h"
#include "documents/OpenDocument.h"
#include "documents/OpenFromWeb.h"
#include "documents/RecentFiles.h"
#include "mainwindow/AboutFrm.h"
#include "mainwindow/FilePaneLink.h"
#include "mainwindow/LaterDialogs.h"
#include "platform/Platform.h"
#include "settings/OptionsFrm.h"

#include <QAction>
#include <QMenu>

std::function<void()> gShowPagePropertiesDialog;
std::function<void()> gShowWebWizard;
std::function<void()> gShowGlobalReplaceWindow;

namespace {

QMenu* addNamedMenu(QWidget* owner, const QString& name, const QString& caption)
{
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* addNamedItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

QAction* addNamedSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

} // namespace

void MDIForm1::buildFrameMenus()
{
    mnuFile = addNamedMenu(this, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuNewFile = addNamedItem(mnuFile, QStringLiteral("mnuNewFile"), QStringLiteral("&New..."));
    FileOpen = addNamedItem(mnuFile, QStringLiteral("FileOpen"), QStringLiteral("&Open..."));
    mnuOpenFromWeb = addNamedItem(mnuFile, QStringLiteral("mnuOpenFromWeb"), QStringLiteral("Open file from the &Web..."));
    addNamedSeparator(mnuFile, QStringLiteral("sep91"));

    mnuProjects = addNamedMenu(this, QStringLiteral("mnuProjects"), QStringLiteral("&Projects"));
    mnuFile->addMenu(mnuProjects);
    mnuProjectCreate = addNamedItem(mnuProjects, QStringLiteral("mnuProjectCreate"), QStringLiteral("&Create..."));
    addNamedSeparator(mnuProjects, QStringLiteral("sep88"));
    mnuProjectOpen = addNamedItem(mnuProjects, QStringLiteral("mnuProjectOpen"), QStringLiteral("&Open..."));
    mnuProjectRecent = CreateProjectRecentItems(this, mnuProjects, [this](int index) { mnuProjectRecent_Click(index); });
    addNamedSeparator(mnuFile, QStringLiteral("sep89"));

    mnuImport = addNamedMenu(this, QStringLiteral("mnuImport"), QStringLiteral("&Import"));
    mnuFile->addMenu(mnuImport);
    mnuOpenMac = addNamedItem(mnuImport, QStringLiteral("mnuOpenMac"), QStringLiteral("Open &Mac File..."));
    mnuOpenUNIX = addNamedItem(mnuImport, QStringLiteral("mnuOpenUNIX"), QStringLiteral("Open &UNIX File..."));

    QAction* sep90 = addNamedSeparator(mnuFile, QStringLiteral("sep90"));
    mnuRecentFile = CreateRecentFileItems(this, mnuFile, sep90, [this](int index) { mnuRecentFile_Click(index); });
    mnuFileExit = addNamedItem(mnuFile, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));

    mnuEdit = addNamedMenu(this, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    mnuGlobalFindReplace = addNamedItem(mnuEdit, QStringLiteral("mnuGlobalFindReplace"),
                                        QStringLiteral("&Global Find and Replace..."));

    OptionsMenu = addNamedMenu(this, QStringLiteral("OptionsMenu"), QStringLiteral("&View"));
    mnuPrefs = addNamedItem(OptionsMenu, QStringLiteral("mnuPrefs"), QStringLiteral("&Preferences..."));
    mnuFileList = addNamedItem(OptionsMenu, QStringLiteral("mnuFileList"), QStringLiteral("File &List"));
    mnuFileList->setCheckable(true);

    HelpMenu = addNamedMenu(this, QStringLiteral("HelpMenu"), QStringLiteral("&Help"));
    Help = addNamedItem(HelpMenu, QStringLiteral("Help"), QStringLiteral("&Contents..."));
    addNamedSeparator(HelpMenu, QStringLiteral("sep10"));
    mnuWebWiz = addNamedItem(HelpMenu, QStringLiteral("mnuWebWiz"), QStringLiteral("&Web Wizard..."));
    mnuTutorial = addNamedItem(HelpMenu, QStringLiteral("mnuTutorial"), QStringLiteral("&Tutorial..."));
    addNamedSeparator(HelpMenu, QStringLiteral("sep5"));
    About = addNamedItem(HelpMenu, QStringLiteral("About"), QStringLiteral("&About..."));

    const QList<std::pair<QAction*, void (MDIForm1::*)()>> handlers = {
        {mnuNewFile, &MDIForm1::mnuNewFile_Click},
        {FileOpen, &MDIForm1::FileOpen_Click},
        {mnuOpenFromWeb, &MDIForm1::mnuOpenFromWeb_Click},
        {mnuProjectCreate, &MDIForm1::mnuProjectCreate_Click},
        {mnuProjectOpen, &MDIForm1::mnuProjectOpen_Click},
        {mnuOpenMac, &MDIForm1::mnuOpenMac_Click},
        {mnuOpenUNIX, &MDIForm1::mnuOpenUNIX_Click},
        {mnuFileExit, &MDIForm1::mnuFileExit_Click},
        {mnuGlobalFindReplace, &MDIForm1::mnuGlobalFindReplace_Click},
        {mnuPrefs, &MDIForm1::mnuPrefs_Click},
        {mnuFileList, &MDIForm1::mnuFileList_Click},
        {Help, &MDIForm1::Help_Click},
        {mnuWebWiz, &MDIForm1::mnuWebWiz_Click},
        {mnuTutorial, &MDIForm1::mnuTutorial_Click},
        {About, &MDIForm1::About_Click},
    };
    for (const auto& [item, handler] : handlers)
        connect(item, &QAction::triggered, this, handler);

    FrameMenus = {mnuFile, mnuEdit, OptionsMenu, HelpMenu};
    showFrameMenus();
}

void MDIForm1::mnuNewFile_Click()
{
    if (gShowTemplatesDialog)
        gShowTemplatesDialog();
}

void MDIForm1::FileOpen_Click() { FileOpenCommand(); }

void MDIForm1::mnuOpenFromWeb_Click() { ShowOpenFromWebDialog(); }

void MDIForm1::mnuProjectCreate_Click() { ShowProjectManager(0); }

void MDIForm1::mnuProjectOpen_Click() { ShowProjectManager(1); }

void MDIForm1::mnuProjectRecent_Click(int Index)
{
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
    if (gShowGlobalReplaceWindow)
        gShowGlobalReplaceWindow();
}

void MDIForm1::mnuPrefs_Click() { ShowOptionsDialog(); }

void MDIForm1::mnuFileList_Click()
{
    // The item toggled its own mark when clicked; the pane's state decides it.
    if (!FilePane) {
        mnuFileList->setChecked(!mnuFileList->isChecked());
        return;
    }
    FilePane->toggleFromMenu();
    mnuFileList->setChecked(FilePane->paneVisible());
}

void MDIForm1::Help_Click() { platform().help->showContents(); }

void MDIForm1::mnuWebWiz_Click()
{
    NewDocument();
    if (gShowWebWizard)
        gShowWebWizard();
}

void MDIForm1::mnuTutorial_Click()
{
    SetHelpContext(this, 10);
    platform().help->showTopic(10);
}

void MDIForm1::About_Click() { ShowAboutBox(); }
