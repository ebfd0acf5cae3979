// The document window's menu bar: the top-level menus in their order and the items of the
// document commands, each named as its handlers and other features look it up.
#include "documents/Form2.h"

#include "documents/OpenDocument.h"
#include "platform/NamedWidget.h"

#include <QAction>
#include <QMenu>

void Form2::buildMenus()
{
    // A menu and its menu action share the name.
    auto newMenu = [this](QMenu*& menu, const char* name, const QString& title) {
        menu = named(new QMenu(title, this), name);
        named(menu->menuAction(), name);
    };
    auto topMenu = [&](QMenu*& menu, const char* name, const QString& title) {
        newMenu(menu, name, title);
        m_menus << menu;
    };
    auto subMenu = [&](QMenu* parentMenu, QMenu*& menu, const char* name, const QString& title) {
        newMenu(menu, name, title);
        parentMenu->addMenu(menu);
    };
    auto item = [this](QMenu* menu, QAction*& action, const char* name, const QString& caption,
                       void (Form2::*handler)() = nullptr) {
        action = named(menu->addAction(caption), name);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
    };
    auto checkItem = [&](QMenu* menu, QAction*& action, const char* name, const QString& caption) {
        item(menu, action, name, caption);
        action->setCheckable(true);
    };

    topMenu(FileMenu, "FileMenu", QStringLiteral("&File"));
    topMenu(EditMenu, "EditMenu", QStringLiteral("&Edit"));
    topMenu(InsertMenu, "InsertMenu", QStringLiteral("&Insert"));
    topMenu(FormatMenu, "FormatMenu", QStringLiteral("Fo&rmat"));
    topMenu(ViewMenu, "ViewMenu", QStringLiteral("&View"));
    topMenu(mnuAdvanced, "mnuAdvanced", QStringLiteral("&Advanced"));
    topMenu(FunctionsMenu, "FunctionsMenu", QStringLiteral("&Tools"));
    topMenu(Windowmenu, "Windowmenu", QStringLiteral("&Window"));
    topMenu(HelpMenu, "HelpMenu", QStringLiteral("&Help"));
    topMenu(mnuRightFileMenu, "mnuRightFileMenu", QStringLiteral("RightFileMenu"));
    mnuRightFileMenu->menuAction()->setVisible(false);

    // File
    item(FileMenu, mnuNewFile, "mnuNewFile", QStringLiteral("&New..."), &Form2::mnuNewFile_Click);
    item(FileMenu, FileOpen, "FileOpen", QStringLiteral("&Open..."));
    FileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(FileOpen, &QAction::triggered, this, [] { FileOpenCommand(); });
    item(FileMenu, mnuOpenFromWeb, "mnuOpenFromWeb", QStringLiteral("Open file from the &Web..."),
         &Form2::mnuOpenFromWeb_Click);
    item(FileMenu, FileInsert, "FileInsert", QStringLiteral("&Insert File..."), &Form2::FileInsert_Click);
    item(FileMenu, FileClose, "FileClose", QStringLiteral("&Close"), &Form2::FileClose_Click);
    FileMenu->addSeparator();
    item(FileMenu, FileSave, "FileSave", QStringLiteral("&Save"), &Form2::FileSave_Click);
    FileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    item(FileMenu, FileSaveAs, "FileSaveAs", QStringLiteral("Save &As..."), &Form2::FileSaveAs_Click);
    subMenu(FileMenu, mnuImportExport, "mnuImportExport", QStringLiteral("I&mport/Export"));
    item(mnuImportExport, mnuOpenMac, "mnuOpenMac", QStringLiteral("Open &Mac file..."));
    connect(mnuOpenMac, &QAction::triggered, this, [] { ImportFileCommand(QStringLiteral("Mac")); });
    item(mnuImportExport, mnuOpenUNIX, "mnuOpenUNIX", QStringLiteral("&Open UNIX file..."));
    connect(mnuOpenUNIX, &QAction::triggered, this, [] { ImportFileCommand(QStringLiteral("UNIX")); });
    item(mnuImportExport, mnuImportTextFile, "mnuImportTextFile", QStringLiteral("Import &Text File..."),
         &Form2::mnuImportTextFile_Click);
    mnuImportExport->addSeparator();
    item(mnuImportExport, mnuMacSave, "mnuMacSave", QStringLiteral("Save As M&ac format..."));
    connect(mnuMacSave, &QAction::triggered, this, [this] { ExportFile(QStringLiteral("Mac")); });
    item(mnuImportExport, mnuUNIXsave, "mnuUNIXsave", QStringLiteral("&Save As UNIX format..."));
    connect(mnuUNIXsave, &QAction::triggered, this, [this] { ExportFile(QStringLiteral("UNIX")); });
    item(FileMenu, FilePrint, "FilePrint", QStringLiteral("&Print"), &Form2::FilePrint_Click);
    item(FileMenu, mnuFilePublish, "mnuFilePublish", QStringLiteral("P&ublish File..."),
         &Form2::mnuFilePublish_Click);
    mnuFilePublish->setVisible(false);
    sepFileExit = FileMenu->addSeparator();
    item(FileMenu, FileExit, "FileExit", QStringLiteral("E&xit"), &Form2::FileExit_Click);

    // Edit
    item(EditMenu, mnuUndo, "mnuUndo", QStringLiteral("&Undo"), &Form2::mnuUndo_Click);
    EditMenu->addSeparator();
    item(EditMenu, cut, "cut", QStringLiteral("Cu&t                 Ctrl-X"), &Form2::cut_Click);
    item(EditMenu, copy, "copy", QStringLiteral("&Copy              Ctrl-C"), &Form2::copy_Click);
    item(EditMenu, paste, "paste", QStringLiteral("&Paste             Ctrl-V"), &Form2::paste_Click);
    item(EditMenu, mnuSelectAll, "mnuSelectAll", QStringLiteral("&Select All       Ctrl-A"),
         &Form2::mnuSelectAll_Click);
    EditMenu->addSeparator();
    item(EditMenu, mnuSFind, "mnuSFind", QStringLiteral("&Find..."), &Form2::mnuSFind_Click);
    mnuSFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    item(EditMenu, mnuSFindNext, "mnuSFindNext", QStringLiteral("Find &Next"), &Form2::mnuSFindNext_Click);
    mnuSFindNext->setShortcut(QKeySequence(Qt::Key_F3));
    item(EditMenu, mnuReplace, "mnuReplace", QStringLiteral("&Replace..."), &Form2::mnuReplace_Click);
    EditMenu->addSeparator();
    item(EditMenu, mnuEditTag, "mnuEditTag", QStringLiteral("&Edit Tag..."));
    EditMenu->addSeparator();
    checkItem(EditMenu, mnuWordWrap, "mnuWordWrap", QStringLiteral("&Word Wrap"));
    connect(mnuWordWrap, &QAction::triggered, this, &Form2::mnuWordWrap_Click);

    // View: the Toolbars submenu only pops up over the toolbars.
    subMenu(ViewMenu, mnuViewToolbars, "mnuViewToolbars", QStringLiteral("&Toolbars"));
    mnuViewToolbars->menuAction()->setVisible(false);
    checkItem(mnuViewToolbars, mnuViewToolbarList, "mnuViewToolbarList", QStringLiteral("List"));
    checkItem(mnuViewToolbars, mnuViewToolbarTable, "mnuViewToolbarTable", QStringLiteral("Table"));
    checkItem(mnuViewToolbars, mnuViewToolbarForm, "mnuViewToolbarForm", QStringLiteral("Form"));
    checkItem(mnuViewToolbars, mnuViewToolbarCustom, "mnuViewToolbarCustom", QStringLiteral("Custom"));
    checkItem(ViewMenu, mnuFileList, "mnuFileList", QStringLiteral("File &List"));
    mnuFileList->setChecked(true);

    // The file pane's menu: its filter items.
    subMenu(mnuRightFileMenu, mnuFileView, "mnuFileView", QStringLiteral("&Show"));
    checkItem(mnuFileView, mnuHTMLview, "mnuHTMLview", QStringLiteral("&HTML Files"));
    checkItem(mnuFileView, mnuImageview, "mnuImageview", QStringLiteral("&Images"));
    checkItem(mnuFileView, mnuBothview, "mnuBothview", QStringLiteral("&Both HTML and Images"));
    checkItem(mnuFileView, mnuAllFileview, "mnuAllFileview", QStringLiteral("&All Files"));

    // Tools
    item(FunctionsMenu, mnuColorize, "mnuColorize", QStringLiteral("&Refresh Tag Colors"), &Form2::mnuColorize_Click);
    mnuColorize->setShortcut(QKeySequence(Qt::Key_F2));
    item(FunctionsMenu, mnuSpellCheck, "mnuSpellCheck", QStringLiteral("&Spellcheck..."), &Form2::mnuSpellCheck_Click);
    item(FunctionsMenu, HTMLStrip, "HTMLStrip", QStringLiteral("HTML &Stripper"), &Form2::HTMLStrip_Click);
    HTMLStrip->setShortcut(QKeySequence(Qt::Key_F6));

    // Help
    item(HelpMenu, About, "About", QStringLiteral("&About..."), &Form2::About_Click);

    // Window
    item(Windowmenu, mnuCloseAll, "mnuCloseAll", QStringLiteral("Cl&ose All"), &Form2::mnuCloseAll_Click);
}
