// The table under construction, shared by the three table wizards: the size dialog fills in the size
// and the TABLE attributes, the cell grid the fonts and headings, the cell-properties dialog the spans,
// alignments and colours. Only one table is built at a time, since each stage is modal over the last.
#pragma once

#include <QString>

#include <array>

// The counters. From the size dialog's finish until the grid has loaded they count the grid's header
// row and column too (table rows plus one); the grid lowers them by one when it loads, and from then on
// they are the table's rows and columns, 1 to 100.
extern int gTableRows;
extern int gTableCols;

// Table-level texts: empty (no attribute) or one whole attribute with its leading blank, its upper-case
// name and its quoted value, ready to follow "<TABLE".
extern QString gTableBorderAttr;   // also the bare " BORDER"
extern QString gTableSpacingAttr;
extern QString gTablePaddingAttr;
extern QString gTableWidthAttr;
extern QString gTableHeightAttr;
extern QString gTableBgColorAttr;
extern QString gTableBorderColorAttr;
extern QString gTableBorderLightAttr;
extern QString gTableBorderDarkAttr;
// The whole caption element after a CR LF, or empty; written unchanged in either tag case.
extern QString gTableCaption;
// The caption's ALIGN attribute, only while the size dialog composes gTableCaption.
extern QString gTableCaptionAlign;

// The highest row and column number of a table.
inline constexpr int kTableMaxSize = 100;

// One value per cell, indexed (row, column) from 1 to 100; row 0 and column 0 belong to the grid's
// header and are never used. An index outside 0 to 100 reads and writes a scratch element.
template <typename T>
class CellArray {
public:
    T& operator()(int row, int column)
    {
        if (!inside(row, column)) {
            m_scratch = T();
            return m_scratch;
        }
        return m_cells[row * kStride + column];
    }
    const T& operator()(int row, int column) const
    {
        static const T empty{};
        return inside(row, column) ? m_cells[row * kStride + column] : empty;
    }
    void clear() { m_cells.fill(T()); }

private:
    static constexpr int kStride = kTableMaxSize + 1;
    static bool inside(int row, int column)
    {
        return row >= 0 && row <= kTableMaxSize && column >= 0 && column <= kTableMaxSize;
    }
    std::array<T, kStride * kStride> m_cells{};
    T m_scratch{};
};

// Per-cell properties. Values carry no attribute name, no quotes and no "#"; empty leaves the
// attribute out. Colours are six hexadecimal digits RRGGBB.
extern CellArray<QString> gCellRowSpan;
extern CellArray<QString> gCellColSpan;
extern CellArray<QString> gCellAlign;
extern CellArray<QString> gCellVAlign;
extern CellArray<QString> gCellBgColor;
extern CellArray<QString> gCellBorderColor;
extern CellArray<QString> gCellBorderLight;
extern CellArray<QString> gCellBorderDark;
extern CellArray<int> gCellHeading; // 1 makes the cell a heading cell (TH)
extern CellArray<QString> gCellFontFace;
extern CellArray<QString> gCellFontSize;
extern CellArray<QString> gCellFontColor;

// Empties the spans, alignments, colours and headings (the first nine arrays).
void ClearCellPropertyArrays();
// Empties all twelve arrays, as every closing of the grid does.
void ClearCellArrays();
// Empties the twelve arrays of one cell (a row or column the table lost).
void ClearCell(int row, int column);

// Puts the counters, texts and arrays back to their state at program start.
void ResetTableModelForTesting();
