/*
 * Panel that shows a picture pixel for pixel and lets outlines be drawn onto it. The untouched
 * picture stays in m_picture, while outlines are painted onto the copy in m_canvas. reload copies
 * the picture back over the canvas, which erases every outline, and paintEvent shows the canvas.
 * Mouse presses and moves are turned into numeric button and shift codes and emitted with their
 * picture coordinates.
 */
#include "media/HotspotCanvas.h"

#include "platform/Platform.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Each button sets its own bit, so the left and right buttons held together give 3.
int ButtonValue(Qt::MouseButtons buttons)
{
    int value = 0;
    if (buttons & Qt::LeftButton)
        value |= 1;
    if (buttons & Qt::RightButton)
        value |= 2;
    if (buttons & Qt::MiddleButton)
        value |= 4;
    return value;
}

} // namespace

HotspotCanvas::HotspotCanvas(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // The panel takes no space until setPicture gives it the picture's size.
    setFixedSize(0, 0);
}

void HotspotCanvas::setPicture(const QImage& picture)
{
    // The copy is converted to premultiplied ARGB so QPainter can draw on it. A device pixel ratio
    // of 1 makes one image pixel one widget pixel, which keeps mouse coordinates in picture
    // pixels.
    m_picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(1);
    setFixedSize(m_picture.size());
    reload();
}

void HotspotCanvas::reload()
{
    m_canvas = m_picture;
    update();
}

void HotspotCanvas::drawCircle(QPoint centre, int radius)
{
    // With no picture set, each draw call does nothing.
    if (m_canvas.isNull())
        return;
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kOutlineColor, 2));
    painter.drawEllipse(QPointF(centre), radius, radius);
    update();
}

void HotspotCanvas::drawBox(QPoint corner, QPoint otherCorner)
{
    if (m_canvas.isNull())
        return;
    QPainter painter(&m_canvas);
    painter.setPen(QPen(kOutlineColor, 2));
    // normalized accepts corners in any order: (50,40) and (10,10) give the rectangle from (10,10)
    // to (50,40).
    painter.drawRect(QRect(corner, otherCorner).normalized());
    update();
}

void HotspotCanvas::drawLine(QPoint from, QPoint to)
{
    if (m_canvas.isNull())
        return;
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kOutlineColor, 2));
    painter.drawLine(from, to);
    update();
}

void HotspotCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_canvas.isNull())
        painter.drawImage(0, 0, m_canvas);
}

void HotspotCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A press reports button(), the one button that changed. A move reports buttons(), all buttons
    // held, so a move with no button held sends 0.
    emit MouseDown(ButtonValue(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
}

void HotspotCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseMove(ButtonValue(event->buttons()), ShiftState(event->modifiers()), at.x(), at.y());
}
