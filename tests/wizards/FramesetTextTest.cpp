/*
 * Checks the frameset wizard's text builders. LayoutFromScrollBars turns four scroll bar positions
 * into row and column boundaries. BuildFrameTag writes one FRAME tag from the dialog boxes.
 * BuildFrameset nests the cell tags into FRAMESET markup and ends it with a fixed NOFRAMES tail.
 * Each expected text is compared whole, with lines joined by CR LF.
 */
#include "wizards/FramesetText.h"

#include "support/TestPlatform.h"

namespace {

// The join puts CR LF only between items, so the text ends right after the last item, matching the
// tail's closing tag.
QString lines(const QStringList& list) { return list.join(QStringLiteral("\r\n")); }

// Everything after the body: the NOFRAMES part and the closing tag, with no line end after it.
const QStringList kTail = {
    QString(),
    QStringLiteral("<NOFRAMES>"),
    QStringLiteral("<BODY>"),
    QStringLiteral("     Enter HTML code and text here to be read by browsers that can't display frames"),
    QStringLiteral("</BODY>"),
    QStringLiteral("</NOFRAMES>"),
    QString(),
    QStringLiteral("</FRAMESET>"),
};

// The h bars give the column boundaries and the v bars give the row boundaries. The expected
// layout lists the row pair first, then the column pair.
struct ScrollCase {
    const char* name;
    int h1, h2, v1, v2;
    FramesetLayout layout;
    int cells;
};

TEST(FramesetLayout, BoundariesFromTheScrollBarsInEitherOrder)
{
    // The two bars of an axis are sorted, and the second boundary is stored as the gap from the
    // first. For example, v 70 and 20 become 20 and 70, stored as {20, 50}, which makes 3 rows. A
    // bar at 0 is ignored. Two bars at the same place count once. A bar at 100 still counts.
    const ScrollCase cases[] = {
        {"no boundary", 0, 0, 0, 0, {0, 0, 0, 0}, 0},
        {"only the second row bar", 0, 0, 0, 25, {25, 0, 0, 0}, 2},
        {"row bars upside down", 0, 0, 70, 20, {20, 50, 0, 0}, 3},
        {"row bars in order", 0, 0, 20, 70, {20, 50, 0, 0}, 3},
        {"column bars at one place", 40, 40, 0, 0, {0, 0, 40, 0}, 2},
        {"a bar at the far end", 100, 0, 0, 0, {0, 0, 100, 0}, 2},
        {"two by two", 40, 0, 30, 0, {30, 0, 40, 0}, 4},
        {"three by two", 0, 50, 10, 90, {10, 80, 50, 0}, 6},
        {"three by three", 30, 60, 30, 60, {30, 30, 30, 30}, 9},
    };
    for (const ScrollCase& c : cases) {
        const FramesetLayout layout = LayoutFromScrollBars(c.h1, c.h2, c.v1, c.v2);
        // Streaming the name marks which case failed, since all cases share one test.
        EXPECT_EQ(layout, c.layout) << c.name;
        EXPECT_EQ(layout.cellCount(), c.cells) << c.name;
    }
}

TEST(FramesetText, FrameTagWritesTheBoxesInTheirOrderUnchanged)
{
    // With every box empty, no attribute is written at all.
    EXPECT_EQ(BuildFrameTag({}), "<FRAME>");
    // Values go in verbatim in a fixed attribute order. Only a double quote is escaped, as &quot;.
    // A false fourth field adds NORESIZE.
    EXPECT_EQ(BuildFrameTag({"a b.htm", "m\"n", "maybe", false, "0", "12"}),
              R"(<FRAME SRC="a b.htm" NAME="m&quot;n" SCROLLING="maybe" NORESIZE MARGINHEIGHT="0" MARGINWIDTH="12">)");
    // Empty boxes drop their attributes, and a true fourth field leaves NORESIZE out.
    EXPECT_EQ(BuildFrameTag({"", "", "Yes", true, "", "3"}), R"(<FRAME SCROLLING="Yes" MARGINWIDTH="3">)");
}

TEST(FramesetText, TwoRowsOfTwoColumnsByteForByte)
{
    // Cells are given row by row, so the first two fill the first inner FRAMESET.
    const QStringList cells = {
        BuildFrameTag({"top.htm", "left1", "", true, "", ""}),
        BuildFrameTag({"b.htm", "", "", true, "", ""}),
        BuildFrameTag({"c.htm", "", "No", false, "", ""}),
        BuildFrameTag({"d.htm", "", "No", false, "", ""}),
    };
    // The outer tag carries ROWS, and each row opens its own COLS FRAMESET indented five spaces.
    // Frames inside it are indented ten spaces, and the last share of each axis is written as *.
    const QString expected = lines(QStringList{
        R"(<FRAMESET ROWS="30%,*" FRAMEBORDER="1" FRAMESPACING="0" BORDER="0">)",
        R"(     <FRAMESET COLS="40%,*">)",
        R"(          <FRAME SRC="top.htm" NAME="left1">)",
        R"(          <FRAME SRC="b.htm">)",
        R"(     </FRAMESET>)",
        R"(     <FRAMESET COLS="40%,*">)",
        R"(          <FRAME SRC="c.htm" SCROLLING="No" NORESIZE>)",
        R"(          <FRAME SRC="d.htm" SCROLLING="No" NORESIZE>)",
        R"(     </FRAMESET>)",
    } + kTail);
    // Border on with spacing "0" writes FRAMEBORDER="1" and copies the spacing into both
    // FRAMESPACING and BORDER.
    EXPECT_EQ(BuildFrameset(LayoutFromScrollBars(40, 0, 30, 0), {true, "0"}, cells), expected);
}

TEST(FramesetText, ThreeRowsWithoutBorderOrSpacing)
{
    const QString expected = lines(QStringList{
        R"(<FRAMESET ROWS="20%,50%,*" FRAMEBORDER="0">)",
        R"(     <FRAME SRC="1.htm">)",
        R"(     <FRAME SRC="2.htm">)",
        R"(     <FRAME>)",
    } + kTail);
    // Border off writes FRAMEBORDER="0", and an empty spacing drops FRAMESPACING and BORDER. Bars
    // 70 and 20 give ROWS 20%,50%,*.
    EXPECT_EQ(BuildFrameset(LayoutFromScrollBars(0, 0, 70, 20), {false, ""},
                            {R"(<FRAME SRC="1.htm">)", R"(<FRAME SRC="2.htm">)", "<FRAME>"}),
              expected);
}

TEST(FramesetText, ColumnsAloneAndNineCellsShareOneColumnValue)
{
    const QStringList nine = {"<F1>", "<F2>", "<F3>", "<F4>", "<F5>", "<F6>", "<F7>", "<F8>", "<F9>"};
    // Column bars 60 and 25 sort to 25 and 35, giving COLS 25%,35%,*. A single axis needs no inner
    // FRAMESET, so only the first three of the nine cells are used.
    EXPECT_EQ(BuildFrameset(LayoutFromScrollBars(60, 25, 0, 0), {true, "x"}, nine),
              lines(QStringList{R"(<FRAMESET COLS="25%,35%,*" FRAMEBORDER="1" FRAMESPACING="x" BORDER="x">)",
                                "     <F1>", "     <F2>", "     <F3>"}
                    + kTail));

    // Row bars 30 and 60 give 30%,30%,*, and column bars 10 and 90 give 10%,80%,*. Each of the
    // three rows repeats the same COLS value. An empty spacing with the border on leaves only
    // FRAMEBORDER.
    QStringList body = {R"(<FRAMESET ROWS="30%,30%,*" FRAMEBORDER="1">)"};
    for (int row = 0; row < 3; ++row) {
        body << R"(     <FRAMESET COLS="10%,80%,*">)";
        for (int column = 0; column < 3; ++column)
            body << QStringLiteral("          ") + nine[row * 3 + column];
        body << "     </FRAMESET>";
    }
    EXPECT_EQ(BuildFrameset(LayoutFromScrollBars(10, 90, 30, 60), {true, ""}, nine), lines(body + kTail));
}

} // namespace
