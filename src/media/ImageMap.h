// The client-side image map: the hotspot being drawn, the AREA line of a finished hotspot, the
// reading of a stored line back into an outline, and the MAP and IMG text the wizard writes.
#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The hotspot being drawn, shared by the wizard's drawing and the hotspot link dialog.
extern int gHotspotKind;        // 1 circle, 2 rectangle, 3 polygon
extern QString gHotspotShape;   // the SHAPE value with its quotes: "Circle", "Rect" or "Poly"
// Circle: centre at 0, radius in the x of 1. Rectangle: the two clicks at 0 and 1, in clicking order.
// Polygon: the vertices in clicking order; a polygon closed near its first vertex has a copy of it
// after the last one.
extern QPoint gHotspotPoints[9];
extern int gHotspotStep;        // 1 waits for the first point; 2 and above: points placed
void ResetHotspotStateForTesting();

inline constexpr int kMaxPolygonVertices = 7;
// A click closes a polygon when it lies within this many pixels of the first vertex both ways.
inline constexpr int kCloseDistance = 3;

// The coordinate text: "x,y r" for a circle, "x1,y1 x2,y2" for a rectangle, "x1,y1 x2,y2 ..." for
// the first vertexCount vertices of a polygon.
QString HotspotCoords(int kind, const QPoint (&points)[9], int vertexCount);
// The coordinate text of the hotspot in the shared variables (a polygon's vertices are
// gHotspotStep - 1 while its link dialog is open).
QString CurrentHotspotCoords();

// <AREA SHAPE="Circle" COORDS="120,80 35" HREF="a.htm" TARGET="main"> and CR LF. The head is fixed to
// the character: COORDS stays upper case and the shape keeps its capitals in lower-case mode. No
// TARGET when target is empty.
QString AreaLine(const QString& quotedShape, const QString& coords, const QString& url, const QString& target,
                 bool tagCaseUpper);

// An outline read back from a stored AREA line (see ParseAreaLine).
struct AreaOutline {
    enum Kind { Circle, Rect, Poly } kind = Circle;
    QList<QPoint> points; // circle: the centre; rectangle: both corners; polygon: up to nine vertices
    int radius = 0;
    bool operator==(const AreaOutline&) const = default;
};
// Reads a line at the fixed places of its head: the shape from characters 14 to 17, the numbers
// from the coordinate text, each from its leading digits. Nothing for a line of another shape.
std::optional<AreaOutline> ParseAreaLine(const QString& line);

// <MAP NAME="name">, CR LF, the lines as stored, </MAP>, CR LF, then <IMG SRC="image" WIDTH="w"
// HEIGHT="h" BORDER="0" USEMAP="#name">, CR LF.
QString BuildImageMap(const QString& mapName, const QString& image, QSize pictureSize, const QStringList& areaLines,
                      bool tagCaseUpper);

// The distance from centre to point, to the nearest whole pixel.
int RoundedRadius(QPoint centre, QPoint point);
// Whether a click at point closes a polygon whose first vertex is first.
bool ClosesPolygon(QPoint first, QPoint point);
// Whether the first vertexCount points are three different ones or more: fewer enclose no area.
bool EnclosesArea(const QPoint (&points)[9], int vertexCount);
