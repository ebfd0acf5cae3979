/*
 * Shows one picture, scaled to fit, in a separate top-level window whose place is kept in settings
 * as twips. ShowPictureInViewer checks the file, gets the default frmPicViewer and hands the path
 * to its PictureBox, which decodes it once and redraws a scaled copy on each resize. The
 * constructor restores the saved place through Form_Load, and closing saves it through Form_Unload
 * before the instance is unloaded.
 */
#include "common/frmPicViewer.h"

#include "platform/DefaultInstance.h"
#include "platform/FileAccess.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImageReader>
#include <QVBoxLayout>

namespace {

// ImageViewerWindowExists also looks for this title among the top-level windows, so the two must
// stay alike.
const QString kViewerTitle = QStringLiteral("Image Viewer");

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
    // The ignored size policy and the 1×1 minimum keep the pixmap from setting the label's size
    // hint, so the window can shrink below the picture.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

bool PictureBox::LoadPicture(const QString& path)
{
    // A non-empty error returns before decoding, so m_picture and m_path keep their old values.
    if (CheckReadableFile(path))
        return false;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_picture = QPixmap::fromImage(image);
    m_path = path;
    setToolTip(path);
    showScaled();
    return true;
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showScaled();
}

void PictureBox::showScaled()
{
    if (m_picture.isNull())
        return;
    // Scaled down to fit, never up: a small picture stays sharp.
    const QSize fit = m_picture.size().boundedTo(size());
    setPixmap(fit == m_picture.size() ? m_picture
                                      : m_picture.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

frmPicViewer::frmPicViewer(QWidget* parent)
    : QWidget(parent ? parent : FrameWindowIfLoaded(), Qt::Window)
{
    setObjectName(QStringLiteral("frmPicViewer"));
    setWindowTitle(kViewerTitle);
    picImage = new PictureBox(this);
    picImage->setObjectName(QStringLiteral("picImage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picImage);
    resize(TwipsToPixels(4800), TwipsToPixels(3600));
    Form_Load();
}

void frmPicViewer::Form_Load()
{
    const auto left = SettingNumber(Setting::PicViewerLeftXCoord);
    const auto top = SettingNumber(Setting::PicViewerLeftYCoord);
    const auto width = SettingNumber(Setting::PicViewerWindowXSize);
    const auto height = SettingNumber(Setting::PicViewerWindowYSize);
    // A size is used only when both values are stored and positive. A position only needs both
    // stored, so 0 or negative coordinates are taken.
    if (width && height && *width > 0 && *height > 0)
        resize(TwipsToPixels(int(*width)), TwipsToPixels(int(*height)));
    if (left && top)
        move(TwipsToPixels(int(*left)), TwipsToPixels(int(*top)));
}

void frmPicViewer::Form_Unload()
{
    SaveSettingNumber(Setting::PicViewerLeftXCoord, PixelsToTwips(x()));
    SaveSettingNumber(Setting::PicViewerLeftYCoord, PixelsToTwips(y()));
    SaveSettingNumber(Setting::PicViewerWindowXSize, PixelsToTwips(width()));
    SaveSettingNumber(Setting::PicViewerWindowYSize, PixelsToTwips(height()));
}

void frmPicViewer::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
    DefaultInstance<frmPicViewer>::unloadLater();
}

frmPicViewer* PicViewer() { return DefaultInstance<frmPicViewer>::get(); }
bool PicViewerLoaded() { return DefaultInstance<frmPicViewer>::loaded(); }
void UnloadPicViewer() { DefaultInstance<frmPicViewer>::unload(); }

bool ImageViewerWindowExists()
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == kViewerTitle)
            return true;
    }
    return false;
}

void ShowPictureInViewer(const QString& path, bool hideWhileLoading)
{
    // Checked before PicViewer() so that an unreadable path reports its cause without creating the
    // window.
    if (const FileError error = CheckReadableFile(path)) {
        MsgBox(QStringLiteral("Can't open file: ") + path + QStringLiteral("\r\n") + error.cause(), vbExclamation);
        return;
    }
    frmPicViewer* viewer = PicViewer();
    viewer->show();
    viewer->raise();
    if (hideWhileLoading)
        viewer->picImage->setVisible(false);
    // The box is made visible again whether or not the load succeeds; a failed load keeps the
    // previous picture.
    viewer->picImage->LoadPicture(path);
    viewer->picImage->setVisible(true);
}
