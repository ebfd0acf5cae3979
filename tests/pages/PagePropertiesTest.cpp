/*
 * Pins the text handling behind the page properties dialog. It covers the new-page skeleton and
 * how a BODY tag's attributes are taken apart into BodyTagFields and leftover text, then rebuilt
 * into an open tag. It also covers how the title, the BODY tag and the meta lines are found in a
 * page and replaced. The edit functions return an optional edit that ApplyPageEdit applies to the
 * same page text, and the optional is empty when the page lacks a complete element. Reader and
 * builder are tested as a pair: ReadBodyAttributes yields the fields and leftover text that
 * BuildBodyTag takes back.
 */
#include "common/TagLookup.h"
#include "pages/PageProperties.h"
#include "support/ScopedLocale.h"
#include "support/TestPlatform.h"

#include <QLocale>

namespace {

// Both skeleton tests use this fixed time. Its hour past noon must come out as 01:05 PM in the
// Created on comment, with the minutes kept and the seconds dropped.
const QDateTime kAfternoon(QDate(1998, 4, 1), QTime(13, 5, 9));

// The expected upper-case skeleton has CRLF line ends and no final line end. The doubled blank
// before at is part of the expected text.
const QString kSkeletonUpper = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\">\r\n"
    "\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>Document Title should be typed here</TITLE>\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "<!-- Created on April 01, 1998  at 01:05 PM -->\r\n"
    "\r\n"
    "<BODY>\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</BODY>\r\n"
    "</HTML>");

// The lower-case form lowers every character, including the title text, the month name and PM, not
// just the tag names.
const QString kSkeletonLower = QStringLiteral(
    "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\" \"http://www.w3.org/tr/rec-html40/loose.dtd\">\r\n"
    "\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<title>document title should be typed here</title>\r\n"
    "</head>\r\n"
    "\r\n"
    "<!-- created on april 01, 1998  at 01:05 pm -->\r\n"
    "\r\n"
    "<body>\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</body>\r\n"
    "</html>");

TEST(PagePropertiesSkeleton, UpperAndLowerCaseByteForByte)
{
    // The month name in the comment line depends on the locale, so English is forced for the
    // byte-for-byte compare.
    EnglishLocale english;
    // An empty body text gives the plain <BODY> line.
    EXPECT_EQ(PagePropertiesSkeleton(kAfternoon, QString(), true), kSkeletonUpper);
    EXPECT_EQ(PagePropertiesSkeleton(kAfternoon, QString(), false), kSkeletonLower);
}

TEST(PagePropertiesSkeleton, BodyLineIsTheLastBodyTagTextWithOneBody)
{
    // A body text passed in takes the place of the plain <BODY> line, and the skeleton closes it
    // with a bracket after its trailing blanks.
    const QString page = PagePropertiesSkeleton(kAfternoon, QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\"  "), true);
    const QStringList lines = page.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[9], QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\"  >"));
    // There is exactly one BODY open tag, so the given text replaces the default tag rather than
    // joining it.
    EXPECT_EQ(page.count(QStringLiteral("<BODY")), 1);
}

// One TakeTagAttribute case: the text before, the attribute searched for with its equals sign, the
// expected value and the text left once the attribute is cut out.
struct ParseCase {
    const char* name;
    const char* tagText;
    const char* attribute;
    const char* value;
    const char* rest;
};

TEST(TakeTagAttribute, TakesTheValueAndConsumesTheAttribute)
{
    // A quoted value is cut out with its quotes while the blanks on either side stay, hence two
    // blanks before TEXT. An unquoted value is cut together with the blank that ends it. Matching
    // ignores case, and a leading blank in the searched name stops LINK= from matching inside
    // VLINK=.
    const ParseCase cases[] = {
        {"quoted", R"-( BGCOLOR="#FFFFFF" TEXT="black")-", "BGCOLOR=", "#FFFFFF", R"-(  TEXT="black")-"},
        {"unquoted up to the blank", " bgcolor=white text=black", "BGCOLOR=", "white", " text=black"},
        {"unquoted last value read whole", " bgcolor=white text=black", "TEXT=", "black", " bgcolor=white "},
        {"absent", R"-( TEXT="black")-", "BGCOLOR=", "", R"-( TEXT="black")-"},
        {"leading blank keeps VLINK apart", R"-( VLINK="red")-", " LINK=", "", R"-( VLINK="red")-"},
        {"blanks inside quotes kept", R"-( ONLOAD="go( 1 )" X)-", "ONLOAD=", "go( 1 )", "  X"},
        {"missing closing quote runs to the end", R"-( BGCOLOR="red)-", "BGCOLOR=", "red", " "},
        {"final bracket is not part of the value", "<BODY BGCOLOR=red>", "BGCOLOR=", "red", "<BODY >"},
        {"quoted final bracket kept", R"-(<BODY BGCOLOR="red>)-", "BGCOLOR=", "red", "<BODY "},
    };
    for (const ParseCase& c : cases) {
        QString text = QString::fromUtf8(c.tagText);
        // The function both returns the value and edits text in place, so each case checks both.
        EXPECT_EQ(TakeTagAttribute(text, QString::fromLatin1(c.attribute)), QString::fromUtf8(c.value)) << c.name;
        EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.name;
    }
}

// One ReadBodyAttributes case: the attribute text after the tag name, the fields expected and the
// leftover text expected.
struct ReadCase {
    const char* name;
    const char* attributes;
    BodyTagFields fields;
    const char* other;
};

TEST(ReadBodyAttributes, ReadsEachAttributeAndKeepsTheRest)
{
    // BodyTagFields run in this order: bgcolor, text, link, vlink, alink, background, horizontal
    // margin, vertical margin, fixed flag, then BGPROPERTIES as written. Each margin is read from
    // either of its two names. Values keep their number signs and their case. Empty input comes
    // back as two blanks, the same leftover as a tag whose attributes were all taken.
    const ReadCase cases[] = {
        {"quoted with number signs, kept",
         R"-( BGCOLOR="#FFFFFF" LINK="#0000FF" VLINK="#800080")-",
         {"#FFFFFF", "", "#0000FF", "#800080", "", "", "", "", false},
         "  "},
        {"lower case, unquoted", " bgcolor=white text=black", {"white", "black", "", "", "", "", "", "", false}, "  "},
        {"VLINK without LINK", R"-( VLINK="red")-", {"", "", "", "red", "", "", "", "", false}, "  "},
        {"extra attribute before kept whole",
         R"-( ONLOAD="start()" BGCOLOR="navy")-",
         {"navy", "", "", "", "", "", "", "", false},
         R"-( ONLOAD="start()" )-"},
        {"background, margins and fixed",
         R"-( BACKGROUND="back.gif" LEFTMARGIN="10" MARGINWIDTH="10" TOPMARGIN="5" MARGINHEIGHT="5" BGPROPERTIES="Fixed")-",
         {"", "", "", "", "", "back.gif", "10", "5", true, WrittenAttribute{"BGPROPERTIES", "Fixed"}},
         "  "},
        {"margins under their other names only",
         R"-( marginwidth=4 marginheight=6 class="x")-",
         {"", "", "", "", "", "", "4", "6", false},
         R"-( class="x" )-"},
        {"BGPROPERTIES other than fixed, kept as written", R"-( BGPROPERTIES="scroll")-",
         {.fixedBackgroundAsWritten = WrittenAttribute{"BGPROPERTIES", "scroll"}}, "  "},
        {"BGPROPERTIES without a value, kept as written", " bgproperties class=x",
         {.fixedBackgroundAsWritten = WrittenAttribute{"bgproperties", std::nullopt}}, " class=x "},
        {"nothing", "", {}, "  "},
    };
    // BGPROPERTIES counts as fixed in any letter case and is still kept as written, so a rebuild
    // can reuse its spelling. Any other value, or none, leaves the flag clear but is kept the same
    // way.
    for (const ReadCase& c : cases) {
        const BodyTagReading reading = ReadBodyAttributes(QString::fromUtf8(c.attributes));
        EXPECT_EQ(reading.fields, c.fields) << c.name;
        EXPECT_EQ(reading.otherAttributes, QString::fromUtf8(c.other)) << c.name;
    }
}

// BodyStartTag finds the BODY open tag in any case and skips a closing bracket inside double or
// single quotes. When the tag never closes, it returns the rest of the text; with no BODY at all,
// it is empty. FindBodyAttributes gives the span between the tag name and the closing bracket.
TEST(ReadBodyColors, TakesTheFiveColoursOfAWholeTag)
{
    const BodyColors colors = ReadBodyColors(QStringLiteral("<body bgcolor=\"#000000\" text=#FFFFFF>"));
    // The five colours are bgcolor, text, link, vlink and alink. The unquoted TEXT value stops at
    // the tag's closing bracket.
    EXPECT_EQ(colors, (BodyColors{"#000000", "#FFFFFF", "", "", ""}));
    EXPECT_EQ(BodyStartTag(QStringLiteral("<p>x</p><Body onload=\"a>b\">y")), QStringLiteral("<Body onload=\"a>b\">"));
    const QString handler = QStringLiteral("<BODY onload='a>b' TEXT=red>y");
    const auto attributes = FindBodyAttributes(handler);
    ASSERT_TRUE(attributes);
    EXPECT_EQ(handler.mid(attributes->start, attributes->length), QStringLiteral(" onload='a>b' TEXT=red"));
    EXPECT_EQ(BodyStartTag(QStringLiteral("<body text=red")), QStringLiteral("<body text=red"));
    EXPECT_FALSE(BodyStartTag(QStringLiteral("<html></html>")));
}

// One BuildBodyTag case: the fields, the leftover text, the case mode and the exact tag expected.
struct BuildCase {
    const char* name;
    BodyTagFields fields;
    const char* other;
    bool upper;
    const char* tag;
};

TEST(BuildBodyTag, WritesEachFilledBoxInOrder)
{
    // TEXT given as 000000 is written with a number sign added; values that already have one, and
    // colour names, pass unchanged.
    const BodyTagFields full{"white", "000000", "#0000ff", "purple", "Orange", "back.gif", "10", "20", true};
    // The written order is BACKGROUND, BGCOLOR, TEXT, LINK, VLINK, ALINK, each margin under both
    // its names, BGPROPERTIES, then the leftover text. Lower-case mode lowers the names and the
    // FIXED keyword but no value. The tag is left open for the caller to close, and with nothing
    // to write it is just <BODY.
    const BuildCase cases[] = {
        {"every box, upper", full, "  ", true,
         R"-(<BODY BACKGROUND="back.gif" BGCOLOR="white" TEXT="#000000" LINK="#0000ff" VLINK="purple" ALINK="Orange" LEFTMARGIN="10" MARGINWIDTH="10" TOPMARGIN="20" MARGINHEIGHT="20" BGPROPERTIES="FIXED"  )-"},
        {"every box, lower", full, "  ", false,
         R"-(<body background="back.gif" bgcolor="white" text="#000000" link="#0000ff" vlink="purple" alink="Orange" leftmargin="10" marginwidth="10" topmargin="20" marginheight="20" bgproperties="fixed"  )-"},
        {"nothing in new-page mode", {}, "", true, "<BODY"},
        {"other attributes last", {"navy", "", "", "", "", "", "", "", false}, R"-( ONLOAD="go()" )-", true,
         R"-(<BODY BGCOLOR="navy" ONLOAD="go()" )-"},
        {"values written as they stand, a double quote as &quot;",
         {"", "", "", "", "", "my \"pic\".gif", " 5", "", false}, "", true,
         R"-(<BODY BACKGROUND="my &quot;pic&quot;.gif" LEFTMARGIN=" 5" MARGINWIDTH=" 5")-"},
        // BGPROPERTIES read from the tag stays as written while the box stays as it set it.
        {"a value the box cannot show, box left",
         {.fixedBackgroundAsWritten = WrittenAttribute{"bgproperties", "scroll"}}, "  ", true,
         R"-(<BODY BGPROPERTIES="scroll"  )-"},
        {"a value the box cannot show, box ticked",
         {.background = "b.gif", .fixedBackground = true,
          .fixedBackgroundAsWritten = WrittenAttribute{"BGPROPERTIES", "scroll"}},
         "  ", true, R"-(<BODY BACKGROUND="b.gif" BGPROPERTIES="FIXED"  )-"},
        {"fixed in its own letters, box left",
         {.background = "b.gif", .fixedBackground = true,
          .fixedBackgroundAsWritten = WrittenAttribute{"BGPROPERTIES", "Fixed"}},
         "", false, R"-(<body background="b.gif" bgproperties="Fixed")-"},
        {"fixed, box unticked",
         {.background = "b.gif", .fixedBackgroundAsWritten = WrittenAttribute{"BGPROPERTIES", "fixed"}}, "", true,
         R"-(<BODY BACKGROUND="b.gif")-"},
        {"no value, box left", {.fixedBackgroundAsWritten = WrittenAttribute{"BGPROPERTIES", std::nullopt}}, "", true,
         "<BODY BGPROPERTIES"},
    };
    // A written BGPROPERTIES survives while the tick box still matches it: fixed while ticked,
    // anything else while unticked. Otherwise the box decides. Its name follows the case mode.
    for (const BuildCase& c : cases) {
        const Markup markup = BuildBodyTag(c.fields, QString::fromUtf8(c.other), c.upper);
        // No case here may be refused; only the html text is compared.
        EXPECT_FALSE(markup.refused()) << c.name;
        EXPECT_EQ(markup.html, QString::fromUtf8(c.tag)) << c.name;
    }
}

TEST(BuildBodyTag, FixedBackgroundWithoutAFileIsRefused)
{
    // An empty file name and a blank-only one both count as no file, so the fixed background
    // cannot be written and the refusal comes back instead of a tag.
    for (const char* image : {"", "   "}) {
        BodyTagFields fields;
        fields.fixedBackground = true;
        fields.background = QString::fromLatin1(image);
        EXPECT_EQ(BuildBodyTag(fields, QStringLiteral("  "), true), Markup::refuse(kFixedBackgroundRefusal)) << image;
    }
}

TEST(PageEdits, FindTheElementsInAnyCaseAndLeaveAPageWithoutThemAlone)
{
    const QString page = QStringLiteral("<html><Head><title>Old</TITLE></head><body class=\"a\">x</body></html>");
    // 19 is the length of <html><Head><title> (6 + 6 + 7), so the span {19, 3} covers Old.
    EXPECT_EQ(FindTitleText(page), (TextSpan{19, 3}));
    EXPECT_EQ(ApplyPageEdit(page, *TitleEdit(page, QStringLiteral("New"))),
              QStringLiteral("<html><Head><title>New</TITLE></head><body class=\"a\">x</body></html>"));
    // The BODY edit replaces everything from <body through the last attribute and keeps the page's
    // own closing bracket.
    EXPECT_EQ(ApplyPageEdit(page, *BodyTagEdit(page, QStringLiteral("<BODY TEXT=\"red\""))),
              QStringLiteral("<html><Head><title>Old</TITLE></head><BODY TEXT=\"red\">x</body></html>"));
    // Meta lines go in after the head open tag, behind a CRLF, whatever the case of HEAD.
    EXPECT_EQ(ApplyPageEdit(page, *MetaLinesEdit(page, QStringLiteral("<META>\r\n"))),
              QStringLiteral("<html><Head>\r\n<META>\r\n<title>Old</TITLE></head><body class=\"a\">x</body></html>"));

    // Each edit is empty when its element is incomplete or absent: a title missing its end or its
    // start, an unclosed BODY tag, no BODY, or a head that appears only inside a comment or as the
    // start of <header>.
    EXPECT_FALSE(TitleEdit(QStringLiteral("<title>no end"), QStringLiteral("T")));
    EXPECT_FALSE(TitleEdit(QStringLiteral("no title</title>"), QStringLiteral("T")));
    EXPECT_FALSE(BodyTagEdit(QStringLiteral("<body class=x"), QStringLiteral("<BODY")));
    EXPECT_FALSE(BodyTagEdit(QStringLiteral("<p>no body</p>"), QStringLiteral("<BODY")));
    EXPECT_FALSE(MetaLinesEdit(QStringLiteral("<!-- <head> --><header>"), QStringLiteral("<META>\r\n")));
    // A head tag with attributes still takes the lines after its closing bracket.
    const QString profile = QStringLiteral("<head profile=x><title>t</title>");
    EXPECT_EQ(ApplyPageEdit(profile, *MetaLinesEdit(profile, QStringLiteral("<META>\r\n"))),
              QStringLiteral("<head profile=x>\r\n<META>\r\n<title>t</title>"));
}

} // namespace
