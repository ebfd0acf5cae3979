#include "settings/Pickers.h"

#include "documents/Form2.h"
#include "platform/FrameLink.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "settings/DirForm.h"

#include <QDialog>
#include <QFileInfo>

QString gBrowsedPath;
QString gBrowsedName;
QString gBrowsedFolder;
QString gBrowsedDir;
QString gRelativeLink;
qint32 gPickedColor = 0;
QString gPickedColorHex;
QString gColorCancelled;
QString gColorRed;
QString gColorGreen;
QString gColorBlue;
QString gChosenFolder;

std::optional<BrowsedFile> BrowseForFile()
{
    CommonDialog* dialog = FrameCommonDialog();
    if (!dialog)
        return std::nullopt;
    dialog->CancelError = true;
    dialog->DialogTitle = QStringLiteral("Browse...");
    dialog->FileName.clear();
    if (!dialog->ShowOpen())
        return std::nullopt;
    StoreBrowsedFile(FirstChosenFile(dialog->FileName), dialog->FileTitle);
    return BrowsedFile{gBrowsedPath, gBrowsedName, gBrowsedFolder, gBrowsedDir};
}

bool IsPictureFileName(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    for (const QString& pattern : kPictureListPattern.split(QLatin1Char(';'))) {
        if (pattern.mid(2) == suffix)
            return !suffix.isEmpty();
    }
    return false;
}

std::optional<QString> ChooseFolder(const QString& startFolder)
{
    gChosenFolder = startFolder;
    const int answer = ShowModal(DirFormInstance());
    if (answer != QDialog::Accepted || gChosenFolder.isEmpty())
        return std::nullopt;
    return gChosenFolder;
}

std::optional<QString> ChooseProgramFile(CommonDialog* dialog, const QString& title, const QString& filter)
{
    dialog->CancelError = true;
    dialog->DialogTitle = title;
    dialog->Filter = filter;
    // Programs here carry no ".exe", so the EXE filter would hide them all: start with All Files.
    dialog->FilterIndex = 1;
    if (!dialog->ShowOpen())
        return std::nullopt;
    return FirstChosenFile(dialog->FileName);
}

QString FirstChosenFile(const QString& fileName)
{
    // A multiple-selection flag left on by an earlier caller gives the folder and the names apart.
    if (!fileName.contains(QChar(0)))
        return fileName;
    const QStringList parts = fileName.split(QChar(0));
    QString folder = parts.value(0);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + parts.value(1);
}

void StoreBrowsedFile(const QString& fullPath, const QString& fileTitle)
{
    gBrowsedName = fileTitle;
    gBrowsedPath = fullPath;
    gBrowsedFolder = fullPath.left(qMax<qsizetype>(0, fullPath.size() - fileTitle.size()));
    const qsizetype slash = fullPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        gBrowsedDir.clear();
    else if (slash == 0)
        gBrowsedDir = QStringLiteral("/"); // the root folder, which must not read as "nothing chosen"
    else
        gBrowsedDir = fullPath.left(slash);
}

namespace {

// Folder names go into href and src attributes: keep them from ending the value, starting a
// fragment or query, or reading as an escape.
QString EncodeForLink(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '%': out += QStringLiteral("%25"); break;
        case '"': out += QStringLiteral("%22"); break;
        case '#': out += QStringLiteral("%23"); break;
        case '?': out += QStringLiteral("%3F"); break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

QString RelativeLinkFor(const QString& documentCaption, const QString& browsedDir)
{
    if (browsedDir.isEmpty())
        return {};
    const QChar slash(QLatin1Char('/'));
    const qsizetype docSlash = documentCaption.lastIndexOf(slash);
    const QString docFolder = docSlash < 0 ? QString() : documentCaption.left(docSlash + 1);
    QString target = browsedDir;
    if (!target.endsWith(slash))
        target += slash;
    if (target == docFolder)
        return {};
    if (documentCaption.left(8).toLower() == QLatin1String("untitled"))
        return {};

    qsizetype k = 0; // first index at which the two folders differ
    while (k < target.size() && k < docFolder.size() && target[k] == docFolder[k])
        ++k;
    const qsizetype ups = k >= docFolder.size() ? 0 : docFolder.mid(k).count(slash);
    const qsizetype finalSlash = target.size() - 1;

    QString result;
    if (ups == 0) {
        // The document folder is a prefix of the target: the rest of the target, going down.
        result = target.mid(k, finalSlash - k) + slash;
    } else {
        result = QStringLiteral("../").repeated(ups);
        const qsizetype common = k > 0 ? target.lastIndexOf(slash, k - 1) : -1;
        if (common < 0)
            return {};
        if (common + 1 < finalSlash)
            result += target.mid(common + 1, finalSlash - common - 1) + slash;
    }
    return EncodeForLink(result);
}

void MakeRelativePath()
{
    gRelativeLink.clear();
    const Form2* document = ActiveForm();
    if (!document)
        return;
    gRelativeLink = RelativeLinkFor(document->Caption(), gBrowsedDir);
}

QString HexFromColorNumber(qint32 value)
{
    // The number's own digits read blue, green, red; the link wants red first.
    const QString bgr = QStringLiteral("%1").arg(quint32(value) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
    return bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.mid(0, 2);
}

std::optional<PickedColor> PickColor()
{
    CommonDialog* dialog = FrameCommonDialog();
    if (!dialog)
        return std::nullopt;
    dialog->CancelError = true;
    // The colour dialog takes no title of its own; don't let the last file dialog's title show on it.
    const QString keptTitle = dialog->DialogTitle;
    dialog->DialogTitle.clear();
    const bool chosen = dialog->ShowColor();
    dialog->DialogTitle = keptTitle;
    if (!chosen) {
        if (dialog->LastError() == cdlCancel)
            gColorCancelled = QStringLiteral("true");
        return std::nullopt;
    }
    const qint32 value = dialog->Color;
    gPickedColor = value;
    gPickedColorHex += HexFromColorNumber(value);
    return PickedColor{value, HexFromColorNumber(value)};
}

namespace {

int HexDigitValue(const QString& text, qsizetype index)
{
    if (index >= text.size())
        return 0;
    const char16_t c = text[index].unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 0;
}

} // namespace

void SplitHexColor(const QString& hexColor)
{
    if (hexColor.isEmpty()) {
        gColorRed = gColorGreen = gColorBlue = QStringLiteral("192");
        return;
    }
    auto part = [&](qsizetype first) {
        return QString::number(16 * HexDigitValue(hexColor, first) + HexDigitValue(hexColor, first + 1));
    };
    gColorRed = part(0);
    gColorGreen = part(2);
    gColorBlue = part(4);
}
