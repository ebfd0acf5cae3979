/*
 * Holds the document windows' menus as one flat table of rows and builds Qt menus from it. Each
 * row names its parent menu, its own name, a caption, and the command it runs with an index, plus
 * flags. The helpers menu, sub, item and sep fill in the fields a kind of row leaves unused, with
 * Cmd::Count meaning no command. BuildMenusFromRows walks the table once in order, placing each
 * row under a parent built earlier and connecting each item to RunCommand for its window. A menu
 * flagged WindowList refills its list of open document windows from FillWindowList each time it is
 * about to show.
 */
#include "documents/DocumentMenus.h"

#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/RichTextBox.h"
#include "platform/FrameLink.h"
#include "platform/NamedWidget.h"

#include <QAction>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

// A top-level menu: no parent and no command. Marking it a submenu makes BuildMenusFromRows create
// a QMenu for it and record its name as a parent for later rows.
constexpr MenuRow menu(const char* name, const char* caption) { return {nullptr, name, caption, Cmd::Count, 0, nullptr, MenuRow::Submenu}; }
// A submenu under parent; like a top-level menu, its name becomes a parent for rows listed after
// it.
constexpr MenuRow sub(const char* parent, const char* name, const char* caption)
{
    return {parent, name, caption, Cmd::Count, 0, nullptr, MenuRow::Submenu};
}
// A command row. index travels with the command, so several rows can share one command and still
// be told apart, as the six headings and the four window arrangements are.
constexpr MenuRow item(const char* parent, const char* name, const char* caption, Cmd command, int index = 0)
{
    return {parent, name, caption, command, index};
}
// A separator. It is named only when code must find it by name; DocumentMenuRow skips unnamed
// ones.
constexpr MenuRow sep(const char* parent, const char* name = nullptr)
{
    return {parent, name, nullptr, Cmd::Count, 0, nullptr, MenuRow::Separator};
}

// Short masks handed to hiddenAt, which can combine them as A | B.
constexpr unsigned A = MenuRow::BeginnerHides;
constexpr unsigned B = MenuRow::IntermediateHides;
constexpr unsigned kHidden = MenuRow::Hidden;

// Order matters: every submenu row must come before its children, since BuildMenusFromRows skips a
// row whose parent it has not yet built. Names repeat where one handler tells items apart by
// index, so a lookup by such a name finds only the first.
QList<MenuRow> buildRows()
{
    using C = Cmd;
    // In captions, '&' marks the access key and '&&' shows a literal ampersand, so "&&nbsp;"
    // displays as "&nbsp;". The Edit menu's clipboard captions carry their keys as text only; real
    // shortcuts come only from key(). Three rows in different menus run Convert. Rows flagged
    // kHidden are still built, invisible, as the file pane's menu is.
    return {
        // ---- File ----
        menu("FileMenu", "&File"),
        item("FileMenu", "mnuNewFile", "&New...", C::Templates),
        item("FileMenu", "FileOpen", "&Open...", C::FileOpen).key("Ctrl+O"),
        item("FileMenu", "mnuOpenFromWeb", "Open file from the &Web...", C::mnuOpenFromWeb),
        sub("FileMenu", "mnuProjects", "&Projects"),
        item("mnuProjects", "mnuProjectNew", "&Create...", C::mnuProjectNew),
        sep("mnuProjects", "sep88"),
        item("mnuProjects", "mnuProjectOpen", "&Open...", C::mnuProjectOpen),
        item("FileMenu", "FileInsert", "&Insert File...", C::FileInsert),
        item("FileMenu", "FileClose", "&Close", C::FileClose),
        sep("FileMenu"),
        item("FileMenu", "FileSave", "&Save", C::FileSave).key("Ctrl+S"),
        item("FileMenu", "FileSaveAs", "Save &As...", C::FileSaveAs),
        sub("FileMenu", "mnuImportExport", "I&mport/Export"),
        item("mnuImportExport", "mnuOpenMac", "Open &Mac file...", C::mnuOpenMac),
        item("mnuImportExport", "mnuOpenUNIX", "&Open UNIX file...", C::mnuOpenUNIX),
        item("mnuImportExport", "mnuImportTextFile", "Import &Text File...", C::mnuImportTextFile),
        sep("mnuImportExport"),
        item("mnuImportExport", "mnuMacSave", "Save As M&ac format...", C::mnuMacSave),
        item("mnuImportExport", "mnuUNIXsave", "&Save As UNIX format...", C::mnuUNIXsave),
        item("FileMenu", "FilePrint", "&Print", C::FilePrint),
        item("FileMenu", "mnuFilePublish", "P&ublish File...", C::mnuFilePublish).with(kHidden),
        sep("FileMenu", "sepFileExit"),
        item("FileMenu", "FileExit", "E&xit", C::FileExit),

        // ---- Edit ----
        menu("EditMenu", "&Edit"),
        item("EditMenu", "mnuUndo", "&Undo", C::mnuUndo),
        sep("EditMenu"),
        item("EditMenu", "cut", "Cu&t                 Ctrl-X", C::cut),
        item("EditMenu", "copy", "&Copy              Ctrl-C", C::copy),
        item("EditMenu", "paste", "&Paste             Ctrl-V", C::paste),
        item("EditMenu", "mnuSelectAll", "&Select All       Ctrl-A", C::mnuSelectAll),
        sep("EditMenu"),
        item("EditMenu", "mnuSFind", "&Find...", C::mnuSFind).key("Ctrl+F"),
        item("EditMenu", "mnuSFindNext", "Find &Next", C::mnuSFindNext).key("F3"),
        item("EditMenu", "mnuReplace", "&Replace...", C::mnuReplace),
        item("EditMenu", "mnuGlobalReplace", "&Global Find and Replace...", C::GlobalReplace),
        sep("EditMenu"),
        item("EditMenu", "mnuEditTag", "&Edit Tag...", C::mnuEditTag).key("F12"),
        sep("EditMenu"),
        item("EditMenu", "mnuWordWrap", "&Word Wrap", C::mnuWordWrap).with(MenuRow::Checkable),

        // ---- Insert ----
        menu("InsertMenu", "&Insert"),
        item("InsertMenu", "mnuPageProps", "Pa&ge Properties...", C::BGCOLOR),
        sub("InsertMenu", "mnuInsertOther", "&Other HTML tags"),
        sub("mnuInsertOther", "HeadElements", "&Structure Tags").group("StructMenu"),
        item("HeadElements", "mnuBanner", "&Banner", C::mnuBanner).with(kHidden).hiddenAt(B),
        item("HeadElements", "BASE", "B&ase", C::BASE).hiddenAt(B),
        item("HeadElements", "BODY", "Bo&dy", C::BODY),
        item("HeadElements", "head", "&Head", C::head),
        item("HeadElements", "HTML", "HT&ML", C::HTML),
        item("HeadElements", "ISINDEX", "&IsIndex", C::ISINDEX).hiddenAt(B),
        item("HeadElements", "LINK", "&Link", C::LINK).hiddenAt(B),
        item("HeadElements", "NEXTID", "&Nextid", C::NEXTID).hiddenAt(B),
        item("HeadElements", "TITLE", "&Title", C::TITLE),
        item("mnuInsertOther", "mnuInsertLineBreak", "Line &Break - <BR>", C::mnuInsertLineBreak).key("Ctrl+K"),
        item("mnuInsertOther", "mnuInsertNoBreak", "&No Break - <NOBR>", C::mnuInsertNoBreak).hiddenAt(B),
        item("mnuInsertOther", "mnuInsertWordBreak", "&Word Break - <WBR>", C::mnuInsertWordBreak).hiddenAt(A | B),
        item("mnuInsertOther", "mnuInsertNBSP", "Non-breaking &space - &&nbsp;", C::mnuInsertNBSP).key("Ctrl+N"),
        sep("InsertMenu"),
        item("InsertMenu", "mnuAnchor", "&Anchor/Bookmark target...", C::Anchor1),
        item("InsertMenu", "mnuEmailLink", "E&mail Link...", C::MailToForm),
        item("InsertMenu", "mnuHypertext", "H&yperLink...", C::mnuHypertext),
        item("InsertMenu", "mnuHR", "Hori&zontal Line - <HR>...", C::mnuHR).key("Ctrl+H"),
        item("InsertMenu", "Graphics", "&Image...", C::Graphics),
        item("InsertMenu", "mnuembed", "Sound/M&ultimedia Object...", C::mnuembed).hiddenAt(A),
        item("InsertMenu", "mnuChars", "Special &Characters...", C::Vowels),
        sub("InsertMenu", "mnuList", "&List"),
        item("mnuList", "BulletList", "&Bulleted List...", C::Bulleted),
        item("mnuList", "DescriptList", "&Descriptive List...", C::Descriptive),
        item("mnuList", "NumList", "&Numbered List...", C::Numbered),
        sep("mnuList"),
        item("mnuList", "mnuListCnvrt", "&Convert Text To List...", C::Convert),
        item("mnuList", "mnuListItem", "Li&st Item - <LI>", C::mnuListItem).key("Ctrl+L"),
        sub("InsertMenu", "mnuTable", "&Table").hiddenAt(A).group("TablesMenu"),
        item("mnuTable", "mnuTableTable", "Ta&ble - <TABLE>", C::mnuTableTable).key("Ctrl+T"),
        item("mnuTable", "mnuTableData", "&Data - <TD>", C::mnuTableData).key("Ctrl+D"),
        item("mnuTable", "mnuTableHeader", "&Header - <TH>", C::mnuTableHeader),
        item("mnuTable", "mnuTableRow", "&Row - <TR>", C::mnuTableRow).key("Ctrl+R"),
        sep("mnuTable"),
        item("mnuTable", "TblCnvrt", "Con&vert Text to Table...", C::Convert),
        sep("InsertMenu"),
        item("InsertMenu", "mnuForm", "&Form Wizard...", C::FormElement, -1).hiddenAt(A).group("FormsMenu"),
        item("InsertMenu", "mnuFrameMaker", "Frame Wi&zard...", C::mnuFrameMaker).hiddenAt(A),
        item("InsertMenu", "mnuImageMap", "Image Map &Wizard...", C::mnuImageMap).hiddenAt(A),
        item("InsertMenu", "mnuTableMaker", "&Table Wizard...", C::TableSizeForm).hiddenAt(A),
        sep("InsertMenu", "sep4").hiddenAt(A),
        item("InsertMenu", "mnuDate", "&Date and Time", C::DateTime),

        // ---- Format ----
        menu("FormatMenu", "Fo&rmat"),
        item("FormatMenu", "mnuFormatChar", "&Text...", C::FormatChar),
        sub("FormatMenu", "mnuFormatHeadings", "H&eadings"),
        item("mnuFormatHeadings", "heading", "<H&1> - Large", C::heading, 1).key("Shift+F1"),
        item("mnuFormatHeadings", "heading", "<H&2>", C::heading, 2).key("Shift+F2"),
        item("mnuFormatHeadings", "heading", "<H&3>", C::heading, 3).key("Shift+F3"),
        item("mnuFormatHeadings", "heading", "<H&4>", C::heading, 4).key("Shift+F4"),
        item("mnuFormatHeadings", "heading", "<H&5>", C::heading, 5).key("Shift+F5"),
        item("mnuFormatHeadings", "heading", "<H&6> - Small", C::heading, 6).key("Shift+F6"),
        sub("FormatMenu", "Styles", "P&hysical Styles"),
        item("Styles", "Bold", "&Bold - <B>", C::Bold).key("Ctrl+B"),
        item("Styles", "Italic", "&Italic - <I>", C::Italic).key("Ctrl+I"),
        item("Styles", "mnuStrikethru", "Stri&kethrough - <S>", C::mnuStrikethru).hiddenAt(B),
        item("Styles", "mnuSub", "&Subscript - <SUB>", C::mnuSub).key("Ctrl+F1").hiddenAt(A),
        item("Styles", "mnuSUP", "Su&perscript - <SUP>", C::mnuSUP).key("Shift+Ctrl+F1").hiddenAt(A),
        item("Styles", "TT", "&Typewriter Text - <TT>", C::TT),
        item("Styles", "Underline", "&Underline - <U>", C::Underline).key("Ctrl+U"),
        sub("FormatMenu", "mnuLogicFont", "L&ogical Styles").hiddenAt(A),
        item("mnuLogicFont", "mnuAbbrev", "&Abbreviation - <ABBREV>", C::mnuAbbrev).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "mnuAcronym", "Acron&ym - <ACRONYM>", C::mnuAcronym).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "mnuArg", "Ar&gument - <ARG>", C::mnuArg).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "mnuAuthor", "A&uthor - <AU>", C::mnuAuthor).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "CITE", "C&itation - <CITE>", C::CITE).hiddenAt(B),
        item("mnuLogicFont", "mnuCode", "&Code - <CODE>", C::mnuCode).hiddenAt(B),
        item("mnuLogicFont", "mnuCredit", "C&redit - <CREDIT>", C::mnuCredit).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "DFN", "D&efining Instance - <DFN>", C::DFN).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "mnuDeleteText", "&Deleted Text - <DEL>", C::mnuDeleteText).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "mnuEmphasis", "E&mphasis - <EM>", C::mnuEmphasis),
        item("mnuLogicFont", "mnuFootNote", "&Footnote - <FN>", C::mnuFootNote).hiddenAt(B),
        item("mnuLogicFont", "mnuInlineQuote", "Inline &Quote - <Q>", C::mnuInlineQuote).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "mnuInsertText", "&Inserted Text - <INS>", C::mnuInsertText).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "mnuKBD", "&Keyboard - <KBD>", C::mnuKBD).hiddenAt(B),
        item("mnuLogicFont", "mnuPerson", "&Person - <PERSON>", C::mnuPerson).with(kHidden).hiddenAt(B),
        item("mnuLogicFont", "SAMP", "&Sample - <SAMP>", C::SAMP).hiddenAt(B),
        item("mnuLogicFont", "mnuStrong", "Stron&g Emphasis - <STRONG>", C::mnuStrong),
        item("mnuLogicFont", "VAR", "&Variable - <VAR>", C::VAR).hiddenAt(B),
        sep("FormatMenu"),
        sub("FormatMenu", "mnuFormatParagraph", "&Paragraph"),
        sub("mnuFormatParagraph", "mnuFormatParaAlign", "&Align"),
        item("mnuFormatParaAlign", "mnuPLeft", "&Left Justify", C::mnuPLeft),
        item("mnuFormatParaAlign", "mnuPCenter", "&Center", C::mnuPCenter).key("Ctrl+E"),
        item("mnuFormatParaAlign", "mnuPRight", "&Right Justify", C::mnuPRight),
        item("mnuFormatParaAlign", "mnuPJustify", "&Justify", C::mnuPJustify),
        sep("mnuFormatParaAlign"),
        item("mnuFormatParaAlign", "mnuFormatParaIndent", "&Indent", C::mnuFormatParaIndent),
        item("mnuFormatParagraph", "Address", "A&ddress - <ADDRESS>", C::Address),
        item("mnuFormatParagraph", "mnuByline", "B&yline - <BYLINE>", C::mnuByline).with(kHidden).hiddenAt(B),
        item("mnuFormatParagraph", "Comment", "&Comment - <!-- -->", C::Comment),
        item("mnuFormatParagraph", "mnuDIV", "Di&vision - <DIV>", C::mnuDIV).hiddenAt(A),
        item("mnuFormatParagraph", "Listing", "&Listing - <LISTING>", C::Listing).with(kHidden).hiddenAt(B),
        item("mnuFormatParagraph", "mnuLit", "Li&teral - <LIT>", C::mnuLit).with(kHidden).hiddenAt(B),
        item("mnuFormatParagraph", "P", "&Paragraph - <P>", C::P).key("Ctrl+P"),
        item("mnuFormatParagraph", "Pre", "P&reformatted Text - <PRE>", C::Pre).hiddenAt(A),
        item("mnuFormatParagraph", "mnuSPAN", "Spa&n - <SPAN>", C::mnuSPAN).hiddenAt(A),
        sub("FormatMenu", "mnuCSS", "Cascading &Style Sheets").with(kHidden),
        item("mnuCSS", "mnuFormatStyleManager", "Style &Manager...", C::mnuFormatStyleManager),
        item("mnuCSS", "mnuFormatInlineStyle", "&Create Inline Style...", C::mnuFormatInlineStyle),

        // ---- View ----
        menu("ViewMenu", "&View"),
        item("ViewMenu", "mnuPrefs", "&Preferences...", C::OptionsFrm),
        sep("ViewMenu"),
        item("ViewMenu", "mnuBrowser1", "View page with Browser &1", C::mnuBrowser1).key("F4"),
        item("ViewMenu", "mnuBrowser2", "View page with Browser &2", C::mnuBrowser2).key("F5"),
        sep("ViewMenu"),
        // Only pops up over the toolbars.
        sub("ViewMenu", "mnuViewToolbars", "&Toolbars").with(kHidden),
        item("mnuViewToolbars", "mnuViewToolbarList", "List", C::mnuViewToolbarList).with(MenuRow::Checkable),
        item("mnuViewToolbars", "mnuViewToolbarTable", "Table", C::mnuViewToolbarTable).with(MenuRow::Checkable),
        item("mnuViewToolbars", "mnuViewToolbarForm", "Form", C::mnuViewToolbarForm).with(MenuRow::Checkable),
        item("mnuViewToolbars", "mnuViewToolbarCustom", "Custom", C::mnuViewToolbarCustom).with(MenuRow::Checkable),
        item("ViewMenu", "mnuFileList", "File &List", C::mnuFileList).with(MenuRow::Checkable | MenuRow::Checked),
        item("ViewMenu", "mnuToolbox", "&ToolBox", C::mnuToolbox)
            .with(MenuRow::Checkable | MenuRow::Checked | kHidden),

        // ---- Advanced ----
        menu("mnuAdvanced", "&Advanced").hiddenAt(A),
        sub("mnuAdvanced", "mnuIEtags", "&Internet Explorer Tags").hiddenAt(A).group("IEMenu"),
        item("mnuIEtags", "mnuBGSound", "&BGSound...", C::mnuBGSound),
        item("mnuIEtags", "mnuFloatFrame", "&Floating Frames...", C::Float),
        item("mnuIEtags", "mnuMarquee", "&Marquee...", C::Marquee),
        item("mnuAdvanced", "mnuAdvDropdown", "&DropDown menu...", C::Pulldown),
        item("mnuAdvanced", "mnuJavaApplet", "&Java Applet - <APPLET>...", C::Applet).hiddenAt(A),
        sub("mnuAdvanced", "mnuAdvancedScripting", "&Scripting"),
        item("mnuAdvancedScripting", "mnuScriptTags", "&Script tags...", C::frmScriptTags),

        // ---- Tools ----
        menu("FunctionsMenu", "&Tools"),
        item("FunctionsMenu", "mnuColorize", "&Refresh Tag Colors", C::mnuColorize).key("F2"),
        item("FunctionsMenu", "HTMLStrip", "HTML &Stripper", C::HTMLStrip).key("F6"),
        item("FunctionsMenu", "mnuImageMapper", "Open &Graphics Application", C::mnuImageMapper).key("F7"),
        item("FunctionsMenu", "mnuFTP", "Open &FTP Client", C::mnuFTP).key("F8"),
        item("FunctionsMenu", "mnuRepeat", "Repeat &Last Command", C::mnuRepeat).key("F9"),
        sep("FunctionsMenu"),
        item("FunctionsMenu", "mnuVerifyLinks", "&Check Links...", C::mnuVerifyLinks),
        item("FunctionsMenu", "mnuSpellCheck", "&Spellcheck...", C::mnuSpellCheck),
        item("FunctionsMenu", "mnuSiteRover", "Site &Rover Site Manager...", C::mnuSiteRover),
        item("FunctionsMenu", "mnuWebPageStats", "&Web page statistics...", C::Stats),
        sep("FunctionsMenu"),
        item("FunctionsMenu", "HTMLCnvrt", "Con&vert to HTML List/Table...", C::Convert),
        item("FunctionsMenu", "mnuHTMLChecker", "&HTML Checker...", C::mnuHTMLChecker).with(kHidden),

        // ---- Window ----
        menu("Windowmenu", "&Window").with(MenuRow::WindowList),
        item("Windowmenu", "mnuWindowArrange", "&Cascade", C::mnuWindowArrange, 0),
        item("Windowmenu", "mnuWindowArrange", "Tile &Horizontally", C::mnuWindowArrange, 1),
        item("Windowmenu", "mnuWindowArrange", "Tile &Vertically", C::mnuWindowArrange, 2),
        item("Windowmenu", "mnuWindowArrange", "&Arrange Icons", C::mnuWindowArrange, 3),
        sep("Windowmenu"),
        item("Windowmenu", "mnuWindowMovePrevious", "Move to &Previous document    Ctrl+Tab", C::mnuWindowMovePrevious),
        item("Windowmenu", "mnuWindowMoveNext", "Move to &Next document          Shift+Ctrl+Tab",
             C::mnuWindowMoveNext),
        sep("Windowmenu"),
        item("Windowmenu", "mnuCloseAll", "Cl&ose All", C::mnuCloseAll),

        // ---- Help ----
        menu("HelpMenu", "&Help"),
        item("HelpMenu", "Help", "&Contents...", C::Help),
        item("HelpMenu", "mnuHowto", "How to &use Quorvan...", C::mnuHowto),
        item("HelpMenu", "mnuUploadToWeb", "How to Upload to the &Web", C::mnuUploadToWeb),
        item("HelpMenu", "mnuSubmitToSearch", "&Submit your Web page to Search engines...", C::mnuSubmitToSearch),
        sep("HelpMenu"),
        item("HelpMenu", "mnuWebWiz", "&Beginner Wizard...", C::mnuWebWiz),
        item("HelpMenu", "mnuTutorial", "&Tutorial...", C::mnuTutorial),
        item("HelpMenu", "mnuHTMLtagRef", "&HTML Glossary...", C::mnuHTMLtagRef),
        sep("HelpMenu"),
        item("HelpMenu", "About", "&About...", C::AboutFrm),

        // ---- The file pane's menu, popped up by the pane; never in the menu bar ----
        menu("mnuRightFileMenu", "RightFileMenu").with(kHidden),
        item("mnuRightFileMenu", "mnuRightFileOpen", "&Open file(s)...", C::mnuRightFileOpen),
        sub("mnuRightFileMenu", "mnuFileView", "&Show"),
        item("mnuFileView", "mnuHTMLview", "&HTML Files", C::mnuHTMLview).with(MenuRow::Checkable),
        item("mnuFileView", "mnuImageview", "&Images", C::mnuImageview).with(MenuRow::Checkable),
        item("mnuFileView", "mnuBothview", "&Both HTML and Images", C::mnuBothview).with(MenuRow::Checkable),
        item("mnuFileView", "mnuAllFileview", "&All Files", C::mnuAllFileview).with(MenuRow::Checkable),
        item("mnuRightFileMenu", "mnuRightFileView", "&View with Image Viewer...", C::mnuRightFileView),
        sep("mnuRightFileMenu"),
        item("mnuRightFileMenu", "mnuFileCopy", "&Copy...", C::mnuFileCopy),
        item("mnuRightFileMenu", "mnuFileMove", "Mo&ve...", C::mnuFileMove),
        item("mnuRightFileMenu", "mnuRename", "&Rename...", C::mnuRename),
        item("mnuRightFileMenu", "mnuFileDelete", "&Delete...", C::mnuFileDelete),
        sep("mnuRightFileMenu"),
        item("mnuRightFileMenu", "mnuVerify", "Check &Links...", C::mnuVerify),
        item("mnuRightFileMenu", "mnuRightFileProps", "&Properties...", C::mnuRightFileProps),
    };
}

} // namespace

// Built on the first call and kept for the program's life, so pointers into it, such as those
// DocumentMenuRow returns, stay valid.
const QList<MenuRow>& DocumentMenuRows()
{
    static const QList<MenuRow> rows = buildRows();
    return rows;
}

// A linear search by name that passes over unnamed rows; with repeated names the first wins, so
// "heading" finds the H1 row. Gives nullptr when no row matches.
const MenuRow* DocumentMenuRow(const QString& name)
{
    for (const MenuRow& row : DocumentMenuRows())
        if (row.name && name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// Rebuilds the window entries at the end of menu each time it is shown. Entries from the previous
// showing carry the windowListEntry property; they are removed first and deleted later, so rows
// from the table stay in place.
void FillWindowList(QMenu* menu)
{
    const char* const kListed = "windowListEntry";
    for (QAction* action : menu->actions()) {
        if (action->property(kListed).toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    // The MDI area is reached through the first loaded document that sits in a sub-window; with
    // none, the menu gets no list.
    QMdiArea* area = nullptr;
    for (const QPointer<Form2>& form : std::as_const(gDocuments))
        if (form && !form->isUnloaded() && form->subWindow() && (area = form->subWindow()->mdiArea()))
            break;
    if (!area)
        return;
    // Compared with each sub-window's widget to pick the one entry that gets the check mark.
    const QWidget* active = area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
    int number = 0;
    // Creation order, so numbers follow the order windows were opened, not their stacking.
    // Sub-windows without a loaded Form2 are skipped and take no number.
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        auto* form = qobject_cast<Form2*>(sub->widget());
        if (!form || form->isUnloaded())
            continue;
        // The separator goes in only before the first entry, and is tagged so the next showing
        // removes it too.
        if (number == 0) {
            QAction* separator = menu->addSeparator();
            separator->setProperty(kListed, true);
        }
        ++number;
        // A caption's own ampersands are text, not access keys.
        QString caption = form->Caption();
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only entries 1 to 9 get a digit access key. E.g. caption "Q&A.htm" as entry 3 becomes
        // "&3 Q&&A.htm", shown as "3 Q&A.htm" with 3 as its key; entry 10 reads "10 name" with no
        // key.
        QAction* item = menu->addAction(number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                                    : QStringLiteral("%1 %2").arg(number).arg(caption));
        item->setObjectName(QStringLiteral("mnuWindowList"));
        item->setProperty(kListed, true);
        // Only the active one carries a mark.
        item->setCheckable(form == active);
        item->setChecked(form == active);
        // Held weakly, so an entry chosen after its window has closed does nothing. Otherwise the
        // frame, when loaded, activates the window, and focus then goes to the window's text
        // control.
        QPointer<QMdiSubWindow> target(sub);
        QObject::connect(item, &QAction::triggered, menu, [target] {
            if (!target)
                return;
            if (IFrame* frame = FrameIfLoaded())
                frame->activateDocumentWindow(target);
            if (auto* form = qobject_cast<Form2*>(target->widget()))
                form->RichTextBox1->SetFocus();
        });
    }
}

// Returns the parentless menus in table order; submenus are attached to their parents as they are
// made. Submenu names go into a hash so later rows can find their parent. Each action gets its
// row's name, except unnamed separators.
QList<QMenu*> BuildMenusFromRows(QWidget* owner, const QList<MenuRow>& rows)
{
    QList<QMenu*> topMenus;
    QHash<QString, QMenu*> menus;
    for (const MenuRow& row : rows) {
        // A top-level row has no parent and gets nullptr here.
        QMenu* parent = row.menu ? menus.value(QLatin1String(row.menu)) : nullptr;
        if (row.menu && !parent)
            continue; // a row whose menu is missing from the table
        QAction* action = nullptr;
        if (row.isSubmenu()) {
            auto* menu = named(new QMenu(QString::fromUtf8(row.caption), owner), row.name);
            menus.insert(QLatin1String(row.name), menu);
            action = named(menu->menuAction(), row.name);
            if (parent)
                parent->addMenu(menu);
            else
                topMenus << menu;
            // Filled on aboutToShow, so the list matches the open windows whenever the menu opens.
            if (row.flags & MenuRow::WindowList)
                QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { FillWindowList(menu); });
        } else if (row.isSeparator()) {
            action = parent->addSeparator();
            if (row.name)
                action->setObjectName(QLatin1String(row.name));
        } else {
            // The shortcut, if key() set one, is Latin-1 text such as "Ctrl+O" turned into a key
            // sequence.
            action = named(parent->addAction(QString::fromUtf8(row.caption)), row.name);
            if (row.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            // An item that toggles its mark has flipped it already when its command runs.
            action->setCheckable(row.flags & MenuRow::Checkable);
            action->setChecked(row.flags & MenuRow::Checked);
            // Rows built with Cmd::Count run nothing when chosen.
            if (row.command != Cmd::Count) {
                const Cmd command = row.command;
                const int index = row.index;
                // The lambda copies command and index and holds the owner weakly, so it never
                // reads the row table when fired. With owner as the connection's context, the
                // connection also ends when the owner goes.
                QPointer<QWidget> window(owner);
                QObject::connect(action, &QAction::triggered, owner, [command, index, window] {
                    if (window)
                        RunCommand(command, CommandArgs{index, {}, window.data()});
                });
            }
        }
        // For a submenu this hides its menu action, so it does not appear in its parent or among
        // the top menus, while the QMenu itself is still built and can be shown by code that pops
        // it up.
        if (row.flags & MenuRow::Hidden)
            action->setVisible(false);
    }
    return topMenus;
}
