/*
 * Draws a picture slot and a caption, lights up under the mouse and reports Click and MouseOver
 * with its index. The look and the choice are kept apart. light and ResetLook set the caption
 * colour, the lit flag and the frame state together. m_chosen, set by DoClick when the handler
 * does not refuse the click, stops leaveEvent from resetting the look. A mouse press shows the
 * pressed frame. Releasing inside the control, or pressing Space, Return or Enter, goes through
 * DoClick.
 */
#include "wizards/GlyphCaption.h"

#include "platform/Platform.h"
#include "settings/Settings.h"

#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
constexpr int kPictureTwips = 390;
constexpr int kMargin = 4;
constexpr int kGap = 8;
} // namespace

GlyphCaption::GlyphCaption(int index, const QString& caption, const QString& picturePath, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
    , m_caption(caption)
{
    // With no picture, or a path to a file that does not exist, m_picture stays null. paintEvent
    // still leaves its square empty, so the captions in a column stay lined up.
    if (!picturePath.isEmpty() && QFileInfo::exists(picturePath)) {
        const int side = pictureSide();
        m_picture = QIcon(picturePath).pixmap(QSize(side, side), devicePixelRatioF());
    }
    // Focus comes only by Tab, not by clicking, so the focus rectangle appears only for keyboard
    // use.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(caption);
}

int GlyphCaption::pictureSide() const { return TwipsToPixels(kPictureTwips); }

void GlyphCaption::setCaption(const QString& caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    updateGeometry();
    update();
}

void GlyphCaption::setOnColor(int color)
{
    m_onColor = color;
    update();
}

void GlyphCaption::setCaptionColor(int color)
{
    m_captionColor = color;
    update();
}

void GlyphCaption::setLit(bool lit)
{
    m_lit = lit;
    update();
}

void GlyphCaption::setFrameState(int state)
{
    m_frameState = state;
    update();
}

void GlyphCaption::light()
{
    m_captionColor = m_onColor;
    m_lit = true;
    m_frameState = 1;
    update();
}

void GlyphCaption::ResetLook()
{
    m_captionColor = 0;
    m_lit = false;
    m_frameState = 0;
    update();
}

void GlyphCaption::DoClick()
{
    light();
    emit Click(m_index);
    // A handler that refuses the click puts the control back to rest; otherwise it stays chosen.
    if (m_lit)
        m_chosen = true;
}

QSize GlyphCaption::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int side = pictureSide();
    const int height = qMax(side, metrics.height()) + 2 * kMargin;
    // Width is the left margin, the picture square, the gap, the caption's advance and two more
    // margins. For a 26-pixel square and a 60-pixel caption that is 4 + 26 + 8 + 60 + 8 = 106.
    // Height is the larger of the square and the text height, plus a margin above and below.
    return QSize(kMargin + side + kGap + metrics.horizontalAdvance(m_caption) + 2 * kMargin, height);
}

void GlyphCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the antialiased one-pixel edge on pixel centres, inside the
    // widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_frameState != 0) {
        QColor fill = palette().color(QPalette::Highlight);
        // Pressed (2) uses a stronger fill and edge than lit (1), 70 and 200 against 28 and 120
        // alpha.
        fill.setAlpha(m_frameState == 2 ? 70 : 28);
        QColor edge = palette().color(QPalette::Highlight);
        edge.setAlpha(m_frameState == 2 ? 200 : 120);
        painter.setPen(edge);
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, 3, 3);
    }
    const int side = pictureSide();
    // The picture is centred vertically, and the text rectangle starts after the picture slot
    // whether or not a picture was loaded.
    const int top = (height() - side) / 2;
    if (!m_picture.isNull())
        painter.drawPixmap(QRect(kMargin, top, side, side), m_picture);
    const QRect textRect(kMargin + side + kGap, 0, width() - (kMargin + side + kGap), height());
    painter.setPen(ColorFromNumber(m_captionColor));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_caption);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = textRect.adjusted(-2, kMargin - 1, 0, -(kMargin - 1));
        // The focus rectangle is trimmed to the caption's width plus 4 pixels, so it hugs the text
        // rather than spanning the whole control.
        option.rect.setWidth(qMin(option.rect.width(), fontMetrics().horizontalAdvance(m_caption) + 4));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void GlyphCaption::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Hovering lights the control before MouseOver is raised, so a handler sees it lit.
    light();
    emit MouseOver(m_index);
}

void GlyphCaption::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A chosen control keeps its lit look after the mouse leaves.
    if (!m_chosen)
        ResetLook();
}

void GlyphCaption::mousePressEvent(QMouseEvent* event)
{
    // Only the left button presses. Other buttons go to QWidget.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFrameState(2);
}

void GlyphCaption::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Releasing outside the control cancels the press, and the frame returns to lit or at rest
    // according to m_lit.
    if (rect().contains(event->position().toPoint()))
        DoClick();
    else
        setFrameState(m_lit ? 1 : 0);
}

void GlyphCaption::keyPressEvent(QKeyEvent* event)
{
    // Space, Return and Enter click. Every other key goes to QWidget.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        DoClick();
        return;
    }
    QWidget::keyPressEvent(event);
}
