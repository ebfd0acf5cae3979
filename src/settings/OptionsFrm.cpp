/*
 * Runs the Options dialog. The constructor builds the pages, connects the handlers, then calls
 * Form_Load, which runs LoadSettings, fills every control from the globals and records what the
 * font boxes, program boxes and menu level opened with. While the dialog is open, box handlers
 * keep dependent controls in step, and swatch clicks and list edits change globals and the
 * favourites list. OK saves the chosen custom button; ClickOK then writes favourites 16 to 20, the
 * menu level and everything else through SaveSettings, reloads the settings and accepts. Any
 * finish unloads the default instance, and the free functions hold the pure mappings between
 * stored values and controls.
 */
#include "settings/OptionsFrm.h"

#include "platform/FilePaneLink.h"
#include "platform/FrameLink.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/DocumentLink.h"
#include "platform/Platform.h"
#include "settings/CustomMenufrm.h"
#include "settings/DirForm.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"
#include "settings/UpDown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// Five lines: slots 16 to 20 inclusive.
constexpr int kMaxFavoriteLines = kLastEditedFavorite - kFirstEditedFavorite + 1;
// The font dialog's flag for listing screen fonts.
constexpr int kScreenFonts = 1;

// Focus only a widget that can take it; a hidden or disabled one is skipped, as a failed step is.
void focusIfPossible(QWidget* widget)
{
    if (widget && widget->isVisible() && widget->isEnabled())
        widget->setFocus();
}

// An empty box writes nothing, so clearing a folder box on OK leaves the stored folder unchanged.
void saveText(Setting setting, const QString& text)
{
    if (!text.isEmpty())
        SaveSettingText(setting, text);
}

// The tick is written every time, ticked or clear, unlike text and numbers.
void saveBox(const QCheckBox* box, Setting setting) { SaveSettingFlag(setting, box->isChecked()); }

// A number box reaches the store only when it holds a number its up-down control could show.
void saveNumber(const QLineEdit* box, Setting setting, int minimum, int maximum)
{
    // Anything not Acceptable, such as an empty box or "60" for a size limited to 48, leaves the
    // stored number as it was.
    if (WholeNumberState(box->text(), minimum, maximum) == QValidator::Acceptable)
        SaveSettingText(setting, box->text());
}

// The tag font box, its font button, the three kind boxes, the italic box and all four swatches go
// on or off together under Check5.
void setColorTagControlsEnabled(const OptionsFrm& form, bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{form.Combo1, form.Command24, form.Check1, form.Check2,
                                                            form.Check10, form.Check11})
        control->setEnabled(enabled);
    for (QLabel* swatch : form.Label27)
        swatch->setEnabled(enabled);
}

// Same order as Label27: 0 tags, 1 quoted items, 2 table tags, 3 comments. Any other index gives
// nullptr, and Label27_Click then does nothing.
qint32* swatchColorVariable(int index)
{
    switch (index) {
    case 0: return &gTagColor;
    case 1: return &gQuoteColor;
    case 2: return &gTableTagColor;
    case 3: return &gCommentColor;
    default: return nullptr;
    }
}

} // namespace

// Indexes past the end of favorites read as empty and are skipped: slots 16="a", 17="", 18="b"
// give the lines "a", "b".
QStringList EditedFavoritesForList(const QStringList& favorites)
{
    QStringList lines;
    for (int n = kFirstEditedFavorite; n <= kLastEditedFavorite; ++n) {
        const QString url = favorites.value(n);
        if (!url.isEmpty())
            lines << url;
    }
    return lines;
}

// Always exactly five texts. Lines past the fifth are dropped and missing ones are empty: "a", "b"
// give "a", "b", "", "", "".
QStringList EditedFavoritesFromList(const QStringList& lines)
{
    QStringList slotTexts;
    for (int line = 0; line < kMaxFavoriteLines; ++line)
        slotTexts << lines.value(line);
    return slotTexts;
}

// An empty level selects Option5 because a level never stored shows as "intermediate".
QString MenuOptionForLevel(const QString& level)
{
    if (level == QLatin1String("beginner"))
        return QStringLiteral("Option6");
    if (level == QLatin1String("intermediate") || level.isEmpty())
        return QStringLiteral("Option5");
    if (level == QLatin1String("advanced"))
        return QStringLiteral("Option3");
    if (level == QLatin1String("custom"))
        return QStringLiteral("Option4");
    return {};
}

// The first ticked button in this order wins; with none ticked the current level is returned
// unchanged.
QString MenuSystemFromChoice(bool minimal, bool typical, bool maximum, bool custom, const QString& current)
{
    if (minimal)
        return QStringLiteral("beginner");
    if (typical)
        return QStringLiteral("intermediate");
    if (maximum)
        return QStringLiteral("advanced");
    if (custom)
        return QStringLiteral("custom");
    return current;
}

void SaveMenuSystemChoiceFrom(const QWidget* optionsDialog)
{
    // A null dialog, or a button not found by that name, counts as not ticked, so all four are
    // false and gMenuSystem keeps its value.
    auto chosen = [optionsDialog](const char* name) {
        const QAbstractButton* button =
            optionsDialog ? optionsDialog->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
        return button && button->isChecked();
    };
    gMenuSystem = MenuSystemFromChoice(chosen("Option6"), chosen("Option5"), chosen("Option3"),
                                       chosen("Option4"), gMenuSystem);
    // The seven groups are written from their globals only for "custom", and before the level
    // itself is written.
    if (gMenuSystem == QLatin1String("custom")) {
        const std::pair<Setting, const QString*> groups[] = {
            {Setting::StructMenu, &gMenuStruct},     {Setting::AnchorMenu, &gMenuAnchor},
            {Setting::FormsMenu, &gMenuForms},       {Setting::TablesMenu, &gMenuTables},
            {Setting::NetscapeMenu, &gMenuNetscape}, {Setting::IEMenu, &gMenuIE},
            {Setting::JavaMenu, &gMenuJava},
        };
        for (const auto& [group, variable] : groups)
            SaveSettingText(group, *variable);
    }
    SaveSettingText(Setting::MenuSystem, gMenuSystem);
}

void SaveMenuSystemChoice()
{
    // The Options dialog is the window of that name (the shown one, should an unloaded one linger);
    // without it the level stays.
    const QWidget* options = nullptr;
    // The first match is kept until a visible one turns up; the result is the last visible match,
    // or the first match when none is visible.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("OptionsFrm") && (!options || widget->isVisible()))
            options = widget;
    }
    SaveMenuSystemChoiceFrom(options);
}

int FontSizeForBox(double pointSize)
{
    // NaN or infinity falls back to the smallest size instead of passing through clamp and int.
    if (!std::isfinite(pointSize))
        return kFontSizeMin;
    // Rounded first, then kept within 8 to 48: 10.5 gives 11, 60 gives 48, 3.2 gives 8.
    return int(std::clamp<double>(std::round(pointSize), kFontSizeMin, kFontSizeMax));
}

std::optional<int> CustomButtonKeyNumber(int entryIndex)
{
    // Custom button 1 is kept under the keys ending in 4.
    if (entryIndex < 0 || entryIndex > 4)
        return std::nullopt;
    // Entry 0 gives 4 and entry 4 gives 8; -1, no entry chosen, gives nothing.
    return entryIndex + 4;
}

OptionsFrm::OptionsFrm(QWidget* parent)
    // The main window owns the dialog, so it stays in front of it.
    : QDialog(parent ? parent : FrameWindowIfLoaded())
{
    // SaveMenuSystemChoice finds the dialog among the top-level windows by this name.
    setObjectName(QStringLiteral("OptionsFrm"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    CommonDialog1 = new CommonDialog(this);

    // Pages come first: the event filter, the connections and Form_Load all use the widgets that
    // buildPages creates.
    buildPages();
    Text3->installEventFilter(this); // Enter there replaces a line instead of pressing OK
    // Connected before Form_Load, so the ticks Form_Load sets run the same handlers a user's click
    // would.
    connectHandlers();
    SetHelpContext(this, kOptionsHelpContext);
    // OK and Cancel (and Esc or the close box) unload the dialog, so the next opening starts afresh.
    connect(this, &QDialog::finished, this, [this] {
        // Only the default instance is unloaded; a dialog built some other way is left alone.
        if (DefaultInstance<OptionsFrm>::ifLoaded() == this)
            DefaultInstance<OptionsFrm>::unloadLater();
    });

    Form_Load();
}

OptionsFrm::~OptionsFrm() = default;

void OptionsFrm::connectHandlers()
{
    // Any page change raises the button panel again so it is never covered by the page.
    connect(TabStrip1, &QTabWidget::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });

    // A box's handler runs whenever its tick changes, by the user or by the opening steps.
    connect(Check5, &QCheckBox::toggled, this, [this] { Check5_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Check10, &QCheckBox::toggled, this, [this] { Check10_Click(); });
    connect(Check13, &QCheckBox::toggled, this, [this] { Check13_Click(); });
    connect(Check20, &QCheckBox::toggled, this, [this] { Check20_Click(); });
    connect(Check21, &QCheckBox::toggled, this, [this] { Check21_Click(); });

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command23, &QPushButton::clicked, this, [this] { Command23_Click(); });
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });

    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });

    // Form_Load blocks this signal while it fills the list, so loading never copies a button's
    // texts into the boxes.
    connect(cmboCustomButtons, &QComboBox::currentIndexChanged, this, [this] { cmboCustomButtons_Click(); });
    // Loading selects a button too; Form_Load forgets that.
    for (QRadioButton* level : {Option6, Option5, Option3, Option4}) {
        // A click marks the level as picked by the user.
        connect(level, &QRadioButton::clicked, this, [this] { m_menuLevelPicked = true; });
        // toggled also fires when Form_Load selects the stored level, so Form_Load clears the flag
        // again after selecting.
        connect(level, &QRadioButton::toggled, this, [this] { m_menuLevelPicked = true; });
    }
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

void OptionsFrm::Form_Load()
{
    // Page 0 in front.
    TabStrip1->setCurrentIndex(0);

    // The font boxes hold their names (built with the page); the custom-button list
    // gets its five entries with none chosen, so the three boxes belong to no button yet.
    {
        // Adding the first item to an empty combo box makes it current and would otherwise emit
        // currentIndexChanged for button 1.
        const QSignalBlocker quiet(cmboCustomButtons);
        cmboCustomButtons->clear();
        for (int button = 1; button <= 5; ++button)
            cmboCustomButtons->addItem(QStringLiteral("Button %1").arg(button));
        cmboCustomButtons->setCurrentIndex(-1);
    }
    txtCustButtToolTip->clear();
    txtCustButtInsText->clear();
    txtCustButtEndText->clear();

    // Must come before the controls are filled, because every value below is read from the globals
    // it refreshes.
    LoadSettings();

    Text1->setText(gWorkingDirectory);
    Text6->setText(gImageDirectory);
    // The fonts as they show on this desktop.
    m_shownDocFont = DocumentScreenFont();
    m_shownTagFont = TagScreenFontName();
    // True when the desktop shows another font under the stored name, for example a stored font
    // that is not installed.
    m_tagFontStandsIn = m_shownTagFont != gTagFontName;
    Combo3->setCurrentText(m_shownDocFont.family);
    Combo1->setCurrentText(m_shownTagFont);
    Text5->setText(QString::number(m_shownDocFont.pointSize));
    Text4->setText(gBrowser1Path);
    Text9->setText(gBrowser2Path);
    Text8->setText(gImageMapperPath);
    Text10->setText(gFtpClientPath);
    Text7->setText(gPrinterProgramPath);
    Text13->setText(QString::number(gRecentFileCount));

    // Colours.
    if (gColorTags == 1) {
        // Ticking runs Check5_Click, but only if the tick changes; the explicit EnableColorTags
        // covers a box that was already ticked.
        Check5->setChecked(true);
        EnableColorTags();
        const struct {
            QCheckBox* box;
            int flag;
            int swatch;
            qint32 color;
        } kinds[] = {
            {Check1, gColorQuotes, 1, gQuoteColor},
            {Check2, gColorTableTags, 2, gTableTagColor},
            {Check10, gColorComments, 3, gCommentColor},
        };
        for (const auto& kind : kinds) {
            // Each tick also runs its handler, and showSwatch then shows the swatch of a ticked
            // kind, painted in its colour, and hides the others.
            kind.box->setChecked(kind.flag == 1);
            showSwatch(kind.swatch, kind.flag == 1, kind.color);
        }
        Check11->setVisible(gColorComments == 1);
        // The italic box is ticked only when comments are coloured and the italic flag is 1.
        Check11->setChecked(gColorComments == 1 && gCommentItalic == 1);
    } else {
        Check5->setChecked(false);
        DisableColorTags();
    }

    // In this order: ticking a box runs its handler, so the start-up pair applies here too.
    // The tip of the day is read as the start-up reads it.
    const int tipOfTheDay = SettingFlag(Setting::TipOfTheDay) ? 1 : 0;
    const std::pair<QCheckBox*, int> boxes[] = {
        {chkBold, gTagsBold},         {Check3, gHRPropsBox},          {Check4, tipOfTheDay},
        {Check15, gShowFileList},
        {Check6, gWordWrap},          {Check7, gBeginnerTableWizard}, {Check8, gTagCaseUpper},
        {Check9, gBlankNewDoc},       {Check12, gShowPageProps},      {Check13, gStartNewDoc},
        {Check20, gOpenMRUDoc},       {Check14, gRTFCascaded},        {Check18, gAlignFileListLeft},
        {Check19, gEndingPTag},       {Check16, gUseDivTag},          {Check17, gBRCarriageReturn},
    };
    // Check13 comes before Check20: with both flags 1, ticking Check20 runs Check20_Click, which
    // clears Check13, so opening the last document wins.
    for (const auto& [box, flag] : boxes)
        box->setChecked(flag == 1);

    // Override: anything but "1" previews in the desktop's default browser.
    if (SettingFlag(Setting::Override, {FlagRead::On})) {
        Text4->setEnabled(true);
        Command2->setEnabled(true);
        // Ticking runs Check21_Click, which empties Text4, so the stored browser is put back in
        // Text4 only after the tick.
        Check21->setChecked(true);
        Text4->setText(SettingText(Setting::Browser));
    } else {
        Text4->setText(kDefaultBrowserText);
        Text4->setEnabled(false);
        Command2->setEnabled(false);
        Check21->setChecked(false);
    }

    // Taken once all program boxes hold their final opening text, so saveChangedProgram can tell
    // an edited box from an untouched one.
    m_shownPrograms = {{Text4, Text4->text()}, {Text9, Text9->text()}, {Text8, Text8->text()},
                       {Text10, Text10->text()}, {Text7, Text7->text()}};

    // Menu level; a level that is none of the four words selects no button.
    const QString option = MenuOptionForLevel(gMenuSystem);
    for (QRadioButton* button : {Option6, Option5, Option3, Option4}) {
        // A level other than the four words matches no name here, so no button is selected.
        if (button->objectName() == option)
            button->setChecked(true);
    }
    // Together with the picked flag this decides in ClickOK whether the level is stored at all.
    m_menuLevelNeverChosen = gMenuSystem.isEmpty();
    m_menuLevelPicked = false;

    // Favourite addresses 16 to 20, empty slotTexts left out.
    List1->clear();
    // Empty slots are left out, so a gap among 16 to 20 closes up in the list.
    List1->addItems(EditedFavoritesForList(gFavoriteURLs));
}

void OptionsFrm::TabStrip1_Click()
{
    // The tab widget brings the page forward itself; the button panel sits below every page.
    Picture3->raise();
}

void OptionsFrm::Command3_Click()
{
    // Runs before ClickOK, so the chosen custom button is written even when ClickOK refuses.
    SaveCustomButtonSettings();
    ClickOK();
    // ClickOK returns without accepting while Browser #1 is empty; the dialog then stays open and
    // keeps the focus.
    if (result() == QDialog::Accepted)
        FocusActiveDocumentText();
}

void OptionsFrm::Command4_Click()
{
    // Cancel writes nothing; colours picked from the swatches already changed the globals.
    reject();
    FocusActiveDocumentText();
}

void OptionsFrm::Command20_Click() { platform().help->showTopic(kOptionsHelpContext); }

void OptionsFrm::ClickOK()
{
    // Checked before anything is written, so a refusal leaves the store untouched.
    if (Text4->text().isEmpty()) {
        MsgBox(QStringLiteral("If you are overriding the default broswer, you must enter the path and filename of a "
                              "different browser in the Browser #1 input box."),
               vbOKOnly);
        return;
    }

    // 2, 3. Favourite addresses 16 to 20 from the list's lines.
    if (gFavoriteURLs.size() < kFavoriteURLSlots)
        gFavoriteURLs.resize(kFavoriteURLSlots);
    QStringList lines;
    for (int row = 0; row < List1->count(); ++row)
        lines << List1->item(row)->text();
    const QStringList slotTexts = EditedFavoritesFromList(lines);
    // All five slots are written, empty ones too, so an emptied line clears its slot and the next
    // opening closes the gap.
    for (int n = kFirstEditedFavorite; n <= kLastEditedFavorite; ++n) {
        gFavoriteURLs[n] = slotTexts[n - kFirstEditedFavorite];
        SaveSettingText(SettingFamily::FavoriteURL, n, gFavoriteURLs[n]);
    }

    // The level from this dialog's option buttons, with the custom groups when it is "custom".
    if (!m_menuLevelNeverChosen || m_menuLevelPicked)
        SaveMenuSystemChoiceFrom(this);

    // 5 to 7.
    SaveSettings();
    // Reloaded so the globals match what was just written, including colours kept while their box
    // was clear.
    LoadSettings();
    // accept emits finished, which unloads the default instance.
    accept();
}

void OptionsFrm::SaveSettings()
{
    using enum Setting;
    saveText(WorkingDirectory, Text1->text());
    saveText(ImageDirectory, Text6->text());
    saveNumber(Text13, NumberOfMRUFiles, kRecentFilesMin, kRecentFilesMax);
    // A font box still showing the stand-in for a font that is not installed keeps the stored font,
    // and the size box its desktop's size.
    const bool docFontKept = m_shownDocFont.familyStandsIn && Combo3->currentText() == m_shownDocFont.family;
    if (!docFontKept)
        saveText(FontName, Combo3->currentText());
    // The size is skipped only when the font is kept, the size stands in, and the size box still
    // shows its opening number.
    if (!docFontKept || !m_shownDocFont.sizeStandsIn || Text5->text() != QString::number(m_shownDocFont.pointSize))
        saveNumber(Text5, FontSize, kFontSizeMin, kFontSizeMax);
    // Cleared, Override greys Browser #1 with a stand-in for the desktop's browser: no program.
    if (Check21->isChecked())
        saveChangedProgram(Text4, Browser);
    saveChangedProgram(Text9, Browser2);
    saveChangedProgram(Text8, ImageMapper);
    saveChangedProgram(Text10, FTPClient);
    saveChangedProgram(Text7, PrinterProgram);
    saveBox(chkBold, Bold);
    saveBox(Check3, HRPropsBox);
    saveBox(Check4, TipOfTheDay);
    if (!m_tagFontStandsIn || Combo1->currentText() != m_shownTagFont)
        saveText(HTMLTagFont, Combo1->currentText());

    // A colour is written only while its box is ticked, so a clear box keeps the stored colour.
    saveBox(Check5, ColorTags);
    if (Check5->isChecked())
        SaveSettingColor(HTMLTagColor, gTagColor);
    saveBox(Check1, QuoteColorTags);
    if (Check1->isChecked())
        SaveSettingColor(QuoteTagColor, gQuoteColor);
    saveBox(Check2, TableColorTags);
    if (Check2->isChecked())
        SaveSettingColor(TableTagColor, gTableTagColor);
    saveBox(Check10, CommentColorTags);
    if (Check10->isChecked()) {
        SaveSettingColor(CommentTagColor, gCommentColor);
        // The italic flag is written only with the comment colour, so a clear comments box keeps
        // the stored italic flag.
        saveBox(Check11, CommentTagItalic);
    }

    saveBox(Check6, WordWrap);
    saveBox(Check15, ShowFileList);
    saveBox(Check7, BeginnerTableWizard);
    saveBox(Check8, TagCase);
    saveBox(Check9, BlankNewDoc);
    saveBox(Check12, ShowPageProps);
    saveBox(Check13, StartNewDoc);
    saveBox(Check20, OpenMRUDoc);
    saveBox(Check14, RTFCascaded);
    saveBox(Check18, AlignFileListLeft);
    // The file pane moves to its side at once, on every OK.
    if (IFrame* frame = FrameIfLoaded()) {
        if (IFilePane* pane = frame->filePane())
            pane->dockLeft(Check18->isChecked());
    }
    saveBox(Check19, EndingPtag);
    saveBox(Check16, UseDIVtag);
    saveBox(Check17, BRcarriageReturn);
    saveBox(Check21, Override);
}

void OptionsFrm::saveChangedProgram(const QLineEdit* box, Setting setting) const
{
    const auto shown = std::find_if(m_shownPrograms.begin(), m_shownPrograms.end(),
                                    [box](const auto& program) { return program.first == box; });
    // A box missing from the snapshot is always written; one found is written only when its text
    // differs from the opening text, and saveText still skips empty text.
    if (shown == m_shownPrograms.end() || box->text() != shown->second)
        saveText(setting, box->text());
}

// Unlike saveText, all three texts are written even when empty, so clearing a box clears that
// button's stored text.
void OptionsFrm::SaveCustomButtonSettings()
{
    // With no entry chosen the boxes belong to no button, and nothing is written.
    const auto n = CustomButtonKeyNumber(cmboCustomButtons->currentIndex());
    if (!n)
        return;
    SaveSettingText(SettingFamily::ButtonTextTip, *n, txtCustButtToolTip->text());
    SaveSettingText(SettingFamily::ButtonInsText, *n, txtCustButtInsText->text());
    SaveSettingText(SettingFamily::ButtonIns2Text, *n, txtCustButtEndText->text());
}

void OptionsFrm::cmboCustomButtons_Click()
{
    const auto n = CustomButtonKeyNumber(cmboCustomButtons->currentIndex());
    if (!n)
        return;
    // Switching entries reloads the boxes from the store; edits to the previous entry are not
    // written by the switch.
    txtCustButtToolTip->setText(SettingText(SettingFamily::ButtonTextTip, *n));
    txtCustButtInsText->setText(SettingText(SettingFamily::ButtonInsText, *n));
    txtCustButtEndText->setText(SettingText(SettingFamily::ButtonIns2Text, *n));
}

void OptionsFrm::Command5_Click() { SaveCustomButtonSettings(); }

void OptionsFrm::EnableColorTags()
{
    setColorTagControlsEnabled(*this, true);
    // Swatch 0 has no box of its own, so it is repainted here whenever colouring is turned on.
    paintSwatch(0, gTagColor);
}

void OptionsFrm::DisableColorTags() { setColorTagControlsEnabled(*this, false); }

void OptionsFrm::Check5_Click()
{
    if (Check5->isChecked())
        EnableColorTags();
    else
        DisableColorTags();
}

void OptionsFrm::Check1_Click() { showSwatch(1, Check1->isChecked(), gQuoteColor); }

void OptionsFrm::Check2_Click() { showSwatch(2, Check2->isChecked(), gTableTagColor); }

void OptionsFrm::Check10_Click()
{
    showSwatch(3, Check10->isChecked(), gCommentColor);
    Check11->setVisible(Check10->isChecked());
}

void OptionsFrm::Label27_Click(int Index)
{
    qint32* variable = swatchColorVariable(Index);
    if (!variable)
        return;
    // Cleared first, so only a cancel in this pick can leave "true" behind.
    gColorCancelled.clear();
    PickColor();
    // A cancelled pick leaves the swatch and the colour variable unchanged.
    if (gColorCancelled == QLatin1String("true"))
        return;
    paintSwatch(Index, gPickedColor);
    // Any text on the swatch is removed so only the colour shows.
    Label27[Index]->setText(QString());
    // Takes effect at once, even if the dialog is then cancelled; the next LoadSettings restores it.
    *variable = gPickedColor;
}

void OptionsFrm::showSwatch(int index, bool shown, qint32 color)
{
    // A hidden swatch is not repainted; it keeps its last colour until shown again.
    if (shown)
        paintSwatch(index, color);
    Label27[index]->setVisible(shown);
}

void OptionsFrm::paintSwatch(int index, qint32 color)
{
    // value gives nullptr for an index outside the list, so a bad index paints nothing.
    QLabel* swatch = Label27.value(index);
    if (!swatch)
        return;
    PaintSwatch(swatch, ColorFromNumber(color));
}

void OptionsFrm::Check13_Click()
{
    // The two start-up choices exclude each other: ticking one clears the other, whose handler
    // then finds only one ticked and stops.
    if (Check13->isChecked() && Check20->isChecked())
        Check20->setChecked(false);
}

void OptionsFrm::Check20_Click()
{
    if (Check13->isChecked() && Check20->isChecked())
        Check13->setChecked(false);
}

void OptionsFrm::Check21_Click()
{
    if (Check21->isChecked()) {
        Text4->setEnabled(true);
        Command2->setEnabled(true);
        // Emptied, so OK refuses until a browser is typed or browsed for.
        Text4->clear();
    } else {
        Text4->setText(kDefaultBrowserText);
        Text4->setEnabled(false);
        Command2->setEnabled(false);
    }
    focusIfPossible(Text4);
}

void OptionsFrm::chooseFolder(QLineEdit* box)
{
    // A cancelled picker leaves the box as it was instead of emptying it.
    if (const auto folder = ChooseFolder(gChosenFolder))
        box->setText(*folder);
}

void OptionsFrm::Command1_Click() { chooseFolder(Text1); }

void OptionsFrm::Command9_Click() { chooseFolder(Text6); }

void OptionsFrm::browseForProgram(QLineEdit* box, const QString& title, const QString& filter, const QString& select)
{
    // Without select any program file chosen is taken; with it ChooseProgram is given select for
    // its refusal message.
    const auto chosen = select.isEmpty() ? ChooseProgramFile(CommonDialog1, title, filter)
                                         : ChooseProgram(CommonDialog1, title, filter, select);
    if (chosen)
        box->setText(*chosen);
    // Focus returns to the box whether or not a program was chosen.
    focusIfPossible(box);
}

void OptionsFrm::Command2_Click()
{
    browseForProgram(Text4, QStringLiteral("Browse For Browser 1..."), kBrowserFilterThree);
}

void OptionsFrm::Command17_Click()
{
    browseForProgram(Text9, QStringLiteral("Browse For Browser 2..."), kBrowserFilterThree);
}

void OptionsFrm::Command16_Click()
{
    browseForProgram(Text7, QStringLiteral("Browse For Printing Program..."), kBrowserFilterTwo);
}

void OptionsFrm::Command7_Click()
{
    // Started by its path alone, as F8 starts the FTP client: only a program will do.
    browseForProgram(Text8, QStringLiteral("Browse For Graphics application..."), kBrowserFilterTwo,
                     SelectProgramText(QStringLiteral("GraphicsProgram")));
}

void OptionsFrm::Command8_Click()
{
    browseForProgram(Text10, QStringLiteral("Browse For FTP Client software..."), kBrowserFilterTwo,
                     SelectProgramText(QStringLiteral("FTP")));
}

void OptionsFrm::chooseFont(QComboBox* fontBox, QLineEdit* sizeBox)
{
    // With CancelError set, a cancelled font dialog makes ShowFont return false, and nothing below
    // runs.
    CommonDialog1->CancelError = true;
    CommonDialog1->Flags = kScreenFonts;
    // The font dialog has its own title; a browse title left on the common dialog must not show.
    CommonDialog1->DialogTitle.clear();
    CommonDialog1->FontName = fontBox->currentText();
    // A size is passed on only when the box holds a valid 8 to 48 number; otherwise the dialog
    // keeps whatever size it had.
    if (sizeBox && WholeNumberState(sizeBox->text(), kFontSizeMin, kFontSizeMax) == QValidator::Acceptable)
        CommonDialog1->FontSize = sizeBox->text().toInt();
    if (!CommonDialog1->ShowFont())
        return;
    fontBox->setCurrentText(CommonDialog1->FontName);
    if (sizeBox)
        sizeBox->setText(QString::number(FontSizeForBox(CommonDialog1->FontSize)));
}

void OptionsFrm::Command23_Click() { chooseFont(Combo3, Text5); }

void OptionsFrm::Command24_Click() { chooseFont(Combo1, nullptr); }

void OptionsFrm::List1_Click() { focusIfPossible(Text3); }

int OptionsFrm::selectedListRow() const
{
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    // -1 when nothing is selected; callers treat that as adding rather than replacing.
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

void OptionsFrm::replaceListLine(int row, const QString& text)
{
    // Removed and inserted again: afterwards no line is selected.
    delete List1->takeItem(row);
    List1->insertItem(row, text);
    List1->clearSelection();
    // Clearing the current item too means the next Add appends instead of replacing again.
    List1->setCurrentItem(nullptr);
}

void OptionsFrm::Command11_Click()
{
    const int row = selectedListRow();
    if (row < 0) {
        // Five lines at most; replacing a selected line is still allowed when the list is full.
        if (List1->count() >= kMaxFavoriteLines) {
            MsgBox(QStringLiteral("Only 5 Favorite URLs are allowed."), vbOKOnly);
            return;
        }
        List1->addItem(Text3->text());
    } else {
        replaceListLine(row, Text3->text());
    }
    // The box is emptied after both adding and replacing, ready for the next address.
    Text3->clear();
    focusIfPossible(Text3);
}

bool OptionsFrm::Text3_KeyPress(int KeyAscii)
{
    // Other keys return false so the line edit handles them normally.
    if (KeyAscii != 13)
        return false;
    const int row = selectedListRow();
    if (row < 0) {
        MsgBox(QStringLiteral("Select a position in the list above and then type your favorite URL.  Then click the "
                              "button."),
               vbOKOnly);
        // Returns true even here, so Enter never reaches the dialog's default OK button.
        return true;
    }
    replaceListLine(row, Text3->text());
    Text3->clear();
    // Moves to the next existing line so repeated Enters fill lines in order: replacing row 2 of 5
    // selects row 3, while replacing the last row selects nothing and the next Enter shows the
    // message.
    if (row < kMaxFavoriteLines - 1 && row + 1 < List1->count())
        List1->setCurrentRow(row + 1);
    focusIfPossible(Text3);
    return true;
}

void OptionsFrm::Option4_MouseUp()
{
    CustomMenufrm* menu = CustomMenufrmInstance();
    // Parented to this dialog only when it has none, keeping its window flags so it stays a
    // separate window.
    if (!menu->parentWidget())
        menu->setParent(this, menu->windowFlags());
    ShowModal(menu);
}

bool OptionsFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on Text3 is swallowed whenever Text3_KeyPress uses it, which it does for every
        // Enter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Text3_KeyPress(13))
            return true;
    }
    // qobject_cast gives nullptr for anything but a label, and indexOf then gives -1, so only the
    // four swatches can match here.
    if (const int index = Label27.indexOf(qobject_cast<QLabel*>(watched)); index >= 0 && SwatchChosenByKey(Label27[index], event)) {
        Label27_Click(index);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const int index = Label27.indexOf(qobject_cast<QLabel*>(watched));
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A left-button release counts as a click only on an enabled swatch and only inside its
        // rectangle, so a press dragged off the swatch picks nothing.
        if (index >= 0 && mouse->button() == Qt::LeftButton && Label27[index]->isEnabled() &&
            Label27[index]->rect().contains(mouse->position().toPoint())) {
            Label27_Click(index);
            return true;
        }
    }
    // Everything not handled above goes on to the usual filtering.
    return QDialog::eventFilter(watched, event);
}

// Since OK and Cancel unload the default instance, an opening after either one does not reuse the
// previous dialog's controls.
void ShowOptionsDialog() { ShowModal(DefaultInstance<OptionsFrm>::get()); }
