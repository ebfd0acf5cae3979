// A picture box for the media dialogs: loads a picture file (ReadPictureFile: every format the
// installed reader plugins know, GIF, JPEG, PNG, SVG, WebP...) and reports its size in pixels.
#pragma once

#include <QImage>
#include <QLabel>
#include <QSize>
#include <QString>

class PicturePreview : public QLabel {
    Q_OBJECT
public:
    // Actual size: the box takes the picture's size. Fitted: the picture is scaled down into the
    // box's own size, never up.
    enum class Fit { ActualSize, Fitted };
    explicit PicturePreview(Fit fit, QWidget* parent = nullptr);

    // Shows the picture in the file; a file that is no picture leaves the box empty and returns false.
    bool LoadPicture(const QString& path);
    void Clear();
    bool hasPicture() const { return !m_picture.isNull(); }
    // The picture's width and height in pixels; empty while no picture is shown.
    QSize pictureSize() const { return m_picture.size(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();
    Fit m_fit;
    QImage m_picture;
};
