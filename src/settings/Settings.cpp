#include "settings/Settings.h"

#include "platform/FrameLink.h"
#include "platform/Platform.h"

#include <QDir>

#include <cmath>
#include <limits>

QString gDocFontName;
int gDocFontSize = 0;
int gTagsBold = 0;
QString gTagFontName;

QString gWorkingDirectory;
QString gImageDirectory;

QString gBrowser1Path;
QString gBrowser2Path;
QString gImageMapperPath;
QString gFtpClientPath;
QString gPrinterProgramPath;

int gRecentFileCount = 0;

int gShowFileList = 0;
int gAlignFileListLeft = 0;
int gBeginnerTableWizard = 0;
int gTagCaseUpper = 0;
int gBlankNewDoc = 0;
int gShowPageProps = 0;
int gStartNewDoc = 0;
int gOpenMRUDoc = 0;
int gRTFCascaded = 0;
int gHRPropsBox = 0;
int gEndingPTag = 0;
int gUseDivTag = 0;
int gBRCarriageReturn = 0;
int gWordWrap = 0;

int gColorTags = 0;
qint32 gTagColor = 0;
int gColorTableTags = 0;
qint32 gTableTagColor = 0;
int gColorQuotes = 0;
qint32 gQuoteColor = 0;
int gColorComments = 0;
qint32 gCommentColor = 0;
int gCommentItalic = 0;

QString gMenuSystem;
QString gMenuStruct;
QString gMenuAnchor;
QString gMenuForms;
QString gMenuTables;
QString gMenuNetscape;
QString gMenuIE;
QString gMenuJava;

QStringList gFavoriteURLs = QStringList(kFavoriteURLSlots);


namespace {

constexpr qint64 kInt16Min = std::numeric_limits<qint16>::min();
constexpr qint64 kInt16Max = std::numeric_limits<qint16>::max();
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

// Each read stands alone: when the store cannot be read the variable keeps what it had.
void readText(QString& variable, const QString& section, const QString& key, const QString& defaultValue)
{
    if (auto value = TryGetSetting(section, key, defaultValue))
        variable = *value;
}

template <typename Rule>
void readFlag(int& variable, const QString& section, const QString& key, const QString& defaultValue,
              Rule rule, const QString& text)
{
    if (auto value = TryGetSetting(section, key, defaultValue))
        variable = rule(*value, text);
}

// An empty value gives the key's default colour; one that is not a number leaves the colour as it was.
void readColor(qint32& variable, const QString& key, qint32 defaultColor)
{
    const auto value = TryGetSetting(QStringLiteral("ColoredTags"), key, QString::number(defaultColor));
    if (!value)
        return;
    if (value->isEmpty()) {
        variable = defaultColor;
        return;
    }
    if (auto number = WholeNumber(*value, kInt32Min, kInt32Max))
        variable = qint32(*number);
}

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Length of the number at text[pos]: sign, digits, fraction, exponent. 0 when there is none.
qsizetype numberLength(QStringView text, qsizetype pos)
{
    qsizetype i = pos;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == u'.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - pos;
}

} // namespace

int FlagIfEquals(const QString& value, const QString& onText) { return value == onText ? 1 : 0; }

int FlagIfEqualsOrEmpty(const QString& value, const QString& onText)
{
    return (value == onText || value.isEmpty()) ? 1 : 0;
}

int FlagUnlessEquals(const QString& value, const QString& offText) { return value == offText ? 0 : 1; }

int FlagUnlessEqualsOrEmpty(const QString& value, const QString& offText)
{
    return (value == offText || value.isEmpty()) ? 0 : 1;
}

QString FlagText(int flag, const QString& onText, const QString& offText) { return flag ? onText : offText; }

double LeadingNumber(const QString& text)
{
    const QStringView view(text);
    qsizetype pos = 0;
    while (pos < view.size() && view[pos].isSpace())
        ++pos;
    const qsizetype length = numberLength(view, pos);
    if (length == 0)
        return 0;
    bool ok = false;
    const double value = view.mid(pos, length).toDouble(&ok);
    return ok ? value : 0;
}

std::optional<qint64> WholeNumber(const QString& text, qint64 minimum, qint64 maximum)
{
    const QStringView view = QStringView(text).trimmed();
    if (view.isEmpty() || numberLength(view, 0) != view.size())
        return std::nullopt;
    bool ok = false;
    const double value = view.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value);
    if (rounded < double(minimum) || rounded > double(maximum))
        return std::nullopt;
    return qint64(rounded);
}

QColor ColorFromNumber(qint32 number)
{
    const quint32 bits = quint32(number);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 NumberFromColor(const QColor& color)
{
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

bool IsNotChosenPath(const QString& value) { return value.compare(kNotChosenPath, Qt::CaseInsensitive) == 0; }

void ClearSettingsVariables()
{
    for (QString* text : {&gDocFontName, &gTagFontName, &gWorkingDirectory, &gImageDirectory, &gBrowser1Path,
                          &gBrowser2Path, &gImageMapperPath, &gFtpClientPath, &gPrinterProgramPath, &gMenuSystem,
                          &gMenuStruct, &gMenuAnchor, &gMenuForms, &gMenuTables, &gMenuNetscape, &gMenuIE,
                          &gMenuJava})
        text->clear();
    for (int* number : {&gDocFontSize, &gTagsBold, &gRecentFileCount, &gShowFileList, &gAlignFileListLeft,
                        &gBeginnerTableWizard, &gTagCaseUpper, &gBlankNewDoc, &gShowPageProps, &gStartNewDoc,
                        &gOpenMRUDoc, &gRTFCascaded, &gHRPropsBox, &gEndingPTag, &gUseDivTag, &gBRCarriageReturn,
                        &gWordWrap, &gColorTags, &gTagColor, &gColorTableTags, &gTableTagColor, &gColorQuotes,
                        &gQuoteColor, &gColorComments, &gCommentColor, &gCommentItalic})
        *number = 0;
    gFavoriteURLs = QStringList(kFavoriteURLSlots);
}

SettingsNotifier& SettingsSignals()
{
    static SettingsNotifier notifier;
    return notifier;
}

void LoadSettings()
{
    const QString font = QStringLiteral("Font");
    const QString directory = QStringLiteral("Directory");
    const QString apps = QStringLiteral("Apps");
    const QString misc = QStringLiteral("Miscellaneous");
    const QString colored = QStringLiteral("ColoredTags");
    const QString on = QStringLiteral("on");
    const QString off = QStringLiteral("off");
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");

    // Folders start at the user's home folder (the program folder is not the user's to write in),
    // so a failing read below still leaves a usable one.
    const QString homeFolder = QDir::homePath();
    gWorkingDirectory = homeFolder;
    gImageDirectory = homeFolder;

    // Document font name. An empty name is no font, so the window keeps its own.
    readText(gDocFontName, font, QStringLiteral("FontName"), kDefaultFontName);

    // Document font size: the number the text starts with, to the nearest whole point.
    if (auto value = TryGetSetting(font, QStringLiteral("FontSize"), kDefaultFontSize)) {
        // Halves go away from zero; compared before converting, so no size overflows.
        const double size = std::round(LeadingNumber(*value));
        if (size >= double(kInt16Min) && size <= double(kInt16Max))
            gDocFontSize = int(size);
    }
    emit SettingsSignals().documentFontLoaded(gDocFontName, gDocFontSize);

    // Folders.
    readText(gWorkingDirectory, directory, QStringLiteral("WorkingDirectory"), homeFolder);
    readText(gImageDirectory, directory, QStringLiteral("ImageDirectory"), homeFolder);

    // External programs.
    readText(gBrowser1Path, apps, QStringLiteral("Browser"), kNotChosenPath);
    readText(gBrowser2Path, apps, QStringLiteral("Browser2"), kNotChosenPath);
    readText(gImageMapperPath, apps, QStringLiteral("ImageMapper"), kNotChosenPath);
    readText(gFtpClientPath, apps, QStringLiteral("FTPClient"), kNotChosenPath);
    readText(gPrinterProgramPath, apps, QStringLiteral("PrinterProgram"), kNotChosenPath);

    // Length of the recent-files list; text that is no number keeps the count.
    if (auto value = TryGetSetting(QStringLiteral("Startup"), QStringLiteral("NumberOfMRUFiles"),
                                   kDefaultRecentFileCount)) {
        if (auto count = WholeNumber(*value, kInt16Min, kInt16Max))
            gRecentFileCount = int(*count);
    }

    // Start-up and document flags.
    readFlag(gShowFileList, misc, QStringLiteral("ShowFileList"), QStringLiteral("yes"), FlagIfEqualsOrEmpty,
             QStringLiteral("yes"));
    readFlag(gAlignFileListLeft, misc, QStringLiteral("AlignFileListLeft"), zero, FlagUnlessEqualsOrEmpty, zero);
    readFlag(gBeginnerTableWizard, misc, QStringLiteral("BeginnerTableWizard"), on, FlagIfEqualsOrEmpty, on);
    readFlag(gTagCaseUpper, misc, QStringLiteral("TagCase"), QStringLiteral("upper"), FlagIfEqualsOrEmpty,
             QStringLiteral("upper"));
    readFlag(gBlankNewDoc, misc, QStringLiteral("BlankNewDoc"), zero, FlagUnlessEqualsOrEmpty, zero);
    readFlag(gShowPageProps, misc, QStringLiteral("ShowPageProps"), one, FlagIfEqualsOrEmpty, one);
    readFlag(gStartNewDoc, misc, QStringLiteral("StartNewDoc"), one, FlagIfEqualsOrEmpty, one);
    readFlag(gOpenMRUDoc, misc, QStringLiteral("OpenMRUDoc"), zero, FlagIfEqualsOrEmpty, one);
    readFlag(gRTFCascaded, misc, QStringLiteral("RTFCascaded"), zero, FlagIfEquals, one);

    // Bold tags.
    readFlag(gTagsBold, font, QStringLiteral("Bold"), zero, FlagUnlessEquals, zero);

    // Writers' choices.
    readFlag(gHRPropsBox, misc, QStringLiteral("HRPropsBox"), one, FlagIfEquals, one);
    readFlag(gEndingPTag, misc, QStringLiteral("EndingPtag"), one, FlagIfEquals, one);
    readFlag(gUseDivTag, misc, QStringLiteral("useDIVtag"), zero, FlagIfEquals, one);
    readFlag(gBRCarriageReturn, misc, QStringLiteral("BRcarriageReturn"), zero, FlagIfEquals, one);

    // Tag colouring.
    readFlag(gColorTags, colored, QStringLiteral("ColorTags"), on, FlagIfEqualsOrEmpty, on);
    if (auto value = TryGetSetting(font, QStringLiteral("HTMLTagFont"), kDefaultFontName))
        gTagFontName = value->isEmpty() ? kDefaultFontName : *value;
    readColor(gTagColor, QStringLiteral("HTMLTagColor"), kDefaultTagColor);
    readFlag(gColorTableTags, colored, QStringLiteral("TableColorTags"), on, FlagIfEqualsOrEmpty, on);
    readColor(gTableTagColor, QStringLiteral("TableTagColor"), kDefaultTableTagColor);
    readFlag(gColorQuotes, colored, QStringLiteral("QuoteColorTags"), on, FlagIfEqualsOrEmpty, on);
    readColor(gQuoteColor, QStringLiteral("QuoteTagColor"), kDefaultQuoteColor);
    readFlag(gColorComments, colored, QStringLiteral("CommentColorTags"), on, FlagIfEqualsOrEmpty, on);
    readColor(gCommentColor, QStringLiteral("CommentTagColor"), kDefaultCommentColor);
    readFlag(gCommentItalic, colored, QStringLiteral("CommentTagItalic"), off, FlagIfEqualsOrEmpty, on);

    // Word wrap.
    readFlag(gWordWrap, misc, QStringLiteral("WordWrap"), on, FlagIfEqualsOrEmpty, on);

    // Menu level; the custom groups only for exactly "custom".
    const QString menu = QStringLiteral("Menu");
    readText(gMenuSystem, menu, QStringLiteral("MenuSystem"), QString());
    if (gMenuSystem == QLatin1String("custom")) {
        readText(gMenuStruct, menu, QStringLiteral("StructMenu"), off);
        readText(gMenuAnchor, menu, QStringLiteral("AnchorMenu"), off);
        readText(gMenuForms, menu, QStringLiteral("FormsMenu"), off);
        readText(gMenuTables, menu, QStringLiteral("TablesMenu"), off);
        readText(gMenuNetscape, menu, QStringLiteral("NetscapeMenu"), off);
        readText(gMenuIE, menu, QStringLiteral("IEMenu"), off);
        readText(gMenuJava, menu, QStringLiteral("JavaMenu"), off);
    }

    // Favourite addresses.
    if (gFavoriteURLs.size() < kFavoriteURLSlots)
        gFavoriteURLs.resize(kFavoriteURLSlots);
    for (int n = 1; n <= 20; ++n)
        readText(gFavoriteURLs[n], QStringLiteral("Favorite URLs"), QStringLiteral("URL%1").arg(n), QString());

    // At most one folder message per run.
    if (gWorkingDirectory.isEmpty())
        MsgBox(QStringLiteral("Working Directory statements not found in Windows Registry."), vbOKOnly);
    else if (gImageDirectory.isEmpty())
        MsgBox(QStringLiteral("Image Directory statements not found in Windows Registry."), vbOKOnly);

    // Tooltips of the five custom buttons, kept under keys 4 to 8.
    if (IFrame* frame = FrameIfLoaded()) {
        for (int n = 4; n <= 8; ++n) {
            if (auto tip = TryGetSetting(QStringLiteral("Toolbox"), QStringLiteral("ButtonTextTip%1").arg(n)))
                frame->setCustomButtonToolTip(n - 3, *tip);
        }
    }
}
