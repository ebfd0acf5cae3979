// The "Options" dialog: the user's editor for the settings. Six pages behind a tab strip, with OK,
// Cancel and Help below them. Every opening loads the controls from the store; OK writes them back
// (SaveSettings) and loads the settings again. One default instance, unloaded by OK and Cancel.
#pragma once

#include "settings/Settings.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class CommonDialog;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class UpDown;

class OptionsFrm : public QDialog {
    Q_OBJECT
public:
    explicit OptionsFrm(QWidget* parent = nullptr);
    ~OptionsFrm() override;

    // Tab strip and its six pages (object names "Picture2_0" to "Picture2_5").
    QTabWidget* TabStrip1 = nullptr;
    QList<QWidget*> Picture2;
    // The button panel below the pages.
    QWidget* Picture3 = nullptr;
    QPushButton* Command3 = nullptr;  // "&OK"
    QPushButton* Command4 = nullptr;  // "&Cancel"
    QPushButton* Command20 = nullptr; // Help

    // " General "
    QLineEdit* Text1 = nullptr; // web page folder
    QPushButton* Command1 = nullptr;
    QLineEdit* Text6 = nullptr; // image folder
    QPushButton* Command9 = nullptr;
    QComboBox* Combo3 = nullptr; // document font
    QPushButton* Command23 = nullptr;
    QLineEdit* Text5 = nullptr; // document font size, 8 to 48
    UpDown* UpDown1 = nullptr;
    QCheckBox* chkBold = nullptr;
    QGroupBox* Frame4 = nullptr; // "Startup"
    QCheckBox* Check20 = nullptr;
    QCheckBox* Check13 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check14 = nullptr;
    QCheckBox* Check9 = nullptr;
    QCheckBox* Check12 = nullptr;
    QGroupBox* Frame8 = nullptr; // "Miscellaneous"
    QLineEdit* Text13 = nullptr; // recent-file count, 1 to 10
    UpDown* UpDown2 = nullptr;
    QCheckBox* Check18 = nullptr;
    QCheckBox* Check7 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check15 = nullptr;
    QCheckBox* Check3 = nullptr;

    // " Previewers/Applications "
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text4 = nullptr; // browser #1, or "default browser" while Check21 is clear
    QPushButton* Command2 = nullptr;
    QLineEdit* Text9 = nullptr;
    QPushButton* Command17 = nullptr;
    QCheckBox* Check21 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* Command16 = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton* Command7 = nullptr;
    QLineEdit* Text10 = nullptr;
    QPushButton* Command8 = nullptr;

    // " Custom Buttons "
    QGroupBox* Frame6 = nullptr;
    QComboBox* cmboCustomButtons = nullptr;
    QLineEdit* txtCustButtToolTip = nullptr;
    QLineEdit* txtCustButtInsText = nullptr;
    QLineEdit* txtCustButtEndText = nullptr;
    QPushButton* Command5 = nullptr;

    // " Favorite URLs "
    QGroupBox* Frame7 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command11 = nullptr;

    // " Menu System "
    QGroupBox* Frame5 = nullptr;
    QRadioButton* Option6 = nullptr; // "beginner"
    QRadioButton* Option5 = nullptr; // "intermediate"
    QRadioButton* Option3 = nullptr; // "advanced"
    QRadioButton* Option4 = nullptr; // "custom"
    QLabel* Picture1 = nullptr;

    // " HTML tags "
    QCheckBox* Check19 = nullptr;
    QCheckBox* Check17 = nullptr;
    QCheckBox* Check16 = nullptr;
    QCheckBox* Check8 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QCheckBox* Check5 = nullptr;
    // Colour swatches: 0 tags, 1 quoted items, 2 table tags, 3 comments ("Label27_0" to "Label27_3").
    QList<QLabel*> Label27;
    QLabel* Label11 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check10 = nullptr;
    QCheckBox* Check11 = nullptr;
    QLabel* Label28 = nullptr;
    QComboBox* Combo1 = nullptr; // font of coloured tags
    QPushButton* Command24 = nullptr;

    // The form's own common dialog, for the browse and font buttons.
    CommonDialog* CommonDialog1 = nullptr;

    // The opening steps: fills the controls from the store.
    void Form_Load();
    void TabStrip1_Click();

    // OK: the custom button, ClickOK, then the active document takes the focus.
    void Command3_Click();
    void Command4_Click();
    void Command20_Click();
    // Saves, reloads and unloads; refuses with a message while Browser #1 is empty.
    void ClickOK();
    void SaveSettings();
    void SaveCustomButtonSettings();

    void EnableColorTags();
    void DisableColorTags();
    void Check5_Click();
    void Check1_Click();
    void Check2_Click();
    void Check10_Click();
    void Label27_Click(int Index);

    void Check13_Click();
    void Check20_Click();
    void Check21_Click();

    void Command1_Click();
    void Command9_Click();
    void Command2_Click();
    void Command17_Click();
    void Command16_Click();
    void Command7_Click();
    void Command8_Click();
    void Command23_Click();
    void Command24_Click();

    void List1_Click();
    void Command11_Click();
    // Enter (13) replaces the selected line and moves on; returns true when the key was used.
    bool Text3_KeyPress(int KeyAscii);

    void cmboCustomButtons_Click();
    void Command5_Click();

    // A mouse click on Option4 opens the custom-menu dialog; the keyboard does not.
    void Option4_MouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    QWidget* buildGeneralPage();
    QWidget* buildApplicationsPage();
    QWidget* buildCustomButtonsPage();
    QWidget* buildFavoritesPage();
    QWidget* buildMenuSystemPage();
    QWidget* buildHtmlTagsPage();
    void connectHandlers();

    // With select, only a program is taken; anything else is refused with select on the message.
    void browseForProgram(QLineEdit* box, const QString& title, const QString& filter,
                          const QString& select = QString());
    void chooseFolder(QLineEdit* box);
    void chooseFont(QComboBox* fontBox, QLineEdit* sizeBox);
    void showSwatch(int index, bool shown, qint32 color);
    void paintSwatch(int index, qint32 color);
    void saveChangedProgram(const QLineEdit* box, Setting setting) const;
    void replaceListLine(int row, const QString& text);
    int selectedListRow() const;
    void unload();

    // The fonts the font boxes opened with, as this desktop shows them: a stand-in for a font that is
    // not installed is not stored unless the user changes it.
    ScreenFont m_shownDocFont;
    QString m_shownTagFont;
    bool m_tagFontStandsIn = false;
    // What each program box opened with: "c:\" for a program never chosen is stored only when the
    // user changes the box, so an unchanged OK writes no program.
    QList<std::pair<const QLineEdit*, QString>> m_shownPrograms;
    // A level never chosen shows as "Typical -" but hides nothing: it is stored only once the user
    // picks an option button.
    bool m_menuLevelNeverChosen = false;
    bool m_menuLevelPicked = false;
};

// Shows the default instance modally: View, Preferences... of the main and document windows.
void ShowOptionsDialog();

// The help topic of the dialog.
inline constexpr int kOptionsHelpContext = 60;

// The font names both font boxes list first, in this order.
inline const QStringList kOptionsFontNames = {
    QStringLiteral("Terminal"),      QStringLiteral("MS Serif"),  QStringLiteral("MS Sans Serif"),
    QStringLiteral("Courier"),       QStringLiteral("Symbol"),    QStringLiteral("Modern"),
    QStringLiteral("Arial"),         QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
    QStringLiteral("Wingdings"),     QStringLiteral("CG Times"),
};

// Ranges of the two number boxes, as their up-down controls step them.
inline constexpr int kFontSizeMin = 8;
inline constexpr int kFontSizeMax = 48;
inline constexpr int kRecentFilesMin = 1;
inline constexpr int kRecentFilesMax = 10;

// Favourite addresses 16 to 20, the five the dialog edits.
inline constexpr int kFirstEditedFavorite = 16;
inline constexpr int kLastEditedFavorite = 20;
// The list's lines: slots 16 to 20 that are not empty, in order (gaps close up).
QStringList EditedFavoritesForList(const QStringList& favorites);
// Slots 16 to 20 from the list's lines: line n - 16, or empty past the list's end.
QStringList EditedFavoritesFromList(const QStringList& lines);

// The object name of the option button a stored menu level selects, or empty for none: an empty
// level shows as "intermediate"; any text other than the four levels selects none.
QString MenuOptionForLevel(const QString& level);
// Sets gMenuSystem from the Options dialog's "Pick Menu System" buttons and stores it (with the
// seven custom groups when the level is "custom").
void SaveMenuSystemChoice();
// The level the option buttons give, tested Minimal, Typical, Maximum, Custom; current when none.
QString MenuSystemFromChoice(bool minimal, bool typical, bool maximum, bool custom, const QString& current);
// SaveMenuSystemChoice on a given Options dialog (its buttons Option6, Option5, Option3, Option4).
void SaveMenuSystemChoiceFrom(const QWidget* optionsDialog);

// A font size from the font dialog as the size box holds it: the nearest whole number, kept
// within the box's range.
int FontSizeForBox(double pointSize);

// The number n of the Toolbox keys for a custom-button entry (0 to 4), nothing for no entry.
std::optional<int> CustomButtonKeyNumber(int entryIndex);
