/*
 * Builds the one table behind every named setting and the table of numbered key families, and
 * turns stored texts into texts, flags, numbers and colours. The small builders start each row
 * from text() and then set its kind, its conversion rule and the shared variable it loads into.
 * rows() and familyRows() list the rows in the order of their enumerations, because SettingInfo
 * and SettingFamilyInfo find a row by the enumerator's value. Reads look up the stored text,
 * falling back to the row's default, and then convert it by the row's kind. Writes store decimal
 * text or the flag's spelling through SaveSetting. LoadSettingVariable takes the same path, but it
 * leaves the variable alone when the store cannot be read.
 */
#include "settings/SettingKeys.h"

#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QDir>

#include <cmath>
#include <limits>

namespace {

// The bounds are 64-bit values, matching SettingRow::minimum and maximum, so the rows can be built
// and compared without narrowing; for instance, kInt16Min is -32768.
constexpr qint64 kInt16Min = std::numeric_limits<qint16>::min();
constexpr qint64 kInt16Max = std::numeric_limits<qint16>::max();
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();
// The image viewer's placement in twips: far beyond any screen.
constexpr qint64 kViewerPlacementLimit = 10000000;

// The base of every other builder: a Text row with the given default. A null variable means
// LoadSettingVariable has nothing to fill for this key.
SettingRow text(Setting setting, const char* section, const char* key, const QString& defaultText = {},
                QString* variable = nullptr)
{
    SettingRow row{setting, QString::fromLatin1(section), QString::fromLatin1(key), defaultText};
    row.textVariable = variable;
    return row;
}

// The default is left empty here and worked out at read time from QDir::homePath, so the user's
// home folder is looked up each time the key is read without a stored value.
SettingRow folder(Setting setting, const char* key, QString* variable)
{
    SettingRow row = text(setting, "Directory", key, {}, variable);
    row.computedDefault = &QDir::homePath;
    return row;
}

// The stored default is the spelling's own text: ShowFileList with kYesOff and defaultOn true
// defaults to "yes", and Bold with kOneZero and false defaults to "0".
SettingRow flag(Setting setting, const char* section, const char* key, bool defaultOn, FlagSpelling spelling,
                FlagRule rule, int* variable = nullptr)
{
    SettingRow row = text(setting, section, key, QString::fromLatin1(defaultOn ? spelling.on : spelling.off));
    row.kind = SettingKind::Flag;
    row.spelling = spelling;
    row.rule = rule;
    row.numberVariable = variable;
    return row;
}

// The bounds limit a Whole read in numberFrom, and they limit what LoadSettingVariable will put
// into the variable; a Leading read itself is not bounded.
SettingRow number(Setting setting, const char* section, const char* key, const QString& defaultText, NumberRead read,
                  qint64 minimum, qint64 maximum, int* variable = nullptr)
{
    SettingRow row = text(setting, section, key, defaultText);
    row.kind = SettingKind::Number;
    row.numberRead = read;
    row.minimum = minimum;
    row.maximum = maximum;
    row.numberVariable = variable;
    return row;
}

// These rows have no variable, so their 32-bit bounds come into play only in callers that apply
// them; a Leading read never consults them.
SettingRow leadingNumber(Setting setting, const char* section, const char* key, const char* defaultText)
{
    return number(setting, section, key, QString::fromLatin1(defaultText), NumberRead::Leading, kInt32Min,
                  kInt32Max);
}

// A Whole read within ±10,000,000, so a stored "20000000" or "12x" reads as no number at all.
SettingRow viewerPlacement(Setting setting, const char* key)
{
    return number(setting, "Miscellaneous", key, {}, NumberRead::Whole, -kViewerPlacementLimit, kViewerPlacementLimit);
}

// The default is the decimal text of the colour number. Because emptyReadsDefault is set, a stored
// empty text also reads as that colour rather than failing to convert.
SettingRow color(Setting setting, const char* key, qint32 defaultColor, qint32* variable)
{
    SettingRow row = text(setting, "ColoredTags", key, QString::number(defaultColor));
    row.kind = SettingKind::Color;
    row.emptyReadsDefault = true;
    row.numberVariable = variable;
    return row;
}

// Used on HTMLTagFont, so a stored empty font name reads as kDefaultFontName.
SettingRow emptyReadsDefault(SettingRow row)
{
    row.emptyReadsDefault = true;
    return row;
}

// The table is a function-local static, built once on the first call; the rule constants above are
// copied into the rows then. Any row added must sit at its Setting's position, or SettingInfo
// would return another key's row.
const QList<SettingRow>& rows()
{
    using enum Setting;
    const FlagRule on{FlagRead::On};
    const FlagRule onOrEmpty{FlagRead::OnOrEmpty};
    const FlagRule notOff{FlagRead::NotOff};
    const FlagRule notOffNorEmpty{FlagRead::NotOffNorEmpty};
    const char* misc = "Miscellaneous";
    static const QList<SettingRow> table = {
        text(FontName, "Font", "FontName", kDefaultFontName, &gDocFontName),
        number(FontSize, "Font", "FontSize", kDefaultFontSize, NumberRead::Leading, kInt16Min, kInt16Max,
               &gDocFontSize),
        flag(Bold, "Font", "Bold", false, kOneZero, notOff, &gTagsBold),
        emptyReadsDefault(text(HTMLTagFont, "Font", "HTMLTagFont", kDefaultFontName, &gTagFontName)),
        text(RecentFontName, "Font", "RecentFontName"),

        folder(WorkingDirectory, "WorkingDirectory", &gWorkingDirectory),
        folder(ImageDirectory, "ImageDirectory", &gImageDirectory),

        text(Browser, "Apps", "Browser", kNotChosenPath, &gBrowser1Path),
        text(Browser2, "Apps", "Browser2", kNotChosenPath, &gBrowser2Path),
        // The preview takes anything but "0" for browser #1; the Options dialog ticks its box for "1" only.
        flag(Override, "Apps", "Override", false, kOneZero, notOff),
        text(ImageMapper, "Apps", "ImageMapper", kNotChosenPath, &gImageMapperPath),
        text(FTPClient, "Apps", "FTPClient", kNotChosenPath, &gFtpClientPath),
        text(PrinterProgram, "Apps", "PrinterProgram", kNotChosenPath, &gPrinterProgramPath),

        number(NumberOfMRUFiles, "Startup", "NumberOfMRUFiles", kDefaultRecentFileCount, NumberRead::Whole,
               kInt16Min, kInt16Max, &gRecentFileCount),

        // The Options dialog stores "yes"/"off", the File List items "yes"/"no"; the start-up and new
        // document windows read only "yes" as shown.
        flag(ShowFileList, misc, "ShowFileList", true, kYesOff, onOrEmpty, &gShowFileList),
        flag(AlignFileListLeft, misc, "AlignFileListLeft", false, kOneZero, notOffNorEmpty, &gAlignFileListLeft),
        // "both", "all", "html" or "image".
        text(FileList, misc, "FileList", QStringLiteral("both")),
        flag(BeginnerTableWizard, misc, "BeginnerTableWizard", true, kOnOff, onOrEmpty, &gBeginnerTableWizard),
        flag(TagCase, misc, "TagCase", true, kUpperLower, onOrEmpty, &gTagCaseUpper),
        flag(BlankNewDoc, misc, "BlankNewDoc", false, kOneZero, notOffNorEmpty, &gBlankNewDoc),
        flag(ShowPageProps, misc, "ShowPageProps", true, kOneZero, onOrEmpty, &gShowPageProps),
        flag(StartNewDoc, misc, "StartNewDoc", true, kOneZero, onOrEmpty, &gStartNewDoc),
        flag(OpenMRUDoc, misc, "OpenMRUDoc", false, kOneZero, onOrEmpty, &gOpenMRUDoc),
        flag(RTFCascaded, misc, "RTFCascaded", false, kOneZero, on, &gRTFCascaded),
        flag(HRPropsBox, misc, "HRPropsBox", true, kOneZero, on, &gHRPropsBox),
        flag(EndingPtag, misc, "EndingPtag", true, kOneZero, on, &gEndingPTag),
        flag(UseDIVtag, misc, "useDIVtag", false, kOneZero, on, &gUseDivTag),
        flag(BRcarriageReturn, misc, "BRcarriageReturn", false, kOneZero, on, &gBRCarriageReturn),
        flag(WordWrap, misc, "WordWrap", true, kOnOff, onOrEmpty, &gWordWrap),
        flag(TipOfTheDay, misc, "TipOfTheDay", true, kOnOff, {FlagRead::On, Qt::CaseInsensitive}),
        flag(MainMenuBox, misc, "MainMenuBox", true, kOnOff, {FlagRead::OnOrEmpty, Qt::CaseInsensitive}),
        // The file pane's double click reads it with letter case ignored.
        flag(SaveWarning, misc, "SaveWarning", true, kOnOff, onOrEmpty),
        leadingNumber(PicViewerFirstTime, misc, "PicViewerFirstTime", "1"),
        text(Path, misc, "Path"),
        text(EmailAddress, misc, "EmailAddress"),
        number(DailyTipNumber, misc, "DailyTipNumber", {}, NumberRead::Whole, 0, kInt32Max),
        viewerPlacement(PicViewerLeftXCoord, "PicViewerLeftXCoord"),
        viewerPlacement(PicViewerLeftYCoord, "PicViewerLeftYCoord"),
        viewerPlacement(PicViewerWindowXSize, "PicViewerWindowXSize"),
        viewerPlacement(PicViewerWindowYSize, "PicViewerWindowYSize"),

        flag(ColorTags, "ColoredTags", "ColorTags", true, kOnOff, onOrEmpty, &gColorTags),
        color(HTMLTagColor, "HTMLTagColor", kDefaultTagColor, &gTagColor),
        flag(TableColorTags, "ColoredTags", "TableColorTags", true, kOnOff, onOrEmpty, &gColorTableTags),
        color(TableTagColor, "TableTagColor", kDefaultTableTagColor, &gTableTagColor),
        flag(QuoteColorTags, "ColoredTags", "QuoteColorTags", true, kOnOff, onOrEmpty, &gColorQuotes),
        color(QuoteTagColor, "QuoteTagColor", kDefaultQuoteColor, &gQuoteColor),
        flag(CommentColorTags, "ColoredTags", "CommentColorTags", true, kOnOff, onOrEmpty, &gColorComments),
        color(CommentTagColor, "CommentTagColor", kDefaultCommentColor, &gCommentColor),
        flag(CommentTagItalic, "ColoredTags", "CommentTagItalic", false, kOnOff, onOrEmpty, &gCommentItalic),

        // "beginner", "intermediate", "advanced" or "custom"; the groups of the custom level are
        // kept as the texts "on" and "off".
        text(MenuSystem, "Menu", "MenuSystem", {}, &gMenuSystem),
        text(StructMenu, "Menu", "StructMenu", QStringLiteral("off"), &gMenuStruct),
        text(AnchorMenu, "Menu", "AnchorMenu", QStringLiteral("off"), &gMenuAnchor),
        text(FormsMenu, "Menu", "FormsMenu", QStringLiteral("off"), &gMenuForms),
        text(TablesMenu, "Menu", "TablesMenu", QStringLiteral("off"), &gMenuTables),
        text(NetscapeMenu, "Menu", "NetscapeMenu", QStringLiteral("off"), &gMenuNetscape),
        text(IEMenu, "Menu", "IEMenu", QStringLiteral("off"), &gMenuIE),
        text(JavaMenu, "Menu", "JavaMenu", QStringLiteral("off"), &gMenuJava),

        flag(ListToolbar, "Toolbars", "List", false, kOnOff, on),
        flag(TableToolbar, "Toolbars", "Table", false, kOnOff, on),
        flag(FormToolbar, "Toolbars", "Form", false, kOnOff, on),
        flag(CustomToolbar, "Toolbars", "Custom", false, kOnOff, on),

        leadingNumber(LeftXCoord, "Window", "LeftXCoord", "0"),
        leadingNumber(LeftYCoord, "Window", "LeftYCoord", "0"),
        leadingNumber(WindowXSize, "Window", "WindowXSize", "5000"),
        leadingNumber(WindowYSize, "Window", "WindowYSize", "5000"),
        leadingNumber(FileListWidth, "Window", "FileListWidth", ""),
        leadingNumber(File1Top, "Window", "File1Top", ""),

        text(PublishServer, "Publish", "Server"),
        text(PublishUser, "Publish", "User"),
        text(PublishDirectory, "Publish", "Directory"),
    };
    return table;
}

const QList<SettingFamilyRow>& familyRows()
{
    const auto row = [](SettingFamily family, const char* section, const char* prefix, const char* suffix,
                        const QString& defaultText, int first, int last) {
        return SettingFamilyRow{family,
                                QString::fromLatin1(section),
                                QString::fromLatin1(prefix),
                                QString::fromLatin1(suffix),
                                defaultText,
                                first,
                                last};
    };
    using enum SettingFamily;
    // Indexed by SettingFamily in the same way, so these rows follow that enumeration's order.
    static const QList<SettingFamilyRow> table = {
        // Up to the length of the list, NumberOfMRUFiles.
        row(RecentFile, "Startup", "RecentFile", "", kNotUsed, 1, int(kInt16Max)),
        // 1 to 15 kept by the program, newest first; 16 to 20 edited in the Options dialog.
        row(FavoriteURL, "Favorite URLs", "URL", "", {}, 1, 20),
        row(ProjectName, "Projects", "", "_ProjectName", {}, 1, 5),
        row(ProjectFolder, "Projects", "", "_ProjectFolder", {}, 1, 5),
        row(ProjectImageFolder, "Projects", "", "_ImageFolder", {}, 1, 5),
        // Custom button 1 is kept under 4, button 5 under 8.
        row(ButtonTextTip, "Toolbox", "ButtonTextTip", "", {}, 4, 8),
        row(ButtonInsText, "Toolbox", "ButtonInsText", "", {}, 4, 8),
        row(ButtonIns2Text, "Toolbox", "ButtonIns2Text", "", {}, 4, 8),
    };
    return table;
}

// A computed default, as for the folders, takes the place of defaultText.
QString defaultOf(const SettingRow& row) { return row.computedDefault ? row.computedDefault() : row.defaultText; }

// A null text for an empty default, as the store's readers were always given.
QString storedOrDefault(const SettingRow& row)
{
    const QString defaultText = defaultOf(row);
    // An empty default is passed on as a null QString rather than an empty one.
    const QString value = GetSetting(row.section, row.key, defaultText.isEmpty() ? QString() : defaultText);
    // Only rows marked emptyReadsDefault turn a stored "" back into the default. Any other row
    // keeps the empty text, which then reaches the flag rules as empty.
    return row.emptyReadsDefault && value.isEmpty() ? defaultText : value;
}

std::optional<QString> tryStoredOrDefault(const SettingRow& row)
{
    const QString defaultText = defaultOf(row);
    std::optional<QString> value =
        TryGetSetting(row.section, row.key, defaultText.isEmpty() ? QString() : defaultText);
    // A nullopt from TryGetSetting passes through unchanged, and only a text that was read is
    // checked for emptiness.
    if (value && row.emptyReadsDefault && value->isEmpty())
        return defaultText;
    return value;
}

std::optional<double> numberFrom(const SettingRow& row, const QString& text)
{
    // A Leading read applies no bounds. A Whole read gives nothing for text out of the row's
    // range: FontSize's neighbours aside, NumberOfMRUFiles "40000" is above 32767 and reads as
    // nothing.
    if (row.numberRead == NumberRead::Leading)
        return LeadingNumber(text);
    if (auto whole = WholeNumber(text, row.minimum, row.maximum))
        return double(*whole);
    return std::nullopt;
}

std::optional<qint32> colorFrom(const QString& text)
{
    // The whole text must be a number within qint32, so the narrowing cast that follows cannot
    // overflow.
    if (auto number = WholeNumber(text, kInt32Min, kInt32Max))
        return qint32(*number);
    return std::nullopt;
}

} // namespace

const QList<SettingRow>& SettingTable() { return rows(); }

// The enumerator's value is the row's index, which is why the table's order matters.
const SettingRow& SettingInfo(Setting setting) { return rows()[qsizetype(setting)]; }

const QList<SettingFamilyRow>& SettingFamilyTable() { return familyRows(); }

const SettingFamilyRow& SettingFamilyInfo(SettingFamily family) { return familyRows()[qsizetype(family)]; }

// Builds prefix, decimal n, then suffix: ProjectName with 3 gives "3_ProjectName", and
// ButtonTextTip with 4 gives "ButtonTextTip4".
QString SettingFamilyKey(SettingFamily family, int n)
{
    const SettingFamilyRow& row = SettingFamilyInfo(family);
    return row.prefix + QString::number(n) + row.suffix;
}

QString SettingText(Setting setting) { return storedOrDefault(SettingInfo(setting)); }

bool SettingIsStored(Setting setting)
{
    // An absent key reads as a null text, a stored empty one as an empty text.
    const SettingRow& row = SettingInfo(setting);
    return !GetSetting(row.section, row.key, QString()).isNull();
}

void SaveSettingText(Setting setting, const QString& value)
{
    const SettingRow& row = SettingInfo(setting);
    SaveSetting(row.section, row.key, value);
}

// Compares with the rule's letter case. Under OnOrEmpty, "" reads as set; under NotOff, "" and
// "maybe" read as set; under NotOffNorEmpty, "" reads as clear. TipOfTheDay's case-insensitive
// rule reads "ON" as set.
bool FlagFromText(const QString& text, FlagSpelling spelling, FlagRule rule)
{
    const auto is = [&](const char* spelled) {
        return text.compare(QLatin1String(spelled), rule.letterCase) == 0;
    };
    switch (rule.read) {
    case FlagRead::On: return is(spelling.on);
    case FlagRead::OnOrEmpty: return text.isEmpty() || is(spelling.on);
    case FlagRead::NotOff: return !is(spelling.off);
    case FlagRead::NotOffNorEmpty: return !text.isEmpty() && !is(spelling.off);
    }
    // Reached only when rule.read holds a value that is none of the four enumerators.
    return false;
}

bool SettingFlag(Setting setting) { return SettingFlag(setting, SettingInfo(setting).rule); }

// The text still carries the row's default and its empty handling; only the reading rule is the
// caller's. This lets a reader such as the file pane's read SaveWarning with letter case ignored.
bool SettingFlag(Setting setting, FlagRule rule)
{
    const SettingRow& row = SettingInfo(setting);
    return FlagFromText(storedOrDefault(row), row.spelling, rule);
}

void SaveSettingFlag(Setting setting, bool on) { SaveSettingFlag(setting, on, SettingInfo(setting).spelling); }

// A writer with its own spelling, such as the File List's "yes"/"no" for ShowFileList, stores a
// text the key's own rule may read differently.
void SaveSettingFlag(Setting setting, bool on, FlagSpelling spelling)
{
    SaveSettingText(setting, QString::fromLatin1(on ? spelling.on : spelling.off));
}

std::optional<double> SettingNumber(Setting setting)
{
    const SettingRow& row = SettingInfo(setting);
    return numberFrom(row, storedOrDefault(row));
}

// Stored as plain decimal text; nothing here checks the row's bounds.
void SaveSettingNumber(Setting setting, qint64 value) { SaveSettingText(setting, QString::number(value)); }

std::optional<qint32> SettingColor(Setting setting) { return colorFrom(storedOrDefault(SettingInfo(setting))); }

void SaveSettingColor(Setting setting, qint32 color) { SaveSettingText(setting, QString::number(color)); }

// Family rows have no empty-reads-default rule, so a stored "" stays empty. An absent RecentFile
// slot reads as kNotUsed.
QString SettingText(SettingFamily family, int n)
{
    const SettingFamilyRow& row = SettingFamilyInfo(family);
    return GetSetting(row.section, SettingFamilyKey(family, n), row.defaultText);
}

std::optional<QString> TrySettingText(SettingFamily family, int n)
{
    const SettingFamilyRow& row = SettingFamilyInfo(family);
    return TryGetSetting(row.section, SettingFamilyKey(family, n), row.defaultText);
}

void SaveSettingText(SettingFamily family, int n, const QString& value)
{
    SaveSetting(SettingFamilyInfo(family).section, SettingFamilyKey(family, n), value);
}

// The toolbar name must equal the key exactly, letter case included, so "list" finds nothing.
std::optional<Setting> ToolbarSetting(const QString& toolbarName)
{
    for (Setting setting : {Setting::ListToolbar, Setting::TableToolbar, Setting::FormToolbar, Setting::CustomToolbar})
        if (SettingInfo(setting).key == toolbarName)
            return setting;
    return std::nullopt;
}

void LoadSettingVariable(Setting setting)
{
    const SettingRow& row = SettingInfo(setting);
    // Returns early when the store cannot be read, so the variable keeps its earlier value.
    const std::optional<QString> text = tryStoredOrDefault(row);
    if (!text)
        return;
    switch (row.kind) {
    case SettingKind::Text:
        if (row.textVariable)
            *row.textVariable = *text;
        break;
    case SettingKind::Flag:
        if (row.numberVariable)
            *row.numberVariable = FlagFromText(*text, row.spelling, row.rule) ? 1 : 0;
        break;
    case SettingKind::Number:
        // A Leading number can be any double, so it is rounded and range-checked before
        // conversion. For example, 12.5 rounds to 13 and is stored, while 40000 for FontSize lies
        // outside the int16 range and leaves the variable as it was.
        if (const auto number = numberFrom(row, *text); number && row.numberVariable) {
            // Halves go away from zero; compared before converting, so nothing overflows.
            const double whole = std::round(*number);
            if (whole >= double(row.minimum) && whole <= double(row.maximum))
                *row.numberVariable = int(whole);
        }
        break;
    case SettingKind::Color:
        // colorFrom has already limited the value to qint32, so it fits in the int variable
        // unchanged.
        if (const auto color = colorFrom(*text); color && row.numberVariable)
            *row.numberVariable = *color;
        break;
    }
}
