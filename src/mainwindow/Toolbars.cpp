// The main window's seven toolbars: every button in its position with its key, description,
// tooltip, icon and drop-down menu, and the rows they stand in.
#include "mainwindow/MDIForm1.h"

#include "mainwindow/Save_warning.h"
#include "mainwindow/Toolbar.h"
#include "mainwindow/ToolbarCommands.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QGuiApplication>
#include <QMenu>

#include <initializer_list>

namespace {

// One entry of a button's drop-down menu, handed to setButtonMenu as the pair (text, key).
struct MenuItem {
    const char* text;
    const char* key;
};

// A separator has no key. An empty description means the key; an empty tooltip the description.
struct ButtonDesign {
    // A null key is what makes buildToolbar add a separator instead of a button; the other fields
    // are then ignored.
    const char* key = nullptr;
    const char* description = nullptr;
    const char* tooltip = nullptr;
    // The icon's base name; buildToolbar appends ".svg", so "new" becomes "new.svg".
    const char* icon = nullptr;
    // The default empty list attaches no menu; a non-empty one becomes the drop-down of its
    // button.
    std::initializer_list<MenuItem> menu = {};
};

// Every field is left at its default, so the null key makes buildToolbar add a separator.
const ButtonDesign kSeparator{};

// Creates one toolbar with frame as its parent and fills it in the order of buttons, separators
// included; the caller stores the pointer and places the bar in a toolbar area.
Toolbar* buildToolbar(MDIForm1* frame, const char* name, const char* title,
                      std::initializer_list<ButtonDesign> buttons)
{
    auto* bar = new Toolbar(QString::fromLatin1(name), QString::fromLatin1(title), frame);
    // The right button belongs to the Toolbars menu, not to the toolkit's own toolbar menu.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // The bar cannot be torn off into a floating window of its own.
    bar->setFloatable(false);
    for (const ButtonDesign& b : buttons) {
        if (!b.key) {
            bar->addSeparatorButton();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        // The fallbacks chain: a null description takes the key, and a null tooltip then takes
        // that description, so {"Align Left", nullptr, nullptr} shows "Align Left" in all three
        // places. Only a null pointer falls back; an empty string such as the Custom buttons' ""
        // is passed on unchanged.
        const QString description = b.description ? QString::fromLatin1(b.description) : key;
        const QString tooltip = b.tooltip ? QString::fromLatin1(b.tooltip) : description;
        bar->addButton(key, description, tooltip, QString::fromLatin1(b.icon) + QStringLiteral(".svg"));
        if (b.menu.size() > 0) {
            QList<QPair<QString, QString>> items;
            for (const MenuItem& item : b.menu)
                items.append({QString::fromLatin1(item.text), QString::fromLatin1(item.key)});
            // count() is read straight after addButton, so it refers to the button just added; the
            // menu must be set before the next design is added.
            bar->setButtonMenu(bar->count(), items);
        }
    }
    return bar;
}

// Adapts MouseDown's (button, position) to the handler's four integers: the button as a number,
// the modifier state, then x and y. The signal carries no modifiers, so they are read from the
// application when the signal is delivered.
void connectMouseDown(MDIForm1* frame, Toolbar* bar, void (MDIForm1::*handler)(int, int, int, int))
{
    // frame is the connection's context object, so the lambda is disconnected when the frame is
    // destroyed.
    QObject::connect(bar, &Toolbar::MouseDown, frame, [frame, handler](Qt::MouseButton button, const QPoint& pos) {
        (frame->*handler)(int(button), ShiftState(QGuiApplication::keyboardModifiers()), pos.x(), pos.y());
    });
}

// A plain signal-to-slot connection; the handler receives the clicked button's QAction.
void connectClicks(MDIForm1* frame, Toolbar* bar, void (MDIForm1::*handler)(QAction*))
{
    QObject::connect(bar, &Toolbar::ButtonClick, frame, handler);
}

} // namespace

// Builds only the File bar and stores it in tbrFile; buildToolbars calls it first, before the bars
// are laid out.
void MDIForm1::buildFileToolbar()
{
    tbrFile = buildToolbar(this, "tbrFile", "File",
                           {
                               {"New", nullptr, "New Document", "new"},
                               {"Open", nullptr, "Open (Ctrl-O)", "open"},
                               {"Save", nullptr, "Save (Ctrl-S)", "save"},
                               {"Print", nullptr, "Print", "print"},
                               kSeparator,
                               {"Cut", nullptr, "Cut (Ctrl-X)", "cut"},
                               {"Copy", nullptr, "Copy (Ctrl-C)", "copy"},
                               {"Paste", nullptr, "Paste (Ctrl-V)", "paste"},
                               kSeparator,
                               {"Find", nullptr, "Find/Search (Ctrl-F)", "find"},
                               {"Spellcheck", nullptr, "Spell Check", "spellcheck"},
                               {"Color Picker", nullptr, "Color Picker", "colorpicker"},
                               {"FTP", nullptr, "Open FTP client (F8)", "ftp"},
                           });
}

// Creates every toolbar, lays them out in rows, sets the switchable bars' visibility from the
// settings and connects their signals; tbrFile and the other bar pointers are set only after it
// has run.
void MDIForm1::buildToolbars()
{
    buildFileToolbar();

    // Heading and BR are the Format bar's two buttons with drop-down menus; their entries' keys,
    // such as H1 or BRClearLeft, go to tbrFormat_ButtonMenuClick.
    tbrFormat = buildToolbar(
        this, "tbrFormat", "Format",
        {
            {"Bold", nullptr, "Bold (Ctrl-B)", "bold"},
            {"Italic", nullptr, "Italic (Ctrl-I)", "italic"},
            {"Underline", nullptr, "Underline (Ctrl-U)", "underline"},
            {"Format", nullptr, "Set Font size, color, etc.", "format"},
            kSeparator,
            {"Align Left", nullptr, nullptr, "alignleft"},
            {"Align Center", nullptr, nullptr, "aligncenter"},
            {"Align Right", nullptr, nullptr, "alignright"},
            {"Justify", nullptr, nullptr, "justify"},
            {"Indent", nullptr, nullptr, "indent"},
            kSeparator,
            {"Heading", "Heading Size", "Heading Size", "heading",
             {{"H1 - Heading 1 (large)", "H1"},
              {"H2 - Heading 2", "H2"},
              {"H3 - Heading 3", "H3"},
              {"H4 - Heading 4", "H4"},
              {"H5 - Heading 5", "H5"},
              {"H6 - Heading 6 (small)", "H6"}}},
            {"BR", "Line Break", "Insert Line Break (Ctrl-K)", "br",
             {{"Clear=Left", "BRClearLeft"}, {"Clear=Right", "BRClearRight"}, {"Clear=All", "BRClearAll"}}},
            {"HR", "Horizontal Line", "Insert Horizontal Line (Ctrl-H)", "hr"},
            {"Comment", nullptr, "Insert Comment", "comment"},
        });

    // Table Wizard and Form Wizard carry drop-down menus here, while the Table and Form bars show
    // the same keys without menus.
    tbrLink = buildToolbar(this, "tbrLink", "Link",
                           {
                               {"Page Properties", nullptr, "Page Properties (colors, background, etc.)", "pageprops"},
                               {"Hyperlink", nullptr, "Insert Hyperlink", "hyperlink"},
                               {"Image", nullptr, "Insert Image/Image Browser", "image"},
                               {"Anchor", nullptr, "Insert Anchor/Bookmark target", "anchor"},
                               {"Special Characters", nullptr, "Insert Special Characters", "characters"},
                               {"Table Wizard", nullptr, "Table Wizard", "tablewizard",
                                {{"Table tags", "Tabletags"},
                                 {"Row tags", "Rowtags"},
                                 {"Header tags", "Headertags"},
                                 {"Table Data tags", "Datatags"}}},
                               {"Frames", nullptr, "Frame Wizard", "frames"},
                               {"Form Wizard", nullptr, "Form Wizard", "formwizard",
                                {{"Text box", "Textbox"},
                                 {"Text area", "Textarea"},
                                 {"Password Input box", "Passwordbox"},
                                 {"Check box", "Checkbox"},
                                 {"Radio/Option button", "Radiobutton"},
                                 {"Dropdown menu", "Dropdownmenu"},
                                 {"Form image", "Formimage"},
                                 {"Submit button", "Submitbutton"}}},
                               {"Bulleted List", nullptr, "Create Bulleted List", "bulletedlist"},
                               {"Numbered List", nullptr, "Create Numbered List", "numberedlist"},
                               kSeparator,
                               {"Browser1", nullptr, "Preview Web page with Browser #1 (F4)", "browser1"},
                               {"Browser2", nullptr, "Preview Web page with Browser #2 (F5)", "browser2"},
                               kSeparator,
                               {"Color Tags", "Color tags", "Refresh HTML tag colors (F2)", "colortags"},
                           });

    tbrList = buildToolbar(this, "tbrList", "List",
                           {
                               {"Bulleted List", nullptr, "Create Bulleted List", "bulletedlist"},
                               {"Numbered List", nullptr, "Create Numbered List", "numberedlist"},
                               {"Descriptive List", nullptr, "Create Descriptive List", "descriptivelist"},
                               kSeparator,
                               {"UL", nullptr, "Insert Bulleted List tags", "ul"},
                               {"OL", nullptr, "Insert Numbered List tags", "ol"},
                               {"DL", nullptr, "Insert Descriptive List Tags", "dl"},
                               kSeparator,
                               {"LI", nullptr, "Insert List Item tag (Ctrl-L)", "li"},
                               {"DT", nullptr, "Insert Descriptive List Topic tag", "dt"},
                               {"DD", nullptr, "Insert Descriptive List Definition tag", "dd"},
                           });

    tbrTable = buildToolbar(this, "tbrTable", "Table",
                            {
                                {"Table Wizard", nullptr, "Table Wizard", "tablewizard"},
                                kSeparator,
                                {"Table", "Table tag", "Insert Table tag", "table"},
                                {"Table Row", "Table Row tag", "Insert Table Row tag", "tablerow"},
                                {"Table Header", "Table Header tag", "Insert Table Header tag", "tableheader"},
                                {"Table Data", "Table Data tag", "Insert Table Data tag", "tabledata"},
                            });

    tbrForm = buildToolbar(this, "tbrForm", "Form",
                           {
                               {"Form Wizard", nullptr, "Form Wizard", "formwizard"},
                               kSeparator,
                               {"Form Textbox", nullptr, "Insert Form Textbox", "formtextbox"},
                               {"Form Textarea", nullptr, "Insert Form Textarea", "formtextarea"},
                               {"Form Checkbox", nullptr, "Insert Form Checkbox", "formcheckbox"},
                               {"Form Radio Button", nullptr, "Insert Form Radio Button", "formradio"},
                               {"Form Pulldown Menu", "Form Pulldown menu", "Insert Form Pulldown menu",
                                "formpulldown"},
                               {"Form Image", nullptr, "Insert Form Image", "formimage"},
                               {"Form Submit button", nullptr, "Insert Form Submit button", "formsubmit"},
                               {"Form Password box", nullptr, "Insert Form Password box", "formpassword"},
                           });

    // Tooltips come from the settings (LoadSettings); until then the key shows.
    tbrCustom = buildToolbar(this, "tbrCustom", "Custom",
                             {
                                 {"CustomButton1", nullptr, "", "custom1"},
                                 {"CustomButton2", nullptr, "", "custom2"},
                                 {"CustomButton3", nullptr, "", "custom3"},
                                 {"CustomButton4", nullptr, "", "custom4"},
                                 {"CustomButton5", nullptr, "", "custom5"},
                             });

    // Three rows: the everyday commands, the dialogs (with the list tags), the structure tags.
    addToolBar(Qt::TopToolBarArea, tbrFile);
    addToolBar(Qt::TopToolBarArea, tbrFormat);
    // Each break ends the current row, so the bars added after it start the next one; moving a
    // break moves bars between rows.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, tbrLink);
    addToolBar(Qt::TopToolBarArea, tbrList);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, tbrTable);
    addToolBar(Qt::TopToolBarArea, tbrForm);
    addToolBar(Qt::TopToolBarArea, tbrCustom);

    // Only these four bars can be hidden; File, Format and Link are not touched here and stay
    // shown. Each name is one that switchableToolbar matches, so the pointer it returns here is
    // never null.
    for (const char* key : {"List", "Table", "Form", "Custom"}) {
        const QString name = QString::fromLatin1(key);
        switchableToolbar(name)->setVisible(SettingFlag(*ToolbarSetting(name)));
    }

    // Each bar reports clicks to its own handler, which is how keys that appear on two bars, such
    // as Bulleted List on Link and List, are told apart.
    connectClicks(this, tbrFile, &MDIForm1::tbrFile_ButtonClick);
    connectClicks(this, tbrFormat, &MDIForm1::tbrFormat_ButtonClick);
    connectClicks(this, tbrLink, &MDIForm1::tbrLink_ButtonClick);
    connectClicks(this, tbrList, &MDIForm1::tbrList_ButtonClick);
    connectClicks(this, tbrTable, &MDIForm1::tbrTable_ButtonClick);
    connectClicks(this, tbrForm, &MDIForm1::tbrForm_ButtonClick);
    connectClicks(this, tbrCustom, &MDIForm1::tbrCustom_ButtonClick);
    // Only Format and Link carry drop-down menus, so only they are connected for menu clicks; a
    // menu added to another bar's design would need its own connection here.
    connect(tbrFormat, &Toolbar::ButtonMenuClick, this, &MDIForm1::tbrFormat_ButtonMenuClick);
    connect(tbrLink, &Toolbar::ButtonMenuClick, this, &MDIForm1::tbrLink_ButtonMenuClick);
    // Every bar, including those without menus, reports mouse presses through the adapter above.
    connectMouseDown(this, tbrFile, &MDIForm1::tbrFile_MouseDown);
    connectMouseDown(this, tbrFormat, &MDIForm1::tbrFormat_MouseDown);
    connectMouseDown(this, tbrLink, &MDIForm1::tbrLink_MouseDown);
    connectMouseDown(this, tbrList, &MDIForm1::tbrList_MouseDown);
    connectMouseDown(this, tbrTable, &MDIForm1::tbrTable_MouseDown);
    connectMouseDown(this, tbrForm, &MDIForm1::tbrForm_MouseDown);
    connectMouseDown(this, tbrCustom, &MDIForm1::tbrCustom_MouseDown);

}

// Maps a toolbar name in any case ("list", "LIST") to one of the four bars that can be hidden; any
// other name, File, Format and Link included, gives nullptr, which callers must check.
Toolbar* MDIForm1::switchableToolbar(const QString& key) const
{
    if (key.compare(QLatin1String("List"), Qt::CaseInsensitive) == 0)
        return tbrList;
    if (key.compare(QLatin1String("Table"), Qt::CaseInsensitive) == 0)
        return tbrTable;
    if (key.compare(QLatin1String("Form"), Qt::CaseInsensitive) == 0)
        return tbrForm;
    if (key.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
        return tbrCustom;
    return nullptr;
}

// QMainWindow calls this on a right click in its toolbar or dock area; returning no menu shows
// none, so together with the policy set in buildToolbar the toolkit offers no toolbar menu of its
// own.
QMenu* MDIForm1::createPopupMenu() { return nullptr; }
