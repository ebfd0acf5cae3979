// The pickers every dialog shares: a file, a link prefix relative to the current document, a colour
// and a folder. Each returns what was chosen (nothing after a Cancel) and also leaves its results in
// the shared variables below, which older callers read right after the call.
#pragma once

#include <QString>

#include <optional>

class CommonDialog;

// BrowseForFile: the chosen file's full path, its name alone, its folder with the trailing "/", and
// its folder without it ("/" for a file in the root folder; empty means nothing was chosen).
// Callers of MakeRelativePath may also set gBrowsedDir themselves.
extern QString gBrowsedPath;
extern QString gBrowsedName;
extern QString gBrowsedFolder;
extern QString gBrowsedDir;

// MakeRelativePath: empty, or "../" steps and folder names each ended by "/"; the caller appends the
// file name.
extern QString gRelativeLink;

// PickColor: the colour number (red in the low byte), its six digits RRGGBB appended to whatever
// gPickedColorHex held, and "true" in gColorCancelled after a Cancel.
extern qint32 gPickedColor;
extern QString gPickedColorHex;
extern QString gColorCancelled;

// SplitHexColor: the decimal texts of the red, green and blue parts.
extern QString gColorRed;
extern QString gColorGreen;
extern QString gColorBlue;

// DirForm: in, the folder it starts at; out, the folder chosen with OK, or empty after Cancel.
extern QString gChosenFolder;
// Shows the "Choose Folder" dialog starting at startFolder; the folder chosen with OK.
std::optional<QString> ChooseFolder(const QString& startFolder);

// A file chosen by BrowseForFile: as the four gBrowsed variables hold it.
struct BrowsedFile {
    QString path;
    QString name;
    QString folder;
    QString dir;
};
// Shows the main window's common Open dialog titled "Browse..." with the filter list, filter index
// and start folder the caller left on it. A Cancel leaves the four gBrowsed variables untouched.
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
// The result part of BrowseForFile: fills the four gBrowsed variables from a chosen file.
void StoreBrowsedFile(const QString& fullPath, const QString& fileTitle);

// gRelativeLink = the link prefix from the active document's folder to gBrowsedDir.
void MakeRelativePath();
// The same for a given document caption (its full path, or "Untitled:n") and folder; folder names
// are compared in exact letter case.
QString RelativeLinkFor(const QString& documentCaption, const QString& browsedDir);

// A colour chosen by PickColor: its number (red in the low byte) and its six digits RRGGBB.
struct PickedColor {
    qint32 number = 0;
    QString hex;
};
// Shows the colour dialog; see the variables above.
std::optional<PickedColor> PickColor();
// "RRGGBB" in upper-case digits for a colour number with red in the low byte.
QString HexFromColorNumber(qint32 value);

// Splits "RRGGBB" (no "#") into gColorRed, gColorGreen and gColorBlue; an empty text gives 192 each.
void SplitHexColor(const QString& hexColor);
