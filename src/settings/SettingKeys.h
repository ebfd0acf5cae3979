// Every key of the settings store in one table: its section, its name, its default, the kind of
// value it holds and, for flags, the texts it is stored as. The program reads and writes settings
// through the accessors below; the store's own GetSetting and SaveSetting take any section and key.
#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class Setting {
    // Font
    FontName, FontSize, Bold, HTMLTagFont, RecentFontName,
    // Directory
    WorkingDirectory, ImageDirectory,
    // Apps
    Browser, Browser2, Override, ImageMapper, FTPClient, PrinterProgram,
    // Startup
    NumberOfMRUFiles,
    // Miscellaneous
    ShowFileList, AlignFileListLeft, FileList, BeginnerTableWizard, TagCase, BlankNewDoc, ShowPageProps,
    StartNewDoc, OpenMRUDoc, RTFCascaded, HRPropsBox, EndingPtag, UseDIVtag, BRcarriageReturn, WordWrap,
    TipOfTheDay, MainMenuBox, SaveWarning, PicViewerFirstTime, Path, EmailAddress, DailyTipNumber,
    PicViewerLeftXCoord, PicViewerLeftYCoord, PicViewerWindowXSize, PicViewerWindowYSize,
    // ColoredTags
    ColorTags, HTMLTagColor, TableColorTags, TableTagColor, QuoteColorTags, QuoteTagColor, CommentColorTags,
    CommentTagColor, CommentTagItalic,
    // Menu
    MenuSystem, StructMenu, AnchorMenu, FormsMenu, TablesMenu, NetscapeMenu, IEMenu, JavaMenu,
    // Toolbars: whether the View > Toolbars item of a new document window is ticked
    ListToolbar, TableToolbar, FormToolbar, CustomToolbar,
    // Window: the main window's placement and the file pane, in twips
    LeftXCoord, LeftYCoord, WindowXSize, WindowYSize, FileListWidth, File1Top,
    // Publish
    PublishServer, PublishUser, PublishDirectory,
};

// Keys that differ only by a number: the key is the prefix, the number in decimal, then the suffix.
enum class SettingFamily {
    RecentFile,         // Startup/RecentFile<n>, 1 newest
    FavoriteURL,        // Favorite URLs/URL<n>
    ProjectName,        // Projects/<n>_ProjectName
    ProjectFolder,      // Projects/<n>_ProjectFolder
    ProjectImageFolder, // Projects/<n>_ImageFolder
    ButtonTextTip,      // Toolbox/ButtonTextTip<n>: the custom button's tooltip
    ButtonInsText,      // Toolbox/ButtonInsText<n>: the text it inserts
    ButtonIns2Text,     // Toolbox/ButtonIns2Text<n>: the text it puts after the selection
};

enum class SettingKind {
    Text,   // stored as typed
    Number, // decimal text
    Flag,   // one of two texts, the key's own spelling
    Color,  // the decimal text of a colour number, red in the low byte
};

// The two texts a flag is stored as.
struct FlagSpelling {
    const char* on;
    const char* off;
};
inline constexpr FlagSpelling kOneZero{"1", "0"};
inline constexpr FlagSpelling kOnOff{"on", "off"};
inline constexpr FlagSpelling kYesOff{"yes", "off"};
inline constexpr FlagSpelling kYesNo{"yes", "no"};
inline constexpr FlagSpelling kUpperLower{"upper", "lower"};

// Which stored texts read as set.
enum class FlagRead {
    On,             // the on text only
    OnOrEmpty,      // the on text or an empty value
    NotOff,         // anything but the off text, an empty value included
    NotOffNorEmpty, // anything but the off text or an empty value
};
struct FlagRule {
    FlagRead read;
    Qt::CaseSensitivity letterCase = Qt::CaseSensitive;
};

// How a number's text is read.
enum class NumberRead {
    Leading, // the number at the start of the text, 0 when there is none
    Whole,   // the whole text as a whole number within the row's bounds, or nothing
};

struct SettingRow {
    Setting setting;
    QString section;
    QString key;
    QString defaultText;
    // A default known only at run time, in place of defaultText.
    QString (*computedDefault)() = nullptr;
    SettingKind kind = SettingKind::Text;
    // An empty stored value reads as the default (it does for every colour).
    bool emptyReadsDefault = false;
    // Flags.
    FlagSpelling spelling{};
    FlagRule rule{FlagRead::On};
    // Numbers. The bounds hold for a whole number and for a number read into a shared variable.
    NumberRead numberRead = NumberRead::Leading;
    qint64 minimum = 0;
    qint64 maximum = 0;
    // The shared variable LoadSettings reads the key into, if any: text, or a flag, number or colour.
    QString* textVariable = nullptr;
    int* numberVariable = nullptr;
};

struct SettingFamilyRow {
    SettingFamily family;
    QString section;
    QString prefix;
    QString suffix;
    QString defaultText;
    int first; // the numbers the program uses
    int last;
};

// The whole table, one row per Setting in the order of the enumeration.
const QList<SettingRow>& SettingTable();
const SettingRow& SettingInfo(Setting setting);
const QList<SettingFamilyRow>& SettingFamilyTable();
const SettingFamilyRow& SettingFamilyInfo(SettingFamily family);
QString SettingFamilyKey(SettingFamily family, int n);

// The stored text, or the key's default when it is absent (or empty, for keys where empty means
// the default).
QString SettingText(Setting setting);
void SaveSettingText(Setting setting, const QString& value);
// Whether the store holds the key at all, an empty value included.
bool SettingIsStored(Setting setting);

// A flag by the key's own rule, or by a reader's rule where the program reads the key otherwise.
bool SettingFlag(Setting setting);
bool SettingFlag(Setting setting, FlagRule rule);
// Stores the key's own spelling, or the spelling a writer of its own uses.
void SaveSettingFlag(Setting setting, bool on);
void SaveSettingFlag(Setting setting, bool on, FlagSpelling spelling);
// The flag a stored text gives.
bool FlagFromText(const QString& text, FlagSpelling spelling, FlagRule rule);

// A number by the key's rule: nothing when the key holds whole numbers and its text is none.
std::optional<double> SettingNumber(Setting setting);
void SaveSettingNumber(Setting setting, qint64 value);

// A colour number: an empty value gives the key's default; nothing when the text is no number.
std::optional<qint32> SettingColor(Setting setting);
void SaveSettingColor(Setting setting, qint32 color);

QString SettingText(SettingFamily family, int n);
// As SettingText, but nothing when the store exists and cannot be read.
std::optional<QString> TrySettingText(SettingFamily family, int n);
void SaveSettingText(SettingFamily family, int n, const QString& value);

// The key whose stored flag shows the toolbar of that name ("List", "Table", "Form", "Custom").
std::optional<Setting> ToolbarSetting(const QString& toolbarName);

// Reads a key into the shared variable the table names for it; when the store cannot be read or the
// text does not convert, the variable keeps what it had.
void LoadSettingVariable(Setting setting);

// The text of an empty recent-file slot, and the default of those keys.
inline const QString kNotUsed = QStringLiteral("Not Used");
