// The document window's Window menu: arranging the document windows inside the main window and
// moving to the previous or next one.
#pragma once

#include <QList>
#include <QRect>

// MDIForm1.Arrange: 0 cascade, 1 tile horizontally, 2 tile vertically, 3 arrange the icons of
// minimised windows; any other value does nothing.
enum WindowArrangement { kCascade = 0, kTileHorizontal = 1, kTileVertical = 2, kArrangeIcons = 3 };
void ArrangeDocumentWindows(int arrangement);

// The places of `count` cascaded windows in `area`, the last one in front: each two thirds of the
// area's width and height, so text can be edited in it, the next `step` pixels right of and below
// the one before, starting again at the top left corner where the next would leave the area.
QList<QRect> CascadeRects(const QRect& area, int count, int step);
// The places of `count` tiled windows in `area`: one above the other (horizontally) or side by side
// (vertically), sharing the area's height or width; the first windows take the odd pixels.
QList<QRect> TileRects(const QRect& area, int count, bool horizontally);
// The places of minimised windows of the given sizes: a row along the bottom of `area` from the
// left, wrapping upwards when a row is full.
QList<QRect> IconRects(const QRect& area, const QList<QSize>& sizes);

// Activates the document window opened before (previous) or after (next) the active one, going round.
void MoveToDocument(bool previous);

// Installs the Window menu's arrangement and move commands.
void InstallWindowMenuCommands();
