/*
 * Shows one picture file in a separate window whose place and size are kept in the settings in
 * twips. PictureBox holds the full picture and, on each load and resize, shows a copy scaled down
 * to its current size. frmPicViewer is a single shared instance reached through PicViewer; it
 * restores its geometry when built and saves it when closed. ShowPictureInViewer checks the file
 * first and only then shows the viewer and loads the picture.
 */
#include "mainwindow/frmPicViewer.h"

#include "mainwindow/MDIForm1.h"
#include "platform/DefaultInstance.h"
#include "platform/FileAccess.h"
#include "platform/PictureFile.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace {

const QString kMiscellaneous = QStringLiteral("Miscellaneous");
const QString kViewerTitle = QStringLiteral("Image Viewer");

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
    // With the Ignored size policy and a 1 by 1 minimum, the picture's size never holds the window
    // open, so the viewer can be made smaller than the picture.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

bool PictureBox::LoadPicture(const QString& path)
{
    // A file that does not decode returns false and leaves the previous picture, path and tooltip
    // in place.
    const QImage image = ReadPictureFile(path);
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
    : QWidget(parent ? parent : (MainFormLoaded() ? MainForm() : nullptr), Qt::Window)
{
    setObjectName(QStringLiteral("frmPicViewer"));
    setWindowTitle(kViewerTitle);
    picImage = new PictureBox(this);
    picImage->setObjectName(QStringLiteral("picImage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picImage);
    // This default size is replaced by Form_Load when the settings hold one.
    resize(TwipsToPixels(4800), TwipsToPixels(3600));
    Form_Load();
}

void frmPicViewer::Form_Load()
{
    const auto stored = [](const QString& key) {
        return WholeNumber(GetSetting(kMiscellaneous, key, QString()), -10000000, 10000000);
    };
    const auto left = stored(QStringLiteral("PicViewerLeftXCoord"));
    const auto top = stored(QStringLiteral("PicViewerLeftYCoord"));
    const auto width = stored(QStringLiteral("PicViewerWindowXSize"));
    const auto height = stored(QStringLiteral("PicViewerWindowYSize"));
    // The size is used only when both stored values are positive, and the position only when both
    // are present.
    if (width && height && *width > 0 && *height > 0)
        resize(TwipsToPixels(int(*width)), TwipsToPixels(int(*height)));
    if (left && top)
        move(TwipsToPixels(int(*left)), TwipsToPixels(int(*top)));
}

void frmPicViewer::Form_Unload()
{
    SaveSetting(kMiscellaneous, QStringLiteral("PicViewerLeftXCoord"), QString::number(PixelsToTwips(x())));
    SaveSetting(kMiscellaneous, QStringLiteral("PicViewerLeftYCoord"), QString::number(PixelsToTwips(y())));
    SaveSetting(kMiscellaneous, QStringLiteral("PicViewerWindowXSize"), QString::number(PixelsToTwips(width())));
    SaveSetting(kMiscellaneous, QStringLiteral("PicViewerWindowYSize"), QString::number(PixelsToTwips(height())));
}

void frmPicViewer::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
    // The shared instance is released through DefaultInstance after the event returns, not inside
    // this handler.
    DefaultInstance<frmPicViewer>::unloadLater();
}

frmPicViewer* PicViewer() { return DefaultInstance<frmPicViewer>::get(); }
bool PicViewerLoaded() { return DefaultInstance<frmPicViewer>::loaded(); }
void UnloadPicViewer() { DefaultInstance<frmPicViewer>::unload(); }

bool ImageViewerWindowExists()
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // Matches by title among visible top-level windows, so a hidden viewer counts as absent.
        if (window->isVisible() && window->windowTitle() == kViewerTitle)
            return true;
    }
    return false;
}

void ShowPictureInViewer(const QString& path, bool hideWhileLoading)
{
    if (const FileError error = CheckReadableFile(path)) {
        MsgBox(QStringLiteral("Can't open file: ") + path + QStringLiteral("\r\n") + error.cause(), vbExclamation);
        return;
    }
    frmPicViewer* viewer = PicViewer();
    viewer->show();
    viewer->raise();
    if (hideWhileLoading)
        viewer->picImage->setVisible(false);
    viewer->picImage->LoadPicture(path);
    viewer->picImage->setVisible(true);
}
