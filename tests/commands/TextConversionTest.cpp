/*
 * Tests the pure functions that turn a selected text into an HTML list or table, and the choice
 * between them from the conversion fields. Only CRLF splits lines: a lone LF or CR stays in its
 * item or cell, a final CRLF adds no empty item or row, and the text is copied with no escaping. A
 * table row is one line split into cells on the delimiter; a delimiter of two characters never
 * splits. BuildTextConversion picks a delimiter option before a typed delimiter, a typed delimiter
 * before the list, and refuses with a message when nothing is chosen.
 */
#include "commands/TextConversion.h"
#include "support/TestPlatform.h"

namespace {

TEST(TextConversion, ListHasOneItemPerLine)
{
    const struct {
        const char* name;
        const char* selection;
        const char* html;
    } cases[] = {
        {"empty selection", "", "<UL>\r\n</UL>"},
        {"one line", "Dog", "<UL>\r\n<LI>Dog\r\n</UL>"},
        {"three lines", "Dog\r\nCat\r\nMouse", "<UL>\r\n<LI>Dog\r\n<LI>Cat\r\n<LI>Mouse\r\n</UL>"},
        {"final line end gives no empty item", "Dog\r\nCat\r\n", "<UL>\r\n<LI>Dog\r\n<LI>Cat\r\n</UL>"},
        {"empty line inside", "Dog\r\n\r\nCat", "<UL>\r\n<LI>Dog\r\n<LI>\r\n<LI>Cat\r\n</UL>"},
        {"lone LF and CR stay in the item", "a\nb\rc", "<UL>\r\n<LI>a\nb\rc\r\n</UL>"},
        {"text copied unchanged", "<b>&amp; \"x\"", "<UL>\r\n<LI><b>&amp; \"x\"\r\n</UL>"},
        {"one character", "x", "<UL>\r\n<LI>x\r\n</UL>"},
        {"a lone line end", "\r\n", "<UL>\r\n<LI>\r\n</UL>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTextToList(QString::fromLatin1(c.selection)), QString::fromLatin1(c.html)) << c.name;
}

// Builds an expected row: a tab and <TR>, then each cell after CRLF and two tabs, then </TR> and
// CRLF. For example, row({"a", "b"}) gives "\t<TR>\r\n\t\t<TD>a</TD>\r\n\t\t<TD>b</TD></TR>\r\n".
QString row(std::initializer_list<const char*> cells)
{
    QString text = QStringLiteral("\t<TR>");
    for (const char* cell : cells)
        text += QStringLiteral("\r\n\t\t<TD>") + QString::fromLatin1(cell) + QStringLiteral("</TD>");
    return text + QStringLiteral("</TR>\r\n");
}

// With no rows this is "<TABLE>\r\n</TABLE>", as the empty selection case expects.
QString table(const QString& rows) { return QStringLiteral("<TABLE>\r\n") + rows + QStringLiteral("</TABLE>"); }

TEST(TextConversion, TableHasOneRowPerLineAndOneCellPerField)
{
    // A delimiter at the end of a line or of the selection gives an empty last cell, while a final
    // line end gives no extra row. A single "," therefore gives two empty cells, and "a  b" split
    // on a blank gives an empty middle cell.
    const struct {
        const char* name;
        const char* selection;
        const char* delimiter;
        QString html;
    } cases[] = {
        {"comma", "a,b\r\nc,d", ",", table(row({"a", "b"}) + row({"c", "d"}))},
        {"comma keeps blanks", "Dog, Cat, Mouse", ",", table(row({"Dog", " Cat", " Mouse"}))},
        {"space", "Dog Cat Mouse", " ", table(row({"Dog", "Cat", "Mouse"}))},
        {"two blanks give an empty cell", "a  b", " ", table(row({"a", "", "b"}))},
        {"tab", "Dog\tCat\r\nMouse\t", "\t", table(row({"Dog", "Cat"}) + row({"Mouse", ""}))},
        {"typed single character", "a;b;c", ";", table(row({"a", "b", "c"}))},
        {"typed two characters never split", "a::b\r\nc", "::", table(row({"a::b"}) + row({"c"}))},
        {"empty selection", "", ",", table(QString())},
        {"final line end gives no empty row", "a,b\r\n", ",", table(row({"a", "b"}))},
        {"empty line inside", "a\r\n\r\nb", ",", table(row({"a"}) + row({""}) + row({"b"}))},
        {"delimiter before a line end", "a,\r\nb", ",", table(row({"a", ""}) + row({"b"}))},
        {"markup copied unchanged", "<i>&,x", ",", table(row({"<i>&", "x"}))},
        {"lone LF stays in the cell", "a\nb,c", ",", table(row({"a\nb", "c"}))},
        // A selection ending in the delimiter keeps its last row, like a line ending in one.
        {"ends in the delimiter", "a,b\r\nc,d,", ",", table(row({"a", "b"}) + row({"c", "d", ""}))},
        {"only the delimiter", ",", ",", table(row({"", ""}))},
        {"ends in a blank", "Dog Cat ", " ", table(row({"Dog", "Cat", ""}))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTextToTable(QString::fromLatin1(c.selection), QString::fromLatin1(c.delimiter)), c.html)
            << c.name;
}

TEST(TextConversion, OptionsSettleInOrderAndNoneIsRefused)
{
    using O = ConversionOption;
    // The text holds each of the four delimiters once, so every choice gives a different table and
    // a wrong pick shows up as a mismatch.
    const QString text = QStringLiteral("a b,c\td;e");
    const struct {
        const char* name;
        TextConversionFields fields;
        Markup markup;
    } cases[] = {
        {"space", {O::Space, ""}, {ConvertTextToTable(text, " "), ""}},
        {"tab", {O::Tab, ""}, {ConvertTextToTable(text, "\t"), ""}},
        {"comma", {O::Comma, ""}, {ConvertTextToTable(text, ","), ""}},
        {"a delimiter option wins over a typed one", {O::Comma, ";"}, {ConvertTextToTable(text, ","), ""}},
        {"typed", {O::None, ";"}, {ConvertTextToTable(text, ";"), ""}},
        {"a typed delimiter wins over the list", {O::List, ";"}, {ConvertTextToTable(text, ";"), ""}},
        {"list", {O::List, ""}, {ConvertTextToList(text), ""}},
        {"nothing chosen", {O::None, ""}, Markup::refuse(kSelectAnOptionMessage)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildTextConversion(c.fields, text), c.markup) << c.name;
}

} // namespace
