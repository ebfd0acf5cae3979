/*
 * Tests the text side of image maps: coordinate strings, AREA lines in either tag case, parsing
 * those lines back into outlines, building the MAP element with its IMG, and the radius and
 * polygon-closing helpers.
 */
#include "media/ImageMap.h"
#include "support/TestPlatform.h"

namespace {

TEST(ImageMapText, AreaLinesKeepTheirFixedHeadInEitherCase)
{
    // The arrays hold nine points, the most that are read back. The circle's second point carries
    // the radius in x, and the triangle's fourth point repeats the first and is not printed.
    QPoint circle[9] = {{120, 80}, {35, 0}};
    QPoint rect[9] = {{10, 20}, {300, 40}};
    QPoint triangle[9] = {{1, 2}, {30, 4}, {50, 60}, {1, 2}};
    EXPECT_EQ(HotspotCoords(1, circle, 1), "120,80 35");
    EXPECT_EQ(HotspotCoords(2, rect, 2), "10,20 300,40");
    EXPECT_EQ(HotspotCoords(3, triangle, 3), "1,2 30,4 50,60");

    // The shape text arrives already quoted. TARGET is added only when a target is given.
    EXPECT_EQ(AreaLine(QStringLiteral("\"Circle\""), QStringLiteral("120,80 35"), QStringLiteral("a.htm"), QString(), true),
              "<AREA SHAPE=\"Circle\" COORDS=\"120,80 35\" HREF=\"a.htm\">\r\n");
    // In lower case, COORDS keeps its upper-case name while the other names follow the case.
    EXPECT_EQ(AreaLine(QStringLiteral("\"Rect\""), QStringLiteral("10,20 300,40"), QStringLiteral("b.htm"), QString(), false),
              "<area shape=\"Rect\" COORDS=\"10,20 300,40\" href=\"b.htm\">\r\n");
    EXPECT_EQ(AreaLine(QStringLiteral("\"Poly\""), QStringLiteral("1,2 30,4 50,60"), QStringLiteral("c.htm"),
                       QStringLiteral("main"), true),
              "<AREA SHAPE=\"Poly\" COORDS=\"1,2 30,4 50,60\" HREF=\"c.htm\" TARGET=\"main\">\r\n");
}

TEST(ImageMapText, StoredLinesReadBackIntoTheirOutlines)
{
    for (const bool upper : {true, false}) {
        // A written line must parse back to the same outline. The rect keeps its point order,
        // larger corner first, without sorting.
        const auto circle = ParseAreaLine(
            AreaLine(QStringLiteral("\"Circle\""), QStringLiteral("120,80 35"), QStringLiteral("a b.htm"), QString(), upper));
        EXPECT_EQ(circle, (AreaOutline{AreaOutline::Circle, {QPoint(120, 80)}, 35}));
        const auto rect = ParseAreaLine(AreaLine(QStringLiteral("\"Rect\""), QStringLiteral("300,40 10,20"),
                                                 QStringLiteral("b.htm"), QStringLiteral("t"), upper));
        EXPECT_EQ(rect, (AreaOutline{AreaOutline::Rect, {QPoint(300, 40), QPoint(10, 20)}, 0}));
        const auto poly = ParseAreaLine(
            AreaLine(QStringLiteral("\"Poly\""), QStringLiteral("1,2 30,4 50,60"), QStringLiteral("c.htm"), QString(), upper));
        EXPECT_EQ(poly, (AreaOutline{AreaOutline::Poly, {QPoint(1, 2), QPoint(30, 4), QPoint(50, 60)}, 0}));
    }
    // At most nine points are read; a piece without digits counts as 0; other shapes are skipped.
    const auto many = ParseAreaLine(QStringLiteral(
        "<AREA SHAPE=\"Poly\" COORDS=\"1,1 2,2 3,3 4,4 5,5 6,6 7,7 8,8 9,9 10,10 x,y\" HREF=\"a\">"));
    // Eleven pieces are given, but only the first nine points are read, so the last point is
    // (9,9).
    ASSERT_TRUE(many);
    EXPECT_EQ(many->points.size(), 9);
    EXPECT_EQ(many->points.last(), QPoint(9, 9));
    EXPECT_EQ(ParseAreaLine(QStringLiteral("<AREA SHAPE=\"Rect\" COORDS=\"a,5 7,b\" HREF=\"x\">")),
              (AreaOutline{AreaOutline::Rect, {QPoint(0, 5), QPoint(7, 0)}, 0}));
    // A shape outside circle, rect and poly gives nullopt, as does an empty line.
    EXPECT_EQ(ParseAreaLine(QStringLiteral("<AREA SHAPE=\"Default\" HREF=\"x\">")), std::nullopt);
    EXPECT_EQ(ParseAreaLine(QString()), std::nullopt);
}

TEST(ImageMapText, TheMapAndItsImageInEitherCase)
{
    const QString line = QStringLiteral("<AREA SHAPE=\"Rect\" COORDS=\"1,2 3,4\" HREF=\"x.htm\">\r\n");
    EXPECT_EQ(BuildImageMap(QStringLiteral("nav"), QStringLiteral("pics/nav.gif"), QSize(200, 40), {line}, true),
              "<MAP NAME=\"nav\">\r\n" + line +
                  "</MAP>\r\n<IMG SRC=\"pics/nav.gif\" WIDTH=\"200\" HEIGHT=\"40\" BORDER=\"0\" USEMAP=\"#nav\">\r\n");
    // Quotes in the map name become &quot; both in NAME and after the # in USEMAP.
    EXPECT_EQ(BuildImageMap(QStringLiteral("My \"Map\""), QStringLiteral("A B.gif"), QSize(7, 9), {}, false),
              "<map name=\"My &quot;Map&quot;\">\r\n</map>\r\n"
              "<img src=\"A B.gif\" width=\"7\" height=\"9\" border=\"0\" usemap=\"#My &quot;Map&quot;\">\r\n");
}

TEST(ImageMapText, RadiusAndClosingDistance)
{
    // The distance is rounded to the nearest integer: 1.41 gives 1 and 2.24 gives 2.
    EXPECT_EQ(RoundedRadius(QPoint(0, 0), QPoint(3, 4)), 5);
    EXPECT_EQ(RoundedRadius(QPoint(10, 10), QPoint(11, 11)), 1);  // 1.41
    EXPECT_EQ(RoundedRadius(QPoint(10, 10), QPoint(11, 12)), 2);  // 2.24
    EXPECT_EQ(RoundedRadius(QPoint(5, 5), QPoint(5, 5)), 0);
    // An offset of 3 in both axes closes the polygon; an offset of 4 in one axis does not.
    EXPECT_TRUE(ClosesPolygon(QPoint(10, 10), QPoint(13, 13)));
    EXPECT_TRUE(ClosesPolygon(QPoint(10, 10), QPoint(7, 7)));
    EXPECT_FALSE(ClosesPolygon(QPoint(10, 10), QPoint(14, 10)));
    EXPECT_FALSE(ClosesPolygon(QPoint(10, 10), QPoint(10, 6)));
}

} // namespace
