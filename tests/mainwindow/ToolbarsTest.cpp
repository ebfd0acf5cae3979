/*
 * Tests the main window's seven toolbars through the main-window fixture. The tests cover their
 * layout, icons and drop-down menus, which buttons stay usable without a document, the View menu's
 * toolbar items and their settings, right clicks, and what each button writes into the document or
 * opens. Dialog commands are replaced through InstallCommand by recorders that append to calls.
 * Fakes() supplies message boxes, modal dialogs, file and colour dialogs, the clipboard, the shell
 * and the clock. Buttons are driven by triggering their QAction, by choosing an item from their
 * drop-down, or by calling the frame's handlers directly. Global options such as gTagCaseUpper are
 * set before each action.
 */
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"

#include "documents/DocumentDrop.h"
#include "documents/FindReplace.h"
#include "documents/MenuLevels.h"
#include "documents/Printing.h"
#include "documents/SpellCheck.h"
#include "documents/frmFindReplace.h"
#include "mainwindow/ToolbarCommands.h"
#include "platform/DefaultInstance.h"
#include "settings/Pickers.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

namespace {

// With the default selection of offset 2 and length 4, this selects "word", so tag tests can tell
// a wrapped selection from a caret insert.
const QString kText = QStringLiteral("x word y");

class ToolbarsTest : public MainWindowFixture {
protected:
    // Upper-case tags are the default for every test here; tests that expect lower case set
    // gTagCaseUpper themselves.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gTagCaseUpper = 1;
    }

    // Unloads the find dialog's default instance and resets the printer factory and speller files
    // before the fixture's own teardown, so the next test starts without them.
    void TearDown() override
    {
        DefaultInstance<frmFindReplace>::unload();
        SetPrinterFactory(nullptr);
        SetSpellerFiles(std::nullopt);
        MainWindowFixture::TearDown();
    }

    // Every dialog command appends its name to `calls`.
    void recordDialogs()
    {
        // Maps each dialog command to a label; replacing these commands means no real dialog
        // opens, and the order of calls can be compared.
        const std::pair<Cmd, const char*> dialogs[] = {
            {Cmd::BGCOLOR, "PageProperties"},
            {Cmd::FormatChar, "FormatText"},
            {Cmd::HRForm, "HorizontalLine"},
            {Cmd::LinkText, "Hyperlink"},
            {Cmd::LinkGraph, "Image"},
            {Cmd::Anchor1, "Anchor"},
            {Cmd::Vowels, "SpecialCharacters"},
            {Cmd::TableSizeForm, "TableWizard"},
            {Cmd::Frames, "Frames"},
            {Cmd::Bulleted, "Bulleted"},
            {Cmd::Numbered, "Numbered"},
            {Cmd::Descriptive, "Descriptive"},
        };
        for (const auto& [command, name] : dialogs) {
            const QString label = QString::fromLatin1(name);
            InstallCommand(command, [this, label] { calls << label; });
        }
        // The form element command records args.index, so tests can check which field type a
        // button preset; the whole wizard records -1.
        InstallCommand(Cmd::FormElement,
                       [this](const CommandArgs& args) { calls << QStringLiteral("FormWizard %1").arg(args.index); });
    }

    // Looks the toolbar up by object name and returns null when no toolbar has that name.
    static Toolbar* bar(const QString& name) { return MainForm()->findChild<Toolbar*>(name); }

    static Form2* document(const QString& text = kText, qint64 selStart = 2, qint64 selLength = 4)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        form->RichTextBox1->select(selStart, selLength);
        return form;
    }

    // A failed ASSERT here ends only this helper; the calling test then goes on with its own
    // checks.
    static void click(const QString& toolbar, const QString& key)
    {
        Toolbar* t = bar(toolbar);
        ASSERT_NE(t, nullptr) << toolbar.toStdString();
        QAction* button = t->button(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        // Requiring the button to be enabled means a click on a button that should be off fails
        // here, instead of passing unnoticed.
        ASSERT_TRUE(button->isEnabled()) << key.toStdString();
        button->trigger();
    }

    // Returns null when the button is missing or has no menu; items are matched by their "Key"
    // property with an exact, case-sensitive compare.
    static QAction* menuItem(const QString& toolbar, const QString& buttonKey, const QString& itemKey)
    {
        QAction* button = bar(toolbar)->button(buttonKey);
        if (!button || !button->menu())
            return nullptr;
        for (QAction* item : button->menu()->actions())
            if (item->property("Key").toString() == itemKey)
                return item;
        return nullptr;
    }

    static void choose(const QString& toolbar, const QString& buttonKey, const QString& itemKey)
    {
        QAction* item = menuItem(toolbar, buttonKey, itemKey);
        ASSERT_NE(item, nullptr) << itemKey.toStdString();
        item->trigger();
    }

    // A settings store of its own for one case of a table.
    void freshStore()
    {
        // Each call points the settings at a new file config/caseN.ini in the test directory, so
        // one table case's settings cannot leak into the next.
        SetSettingsFileForTesting(m_dir.filePath(QStringLiteral("config/case%1.ini").arg(++m_stores)));
    }

    // Closes a document without the unsaved-changes prompt.
    static void discard(Form2* form)
    {
        // Clearing Changed lets Unload close the window without asking; a form with no state is
        // unloaded as it is.
        if (DocState* state = DocStateOf(form))
            state->Changed = false;
        form->Unload();
    }

    // A button that is not on any toolbar, carrying only a key.
    QAction* looseButton(const QString& key)
    {
        // Parented to the main form, so it is deleted with it; it lets handlers be called with
        // keys that no toolbar button carries.
        auto* action = new QAction(MainForm());
        action->setProperty("Key", key);
        return action;
    }

    QStringList calls;
    int m_stores = 0;
};

// ---- Layout ----

struct ButtonRow {
    const char* key; // nullptr: a separator
    // Also checked for separators, whose description is "Separator".
    const char* description;
    const char* tooltip;
    // Example: "Clear=Left=BRClearLeft" gives the item text "Clear=Left" and the key
    // "BRClearLeft".
    const char* menu; // "text=key|text=key", or nullptr
    // Base name of the file icons/<icon>.svg under the program folder.
    const char* icon;
};

struct ToolbarLayout {
    const char* name;
    QList<ButtonRow> rows;
};

// Built once on first use; the toolbars are in the order of the members list in the first test,
// and each toolbar's rows are in button order, where row 0 is position 1.
const QList<ToolbarLayout>& expectedLayouts()
{
    static const QList<ToolbarLayout> layouts = {
        {"tbrFile",
         {
             {"New", "New", "New Document", nullptr, "new"},
             {"Open", "Open", "Open (Ctrl-O)", nullptr, "open"},
             {"Save", "Save", "Save (Ctrl-S)", nullptr, "save"},
             {"Print", "Print", "Print", nullptr, "print"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"Cut", "Cut", "Cut (Ctrl-X)", nullptr, "cut"},
             {"Copy", "Copy", "Copy (Ctrl-C)", nullptr, "copy"},
             {"Paste", "Paste", "Paste (Ctrl-V)", nullptr, "paste"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"Find", "Find", "Find/Search (Ctrl-F)", nullptr, "find"},
             {"Spellcheck", "Spellcheck", "Spell Check", nullptr, "spellcheck"},
             {"Color Picker", "Color Picker", "Color Picker", nullptr, "colorpicker"},
             {"FTP", "FTP", "Open FTP client (F8)", nullptr, "ftp"},
         }},
        {"tbrFormat",
         {
             {"Bold", "Bold", "Bold (Ctrl-B)", nullptr, "bold"},
             {"Italic", "Italic", "Italic (Ctrl-I)", nullptr, "italic"},
             {"Underline", "Underline", "Underline (Ctrl-U)", nullptr, "underline"},
             {"Format", "Format", "Set Font size, color, etc.", nullptr, "format"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"Align Left", "Align Left", "Align Left", nullptr, "alignleft"},
             {"Align Center", "Align Center", "Align Center", nullptr, "aligncenter"},
             {"Align Right", "Align Right", "Align Right", nullptr, "alignright"},
             {"Justify", "Justify", "Justify", nullptr, "justify"},
             {"Indent", "Indent", "Indent", nullptr, "indent"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"Heading", "Heading Size", "Heading Size",
              "H1 - Heading 1 (large)=H1|H2 - Heading 2=H2|H3 - Heading 3=H3|H4 - Heading 4=H4|H5 - Heading 5=H5|"
              "H6 - Heading 6 (small)=H6",
              "heading"},
             {"BR", "Line Break", "Insert Line Break (Ctrl-K)",
              "Clear=Left=BRClearLeft|Clear=Right=BRClearRight|Clear=All=BRClearAll", "br"},
             {"HR", "Horizontal Line", "Insert Horizontal Line (Ctrl-H)", nullptr, "hr"},
             {"Comment", "Comment", "Insert Comment", nullptr, "comment"},
         }},
        {"tbrLink",
         {
             {"Page Properties", "Page Properties", "Page Properties (colors, background, etc.)", nullptr, "pageprops"},
             {"Hyperlink", "Hyperlink", "Insert Hyperlink", nullptr, "hyperlink"},
             {"Image", "Image", "Insert Image/Image Browser", nullptr, "image"},
             {"Anchor", "Anchor", "Insert Anchor/Bookmark target", nullptr, "anchor"},
             {"Special Characters", "Special Characters", "Insert Special Characters", nullptr, "characters"},
             {"Table Wizard", "Table Wizard", "Table Wizard",
              "Table tags=Tabletags|Row tags=Rowtags|Header tags=Headertags|Table Data tags=Datatags", "tablewizard"},
             {"Frames", "Frames", "Frame Wizard", nullptr, "frames"},
             {"Form Wizard", "Form Wizard", "Form Wizard",
              "Text box=Textbox|Text area=Textarea|Password Input box=Passwordbox|Check box=Checkbox|"
              "Radio/Option button=Radiobutton|Dropdown menu=Dropdownmenu|Form image=Formimage|"
              "Submit button=Submitbutton",
              "formwizard"},
             {"Bulleted List", "Bulleted List", "Create Bulleted List", nullptr, "bulletedlist"},
             {"Numbered List", "Numbered List", "Create Numbered List", nullptr, "numberedlist"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"Browser1", "Browser1", "Preview Web page with Browser #1 (F4)", nullptr, "browser1"},
             {"Browser2", "Browser2", "Preview Web page with Browser #2 (F5)", nullptr, "browser2"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"Color Tags", "Color tags", "Refresh HTML tag colors (F2)", nullptr, "colortags"},
         }},
        {"tbrList",
         {
             {"Bulleted List", "Bulleted List", "Create Bulleted List", nullptr, "bulletedlist"},
             {"Numbered List", "Numbered List", "Create Numbered List", nullptr, "numberedlist"},
             {"Descriptive List", "Descriptive List", "Create Descriptive List", nullptr, "descriptivelist"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"UL", "UL", "Insert Bulleted List tags", nullptr, "ul"},
             {"OL", "OL", "Insert Numbered List tags", nullptr, "ol"},
             {"DL", "DL", "Insert Descriptive List Tags", nullptr, "dl"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"LI", "LI", "Insert List Item tag (Ctrl-L)", nullptr, "li"},
             {"DT", "DT", "Insert Descriptive List Topic tag", nullptr, "dt"},
             {"DD", "DD", "Insert Descriptive List Definition tag", nullptr, "dd"},
         }},
        {"tbrTable",
         {
             {"Table Wizard", "Table Wizard", "Table Wizard", nullptr, "tablewizard"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"Table", "Table tag", "Insert Table tag", nullptr, "table"},
             {"Table Row", "Table Row tag", "Insert Table Row tag", nullptr, "tablerow"},
             {"Table Header", "Table Header tag", "Insert Table Header tag", nullptr, "tableheader"},
             {"Table Data", "Table Data tag", "Insert Table Data tag", nullptr, "tabledata"},
         }},
        {"tbrForm",
         {
             {"Form Wizard", "Form Wizard", "Form Wizard", nullptr, "formwizard"},
             {nullptr, "Separator", nullptr, nullptr, nullptr},
             {"Form Textbox", "Form Textbox", "Insert Form Textbox", nullptr, "formtextbox"},
             {"Form Textarea", "Form Textarea", "Insert Form Textarea", nullptr, "formtextarea"},
             {"Form Checkbox", "Form Checkbox", "Insert Form Checkbox", nullptr, "formcheckbox"},
             {"Form Radio Button", "Form Radio Button", "Insert Form Radio Button", nullptr, "formradio"},
             {"Form Pulldown Menu", "Form Pulldown menu", "Insert Form Pulldown menu", nullptr, "formpulldown"},
             {"Form Image", "Form Image", "Insert Form Image", nullptr, "formimage"},
             {"Form Submit button", "Form Submit button", "Insert Form Submit button", nullptr, "formsubmit"},
             {"Form Password box", "Form Password box", "Insert Form Password box", nullptr, "formpassword"},
         }},
        {"tbrCustom",
         {
             {"CustomButton1", "CustomButton1", nullptr, nullptr, "custom1"},
             {"CustomButton2", "CustomButton2", nullptr, nullptr, "custom2"},
             {"CustomButton3", "CustomButton3", nullptr, nullptr, "custom3"},
             {"CustomButton4", "CustomButton4", nullptr, nullptr, "custom4"},
             {"CustomButton5", "CustomButton5", nullptr, nullptr, "custom5"},
         }},
    };
    return layouts;
}

// "text=key|text=key"; a text may itself hold "=", the key follows the last one.
QList<QPair<QString, QString>> parseMenu(const char* text)
{
    QList<QPair<QString, QString>> items;
    // A row with no menu gives an empty list, which compares equal to a button that has no menu.
    if (!text)
        return items;
    for (const QString& part : QString::fromLatin1(text).split(QLatin1Char('|'))) {
        // Example: "H1 - Heading 1 (large)=H1" splits at its last "=" into the text "H1 - Heading
        // 1 (large)" and the key "H1".
        const qsizetype eq = part.lastIndexOf(QLatin1Char('='));
        items.append({part.left(eq), part.mid(eq + 1)});
    }
    return items;
}

TEST_F(ToolbarsTest, EveryButtonStandsInItsPositionWithKeyDescriptionTooltipAndMenu)
{
    MDIForm1* frame = MainForm();
    const QList<Toolbar*> members = {frame->tbrFile, frame->tbrFormat, frame->tbrLink, frame->tbrList,
                                     frame->tbrTable, frame->tbrForm, frame->tbrCustom};
    ASSERT_EQ(members.size(), expectedLayouts().size());
    for (qsizetype t = 0; t < members.size(); ++t) {
        const ToolbarLayout& layout = expectedLayouts()[t];
        const QString name = QString::fromLatin1(layout.name);
        SCOPED_TRACE(name.toStdString());
        Toolbar* toolbar = members[t];
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->objectName(), name);
        EXPECT_EQ(bar(name), toolbar);
        // Buttons is 1-based: position 0 and count + 1 must both return null.
        ASSERT_EQ(toolbar->count(), layout.rows.size());
        EXPECT_EQ(toolbar->Buttons(0), nullptr);
        EXPECT_EQ(toolbar->Buttons(int(layout.rows.size()) + 1), nullptr);
        for (int position = 1; position <= toolbar->count(); ++position) {
            const ButtonRow& row = layout.rows[position - 1];
            SCOPED_TRACE(position);
            QAction* button = toolbar->Buttons(position);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(Toolbar::description(button), QString::fromLatin1(row.description));
            if (!row.key) {
                EXPECT_TRUE(button->isSeparator());
                continue;
            }
            EXPECT_FALSE(button->isSeparator());
            EXPECT_EQ(Toolbar::key(button), QString::fromLatin1(row.key));
            // Checked only where the row gives a tooltip; custom buttons take theirs from the
            // settings, as a later test shows.
            if (row.tooltip)
                EXPECT_EQ(button->toolTip(), QString::fromLatin1(row.tooltip));
            const QList<QPair<QString, QString>> expectedMenu = parseMenu(row.menu);
            QList<QPair<QString, QString>> menu;
            if (button->menu()) {
                for (QAction* item : button->menu()->actions())
                    menu.append({item->text(), item->property("Key").toString()});
            }
            EXPECT_EQ(menu, expectedMenu);
        }
    }
}

TEST_F(ToolbarsTest, EveryButtonShowsItsIconFromTheProgramFolder)
{
    // Points the program folder at the data folder beside the test data, where the icons/ files
    // live.
    SetProgramFolder(QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data")));
    for (const ToolbarLayout& layout : expectedLayouts()) {
        Toolbar* toolbar = bar(QString::fromLatin1(layout.name));
        ASSERT_NE(toolbar, nullptr);
        for (int position = 1; position <= toolbar->count(); ++position) {
            const ButtonRow& row = layout.rows[position - 1];
            if (!row.key)
                continue;
            EXPECT_TRUE(QFileInfo::exists(ProgramFolder() + QStringLiteral("/icons/") + QString::fromLatin1(row.icon) +
                                          QStringLiteral(".svg")))
                << row.icon;
            // The file must exist and the button must show a non-null icon loaded from it.
            EXPECT_FALSE(toolbar->Buttons(position)->icon().isNull()) << layout.name << " " << row.key;
        }
    }
}

TEST_F(ToolbarsTest, DropDownButtonsShowTheirArrow)
{
    const std::pair<const char*, const char*> dropDowns[] = {
        {"tbrFormat", "Heading"}, {"tbrFormat", "BR"}, {"tbrLink", "Table Wizard"}, {"tbrLink", "Form Wizard"}};
    for (const auto& [toolbar, key] : dropDowns) {
        Toolbar* t = bar(QString::fromLatin1(toolbar));
        auto* widget = qobject_cast<QToolButton*>(t->widgetForAction(t->button(QString::fromLatin1(key))));
        ASSERT_NE(widget, nullptr) << key;
        // MenuButtonPopup splits the button: its face runs the button's own command, and the arrow
        // opens the drop-down.
        EXPECT_EQ(widget->popupMode(), QToolButton::MenuButtonPopup) << key;
    }
}

TEST_F(ToolbarsTest, ButtonsThatNeedADocumentGoOffWithoutOneByPosition)
{
    // Creates the frame first, so the toolbars exist when their document buttons are turned off.
    MainForm();
    DisableDocumentButtons();
    for (const ToolbarLayout& layout : expectedLayouts()) {
        Toolbar* toolbar = bar(QString::fromLatin1(layout.name));
        for (int position = 1; position <= toolbar->count(); ++position) {
            const QString key = Toolbar::key(toolbar->Buttons(position));
            // Only New and Open on the file toolbar stay enabled; separators are skipped because
            // they carry no command.
            const bool stays = toolbar == MainForm()->tbrFile && (key == QLatin1String("New") || key == QLatin1String("Open"));
            if (!toolbar->Buttons(position)->isSeparator())
                EXPECT_EQ(toolbar->Buttons(position)->isEnabled(), stays) << layout.name << " " << position;
        }
    }
}

TEST_F(ToolbarsTest, OptionalToolbarsFollowTheirSettingsAndTheOthersAlwaysShow)
{
    // Written before MainForm creates the frame, because the optional toolbars read these values
    // when the frame is built.
    SaveSetting(QStringLiteral("Toolbars"), QStringLiteral("Table"), QStringLiteral("on"));
    SaveSetting(QStringLiteral("Toolbars"), QStringLiteral("Form"), QStringLiteral("ON")); // only exactly "on"
    SaveSetting(QStringLiteral("Toolbars"), QStringLiteral("Custom"), QStringLiteral("off"));
    MDIForm1* frame = MainForm();
    EXPECT_FALSE(frame->tbrFile->isHidden());
    EXPECT_FALSE(frame->tbrFormat->isHidden());
    EXPECT_FALSE(frame->tbrLink->isHidden());
    // No List value was ever stored.
    EXPECT_TRUE(frame->tbrList->isHidden()) << "absent counts as off";
    EXPECT_FALSE(frame->tbrTable->isHidden());
    EXPECT_TRUE(frame->tbrForm->isHidden());
    EXPECT_TRUE(frame->tbrCustom->isHidden());
}

TEST_F(ToolbarsTest, ToolbarsMenuItemsInvertEveryWindowsMarkAndStoreTheSettingButShowNoToolbar)
{
    Form2* first = document();
    Form2* second = document();
    MDIForm1* frame = MainForm();
    ASSERT_TRUE(frame->tbrList->isHidden());

    // Triggering one window's item inverts the mark in every open window and stores the new state,
    // but leaves the toolbar's visibility as it was.
    second->mnuViewToolbarList->trigger();
    EXPECT_TRUE(first->mnuViewToolbarList->isChecked());
    EXPECT_TRUE(second->mnuViewToolbarList->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Toolbars"), QStringLiteral("List")), QStringLiteral("on"));
    EXPECT_TRUE(frame->tbrList->isHidden()) << "the items only keep their marks and the setting";

    first->mnuViewToolbarList->trigger();
    EXPECT_FALSE(first->mnuViewToolbarList->isChecked());
    EXPECT_FALSE(second->mnuViewToolbarList->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Toolbars"), QStringLiteral("List")), QStringLiteral("off"));
    EXPECT_TRUE(frame->tbrList->isHidden());

    // Member pointers tie each remaining menu item to its settings key and its toolbar, so one
    // loop checks all three.
    const std::tuple<QAction* Form2::*, const char*, Toolbar* MDIForm1::*> others[] = {
        {&Form2::mnuViewToolbarTable, "Table", &MDIForm1::tbrTable},
        {&Form2::mnuViewToolbarForm, "Form", &MDIForm1::tbrForm},
        {&Form2::mnuViewToolbarCustom, "Custom", &MDIForm1::tbrCustom},
    };
    for (const auto& [item, key, toolbar] : others) {
        (second->*item)->trigger();
        EXPECT_TRUE((first->*item)->isChecked()) << key;
        EXPECT_EQ(GetSetting(QStringLiteral("Toolbars"), QString::fromLatin1(key)), QStringLiteral("on")) << key;
        EXPECT_TRUE((frame->*toolbar)->isHidden()) << key;
    }
    // A window opened now starts with the marks of the setting.
    Form2* third = document();
    EXPECT_TRUE(third->mnuViewToolbarTable->isChecked());
    EXPECT_FALSE(third->mnuViewToolbarList->isChecked());
}

TEST_F(ToolbarsTest, ToolbarsMenuItemsInvertWindowsThatDisagreeAndStoreTheChoosingWindowsMark)
{
    Form2* first = document();
    Form2* second = document();
    // The first window is checked while the second is not, and the form toolbar is shown directly,
    // to see how disagreeing marks are handled.
    first->mnuViewToolbarForm->setChecked(true); // out of step with the second window
    MainForm()->tbrForm->setVisible(true);

    // The second window goes from off to on and the first from on to off; the stored value is the
    // choosing window's new mark.
    second->mnuViewToolbarForm->trigger();
    EXPECT_FALSE(first->mnuViewToolbarForm->isChecked());
    EXPECT_TRUE(second->mnuViewToolbarForm->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Toolbars"), QStringLiteral("Form")), QStringLiteral("on"));

    // The first window goes from off to on and the second from on to off, so the stored value is
    // on again; the items never change the toolbar's visibility.
    first->mnuViewToolbarForm->trigger();
    EXPECT_TRUE(first->mnuViewToolbarForm->isChecked());
    EXPECT_FALSE(second->mnuViewToolbarForm->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Toolbars"), QStringLiteral("Form")), QStringLiteral("on"));
    EXPECT_FALSE(MainForm()->tbrForm->isHidden()) << "a shown toolbar stays shown";

    // Run without a menu (no mark flipped yet): the active window's mark is inverted too.
    ASSERT_EQ(ActiveForm(), second);
    // Before this run the first window is off and the second on; the command inverts both, and the
    // stored value follows the active window's new mark.
    RunCommand(Cmd::mnuViewToolbarForm);
    EXPECT_FALSE(first->mnuViewToolbarForm->isChecked());
    EXPECT_TRUE(second->mnuViewToolbarForm->isChecked());
    EXPECT_EQ(GetSetting(QStringLiteral("Toolbars"), QStringLiteral("Form")), QStringLiteral("on"));
}

// ---- Right click ----

TEST_F(ToolbarsTest, RightClickOnAnyToolbarPopsUpTheToolbarsMenuAtTheMouse)
{
    Form2* form = document();
    for (const ToolbarLayout& layout : expectedLayouts()) {
        Toolbar* toolbar = bar(QString::fromLatin1(layout.name));
        SCOPED_TRACE(layout.name);
        // Emits the toolbar's MouseDown signal with a toolbar-local point; the menu must pop up at
        // that point mapped to global coordinates.
        emit toolbar->MouseDown(Qt::LeftButton, QPoint(4, 4));
        EXPECT_FALSE(form->mnuViewToolbars->isVisible()) << "a left click does nothing";
        emit toolbar->MouseDown(Qt::RightButton, QPoint(4, 4));
        EXPECT_TRUE(form->mnuViewToolbars->isVisible());
        EXPECT_EQ(form->mnuViewToolbars->pos(), toolbar->mapToGlobal(QPoint(4, 4)));
        // Hidden before the next toolbar, so the next isVisible check depends on that toolbar
        // alone.
        form->mnuViewToolbars->hide();
    }
}

TEST_F(ToolbarsTest, RightPressOnAButtonReachesTheMenuWithoutClickingIt)
{
    Form2* form = document();
    MDIForm1* frame = MainForm();
    frame->show();
    QWidget* bold = frame->tbrFormat->widgetForAction(frame->tbrFormat->button(QStringLiteral("Bold")));
    ASSERT_NE(bold, nullptr);
    // A real right press on the Bold button's widget opens the menu on press; the release after it
    // must not run Bold.
    QTest::mousePress(bold, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_TRUE(form->mnuViewToolbars->isVisible());
    form->mnuViewToolbars->hide();
    QTest::mouseRelease(bold, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(form->RichTextBox1->Text(), kText) << "the right button does not press the button";
    // Null here means QMainWindow's own toolbar context menu is switched off, so only the
    // document's Toolbars menu appears.
    EXPECT_EQ(static_cast<QMainWindow*>(frame)->createPopupMenu(), nullptr) << "no toolkit menu of toolbars";
}

TEST_F(ToolbarsTest, RightClickWithoutADocumentShowsNothing)
{
    MDIForm1* frame = MainForm();
    // Called directly with no document open; afterwards no menu anywhere in the frame may be
    // visible.
    frame->tbrLink_MouseDown(2, 0, 3, 3);
    for (QMenu* menu : frame->findChildren<QMenu*>())
        EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();
}

// ---- Tag buttons ----

struct TagCase {
    const char* toolbar;
    const char* button;
    const char* menuItem; // nullptr: the button itself
    bool upper;
    bool useDiv;
    bool brLineEnd;
    // When set, "word" (offsets 2 to 5) is selected; otherwise the caret sits at offset 2.
    bool selected; // "word" selected, else the caret before it
    const char* expected;
    // Expected selection after the click: a wrapped selection stays selected, and a caret insert
    // leaves the caret between the tags.
    qint64 selStart;
    qint64 selLength;
};

// Example: Align Left with useDiv wraps "word" in the 18-character <DIV ALIGN="Left">, so the
// selection starts at 2 + 18 = 20. BR, HR, LI and the BR menu items replace a selection, and with
// brLineEnd a BR is followed by CRLF, so the caret ends at 2 + 4 + 2 = 8.
const TagCase kTagCases[] = {
    {"tbrFormat", "Bold", nullptr, true, false, false, false, "x <B></B>word y", 5, 0},
    {"tbrFormat", "Bold", nullptr, false, false, false, false, "x <b></b>word y", 5, 0},
    {"tbrFormat", "Italic", nullptr, true, false, false, true, "x <I>word</I> y", 5, 4},
    {"tbrFormat", "Underline", nullptr, false, false, false, true, "x <u>word</u> y", 5, 4},
    {"tbrFormat", "Align Left", nullptr, true, true, false, true, "x <DIV ALIGN=\"Left\">word</DIV> y", 20, 4},
    {"tbrFormat", "Align Center", nullptr, false, true, false, false, "x <div align=\"center\"></div>word y", 22, 0},
    {"tbrFormat", "Align Right", nullptr, false, false, false, true, "x <p align=\"right\">word</p> y", 19, 4},
    {"tbrFormat", "Justify", nullptr, true, false, false, true, "x <P ALIGN=\"Justify\">word</P> y", 21, 4},
    {"tbrFormat", "Justify", nullptr, true, true, false, false, "x <DIV ALIGN=\"Justify\"></DIV>word y", 23, 0},
    {"tbrFormat", "Indent", nullptr, true, false, false, true, "x <BLOCKQUOTE>word</BLOCKQUOTE> y", 14, 4},
    {"tbrFormat", "Comment", nullptr, false, false, false, false, "x <!---->word y", 6, 0},
    {"tbrFormat", "Comment", nullptr, true, false, false, true, "x <!--word--> y", 6, 4},
    {"tbrFormat", "BR", nullptr, true, false, false, true, "x <BR> y", 6, 0},
    {"tbrFormat", "BR", nullptr, true, false, true, false, "x <BR>\r\nword y", 8, 0},
    {"tbrFormat", "BR", nullptr, false, false, true, true, "x <br>\r\n y", 8, 0},
    {"tbrFormat", "HR", nullptr, true, false, false, true, "x <HR> y", 6, 0},
    {"tbrFormat", "HR", nullptr, false, false, true, false, "x <hr>word y", 6, 0},
    {"tbrFormat", "Heading", "H1", false, false, false, false, "x <h1></h1>word y", 6, 0},
    {"tbrFormat", "Heading", "H3", true, false, false, true, "x <H3>word</H3> y", 6, 4},
    {"tbrFormat", "Heading", "H6", true, false, false, false, "x <H6></H6>word y", 6, 0},
    {"tbrFormat", "BR", "BRClearAll", true, false, true, true, "x <BR CLEAR=\"All\">\r\n y", 20, 0},
    {"tbrFormat", "BR", "BRClearLeft", false, false, false, false, "x <br clear=\"left\">word y", 19, 0},
    {"tbrFormat", "BR", "BRClearRight", true, false, false, true, "x <BR CLEAR=\"Right\"> y", 20, 0},
    {"tbrList", "UL", nullptr, true, false, false, true, "x <UL>word</UL> y", 6, 4},
    {"tbrList", "OL", nullptr, false, false, false, false, "x <ol></ol>word y", 6, 0},
    {"tbrList", "DL", nullptr, true, false, false, true, "x <DL>word</DL> y", 6, 4},
    {"tbrList", "LI", nullptr, true, false, false, true, "x <LI> y", 6, 0},
    {"tbrList", "DT", nullptr, false, false, false, false, "x <dt>word y", 6, 0},
    {"tbrList", "DD", nullptr, true, false, true, false, "x <DD>word y", 6, 0},
    {"tbrTable", "Table", nullptr, true, false, false, true, "x <TABLE>word</TABLE> y", 9, 4},
    {"tbrTable", "Table Row", nullptr, false, false, false, true, "x <tr>word</tr> y", 6, 4},
    {"tbrTable", "Table Header", nullptr, true, false, false, false, "x <TH></TH>word y", 6, 0},
    {"tbrTable", "Table Data", nullptr, false, false, false, true, "x <td>word</td> y", 6, 4},
    {"tbrLink", "Table Wizard", "Tabletags", true, false, false, true, "x <TABLE>word</TABLE> y", 9, 4},
    {"tbrLink", "Table Wizard", "Rowtags", false, false, false, false, "x <tr></tr>word y", 6, 0},
    {"tbrLink", "Table Wizard", "Headertags", true, false, false, true, "x <TH>word</TH> y", 6, 4},
    {"tbrLink", "Table Wizard", "Datatags", false, false, false, true, "x <td>word</td> y", 6, 4},
};

TEST_F(ToolbarsTest, TagButtonsWriteTheirTagsAtTheSelection)
{
    for (const TagCase& c : kTagCases) {
        SCOPED_TRACE(std::string(c.button) + (c.menuItem ? std::string(" > ") + c.menuItem : std::string()) +
                     (c.upper ? " upper" : " lower") + (c.useDiv ? " div" : "") + (c.brLineEnd ? " line end" : "") +
                     (c.selected ? " selected" : ""));
        gTagCaseUpper = c.upper ? 1 : 0;
        gUseDivTag = c.useDiv ? 1 : 0;
        gBRCarriageReturn = c.brLineEnd ? 1 : 0;
        // Zero makes HR write its tag directly instead of opening the horizontal line dialog.
        gHRPropsBox = 0;
        // Cleared so the check below proves this click itself stored the undo snapshot.
        gUndoText.clear();
        Form2* form = document(kText, 2, c.selected ? 4 : 0);
        if (c.menuItem)
            choose(QString::fromLatin1(c.toolbar), QString::fromLatin1(c.button), QString::fromLatin1(c.menuItem));
        else
            click(QString::fromLatin1(c.toolbar), QString::fromLatin1(c.button));
        EXPECT_EQ(form->RichTextBox1->Text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(form->RichTextBox1->SelStart(), c.selStart);
        EXPECT_EQ(form->RichTextBox1->SelLength(), c.selLength);
        EXPECT_EQ(gUndoText, kText) << "every tag button can be undone";
        EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
        // Each case gets a fresh document; discarding closes this one without a prompt.
        discard(form);
    }
}

TEST_F(ToolbarsTest, EveryButtonAndDropDownItemNamesItsCommand)
{
    for (Toolbar* toolbar : MainForm()->findChildren<Toolbar*>()) {
        for (int position = 1; position <= toolbar->count(); ++position) {
            const QAction* button = toolbar->Buttons(position);
            const QString key = Toolbar::key(button);
            // Separators, the headings' face and the custom buttons (run by position) name none.
            if (key.isEmpty() || key == "Heading" || toolbar->objectName() == "tbrCustom")
                continue;
            EXPECT_TRUE(ToolbarCommandOf(toolbar->objectName(), key)) << key.toStdString();
            if (button->menu()) {
                for (const QAction* item : button->menu()->actions())
                    EXPECT_TRUE(ToolbarCommandOf(toolbar->objectName(), item->property("Key").toString()))
                        << item->text().toStdString();
            }
        }
    }
    // Lookups ignore letter case: "align center" finds the Align Center command, and "FORM
    // CHECKBOX" carries index 4, the same field type the form tests expect. A custom button reads
    // setting number position + 3, so 1 gives 4 and 5 gives 8.
    EXPECT_EQ(ToolbarCommandOf("tbrFormat", "align center")->command, Cmd::mnuPCenter);
    EXPECT_EQ(ToolbarCommandOf("tbrForm", "FORM CHECKBOX")->index, 4);
    EXPECT_FALSE(ToolbarCommandOf("tbrFormat", "Heading"));
    EXPECT_EQ(CustomButtonSettingNumber(1), 4);
    EXPECT_EQ(CustomButtonSettingNumber(5), 8);
}

TEST_F(ToolbarsTest, HeadingFaceDoesNothingAndDialogButtonsOpenTheirDialogs)
{
    recordDialogs();
    Form2* form = document();
    // The heading button's face runs nothing; only its drop-down items write tags.
    click(QStringLiteral("tbrFormat"), QStringLiteral("Heading"));
    EXPECT_EQ(form->RichTextBox1->Text(), kText);
    EXPECT_TRUE(calls.isEmpty());

    click(QStringLiteral("tbrFormat"), QStringLiteral("Format"));
    // With this option set, HR opens the horizontal line dialog instead of writing the tag.
    gHRPropsBox = 1;
    click(QStringLiteral("tbrFormat"), QStringLiteral("HR"));
    EXPECT_EQ(calls, QStringList({QStringLiteral("FormatText"), QStringLiteral("HorizontalLine")}));
    EXPECT_EQ(form->RichTextBox1->Text(), kText) << "the dialog writes the line, not the button";
}

TEST_F(ToolbarsTest, KeysAreComparedWithoutLetterCase)
{
    MDIForm1* frame = MainForm();
    // Handlers are called directly with hand-made buttons, so keys are tested apart from the real
    // toolbar buttons.
    frame->tbrFile_ButtonClick(looseButton(QStringLiteral("new")));
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr) << "a button keyed \"new\" still makes a document";
    form->RichTextBox1->setText(kText);
    form->RichTextBox1->select(2, 4);
    frame->tbrFormat_ButtonClick(looseButton(QStringLiteral("bOLD")));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("x <B>word</B> y"));
    // Takes the item key directly; "word" is still selected inside the B tags, so H2 wraps it
    // there.
    frame->tbrFormat_ButtonMenuClick(QStringLiteral("h2"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("x <B><H2>word</H2></B> y"));
    // Neither the unknown button key nor the unknown menu key may change the text.
    frame->tbrList_ButtonClick(looseButton(QStringLiteral("Nonesuch")));
    frame->tbrFormat_ButtonMenuClick(QStringLiteral("Nonesuch"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("x <B><H2>word</H2></B> y")) << "unknown keys do nothing";
}

TEST_F(ToolbarsTest, WithoutADocumentOnlyTheButtonsThatNeedNoneDoAnything)
{
    recordDialogs();
    MDIForm1* frame = MainForm();
    // Buttons that act without a document are skipped, because they would make a document, open a
    // dialog or start a program.
    const QStringList needNone = {QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("FTP"),
                                  QStringLiteral("Frames")};
    for (const ToolbarLayout& layout : expectedLayouts()) {
        Toolbar* toolbar = bar(QString::fromLatin1(layout.name));
        for (int position = 1; position <= toolbar->count(); ++position) {
            QAction* button = toolbar->Buttons(position);
            if (button->isSeparator() || needNone.contains(Toolbar::key(button)))
                continue;
            // Emitting the signals bypasses the buttons' disabled state, so the handlers
            // themselves must do nothing when no document is open; every drop-down item is fired
            // too.
            emit toolbar->ButtonClick(button);
            if (button->menu())
                for (QAction* item : button->menu()->actions())
                    emit toolbar->ButtonMenuClick(item->property("Key").toString());
        }
    }
    // The time panel click must likewise do nothing without a document.
    frame->StatusBar1_PanelClick(2);
    EXPECT_FALSE(AnyDocumentOpen());
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_TRUE(Fakes().fileDialogs->calls.isEmpty());
}

// ---- File toolbar ----

TEST_F(ToolbarsTest, NewMakesAPageDocumentAndOpenShowsTheOpenDialog)
{
    // New makes an untitled page built from the page skeleton; a fresh page counts as unchanged,
    // so Save stays off.
    click(QStringLiteral("tbrFile"), QStringLiteral("New"));
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), QStringLiteral("Untitled:1"));
    EXPECT_TRUE(form->RichTextBox1->Text().contains(QStringLiteral("<BODY>")));
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());

    // No answer is queued, so the fake open dialog is cancelled.
    click(QStringLiteral("tbrFile"), QStringLiteral("Open"));
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_EQ(Fakes().fileDialogs->calls[0].kind, FakeFileDialogs::Kind::Open);
    EXPECT_EQ(openCaptions(), QStringList({QStringLiteral("Untitled:1")})) << "cancelled: nothing opened";
}

TEST_F(ToolbarsTest, SaveOnAnUntitledDocumentAsksForANameInAnyLetterCase)
{
    // A caption that starts with "untitled" in any letter case counts as never saved and sends
    // Save to the save dialog.
    for (const char* caption : {"Untitled:1", "untitled draft", "UNTITLED"}) {
        SCOPED_TRACE(caption);
        Fakes().fileDialogs->calls.clear();
        Form2* form = document();
        form->setCaption(QString::fromLatin1(caption));
        ASSERT_TRUE(changed(form));
        click(QStringLiteral("tbrFile"), QStringLiteral("Save"));
        ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
        EXPECT_EQ(Fakes().fileDialogs->calls[0].kind, FakeFileDialogs::Kind::Save);
        // Only the top level of the test directory is listed, so the settings files under config/
        // do not count.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList()) << "cancelled: nothing written";
        EXPECT_TRUE(changed(form));
        EXPECT_TRUE(saveButtonEnabled()) << "still unsaved, so Save stays on";
        discard(form);
    }
}

TEST_F(ToolbarsTest, SaveWritesTheChosenFileAndTurnsTheButtonOff)
{
    Form2* form = document();
    const QString path = m_dir.filePath(QStringLiteral("page.htm"));
    // The fake save dialog answers with the path, so Save writes there and the caption becomes the
    // path.
    Fakes().fileDialogs->saveAnswers.push_back(FileDialogAnswer{{path}, 1});
    click(QStringLiteral("tbrFile"), QStringLiteral("Save"));
    EXPECT_EQ(form->Caption(), path);
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text is written with a CRLF line ending added.
    EXPECT_EQ(file.readAll(), QByteArray("x word y\r\n"));
    file.close();

    // A saved document is written to its own path without a dialog.
    form->RichTextBox1->setText(QStringLiteral("again"));
    ASSERT_TRUE(saveButtonEnabled());
    Fakes().fileDialogs->calls.clear();
    click(QStringLiteral("tbrFile"), QStringLiteral("Save"));
    EXPECT_TRUE(Fakes().fileDialogs->calls.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("again\r\n"));
    EXPECT_FALSE(saveButtonEnabled());
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& path)
{
    // Prints to a PDF file at the given path, so printing can be checked without a real printer.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

TEST_F(ToolbarsTest, PrintAsksFirstAndLeavesTheWindowsAsTheyWere)
{
    const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
    int printersMade = 0;
    // Counts the printers made; answering No must make none.
    SetPrinterFactory([&] {
        ++printersMade;
        return PdfPrinter(pdf);
    });
    Form2* form = document();
    // The maximised frame, the box's size and its word wrap are recorded to compare after
    // printing.
    form->subWindow()->showMaximized();
    const QRect frameBefore = form->subWindow()->geometry();
    const QSize textBefore = form->RichTextBox1->size();
    const bool wrapBefore = form->RichTextBox1->WordWrap();

    // The queued answers are used in order: No for the first click, which stops after the
    // question, then Yes for the second.
    Fakes().messageBox->answers.push_back(vbNo);
    click(QStringLiteral("tbrFile"), QStringLiteral("Print"));
    EXPECT_EQ(printersMade, 0);
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, QStringLiteral("Do you want to print this entire HTML document?"));
    EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), int(vbYesNo));

    Fakes().messageBox->answers.push_back(vbYes);
    click(QStringLiteral("tbrFile"), QStringLiteral("Print"));
    EXPECT_EQ(printersMade, 1);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // Only the earlier question is counted, so printing a maximised window adds no message of its
    // own.
    EXPECT_EQ(Fakes().messageBox->calls.size(), 2) << "a maximised window prints without a message";
    EXPECT_TRUE(form->subWindow()->isMaximized());
    EXPECT_EQ(form->subWindow()->geometry(), frameBefore);
    EXPECT_EQ(form->RichTextBox1->size(), textBefore);
    EXPECT_EQ(form->RichTextBox1->WordWrap(), wrapBefore);
    EXPECT_EQ(form->RichTextBox1->Text(), kText);
}

TEST_F(ToolbarsTest, CutCopyAndPasteUseThePlainTextClipboard)
{
    Form2* form = document();
    // Stands in for the system clipboard, so Cut, Copy and Paste can be checked through its plain
    // text.
    FakeDesktop& desktop = *Fakes().desktop;
    click(QStringLiteral("tbrFile"), QStringLiteral("Copy"));
    EXPECT_EQ(desktop.clipboard, QStringLiteral("word"));
    EXPECT_EQ(form->RichTextBox1->Text(), kText);

    click(QStringLiteral("tbrFile"), QStringLiteral("Cut"));
    EXPECT_EQ(desktop.clipboard, QStringLiteral("word"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("x  y"));

    // Selects "x"; pasting "word" over it leaves the caret after the pasted text, at 0 + 4 = 4.
    form->RichTextBox1->select(0, 1);
    click(QStringLiteral("tbrFile"), QStringLiteral("Paste"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("word  y"));
    EXPECT_EQ(form->RichTextBox1->SelStart(), 4);

    // Cut with nothing selected empties the clipboard and leaves the text.
    click(QStringLiteral("tbrFile"), QStringLiteral("Cut"));
    EXPECT_EQ(desktop.clipboard, QString());
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("word  y"));
}

TEST_F(ToolbarsTest, PasteWithAnEmptyClipboardLeavesTheSelectionAlone)
{
    Form2* form = document();
    // With an empty clipboard, Paste must not replace the selection with nothing.
    Fakes().desktop->clipboard.clear();
    click(QStringLiteral("tbrFile"), QStringLiteral("Paste"));
    EXPECT_EQ(form->RichTextBox1->Text(), kText);
    EXPECT_EQ(form->RichTextBox1->SelText(), QStringLiteral("word"));
}

TEST_F(ToolbarsTest, FindFillsTheFindBoxFromTheSelectionOrTheLastSearch)
{
    // Offsets 2 to 7 select "table", which seeds the find box.
    Form2* form = document(QStringLiteral("a table here"), 2, 5);
    click(QStringLiteral("tbrFile"), QStringLiteral("Find"));
    frmFindReplace* dialog = DefaultInstance<frmFindReplace>::ifLoaded();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->txtFind->text(), QStringLiteral("table"));
    // The flag is set, and the document keeps its selection because no search has run yet.
    EXPECT_EQ(gFindFirstSearch, kFindTrue);
    EXPECT_EQ(form->RichTextBox1->SelText(), QStringLiteral("table")) << "no search yet";
    DefaultInstance<frmFindReplace>::unload();

    // With nothing selected, the find box takes the last search text and selects it all; the flag
    // is cleared first, so its value afterwards shows Find set it again.
    gLastFindText = QStringLiteral("older");
    gFindFirstSearch = 0;
    form->RichTextBox1->select(0, 0);
    click(QStringLiteral("tbrFile"), QStringLiteral("Find"));
    dialog = DefaultInstance<frmFindReplace>::ifLoaded();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtFind->text(), QStringLiteral("older"));
    EXPECT_EQ(dialog->txtFind->selectedText(), QStringLiteral("older"));
    EXPECT_EQ(gFindFirstSearch, kFindTrue);
}

TEST_F(ToolbarsTest, SpellcheckChecksTheActiveDocumentFromTheCaret)
{
    SpellerFiles files;
    // A dictionary with only the words "x" and "y", so "wurd" is the first unknown word from the
    // caret.
    files.affix = writeFile(QStringLiteral("dict/test.aff"), "SET UTF-8\n");
    files.dictionary = writeFile(QStringLiteral("dict/test.dic"), "2\nx\ny\n");
    files.custom = m_dir.filePath(QStringLiteral("dict/custom.dic"));
    SetSpellerFiles(files);
    Form2* form = document(QStringLiteral("x wurd y"), 0, 0);
    QString wordShown;
    // Records the word selected while the spell dialog is up, then rejects the dialog, so the text
    // is left unchanged.
    Fakes().modal->handlers.push_back([&](QDialog* dialog) {
        wordShown = ActiveForm()->RichTextBox1->SelText();
        dialog->reject();
        return int(QDialog::Rejected);
    });
    click(QStringLiteral("tbrFile"), QStringLiteral("Spellcheck"));
    SetSpellerFiles(std::nullopt);
    EXPECT_EQ(Fakes().modal->shown, QStringList({QStringLiteral("SpellDialog")}));
    EXPECT_EQ(wordShown, QStringLiteral("wurd"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("x wurd y"));
}

TEST_F(ToolbarsTest, ColorPickerInsertsTheHexValueOrNothingWhenCancelled)
{
    gTagCaseUpper = 0; // the colour is not a tag: its case stays
    Form2* form = document();
    Fakes().fileDialogs->colorAnswers.push_back(255); // pure red, red in the low byte
    click(QStringLiteral("tbrFile"), QStringLiteral("Color Picker"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("x #FF0000 y"));

    // Leftover text and no queued colour answer: the picker counts as cancelled, so nothing is
    // inserted and gColorCancelled reads "true".
    gPickedColorHex = QStringLiteral("left over");
    form->RichTextBox1->select(0, 1);
    click(QStringLiteral("tbrFile"), QStringLiteral("Color Picker"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("x #FF0000 y"));
    EXPECT_EQ(gColorCancelled, QStringLiteral("true"));

    Fakes().fileDialogs->colorAnswers.push_back(0x00A0FF); // red FF, green A0, blue 00
    form->RichTextBox1->select(0, 1);
    click(QStringLiteral("tbrFile"), QStringLiteral("Color Picker"));
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("#FFA000 #FF0000 y")) << "no digits left from before";
}

TEST_F(ToolbarsTest, FtpStartsTheConfiguredClientEvenWithoutADocument)
{
    // The FTP client's path comes from the Apps settings; no document is open when it starts.
    SaveSetting(QStringLiteral("Apps"), QStringLiteral("FTPClient"), QStringLiteral("/opt/ftp/client"));
    MainForm();
    click(QStringLiteral("tbrFile"), QStringLiteral("FTP"));
    ASSERT_EQ(Fakes().shell->started.size(), 1);
    EXPECT_EQ(Fakes().shell->started[0].first, QStringLiteral("/opt/ftp/client"));
}

// ---- Link toolbar ----

TEST_F(ToolbarsTest, LinkButtonsOpenTheirDialogs)
{
    recordDialogs();
    // A caption that is a saved file path, so Hyperlink and Image open their dialogs without the
    // save reminder.
    document(kText, 0, 0)->setCaption(m_dir.filePath(QStringLiteral("saved.htm")));
    // The Form Wizard button records -1, which stands for the whole wizard.
    const std::pair<const char*, const char*> cases[] = {
        {"Page Properties", "PageProperties"}, {"Hyperlink", "Hyperlink"},         {"Image", "Image"},
        {"Anchor", "Anchor"},                  {"Special Characters", "SpecialCharacters"},
        {"Table Wizard", "TableWizard"},       {"Form Wizard", "FormWizard -1"},   {"Bulleted List", "Bulleted"},
        {"Numbered List", "Numbered"},
    };
    for (const auto& [key, expected] : cases) {
        calls.clear();
        click(QStringLiteral("tbrLink"), QString::fromLatin1(key));
        EXPECT_EQ(calls, QStringList({QString::fromLatin1(expected)})) << key;
    }
    EXPECT_TRUE(Fakes().modal->shown.isEmpty()) << "a saved document needs no reminder";
}

TEST_F(ToolbarsTest, ListAndTableWizardButtonsOpenTheirDialogs)
{
    recordDialogs();
    document();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"tbrList", "Bulleted List", "Bulleted"},
        {"tbrList", "Numbered List", "Numbered"},
        {"tbrList", "Descriptive List", "Descriptive"},
        {"tbrTable", "Table Wizard", "TableWizard"},
    };
    for (const auto& [toolbar, key, expected] : cases) {
        calls.clear();
        click(QString::fromLatin1(toolbar), QString::fromLatin1(key));
        EXPECT_EQ(calls, QStringList({QString::fromLatin1(expected)})) << key;
    }
}

struct ReminderCase {
    const char* button;
    const char* setting; // nullptr: absent from the store
    bool untitled;
    bool reminds;
};

TEST_F(ToolbarsTest, HyperlinkAndImageRemindToSaveAnUntitledDocumentFirst)
{
    // Per these cases, an untitled document gets the reminder when SaveWarning is absent, empty or
    // "ON", but not when it is "off", "Off" or "no"; no saved document here gets one.
    const ReminderCase cases[] = {
        {"Hyperlink", nullptr, true, true},  {"Hyperlink", "off", true, false}, {"Hyperlink", nullptr, false, false},
        {"Hyperlink", "", true, true},       {"Image", "ON", true, true},       {"Image", "on", false, false},
        {"Image", "Off", true, false},       {"Image", "no", true, false},
    };
    recordDialogs();
    Form2* form = document();
    for (const ReminderCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + (c.setting ? c.setting : "(absent)") +
                     (c.untitled ? " untitled" : " saved"));
        calls.clear();
        Fakes().modal->shown.clear();
        // A fresh store for each case, so a SaveWarning written for the previous case is gone.
        freshStore();
        if (c.setting)
            misc(QStringLiteral("SaveWarning"), QString::fromLatin1(c.setting));
        form->setCaption(c.untitled ? QStringLiteral("Untitled:1") : m_dir.filePath(QStringLiteral("page.htm")));
        // Records the reminder and rejects it; the button's own dialog still opens afterwards, so
        // the calls list the reminder and then the button.
        Fakes().modal->handlers.push_back([this](QDialog* dialog) {
            calls << QStringLiteral("reminder");
            dialog->reject();
            return int(QDialog::Rejected);
        });
        click(QStringLiteral("tbrLink"), QString::fromLatin1(c.button));
        QStringList expected;
        if (c.reminds)
            expected << QStringLiteral("reminder");
        expected << QString::fromLatin1(c.button);
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(Fakes().modal->shown,
                  c.reminds ? QStringList({QStringLiteral("Save_warning")}) : QStringList());
        Fakes().modal->handlers.clear();
    }
}

TEST_F(ToolbarsTest, ReminderAnsweredYesSavesBeforeTheHyperlinkDialog)
{
    Form2* form = document();
    const QString path = m_dir.filePath(QStringLiteral("linked.htm"));
    Fakes().fileDialogs->saveAnswers.push_back(FileDialogAnswer{{path}, 1});
    QString captionSeen;
    // The recorder reads the caption at the moment the hyperlink dialog runs; seeing the saved
    // path there shows the save came first.
    InstallCommand(Cmd::LinkText, [&] { captionSeen = ActiveForm()->Caption(); });
    // Clicks the reminder's Command1 button, which in this test leads to the save through the
    // queued save answer.
    Fakes().modal->handlers.push_back([](QDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        return dialog->result();
    });
    click(QStringLiteral("tbrLink"), QStringLiteral("Hyperlink"));
    EXPECT_EQ(captionSeen, path);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(changed(form));
}

TEST_F(ToolbarsTest, FramesMakesAMaximisedFramesetPageThenOpensTheChooser)
{
    document();
    QString textSeen;
    bool maximisedSeen = false;
    bool changedSeen = true;
    int buildingSeen = -1;
    // Captures the active document as the Frames dialog starts: a new maximised page that begins
    // with the frameset declaration, counts as unchanged, and has gBuildingNewDoc back at 0.
    InstallCommand(Cmd::Frames, [&] {
        Form2* active = ActiveForm();
        textSeen = active->RichTextBox1->Text();
        maximisedSeen = active->subWindow()->isMaximized();
        changedSeen = changed(active);
        buildingSeen = gBuildingNewDoc;
    });
    click(QStringLiteral("tbrLink"), QStringLiteral("Frames"));
    // Frames opens a second untitled page beside the existing one.
    EXPECT_EQ(openCaptions(), QStringList({QStringLiteral("Untitled:1"), QStringLiteral("Untitled:2")}));
    EXPECT_TRUE(textSeen.startsWith(FramesetDeclaration())) << textSeen.toStdString();
    EXPECT_TRUE(maximisedSeen);
    EXPECT_FALSE(changedSeen);
    EXPECT_EQ(buildingSeen, 0);
}

TEST_F(ToolbarsTest, FormButtonsAndMenuItemsPresetTheirFieldType)
{
    recordDialogs();
    document();
    // Each form button presets a field type; the Form Wizard drop-down items on the link toolbar
    // map to the same numbers.
    const std::pair<const char*, int> buttons[] = {
        {"Form Wizard", -1},       {"Form Textbox", 0},       {"Form Textarea", 1},      {"Form Checkbox", 4},
        {"Form Radio Button", 5},  {"Form Pulldown Menu", 2}, {"Form Image", 6},         {"Form Submit button", 8},
        {"Form Password box", 3},
    };
    for (const auto& [key, type] : buttons) {
        calls.clear();
        click(QStringLiteral("tbrForm"), QString::fromLatin1(key));
        EXPECT_EQ(calls, QStringList({QStringLiteral("FormWizard %1").arg(type)})) << key;
    }
    const std::pair<const char*, int> items[] = {
        {"Textbox", 0},  {"Textarea", 1},    {"Passwordbox", 3}, {"Checkbox", 4},
        {"Radiobutton", 5}, {"Dropdownmenu", 2}, {"Formimage", 6},  {"Submitbutton", 8},
    };
    for (const auto& [key, type] : items) {
        calls.clear();
        choose(QStringLiteral("tbrLink"), QStringLiteral("Form Wizard"), QString::fromLatin1(key));
        EXPECT_EQ(calls, QStringList({QStringLiteral("FormWizard %1").arg(type)})) << key;
    }
    // The whole wizard again after single fields.
    calls.clear();
    click(QStringLiteral("tbrLink"), QStringLiteral("Form Wizard"));
    EXPECT_EQ(calls, QStringList({QStringLiteral("FormWizard -1")}));
}

TEST_F(ToolbarsTest, BrowserButtonsPreviewInTheirBrowser)
{
    // The page is written and opened so the browsers can be given its file path.
    const QString page = writeFile(QStringLiteral("site/page.htm"), "<P>x</P>");
    ASSERT_TRUE(OpenDocumentFile(page));
    SaveSetting(QStringLiteral("Apps"), QStringLiteral("Browser"), QStringLiteral("/opt/one/browser"));
    SaveSetting(QStringLiteral("Apps"), QStringLiteral("Browser2"), QStringLiteral("/opt/two/browser"));
    Fakes().desktopIntegration->browser = QStringLiteral("/usr/bin/webbrowser");
    click(QStringLiteral("tbrLink"), QStringLiteral("Browser1"));
    click(QStringLiteral("tbrLink"), QStringLiteral("Browser2"));
    // Browser #1 is the desktop's own by default.
    EXPECT_EQ(Fakes().shell->started, QList({qMakePair(QStringLiteral("/usr/bin/webbrowser"), QStringList({page})),
                                             qMakePair(QStringLiteral("/opt/two/browser"), QStringList({page}))}));
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
}

TEST_F(ToolbarsTest, ColorTagsColoursScriptsByTheirCaptionInAnyLetterCase)
{
    // Default colours are set, so the tag colour can be compared with kDefaultTagColor.
    gTagColor = kDefaultTagColor;
    gCommentColor = kDefaultCommentColor;
    const QColor grey(159, 159, 159);
    const QString text = QStringLiteral("# note\r\n<B>x</B>");
    // Gives an invalid QColor when no foreground is set at that position, so uncoloured text
    // compares unequal to any real colour.
    auto colourAt = [](Form2* form, qint64 position) {
        const QTextCharFormat f = TagColorFormatAt(form->RichTextBox1, position);
        return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
    };

    Form2* script = document(text, 0, 0);
    // A caption ending in ".CGI" marks a script in any letter case: the "# note" line turns grey,
    // and the <B> at offset 8 (after the 6 characters and the CRLF) is not given the tag colour.
    script->setCaption(m_dir.filePath(QStringLiteral("run.CGI")));
    click(QStringLiteral("tbrLink"), QStringLiteral("Color Tags"));
    EXPECT_EQ(colourAt(script, 2), grey) << "a script's # comment";
    EXPECT_NE(colourAt(script, 8), ColorFromNumber(kDefaultTagColor));

    // The same text under an .htm caption is coloured as HTML instead: no grey comment, and the
    // tag gets the tag colour.
    Form2* page = document(text, 0, 0);
    page->setCaption(m_dir.filePath(QStringLiteral("page.htm")));
    click(QStringLiteral("tbrLink"), QStringLiteral("Color Tags"));
    EXPECT_NE(colourAt(page, 2), grey);
    EXPECT_EQ(colourAt(page, 8), ColorFromNumber(kDefaultTagColor)) << "an HTML tag";
    // After colouring, the text box is visible again and the busy state is off.
    EXPECT_FALSE(page->RichTextBox1->isHidden());
    EXPECT_FALSE(Fakes().desktop->busy);
}

// ---- Custom toolbar ----

struct CustomCase {
    int position;
    const char* start;
    const char* end;
    bool upper;
    bool selected;
    const char* expected;
};

TEST_F(ToolbarsTest, CustomButtonsInsertTheirConfiguredTexts)
{
    // With lower case set, the whole start text is lowered, attribute values included; an empty
    // end text replaces the selection; with both texts empty the selection is simply deleted.
    const CustomCase cases[] = {
        {2, "<B>", "</B>", true, true, "x <B>word</B> y"},
        {2, "<B>", "", true, true, "x <B> y"},
        {2, "<B>", "", false, false, "x <b>word y"},
        {2, "<FONT Face=\"Arial\">", "</FONT>", false, true, "x <font face=\"arial\">word</font> y"},
        {1, "<HR>", "", true, false, "x <HR>word y"},
        {5, "Signed", "", true, true, "x Signed y"},
        {3, "", "", true, true, "x  y"},
    };
    for (const CustomCase& c : cases) {
        SCOPED_TRACE(c.position);
        freshStore();
        // Decoys under the neighbouring numbers: the button reads position + 3 only.
        for (int n = 3; n <= 9; ++n) {
            SaveSetting(QStringLiteral("Toolbox"), QStringLiteral("ButtonInsText%1").arg(n), QStringLiteral("[wrong]"));
            SaveSetting(QStringLiteral("Toolbox"), QStringLiteral("ButtonIns2Text%1").arg(n), QStringLiteral("[/wrong]"));
        }
        // Example: position 2 reads ButtonInsText5 and ButtonIns2Text5.
        const int n = c.position + 3;
        SaveSetting(QStringLiteral("Toolbox"), QStringLiteral("ButtonInsText%1").arg(n), QString::fromLatin1(c.start));
        SaveSetting(QStringLiteral("Toolbox"), QStringLiteral("ButtonIns2Text%1").arg(n), QString::fromLatin1(c.end));
        gTagCaseUpper = c.upper ? 1 : 0;
        Form2* form = document(kText, 2, c.selected ? 4 : 0);
        // Custom buttons are run by their position on the toolbar.
        MainForm()->tbrCustom->Buttons(c.position)->trigger();
        EXPECT_EQ(form->RichTextBox1->Text(), QString::fromLatin1(c.expected));
        discard(form);
    }
}

TEST_F(ToolbarsTest, CustomTooltipsComeFromTheSettings)
{
    // Positions 1 and 5 take their tips from ButtonTextTip4 and ButtonTextTip8, the same position
    // + 3 numbering as the inserted texts.
    SaveSetting(QStringLiteral("Toolbox"), QStringLiteral("ButtonTextTip4"), QStringLiteral("Bold text"));
    SaveSetting(QStringLiteral("Toolbox"), QStringLiteral("ButtonTextTip8"), QStringLiteral("Signature"));
    SaveSetting(QStringLiteral("Directory"), QStringLiteral("WorkingDirectory"), m_dir.path());
    SaveSetting(QStringLiteral("Directory"), QStringLiteral("ImageDirectory"), m_dir.path());
    MainForm();
    // Loading the settings after the frame exists applies the stored tips to its custom buttons.
    LoadSettings();
    EXPECT_EQ(MainForm()->tbrCustom->Buttons(1)->toolTip(), QStringLiteral("Bold text"));
    EXPECT_EQ(MainForm()->tbrCustom->Buttons(5)->toolTip(), QStringLiteral("Signature"));
}

} // namespace
