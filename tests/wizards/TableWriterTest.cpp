/*
 * Checks BuildTable and BuildTablePreview, which write a TableModel and its cell texts as HTML
 * with tabs and CRLF line ends. Table-level attributes and the caption sit in the model as ready
 * strings and are copied verbatim; cell fields are turned into attributes in a fixed order.
 * BuildTable writes upper- or lower-case tags and returns the text with the length of the table
 * before its trailing line breaks. The preview is always upper case, puts each row end on its own
 * line and writes cell values unquoted.
 */
#include "wizards/TableModel.h"
#include "wizards/TableWriter.h"

#include "support/TestPlatform.h"

#include <gtest/gtest.h>

namespace {

// A double quote, used to spell expected attribute values.
const QString q = QStringLiteral("\"");

// A table and the texts of its cells, as the grid hands them to the writer.
struct Table {
    TableModel model;
    CellTexts texts;
};

// A table of the given size whose cells hold the texts given row by row.
Table table(int rows, int cols, const QStringList& texts = {})
{
    Table t;
    t.model.rows = rows;
    t.model.cols = cols;
    // Cells are indexed from 1: with 2 columns, i=3 lands on row 2, column 2; missing texts become
    // empty through value().
    for (int i = 0; i < rows * cols; ++i)
        t.texts(i / cols + 1, i % cols + 1) = texts.value(i);
    return t;
}

TableText build(const Table& t, bool upper) { return BuildTable(t.model, t.texts, upper); }
QString preview(const Table& t) { return BuildTablePreview(t.model, t.texts); }

// The worked table: a border of 1 and a width of 50%, a heading cell with a font and a centred
// yellow cell.
Table styledTable()
{
    Table t = table(2, 2, {"a", "b", "c", "d"});
    t.model.border = QStringLiteral(" BORDER=\"1\"");
    t.model.width = QStringLiteral(" WIDTH=\"50%\"");
    TableCell& heading = t.model.cells(1, 1);
    heading.heading = 1;
    heading.fontFace = QStringLiteral("Arial");
    heading.fontSize = QStringLiteral("2");
    heading.fontColor = QStringLiteral("FF0000");
    t.model.cells(1, 2).align = QStringLiteral("center");
    t.model.cells(1, 2).bgColor = QStringLiteral("FFFF00");
    return t;
}

TEST(TableWriter, TwoByTwoTableByteForByteInBothCases)
{
    const Table t = table(2, 2, {"a", "b", "c", "d"});
    const QString upper = "<TABLE>\r\n"
                          "\t<TR>\r\n"
                          "\t\t<TD>a</TD>\r\n"
                          "\t\t<TD>b</TD></TR>\r\n"
                          "\t<TR>\r\n"
                          "\t\t<TD>c</TD>\r\n"
                          "\t\t<TD>d</TD></TR>\r\n"
                          "</TABLE>";
    // The second member equals upper.size(), the length before the two trailing line breaks; the
    // last cell shares its line with "</TR>".
    EXPECT_EQ(build(t, true), (TableText{upper + "\r\n\r\n", upper.size()}));

    const QString lower = "<table>\r\n"
                          "\t<tr>\r\n"
                          "\t\t<td>a</td>\r\n"
                          "\t\t<td>b</td></tr>\r\n"
                          "\t<tr>\r\n"
                          "\t\t<td>c</td>\r\n"
                          "\t\t<td>d</td></tr>\r\n"
                          "</table>";
    EXPECT_EQ(build(t, false), (TableText{lower + "\r\n\r\n", lower.size()}));
}

TEST(TableWriter, BorderWidthHeadingFontAndAlignedColouredCell)
{
    const QStringList upper = build(styledTable(), true).text.split("\r\n");
    EXPECT_EQ(upper[0], "<TABLE BORDER=" + q + "1" + q + " WIDTH=" + q + "50%" + q + ">");
    EXPECT_EQ(upper[2], "\t\t<TH><FONT FACE=" + q + "Arial" + q + " SIZE=" + q + "2" + q + " COLOR=" + q + "#FF0000" + q +
                            ">a</FONT></TH>");
    EXPECT_EQ(upper[3], "\t\t<TD ALIGN=" + q + "center" + q + " BGCOLOR=" + q + "#FFFF00" + q + ">b</TD></TR>");

    const QStringList lower = build(styledTable(), false).text.split("\r\n");
    // Lower case lowers tag and attribute names, the font face and the colour values, giving
    // "arial" and "#ff0000".
    EXPECT_EQ(lower[0], "<table border=" + q + "1" + q + " width=" + q + "50%" + q + ">");
    EXPECT_EQ(lower[2], "\t\t<th><font face=" + q + "arial" + q + " size=" + q + "2" + q + " color=" + q + "#ff0000" + q +
                            ">a</font></th>");
    EXPECT_EQ(lower[3], "\t\t<td align=" + q + "center" + q + " bgcolor=" + q + "#ffff00" + q + ">b</td></tr>");
}

TEST(TableWriter, CellAttributesComeInTheirOrderAndOnlyWhenSet)
{
    struct Case {
        const char* name;
        TableCell cell;
        const char* text;
        const char* line;
    };
    TableCell all;
    all.rowSpan = "2";
    all.colSpan = "3";
    all.align = "right";
    all.vAlign = "top";
    all.bgColor = "010203";
    all.borderColor = "040506";
    all.borderLight = "070809";
    all.borderDark = "0A0B0C";
    TableCell light;
    light.borderLight = "AABBCC";
    TableCell dark;
    dark.borderDark = "DDEEFF";
    TableCell sizeOnly;
    sizeOnly.fontSize = "5";
    TableCell colourOnly;
    colourOnly.fontColor = "00FF00";
    TableCell headingZero;
    headingZero.heading = 0;
    TableCell headingTwo;
    headingTwo.heading = 2;
    // Column span comes before row span, then alignments, background and the three border colours;
    // only a heading flag of exactly 1 makes TH.
    const Case cases[] = {
        {"every cell attribute, column span first", all, "x",
         "\t\t<TD COLSPAN=\"3\" ROWSPAN=\"2\" ALIGN=\"right\" VALIGN=\"top\" BGCOLOR=\"#010203\" "
         "BORDERCOLOR=\"#040506\" BORDERCOLORLIGHT=\"#070809\" BORDERCOLORDARK=\"#0A0B0C\">x</TD></TR>"},
        {"border highlight alone", light, "", "\t\t<TD BORDERCOLORLIGHT=\"#AABBCC\"></TD></TR>"},
        {"border shadow alone", dark, "", "\t\t<TD BORDERCOLORDARK=\"#DDEEFF\"></TD></TR>"},
        {"font size alone", sizeOnly, "s", "\t\t<TD><FONT SIZE=\"5\">s</FONT></TD></TR>"},
        {"font colour alone", colourOnly, "", "\t\t<TD><FONT COLOR=\"#00FF00\"></FONT></TD></TR>"},
        {"heading flag 0", headingZero, "", "\t\t<TD></TD></TR>"},
        {"heading flag other than 1", headingTwo, "", "\t\t<TD></TD></TR>"},
    };
    for (const Case& c : cases) {
        Table t = table(1, 1, {QString::fromLatin1(c.text)});
        t.model.cells(1, 1) = c.cell;
        // Index 2 is the single cell line, after the table and row lines.
        EXPECT_EQ(build(t, true).text.split("\r\n").value(2), QString::fromLatin1(c.line)) << c.name;
    }
}

TEST(TableWriter, OneEmptyCellAndTheCaptionOnALineOfItsOwn)
{
    // One row gives a single trailing line break, as the break count follows the row count.
    EXPECT_EQ(build(table(1, 1), true).text, "<TABLE>\r\n\t<TR>\r\n\t\t<TD></TD></TR>\r\n</TABLE>\r\n");

    Table t = table(1, 1, {"Cell"});
    // The caption string is copied verbatim, so it stays upper case with its entity inside
    // lower-case output.
    t.model.caption = "\r\n<CAPTION ALIGN=\"Top\">Prices &amp; Offers</CAPTION>";
    t.model.bgColor = " BGCOLOR=\"#ffcc00\"";
    EXPECT_EQ(build(t, false).text, "<table bgcolor=\"#ffcc00\">\r\n<CAPTION ALIGN=\"Top\">Prices &amp; Offers</CAPTION>\r\n"
                                         "\t<tr>\r\n\t\t<td>Cell</td></tr>\r\n</table>\r\n");
}

TEST(TableWriter, LowerCaseKeepsCellTextAndLowersFontFace)
{
    Table t = table(1, 1, {"Mixed <B>Case</B>"});
    t.model.cells(1, 1).fontFace = "Times New Roman";
    // The cell text keeps its case even though the font face is lowered.
    EXPECT_EQ(build(t, false).text.split("\r\n").value(2),
              "\t\t<td><font face=\"times new roman\">Mixed <B>Case</B></font></td></tr>");
}

TEST(TableWriter, TheModelIsReadAsItStandsWithinOneHundredRowsAndColumns)
{
    TableModel model;
    model.rows = 2;
    model.cols = 1;
    model.border = " BORDER";
    model.caption = "\r\n<CAPTION>c</CAPTION>";
    model.cells(2, 1).heading = 1;
    model.cells(2, 1).fontColor = "123456";
    model.cells(3, 1).fontColor = "not written";
    CellTexts texts;
    for (int r = 1; r <= 3; ++r)
        texts(r, 1) = QStringLiteral("%1,1").arg(r);
    // Only rows up to model.rows are written, so row 3's font colour never appears; the heading
    // and colour of row 2 do.
    EXPECT_EQ(BuildTable(model, texts, true).text, "<TABLE BORDER>\r\n<CAPTION>c</CAPTION>\r\n"
                                                   "\t<TR>\r\n\t\t<TD>1,1</TD></TR>\r\n"
                                                   "\t<TR>\r\n\t\t<TH><FONT COLOR=\"#123456\">2,1</FONT></TH></TR>\r\n"
                                                   "</TABLE>\r\n\r\n");

    // 150 rows are cut to 100, and -4 columns give rows with no cells, each "\t<TR></TR>",
    // followed by 100 line breaks.
    model.rows = 150;
    model.cols = -4;
    EXPECT_EQ(BuildTable(model, texts, true).text, "<TABLE BORDER>\r\n<CAPTION>c</CAPTION>\r\n" +
                                                       QStringLiteral("\t<TR></TR>\r\n").repeated(100) +
                                                       "</TABLE>" + QStringLiteral("\r\n").repeated(100));
}

TEST(TablePreview, AlwaysUpperCaseWithRowEndsOnTheirOwnLines)
{
    // Unlike BuildTable, each "</TR>" has its own line and nothing follows "</TABLE>".
    EXPECT_EQ(preview(table(2, 2, {"a", "b", "c", "d"})),
              "<TABLE>\r\n\t<TR>\r\n\t\t<TD>a</TD>\r\n\t\t<TD>b</TD>\r\n</TR>\r\n"
              "\t<TR>\r\n\t\t<TD>c</TD>\r\n\t\t<TD>d</TD>\r\n</TR>\r\n</TABLE>");
}

TEST(TablePreview, CellValuesUnquotedColoursWithoutHashFaceQuoted)
{
    Table t = styledTable();
    t.model.cells(2, 1).borderLight = "00FF00";
    t.model.cells(2, 2).borderDark = "0000FF";
    // A span of "1" is still written because it is set.
    t.model.cells(2, 2).colSpan = "1";
    const QStringList lines = preview(t).split("\r\n");
    EXPECT_EQ(lines[0], "<TABLE BORDER=\"1\" WIDTH=\"50%\">");
    // Only the font face stays quoted; size and colour are bare and colours have no '#'.
    EXPECT_EQ(lines[2], "\t\t<TH><FONT FACE=\"Arial\" SIZE=2 COLOR=FF0000>a</FONT></TH>");
    EXPECT_EQ(lines[3], "\t\t<TD ALIGN=center BGCOLOR=FFFF00>b</TD>");
    EXPECT_EQ(lines[6], "\t\t<TD BORDERCOLORLIGHT=00FF00>c</TD>");
    EXPECT_EQ(lines[7], "\t\t<TD COLSPAN=1 BORDERCOLORDARK=0000FF>d</TD>");
}

} // namespace
