// The TABLE element the cell grid writes, and the page its preview shows: pure functions of the
// table model and the grid's cell texts.
#pragma once

#include "wizards/TableModel.h"

#include <QString>

// What Done writes in place of the selection, and where the caret ends within it: right after the end
// tag, in front of one CR LF per row (the line ends that every row end tag pushed ahead of it).
struct TableText {
    QString text;
    qsizetype caret = 0;
    bool operator==(const TableText&) const = default;
};

// The texts of the cells, (row, column) from 1; exactly as typed, never escaped.
using CellTexts = CellArray<QString>;

// Tags and attributes upper case, or lower case (values included) with the cell texts and the
// caption unchanged. The table's rows and columns are the model's counters, 0 to 100.
TableText BuildTable(const TableModel& table, const CellTexts& texts, bool tagCaseUpper);

// The preview page's table, always upper case, cell values unquoted and colours without "#".
QString BuildTablePreview(const TableModel& table, const CellTexts& texts);

// The preview page's name; it is written in the per-user folder.
inline const QString kTablePreviewPageName = QStringLiteral("qvrntabl.htm");
