/*
 * Describes each palette page as data: a caption, a drawing size and rows of cells, where each
 * cell holds its right edge, the text it inserts and the glyph drawn in it. The page builders pass
 * parallel lists of edges, entity names and glyphs through row(), and PalettePages builds the
 * three pages once into a static list. PaletteHit looks a point up in two steps with the same band
 * rule: the row by y against each row's bottom, then the cell by x against that row's right edges.
 */
#include "commands/SpecialCharacters.h"

namespace {

// A row whose cells all end at the given right edges, filled from parallel lists of texts and glyphs.
PaletteRow row(double bottom, const QList<double>& rights, const QStringList& texts, const QStringList& glyphs)
{
    // The cell count follows rights alone; QStringList::value gives an empty string past the end,
    // so shorter texts or glyphs lists leave the trailing cells empty instead of reading out of
    // range.
    PaletteRow result{bottom, {}};
    for (qsizetype i = 0; i < rights.size(); ++i)
        result.cells.append(PaletteCell{rights[i], texts.value(i), glyphs.value(i)});
    return result;
}

// Entities written as "&name;" from their names.
QStringList entities(const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << (name.isEmpty() ? QString() : QLatin1Char('&') + name + QLatin1Char(';'));
    return texts;
}

PalettePage vowels()
{
    const QList<double> columns = {37, 77, 115, 153, 192, 230, 267};
    const QList<double> eight = columns + QList<double>{300};
    const QList<double> eleven = columns + QList<double>{306, 345, 380, 415};
    PalettePage page{QStringLiteral(" Vowels "), QSize(424, 160), {}};
    page.rows << row(28, columns,
                     entities({"Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "Aelig"}),
                     {"À", "Á", "Â", "Ã", "Ä", "Å", "Æ"})
              << row(51, columns,
                     entities({"agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig"}),
                     {"à", "á", "â", "ã", "ä", "å", "æ"})
              << row(75, eight,
                     entities({"Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml"}),
                     {"È", "É", "Ê", "Ë", "Ì", "Í", "Î", "Ï"})
              << row(98, eight,
                     entities({"egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml"}),
                     {"è", "é", "ê", "ë", "ì", "í", "î", "ï"})
              << row(124, eleven.first(10),
                     entities({"Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "Ugrave", "Uacute", "Ucirc", "Uuml",
                               "Yacute"}),
                     {"Ò", "Ó", "Ô", "Õ", "Ö", "Ù", "Ú", "Û", "Ü", "Ý"})
              << row(150, eleven,
                     entities({"ograve", "oacute", "ocirc", "otilde", "ouml", "ugrave", "uacute", "ucirc", "uuml",
                               "yacute", "yuml"}),
                     {"ò", "ó", "ô", "õ", "ö", "ù", "ú", "û", "ü", "ý", "ÿ"});
    return page;
}

PalettePage various()
{
    // Rows four and five list only six and five entries against the eleven shared edges, so their
    // remaining cells are created with empty text and glyph.
    const QList<double> columns = {22, 50, 76, 100, 127, 153, 179, 203, 230, 255, 281};
    PalettePage page{QStringLiteral(" Various "), QSize(283, 128), {}};
    page.rows << row(23, columns,
                     entities({"#185", "#178", "#179", "#176", "#188", "#189", "#190", "#177", "copy", "reg", "#153"}),
                     {"¹", "²", "³", "°", "¼", "½", "¾", "±", "©", "®", "™"})
              << row(50, columns,
                     entities({"#191", "#161", "lt", "gt", "#171", "#187", "", "#166", "#182", "#167", ""}),
                     {"¿", "¡", "<", ">", "«", "»", "", "¦", "¶", "§", ""})
              << row(73, columns,
                     entities({"#163", "#162", "#165", "#164", "#168", "quot", "#180", "#184", "#181", "amp", ""}),
                     {"£", "¢", "¥", "¤", "¨", "\"", "´", "¸", "µ", "&", ""})
              << row(98, columns, entities({"Ccedil", "Ntilde", "Oslash", "THORN", "ETH", "szlig"}),
                     {"Ç", "Ñ", "Ø", "Þ", "Ð", "ß"})
              << row(127, columns, entities({"ccedil", "ntilde", "oslash", "thorn", "eth"}),
                     {"ç", "ñ", "ø", "þ", "ð"});
    return page;
}

// Letters in the Symbol font, each drawn as the Greek letter that font shows for it.
PaletteRow symbolLetters(double bottom, const QList<double>& rights, char first, const QString& greek)
{
    QStringList texts;
    QStringList glyphs;
    for (int i = 0; i < rights.size(); ++i) {
        // Cell i inserts the ASCII letter first + i inside a Symbol FONT tag; e.g. the row
        // starting at 'N' covers N through Z over its thirteen edges. greek needs one character
        // per edge, or mid gives an empty glyph.
        const QChar letter = QLatin1Char(char(first + i));
        texts << QStringLiteral("<FONT FACE=\"Symbol\">") + letter + QStringLiteral("</FONT>");
        glyphs << greek.mid(i, 1);
    }
    return row(bottom, rights, texts, glyphs);
}

PalettePage math()
{
    PalettePage page{QStringLiteral(" Math "), QSize(361, 166), {}};
    page.rows << symbolLetters(30, {28, 56, 84, 112, 140, 168, 192, 221, 241, 267, 296, 324, 360}, 'A',
                               QStringLiteral("ΑΒΧΔΕΦΓΗΙϑΚΛΜ"))
              << symbolLetters(56, {28, 57, 88, 117, 142, 167, 193, 220, 243, 272, 299, 328, 360}, 'N',
                               QStringLiteral("ΝΟΠΘΡΣΤΥςΩΞΨΖ"))
              << symbolLetters(84, {28, 53, 77, 101, 122, 146, 167, 193, 213, 239, 264, 288, 313}, 'a',
                               QStringLiteral("αβχδεφγηιϕκλμ"))
              << symbolLetters(108, {28, 52, 76, 100, 124, 150, 171, 197, 225, 252, 275, 304, 330}, 'n',
                               QStringLiteral("νοπθρστυϖωξψζ"))
              // The set signs are drawn but insert nothing.
              << row(136, {31, 60, 89, 117, 145, 173, 193, 202, 229, 257},
                     entities({"", "", "", "", "", "", "", "", "equiv", "nequiv"}),
                     {"∩", "∪", "⊃", "⊇", "⊂", "⊆", "⊄", "", "∈", "∉"})
              << row(160, {28, 51, 76, 101, 130, 160}, entities({"lt", "gt", "le", "ge", "empty", "inf"}),
                     {"<", ">", "≤", "≥", "∅", "∞"});
    return page;
}

// The band of bounds that holds value: from the previous bound (0 for the first, which excludes 0)
// up to, not including, its own; -1 for none.
template <typename Item, typename Bound>
qsizetype bandOf(const QList<Item>& items, double value, Bound upper)
{
    // lower trails one band behind, becoming each item's upper bound after it is checked, so the
    // bands are contiguous. With row bottoms 28, 51, 75: y 28 fails row 0 (28 < 28 is false), and
    // row 1 then takes it (28 >= 28 and 28 < 51). y 0 fails because the first band excludes 0, and
    // y 75 or more runs past every bound and gives -1.
    double lower = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const bool inside = (i == 0 ? value > lower : value >= lower) && value < upper(items[i]);
        if (inside)
            return i;
        lower = upper(items[i]);
    }
    return -1;
}

} // namespace

const QList<PalettePage>& PalettePages()
{
    // The list is built on the first call only; the page indices PaletteHit takes refer to this
    // order.
    static const QList<PalettePage> pages = {vowels(), various(), math()};
    return pages;
}

std::optional<QString> PaletteHit(int page, QPointF point)
{
    const QList<PalettePage>& pages = PalettePages();
    // An out-of-range page index gives nothing instead of indexing past the list.
    if (page < 0 || page >= pages.size())
        return std::nullopt;
    const QList<PaletteRow>& rows = pages[page].rows;
    const qsizetype r = bandOf(rows, point.y(), [](const PaletteRow& row) { return row.bottom; });
    if (r < 0)
        return std::nullopt;
    const QList<PaletteCell>& cells = rows[r].cells;
    // The column is found among this row's own edges, because rows differ in cell count. On
    // Vowels, x 300 in the first row (edges end at 267) finds nothing. The same x at y 140 falls
    // in the last row between 267 and 306 and gives "&ucirc;".
    const qsizetype c = bandOf(cells, point.x(), [](const PaletteCell& cell) { return cell.right; });
    if (c < 0)
        return std::nullopt;
    return cells[c].text;
}
