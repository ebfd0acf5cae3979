/*
 * Tests the options dialog OptionsFrm and the parts it works with: the custom-menu dialog, the
 * folder dialog, and free helpers for numbers, font sizes, favourites and button keys. Each test
 * calls open(), which unloads any loaded dialogs and flushes deferred deletes, so
 * DefaultInstance<OptionsFrm>::get() builds a form that loads its controls from the store as it is
 * now. The test then edits controls and presses OK (Command3) or Cancel (Command4). It reads keys
 * back through stored(), whose kAbsent default tells a missing key from an empty one. File, colour
 * and font choosers, message boxes, help and modal dialogs are answered from queues in Fakes(),
 * which also record each call.
 */
#include "settings/OptionsFrm.h"

#include "support/FakeFilePane.h"
#include "mainwindow/MDIForm1.h"
#include "platform/DefaultInstance.h"
#include "settings/CustomMenufrm.h"
#include "settings/DirForm.h"
#include "settings/Pickers.h"
#include "settings/SettingsFixture.h"
#include "settings/UpDown.h"
#include "support/TestPlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// stored() returns this text only for a key the store does not hold, since no test stores it.
const QString kAbsent = QStringLiteral("<absent>");
// Owner read, write and execute, so the Browse buttons accept a file made with these bits as a
// program.
constexpr QFile::Permissions kProgramPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// The text OK shows when the override box is ticked but the Browser #1 box is empty.
const QString kEmptyBrowserMessage =
    QStringLiteral("If you are overriding the default broswer, you must enter the path and filename of a different "
                   "browser in the Browser #1 input box.");

// The answer the next open-file dialog gives: one chosen path.
FileDialogAnswer ChosenFile(const QString& path)
{
    FileDialogAnswer answer;
    answer.paths = {path};
    return answer;
}

// The list's lines in row order, so whole lists can be compared at once.
QStringList ListLines(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

class OptionsFrmTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // A pane pointer left by another test would make OK dock that pane. MainFormLoaded() is
        // checked first, so the main window is not created just to clear it.
        if (MainFormLoaded())
            MainForm()->FilePane = nullptr;
        gChosenFolder.clear();
        // Shared colour-picker state is reset so a pick in one test cannot carry into the next.
        gColorCancelled.clear();
        gPickedColor = 0;
    }

    void TearDown() override
    {
        // Dialogs are unloaded before the fixture's own teardown runs.
        closeDialogs();
        if (MainFormLoaded())
            MainForm()->FilePane = nullptr;
        gChosenFolder.clear();
        gColorCancelled.clear();
        SettingsFixture::TearDown();
    }

    // Unloading uses deleteLater, which runs only when deferred-delete events are sent. The tests
    // run no event loop, so they send those events here.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void closeDialogs()
    {
        // The two child dialogs are unloaded before the options dialog itself.
        if (DefaultInstance<CustomMenufrm>::loaded())
            DefaultInstance<CustomMenufrm>::unload();
        if (DirFormLoaded())
            DefaultInstance<DirForm>::unload();
        if (DefaultInstance<OptionsFrm>::loaded())
            DefaultInstance<OptionsFrm>::unload();
        flush();
    }

    // A fresh opening, loaded from the store as it is now.
    static OptionsFrm* open()
    {
        // Without this, get() would return the previous form with its edited controls instead of
        // loading from the store.
        closeDialogs();
        return DefaultInstance<OptionsFrm>::get();
    }

    static void ok(OptionsFrm* form)
    {
        // Command3 is OK. A successful OK unloads the form, and the flush then makes loaded()
        // false; a refused OK leaves the form loaded.
        form->Command3->click();
        flush();
    }

    // GetSetting returns kAbsent only for a missing key, so an empty stored value reads as "".
    static QString stored(const QString& section, const QString& key) { return GetSetting(section, key, kAbsent); }
};

// ---- Tabs, captions and names ----

TEST_F(OptionsFrmTest, TabStripShowsSixPagesInOrder)
{
    // Each page is the Picture2 widget of the same index, named Picture2_0 to Picture2_5, and the
    // captions keep their padding spaces.
    OptionsFrm* form = open();
    EXPECT_EQ(form->objectName(), "OptionsFrm");
    EXPECT_EQ(form->windowTitle(), "Options");
    ASSERT_EQ(form->TabStrip1->count(), 6);
    const QStringList texts = {" General ",      " Previewers/Applications ", " Custom Buttons ",
                               " Favorite URLs ", " Menu System ",             " HTML tags "};
    for (int tab = 0; tab < 6; ++tab) {
        EXPECT_EQ(form->TabStrip1->tabText(tab), texts[tab]);
        EXPECT_EQ(form->TabStrip1->widget(tab), form->Picture2[tab]);
        EXPECT_EQ(form->Picture2[tab]->objectName(), QStringLiteral("Picture2_%1").arg(tab));
    }
    EXPECT_EQ(form->TabStrip1->currentIndex(), 0);
}

TEST_F(OptionsFrmTest, ClickingATabBringsItsPageForwardAndKeepsTheButtons)
{
    OptionsFrm* form = open();
    // The form is shown so that isVisible() reports what the tab widget hides.
    form->show();
    QTabBar* bar = form->TabStrip1->tabBar();
    // This order visits every tab once and never in sequence, so a page shown by an earlier click
    // must be hidden again.
    for (int tab : {3, 1, 5, 0, 4, 2}) {
        // Clicking the centre of the tab's rectangle goes through the tab bar as a mouse would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        EXPECT_EQ(form->TabStrip1->currentWidget(), form->Picture2[tab]) << tab;
        for (int other = 0; other < 6; ++other)
            EXPECT_EQ(form->Picture2[other]->isVisible(), other == tab) << tab << " " << other;
        // OK, Cancel and Help sit outside the pages and stay visible on every tab.
        EXPECT_TRUE(form->Command3->isVisible());
        EXPECT_TRUE(form->Command4->isVisible());
        EXPECT_TRUE(form->Command20->isVisible());
    }
    form->hide();
}

TEST_F(OptionsFrmTest, ControlsCarryTheirNamesAndCaptions)
{
    OptionsFrm* form = open();
    const QList<std::pair<const char*, QString>> captions = {
        {"Command3", "&OK"},
        {"Command4", "&Cancel"},
        {"Command1", "Browse..."},
        {"Command9", "Browse..."},
        {"Command23", "more"},
        {"chkBold", "Bold"},
        {"Check20", "Open most recently used document on startup"},
        {"Check13", "Open new document on startup"},
        {"Check4", "Show the Tip of the Day at startup"},
        {"Check14", "Cascade documents when opening them"},
        {"Check9", "Start new documents with a blank page"},
        {"Check12", "Show Page Properties for each new document"},
        {"Check18", "Align File List on left side"},
        {"Check7", "Use Beginner Table Wizard"},
        {"Check6", "Word Wrap"},
        {"Check15", "Show File List"},
        {"Check3", "Show properties box when inserting <HR> Horizontal line"},
        {"Command2", "Browse..."},
        {"Command17", "Browse..."},
        {"Check21", "Override default"},
        {"Command16", "Browse..."},
        {"Command7", "Browse..."},
        {"Command8", "Browse..."},
        {"Command5", "&Save Custom Button"},
        {"Command11", "&Replace/Insert URL"},
        {"Option6", "Minimal -"},
        {"Option5", "Typical -"},
        {"Option3", "Maximum -"},
        {"Option4", "Custom -"},
        {"Check19", "Use ending </P> tag when inserting <P>"},
        {"Check17", "Automatically insert carriage return when <BR> tag is inserted"},
        {"Check16", "Use <DIV align=> tag instead of <P align=> tag"},
        {"Check8", "Use uppercase HTML tags"},
        {"Check5", "Use Colored Tags"},
        {"Check1", "Quoted items"},
        {"Check2", "Table Tags"},
        {"Check10", "Comment Tags"},
        {"Check11", "Italic"},
        {"Command24", "more"},
    };
    // findChild finds each control by objectName, so names and captions are checked together; the
    // ASSERT stops before text() is called on a null pointer.
    for (const auto& [name, caption] : captions) {
        auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption) << name;
    }
    const QList<std::pair<const char*, QString>> frames = {
        {"Frame4", "Startup"},           {"Frame8", "Miscellaneous"},        {"Frame1", "Browsers/Previewers"},
        {"Frame2", "Helper Applications"}, {"Frame6", "Custom buttons"},     {"Frame7", "Favorite URLs"},
        {"Frame5", "Pick Menu System"},  {"Frame3", "Colored Tag settings"},
    };
    for (const auto& [name, title] : frames) {
        auto* frame = form->findChild<QGroupBox*>(QString::fromLatin1(name));
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->title(), title) << name;
    }
    const QList<std::pair<const char*, QString>> tips = {
        {"Text1", "This is the folder where you store your HTML files"},
        {"Text6", "This is the folder where you store your images"},
        {"Combo3", "This is the screen font you wish to use in Quorvan's document window"},
        {"Command23", "Click here to browse for more Fonts"},
        {"Text5", "This is the size of Quorvan's screen font"},
    };
    for (const auto& [name, tip] : tips) {
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->toolTip(), tip) << name;
    }
    for (const char* name : {"Text1", "Text6", "Text5", "Text13", "Text4", "Text9", "Text7", "Text8", "Text10",
                             "Text3", "txtCustButtToolTip", "txtCustButtInsText", "txtCustButtEndText"})
        EXPECT_NE(form->findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"Combo1", "Combo3", "cmboCustomButtons"})
        EXPECT_NE(form->findChild<QComboBox*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_NE(form->findChild<QListWidget*>(QStringLiteral("List1")), nullptr);
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("UpDown1")), nullptr);
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("UpDown2")), nullptr);
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("Picture1")), nullptr);
    EXPECT_NE(form->findChild<QWidget*>(QStringLiteral("Picture3")), nullptr);
    EXPECT_EQ(form->Label11->text(), "HTML tags");
    EXPECT_EQ(form->Label28->text(), "Font:");
    // Four colour swatches, named Label27_0 to Label27_3, share one caption and one tooltip.
    ASSERT_EQ(form->Label27.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form->Label27[i]->objectName(), QStringLiteral("Label27_%1").arg(i));
        EXPECT_EQ(form->Label27[i]->text(), "Select");
        EXPECT_EQ(form->Label27[i]->toolTip(), "Click to select color...");
    }
}

TEST_F(OptionsFrmTest, TheFontBoxesListTheirOwnNamesFirstThenTheInstalledFamilies)
{
    OptionsFrm* form = open();
    // The eleven fixed names come first, in this order, and then each installed family not among
    // them; both font boxes must hold the same list.
    const QStringList names = {"Terminal", "MS Serif",    "MS Sans Serif",   "Courier",   "Symbol",  "Modern",
                               "Arial",    "Courier New", "Times New Roman", "Wingdings", "CG Times"};
    QStringList expected = names;
    for (const QString& family : InstalledFontFamilies()) {
        if (!names.contains(family))
            expected << family;
    }
    for (QComboBox* box : {form->Combo3, form->Combo1}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(items, expected) << box->objectName().toStdString();
    }
    EXPECT_TRUE(form->Combo3->isEditable()); // a stored name that is not listed still shows
}

// ---- Opening ----

TEST_F(OptionsFrmTest, FirstOpeningShowsTheDefaults)
{
    OptionsFrm* form = open();
    // With an empty store both folder boxes show the home folder.
    EXPECT_EQ(form->Text1->text(), QDir::homePath());
    EXPECT_EQ(form->Text6->text(), QDir::homePath());
    // The default font, or where it is not installed the desktop's fixed-width font in its place.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QString fixedFamily = QFontInfo(fixed).family();
    const bool installed = InstalledFontFamilies().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive);
    EXPECT_EQ(form->Combo3->currentText(), installed ? QStringLiteral("MS Sans Serif") : fixedFamily);
    EXPECT_EQ(form->Combo1->currentText(), installed ? QStringLiteral("MS Sans Serif") : fixedFamily);
    // The size follows the same choice: 10 for the default font, otherwise the fixed font's point
    // size rounded.
    EXPECT_EQ(form->Text5->text(), installed ? QStringLiteral("10") : QString::number(qRound(fixed.pointSizeF())));
    EXPECT_EQ(form->Text13->text(), "4");
    EXPECT_EQ(form->Text9->text(), "c:\\");
    EXPECT_EQ(form->Text7->text(), "c:\\");
    EXPECT_EQ(form->Text8->text(), "c:\\");
    EXPECT_EQ(form->Text10->text(), "c:\\");
    // With the override off, the Browser #1 box shows the words default browser, greyed out, and
    // its Browse button is disabled.
    EXPECT_EQ(form->Text4->text(), "default browser");
    EXPECT_FALSE(form->Text4->isEnabled());
    EXPECT_FALSE(form->Command2->isEnabled());
    EXPECT_FALSE(form->Check21->isChecked());
    EXPECT_TRUE(form->Option5->isChecked());
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_EQ(form->cmboCustomButtons->count(), 5);
    EXPECT_EQ(form->cmboCustomButtons->itemText(0), "Button 1");
    EXPECT_EQ(form->cmboCustomButtons->itemText(4), "Button 5");
    // Five button entries and none chosen, so the three custom-button boxes start empty.
    EXPECT_EQ(form->cmboCustomButtons->currentIndex(), -1);
    EXPECT_TRUE(form->txtCustButtToolTip->text().isEmpty());

    // Each box's tick with nothing stored. Check4 opens ticked with no TipOfTheDay key, although
    // an empty stored value clears it, as the letter-case test shows.
    const QList<std::pair<QCheckBox*, bool>> boxes = {
        {form->chkBold, false}, {form->Check3, true},   {form->Check4, true},   {form->Check15, true},
        {form->Check6, true},   {form->Check7, true},   {form->Check8, true},   {form->Check9, false},
        {form->Check12, true},  {form->Check13, true},  {form->Check20, false}, {form->Check14, false},
        {form->Check18, false}, {form->Check19, true},  {form->Check16, false}, {form->Check17, false},
        {form->Check5, true},   {form->Check1, true},   {form->Check2, true},   {form->Check10, true},
        {form->Check11, false},
    };
    for (const auto& [box, ticked] : boxes)
        EXPECT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
}

TEST_F(OptionsFrmTest, OpeningFillsTheBoxesFromTheStore)
{
    SaveSetting("Directory", "WorkingDirectory", "/home/u/site");
    SaveSetting("Directory", "ImageDirectory", "/home/u/site/img");
    SaveSetting("Font", "FontName", "DejaVu Sans Mono");
    SaveSetting("Font", "FontSize", "14");
    SaveSetting("Font", "HTMLTagFont", "DejaVu Serif");
    SaveSetting("Apps", "Browser2", "/usr/bin/b2");
    SaveSetting("Apps", "ImageMapper", "/usr/bin/gimp");
    SaveSetting("Apps", "FTPClient", "/usr/bin/ftp");
    SaveSetting("Apps", "PrinterProgram", "/usr/bin/lpr");
    SaveSetting("Startup", "NumberOfMRUFiles", "7");
    OptionsFrm* form = open();
    EXPECT_EQ(form->Text1->text(), "/home/u/site");
    EXPECT_EQ(form->Text6->text(), "/home/u/site/img");
    EXPECT_EQ(form->Combo3->currentText(), "DejaVu Sans Mono");
    EXPECT_EQ(form->Combo1->currentText(), "DejaVu Serif");
    EXPECT_EQ(form->Text5->text(), "14");
    EXPECT_EQ(form->Text9->text(), "/usr/bin/b2");
    EXPECT_EQ(form->Text8->text(), "/usr/bin/gimp");
    EXPECT_EQ(form->Text10->text(), "/usr/bin/ftp");
    EXPECT_EQ(form->Text7->text(), "/usr/bin/lpr");
    EXPECT_EQ(form->Text13->text(), "7");
}

TEST_F(OptionsFrmTest, FontBoxesShowTheFontInUseAndKeepTheStoredOneUntilChanged)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QString fixedFamily = QFontInfo(fixed).family();
    // A fixed font whose size rounds to 0 would make the size check meaningless, so the test stops
    // there.
    ASSERT_GT(qRound(fixed.pointSizeF()), 0);
    const QString missing = QStringLiteral("No Such Font 98");
    SaveSetting("Font", "FontName", missing);
    SaveSetting("Font", "HTMLTagFont", missing);
    // A stored name that is not installed is shown as the fixed-width family and its size.
    OptionsFrm* form = open();
    EXPECT_EQ(form->Combo3->currentText(), fixedFamily);
    EXPECT_EQ(form->Text5->text(), QString::number(qRound(fixed.pointSizeF())));
    EXPECT_EQ(form->Combo1->currentText(), fixedFamily);
    // An untouched OK writes back the stored name, not the family shown, and stores no size
    // because none was stored or typed.
    ok(form);
    EXPECT_EQ(stored("Font", "FontName"), missing);
    EXPECT_EQ(stored("Font", "FontSize"), kAbsent);
    EXPECT_EQ(stored("Font", "HTMLTagFont"), missing);

    // What the user changes is stored: a size alone, then the fonts.
    form = open();
    // Changing only the size stores the size and still keeps the stored, uninstalled name.
    form->Text5->setText(QStringLiteral("16"));
    ok(form);
    EXPECT_EQ(stored("Font", "FontName"), missing);
    EXPECT_EQ(stored("Font", "FontSize"), "16");
    const QString installed = InstalledFontFamilies().value(0);
    form = open();
    // The name box still shows the fixed family, now with the stored size 16.
    EXPECT_EQ(form->Combo3->currentText(), fixedFamily);
    EXPECT_EQ(form->Text5->text(), "16");
    // Choosing an installed family in both boxes replaces the two stored names on OK.
    form->Combo3->setCurrentText(installed);
    form->Combo1->setCurrentText(installed);
    ok(form);
    EXPECT_EQ(stored("Font", "FontName"), installed);
    EXPECT_EQ(stored("Font", "HTMLTagFont"), installed);
    EXPECT_EQ(stored("Font", "FontSize"), "16");
}

TEST_F(OptionsFrmTest, TipOfTheDayIgnoresLetterCase)
{
    // on in any letter case ticks the box; any other text, including on with a trailing space,
    // clears it.
    const QList<std::pair<QString, bool>> cases = {
        {"on", true}, {"ON", true}, {"On", true}, {"off", false}, {"", false}, {"on ", false}, {"yes", false},
    };
    for (const auto& [value, ticked] : cases) {
        SaveSetting("Miscellaneous", "TipOfTheDay", value);
        EXPECT_EQ(open()->Check4->isChecked(), ticked) << value.toStdString();
    }
}

TEST_F(OptionsFrmTest, MenuLevelSelectsItsOptionButton)
{
    // MenuOptionForLevel maps the four exact lowercase level words to option names, and empty text
    // to Option5. Anything else maps to "", and then no option button is checked.
    const QList<std::pair<QString, QString>> cases = {
        {"beginner", "Option6"}, {"intermediate", "Option5"}, {"", "Option5"},    {"advanced", "Option3"},
        {"custom", "Option4"},   {"Custom", ""},              {"advanced ", ""}, {"expert", ""},
    };
    for (const auto& [level, option] : cases) {
        EXPECT_EQ(MenuOptionForLevel(level), option) << level.toStdString();
        SaveSetting("Menu", "MenuSystem", level);
        OptionsFrm* form = open();
        for (QRadioButton* button : {form->Option6, form->Option5, form->Option3, form->Option4})
            EXPECT_EQ(button->isChecked(), button->objectName() == option)
                << level.toStdString() << " " << button->objectName().toStdString();
    }
}

TEST_F(OptionsFrmTest, AnUnknownMenuLevelIsStoredUnchanged)
{
    // An unrecognised level checks no option, and OK writes the stored text back unchanged.
    SaveSetting("Menu", "MenuSystem", "Expert");
    ok(open());
    EXPECT_EQ(stored("Menu", "MenuSystem"), "Expert");
}

// ---- Start-up pair ----

TEST_F(OptionsFrmTest, BothStartUpBoxesStoredOnOpenWithOnlyTheRecentFile)
{
    // With both start-up flags stored on, only the recent-file box is ticked, and OK writes
    // StartNewDoc back as 0.
    SaveSetting("Miscellaneous", "StartNewDoc", "1");
    SaveSetting("Miscellaneous", "OpenMRUDoc", "1");
    OptionsFrm* form = open();
    EXPECT_TRUE(form->Check20->isChecked());
    EXPECT_FALSE(form->Check13->isChecked());
    ok(form);
    EXPECT_EQ(stored("Miscellaneous", "StartNewDoc"), "0");
    EXPECT_EQ(stored("Miscellaneous", "OpenMRUDoc"), "1");
}

TEST_F(OptionsFrmTest, TickingOneStartUpBoxClearsTheOther)
{
    OptionsFrm* form = open();
    ASSERT_TRUE(form->Check13->isChecked());
    // Ticking either box clears the other.
    form->Check20->click();
    EXPECT_TRUE(form->Check20->isChecked());
    EXPECT_FALSE(form->Check13->isChecked());
    form->Check13->click();
    EXPECT_TRUE(form->Check13->isChecked());
    EXPECT_FALSE(form->Check20->isChecked());
    // Clearing one leaves the other alone; both may be clear.
    form->Check13->click();
    EXPECT_FALSE(form->Check13->isChecked());
    EXPECT_FALSE(form->Check20->isChecked());
}

// ---- Override and browser #1 ----

TEST_F(OptionsFrmTest, OverrideOffShowsDefaultBrowserAndKeepsTheStoredBrowserOne)
{
    // With the override off the box shows the default-browser words, but OK keeps the stored
    // Browser value rather than those words and writes Override as 0.
    SaveSetting("Apps", "Browser", "/usr/bin/firefox");
    OptionsFrm* form = open();
    EXPECT_EQ(form->Text4->text(), "default browser");
    ok(form);
    // The greyed text stands in for the desktop's browser; it is no program.
    EXPECT_EQ(stored("Apps", "Browser"), "/usr/bin/firefox");
    EXPECT_EQ(stored("Apps", "Override"), "0");
}

TEST_F(OptionsFrmTest, OverrideTickedAndABrowserTypedStoresIt)
{
    const struct {
        const char* name;
        const char* override; // nullptr: absent
        const char* typed;
        const char* stored;
    } cases[] = {
        {"ticked at once", nullptr, "/opt/web/browser", "/opt/web/browser"},
        {"cleared and ticked again", "1", "/opt/web/other", "/opt/web/other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store file, so the first case's Override and browser cannot
        // change what the second case opens with.
        SetSettingsFileForTesting(m_dir.filePath(QStringLiteral("store-%1.ini").arg(c.name)));
        SaveSetting("Apps", "Browser", "/usr/bin/firefox");
        if (c.override)
            SaveSetting("Apps", "Override", c.override);
        OptionsFrm* form = open();
        // With Override stored as 1 the box opens ticked; clearing it first means the next click
        // always ticks it.
        if (form->Check21->isChecked())
            form->Check21->click();
        // Ticking enables Text4 and empties it, so the typed path replaces whatever the box
        // showed.
        form->Check21->click();
        form->Text4->setText(QString::fromLatin1(c.typed));
        ok(form);
        EXPECT_EQ(stored("Apps", "Browser"), c.stored);
        EXPECT_EQ(stored("Apps", "Override"), "1");
    }

    // Cleared again before OK: the greyed stand-in is not stored, nor what was typed.
    OptionsFrm* form = open();
    // The loop's last store has Override 1, so this click clears the box, and OK then keeps the
    // browser the loop stored.
    form->Check21->click();
    ASSERT_FALSE(form->Check21->isChecked());
    ok(form);
    EXPECT_EQ(stored("Apps", "Browser"), "/opt/web/other");
    EXPECT_EQ(stored("Apps", "Override"), "0");
}

// Every key of a store file with its value, as the file holds it.
QMap<QString, QString> StoredKeys(const QByteArray& bytes)
{
    QMap<QString, QString> keys;
    // Keys come from the parsed file rather than from GetSetting, so defaults never appear in the
    // result.
    const IniDocument document = IniDocument::parse(bytes);
    for (const IniDocument::Section& section : document.sections()) {
        for (const auto& [key, value] : section.entries)
            keys.insert(section.name + QLatin1Char('/') + key, value);
    }
    return keys;
}

// What every key the program knows reads as, defaults included.
QMap<QString, QString> SettingReadings()
{
    QMap<QString, QString> readings;
    // SettingText gives each setting's value as the program reads it, default included.
    for (const SettingRow& row : SettingTable())
        readings.insert(row.section + QLatin1Char('/') + row.key, SettingText(row.setting));
    for (const SettingFamilyRow& row : SettingFamilyTable()) {
        // A numbered family is covered for at most 25 numbers from its first: a family numbered 1
        // to 100 is checked for 1 to 25.
        for (int n = row.first; n <= std::min(row.last, row.first + 24); ++n)
            readings.insert(row.section + QLatin1Char('/') + SettingFamilyKey(row.family, n),
                            SettingText(row.family, n));
    }
    return readings;
}

TEST_F(OptionsFrmTest, AnUnchangedOkKeepsEverySetting)
{
    const struct {
        const char* name;
        const char* file; // nullptr: no store file yet
    } cases[] = {
        {"a fresh store", nullptr},
        {"chosen programs",
         "[Apps]\nBrowser=/opt/web/browser\nBrowser2=/opt/web/second\nFTPClient=/opt/net/ftp client\n"
         "ImageMapper=/opt/art/paint\nPrinterProgram=/usr/bin/lpr\n"},
        {"a chosen browser overriding the desktop's", "[Apps]\nOverride=1\nBrowser=/opt/web/browser\n"},
        {"a chosen level and tag case", "[Menu]\nMenuSystem=advanced\n[Miscellaneous]\nTagCase=lower\n"},
        {"stand-ins an earlier version stored",
         "[Apps]\nBrowser=default browser\nBrowser2=C:\\\nFTPClient=c:\\\nImageMapper=c:\\\nOverride=0\n"},
    };
    // These keys must stay out of the store after OK if they were out of it before.
    const QStringList neverChosen = {"Apps/Browser", "Apps/Browser2", "Apps/FTPClient", "Apps/ImageMapper",
                                  "Apps/PrinterProgram", "Menu/MenuSystem"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate folder for each case gives each case its own store file.
        m_storePath = m_dir.filePath(QStringLiteral("%1/Quorvan.ini").arg(QString::fromLatin1(c.name)));
        SetSettingsFileForTesting(m_storePath);
        if (c.file)
            writeStoreFile(c.file);
        // Both snapshots are taken before the dialog opens: the keys as the file holds them, and
        // each setting as the program reads it.
        const QMap<QString, QString> keysBefore = StoredKeys(readStoreFile());
        const QMap<QString, QString> readingsBefore = SettingReadings();

        ok(open());
        // If a check refused OK, the form would stay loaded and the comparison below would prove
        // nothing.
        ASSERT_FALSE(DefaultInstance<OptionsFrm>::loaded());

        // The file OK wrote is taken up again so that SettingReadings sees it.
        reopenStore();
        const QMap<QString, QString> keysAfter = StoredKeys(readStoreFile());
        const QMap<QString, QString> readingsAfter = SettingReadings();
        // Every key present before must still hold its text. Keys OK adds are allowed, except the
        // never-chosen ones checked below.
        for (auto key = keysBefore.begin(); key != keysBefore.end(); ++key)
            EXPECT_EQ(keysAfter.value(key.key(), kAbsent), key.value()) << key.key().toStdString();
        for (auto reading = readingsBefore.begin(); reading != readingsBefore.end(); ++reading)
            EXPECT_EQ(readingsAfter.value(reading.key()), reading.value()) << reading.key().toStdString();
        // What the dialog shows for a program or a level never chosen is not stored either.
        for (const QString& key : neverChosen) {
            if (!keysBefore.contains(key))
                EXPECT_FALSE(keysAfter.contains(key)) << key.toStdString() << " = "
                                                      << keysAfter.value(key).toStdString();
        }
    }
}

TEST_F(OptionsFrmTest, OverrideOnlyForExactlyOne)
{
    SaveSetting("Apps", "Browser", "/usr/bin/firefox");
    // Only the exact text 1 turns the override on. With it off, Text4 and Command2 are disabled
    // and Text4 shows the default-browser words.
    const QList<std::pair<QString, bool>> cases = {{"1", true}, {"0", false}, {"yes", false}, {"", false}};
    for (const auto& [value, on] : cases) {
        SaveSetting("Apps", "Override", value);
        OptionsFrm* form = open();
        EXPECT_EQ(form->Check21->isChecked(), on) << value.toStdString();
        EXPECT_EQ(form->Text4->isEnabled(), on) << value.toStdString();
        EXPECT_EQ(form->Command2->isEnabled(), on) << value.toStdString();
        EXPECT_EQ(form->Text4->text(), on ? "/usr/bin/firefox" : "default browser") << value.toStdString();
    }
}

TEST_F(OptionsFrmTest, OverrideOnWithNoBrowserStoredShowsTheNotChosenMarker)
{
    SaveSetting("Apps", "Override", "1");
    // Override on with no Browser key shows c:\, the text an unset program path reads as.
    EXPECT_EQ(open()->Text4->text(), "c:\\");
}

TEST_F(OptionsFrmTest, TogglingOverrideSwitchesTheBrowserBox)
{
    OptionsFrm* form = open();
    // Ticking enables the box and its Browse button, and empties the box because no browser was
    // stored.
    form->Check21->click();
    EXPECT_TRUE(form->Text4->isEnabled());
    EXPECT_TRUE(form->Command2->isEnabled());
    EXPECT_EQ(form->Text4->text(), "");
    form->Text4->setText("/opt/browser");
    // Clearing again disables both and puts back the default-browser words; the typed path is
    // dropped.
    form->Check21->click();
    EXPECT_FALSE(form->Text4->isEnabled());
    EXPECT_FALSE(form->Command2->isEnabled());
    EXPECT_EQ(form->Text4->text(), "default browser");
}

TEST_F(OptionsFrmTest, OverrideWithAnEmptyBrowserBoxRefusesOk)
{
    SaveSetting("Favorite URLs", "URL16", "http://kept.example/");
    OptionsFrm* form = open();
    // A custom button is chosen and edited to show that its keys are written even when OK is
    // refused.
    form->cmboCustomButtons->setCurrentIndex(0);
    form->txtCustButtToolTip->setText("Bold it");
    form->Check21->click(); // empties Browser #1
    // The list and the tag-case box are changed, so any write of favourites or tag case after the
    // check would show.
    form->List1->clear();
    form->Check8->setChecked(false);
    ok(form);

    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, kEmptyBrowserMessage);
    EXPECT_EQ(Fakes().messageBox->calls[0].style, vbOKOnly);
    EXPECT_EQ(Fakes().messageBox->calls[0].title, "Quorvan");
    EXPECT_TRUE(DefaultInstance<OptionsFrm>::loaded());
    // The refused OK keeps this same form loaded.
    EXPECT_EQ(DefaultInstance<OptionsFrm>::ifLoaded(), form);
    // None of OK's writes happened, but the custom button was saved before the check.
    EXPECT_EQ(stored("Apps", "Override"), kAbsent);
    EXPECT_EQ(stored("Miscellaneous", "TagCase"), kAbsent);
    EXPECT_EQ(stored("Menu", "MenuSystem"), kAbsent);
    EXPECT_EQ(stored("Favorite URLs", "URL16"), "http://kept.example/");
    EXPECT_EQ(stored("Toolbox", "ButtonTextTip4"), "Bold it");

    // With a path typed in, the second OK passes its check and unloads the form.
    form->Text4->setText("/opt/browser");
    ok(form);
    EXPECT_FALSE(DefaultInstance<OptionsFrm>::loaded());
    EXPECT_EQ(stored("Apps", "Override"), "1");
    EXPECT_EQ(stored("Apps", "Browser"), "/opt/browser");
}

// ---- What SaveSettings writes ----

struct BoxRow {
    const char* box;
    const char* section;
    const char* key;
    const char* ticked;
    const char* clear;
};

// Each box is ticked and then cleared on a fresh opening, and OK must store that box's word for
// the state it was left in.
TEST_F(OptionsFrmTest, EachBoxStoresItsTwoTexts)
{
    const QList<BoxRow> rows = {
        {"chkBold", "Font", "Bold", "1", "0"},
        {"Check3", "Miscellaneous", "HRPropsBox", "1", "0"},
        {"Check4", "Miscellaneous", "TipOfTheDay", "on", "off"},
        {"Check5", "ColoredTags", "ColorTags", "on", "off"},
        {"Check1", "ColoredTags", "QuoteColorTags", "on", "off"},
        {"Check2", "ColoredTags", "TableColorTags", "on", "off"},
        {"Check10", "ColoredTags", "CommentColorTags", "on", "off"},
        {"Check6", "Miscellaneous", "WordWrap", "on", "off"},
        {"Check15", "Miscellaneous", "ShowFileList", "yes", "off"},
        {"Check7", "Miscellaneous", "BeginnerTableWizard", "on", "off"},
        {"Check8", "Miscellaneous", "TagCase", "upper", "lower"},
        {"Check9", "Miscellaneous", "BlankNewDoc", "1", "0"},
        {"Check12", "Miscellaneous", "ShowPageProps", "1", "0"},
        {"Check13", "Miscellaneous", "StartNewDoc", "1", "0"},
        {"Check20", "Miscellaneous", "OpenMRUDoc", "1", "0"},
        {"Check14", "Miscellaneous", "RTFCascaded", "1", "0"},
        {"Check18", "Miscellaneous", "AlignFileListLeft", "1", "0"},
        {"Check19", "Miscellaneous", "EndingPtag", "1", "0"},
        {"Check16", "Miscellaneous", "useDIVtag", "1", "0"},
        {"Check17", "Miscellaneous", "BRcarriageReturn", "1", "0"},
        {"Check21", "Apps", "Override", "1", "0"},
    };
    for (const BoxRow& row : rows) {
        for (bool tick : {true, false}) {
            OptionsFrm* form = open();
            auto* box = form->findChild<QCheckBox*>(QString::fromLatin1(row.box));
            ASSERT_NE(box, nullptr) << row.box;
            box->setChecked(tick);
            // Ticking Check21 empties Text4, and an empty browser box would make OK refuse, so a
            // path is typed in first.
            if (form->Text4->text().isEmpty())
                form->Text4->setText("/opt/browser");
            ok(form);
            // The form must have unloaded, which shows that OK ran to the end.
            EXPECT_FALSE(DefaultInstance<OptionsFrm>::loaded()) << row.box;
            // Most boxes store 1 and 0; some store on and off, ShowFileList stores yes and off,
            // and TagCase stores upper and lower.
            EXPECT_EQ(stored(row.section, row.key), QString::fromLatin1(tick ? row.ticked : row.clear))
                << row.box << (tick ? " ticked" : " clear");
        }
    }
}

TEST_F(OptionsFrmTest, TextBoxesStoreWhatTheyHold)
{
    OptionsFrm* form = open();
    form->Text1->setText("/srv/www");
    form->Text6->setText("/srv/www/images");
    form->Combo3->setCurrentText("DejaVu Serif");
    form->Text5->setText("12");
    form->Text9->setText("/usr/bin/b2");
    form->Text8->setText("/usr/bin/gimp");
    form->Text10->setText("/usr/bin/ftp");
    form->Text7->setText("/usr/bin/lpr");
    form->Combo1->setCurrentText("Courier New");
    form->Text13->setText("9");
    ok(form);
    const QList<std::tuple<const char*, const char*, const char*>> expected = {
        {"Directory", "WorkingDirectory", "/srv/www"}, {"Directory", "ImageDirectory", "/srv/www/images"},
        {"Font", "FontName", "DejaVu Serif"},           {"Font", "FontSize", "12"},
        {"Apps", "Browser2", "/usr/bin/b2"},            {"Apps", "ImageMapper", "/usr/bin/gimp"},
        {"Apps", "FTPClient", "/usr/bin/ftp"},          {"Apps", "PrinterProgram", "/usr/bin/lpr"},
        {"Font", "HTMLTagFont", "Courier New"},         {"Startup", "NumberOfMRUFiles", "9"},
    };
    for (const auto& [section, key, value] : expected)
        EXPECT_EQ(stored(section, key), value) << key;
    // OK loads the settings again.
    EXPECT_EQ(gWorkingDirectory, "/srv/www");
    EXPECT_EQ(gDocFontSize, 12);
    EXPECT_EQ(gRecentFileCount, 9);
}

// An emptied text box or font box stores nothing, so each stored value survives OK.
TEST_F(OptionsFrmTest, EmptyTextBoxesKeepTheStoredValues)
{
    const QList<std::tuple<const char*, const char*, const char*>> keys = {
        {"Directory", "WorkingDirectory", "/srv/www"}, {"Directory", "ImageDirectory", "/srv/img"},
        {"Font", "FontName", "DejaVu Serif"},           {"Font", "FontSize", "12"},
        {"Apps", "Browser2", "/usr/bin/b2"},            {"Apps", "ImageMapper", "/usr/bin/gimp"},
        {"Apps", "FTPClient", "/usr/bin/ftp"},          {"Apps", "PrinterProgram", "/usr/bin/lpr"},
        {"Font", "HTMLTagFont", "Courier New"},         {"Startup", "NumberOfMRUFiles", "6"},
    };
    for (const auto& [section, key, value] : keys)
        SaveSetting(section, key, value);
    OptionsFrm* form = open();
    for (QLineEdit* box : {form->Text1, form->Text6, form->Text5, form->Text9, form->Text8, form->Text10, form->Text7,
                           form->Text13})
        box->clear();
    form->Combo3->setCurrentText(QString());
    form->Combo1->setCurrentText(QString());
    ok(form);
    for (const auto& [section, key, value] : keys)
        EXPECT_EQ(stored(section, key), value) << key;
}

// ---- Number boxes ----

TEST_F(OptionsFrmTest, WholeNumberStateTable)
{
    // WholeNumberState gives Intermediate to text that could still grow into the range: empty
    // text, 0 with minimum 1, and 1 with minimum 8, which could become 12. Text inside the range
    // is Acceptable. Invalid covers text over the maximum, a sign, a space, a decimal point, a
    // letter and a digit character outside 0 to 9.
    const QList<std::tuple<QString, int, int, QValidator::State>> cases = {
        {"", 1, 10, QValidator::Intermediate},    {"1", 1, 10, QValidator::Acceptable},
        {"10", 1, 10, QValidator::Acceptable},    {"11", 1, 10, QValidator::Invalid},
        {"0", 1, 10, QValidator::Intermediate},   {"a", 1, 10, QValidator::Invalid},
        {"4a", 1, 10, QValidator::Invalid},       {" 4", 1, 10, QValidator::Invalid},
        {"-3", 1, 10, QValidator::Invalid},       {"+3", 1, 10, QValidator::Invalid},
        {"3.5", 1, 10, QValidator::Invalid},      {"1", 8, 48, QValidator::Intermediate},
        {"12", 8, 48, QValidator::Acceptable},    {"49", 8, 48, QValidator::Invalid},
        {"99999999999", 8, 48, QValidator::Invalid}, {"٣", 1, 10, QValidator::Invalid},
    };
    for (const auto& [text, minimum, maximum, state] : cases)
        EXPECT_EQ(WholeNumberState(text, minimum, maximum), state) << text.toStdString();
}

TEST_F(OptionsFrmTest, NumberBoxesRefuseLettersAndOutOfRangeTyping)
{
    OptionsFrm* form = open();
    form->Text13->clear();
    // keyClicks sends one key at a time, so the validator refuses a and b and keeps 1.
    QTest::keyClicks(form->Text13, "a1b");
    EXPECT_EQ(form->Text13->text(), "1");
    QTest::keyClicks(form->Text13, "5"); // 15 is past the list's ten
    EXPECT_EQ(form->Text13->text(), "1");
    // 10 is within 1 to 10, so this key is kept.
    QTest::keyClicks(form->Text13, "0");
    EXPECT_EQ(form->Text13->text(), "10");

    form->Text5->clear();
    // Text5 accepts up to 48: x and y are refused and 24 is kept, but the next key would make 240,
    // so it is refused.
    QTest::keyClicks(form->Text5, "x2y4");
    EXPECT_EQ(form->Text5->text(), "24");
    QTest::keyClicks(form->Text5, "0");
    EXPECT_EQ(form->Text5->text(), "24");
}

TEST_F(OptionsFrmTest, ANumberBoxThatHoldsNoUsableNumberIsNotStored)
{
    SaveSetting("Startup", "NumberOfMRUFiles", "5");
    SaveSetting("Font", "FontSize", "11");
    // Each pair is refused: letters; 0 below the count's minimum of 1 and 3 below the size's
    // minimum of 8; 11 above 10 and 60 above 48; and both boxes empty.
    const QList<std::pair<QString, QString>> cases = {
        {"abc", "xyz"}, {"0", "3"}, {"11", "60"}, {"", ""},
    };
    for (const auto& [recent, size] : cases) {
        OptionsFrm* form = open();
        // Text put in by program, past the validators.
        form->Text13->setText(recent);
        form->Text5->setText(size);
        ok(form);
        // Each refused number leaves its stored key at 5 or 11, and so the reloaded globals too.
        EXPECT_EQ(stored("Startup", "NumberOfMRUFiles"), "5") << recent.toStdString();
        EXPECT_EQ(stored("Font", "FontSize"), "11") << size.toStdString();
    }
    EXPECT_EQ(gRecentFileCount, 5);
    EXPECT_EQ(gDocFontSize, 11);
}

TEST_F(OptionsFrmTest, AStoredNumberOutsideTheRangeIsShownAndKept)
{
    // 72 is above the box's maximum of 48, yet it is shown, and OK keeps it because it was not
    // changed.
    SaveSetting("Font", "FontSize", "72");
    OptionsFrm* form = open();
    EXPECT_EQ(form->Text5->text(), "72");
    ok(form);
    EXPECT_EQ(stored("Font", "FontSize"), "72");
}

TEST_F(OptionsFrmTest, SteppedNumberTable)
{
    // SteppedNumber clamps into 8..48 only in the direction of the step. From 72, up stays 72 but
    // down gives 71; from 3, down stays 3 but up gives 4. Empty text or letters give the minimum.
    const QList<std::tuple<QString, int, int>> cases = {
        // text, steps, expected within 8..48
        {"10", 1, 11}, {"10", -1, 9}, {"48", 1, 48}, {"8", -1, 8}, {"", 1, 8}, {"abc", -1, 8},
        {"72", 1, 72}, {"72", -1, 71}, {"3", -1, 3}, {"3", 1, 4},
    };
    for (const auto& [text, steps, expected] : cases)
        EXPECT_EQ(SteppedNumber(text, steps, 8, 48), expected) << text.toStdString() << " " << steps;
}

TEST_F(OptionsFrmTest, UpDownArrowsAndKeysStepTheBox)
{
    OptionsFrm* form = open();
    form->Text13->setText("9");
    // UpDown2 steps Text13 within 1 to 10 and stops at 10; the Down key steps the box as well.
    form->UpDown2->upButton()->click();
    EXPECT_EQ(form->Text13->text(), "10");
    form->UpDown2->upButton()->click();
    EXPECT_EQ(form->Text13->text(), "10");
    QTest::keyClick(form->Text13, Qt::Key_Down);
    EXPECT_EQ(form->Text13->text(), "9");

    form->Text5->setText("8");
    // UpDown1 steps Text5, and its minimum of 8 holds against the down arrow.
    form->UpDown1->downButton()->click();
    EXPECT_EQ(form->Text5->text(), "8");
    QTest::keyClick(form->Text5, Qt::Key_Up);
    EXPECT_EQ(form->Text5->text(), "9");
}

// ---- Colours ----

TEST_F(OptionsFrmTest, ColouringOffAtOpeningStoresTheKindsOffAndNoColours)
{
    // With colouring off, the kind boxes, the tag font box, its font button and the swatches are
    // disabled, and the kind boxes open unticked.
    SaveSetting("ColoredTags", "ColorTags", "off");
    OptionsFrm* form = open();
    EXPECT_FALSE(form->Check5->isChecked());
    for (QCheckBox* box : {form->Check1, form->Check2, form->Check10, form->Check11}) {
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    EXPECT_FALSE(form->Combo1->isEnabled());
    EXPECT_FALSE(form->Command24->isEnabled());
    for (QLabel* swatch : form->Label27)
        EXPECT_FALSE(swatch->isEnabled());
    // OK then stores every kind as off and writes no colour or italic key at all.
    ok(form);
    EXPECT_EQ(stored("ColoredTags", "ColorTags"), "off");
    EXPECT_EQ(stored("ColoredTags", "QuoteColorTags"), "off");
    EXPECT_EQ(stored("ColoredTags", "TableColorTags"), "off");
    EXPECT_EQ(stored("ColoredTags", "CommentColorTags"), "off");
    for (const char* key : {"HTMLTagColor", "QuoteTagColor", "TableTagColor", "CommentTagColor", "CommentTagItalic"})
        EXPECT_EQ(stored("ColoredTags", key), kAbsent) << key;
}

TEST_F(OptionsFrmTest, TickedKindsStoreTheirColoursAndItalic)
{
    // Only italic is stored; the kinds open ticked by default.
    SaveSetting("ColoredTags", "CommentTagItalic", "on");
    OptionsFrm* form = open();
    EXPECT_TRUE(form->Check11->isChecked());
    form->Check11->setChecked(false);
    ok(form);
    EXPECT_EQ(stored("ColoredTags", "ColorTags"), "on");
    // Ticked kinds write their colours, here the defaults, together with the italic box's state.
    EXPECT_EQ(stored("ColoredTags", "HTMLTagColor"), QString::number(kDefaultTagColor));
    EXPECT_EQ(stored("ColoredTags", "QuoteTagColor"), QString::number(kDefaultQuoteColor));
    EXPECT_EQ(stored("ColoredTags", "TableTagColor"), QString::number(kDefaultTableTagColor));
    EXPECT_EQ(stored("ColoredTags", "CommentTagColor"), QString::number(kDefaultCommentColor));
    EXPECT_EQ(stored("ColoredTags", "CommentTagItalic"), "off");
}

TEST_F(OptionsFrmTest, AClearKindKeepsItsStoredColourAndItalic)
{
    SaveSetting("ColoredTags", "TableTagColor", "255");
    SaveSetting("ColoredTags", "CommentTagColor", "65280");
    SaveSetting("ColoredTags", "CommentTagItalic", "on");
    OptionsFrm* form = open();
    // The kinds are cleared and the globals changed, so any write would show 1 or 2 instead of the
    // stored texts.
    form->Check2->setChecked(false);
    form->Check10->setChecked(false);
    gTableTagColor = 1;
    gCommentColor = 2;
    ok(form);
    EXPECT_EQ(stored("ColoredTags", "TableColorTags"), "off");
    EXPECT_EQ(stored("ColoredTags", "CommentColorTags"), "off");
    EXPECT_EQ(stored("ColoredTags", "TableTagColor"), "255");
    EXPECT_EQ(stored("ColoredTags", "CommentTagColor"), "65280");
    EXPECT_EQ(stored("ColoredTags", "CommentTagItalic"), "on");
}

TEST_F(OptionsFrmTest, KindBoxesShowTheirSwatchesInTheKindsColour)
{
    SaveSetting("ColoredTags", "QuoteColorTags", "off");
    SaveSetting("ColoredTags", "QuoteTagColor", "255");
    SaveSetting("ColoredTags", "CommentColorTags", "off");
    OptionsFrm* form = open();
    EXPECT_FALSE(form->Check1->isChecked());
    // A cleared kind hides its swatch, and the italic box is hidden along with the comment kind.
    EXPECT_TRUE(form->Label27[1]->isHidden());
    EXPECT_FALSE(form->Label27[2]->isHidden());
    // Swatches are painted from the colour number, which with nothing stored is the default.
    EXPECT_EQ(form->Label27[2]->palette().color(QPalette::Window), ColorFromNumber(kDefaultTableTagColor));
    EXPECT_EQ(form->Label27[0]->palette().color(QPalette::Window), ColorFromNumber(kDefaultTagColor));
    EXPECT_TRUE(form->Check11->isHidden());

    form->Check1->click();
    EXPECT_FALSE(form->Label27[1]->isHidden());
    // Ticking the quote kind shows its swatch in the stored colour. 255 paints as QColor(255, 0,
    // 0), so the lowest byte of the number is the red part.
    EXPECT_EQ(form->Label27[1]->palette().color(QPalette::Window), QColor(255, 0, 0));
    form->Check10->click();
    EXPECT_FALSE(form->Label27[3]->isHidden());
    EXPECT_FALSE(form->Check11->isHidden());
    form->Check10->click();
    EXPECT_TRUE(form->Label27[3]->isHidden());
    EXPECT_TRUE(form->Check11->isHidden());
}

TEST_F(OptionsFrmTest, UseColoredTagsEnablesAndDisablesTheColourControls)
{
    OptionsFrm* form = open();
    // Clearing the main switch disables every colour control but leaves the kinds ticked.
    form->Check5->click();
    for (QWidget* control : {static_cast<QWidget*>(form->Combo1), static_cast<QWidget*>(form->Command24),
                             static_cast<QWidget*>(form->Check1), static_cast<QWidget*>(form->Check2),
                             static_cast<QWidget*>(form->Check10), static_cast<QWidget*>(form->Check11),
                             static_cast<QWidget*>(form->Label27[0]), static_cast<QWidget*>(form->Label27[3])})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The kinds keep their ticks; only the main switch is off.
    EXPECT_TRUE(form->Check1->isChecked());
    gTagColor = 0x00FF00;
    form->Check5->click();
    EXPECT_TRUE(form->Combo1->isEnabled());
    EXPECT_TRUE(form->Label27[0]->isEnabled());
    // Turning the switch back on repaints from the current global: 0x00FF00 paints as QColor(0,
    // 255, 0).
    EXPECT_EQ(form->Label27[0]->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST_F(OptionsFrmTest, PickingASwatchColourTakesEffectAtOnceAndIsStoredOnOk)
{
    OptionsFrm* form = open();
    // The form is shown and tab 5 made current, so the swatch is visible and receives the mouse
    // click.
    form->show();
    form->TabStrip1->setCurrentIndex(5);
    // The colour picker returns the next queued colour; with the queue empty, the pick counts as
    // cancelled.
    Fakes().fileDialogs->colorAnswers.push_back(0x336699);
    QTest::mouseClick(form->Label27[1], Qt::LeftButton);
    // The pick writes the global at once and clears the swatch's Select caption; the store waits
    // for OK.
    EXPECT_EQ(gQuoteColor, 0x336699);
    EXPECT_EQ(form->Label27[1]->text(), "");
    EXPECT_EQ(form->Label27[1]->palette().color(QPalette::Window), ColorFromNumber(0x336699));
    ok(form);
    EXPECT_EQ(stored("ColoredTags", "QuoteTagColor"), QString::number(0x336699));
}

TEST_F(OptionsFrmTest, EachSwatchSetsItsOwnColour)
{
    const QList<std::pair<int, qint32*>> swatches = {
        {0, &gTagColor}, {1, &gQuoteColor}, {2, &gTableTagColor}, {3, &gCommentColor}};
    for (const auto& [index, variable] : swatches) {
        OptionsFrm* form = open();
        // Each swatch gets its own colour, from 0x101010 for index 0 up to 0x404040 for index 3,
        // so a swatch writing another swatch's global would show.
        const qint32 colour = 0x101010 * (index + 1);
        Fakes().fileDialogs->colorAnswers.push_back(colour);
        form->Label27_Click(index);
        EXPECT_EQ(*variable, colour) << index;
    }
}

TEST_F(OptionsFrmTest, ACancelledColourPickChangesNothing)
{
    OptionsFrm* form = open();
    const qint32 before = gTableTagColor;
    form->Label27_Click(2); // the colour queue is empty: Cancel
    EXPECT_EQ(gTableTagColor, before);
    // The caption and the painted colour stay as they were.
    EXPECT_EQ(form->Label27[2]->text(), "Select");
    EXPECT_EQ(form->Label27[2]->palette().color(QPalette::Window), ColorFromNumber(before));
}

TEST_F(OptionsFrmTest, APickedColourOutlivesCancelUntilTheNextOpening)
{
    OptionsFrm* form = open();
    Fakes().fileDialogs->colorAnswers.push_back(0x0000FF);
    form->Label27_Click(0);
    // Cancel does not undo the global but writes nothing, and the next opening reloads the store,
    // which brings back the default.
    form->Command4->click();
    flush();
    EXPECT_FALSE(DefaultInstance<OptionsFrm>::loaded());
    EXPECT_EQ(gTagColor, 0x0000FF);
    EXPECT_EQ(stored("ColoredTags", "HTMLTagColor"), kAbsent);
    open();
    EXPECT_EQ(gTagColor, kDefaultTagColor);
}

TEST_F(OptionsFrmTest, ADisabledSwatchDoesNotOpenThePicker)
{
    SaveSetting("ColoredTags", "ColorTags", "off");
    OptionsFrm* form = open();
    form->show();
    form->TabStrip1->setCurrentIndex(5);
    // A click on a disabled swatch opens no dialog of any kind.
    QTest::mouseClick(form->Label27[0], Qt::LeftButton);
    EXPECT_TRUE(Fakes().fileDialogs->calls.isEmpty());
}

// ---- Favourite URLs ----

TEST_F(OptionsFrmTest, FavouritesWithAGapCloseUpAndAreStoredFromSlotSixteen)
{
    // URL3 lies outside the five slots the dialog edits, 16 to 20, and URL17 is left out to make a
    // gap.
    SaveSetting("Favorite URLs", "URL3", "http://auto.example/");
    SaveSetting("Favorite URLs", "URL16", "http://a.example/");
    SaveSetting("Favorite URLs", "URL18", "http://c.example/");
    SaveSetting("Favorite URLs", "URL19", "http://d.example/");
    SaveSetting("Favorite URLs", "URL20", "http://e.example/");
    OptionsFrm* form = open();
    // Empty slots are skipped, so the list closes up.
    EXPECT_EQ(ListLines(form->List1),
              QStringList({"http://a.example/", "http://c.example/", "http://d.example/", "http://e.example/"}));
    // OK writes the list back from URL16 in order and empties the slots left over, without
    // touching URL3.
    ok(form);
    EXPECT_EQ(stored("Favorite URLs", "URL16"), "http://a.example/");
    EXPECT_EQ(stored("Favorite URLs", "URL17"), "http://c.example/");
    EXPECT_EQ(stored("Favorite URLs", "URL18"), "http://d.example/");
    EXPECT_EQ(stored("Favorite URLs", "URL19"), "http://e.example/");
    EXPECT_EQ(stored("Favorite URLs", "URL20"), "");
    EXPECT_EQ(stored("Favorite URLs", "URL3"), "http://auto.example/");
    // OK reloads the settings, so gFavoriteURLs already holds the new order.
    EXPECT_EQ(gFavoriteURLs[17], "http://c.example/");
    EXPECT_EQ(gFavoriteURLs[20], "");
}

TEST_F(OptionsFrmTest, FavouriteListHelpersTable)
{
    QStringList favorites(kFavoriteURLSlots);
    favorites[15] = "fifteen";
    favorites[17] = "b";
    favorites[20] = "e";
    // EditedFavoritesForList takes the non-empty slots 16 to 20 in order and ignores slot 15.
    EXPECT_EQ(EditedFavoritesForList(favorites), QStringList({"b", "e"}));
    EXPECT_EQ(EditedFavoritesForList(QStringList()), QStringList());
    // EditedFavoritesFromList pads the list to five entries with empty strings and drops any entry
    // past the fifth.
    EXPECT_EQ(EditedFavoritesFromList({"x", "y"}), QStringList({"x", "y", "", "", ""}));
    EXPECT_EQ(EditedFavoritesFromList({"1", "2", "3", "4", "5", "6"}), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(OptionsFrmTest, ReplaceInsertAddsWithNoLineSelected)
{
    OptionsFrm* form = open();
    form->Text3->setText("http://new.example/");
    // With no line selected, the URL is added at the end and the box is cleared.
    form->Command11->click();
    EXPECT_EQ(ListLines(form->List1), QStringList({"http://new.example/"}));
    EXPECT_EQ(form->Text3->text(), "");
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(OptionsFrmTest, ReplaceInsertRefusesASixthLine)
{
    for (int n = 16; n <= 20; ++n)
        SaveSetting("Favorite URLs", QStringLiteral("URL%1").arg(n), QStringLiteral("u%1").arg(n));
    OptionsFrm* form = open();
    form->Text3->setText("http://sixth.example/");
    // With five lines already, the button shows the message and changes neither the list nor the
    // box.
    form->Command11->click();
    ASSERT_EQ(Fakes().messageBox->texts(), QStringList({"Only 5 Favorite URLs are allowed."}));
    EXPECT_EQ(Fakes().messageBox->calls[0].style, vbOKOnly);
    EXPECT_EQ(form->List1->count(), 5);
    EXPECT_EQ(form->Text3->text(), "http://sixth.example/");
}

TEST_F(OptionsFrmTest, ReplaceInsertReplacesTheSelectedLineAndClearsTheSelection)
{
    SaveSetting("Favorite URLs", "URL16", "a");
    SaveSetting("Favorite URLs", "URL17", "b");
    SaveSetting("Favorite URLs", "URL18", "c");
    OptionsFrm* form = open();
    form->List1->setCurrentRow(1);
    form->Text3->setText("B");
    form->Command11->click();
    EXPECT_EQ(ListLines(form->List1), QStringList({"a", "B", "c"}));
    // Replacing a line also clears the selection, so the next press adds a line instead.
    EXPECT_TRUE(form->List1->selectedItems().isEmpty());
    EXPECT_EQ(form->Text3->text(), "");
    // With the selection gone the next URL is added at the end.
    form->Text3->setText("d");
    form->Command11->click();
    EXPECT_EQ(ListLines(form->List1), QStringList({"a", "B", "c", "d"}));
}

TEST_F(OptionsFrmTest, AnEmptiedLineIsStoredEmptyAndSkippedNextTime)
{
    SaveSetting("Favorite URLs", "URL16", "a");
    SaveSetting("Favorite URLs", "URL17", "b");
    OptionsFrm* form = open();
    form->List1->setCurrentRow(0);
    form->Command11->click(); // Text3 is empty
    // An empty box replaces the line with an empty one; OK stores it empty, and the next opening
    // skips it.
    EXPECT_EQ(ListLines(form->List1), QStringList({"", "b"}));
    ok(form);
    EXPECT_EQ(stored("Favorite URLs", "URL16"), "");
    EXPECT_EQ(stored("Favorite URLs", "URL17"), "b");
    EXPECT_EQ(ListLines(open()->List1), QStringList({"b"}));
}

TEST_F(OptionsFrmTest, EnterInTheUrlBoxNeedsASelectedLine)
{
    SaveSetting("Favorite URLs", "URL16", "a");
    OptionsFrm* form = open();
    form->Text3->setText("typed");
    // Return with no line selected only shows the message.
    QTest::keyClick(form->Text3, Qt::Key_Return);
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList({"Select a position in the list above and then type your favorite URL.  Then click the "
                           "button."}));
    EXPECT_EQ(ListLines(form->List1), QStringList({"a"}));
    EXPECT_EQ(form->Text3->text(), "typed");
    // Enter belongs to the box: it never presses OK.
    EXPECT_TRUE(DefaultInstance<OptionsFrm>::loaded());
    EXPECT_EQ(stored("Favorite URLs", "URL16"), "a");
    EXPECT_EQ(stored("Apps", "Override"), kAbsent);
}

TEST_F(OptionsFrmTest, EnterReplacesTheSelectedLineAndMovesToTheNext)
{
    for (int n = 16; n <= 20; ++n)
        SaveSetting("Favorite URLs", QStringLiteral("URL%1").arg(n), QStringLiteral("u%1").arg(n));
    OptionsFrm* form = open();
    form->List1->setCurrentRow(2);
    form->Text3->setText("third");
    // Enter and Return both act. The next line is selected afterwards, so several lines can be
    // typed in turn.
    QTest::keyClick(form->Text3, Qt::Key_Enter);
    EXPECT_EQ(ListLines(form->List1), QStringList({"u16", "u17", "third", "u19", "u20"}));
    EXPECT_EQ(form->List1->selectedItems(), QList<QListWidgetItem*>({form->List1->item(3)}));
    EXPECT_EQ(form->Text3->text(), "");
    // On the last line nothing further is selected.
    form->List1->setCurrentRow(4);
    form->Text3->setText("fifth");
    QTest::keyClick(form->Text3, Qt::Key_Return);
    // After the fifth line there is no further line to select.
    EXPECT_EQ(form->List1->item(4)->text(), "fifth");
    EXPECT_TRUE(form->List1->selectedItems().isEmpty());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(OptionsFrmTest, EnterOnTheLastOfFewerLinesLeavesNothingSelected)
{
    SaveSetting("Favorite URLs", "URL16", "a");
    SaveSetting("Favorite URLs", "URL17", "b");
    OptionsFrm* form = open();
    form->List1->setCurrentRow(1);
    form->Text3->setText("B");
    // Enter on the last of two lines also leaves nothing selected.
    QTest::keyClick(form->Text3, Qt::Key_Return);
    EXPECT_EQ(ListLines(form->List1), QStringList({"a", "B"}));
    EXPECT_TRUE(form->List1->selectedItems().isEmpty());
}

TEST_F(OptionsFrmTest, TheListReachesTheStoreOnlyThroughOk)
{
    OptionsFrm* form = open();
    form->Text3->setText("http://x.example/");
    // The URL is added and then Cancel pressed, so neither the store nor the slot may change.
    form->Command11->click();
    form->Command4->click();
    flush();
    EXPECT_EQ(stored("Favorite URLs", "URL16"), kAbsent);
    EXPECT_EQ(gFavoriteURLs.value(16), "");
}

// ---- Custom buttons ----

TEST_F(OptionsFrmTest, ChoosingAButtonFillsItsThreeBoxes)
{
    SaveSetting("Toolbox", "ButtonTextTip5", "Make bold");
    SaveSetting("Toolbox", "ButtonInsText5", "<B>");
    SaveSetting("Toolbox", "ButtonIns2Text5", "</B>");
    OptionsFrm* form = open();
    // Entry 1 is button 2, whose keys end in 5: the entry index plus 4.
    form->cmboCustomButtons->setCurrentIndex(1);
    EXPECT_EQ(form->txtCustButtToolTip->text(), "Make bold");
    EXPECT_EQ(form->txtCustButtInsText->text(), "<B>");
    EXPECT_EQ(form->txtCustButtEndText->text(), "</B>");
    // Entry 4 reads the keys ending in 8, none of which are stored, so all three boxes empty.
    form->cmboCustomButtons->setCurrentIndex(4);
    EXPECT_EQ(form->txtCustButtToolTip->text(), "");
    EXPECT_EQ(form->txtCustButtInsText->text(), "");
    EXPECT_EQ(form->txtCustButtEndText->text(), "");
}

TEST_F(OptionsFrmTest, SaveCustomButtonWritesAllThreeBoxesAtOnce)
{
    // An end text is stored first, to show that an emptied box overwrites it.
    SaveSetting("Toolbox", "ButtonIns2Text8", "</I>");
    OptionsFrm* form = open();
    form->cmboCustomButtons->setCurrentIndex(4);
    form->txtCustButtToolTip->setText("Line");
    form->txtCustButtInsText->setText("<HR>");
    form->txtCustButtEndText->clear();
    // Save writes all three keys at once, the emptied end box as an empty string.
    form->Command5->click();
    EXPECT_EQ(stored("Toolbox", "ButtonTextTip8"), "Line");
    EXPECT_EQ(stored("Toolbox", "ButtonInsText8"), "<HR>");
    EXPECT_EQ(stored("Toolbox", "ButtonIns2Text8"), "");
    // Written at once: Cancel does not take it back.
    form->Command4->click();
    flush();
    EXPECT_EQ(stored("Toolbox", "ButtonTextTip8"), "Line");
}

TEST_F(OptionsFrmTest, WithNoButtonChosenSavingWritesNoButtonKeys)
{
    OptionsFrm* form = open();
    // With no entry chosen, CustomButtonKeyNumber gives no number, so neither Save nor OK writes
    // any button key; keys 3 to 8 are all checked.
    form->txtCustButtToolTip->setText("orphan");
    form->Command5->click();
    ok(form);
    for (int n = 3; n <= 8; ++n) {
        for (const char* key : {"ButtonTextTip", "ButtonInsText", "ButtonIns2Text"})
            EXPECT_EQ(stored("Toolbox", QString::fromLatin1(key) + QString::number(n)), kAbsent) << key << n;
    }
}

TEST_F(OptionsFrmTest, OkSavesTheChosenCustomButtonFirst)
{
    OptionsFrm* form = open();
    form->cmboCustomButtons->setCurrentIndex(0);
    form->txtCustButtToolTip->setText("First");
    // OK saves the chosen button's boxes before its other writes.
    ok(form);
    EXPECT_EQ(stored("Toolbox", "ButtonTextTip4"), "First");
}

TEST_F(OptionsFrmTest, CustomButtonKeyNumberTable)
{
    // Entry -1, meaning none chosen, and entry 5, past the last, give no number; entries 0 to 4
    // give 4 to 8.
    EXPECT_EQ(CustomButtonKeyNumber(-1), std::nullopt);
    for (int entry = 0; entry < 5; ++entry)
        EXPECT_EQ(CustomButtonKeyNumber(entry), entry + 4);
    EXPECT_EQ(CustomButtonKeyNumber(5), std::nullopt);
}

// ---- Menu system and the custom-menu dialog ----

TEST_F(OptionsFrmTest, OkStoresTheChosenMenuLevel)
{
    const QList<std::pair<const char*, QString>> cases = {
        {"Option6", "beginner"}, {"Option5", "intermediate"}, {"Option3", "advanced"}};
    for (const auto& [option, level] : cases) {
        OptionsFrm* form = open();
        // Each option button stores its level word, OK reloads gMenuSystem, and none of them
        // writes the group keys.
        form->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
        ok(form);
        EXPECT_EQ(stored("Menu", "MenuSystem"), level) << option;
        EXPECT_EQ(gMenuSystem, level);
        EXPECT_EQ(stored("Menu", "FormsMenu"), kAbsent) << option;
    }
}

TEST_F(OptionsFrmTest, ALevelNeverChosenIsStoredOnceTheUserPicksOne)
{
    // A level never chosen hides nothing; the dialog shows it as "Typical -".
    OptionsFrm* form = open();
    // With nothing stored, Option5 is checked, but an untouched OK stores no level.
    ASSERT_TRUE(form->Option5->isChecked());
    ok(form);
    EXPECT_EQ(stored("Menu", "MenuSystem"), kAbsent);

    form = open();
    form->show();
    form->TabStrip1->setCurrentIndex(4);
    // A mouse click on the already-checked Option5 counts as a choice and stores intermediate.
    QTest::mouseClick(form->Option5, Qt::LeftButton);
    ok(form);
    EXPECT_EQ(stored("Menu", "MenuSystem"), "intermediate");
}

TEST_F(OptionsFrmTest, AMouseClickOnCustomOpensTheCustomMenuDialogAndOkStoresTheGroups)
{
    OptionsFrm* form = open();
    form->show();
    form->TabStrip1->setCurrentIndex(4);
    bool startedClear = false;
    // The handler answers the custom-menu dialog: it notes whether every box started clear, ticks
    // Check2, Check8 and Check10, and presses OK.
    Fakes().modal->handlers.push_back([&](QDialog* dialog) {
        auto* menu = qobject_cast<CustomMenufrm*>(dialog);
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return int(QDialog::Rejected);
        startedClear = true;
        for (QCheckBox* box : {menu->Check1, menu->Check2, menu->Check7, menu->Check8, menu->Check9, menu->Check10,
                               menu->Check11})
            startedClear = startedClear && !box->isChecked();
        menu->Check2->setChecked(true);
        menu->Check8->setChecked(true);
        menu->Check10->setChecked(true);
        menu->Command1->click();
        return dialog->result();
    });
    // No box in the custom dialog feeds gMenuAnchor, so its value must come through unchanged.
    gMenuAnchor = "on";
    QTest::mouseClick(form->Option4, Qt::LeftButton);
    EXPECT_EQ(Fakes().modal->shown, QStringList({"CustomMenufrm"}));
    EXPECT_TRUE(startedClear);
    EXPECT_TRUE(form->Option4->isChecked());
    // Each ticked box turns one group on and each unticked box turns its group off, and the groups
    // stay in memory until the options OK.
    EXPECT_EQ(gMenuStruct, "on");
    EXPECT_EQ(gMenuForms, "off");
    EXPECT_EQ(gMenuTables, "on");
    EXPECT_EQ(gMenuNetscape, "off");
    EXPECT_EQ(gMenuIE, "on");
    EXPECT_EQ(gMenuJava, "off");
    EXPECT_EQ(gMenuAnchor, "on");
    // Stored only when the Options dialog's OK runs.
    EXPECT_EQ(stored("Menu", "StructMenu"), kAbsent);
    // OK writes the level custom together with every group key.
    ok(form);
    EXPECT_EQ(stored("Menu", "MenuSystem"), "custom");
    EXPECT_EQ(stored("Menu", "StructMenu"), "on");
    EXPECT_EQ(stored("Menu", "FormsMenu"), "off");
    EXPECT_EQ(stored("Menu", "TablesMenu"), "on");
    EXPECT_EQ(stored("Menu", "IEMenu"), "on");
    EXPECT_EQ(stored("Menu", "JavaMenu"), "off");
    EXPECT_EQ(stored("Menu", "AnchorMenu"), "on");
}

TEST_F(OptionsFrmTest, ChoosingCustomWithTheKeyboardOpensNothing)
{
    OptionsFrm* form = open();
    form->show();
    form->TabStrip1->setCurrentIndex(4);
    form->Option4->setFocus();
    // Space on the focused button checks it but opens no dialog, and neither does setChecked from
    // code.
    QTest::keyClick(form->Option4, Qt::Key_Space);
    EXPECT_TRUE(form->Option4->isChecked());
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    form->Option6->setChecked(true);
    form->Option4->setChecked(true);
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
}

TEST_F(OptionsFrmTest, CustomMenuOkAtOnceSetsEveryGroupOffAndIgnoresHtml32)
{
    for (QString* group : {&gMenuStruct, &gMenuForms, &gMenuTables, &gMenuNetscape, &gMenuIE, &gMenuJava})
        *group = "on";
    gMenuAnchor = "kept";
    CustomMenufrm* menu = CustomMenufrmInstance();
    EXPECT_EQ(menu->windowTitle(), "Custom Menu Settings");
    EXPECT_EQ(menu->Frame1->title(), "Include these items in your Custom menu");
    menu->Check1->setChecked(true); // "HTML 3.2 Tags" feeds no group
    // OK with only the HTML 3.2 box ticked sets each of the six groups to off.
    menu->Command1->click();
    flush();
    for (QString* group : {&gMenuStruct, &gMenuForms, &gMenuTables, &gMenuNetscape, &gMenuIE, &gMenuJava})
        EXPECT_EQ(*group, "off");
    EXPECT_EQ(gMenuAnchor, "kept");
    EXPECT_FALSE(CustomMenufrmLoaded());
}

TEST_F(OptionsFrmTest, CustomMenuCancelChangesNothingAndTheNextOpeningStartsClear)
{
    gMenuForms = "on";
    CustomMenufrm* menu = CustomMenufrmInstance();
    // Cancel leaves the groups alone, so gMenuTables keeps its empty value.
    menu->Check7->setChecked(false);
    menu->Check8->setChecked(true);
    menu->Command2->click();
    flush();
    EXPECT_EQ(gMenuForms, "on");
    EXPECT_EQ(gMenuTables, "");
    EXPECT_FALSE(CustomMenufrmLoaded());
    // The next instance opens with every box clear, not with what was ticked before Cancel.
    EXPECT_FALSE(CustomMenufrmInstance()->Check8->isChecked());
}

TEST_F(OptionsFrmTest, CustomMenuCaptions)
{
    CustomMenufrm* menu = CustomMenufrmInstance();
    const QList<std::pair<QAbstractButton*, QString>> captions = {
        {menu->Check1, "HTML 3.2 Tags"},   {menu->Check2, "Structure Tags"},
        {menu->Check7, "Forms"},           {menu->Check8, "Tables"},
        {menu->Check9, "Netscape Tags"},   {menu->Check10, "Internet Explorer Tags"},
        {menu->Check11, "Java Tags"},      {menu->Command1, "&OK"},
        {menu->Command2, "&Cancel"},
    };
    for (const auto& [button, caption] : captions)
        EXPECT_EQ(button->text(), caption) << caption.toStdString();
    EXPECT_EQ(menu->objectName(), "CustomMenufrm");
}

// ---- Browse, folder and font buttons ----

struct BrowseRow {
    const char* button;
    const char* box;
    const char* title;
    // 3 for the two browsers, which also offer BAT files; 2 for the other programs.
    int filters;
};

TEST_F(OptionsFrmTest, BrowseButtonsFillTheirBoxesWithTheChosenFile)
{
    SaveSetting("Apps", "Override", "1"); // Browser #1's button works only then
    const QList<BrowseRow> rows = {
        {"Command2", "Text4", "Browse For Browser 1...", 3},
        {"Command17", "Text9", "Browse For Browser 2...", 3},
        {"Command16", "Text7", "Browse For Printing Program...", 2},
        {"Command7", "Text8", "Browse For Graphics application...", 2},
        {"Command8", "Text10", "Browse For FTP Client software...", 2},
    };
    for (const BrowseRow& row : rows) {
        OptionsFrm* form = open();
        auto* button = form->findChild<QPushButton*>(QString::fromLatin1(row.button));
        auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(row.box));
        ASSERT_TRUE(button && box) << row.button;
        // Each row counts its dialog calls from zero.
        Fakes().fileDialogs->calls.clear();
        // A program the user may run: the FTP client and the graphics program take nothing else.
        const QString program = makeFile(QStringLiteral("opt/%1/run").arg(row.box), "#!/bin/sh\n", kProgramPermissions);
        Fakes().fileDialogs->openAnswers.push_back(ChosenFile(program));
        button->click();
        EXPECT_EQ(box->text(), program) << row.button;
        ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1) << row.button;
        const FileDialogRequest& request = Fakes().fileDialogs->calls[0].request;
        EXPECT_EQ(request.title, row.title) << row.button;
        EXPECT_EQ(request.filterIndex, 0) << row.button; // All Files: programs have no ".exe" here
        const QStringList expected =
            row.filters == 3 ? QStringList({"All Files (*.*) (*)", "EXE Files (*.exe) (*.exe)", "BAT Files (*.bat) (*.bat)"})
                             : QStringList({"All Files (*.*) (*)", "EXE Files (*.exe) (*.exe)"});
        EXPECT_EQ(request.nameFilters, expected) << row.button;

        // Cancel leaves the box as it was.
        button->click();
        EXPECT_EQ(box->text(), program) << row.button;
    }
}

// The FTP client and the graphics program are started by their path alone, so their Browse buttons
// take only a program, as the chooser F8 offers does: a page or a folder is refused with a message and
// the chooser comes back; a cancel then leaves the box, and so the store, as they were.
TEST_F(OptionsFrmTest, TheFtpClientAndGraphicsProgramTakeOnlyAProgram)
{
    const QString text = makeFile(QStringLiteral("notes.txt"), "not a program\n");
    const QString folder = m_dir.filePath(QStringLiteral("a folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = makeFile(QStringLiteral("tools/run me"), "#!/bin/sh\n", kProgramPermissions);
    const struct {
        const char* button;
        const char* box;
        const char* key;
        const char* select;
    } rows[] = {
        {"Command8", "Text10", "FTPClient", "Select the FTP client you wish to use."},
        {"Command7", "Text8", "ImageMapper", "Select the graphics program you wish to use."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        // A stored value shows that refused picks leave both the box and the store unchanged.
        SaveSetting("Apps", row.key, "/opt/stored/program");
        OptionsFrm* form = open();
        auto* button = form->findChild<QPushButton*>(QString::fromLatin1(row.button));
        auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(row.box));
        ASSERT_TRUE(button && box);
        const QString select = QString::fromLatin1(row.select);
        Fakes().messageBox->calls.clear();
        Fakes().fileDialogs->calls.clear();

        // A page, then a cancel.
        Fakes().fileDialogs->openAnswers.push_back(ChosenFile(text));
        // The text file is refused with an exclamation message that names it. The chooser then
        // opens again and, with nothing queued, is cancelled, giving two dialog calls.
        button->click();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{text + " is not a program.\r\n" + select});
        EXPECT_EQ(Fakes().messageBox->calls.value(0).icon(), vbExclamation);
        EXPECT_EQ(Fakes().fileDialogs->calls.size(), 2);
        EXPECT_EQ(box->text(), "/opt/stored/program");
        ok(form);
        EXPECT_EQ(stored("Apps", row.key), "/opt/stored/program");

        // A folder, then a program.
        form = open();
        box = form->findChild<QLineEdit*>(QString::fromLatin1(row.box));
        Fakes().messageBox->calls.clear();
        // The folder is refused, and the program is accepted when the chooser comes back.
        Fakes().fileDialogs->openAnswers.push_back(ChosenFile(folder));
        Fakes().fileDialogs->openAnswers.push_back(ChosenFile(program));
        form->findChild<QPushButton*>(QString::fromLatin1(row.button))->click();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{folder + " is not a program.\r\n" + select});
        EXPECT_EQ(box->text(), program);
        ok(form);
        EXPECT_EQ(stored("Apps", row.key), program);
    }
}

TEST_F(OptionsFrmTest, FolderButtonsPutTheChosenFolderInTheirBoxes)
{
    const QList<std::pair<const char*, const char*>> rows = {{"Command1", "Text1"}, {"Command9", "Text6"}};
    for (const auto& [buttonName, boxName] : rows) {
        OptionsFrm* form = open();
        auto* button = form->findChild<QPushButton*>(QString::fromLatin1(buttonName));
        auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(boxName));
        // The folder dialog is answered by typing a folder into its Text1 and pressing its OK; the
        // options box then takes the folder passed back through gChosenFolder.
        Fakes().modal->handlers.push_back([](QDialog* dialog) {
            auto* folders = qobject_cast<DirForm*>(dialog);
            EXPECT_NE(folders, nullptr);
            if (!folders)
                return int(QDialog::Rejected);
            folders->Text1->setText(QStringLiteral("/srv/chosen"));
            folders->Command1->click();
            return dialog->result();
        });
        button->click();
        flush();
        EXPECT_EQ(box->text(), "/srv/chosen") << buttonName;
        ok(form);
        // Text1 stores to WorkingDirectory and Text6 to ImageDirectory.
        EXPECT_EQ(stored("Directory", boxName == QLatin1String("Text1") ? "WorkingDirectory" : "ImageDirectory"),
                  "/srv/chosen");
    }
}

TEST_F(OptionsFrmTest, ACancelledFolderPickerLeavesTheBoxAndTheStoredFolder)
{
    SaveSetting("Directory", "WorkingDirectory", "/srv/www");
    OptionsFrm* form = open();
    form->Command1->click(); // no handler queued: the picker is cancelled
    flush();
    // The folder dialog was still shown once, and is recorded by name.
    EXPECT_EQ(Fakes().modal->shown, QStringList({"DirForm"}));
    EXPECT_EQ(form->Text1->text(), "/srv/www");
    ok(form);
    EXPECT_EQ(stored("Directory", "WorkingDirectory"), "/srv/www");
}

TEST_F(OptionsFrmTest, FontButtonsTakeTheChosenFont)
{
    OptionsFrm* form = open();
    FontChoice choice;
    choice.name = "DejaVu Serif";
    // The size 13.6 rounds to 14 in the size box.
    choice.size = 13.6;
    Fakes().fileDialogs->fontAnswers.push_back(choice);
    form->Command23->click();
    EXPECT_EQ(form->Combo3->currentText(), "DejaVu Serif");
    EXPECT_EQ(form->Text5->text(), "14");

    choice.name = "Courier New";
    choice.size = 30;
    Fakes().fileDialogs->fontAnswers.push_back(choice);
    form->Command24->click();
    EXPECT_EQ(form->Combo1->currentText(), "Courier New");
    EXPECT_EQ(form->Text5->text(), "14"); // the tag font has no size

    // Cancelled: nothing changes.
    form->Command23->click();
    form->Command24->click();
    EXPECT_EQ(form->Combo3->currentText(), "DejaVu Serif");
    EXPECT_EQ(form->Combo1->currentText(), "Courier New");
    // Two picks were answered and two cancelled, all four of the font kind.
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 4);
    for (const auto& call : Fakes().fileDialogs->calls)
        EXPECT_EQ(call.kind, FakeFileDialogs::Kind::Font);
}

TEST_F(OptionsFrmTest, FontDialogTitleIsNotABrowseTitle)
{
    OptionsFrm* form = open();
    form->Command17->click(); // leaves "Browse For Browser 2..." on the common dialog
    form->Command23->click();
    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 2);
    // The font dialog gets an empty title, not the title the browse left behind.
    EXPECT_EQ(Fakes().fileDialogs->calls[1].title, "");
}

TEST_F(OptionsFrmTest, FontSizeForBoxTable)
{
    // FontSizeForBox rounds half up and then clamps into 8..48: 10.5 gives 11, 7.4 rounds to 7 and
    // rises to 8, 72 falls to 48, and -5 rises to 8.
    const QList<std::pair<double, int>> cases = {
        {10, 10}, {10.4, 10}, {10.5, 11}, {8, 8}, {7.4, 8}, {2, 8}, {48, 48}, {72, 48}, {-5, 8},
    };
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(FontSizeForBox(size), expected) << size;
}

// ---- OK, Cancel, Help, file pane ----

TEST_F(OptionsFrmTest, CancelStoresNothingAndUnloads)
{
    OptionsFrm* form = open();
    // Edits followed by Cancel: nothing is written and the form unloads.
    form->Text1->setText("/elsewhere");
    form->Check8->setChecked(false);
    form->Command4->click();
    flush();
    EXPECT_FALSE(DefaultInstance<OptionsFrm>::loaded());
    EXPECT_EQ(stored("Directory", "WorkingDirectory"), kAbsent);
    EXPECT_EQ(stored("Miscellaneous", "TagCase"), kAbsent);
}

TEST_F(OptionsFrmTest, OkLoadsTheSettingsAgain)
{
    OptionsFrm* form = open();
    form->Check8->setChecked(false);
    form->Check6->setChecked(false);
    ASSERT_EQ(gTagCaseUpper, 1);
    ok(form);
    EXPECT_EQ(gTagCaseUpper, 0);
    EXPECT_EQ(gWordWrap, 0);
}

TEST_F(OptionsFrmTest, OkDocksTheFilePaneByTheAlignBox)
{
    // InstallFakeFilePane sets the main window's file pane, which the fixture resets, and records
    // each dock call.
    FakeFilePane& pane = InstallFakeFilePane();
    OptionsFrm* form = open();
    // A ticked Check18 docks the pane left and a clear one docks it right. Every OK docks, so the
    // unchanged third OK docks right again.
    form->Check18->setChecked(true);
    ok(form);
    form = open();
    EXPECT_TRUE(form->Check18->isChecked());
    form->Check18->setChecked(false);
    ok(form);
    ok(open());
    EXPECT_EQ(pane.calls, QStringList({"dock left", "dock right", "dock right"}));
}

TEST_F(OptionsFrmTest, HelpOpensTheDialogsTopic)
{
    OptionsFrm* form = open();
    form->Command20->click();
    // Help shows the options topic once, and the form carries the same number in its HelpContextID
    // property.
    EXPECT_EQ(Fakes().help->topics, QList<int>({kOptionsHelpContext}));
    EXPECT_EQ(form->property("HelpContextID").toInt(), kOptionsHelpContext);
}

TEST_F(OptionsFrmTest, ShowOptionsDialogShowsTheDefaultInstanceModally)
{
    // The handler checks that the dialog shown is the loaded default instance, ticks Check9 and
    // presses OK.
    Fakes().modal->handlers.push_back([](QDialog* dialog) {
        auto* form = qobject_cast<OptionsFrm*>(dialog);
        EXPECT_NE(form, nullptr);
        if (!form)
            return int(QDialog::Rejected);
        EXPECT_EQ(form, DefaultInstance<OptionsFrm>::ifLoaded());
        form->Check9->setChecked(true);
        form->Command3->click();
        return dialog->result();
    });
    ShowOptionsDialog();
    flush();
    EXPECT_EQ(Fakes().modal->shown, QStringList({"OptionsFrm"}));
    EXPECT_EQ(stored("Miscellaneous", "BlankNewDoc"), "1");
    EXPECT_FALSE(DefaultInstance<OptionsFrm>::loaded());
}

TEST_F(OptionsFrmTest, EveryOpeningStartsFromTheStore)
{
    OptionsFrm* form = open();
    form->Text9->setText("/typed/but/cancelled");
    form->Command4->click();
    flush();
    EXPECT_EQ(open()->Text9->text(), "c:\\");
}

} // namespace

TEST_F(OptionsFrmTest, TabReachesEachKindsBoxThenItsSwatchAndSpacePicksItsColour)
{
    // All three kinds are stored on, so every swatch, and the italic box that follows the comment
    // kind, is shown and enabled.
    SaveSetting("ColoredTags", "QuoteColorTags", "on");
    SaveSetting("ColoredTags", "TableColorTags", "on");
    SaveSetting("ColoredTags", "CommentColorTags", "on");
    OptionsFrm* form = open();
    form->show();
    // Keyboard focus moves only in an active window, so the test waits for the form to become
    // active before tabbing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->TabStrip1->setCurrentIndex(5);
    form->Label27[0]->setFocus();
    QStringList order;
    // The loop takes at most eight steps and ends early if no widget has focus.
    for (int i = 0; i < 8 && QApplication::focusWidget(); ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Each kind's box comes just before its swatch, and the italic box follows the comment swatch.
    EXPECT_EQ(order, QStringList({"Label27_0", "Check1", "Label27_1", "Check2", "Label27_2", "Check10", "Label27_3",
                                  "Check11"}));
    Fakes().fileDialogs->colorAnswers.push_back(0x336699);
    form->Label27[2]->setFocus();
    // Space on a focused swatch opens the colour picker, just as a click does.
    QTest::keyClick(form->Label27[2], Qt::Key_Space);
    EXPECT_EQ(gTableTagColor, 0x336699);
    EXPECT_EQ(form->Label27[2]->palette().color(QPalette::Window), ColorFromNumber(0x336699));
}
