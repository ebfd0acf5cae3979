// The toolbar handlers of the main window: each looks up the command of the clicked button in one
// table and runs it; the commands act on the active document window.
#include "mainwindow/ToolbarCommands.h"

#include "documents/DocumentCommands.h"
#include "documents/DocumentTables.h"
#include "documents/EditingPrimitives.h"
#include "documents/FindReplace.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/Printing.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Save_warning.h"
#include "mainwindow/Toolbar.h"
#include "pages/NewPage.h"
#include "platform/Platform.h"
#include "settings/BrowserPreview.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"

#include <QLocale>
#include <QMenu>
#include <QPointer>

namespace {

// Scans the positions in order, separators included, and returns 0 for a button that is not on the
// bar.
int positionOf(const Toolbar* bar, const QAction* button)
{
    for (int position = 1; position <= bar->count(); ++position)
        if (bar->Buttons(position) == button)
            return position;
    return 0;
}

// The button or drop-down item keys of each toolbar and their commands. "Heading" (the face of the
// headings' drop-down button) runs nothing.
const QList<ToolbarCommand>& toolbarCommands()
{
    // Built once on first use. ToolbarCommandOf returns the first row whose toolbar and key match,
    // so a key repeated on one toolbar would hide its later rows. The same key may sit on several
    // toolbars, such as "Table Wizard". The index field carries a heading level or a form field
    // type.
    static const QList<ToolbarCommand> rows = {
        {"tbrFile", "New", Cmd::tbrNew},
        {"tbrFile", "Open", Cmd::FileOpen},
        {"tbrFile", "Save", Cmd::tbrSave},
        {"tbrFile", "Print", Cmd::FilePrint},
        {"tbrFile", "Cut", Cmd::cut},
        {"tbrFile", "Copy", Cmd::copy},
        {"tbrFile", "Paste", Cmd::paste},
        {"tbrFile", "Find", Cmd::mnuSFind},
        {"tbrFile", "Spellcheck", Cmd::mnuSpellCheck},
        {"tbrFile", "Color Picker", Cmd::tbrColorPicker},
        {"tbrFile", "FTP", Cmd::mnuFTP},

        {"tbrFormat", "Bold", Cmd::Bold},
        {"tbrFormat", "Italic", Cmd::Italic},
        {"tbrFormat", "Underline", Cmd::Underline},
        {"tbrFormat", "Format", Cmd::FormatChar},
        {"tbrFormat", "Align Left", Cmd::mnuPLeft},
        {"tbrFormat", "Align Center", Cmd::mnuPCenter},
        {"tbrFormat", "Align Right", Cmd::mnuPRight},
        {"tbrFormat", "Justify", Cmd::mnuPJustify},
        {"tbrFormat", "Indent", Cmd::mnuFormatParaIndent},
        {"tbrFormat", "H1", Cmd::heading, 1},
        {"tbrFormat", "H2", Cmd::heading, 2},
        {"tbrFormat", "H3", Cmd::heading, 3},
        {"tbrFormat", "H4", Cmd::heading, 4},
        {"tbrFormat", "H5", Cmd::heading, 5},
        {"tbrFormat", "H6", Cmd::heading, 6},
        {"tbrFormat", "BR", Cmd::mnuInsertLineBreak},
        {"tbrFormat", "BRClearLeft", Cmd::tbrBRClearLeft},
        {"tbrFormat", "BRClearRight", Cmd::tbrBRClearRight},
        {"tbrFormat", "BRClearAll", Cmd::tbrBRClearAll},
        {"tbrFormat", "HR", Cmd::mnuHR},
        {"tbrFormat", "Comment", Cmd::Comment},

        {"tbrLink", "Page Properties", Cmd::BGCOLOR},
        {"tbrLink", "Hyperlink", Cmd::mnuHypertext},
        {"tbrLink", "Image", Cmd::Graphics},
        {"tbrLink", "Anchor", Cmd::Anchor1},
        {"tbrLink", "Special Characters", Cmd::Vowels},
        {"tbrLink", "Table Wizard", Cmd::TableSizeForm},
        {"tbrLink", "Tabletags", Cmd::mnuTableTable},
        {"tbrLink", "Rowtags", Cmd::mnuTableRow},
        {"tbrLink", "Headertags", Cmd::mnuTableHeader},
        {"tbrLink", "Datatags", Cmd::mnuTableData},
        {"tbrLink", "Frames", Cmd::mnuFrameMaker},
        {"tbrLink", "Form Wizard", Cmd::FormElement, kWholeFormWizard},
        {"tbrLink", "Textbox", Cmd::FormElement, 0},
        {"tbrLink", "Textarea", Cmd::FormElement, 1},
        {"tbrLink", "Dropdownmenu", Cmd::FormElement, 2},
        {"tbrLink", "Passwordbox", Cmd::FormElement, 3},
        {"tbrLink", "Checkbox", Cmd::FormElement, 4},
        {"tbrLink", "Radiobutton", Cmd::FormElement, 5},
        {"tbrLink", "Formimage", Cmd::FormElement, 6},
        {"tbrLink", "Submitbutton", Cmd::FormElement, 8},
        {"tbrLink", "Bulleted List", Cmd::Bulleted},
        {"tbrLink", "Numbered List", Cmd::Numbered},
        {"tbrLink", "Browser1", Cmd::mnuBrowser1},
        {"tbrLink", "Browser2", Cmd::mnuBrowser2},
        {"tbrLink", "Color Tags", Cmd::tbrColorTags},

        {"tbrList", "Bulleted List", Cmd::Bulleted},
        {"tbrList", "Numbered List", Cmd::Numbered},
        {"tbrList", "Descriptive List", Cmd::Descriptive},
        {"tbrList", "UL", Cmd::tbrUL},
        {"tbrList", "OL", Cmd::tbrOL},
        {"tbrList", "DL", Cmd::tbrDL},
        {"tbrList", "LI", Cmd::mnuListItem},
        {"tbrList", "DT", Cmd::tbrDT},
        {"tbrList", "DD", Cmd::tbrDD},

        {"tbrTable", "Table Wizard", Cmd::TableSizeForm},
        {"tbrTable", "Table", Cmd::mnuTableTable},
        {"tbrTable", "Table Row", Cmd::mnuTableRow},
        {"tbrTable", "Table Header", Cmd::mnuTableHeader},
        {"tbrTable", "Table Data", Cmd::mnuTableData},

        {"tbrForm", "Form Wizard", Cmd::FormElement, kWholeFormWizard},
        {"tbrForm", "Form Textbox", Cmd::FormElement, 0},
        {"tbrForm", "Form Textarea", Cmd::FormElement, 1},
        {"tbrForm", "Form Pulldown Menu", Cmd::FormElement, 2},
        {"tbrForm", "Form Password box", Cmd::FormElement, 3},
        {"tbrForm", "Form Checkbox", Cmd::FormElement, 4},
        {"tbrForm", "Form Radio Button", Cmd::FormElement, 5},
        {"tbrForm", "Form Image", Cmd::FormElement, 6},
        {"tbrForm", "Form Submit button", Cmd::FormElement, 8},
    };
    return rows;
}

// Runs the command of a key; the buttons of every toolbar but File (New, Open and FTP) and the Link
// toolbar's Frames need a document.
void runButton(const char* toolbar, const QString& key, int index = 0)
{
    // An unknown key, such as the "Heading" face, returns nullopt, and the click does nothing.
    const auto row = ToolbarCommandOf(QLatin1String(toolbar), key);
    if (!row)
        return;
    const bool needsNoDocument = row->command == Cmd::tbrNew || row->command == Cmd::FileOpen ||
                                 row->command == Cmd::mnuFTP || row->command == Cmd::mnuFrameMaker;
    if (!needsNoDocument && !ActiveForm())
        return;
    // Only the custom-button command takes the caller's index; every table row passes its own
    // index.
    RunCommand(row->command, row->command == Cmd::tbrCustomButton ? index : row->index);
}

} // namespace

const QList<ToolbarCommand>& ToolbarCommands() { return toolbarCommands(); }

std::optional<ToolbarCommand> ToolbarCommandOf(const QString& toolbar, const QString& key)
{
    // The toolbar name must match exactly, while the key is matched in any letter case through
    // KeyIs.
    for (const ToolbarCommand& row : toolbarCommands())
        if (toolbar == QLatin1String(row.toolbar) && KeyIs(key, row.key))
            return row;
    return std::nullopt;
}

bool KeyIs(const QString& key, const char* expected)
{
    // expected is read as Latin-1, so table keys must be plain Latin-1 text.
    return key.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

bool CaptionNeedsSaveAs(const QString& caption)
{
    // left(8) returns the whole caption when it is shorter. "Untitled3" and "UNTITLED.htm" both
    // need a name, but "Untitle" does not.
    return caption.left(8).compare(QLatin1String("Untitled"), Qt::CaseInsensitive) == 0;
}

QString DateTimeStampText(const QDateTime& when)
{
    // "mmmm dd, yyyy " and two more blanks: three between the year and the time.
    return LongDateText(when.date()) + QStringLiteral("   ") + TimePanelText(when);
}

QString TimePanelText(const QDateTime& when)
{
    // A fixed US English locale keeps the 12-hour form and the AM/PM words whatever the user's
    // locale. For example, 17:08 gives "5:08 PM" and 0:05 gives "12:05 AM".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(when.time(), QStringLiteral("h:mm AP"));
}

// ---- The buttons ----

void MDIForm1::tbrFile_ButtonClick(QAction* Button) { runButton("tbrFile", Toolbar::key(Button)); }
// Format and Link also take drop-down items, which arrive here as keys and go through the same
// table as the buttons.
void MDIForm1::tbrFormat_ButtonClick(QAction* Button) { runButton("tbrFormat", Toolbar::key(Button)); }
void MDIForm1::tbrFormat_ButtonMenuClick(const QString& key) { runButton("tbrFormat", key); }
void MDIForm1::tbrLink_ButtonClick(QAction* Button) { runButton("tbrLink", Toolbar::key(Button)); }
void MDIForm1::tbrLink_ButtonMenuClick(const QString& key) { runButton("tbrLink", key); }
void MDIForm1::tbrList_ButtonClick(QAction* Button) { runButton("tbrList", Toolbar::key(Button)); }
void MDIForm1::tbrTable_ButtonClick(QAction* Button) { runButton("tbrTable", Toolbar::key(Button)); }
void MDIForm1::tbrForm_ButtonClick(QAction* Button) { runButton("tbrForm", Toolbar::key(Button)); }

// Custom buttons skip the table. Their position on the bar, separators included, selects which
// stored button text to insert.
void MDIForm1::tbrCustom_ButtonClick(QAction* Button)
{
    const int position = positionOf(tbrCustom, Button);
    // A click on a button not found on the bar (position 0), or with no document open, does
    // nothing.
    if (ActiveForm() && position > 0)
        RunCommand(Cmd::tbrCustomButton, position);
}

// ---- Commands only the toolbars run ----

void InstallToolbarCommands()
{
    InstallCommand(Cmd::tbrNew, [] { NewPageCommand(); });
    InstallCommand(Cmd::tbrSave, [] {
        Form2* form = ActiveForm();
        if (!form)
            return;
        // Captions starting with "Untitled" ask for a name, and an empty name skips the save.
        // Otherwise the caption itself is used as the file name.
        const QString name = CaptionNeedsSaveAs(form->Caption()) ? ShowSaveAsDialog() : form->Caption();
        if (!name.isEmpty())
            SaveDocumentWindow(form, name);
        // The button stays on while the document is still unsaved (a cancelled or failed save).
        UpdateSaveButton();
    });
    InstallCommand(Cmd::tbrColorPicker, [] {
        Form2* form = ActiveForm();
        if (!form)
            return;
        form->RichTextBox1->SetFocus();
        // The chosen colour is inserted as "#" followed by its hex text. If nothing is picked,
        // nothing is inserted.
        if (const auto color = PickColor())
            form->RichTextBox1->setSelText(QLatin1Char('#') + color->hex);
    });
    InstallCommand(Cmd::tbrColorTags, [] {
        Form2* form = ActiveForm();
        if (!form)
            return;
        // Records the window so the lines after colouring can tell whether it still exists.
        QPointer<Form2> guarded = form;
        if (IsScriptCaption(form->Caption(), Qt::CaseInsensitive))
            ColorizeScriptTags(form);
        else
            ColorizeHtmlTags(form);
        // Colouring yields to the event loop: the window may have closed meanwhile.
        if (guarded) {
            guarded->RichTextBox1->setVisible(true);
            guarded->RichTextBox1->SetFocus();
        }
        // Reset whether or not the window survived, so the busy cursor is never left on.
        SetBusyCursor(false);
    });
    InstallCommand(Cmd::tbrCustomButton, [](const CommandArgs& args) {
        // Positions map to setting numbers by adding 3, so custom button 1 reads ButtonInsText4
        // and ButtonIns2Text4.
        const int n = CustomButtonSettingNumber(args.index);
        const QString start = SettingText(SettingFamily::ButtonInsText, n);
        const QString end = SettingText(SettingFamily::ButtonIns2Text, n);
        // With no second text, the first is inserted alone. Otherwise both are passed to
        // InsertTagPair as a pair.
        if (end.isEmpty())
            InsertAtSelection(start);
        else
            InsertTagPair(start, end);
        // The active window is looked up again after inserting rather than reused from before.
        if (Form2* active = ActiveForm())
            active->RichTextBox1->SetFocus();
    });

    // The browsers and the outside programs, from the toolbars and the menus alike.
    InstallCommand(Cmd::mnuBrowser1, [] { PreviewInBrowser(QStringLiteral("Browser")); });
    InstallCommand(Cmd::mnuBrowser2, [] { PreviewInBrowser(QStringLiteral("Browser2")); });
    InstallCommand(Cmd::mnuFTP, [] { RunExternalProgram(QStringLiteral("FTP")); });
    InstallCommand(Cmd::mnuImageMapper, [] { RunExternalProgram(QStringLiteral("GraphicsProgram")); });

    // The dialogs the save reminder goes before: the reminder, then the dialog's own command.
    const std::pair<Cmd, Cmd> reminded[] = {
        {Cmd::mnuHypertext, Cmd::LinkText}, {Cmd::Graphics, Cmd::LinkGraph}, {Cmd::mnuembed, Cmd::EMBEDITEM},
        {Cmd::mnuImageMap, Cmd::Usemap},    {Cmd::mnuBGSound, Cmd::BGSound},
    };
    // Each pair installs a command that runs the reminder and then the paired dialog command.
    for (const auto& [command, dialog] : reminded) {
        // Structured bindings cannot be captured by a lambda before C++20, so dialog is copied
        // through an init-capture.
        InstallCommand(command, [dialog = dialog](const CommandArgs& args) {
            // A document window's menu compares the setting and the caption exactly; the toolbars
            // ignore letter case.
            const bool fromMenu = qobject_cast<Form2*>(args.window) != nullptr;
            ShowSaveWarningIfDue(DocumentFor(args), fromMenu ? Qt::CaseSensitive : Qt::CaseInsensitive);
            // The dialog command gets index 0 and the same window, so it acts on the document the
            // reminder was shown for.
            RunCommand(dialog, CommandArgs{0, {}, args.window});
        });
    }
    InstallCommand(Cmd::Save_warning, [] { ShowSaveWarning(); });

    InstallCommand(Cmd::mnuFrameMaker, [] {
        // Makes its own document, so it needs none.
        FramesetPageCommand();
        // Frames runs only after FramesetPageCommand has returned.
        RunCommand(Cmd::Frames);
    });
}

// ---- Right click: the Toolbars menu ----

void MDIForm1::popupToolbarsMenu(Toolbar* bar, int Button, int x, int y)
{
    // Button 2 is Qt::RightButton's value, so every other press is ignored.
    if (Button != 2 || !bar)
        return;
    Form2* form = ActiveForm();
    // The menu shown is the active document's View > Toolbars menu. With no document, or when that
    // window has no such menu, nothing pops up.
    if (!form || !form->mnuViewToolbars)
        return;
    // x and y come in toolbar coordinates, which Toolbar gives for both bar and button presses, so
    // mapping from the bar is enough.
    form->mnuViewToolbars->popup(bar->mapToGlobal(QPoint(x, y)));
}

// The unnamed second argument is not used by any of these handlers.
void MDIForm1::tbrFile_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrFile, Button, x, y); }
void MDIForm1::tbrFormat_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrFormat, Button, x, y); }
void MDIForm1::tbrLink_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrLink, Button, x, y); }
void MDIForm1::tbrList_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrList, Button, x, y); }
void MDIForm1::tbrTable_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrTable, Button, x, y); }
void MDIForm1::tbrForm_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrForm, Button, x, y); }
void MDIForm1::tbrCustom_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrCustom, Button, x, y); }

// ---- View > Toolbars items of the document windows ----

namespace {

// Only these four keys have items. Any other key returns nullptr and is skipped by
// ToggleToolbarItem.
QAction* toolbarItemOf(const Form2* form, const QString& key)
{
    if (KeyIs(key, "List"))
        return form->mnuViewToolbarList;
    if (KeyIs(key, "Table"))
        return form->mnuViewToolbarTable;
    if (KeyIs(key, "Form"))
        return form->mnuViewToolbarForm;
    if (KeyIs(key, "Custom"))
        return form->mnuViewToolbarCustom;
    return nullptr;
}

} // namespace

void ToggleToolbarItem(const QString& key, Form2* chosenIn, bool alreadyFlipped)
{
    // Every window's own mark is inverted, so windows that agree keep agreeing.
    for (const QPointer<Form2>& form : std::as_const(gDocuments)) {
        // Skips closed windows (null pointers), unloaded ones, and chosenIn when its menu has
        // already flipped its own mark.
        if (!form || form->isUnloaded() || (alreadyFlipped && form == chosenIn))
            continue;
        // For example, with windows A and B both checked, unchecking in A's menu flips only B, and
        // both end up unchecked.
        if (QAction* item = toolbarItemOf(form, key))
            item->setChecked(!item->isChecked());
    }
    const QAction* item = chosenIn ? toolbarItemOf(chosenIn, key) : nullptr;
    // Nothing is stored when chosenIn is null, lacks the item, or the key has no toolbar setting.
    if (const auto shown = ToolbarSetting(key); item && shown)
        SaveSettingFlag(*shown, item->isChecked());
}

void InstallToolbarMenuItems()
{
    const std::pair<Cmd, const char*> items[] = {
        {Cmd::mnuViewToolbarList, "List"},
        {Cmd::mnuViewToolbarTable, "Table"},
        {Cmd::mnuViewToolbarForm, "Form"},
        {Cmd::mnuViewToolbarCustom, "Custom"},
    };
    for (const auto& [command, key] : items) {
        const QString name = QLatin1String(key);
        InstallCommand(command, [name](const CommandArgs& args) {
            // A menu item has flipped its own mark when this runs; run otherwise, nothing has.
            auto* menuWindow = qobject_cast<Form2*>(args.window);
            // The flag is set only when the command came from a live document window's menu; from
            // anywhere else, chosenIn is flipped with the rest.
            ToggleToolbarItem(name, DocumentFor(args), menuWindow && !menuWindow->isUnloaded());
        });
    }
}
