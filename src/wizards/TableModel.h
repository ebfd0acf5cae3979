// The table under construction, carried through the three table wizards as one value: the size
// dialog's finish makes it (the size and the TABLE attributes), the Table Wizard command keeps it,
// and the cell grid (fonts, headings) and the cell-properties dialog (spans, alignments, colours,
// the size) work on it by reference. The cell texts are the grid's own.
#pragma once

#include <QString>

#include <vector>

// The highest row and column number of a table.
inline constexpr int kTableMaxSize = 100;

// What a cell carries besides its text: its spans, alignments and colours, which the cell-properties
// dialog sets, and (TableCell) its heading flag and font, which the grid sets. Values carry no
// attribute name and no quotes; empty leaves the attribute out. Colours are as typed or picked (RRGGBB
// from the picker), written by ColorWriteValue.
struct CellProperties {
    QString rowSpan;
    QString colSpan;
    QString align;
    QString vAlign;
    QString bgColor;
    QString borderColor;
    QString borderLight;
    QString borderDark;
    bool operator==(const CellProperties&) const = default;
};

struct TableCell : CellProperties {
    int heading = 0; // 1 makes the cell a heading cell (TH)
    QString fontFace;
    QString fontSize;
    QString fontColor;
    bool operator==(const TableCell&) const = default;
};

// One value per cell, indexed (row, column) from 1 to 100; row 0 and column 0 belong to the grid's
// header and are never used. An index outside 0 to 100 reads and writes a scratch element. The
// elements are allocated on the first write, so an untouched array costs nothing to copy.
template <typename T>
class CellArray {
public:
    T& operator()(int row, int column)
    {
        if (!inside(row, column)) {
            m_scratch = T();
            return m_scratch;
        }
        if (m_cells.empty())
            m_cells.resize(size_t(kStride) * kStride);
        return m_cells[size_t(row) * kStride + size_t(column)];
    }
    const T& operator()(int row, int column) const
    {
        static const T empty{};
        return inside(row, column) && !m_cells.empty() ? m_cells[size_t(row) * kStride + size_t(column)] : empty;
    }
    void clear() { m_cells.clear(); }

private:
    static constexpr int kStride = kTableMaxSize + 1;
    static bool inside(int row, int column)
    {
        return row >= 0 && row <= kTableMaxSize && column >= 0 && column <= kTableMaxSize;
    }
    std::vector<T> m_cells;
    T m_scratch{};
};

struct TableModel {
    // From the size dialog's finish until the grid has loaded the counters count the grid's header
    // row and column too (table rows plus one); the grid lowers them by one when it loads, and from
    // then on they are the table's rows and columns, 1 to 100.
    int rows = 0;
    int cols = 0;

    // The TABLE element's own attributes: each empty (no attribute) or one whole attribute with its
    // leading blank, its upper-case name and its quoted value, ready to follow "<TABLE"; they are
    // written in this order.
    QString border; // also the bare " BORDER"
    QString spacing;
    QString padding;
    QString width;
    QString height;
    QString bgColor;
    QString borderColor;
    QString borderLight;
    QString borderDark;
    // The whole caption element after a CR LF, or empty; written unchanged in either tag case.
    QString caption;

    // (row, column), both counted from 1 as the grid numbers them.
    CellArray<TableCell> cells;
};
