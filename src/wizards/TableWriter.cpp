#include "wizards/TableWriter.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"
#include "wizards/TableModel.h"

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString tableAttributes(const TableModel& t)
{
    return t.border + t.spacing + t.padding + t.width + t.height + t.bgColor + t.borderColor + t.borderLight +
           t.borderDark;
}

// The counters as the writer reads them: never past the arrays.
int rowsOf(const TableModel& table) { return std::clamp(table.rows, 0, kTableMaxSize); }
int colsOf(const TableModel& table) { return std::clamp(table.cols, 0, kTableMaxSize); }

// What precedes and follows a cell's text: "TD" or "TH" with the cell's attributes and the FONT start
// tag, then "</FONT>" and the end tag (without its closing ">"). Done quotes every value and gives
// colours their "#"; the preview writes them bare.
struct CellTags {
    QString open;  // "TD ALIGN="center">" + "<FONT ...>", after the leading "<"
    QString close; // "</FONT>" + "</TD", before the final ">"
};

CellTags cellTags(const TableCell& cell, bool preview)
{
    const QString tag = cell.heading == 1 ? QStringLiteral("TH") : QStringLiteral("TD");
    const AttributeForm plain{.quoted = !preview};
    const AttributeForm color{.quoted = !preview, .color = !preview};
    CellTags tags;
    tags.open = tag;
    tags.open += OptionalAttribute("COLSPAN", cell.colSpan, plain);
    tags.open += OptionalAttribute("ROWSPAN", cell.rowSpan, plain);
    tags.open += OptionalAttribute("ALIGN", cell.align, plain);
    tags.open += OptionalAttribute("VALIGN", cell.vAlign, plain);
    tags.open += OptionalAttribute("BGCOLOR", cell.bgColor, color);
    tags.open += OptionalAttribute("BORDERCOLOR", cell.borderColor, color);
    tags.open += OptionalAttribute("BORDERCOLORLIGHT", cell.borderLight, color);
    tags.open += OptionalAttribute("BORDERCOLORDARK", cell.borderDark, color);
    tags.open += QLatin1Char('>');
    const bool font = !cell.fontFace.isEmpty() || !cell.fontSize.isEmpty() || !cell.fontColor.isEmpty();
    if (font) {
        tags.open += QStringLiteral("<FONT");
        tags.open += OptionalAttribute("FACE", cell.fontFace);
        tags.open += OptionalAttribute("SIZE", cell.fontSize, plain);
        tags.open += OptionalAttribute("COLOR", cell.fontColor, color);
        tags.open += QLatin1Char('>');
        tags.close = QStringLiteral("</FONT>");
    }
    tags.close += QStringLiteral("</") + tag;
    return tags;
}

void appendCellLine(QString& out, const TableCell& cell, const QString& text, bool upper, bool preview)
{
    const CellTags tags = cellTags(cell, preview);
    out += QStringLiteral("\t\t<");
    out += InTagCase(tags.open, upper);
    out += text;
    out += InTagCase(tags.close, upper);
    out += QLatin1Char('>');
    out += kCrLf;
}

QString tableStart(const TableModel& table, bool upper)
{
    const QString attributes = tableAttributes(table);
    return InTagCase(QStringLiteral("<TABLE") + attributes, upper) + QLatin1Char('>') + table.caption + kCrLf;
}

qsizetype estimatedSize(const TableModel& table, const CellTexts& texts)
{
    qsizetype size = 256 + table.caption.size() + qsizetype(rowsOf(table)) * 16;
    for (int r = 1; r <= rowsOf(table); ++r)
        for (int c = 1; c <= colsOf(table); ++c)
            size += 24 + texts(r, c).size() + table.cells(r, c).fontFace.size() + 96;
    return size;
}

} // namespace

TableText BuildTable(const TableModel& table, const CellTexts& texts, bool tagCaseUpper)
{
    // Each row end tag goes in front of the line end of the row's last cell, which stays behind the
    // caret: the rows' line ends pile up after the table's end tag.
    const QString rowStart = InTagCase(QStringLiteral("\t<TR>\r\n"), tagCaseUpper);
    const QString rowEnd = InTagCase(QStringLiteral("</TR>\r\n"), tagCaseUpper);
    const QString tableEnd = InTagCase(QStringLiteral("</TABLE>"), tagCaseUpper);

    const int rows = rowsOf(table);
    const int cols = colsOf(table);
    QString out;
    out.reserve(estimatedSize(table, texts));
    out += tableStart(table, tagCaseUpper);
    for (int r = 1; r <= rows; ++r) {
        out += rowStart;
        for (int c = 1; c <= cols; ++c)
            appendCellLine(out, table.cells(r, c), texts(r, c), tagCaseUpper, false);
        out.chop(kCrLf.size());
        out += rowEnd;
    }
    out += tableEnd;
    const qsizetype caret = out.size();
    for (int r = 1; r <= rows; ++r)
        out += kCrLf;
    return TableText{out, caret};
}

QString BuildTablePreview(const TableModel& table, const CellTexts& texts)
{
    QString out;
    out.reserve(estimatedSize(table, texts));
    out += tableStart(table, true);
    for (int r = 1; r <= rowsOf(table); ++r) {
        out += QStringLiteral("\t<TR>\r\n");
        for (int c = 1; c <= colsOf(table); ++c)
            appendCellLine(out, table.cells(r, c), texts(r, c), true, true);
        out += QStringLiteral("</TR>\r\n");
    }
    out += QStringLiteral("</TABLE>");
    return out;
}
