/*
 * A clickable colour panel plus a helper that fills a colour box and its swatch from the colour
 * picker. The panel is a framed, fixed-size label whose window palette colour is the colour shown.
 * paintNumber and paintHex both set that palette role, and color() reads it back.
 */
#include "wizards/TableColorSwatch.h"

#include "common/ColorValue.h"
#include "settings/Pickers.h"
#include "settings/Settings.h"

#include <QLineEdit>
#include <QMouseEvent>

TableColorSwatch::TableColorSwatch(QWidget* parent)
    : QLabel(parent)
{
    setToolTip(QStringLiteral("Click to select color..."));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(34, 20);
    // Starts from an empty text, which paints the light grey the header describes.
    paintHex(QString());
}

void TableColorSwatch::paintNumber(qint32 color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorFromNumber(color));
    setPalette(p);
}

void TableColorSwatch::paintHex(const QString& hexColor)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, SplitHexColor(PreviewDigits(hexColor)));
    setPalette(p);
}

QColor TableColorSwatch::color() const { return palette().color(QPalette::Window); }

void TableColorSwatch::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on an enabled swatch emits clicked, and the base handler still runs
    // afterwards.
    if (event->button() == Qt::LeftButton && isEnabled())
        emit clicked();
    QLabel::mousePressEvent(event);
}

bool PickColorInto(QLineEdit* box, TableColorSwatch* swatch)
{
    const auto color = PickColor();
    if (!color)
        return false;
    box->setText(color->hex);
    box->setFocus();
    swatch->paintNumber(color->number);
    return true;
}
