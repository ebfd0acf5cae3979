// The pickers every dialog shares: a file, a link prefix relative to the current document, a colour
// and a folder. Each hands back what was chosen (nothing after a Cancel). The shared variables below
// stay for the code that reads a result after the fact.
#pragma once

#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QString>

#include <optional>

class CommonDialog;
class QWidget;

// MakeRelativePath() for the file pane and a drop, which set the folder themselves: in, a folder
// without its trailing "/" ("/" for the root folder); out, empty or "../" steps and folder names each
// ended by "/", to which the caller appends the file name. Both keep the last insertion's values.
extern QString gBrowsedDir;
extern QString gRelativeLink;

// PickColor, for the Options dialog: the colour number (red in the low byte), its six digits RRGGBB
// appended to whatever gPickedColorHex held, and "true" in gColorCancelled after a Cancel.
extern qint32 gPickedColor;
extern QString gPickedColorHex;
extern QString gColorCancelled;

// DirForm: in, the folder it starts at; out, the folder chosen with OK, or empty after Cancel.
extern QString gChosenFolder;
// Shows the "Choose Folder" dialog starting at startFolder; the folder chosen with OK.
std::optional<QString> ChooseFolder(const QString& startFolder);

// A file chosen by BrowseForFile: its full path, its name alone, its folder with the trailing "/",
// and its folder without it ("/" for a file in the root folder).
struct BrowsedFile {
    QString path;
    QString name;
    QString folder;
    QString dir;
    bool operator==(const BrowsedFile&) const = default;
};
// Shows the main window's common Open dialog titled "Browse..." with the filter list, filter index
// and start folder the caller left on it.
std::optional<BrowsedFile> BrowseForFile();
// The pictures a page can show, as every picture picker offers them: the filter list with all of
// them in its second entry, and the pattern a folder's file list shows them by.
inline const QString kPictureFilter = QStringLiteral(
    "All Files (*.*)|*.*|Graphics Files (*.jpeg, *.jpg, *.gif, *.png, *.svg, *.webp)|*.jpeg;*.jpg;*.gif;*.png;*.svg;"
    "*.webp|GIF Files (*.gif)|*.gif|JPEG Files (*.jpeg, *.jpg)|*.jpeg;*.jpg|PNG Files (*.png)|*.png|SVG Files "
    "(*.svg)|*.svg|WebP Files (*.webp)|*.webp");
inline const QString kPictureListPattern = QStringLiteral("*.gif;*.jpg;*.jpeg;*.png;*.svg;*.webp");
// A file name with one of those pictures' endings, in any letter case.
bool IsPictureFileName(const QString& name);

// The same with the filter list, the entry chosen first (from 1) and the start folder given here; no
// start folder leaves the dialog's own.
std::optional<BrowsedFile> BrowseForFile(const QString& filter, int filterIndex,
                                         const std::optional<QString>& startFolder = std::nullopt);
// The filters offered when a program is chosen.
inline const QString kBrowserFilterThree =
    QStringLiteral("All Files (*.*)|*.*|EXE Files (*.exe)|*.exe|BAT Files (*.bat)|*.bat");
inline const QString kBrowserFilterTwo = QStringLiteral("All Files (*.*)|*.*|EXE Files (*.exe)|*.exe");

// Shows dialog's Open box, titled title, to choose a program with the filter list filter, starting at
// All Files. The chosen file, or nothing after a Cancel.
std::optional<QString> ChooseProgramFile(CommonDialog* dialog, const QString& title, const QString& filter);
// The one file a common dialog's FileName names; after a multiple selection ("folder NUL name NUL
// ...") the first of them.
QString FirstChosenFile(const QString& fileName);
// The result part of BrowseForFile: the chosen file of a full path and the dialog's file title.
BrowsedFile BrowsedFileOf(const QString& fullPath, const QString& fileTitle);

// The link prefix from the active document's folder to folder (empty with no document open).
QString MakeRelativePath(const QString& folder);
// gRelativeLink = MakeRelativePath(gBrowsedDir).
void MakeRelativePath();
// A chosen file as a link from the active document: its folder's prefix, then its name, escaped alike.
QString RelativeLinkTo(const BrowsedFile& file);
// The same for a given document caption (its full path, or "Untitled:n") and folder; folder names
// are compared in exact letter case.
QString RelativeLinkFor(const QString& documentCaption, const QString& browsedDir);

// A colour chosen by PickColor: its number (red in the low byte) and its six digits RRGGBB.
struct PickedColor {
    qint32 number = 0;
    QString hex;
};
// Shows the colour dialog; it also leaves its result in the variables above.
std::optional<PickedColor> PickColor();
// "RRGGBB" in upper-case digits for a colour number with red in the low byte.
QString HexFromColorNumber(qint32 value);

// A colour swatch shows its colour behind its caption ("Select"); the caption is black on a light
// colour and white on a dark one, so it stays readable whatever colour is chosen.
QColor SwatchCaptionColor(const QColor& color);
void PaintSwatch(QWidget* swatch, const QColor& color);
// A swatch the keyboard reaches like a button: it takes the focus by Tab, is framed while it has it,
// and Space or Enter chooses it. The window passes its swatch's events here from its event filter;
// true means the key chose the swatch and the window opens its colour dialog.
void MakeSwatchKeyboardReachable(QFrame* swatch);
bool SwatchChosenByKey(QFrame* swatch, QEvent* event);
// Whether an event is Space or Enter pressed on an enabled widget that the keyboard picks as it
// presses a button (a swatch, a picture to choose).
bool PickedByKey(const QWidget* widget, const QEvent* event);

// The colour of "RRGGBB" (no "#") read as digit pairs, a digit that is none counting 0; an empty
// text gives 192 each.
QColor SplitHexColor(const QString& hexColor);
