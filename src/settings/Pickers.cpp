#include "settings/Pickers.h"

#include "platform/CommonDialog.h"
#include "platform/DesktopApplications.h"
#include "platform/DocumentLink.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "settings/DirForm.h"
#include "settings/LinkEscape.h"

#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <utility>

QString gBrowsedDir;
QString gRelativeLink;
qint32 gPickedColor = 0;
QString gPickedColorHex;
QString gColorCancelled;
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
    return BrowsedFileOf(FirstChosenFile(dialog->FileName), dialog->FileTitle);
}

std::optional<BrowsedFile> BrowseForFile(const QString& filter, int filterIndex, const std::optional<QString>& startFolder)
{
    CommonDialog* dialog = FrameCommonDialog();
    if (!dialog)
        return std::nullopt;
    dialog->Filter = filter;
    dialog->FilterIndex = filterIndex;
    if (startFolder)
        dialog->InitDir = *startFolder;
    return BrowseForFile();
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
    // Among the installed programs, not with the name of the page the dialog last opened or saved.
    // The dialog's later users keep starting where they did.
    dialog->FileName.clear();
    const QString startFolder = std::exchange(dialog->InitDir, InstalledProgramsFolder());
    const bool chosen = dialog->ShowOpen();
    dialog->InitDir = startFolder;
    if (!chosen)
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

BrowsedFile BrowsedFileOf(const QString& fullPath, const QString& fileTitle)
{
    BrowsedFile file{fullPath, fileTitle, fullPath.left(qMax<qsizetype>(0, fullPath.size() - fileTitle.size())), {}};
    const qsizetype slash = fullPath.lastIndexOf(QLatin1Char('/'));
    if (slash == 0)
        file.dir = QStringLiteral("/"); // the root folder, which must not read as "nothing chosen"
    else if (slash > 0)
        file.dir = fullPath.left(slash);
    return file;
}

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
    return EscapeForLink(result);
}

QString MakeRelativePath(const QString& folder)
{
    const IDocumentWindow* document = ActiveDocumentWindow();
    return document ? RelativeLinkFor(document->documentCaption(), folder) : QString();
}

void MakeRelativePath() { gRelativeLink = MakeRelativePath(gBrowsedDir); }

QString RelativeLinkTo(const BrowsedFile& file) { return MakeRelativePath(file.dir) + EscapeForLink(file.name); }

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

QColor SplitHexColor(const QString& hexColor)
{
    if (hexColor.isEmpty())
        return QColor(192, 192, 192);
    auto part = [&](qsizetype first) { return 16 * HexDigitValue(hexColor, first) + HexDigitValue(hexColor, first + 1); };
    return QColor(part(0), part(2), part(4));
}

QColor SwatchCaptionColor(const QColor& color)
{
    // Lightness as the eye sees it (relative luminance, sRGB): a yellow is light although its
    // hue-lightness is a half. Black or white, whichever contrasts more.
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double luminance =
        0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
    const double onBlack = (luminance + 0.05) / 0.05;
    const double onWhite = 1.05 / (luminance + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

void PaintSwatch(QWidget* swatch, const QColor& color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, SwatchCaptionColor(color));
    swatch->setPalette(palette);
}

void MakeSwatchKeyboardReachable(QFrame* swatch) { swatch->setFocusPolicy(Qt::StrongFocus); }

bool PickedByKey(const QWidget* widget, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return widget->isEnabled();
    default:
        return false;
    }
}

bool SwatchChosenByKey(QFrame* swatch, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return PickedByKey(swatch, event);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The swatch in focus is framed in its caption's colour, which stands out on its own colour.
        swatch->setFrameShape(event->type() == QEvent::FocusIn ? QFrame::Box : QFrame::Panel);
        swatch->setLineWidth(event->type() == QEvent::FocusIn ? 2 : 1);
        return false;
    default:
        return false;
    }
}
