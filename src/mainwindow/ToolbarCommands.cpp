// The toolbar handlers of the main window: each reads the clicked button's key and acts on the
// active document window, through the editing primitives or the dialog of the feature concerned.
#include "mainwindow/ToolbarCommands.h"

#include "documents/DocumentTables.h"
#include "documents/EditingPrimitives.h"
#include "documents/FindReplace.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/Printing.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "mainwindow/LaterDialogs.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/NewPage.h"
#include "mainwindow/Save_warning.h"
#include "mainwindow/Toolbar.h"
#include "platform/Platform.h"
#include "settings/BrowserPreview.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"

#include <QLocale>
#include <QMenu>
#include <QPointer>

std::function<void()> gShowFormatTextDialog;
std::function<void()> gShowHorizontalLineDialog;
std::function<void()> gShowHyperlinkDialog;
std::function<void()> gShowImageDialog;
std::function<void()> gShowAnchorDialog;
std::function<void()> gShowSpecialCharacters;
std::function<void()> gShowTableWizard;
std::function<void()> gShowFramesDialog;
std::function<void()> gShowBulletedListDialog;
std::function<void()> gShowNumberedListDialog;
std::function<void()> gShowDescriptiveListDialog;
std::function<void(int)> gShowFormWizard;

namespace {

const QChar kQuote = QLatin1Char('"');

struct KeyedInsertion {
    const char* key;
    const char* start;
    const char* end;
};

std::optional<ToolbarInsertion> lookUp(const QString& key, std::initializer_list<KeyedInsertion> table)
{
    for (const KeyedInsertion& row : table)
        if (KeyIs(key, row.key))
            return ToolbarInsertion{QString::fromLatin1(row.start), QString::fromLatin1(row.end)};
    return std::nullopt;
}

struct KeyedType {
    const char* key;
    int type;
};

std::optional<int> lookUpType(const QString& key, std::initializer_list<KeyedType> table)
{
    for (const KeyedType& row : table)
        if (KeyIs(key, row.key))
            return row.type;
    return std::nullopt;
}

void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

void showFormWizard(int fieldType)
{
    if (gShowFormWizard)
        gShowFormWizard(fieldType);
}

// Which drop-down button of a toolbar carries a menu item.
QString parentKeyOf(const Toolbar* bar, const QString& itemKey)
{
    for (int position = 1; position <= bar->count(); ++position) {
        const QAction* button = bar->Buttons(position);
        if (!button->menu())
            continue;
        for (const QAction* item : button->menu()->actions())
            if (item->property("Key").toString() == itemKey)
                return Toolbar::key(button);
    }
    return QString();
}

int positionOf(const Toolbar* bar, const QAction* button)
{
    for (int position = 1; position <= bar->count(); ++position)
        if (bar->Buttons(position) == button)
            return position;
    return 0;
}

} // namespace

bool KeyIs(const QString& key, const char* expected)
{
    return key.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

std::optional<ToolbarInsertion> FormatButtonInsertion(const QString& key, bool useDivTag, bool brLineEnd)
{
    const std::pair<const char*, const char*> alignments[] = {
        {"Align Left", "Left"}, {"Align Center", "Center"}, {"Align Right", "Right"}, {"Justify", "Justify"}};
    for (const auto& [alignKey, value] : alignments) {
        if (KeyIs(key, alignKey)) {
            const QString tag = useDivTag ? QStringLiteral("DIV") : QStringLiteral("P");
            return ToolbarInsertion{QLatin1Char('<') + tag + QStringLiteral(" ALIGN=") + kQuote + QLatin1String(value) +
                                        kQuote + QLatin1Char('>'),
                                    QStringLiteral("</") + tag + QLatin1Char('>')};
        }
    }
    if (KeyIs(key, "BR"))
        return ToolbarInsertion{QStringLiteral("<BR>"), QString(), brLineEnd};
    return lookUp(key, {
                           {"Bold", "<B>", "</B>"},
                           {"Italic", "<I>", "</I>"},
                           {"Underline", "<U>", "</U>"},
                           {"Indent", "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
                           {"Comment", "<!--", "-->"},
                       });
}

std::optional<ToolbarInsertion> FormatMenuInsertion(const QString& key, bool brLineEnd)
{
    for (int n = 1; n <= 6; ++n) {
        if (KeyIs(key, QByteArray("H").append(QByteArray::number(n)).constData()))
            return ToolbarInsertion{QStringLiteral("<H%1>").arg(n), QStringLiteral("</H%1>").arg(n)};
    }
    for (const char* value : {"Left", "Right", "All"}) {
        if (KeyIs(key, QByteArray("BRClear").append(value).constData()))
            return ToolbarInsertion{QStringLiteral("<BR CLEAR=") + kQuote + QLatin1String(value) + kQuote +
                                        QLatin1Char('>'),
                                    QString(), brLineEnd};
    }
    return std::nullopt;
}

std::optional<ToolbarInsertion> ListButtonInsertion(const QString& key)
{
    return lookUp(key, {
                           {"UL", "<UL>", "</UL>"},
                           {"OL", "<OL>", "</OL>"},
                           {"DL", "<DL>", "</DL>"},
                           {"LI", "<LI>", ""},
                           {"DT", "<DT>", ""},
                           {"DD", "<DD>", ""},
                       });
}

std::optional<ToolbarInsertion> TableButtonInsertion(const QString& key)
{
    return lookUp(key, {
                           {"Table", "<TABLE>", "</TABLE>"},
                           {"Table Row", "<TR>", "</TR>"},
                           {"Table Header", "<TH>", "</TH>"},
                           {"Table Data", "<TD>", "</TD>"},
                       });
}

std::optional<ToolbarInsertion> TableMenuInsertion(const QString& key)
{
    return lookUp(key, {
                           {"Tabletags", "<TABLE>", "</TABLE>"},
                           {"Rowtags", "<TR>", "</TR>"},
                           {"Headertags", "<TH>", "</TH>"},
                           {"Datatags", "<TD>", "</TD>"},
                       });
}

ToolbarInsertion CustomButtonInsertion(const QString& startText, const QString& endText)
{
    return ToolbarInsertion{startText, endText};
}

std::optional<int> FormFieldTypeOfButton(const QString& key)
{
    return lookUpType(key, {
                               {"Form Textbox", 0},
                               {"Form Textarea", 1},
                               {"Form Pulldown Menu", 2},
                               {"Form Password box", 3},
                               {"Form Checkbox", 4},
                               {"Form Radio Button", 5},
                               {"Form Image", 6},
                               {"Form Submit button", 8},
                           });
}

std::optional<int> FormFieldTypeOfMenuItem(const QString& key)
{
    return lookUpType(key, {
                               {"Textbox", 0},
                               {"Textarea", 1},
                               {"Dropdownmenu", 2},
                               {"Passwordbox", 3},
                               {"Checkbox", 4},
                               {"Radiobutton", 5},
                               {"Formimage", 6},
                               {"Submitbutton", 8},
                           });
}

bool CaptionNeedsSaveAs(const QString& caption)
{
    return caption.left(8).compare(QLatin1String("Untitled"), Qt::CaseInsensitive) == 0;
}

QString DateTimeStampText(const QDateTime& when)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // "mmmm dd, yyyy " and two more blanks: three between the year and the time.
    return english.toString(when.date(), QStringLiteral("MMMM dd, yyyy")) + QStringLiteral("   ") +
           TimePanelText(when);
}

QString TimePanelText(const QDateTime& when)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(when.time(), QStringLiteral("h:mm AP"));
}

void ApplyToolbarInsertion(const ToolbarInsertion& insertion)
{
    if (insertion.end.isEmpty())
        InsertAtSelection(insertion.start);
    else
        InsertTagPair(insertion.start, insertion.end);
    if (insertion.lineEndAfter) {
        if (Form2* form = ActiveForm())
            form->RichTextBox1->setSelText(QStringLiteral("\r\n"));
    }
}

// ---- File toolbar ----

void MDIForm1::tbrFile_ButtonClick(QAction* Button)
{
    const QString key = Toolbar::key(Button);
    if (KeyIs(key, "New")) {
        NewPageCommand();
        return;
    }
    if (KeyIs(key, "Open")) {
        FileOpenCommand();
        return;
    }
    if (KeyIs(key, "FTP")) {
        RunExternalProgram(QStringLiteral("FTP"));
        return;
    }
    Form2* form = ActiveForm();
    if (!form)
        return;
    RichTextBox* text = form->RichTextBox1;
    if (KeyIs(key, "Save")) {
        const QString name = CaptionNeedsSaveAs(form->Caption()) ? ShowSaveAsDialog() : form->Caption();
        if (!name.isEmpty())
            SaveDocumentWindow(form, name);
        // The button stays on while the document is still unsaved (a cancelled or failed save).
        UpdateSaveButton();
    } else if (KeyIs(key, "Print")) {
        // Prints from the text itself: no window is resized for it, so the layout stays as it was.
        PrintDocumentCommand(form);
    } else if (KeyIs(key, "Cut")) {
        form->cut_Click();
    } else if (KeyIs(key, "Copy")) {
        form->copy_Click();
    } else if (KeyIs(key, "Paste")) {
        form->paste_Click();
    } else if (KeyIs(key, "Find")) {
        FindCommand(form);
    } else if (KeyIs(key, "Spellcheck")) {
        form->SpellCheck();
    } else if (KeyIs(key, "Color Picker")) {
        text->SetFocus();
        gPickedColorHex.clear();
        gPickedColor = 0;
        gColorCancelled.clear();
        PickColor();
        if (gColorCancelled != QLatin1String("true") && !gPickedColorHex.isEmpty())
            text->setSelText(QLatin1Char('#') + gPickedColorHex);
    }
}

// ---- Format toolbar ----

void MDIForm1::tbrFormat_ButtonClick(QAction* Button)
{
    const QString key = Toolbar::key(Button);
    if (!ActiveForm())
        return;
    if (KeyIs(key, "Format")) {
        run(gShowFormatTextDialog);
    } else if (KeyIs(key, "HR")) {
        if (gHRPropsBox == 1)
            run(gShowHorizontalLineDialog);
        else
            InsertAtSelection(QStringLiteral("<HR>"));
    } else if (const auto insertion = FormatButtonInsertion(key, gUseDivTag == 1, gBRCarriageReturn == 1)) {
        ApplyToolbarInsertion(*insertion);
    }
}

void MDIForm1::tbrFormat_ButtonMenuClick(const QString& key)
{
    if (!ActiveForm())
        return;
    if (const auto insertion = FormatMenuInsertion(key, gBRCarriageReturn == 1))
        ApplyToolbarInsertion(*insertion);
}

// ---- Link toolbar ----

void MDIForm1::tbrLink_ButtonClick(QAction* Button)
{
    const QString key = Toolbar::key(Button);
    if (KeyIs(key, "Frames")) {
        // Makes its own document, so it needs none.
        FramesetPageCommand();
        run(gShowFramesDialog);
        return;
    }
    Form2* form = ActiveForm();
    if (!form)
        return;
    if (KeyIs(key, "Page Properties")) {
        run(gShowPagePropertiesDialog);
    } else if (KeyIs(key, "Hyperlink")) {
        ShowSaveWarningIfDue(form);
        run(gShowHyperlinkDialog);
    } else if (KeyIs(key, "Image")) {
        ShowSaveWarningIfDue(form);
        run(gShowImageDialog);
    } else if (KeyIs(key, "Anchor")) {
        run(gShowAnchorDialog);
    } else if (KeyIs(key, "Special Characters")) {
        run(gShowSpecialCharacters);
    } else if (KeyIs(key, "Table Wizard")) {
        run(gShowTableWizard);
    } else if (KeyIs(key, "Form Wizard")) {
        showFormWizard(kWholeFormWizard);
    } else if (KeyIs(key, "Bulleted List")) {
        run(gShowBulletedListDialog);
    } else if (KeyIs(key, "Numbered List")) {
        run(gShowNumberedListDialog);
    } else if (KeyIs(key, "Browser1")) {
        PreviewInBrowser(QStringLiteral("Browser"));
    } else if (KeyIs(key, "Browser2")) {
        PreviewInBrowser(QStringLiteral("Browser2"));
    } else if (KeyIs(key, "Color Tags")) {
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
        SetBusyCursor(false);
    }
}

void MDIForm1::tbrLink_ButtonMenuClick(const QString& key)
{
    if (!ActiveForm())
        return;
    const QString parent = parentKeyOf(tbrLink, key);
    if (KeyIs(parent, "Table Wizard")) {
        if (const auto insertion = TableMenuInsertion(key))
            ApplyToolbarInsertion(*insertion);
    } else if (KeyIs(parent, "Form Wizard")) {
        if (const auto type = FormFieldTypeOfMenuItem(key))
            showFormWizard(*type);
    }
}

// ---- List, Table, Form and Custom toolbars ----

void MDIForm1::tbrList_ButtonClick(QAction* Button)
{
    const QString key = Toolbar::key(Button);
    if (!ActiveForm())
        return;
    if (KeyIs(key, "Bulleted List"))
        run(gShowBulletedListDialog);
    else if (KeyIs(key, "Numbered List"))
        run(gShowNumberedListDialog);
    else if (KeyIs(key, "Descriptive List"))
        run(gShowDescriptiveListDialog);
    else if (const auto insertion = ListButtonInsertion(key))
        ApplyToolbarInsertion(*insertion);
}

void MDIForm1::tbrTable_ButtonClick(QAction* Button)
{
    const QString key = Toolbar::key(Button);
    if (!ActiveForm())
        return;
    if (KeyIs(key, "Table Wizard"))
        run(gShowTableWizard);
    else if (const auto insertion = TableButtonInsertion(key))
        ApplyToolbarInsertion(*insertion);
}

void MDIForm1::tbrForm_ButtonClick(QAction* Button)
{
    const QString key = Toolbar::key(Button);
    if (!ActiveForm())
        return;
    if (KeyIs(key, "Form Wizard"))
        showFormWizard(kWholeFormWizard);
    else if (const auto type = FormFieldTypeOfButton(key))
        showFormWizard(*type);
}

void MDIForm1::tbrCustom_ButtonClick(QAction* Button)
{
    Form2* form = ActiveForm();
    const int position = positionOf(tbrCustom, Button);
    if (!form || position == 0)
        return;
    const int n = CustomButtonSettingNumber(position);
    const QString section = QStringLiteral("Toolbox");
    const QString start = GetSetting(section, QStringLiteral("ButtonInsText%1").arg(n), QString());
    const QString end = GetSetting(section, QStringLiteral("ButtonIns2Text%1").arg(n), QString());
    ApplyToolbarInsertion(CustomButtonInsertion(start, end));
    if (Form2* active = ActiveForm())
        active->RichTextBox1->SetFocus();
}

// ---- Right click: the Toolbars menu ----

void MDIForm1::popupToolbarsMenu(Toolbar* bar, int Button, int x, int y)
{
    if (Button != 2 || !bar)
        return;
    Form2* form = ActiveForm();
    if (!form || !form->mnuViewToolbars)
        return;
    form->mnuViewToolbars->popup(bar->mapToGlobal(QPoint(x, y)));
}

void MDIForm1::tbrFile_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrFile, Button, x, y); }
void MDIForm1::tbrFormat_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrFormat, Button, x, y); }
void MDIForm1::tbrLink_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrLink, Button, x, y); }
void MDIForm1::tbrList_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrList, Button, x, y); }
void MDIForm1::tbrTable_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrTable, Button, x, y); }
void MDIForm1::tbrForm_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrForm, Button, x, y); }
void MDIForm1::tbrCustom_MouseDown(int Button, int, int x, int y) { popupToolbarsMenu(tbrCustom, Button, x, y); }

// ---- View > Toolbars items of the document windows ----

void SetSwitchableToolbarShown(const QString& key, bool shown)
{
    for (const QPointer<Form2>& form : std::as_const(gDocuments)) {
        if (!form || form->isUnloaded())
            continue;
        QAction* item = nullptr;
        if (KeyIs(key, "List"))
            item = form->mnuViewToolbarList;
        else if (KeyIs(key, "Table"))
            item = form->mnuViewToolbarTable;
        else if (KeyIs(key, "Form"))
            item = form->mnuViewToolbarForm;
        else if (KeyIs(key, "Custom"))
            item = form->mnuViewToolbarCustom;
        if (item)
            item->setChecked(shown);
    }
    SaveSetting(QStringLiteral("Toolbars"), key, shown ? QStringLiteral("on") : QStringLiteral("off"));
    if (MainFormLoaded()) {
        if (Toolbar* bar = MainForm()->switchableToolbar(key))
            bar->setVisible(shown);
    }
}

void InstallToolbarMenuItems()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Form2::AddSetupHook([](Form2* form) {
        const std::pair<QAction*, QString> items[] = {
            {form->mnuViewToolbarList, QStringLiteral("List")},
            {form->mnuViewToolbarTable, QStringLiteral("Table")},
            {form->mnuViewToolbarForm, QStringLiteral("Form")},
            {form->mnuViewToolbarCustom, QStringLiteral("Custom")},
        };
        for (const auto& [item, key] : items) {
            if (!item)
                continue;
            // The item has already flipped its own check mark when this runs.
            QObject::connect(item, &QAction::triggered, form,
                             [key](bool checked) { SetSwitchableToolbarShown(key, checked); });
        }
    });
}

namespace {
// Every document window gets the items' handlers, also one made before the frame's toolbars.
const bool kToolbarMenuItemsInstalled = (InstallToolbarMenuItems(), true);
} // namespace
