/*
 * Paints the site manager's status pictures on request. SiteStatusIcon gives each known index a
 * colour, a label and whether it is crossed out, and drawIcon paints a 16 by 16 sheet with a
 * folded corner, a coloured band carrying the label and, for the broken kinds, a red cross.
 * Nothing is kept here, so each call paints a new pixmap.
 */
#include "site/SiteMngrIcons.h"

#include "site/SiteCheckScan.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap drawIcon(const QColor& mark, const QString& text, bool crossed)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The sheet, the band and the letters are drawn without antialiasing; only the cross, drawn
    // last, turns it on.
    p.setRenderHint(QPainter::Antialiasing, false);
    // A sheet with a folded corner.
    const QPolygon sheet({{2, 0}, {10, 0}, {13, 3}, {13, 15}, {2, 15}});
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.drawLine(10, 0, 10, 3);
    p.drawLine(10, 3, 13, 3);
    // The mark: a coloured band with its letters.
    p.fillRect(QRect(0, 7, 16, 7), mark);
    QFont font;
    // "HTML", "IMG" and "CGI" get a 6-pixel font and "?" gets 7 pixels, within the 7-pixel band.
    font.setPixelSize(text.size() > 2 ? 6 : 7);
    font.setBold(true);
    p.setFont(font);
    // Lightness is the mean of the largest and smallest channel: for the blue band (30, 80, 200)
    // it is 115, under 160, so its letters are white.
    p.setPen(mark.lightness() > 160 ? Qt::black : Qt::white);
    p.drawText(QRect(0, 7, 16, 7), Qt::AlignCenter, text);
    if (crossed) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.drawLine(2, 2, 14, 14);
        p.drawLine(14, 2, 2, 14);
    }
    return pixmap;
}

} // namespace

QIcon SiteStatusIcon(int index)
{
    const QColor html(30, 80, 200);
    const QColor image(20, 140, 40);
    const QColor unsure(240, 200, 0);
    const QColor script(120, 60, 160);
    // Each broken kind reuses its good kind's colour and label and only adds the cross.
    switch (index) {
    case kIconGoodLink:
        return QIcon(drawIcon(html, QStringLiteral("HTML"), false));
    case kIconBrokenLink:
        return QIcon(drawIcon(html, QStringLiteral("HTML"), true));
    case kIconGoodImage:
        return QIcon(drawIcon(image, QStringLiteral("IMG"), false));
    case kIconMissingImage:
        return QIcon(drawIcon(image, QStringLiteral("IMG"), true));
    case kIconUnverified:
        return QIcon(drawIcon(unsure, QStringLiteral("?"), false));
    case kIconScript:
        return QIcon(drawIcon(script, QStringLiteral("CGI"), false));
    case kIconBrokenScript:
        return QIcon(drawIcon(script, QStringLiteral("CGI"), true));
    // Any other index, 0 included, gives a null icon.
    default:
        return {};
    }
}
