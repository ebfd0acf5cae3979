#include "wizards/TableModel.h"
#include "wizards/TableWriter.h"

#include "support/TestPlatform.h"

#include <gtest/gtest.h>

namespace {

const QString q = QStringLiteral("\"");

// A table of the given size whose cells hold the texts given row by row.
TableDraft table(int rows, int cols, const QStringList& texts = {})
{
    TableDraft t;
    t.rows = rows;
    t.cols = cols;
    for (int i = 0; i < rows * cols; ++i)
        t.cells.append(TableCell{texts.value(i)});
    return t;
}

// The worked table: a border of 1 and a width of 50%, a heading cell with a font and a centred
// yellow cell.
TableDraft styledTable()
{
    TableDraft t = table(2, 2, {"a", "b", "c", "d"});
    t.border = QStringLiteral(" BORDER=\"1\"");
    t.width = QStringLiteral(" WIDTH=\"50%\"");
    TableCell& heading = t.cell(1, 1);
    heading.heading = 1;
    heading.fontFace = QStringLiteral("Arial");
    heading.fontSize = QStringLiteral("2");
    heading.fontColor = QStringLiteral("FF0000");
    t.cell(1, 2).align = QStringLiteral("center");
    t.cell(1, 2).bgColor = QStringLiteral("FFFF00");
    return t;
}

TEST(TableWriter, TwoByTwoTableByteForByteInBothCases)
{
    const TableDraft t = table(2, 2, {"a", "b", "c", "d"});
    const QString upper = "<TABLE>\r\n"
                          "\t<TR>\r\n"
                          "\t\t<TD>a</TD>\r\n"
                          "\t\t<TD>b</TD></TR>\r\n"
                          "\t<TR>\r\n"
                          "\t\t<TD>c</TD>\r\n"
                          "\t\t<TD>d</TD></TR>\r\n"
                          "</TABLE>";
    EXPECT_EQ(BuildTable(t, true), (TableText{upper + "\r\n\r\n", upper.size()}));

    const QString lower = "<table>\r\n"
                          "\t<tr>\r\n"
                          "\t\t<td>a</td>\r\n"
                          "\t\t<td>b</td></tr>\r\n"
                          "\t<tr>\r\n"
                          "\t\t<td>c</td>\r\n"
                          "\t\t<td>d</td></tr>\r\n"
                          "</table>";
    EXPECT_EQ(BuildTable(t, false), (TableText{lower + "\r\n\r\n", lower.size()}));
}

TEST(TableWriter, BorderWidthHeadingFontAndAlignedColouredCell)
{
    const QStringList upper = BuildTable(styledTable(), true).text.split("\r\n");
    EXPECT_EQ(upper[0], "<TABLE BORDER=" + q + "1" + q + " WIDTH=" + q + "50%" + q + ">");
    EXPECT_EQ(upper[2], "\t\t<TH><FONT FACE=" + q + "Arial" + q + " SIZE=" + q + "2" + q + " COLOR=" + q + "#FF0000" + q +
                            ">a</FONT></TH>");
    EXPECT_EQ(upper[3], "\t\t<TD ALIGN=" + q + "center" + q + " BGCOLOR=" + q + "#FFFF00" + q + ">b</TD></TR>");

    const QStringList lower = BuildTable(styledTable(), false).text.split("\r\n");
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
        const char* line;
    };
    TableCell all;
    all.text = "x";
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
    sizeOnly.text = "s";
    sizeOnly.fontSize = "5";
    TableCell colourOnly;
    colourOnly.fontColor = "00FF00";
    TableCell headingZero;
    headingZero.heading = 0;
    TableCell headingTwo;
    headingTwo.heading = 2;
    const Case cases[] = {
        {"every cell attribute, column span first", all,
         "\t\t<TD COLSPAN=\"3\" ROWSPAN=\"2\" ALIGN=\"right\" VALIGN=\"top\" BGCOLOR=\"#010203\" "
         "BORDERCOLOR=\"#040506\" BORDERCOLORLIGHT=\"#070809\" BORDERCOLORDARK=\"#0A0B0C\">x</TD></TR>"},
        {"border highlight alone", light, "\t\t<TD BORDERCOLORLIGHT=\"#AABBCC\"></TD></TR>"},
        {"border shadow alone", dark, "\t\t<TD BORDERCOLORDARK=\"#DDEEFF\"></TD></TR>"},
        {"font size alone", sizeOnly, "\t\t<TD><FONT SIZE=\"5\">s</FONT></TD></TR>"},
        {"font colour alone", colourOnly, "\t\t<TD><FONT COLOR=\"#00FF00\"></FONT></TD></TR>"},
        {"heading flag 0", headingZero, "\t\t<TD></TD></TR>"},
        {"heading flag other than 1", headingTwo, "\t\t<TD></TD></TR>"},
    };
    for (const Case& c : cases) {
        TableDraft t = table(1, 1);
        t.cell(1, 1) = c.cell;
        EXPECT_EQ(BuildTable(t, true).text.split("\r\n").value(2), QString::fromLatin1(c.line)) << c.name;
    }
}

TEST(TableWriter, OneEmptyCellAndTheCaptionOnALineOfItsOwn)
{
    EXPECT_EQ(BuildTable(table(1, 1), true).text, "<TABLE>\r\n\t<TR>\r\n\t\t<TD></TD></TR>\r\n</TABLE>\r\n");

    TableDraft t = table(1, 1, {"Cell"});
    t.caption = "\r\n<CAPTION ALIGN=\"Top\">Prices &amp; Offers</CAPTION>";
    t.bgColor = " BGCOLOR=\"#ffcc00\"";
    EXPECT_EQ(BuildTable(t, false).text, "<table bgcolor=\"#ffcc00\">\r\n<CAPTION ALIGN=\"Top\">Prices &amp; Offers</CAPTION>\r\n"
                                         "\t<tr>\r\n\t\t<td>Cell</td></tr>\r\n</table>\r\n");
}

TEST(TableWriter, LowerCaseKeepsCellTextAndLowersFontFace)
{
    TableDraft t = table(1, 1, {"Mixed <B>Case</B>"});
    t.cell(1, 1).fontFace = "Times New Roman";
    EXPECT_EQ(BuildTable(t, false).text.split("\r\n").value(2),
              "\t\t<td><font face=\"times new roman\">Mixed <B>Case</B></font></td></tr>");
}

TEST(TableWriter, TheModelIsReadAsItStands)
{
    gTableRows = 2;
    gTableCols = 1;
    gTableBorderAttr = " BORDER";
    gTableCaption = "\r\n<CAPTION>c</CAPTION>";
    gCellHeading(2, 1) = 1;
    gCellFontColor(2, 1) = "123456";
    const TableDraft t = TableDraftFromModel([](int r, int c) { return QStringLiteral("%1,%2").arg(r).arg(c); });
    EXPECT_EQ(BuildTable(t, true).text, "<TABLE BORDER>\r\n<CAPTION>c</CAPTION>\r\n"
                                        "\t<TR>\r\n\t\t<TD>1,1</TD></TR>\r\n"
                                        "\t<TR>\r\n\t\t<TH><FONT COLOR=\"#123456\">2,1</FONT></TH></TR>\r\n"
                                        "</TABLE>\r\n\r\n");
}

TEST(TablePreview, AlwaysUpperCaseWithRowEndsOnTheirOwnLines)
{
    EXPECT_EQ(BuildTablePreview(table(2, 2, {"a", "b", "c", "d"})),
              "<TABLE>\r\n\t<TR>\r\n\t\t<TD>a</TD>\r\n\t\t<TD>b</TD>\r\n</TR>\r\n"
              "\t<TR>\r\n\t\t<TD>c</TD>\r\n\t\t<TD>d</TD>\r\n</TR>\r\n</TABLE>");
}

TEST(TablePreview, CellValuesUnquotedColoursWithoutHashFaceQuoted)
{
    TableDraft t = styledTable();
    t.cell(2, 1).borderLight = "00FF00";
    t.cell(2, 2).borderDark = "0000FF";
    t.cell(2, 2).colSpan = "1";
    const QStringList lines = BuildTablePreview(t).split("\r\n");
    EXPECT_EQ(lines[0], "<TABLE BORDER=\"1\" WIDTH=\"50%\">");
    EXPECT_EQ(lines[2], "\t\t<TH><FONT FACE=\"Arial\" SIZE=2 COLOR=FF0000>a</FONT></TH>");
    EXPECT_EQ(lines[3], "\t\t<TD ALIGN=center BGCOLOR=FFFF00>b</TD>");
    EXPECT_EQ(lines[6], "\t\t<TD BORDERCOLORLIGHT=00FF00>c</TD>");
    EXPECT_EQ(lines[7], "\t\t<TD COLSPAN=1 BORDERCOLORDARK=0000FF>d</TD>");
}

} // namespace
