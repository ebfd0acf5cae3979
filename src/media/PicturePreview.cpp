/*
 * Shows a picture in a label in one of two ways: at its own size, with the label pinned to that
 * size, or shrunk into whatever size the layout gives the label. LoadPicture and Clear replace the
 * held QImage and then redraw. In Fitted mode every resize redraws from that held full-size image,
 * so repeated resizes never scale an already scaled copy.
 */
#include "media/PicturePreview.h"

#include "platform/PictureFile.h"

#include <QPixmap>

PicturePreview::PicturePreview(Fit fit, QWidget* parent)
    : QLabel(parent)
    , m_fit(fit)
{
    setAlignment(Qt::AlignCenter);
    if (fit == Fit::Fitted) {
        setMinimumSize(1, 1);
        // The Ignored size policy and a 1-pixel minimum keep the pixmap from propping the label
        // open, so the layout alone sets its size.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
}

bool PicturePreview::LoadPicture(const QString& path)
{
    // A failed read still replaces the old picture with a null one, so the box empties.
    m_picture = ReadPictureFile(path);
    showPicture();
    return !m_picture.isNull();
}

void PicturePreview::Clear()
{
    m_picture = QImage();
    showPicture();
}

void PicturePreview::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_fit == Fit::Fitted)
        showPicture();
}

void PicturePreview::showPicture()
{
    if (m_picture.isNull()) {
        clear();
        if (m_fit == Fit::ActualSize)
            setFixedSize(0, 0);
        return;
    }
    if (m_fit == Fit::ActualSize) {
        setFixedSize(m_picture.size());
        setPixmap(QPixmap::fromImage(m_picture));
        return;
    }
    // Width and height are capped separately, then scaling keeps the aspect ratio inside that cap.
    // A 400×200 picture in a 300×300 box gets the cap 300×200 and is drawn at 300×150; a 100×50
    // picture matches its cap and is shown unscaled.
    const QSize fit = m_picture.size().boundedTo(size());
    setPixmap(QPixmap::fromImage(fit == m_picture.size() ? m_picture
                                                         : m_picture.scaled(fit, Qt::KeepAspectRatio,
                                                                            Qt::SmoothTransformation)));
}
