#include "settings/Settings.h"

#include "platform/FrameLink.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>

#include <cmath>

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

bool IsNotChosenPath(const QString& value)
{
    return value.compare(kNotChosenPath, Qt::CaseInsensitive) == 0
        || value.compare(kDefaultBrowserText, Qt::CaseInsensitive) == 0;
}

namespace {

bool isInstalled(const QString& family, const QStringList& installedFamilies)
{
    return installedFamilies.contains(family, Qt::CaseInsensitive);
}

// The desktop's fixed-width font under the name of the font it resolves to ("DejaVu Sans Mono"
// rather than "monospace"), which the font boxes then show.
QFont desktopFixedFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamily(QFontInfo(font).family());
    return font;
}

} // namespace

ScreenFont ScreenFontFor(const QString& storedName, int storedSize, bool sizeStored, const QStringList& installedFamilies,
                         const QFont& desktopFixedFont)
{
    ScreenFont font{storedName, storedSize};
    if (storedName.isEmpty() || isInstalled(storedName, installedFamilies))
        return font;
    font.family = desktopFixedFont.family();
    font.familyStandsIn = true;
    const int desktopSize = qRound(desktopFixedFont.pointSizeF());
    if (!sizeStored && desktopSize > 0) {
        font.pointSize = desktopSize;
        font.sizeStandsIn = true;
    }
    return font;
}

ScreenFont DocumentScreenFont()
{
    const bool sizeStored = SettingIsStored(Setting::FontSize);
    return ScreenFontFor(gDocFontName, gDocFontSize, sizeStored, InstalledFontFamilies(), desktopFixedFont());
}

QString TagScreenFontName()
{
    return ScreenFontFor(gTagFontName, 0, true, InstalledFontFamilies(), desktopFixedFont()).family;
}

void ClearSettingsVariables()
{
    for (const SettingRow& row : SettingTable()) {
        if (row.textVariable)
            row.textVariable->clear();
        if (row.numberVariable)
            *row.numberVariable = 0;
    }
    gFavoriteURLs = QStringList(kFavoriteURLSlots);
}

SettingsNotifier& SettingsSignals()
{
    static SettingsNotifier notifier;
    return notifier;
}

void LoadSettings()
{
    using enum Setting;
    // Another running copy may have changed settings since this one read them; the Options dialog,
    // which loads as it opens, would otherwise show and write back the old values.
    ReadSettingsAfresh();

    // Folders start at the user's home folder (the program folder is not the user's to write in),
    // so a failing read below still leaves a usable one.
    const QString homeFolder = QDir::homePath();
    gWorkingDirectory = homeFolder;
    gImageDirectory = homeFolder;

    // Document font name. An empty name is no font, so the window keeps its own.
    LoadSettingVariable(FontName);

    // Document font size: the number the text starts with, to the nearest whole point.
    LoadSettingVariable(FontSize);
    // The documents show the font as it is on this desktop.
    const ScreenFont shown = DocumentScreenFont();
    emit SettingsSignals().documentFontLoaded(shown.family, shown.pointSize);

    // Each read stands alone: when the store cannot be read, or a count or a colour is no number,
    // the variable keeps what it had.
    for (Setting setting : {WorkingDirectory, ImageDirectory, Browser, Browser2, ImageMapper, FTPClient,
                            PrinterProgram, NumberOfMRUFiles, ShowFileList, AlignFileListLeft, BeginnerTableWizard,
                            TagCase, BlankNewDoc, ShowPageProps, StartNewDoc, OpenMRUDoc, RTFCascaded, Bold,
                            HRPropsBox, EndingPtag, UseDIVtag, BRcarriageReturn, ColorTags, HTMLTagFont,
                            HTMLTagColor, TableColorTags, TableTagColor, QuoteColorTags, QuoteTagColor,
                            CommentColorTags, CommentTagColor, CommentTagItalic, WordWrap, MenuSystem})
        LoadSettingVariable(setting);

    // The custom level's groups only for exactly "custom".
    if (gMenuSystem == QLatin1String("custom")) {
        for (Setting group : {StructMenu, AnchorMenu, FormsMenu, TablesMenu, NetscapeMenu, IEMenu, JavaMenu})
            LoadSettingVariable(group);
    }

    // Favourite addresses.
    if (gFavoriteURLs.size() < kFavoriteURLSlots)
        gFavoriteURLs.resize(kFavoriteURLSlots);
    const SettingFamilyRow& favorites = SettingFamilyInfo(SettingFamily::FavoriteURL);
    for (int n = favorites.first; n <= favorites.last; ++n) {
        if (auto url = TrySettingText(SettingFamily::FavoriteURL, n))
            gFavoriteURLs[n] = *url;
    }

    // At most one folder message per run.
    if (gWorkingDirectory.isEmpty())
        MsgBox(QStringLiteral("Working Directory statements not found in Windows Registry."), vbOKOnly);
    else if (gImageDirectory.isEmpty())
        MsgBox(QStringLiteral("Image Directory statements not found in Windows Registry."), vbOKOnly);

    // Tooltips of the five custom buttons.
    if (IFrame* frame = FrameIfLoaded()) {
        const SettingFamilyRow& tips = SettingFamilyInfo(SettingFamily::ButtonTextTip);
        for (int n = tips.first; n <= tips.last; ++n) {
            if (auto tip = TrySettingText(SettingFamily::ButtonTextTip, n))
                frame->setCustomButtonToolTip(n - tips.first + 1, *tip);
        }
    }
}
