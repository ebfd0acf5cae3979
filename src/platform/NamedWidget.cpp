/*
 * Supplies the help buttons' picture, from the desktop theme or drawn here, and a layout that
 * stacks a dialog's buttons with the help button pinned at the bottom right.
 */
#include "platform/NamedWidget.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

QIcon HelpButtonIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("help-contents"));
    if (!themed.isNull())
        return themed;
    QIcon icon;
    // Without a theme icon, the disc is drawn at three sizes so the icon has a pixmap near each
    // common button size; the mark is three quarters of the side, 12 px at 16.
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x5f, 0xbf));
        painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(size * 3 / 4);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> top, QPushButton* help)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* button : top)
        column->addWidget(button);
    // The stretch takes the spare height, so the given buttons stay at the top and help stays at
    // the foot however tall the column grows.
    column->addStretch(1);
    column->addWidget(help, 0, Qt::AlignRight);
    return column;
}
