// The program's settings: the shared variables they are loaded into, their defaults, and
// LoadSettings. The keys and their read rules are in SettingKeys.h, the store itself in SettingsStore.h.
#pragma once

#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Flags are 1 or 0; colours are numbers with red in the low byte, then green, then blue.

// Font
extern QString gDocFontName;
extern int gDocFontSize;
extern int gTagsBold;
extern QString gTagFontName;

// Directory
extern QString gWorkingDirectory;
extern QString gImageDirectory;

// Apps (the features read the store themselves; these feed the Options dialog)
extern QString gBrowser1Path;
extern QString gBrowser2Path;
extern QString gImageMapperPath;
extern QString gFtpClientPath;
extern QString gPrinterProgramPath;

// Startup
extern int gRecentFileCount;

// Miscellaneous
extern int gShowFileList;
extern int gAlignFileListLeft;
extern int gBeginnerTableWizard;
extern int gTagCaseUpper;
extern int gBlankNewDoc;
extern int gShowPageProps;
extern int gStartNewDoc;
extern int gOpenMRUDoc;
extern int gRTFCascaded;
extern int gHRPropsBox;
extern int gEndingPTag;
extern int gUseDivTag;
extern int gBRCarriageReturn;
extern int gWordWrap;

// ColoredTags
extern int gColorTags;
extern qint32 gTagColor;
extern int gColorTableTags;
extern qint32 gTableTagColor;
extern int gColorQuotes;
extern qint32 gQuoteColor;
extern int gColorComments;
extern qint32 gCommentColor;
extern int gCommentItalic;

// Menu: the level and, for the custom level, which groups it keeps ("on" or "off").
extern QString gMenuSystem;
extern QString gMenuStruct;
extern QString gMenuAnchor;
extern QString gMenuForms;
extern QString gMenuTables;
extern QString gMenuNetscape;
extern QString gMenuIE;
extern QString gMenuJava;

// Favorite URLs: slots 1 to 20; slot 0 stays empty.
inline constexpr int kFavoriteURLSlots = 21;
extern QStringList gFavoriteURLs;

// Defaults that other features repeat when they read the same keys.
inline const QString kDefaultFontName = QStringLiteral("MS Sans Serif");
inline const QString kDefaultFontSize = QStringLiteral("10");
inline const QString kDefaultRecentFileCount = QStringLiteral("4");
// An external program or browser setting holding this text has not been chosen yet.
inline const QString kNotChosenPath = QStringLiteral("c:\\");
// What the Options dialog shows in its greyed Browser #1 box while Override is off. Earlier versions
// stored it as the browser, so it reads as not chosen.
inline const QString kDefaultBrowserText = QStringLiteral("default browser");
inline constexpr qint32 kDefaultTagColor = 3277055;       // red FF, green 00, blue 32
inline constexpr qint32 kDefaultTableTagColor = 2793472;  // red 00, green A0, blue 2A
inline constexpr qint32 kDefaultQuoteColor = 16711680;    // pure blue
inline constexpr qint32 kDefaultCommentColor = 10526880;  // grey A0 A0 A0

// The font the document text is shown in: the stored one when it is installed; else the desktop's
// fixed-width font, so that tab-indented source still lines up, at the desktop's size unless a size
// is stored. An empty family keeps the window's own font, a size of 0 its own size.
struct ScreenFont {
    QString family;
    int pointSize = 0;
    bool familyStandsIn = false; // the stored family is not installed
    bool sizeStandsIn = false;   // and no size is stored: the desktop's
};
ScreenFont ScreenFontFor(const QString& storedName, int storedSize, bool sizeStored, const QStringList& installedFamilies,
                         const QFont& desktopFixedFont);
// The same for gDocFontName and gDocFontSize, on this desktop.
ScreenFont DocumentScreenFont();
// The font of coloured tags: gTagFontName, or the desktop's fixed-width font when it is not installed.
QString TagScreenFontName();

// Fills the shared variables from the store, tells the documents the document font, applies the
// custom buttons' tooltips, and reports a missing working or image folder.
void LoadSettings();

// What LoadSettings tells the open documents, which live in the layer above.
class SettingsNotifier : public QObject {
    Q_OBJECT
signals:
    // The document font, as soon as it is read: an empty name is no font and a size of 0 or less no
    // size; the active document takes the rest.
    void documentFontLoaded(const QString& fontName, int fontSize);
};
SettingsNotifier& SettingsSignals();

// Puts every variable above back to its state before the first LoadSettings: empty or 0.
void ClearSettingsVariables();

// The number at the start of a text after leading blanks, 0 when there is none: "12pt" gives 12,
// "pt12" gives 0, " -3.5e1x" gives -35.
double LeadingNumber(const QString& text);
// The whole text (blanks around it allowed) as a number taken to the nearest whole number, or
// nothing when it is not a number or the result lies outside [minimum, maximum].
std::optional<qint64> WholeNumber(const QString& text, qint64 minimum, qint64 maximum);

// Colour numbers: red in the low byte. Bits above the low 24 are ignored.
QColor ColorFromNumber(qint32 number);
qint32 NumberFromColor(const QColor& color);

// True when an external program or browser setting names no program: it holds the not-chosen
// marker "c:\" or the stand-in "default browser" (letter case ignored). Every reader of those
// settings asks this.
bool IsNotChosenPath(const QString& value);
