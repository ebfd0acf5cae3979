// The special-character palette's three pages as tables: for each page its size, its row bands and,
// per row, its cells with the text each inserts and the character drawn in it; and the hit test
// that finds the cell under a point.
#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

struct PaletteCell {
    double right;  // the cell runs from the previous cell's right edge (0 for the first) to here
    QString text;  // what it inserts; empty for an empty cell
    QString glyph; // what is drawn in it
};

struct PaletteRow {
    double bottom; // the row runs from the previous row's bottom (0 for the first) to here
    QList<PaletteCell> cells;
};

struct PalettePage {
    QString caption; // the tab's caption
    QSize size;      // the drawing's size in pixels
    QList<PaletteRow> rows;
};

// " Vowels ", " Various " and " Math ", in tab order.
const QList<PalettePage>& PalettePages();

// The cell of page under point, in the page's pixels: a band includes its lower bound and excludes
// its upper one, and the first row and column exclude 0 as well. Nothing when the point lies in no
// cell; the empty text for an empty cell.
std::optional<QString> PaletteHit(int page, QPointF point);
