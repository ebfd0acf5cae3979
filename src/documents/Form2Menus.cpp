// The document window's menu bar, built from the menu table; the members name the items other
// code reaches directly.
#include "documents/Form2.h"

#include "documents/DocumentDrop.h"
#include "documents/DocumentMenus.h"
#include "documents/RecentFiles.h"

#include <QAction>
#include <QMenu>

// Builds the menus from the row table first, since every lookup below searches this window's
// children by object name; a name that no built object carries leaves its member nullptr, which
// later code reaching that member must allow for.
void Form2::buildMenus()
{
    // m_menus keeps the top-level menus in the order returned, which menus() hands to the main
    // window.
    m_menus = BuildMenusFromRows(this, DocumentMenuRows());

    // findChild searches recursively by default, so menus nested inside others, such as
    // mnuImportExport or mnuViewToolbars, are found as well as the top-level ones.
    auto menuNamed = [this](QMenu*& menu, const char* name) { menu = findChild<QMenu*>(QLatin1String(name)); };
    // When several actions share a name, one parented directly to this window wins; only if there
    // is none does the search go down through the menus and take the first match found.
    auto itemNamed = [this](QAction*& action, const char* name) {
        action = findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        if (!action)
            action = findChild<QAction*>(QLatin1String(name));
    };
    menuNamed(FileMenu, "FileMenu");
    menuNamed(EditMenu, "EditMenu");
    menuNamed(InsertMenu, "InsertMenu");
    menuNamed(FormatMenu, "FormatMenu");
    menuNamed(ViewMenu, "ViewMenu");
    menuNamed(mnuAdvanced, "mnuAdvanced");
    menuNamed(FunctionsMenu, "FunctionsMenu");
    menuNamed(Windowmenu, "Windowmenu");
    menuNamed(HelpMenu, "HelpMenu");
    menuNamed(mnuRightFileMenu, "mnuRightFileMenu");
    menuNamed(mnuImportExport, "mnuImportExport");
    menuNamed(mnuViewToolbars, "mnuViewToolbars");
    menuNamed(mnuFileView, "mnuFileView");
    menuNamed(mnuProjects, "mnuProjects");

    // Each pair ties a member's address to the object name the row table gives it, so a renamed
    // row needs the same change here; a mismatch is not reported.
    const std::pair<QAction**, const char*> items[] = {
        {&mnuNewFile, "mnuNewFile"},
        {&FileOpen, "FileOpen"},
        {&mnuOpenFromWeb, "mnuOpenFromWeb"},
        {&FileInsert, "FileInsert"},
        {&FileClose, "FileClose"},
        {&FileSave, "FileSave"},
        {&FileSaveAs, "FileSaveAs"},
        {&mnuOpenMac, "mnuOpenMac"},
        {&mnuOpenUNIX, "mnuOpenUNIX"},
        {&mnuImportTextFile, "mnuImportTextFile"},
        {&mnuMacSave, "mnuMacSave"},
        {&mnuUNIXsave, "mnuUNIXsave"},
        {&FilePrint, "FilePrint"},
        {&mnuFilePublish, "mnuFilePublish"},
        {&sepFileExit, "sepFileExit"},
        {&FileExit, "FileExit"},
        {&mnuProjectNew, "mnuProjectNew"},
        {&mnuProjectOpen, "mnuProjectOpen"},
        {&mnuUndo, "mnuUndo"},
        {&cut, "cut"},
        {&copy, "copy"},
        {&paste, "paste"},
        {&mnuSelectAll, "mnuSelectAll"},
        {&mnuEditTag, "mnuEditTag"},
        {&mnuWordWrap, "mnuWordWrap"},
        {&mnuSFind, "mnuSFind"},
        {&mnuSFindNext, "mnuSFindNext"},
        {&mnuReplace, "mnuReplace"},
        {&mnuColorize, "mnuColorize"},
        {&mnuSpellCheck, "mnuSpellCheck"},
        {&HTMLStrip, "HTMLStrip"},
        {&About, "About"},
        {&mnuViewToolbarList, "mnuViewToolbarList"},
        {&mnuViewToolbarTable, "mnuViewToolbarTable"},
        {&mnuViewToolbarForm, "mnuViewToolbarForm"},
        {&mnuViewToolbarCustom, "mnuViewToolbarCustom"},
        {&mnuFileList, "mnuFileList"},
        {&mnuHTMLview, "mnuHTMLview"},
        {&mnuImageview, "mnuImageview"},
        {&mnuBothview, "mnuBothview"},
        {&mnuAllFileview, "mnuAllFileview"},
        {&mnuCloseAll, "mnuCloseAll"},
        {&mnuRightFileOpen, "mnuRightFileOpen"},
        {&mnuRightFileView, "mnuRightFileView"},
        {&mnuFileCopy, "mnuFileCopy"},
        {&mnuFileMove, "mnuFileMove"},
        {&mnuRename, "mnuRename"},
        {&mnuFileDelete, "mnuFileDelete"},
        {&mnuVerify, "mnuVerify"},
        {&mnuRightFileProps, "mnuRightFileProps"},
    };
    // Writes through each stored pointer, so after the loop every listed member holds its action
    // or nullptr.
    for (const auto& [member, name] : items)
        itemNamed(*member, name);

    // The recent projects and files, whose captions the settings give.
    AddRecentMenuItems(this);
    // Files dropped onto the text are opened or linked.
    AcceptDocumentDrops(this);
}
