// The TABLE element the cell grid writes, and the page its preview shows: pure functions of one
// snapshot of the table model and the grid's cell texts.
#pragma once

#include <QList>
#include <QString>

#include <functional>

struct TableCell {
    QString text; // exactly as typed; never escaped
    QString rowSpan;
    QString colSpan;
    QString align;
    QString vAlign;
    QString bgColor; // colours: six hexadecimal digits, no "#"
    QString borderColor;
    QString borderLight;
    QString borderDark;
    int heading = 0; // 1: TH
    QString fontFace;
    QString fontSize;
    QString fontColor;
    bool operator==(const TableCell&) const = default;
};

struct TableDraft {
    int rows = 0;
    int cols = 0;
    // Whole attribute texts (" BORDER=\"1\""), in the order they are written.
    QString border;
    QString spacing;
    QString padding;
    QString width;
    QString height;
    QString bgColor;
    QString borderColor;
    QString borderLight;
    QString borderDark;
    QString caption; // CR LF and the CAPTION element, or empty
    QList<TableCell> cells; // rows x cols, row by row

    // Cell (row, column), both counted from 1.
    const TableCell& cell(int row, int column) const { return cells[(row - 1) * cols + (column - 1)]; }
    TableCell& cell(int row, int column) { return cells[(row - 1) * cols + (column - 1)]; }
};

// The table model as it stands (counters, table texts, per-cell arrays), with the text of each cell
// from cellText(row, column).
TableDraft TableDraftFromModel(const std::function<QString(int row, int column)>& cellText);

// What Done writes in place of the selection, and where the caret ends within it: right after the end
// tag, in front of one CR LF per row (the line ends that every row end tag pushed ahead of it).
struct TableText {
    QString text;
    qsizetype caret = 0;
    bool operator==(const TableText&) const = default;
};

// Tags and attributes upper case, or lower case (values included) with the cell texts and the
// caption unchanged.
TableText BuildTable(const TableDraft& table, bool tagCaseUpper);

// The preview page's table, always upper case, cell values unquoted and colours without "#".
QString BuildTablePreview(const TableDraft& table);

// The preview page's name; it is written in the per-user folder.
inline const QString kTablePreviewPageName = QStringLiteral("qvrntabl.htm");
