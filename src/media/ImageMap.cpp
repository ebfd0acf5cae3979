/*
 * Holds the hotspot being drawn in shared globals and turns hotspots into image map text.
 * HotspotCoords formats the coordinates, and CurrentHotspotCoords applies it to the globals.
 * AreaLine writes one AREA line, and ParseAreaLine reads such a line back from fixed character
 * positions. BuildImageMap wraps the stored lines in MAP and follows them with an IMG that uses
 * the map. RoundedRadius, ClosesPolygon and EnclosesArea are the measurements used while drawing.
 */
#include "media/ImageMap.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"

#include <QtMath>

int gHotspotKind = 0;
QString gHotspotShape;
QPoint gHotspotPoints[9];
int gHotspotStep = 1;

// Puts every shared variable back to its starting value, with step 1 waiting for the first point.
void ResetHotspotStateForTesting()
{
    gHotspotKind = 0;
    gHotspotShape.clear();
    for (QPoint& point : gHotspotPoints)
        point = QPoint();
    gHotspotStep = 1;
}

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Pair(QPoint point) { return QString::number(point.x()) + QLatin1Char(',') + QString::number(point.y()); }

// The number made of the leading digits of text (0 when it starts with none).
int LeadingNumber(QStringView text)
{
    int value = 0;
    for (const QChar c : text) {
        // Stops at the first character that is not an ASCII digit.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        value = value * 10 + (c.unicode() - '0');
        // The cap stops growth before int overflow: "12345678" stops at 1234567.
        if (value > 1000000)
            break;
    }
    return value;
}

// Index of the first ch at or after from (0-based), or -1.
qsizetype FindFrom(const QString& text, QChar ch, qsizetype from) { return from > text.size() ? -1 : text.indexOf(ch, from); }

// The text between from and the next ch (to the end when there is none).
QStringView Until(const QString& text, qsizetype from, QChar ch)
{
    if (from >= text.size())
        return {};
    const qsizetype end = text.indexOf(ch, from);
    return QStringView(text).mid(from, (end < 0 ? text.size() : end) - from);
}

} // namespace

QString HotspotCoords(int kind, const QPoint (&points)[9], int vertexCount)
{
    switch (kind) {
    // A circle keeps its radius in the x of points[1]: centre (120,80) with points[1] (35,0) gives
    // "120,80 35".
    case 1: return Pair(points[0]) + QLatin1Char(' ') + QString::number(points[1].x());
    case 2: return Pair(points[0]) + QLatin1Char(' ') + Pair(points[1]);
    case 3: {
        QStringList pairs;
        // The vertex count is clamped to 0..9, so a negative count gives empty text and a larger
        // one stops at the array's end.
        for (int k = 0; k < qBound(0, vertexCount, 9); ++k)
            pairs << Pair(points[k]);
        return pairs.join(QLatin1Char(' '));
    }
    default: return QString();
    }
}

// The step counts the point waiting to be placed, so step 4 means three vertices.
QString CurrentHotspotCoords() { return HotspotCoords(gHotspotKind, gHotspotPoints, gHotspotStep - 1); }

QString AreaLine(const QString& quotedShape, const QString& coords, const QString& url, const QString& target,
                 bool upper)
{
    // COORDS stays upper case whatever the tag case.
    QString line = InTagCase(QStringLiteral("<AREA SHAPE="), upper) + quotedShape + Attribute("COORDS", coords) +
                   Attribute("HREF", url, {.upper = upper});
    line += OptionalAttribute("TARGET", target, {.upper = upper});
    return line + QLatin1Char('>') + kCrLf;
}

std::optional<AreaOutline> ParseAreaLine(const QString& line)
{
    // Places are counted from 1 in the line's layout; the code counts from 0.
    const QString shape = line.mid(13, 4).toLower();
    const QChar comma(QLatin1Char(',')), blank(QLatin1Char(' ')), quote(QLatin1Char('"'));
    AreaOutline outline;
    if (shape == QLatin1String("circ") || shape == QLatin1String("rect")) {
        const bool circle = shape == QLatin1String("circ");
        // The coordinates start right after COORDS=", which falls at index 29 after "Circle" and
        // at index 27 after the shorter "Rect".
        const qsizetype start = circle ? 29 : 27;
        const qsizetype firstComma = FindFrom(line, comma, start);
        const qsizetype firstBlank = FindFrom(line, blank, start);
        // A line with no comma or no blank after the start has no second number to read.
        if (firstComma < 0 || firstBlank < 0)
            return std::nullopt;
        const QPoint first(LeadingNumber(QStringView(line).mid(start)), LeadingNumber(QStringView(line).mid(firstComma + 1)));
        if (circle) {
            outline.kind = AreaOutline::Circle;
            outline.points << first;
            // The radius runs from after the blank to the closing quote: "120,80 35" gives 35.
            outline.radius = LeadingNumber(Until(line, firstBlank + 1, quote));
            return outline;
        }
        const qsizetype secondComma = FindFrom(line, comma, firstBlank + 1);
        const QPoint second(LeadingNumber(Until(line, firstBlank + 1, comma)),
                            secondComma < 0 ? 0 : LeadingNumber(Until(line, secondComma + 1, quote)));
        outline.kind = AreaOutline::Rect;
        outline.points << first << second;
        return outline;
    }
    if (shape == QLatin1String("poly")) {
        // A polygon's opening quote is expected at index 26, and the closing one is searched from
        // 29 on.
        const qsizetype open = FindFrom(line, quote, 26);
        const qsizetype close = FindFrom(line, quote, 29);
        if (open < 0 || close < 0 || close <= open)
            return std::nullopt;
        outline.kind = AreaOutline::Poly;
        const QString coords = line.mid(open + 1, close - open - 1);
        for (const QString& pair : coords.split(blank)) {
            // At most nine vertices are kept, the size of gHotspotPoints.
            if (outline.points.size() == 9)
                break;
            const qsizetype at = pair.indexOf(comma);
            // A pair with no comma gets y 0.
            outline.points << QPoint(LeadingNumber(pair), at < 0 ? 0 : LeadingNumber(QStringView(pair).mid(at + 1)));
        }
        return outline;
    }
    return std::nullopt;
}

QString BuildImageMap(const QString& mapName, const QString& image, QSize size, const QStringList& areaLines,
                      bool upper)
{
    const AttributeForm cased{.upper = upper};
    QString text = InTagCase(QStringLiteral("<MAP NAME="), upper) + Quoted(mapName) + QLatin1Char('>') + kCrLf;
    // The lines are joined with nothing between them, since each one already ends in CR LF.
    text += areaLines.join(QString());
    text += InTagCase(QStringLiteral("</MAP>"), upper) + kCrLf;
    text += InTagCase(QStringLiteral("<IMG SRC="), upper) + Quoted(image) +
            Attribute("WIDTH", QString::number(size.width()), cased) +
            Attribute("HEIGHT", QString::number(size.height()), cased) +
            Attribute("BORDER", QStringLiteral("0"), cased) +
            Attribute("USEMAP", mapName, {.upper = upper, .hash = true}) + QLatin1Char('>') + kCrLf;
    return text;
}

int RoundedRadius(QPoint centre, QPoint point)
{
    const qreal dx = point.x() - centre.x();
    const qreal dy = point.y() - centre.y();
    // A centre of (0,0) and a point of (3,4) give 5.
    return qRound(qSqrt(dx * dx + dy * dy));
}

bool ClosesPolygon(QPoint first, QPoint point)
{
    // The test is a square, inclusive on both axes. With the first vertex at (10,10), a click at
    // (13,7) closes the polygon and one at (14,10) does not.
    return qAbs(point.x() - first.x()) <= kCloseDistance && qAbs(point.y() - first.y()) <= kCloseDistance;
}

bool EnclosesArea(const QPoint (&points)[9], int vertexCount)
{
    const int count = qBound(0, vertexCount, 9);
    QList<QPoint> different;
    // The loop stops once three different points are found. Repeats, such as the closing copy of
    // the first vertex, are not counted.
    for (int k = 0; k < count && different.size() < 3; ++k)
        if (!different.contains(points[k]))
            different << points[k];
    return different.size() >= 3;
}
