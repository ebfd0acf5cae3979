// The image map wizard's drawing panel: the picture at its own size, measured in its pixels, with the
// hotspot outlines drawn onto it in dark red. Reloading the picture erases every outline.
#pragma once

#include <QImage>
#include <QWidget>

class HotspotCanvas : public QWidget {
    Q_OBJECT
public:
    explicit HotspotCanvas(QWidget* parent = nullptr);

    // The picture the outlines are drawn on; the panel takes its size.
    void setPicture(const QImage& picture);
    // The picture again, without outlines.
    void reload();
    QSize pictureSize() const { return m_picture.size(); }
    // What the panel shows now, outlines included.
    const QImage& canvas() const { return m_canvas; }

    void drawCircle(QPoint centre, int radius);
    void drawBox(QPoint corner, QPoint otherCorner);
    void drawLine(QPoint from, QPoint to);

signals:
    // The mouse in picture pixels: the button pressed (Left 1, Right 2, Middle 4) and the shift state
    // (Shift 1, Ctrl 2, Alt 4).
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    QImage m_canvas;
};

// The outline colour: red 125, green 0, blue 0.
inline const QColor kOutlineColor = QColor(125, 0, 0);
