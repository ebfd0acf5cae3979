// The image viewer: a small window titled "Image Viewer" that shows one picture scaled to fit,
// not modal, with the main window as its owner. It keeps its place between runs in the
// "Miscellaneous" keys PicViewerLeftXCoord, PicViewerLeftYCoord, PicViewerWindowXSize and
// PicViewerWindowYSize (twips).
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

// A picture box that shows its picture scaled down to fit, keeping the proportions.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Loads a picture file; false, with the previous picture kept, when it cannot be read.
    bool LoadPicture(const QString& path);
    QPixmap Picture() const { return m_picture; }
    QString PicturePath() const { return m_path; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showScaled();
    QPixmap m_picture;
    QString m_path;
};

class frmPicViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmPicViewer(QWidget* parent = nullptr);

    PictureBox* picImage = nullptr;

    void Form_Load();
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The default instance, created on first use.
frmPicViewer* PicViewer();
bool PicViewerLoaded();
void UnloadPicViewer();

// True while a window titled exactly "Image Viewer" is open.
bool ImageViewerWindowExists();
// Shows the viewer not modal (brought forward when open) with the picture of path; a picture that
// cannot be read leaves the previous one. hideWhileLoading hides the picture box while it loads.
void ShowPictureInViewer(const QString& path, bool hideWhileLoading);
