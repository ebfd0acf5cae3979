/*
 * Turns a selection into list or table markup with one left-to-right scan that cuts the text at CR
 * LF pairs, and for tables also at a one-character delimiter. BuildTextConversion chooses the
 * delimiter or the list from the dialog fields and returns the markup, or the refusal when nothing
 * is chosen.
 */
#include "commands/TextConversion.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool lineEndAt(const QString& text, qsizetype i)
{
    // A lone CR or LF is not a line end; only the CR LF pair counts.
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

} // namespace

QString ConvertTextToList(const QString& text)
{
    QString out = QStringLiteral("<UL>");
    out.reserve(text.size() + text.size() / 4 + 16);
    const QString itemStart = kCrLf + QStringLiteral("<LI>");
    qsizetype itemFrom = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The last character closes the final item, itself included: "a\r\nb" gives items a and b.
        // A text ending in CR LF skips past its end at the pair, so no empty item follows. Empty
        // text gives only <UL> and </UL>.
        if (i == n - 1) {
            out += itemStart;
            out += QStringView(text).mid(itemFrom, n - itemFrom);
        } else if (lineEndAt(text, i)) {
            out += itemStart;
            out += QStringView(text).mid(itemFrom, i - itemFrom);
            ++i;
            itemFrom = i + 1;
        }
    }
    out += kCrLf + QStringLiteral("</UL>");
    return out;
}

QString ConvertTextToTable(const QString& text, const QString& delimiter)
{
    QString out = QStringLiteral("<TABLE>") + kCrLf;
    out.reserve(text.size() * 2 + 32);
    // Only a one-character delimiter is compared; a longer one cuts only at line ends, so each
    // line becomes a single cell.
    const bool single = delimiter.size() == 1;
    const QChar d = single ? delimiter[0] : QChar();
    QString row;
    qsizetype cellFrom = 0;
    auto closeCell = [&](qsizetype end) {
        row += kCrLf;
        row += QStringLiteral("\t\t<TD>");
        row += QStringView(text).mid(cellFrom, end - cellFrom);
        row += QStringLiteral("</TD>");
        cellFrom = end + 1;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        bool rowEnds = false;
        // With "," on "a,b\r\nc": a closes at the comma and b at the line end, making row one; c
        // closes at the last character, making row two. A trailing CR LF adds no empty row.
        if (single && text[i] == d) {
            closeCell(i);
            if (i == n - 1) {
                // A selection ending in the delimiter: its last line still becomes a row, with the
                // empty cell that a delimiter before a line end gives.
                closeCell(n);
                rowEnds = true;
            }
        } else if (i == n - 1) {
            closeCell(n);
            rowEnds = true;
        } else if (lineEndAt(text, i)) {
            closeCell(i);
            rowEnds = true;
        }
        if (rowEnds) {
            out += QStringLiteral("\t<TR>") + row + QStringLiteral("</TR>") + kCrLf;
            row.clear();
            ++i;
            cellFrom = i + 1;
        }
    }
    out += QStringLiteral("</TABLE>");
    return out;
}

Markup BuildTextConversion(const TextConversionFields& fields, const QString& selection)
{
    // A chosen delimiter option wins over a typed delimiter. A typed one is used only with None or
    // List, and the list only when nothing was typed.
    switch (fields.option) {
    case ConversionOption::Space:
        return Markup{ConvertTextToTable(selection, QStringLiteral(" ")), QString()};
    case ConversionOption::Tab:
        return Markup{ConvertTextToTable(selection, QStringLiteral("\t")), QString()};
    case ConversionOption::Comma:
        return Markup{ConvertTextToTable(selection, QStringLiteral(",")), QString()};
    case ConversionOption::None:
    case ConversionOption::List:
        break;
    }
    if (!fields.delimiter.isEmpty())
        return Markup{ConvertTextToTable(selection, fields.delimiter), QString()};
    if (fields.option == ConversionOption::List)
        return Markup{ConvertTextToList(selection), QString()};
    return Markup::refuse(kSelectAnOptionMessage);
}
