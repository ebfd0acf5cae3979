#include "wizards/TableWriter.h"

#include "common/AttributeWriter.h"
#include "settings/TagCase.h"
#include "wizards/TableModel.h"

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString tableAttributes(const TableDraft& t)
{
    return t.border + t.spacing + t.padding + t.width + t.height + t.bgColor + t.borderColor + t.borderLight +
           t.borderDark;
}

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
    const AttributeForm color{.quoted = !preview, .hash = !preview};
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

void appendCellLine(QString& out, const TableCell& cell, bool upper, bool preview)
{
    const CellTags tags = cellTags(cell, preview);
    out += QStringLiteral("\t\t<");
    out += InTagCase(tags.open, upper);
    out += cell.text;
    out += InTagCase(tags.close, upper);
    out += QLatin1Char('>');
    out += kCrLf;
}

QString tableStart(const TableDraft& table, bool upper)
{
    const QString attributes = tableAttributes(table);
    return InTagCase(QStringLiteral("<TABLE") + attributes, upper) + QLatin1Char('>') + table.caption + kCrLf;
}

qsizetype estimatedSize(const TableDraft& table)
{
    qsizetype size = 256 + table.caption.size() + qsizetype(table.rows) * 16;
    for (const TableCell& cell : table.cells)
        size += 24 + cell.text.size() + cell.fontFace.size() + 96;
    return size;
}

} // namespace

TableDraft TableDraftFromModel(const std::function<QString(int row, int column)>& cellText)
{
    TableDraft table;
    table.rows = std::clamp(gTableRows, 0, kTableMaxSize);
    table.cols = std::clamp(gTableCols, 0, kTableMaxSize);
    table.border = gTableBorderAttr;
    table.spacing = gTableSpacingAttr;
    table.padding = gTablePaddingAttr;
    table.width = gTableWidthAttr;
    table.height = gTableHeightAttr;
    table.bgColor = gTableBgColorAttr;
    table.borderColor = gTableBorderColorAttr;
    table.borderLight = gTableBorderLightAttr;
    table.borderDark = gTableBorderDarkAttr;
    table.caption = gTableCaption;
    table.cells.reserve(qsizetype(table.rows) * table.cols);
    for (int r = 1; r <= table.rows; ++r) {
        for (int c = 1; c <= table.cols; ++c) {
            TableCell cell;
            cell.text = cellText ? cellText(r, c) : QString();
            cell.rowSpan = gCellRowSpan(r, c);
            cell.colSpan = gCellColSpan(r, c);
            cell.align = gCellAlign(r, c);
            cell.vAlign = gCellVAlign(r, c);
            cell.bgColor = gCellBgColor(r, c);
            cell.borderColor = gCellBorderColor(r, c);
            cell.borderLight = gCellBorderLight(r, c);
            cell.borderDark = gCellBorderDark(r, c);
            cell.heading = gCellHeading(r, c);
            cell.fontFace = gCellFontFace(r, c);
            cell.fontSize = gCellFontSize(r, c);
            cell.fontColor = gCellFontColor(r, c);
            table.cells.append(cell);
        }
    }
    return table;
}

TableText BuildTable(const TableDraft& table, bool tagCaseUpper)
{
    // Each row end tag goes in front of the line end of the row's last cell, which stays behind the
    // caret: the rows' line ends pile up after the table's end tag.
    const QString rowStart = InTagCase(QStringLiteral("\t<TR>\r\n"), tagCaseUpper);
    const QString rowEnd = InTagCase(QStringLiteral("</TR>\r\n"), tagCaseUpper);
    const QString tableEnd = InTagCase(QStringLiteral("</TABLE>"), tagCaseUpper);

    QString out;
    out.reserve(estimatedSize(table));
    out += tableStart(table, tagCaseUpper);
    for (int r = 1; r <= table.rows; ++r) {
        out += rowStart;
        for (int c = 1; c <= table.cols; ++c)
            appendCellLine(out, table.cell(r, c), tagCaseUpper, false);
        out.chop(kCrLf.size());
        out += rowEnd;
    }
    out += tableEnd;
    const qsizetype caret = out.size();
    for (int r = 1; r <= table.rows; ++r)
        out += kCrLf;
    return TableText{out, caret};
}

QString BuildTablePreview(const TableDraft& table)
{
    QString out;
    out.reserve(estimatedSize(table));
    out += tableStart(table, true);
    for (int r = 1; r <= table.rows; ++r) {
        out += QStringLiteral("\t<TR>\r\n");
        for (int c = 1; c <= table.cols; ++c)
            appendCellLine(out, table.cell(r, c), true, true);
        out += QStringLiteral("</TR>\r\n");
    }
    out += QStringLiteral("</TABLE>");
    return out;
}
