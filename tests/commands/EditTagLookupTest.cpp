/*
 * Tests the functions that edit an existing tag in place. FindTagAtCaret finds the tag at or
 * before the caret, and WidenLinkThroughEndTag stretches a link through its end tag. ParseTag,
 * HasTagAttribute and ReadWrittenAttribute(s) read attributes with browser-like quoting;
 * EditTagCommandFor picks the dialog and the FieldsFromTag functions fill it. AttributesOtherThan,
 * KeptAttributesInsertion and EmptyElementEnd carry unshown attributes into the rewritten tag.
 * PlanEditTag ties these together. Tag texts start after the "<", and each case streams its name
 * into failure messages.
 */
#include "commands/FormatCharMarkup.h"
#include "commands/HorizontalLine.h"
#include "commands/Link.h"
#include "common/EditTagRegistry.h"
#include "common/TagLookup.h"
#include "media/AppletTag.h"
#include "media/ImageTag.h"
#include "pages/PageProperties.h"
#include "support/TestPlatform.h"

#include <ostream>

// gtest uses these PrintTo overloads to show a TextInsertion or a FoundTag readably when an
// expectation fails.
void PrintTo(const TextInsertion& insertion, std::ostream* os)
{
    *os << "{" << insertion.at << ", \"" << insertion.text.toStdString() << "\"}";
}

void PrintTo(const FoundTag& tag, std::ostream* os)
{
    *os << "{" << tag.start << ", " << tag.length << ", \"" << tag.text.toStdString() << "\"}";
}

namespace {

// ---- The tag at or before the caret ----

struct LookupCase {
    const char* name;
    const char* text;
    qsizetype caret;
    // When found is false the remaining fields are not compared.
    bool found;
    // start and length span the whole tag from its "<", while tagText begins after the "<" and
    // runs through the closing ">".
    qsizetype start;
    qsizetype length;
    const char* tagText;
};

TEST(FindTagAtCaret, TakesTheLastTagWhoseOpeningLiesBeforeTheCaret)
{
    // In "<B>bold</B> plain" the "<" of "</B>" sits at 7. At caret 7 that "<" is not yet before
    // the caret, so the result is "<B>" at 0, length 3; at caret 8 it is "</B>" at 7, length 4. A
    // quote hides ">" only when it opens a value after an "=". A caret past the end counts as the
    // end, and a comment runs to its "-->".
    const LookupCase cases[] = {
        {"empty text", "", 0, false, 0, 0, ""},
        {"caret at 0", "<B>bold</B> plain", 0, false, 0, 0, ""},
        {"caret right after the <", "<B>bold</B> plain", 1, true, 0, 3, "B>"},
        {"caret inside the tag", "x <IMG SRC=\"a.gif\"> y", 6, true, 2, 17, "IMG SRC=\"a.gif\">"},
        {"caret right after the >", "<B>bold</B> plain", 3, true, 0, 3, "B>"},
        {"caret right before a < takes the tag before", "<B>bold</B> plain", 7, true, 0, 3, "B>"},
        {"an end tag is a tag like any other", "<B>bold</B> plain", 8, true, 7, 4, "/B>"},
        {"caret in plain text after the end tag", "<B>bold</B> plain", 14, true, 7, 4, "/B>"},
        {"caret at the end of the text", "<P>one<HR>", 10, true, 6, 4, "HR>"},
        {"caret past the end counts as the end", "<P>one<HR>", 99, true, 6, 4, "HR>"},
        {"line ends count two", "<P>\r\n<HR>\r\n", 9, true, 5, 4, "HR>"},
        {"no < before the caret", "plain <B>", 3, false, 0, 0, ""},
        {"no > after the <", "<P>x <IMG SRC=\"a.gif\"", 8, false, 0, 0, ""},
        {"a stray < runs to the next >", "a < b <I>x", 4, true, 2, 7, " b <I>"},
        {"> inside a double-quoted value", R"(a<HR ALIGN="center" TITLE="a>b">b)", 3, true, 1, 31,
         R"(HR ALIGN="center" TITLE="a>b">)"},
        {"> inside a handler, caret past it", R"(x <A HREF="p.htm" onclick="return a>b">text</A> y)", 40, true, 2,
         37, R"(A HREF="p.htm" onclick="return a>b">)"},
        {"> with blanks inside a value", R"(x<IMG SRC="a.gif" ALT="a > b">y)", 5, true, 1, 29,
         R"(IMG SRC="a.gif" ALT="a > b">)"},
        {"> inside single quotes, blanks around =", "<P TITLE = 'x>y'>z", 2, true, 0, 17, "P TITLE = 'x>y'>"},
        {"a quote inside an unquoted value is a letter", "<P TITLE=don't>z'>", 2, true, 0, 15, "P TITLE=don't>"},
        {"a quote never closed ends at the first >", "<P TITLE=\"x>y", 2, true, 0, 12, "P TITLE=\"x>"},
        {"a quote after an \"=\" inside an unquoted value is a letter", R"(<a href=x="y>z" title=t>w</a>)", 3,
         true, 0, 13, R"(a href=x="y>)"},
        {"a quote where a name belongs starts no value", R"(<P "x>y" TITLE=t>z)", 2, true, 0, 6, R"(P "x>)"},
        {"a comment runs to its -->", "<!-- a > b -->x", 14, true, 0, 14, "!-- a > b -->"},
    };
    for (const LookupCase& c : cases) {
        const auto tag = FindTagAtCaret(QString::fromLatin1(c.text), c.caret);
        // ASSERT ends the test when the presence of a tag differs from the case, and the if guards
        // the comparison for expected misses.
        ASSERT_EQ(tag.has_value(), c.found) << c.name;
        if (tag)
            EXPECT_EQ(*tag, (FoundTag{c.start, c.length, QString::fromLatin1(c.tagText)})) << c.name;
    }
}

TEST(WidenLinkThroughEndTag, RunsThroughTheFirstEndTagAndKeepsInnerTags)
{
    const QString text = QStringLiteral("See <A HREF=\"p.htm\">the <B>page</B></a> and <A HREF=\"q\">q</A>");
    // Caret 6 lies inside the start tag, which begins at 4 after "See ".
    const auto start = FindTagAtCaret(text, 6);
    ASSERT_TRUE(start);
    // Widening runs to the first end tag, here the lower-case "</a>", keeps the inner B tags in
    // the link text and leaves the later link alone.
    const auto widened = WidenLinkThroughEndTag(text, *start);
    ASSERT_TRUE(widened);
    EXPECT_EQ(widened->link.start, 4);
    EXPECT_EQ(text.mid(widened->link.start, widened->link.length), "<A HREF=\"p.htm\">the <B>page</B></a>");
    EXPECT_EQ(widened->link.text, "A HREF=\"p.htm\">the <B>page</B></a>");
    EXPECT_EQ(widened->linkText, "the <B>page</B>");

    const QString open = QStringLiteral("<A HREF=\"p.htm\">never closed");
    // A start tag with no end tag cannot be widened, so the result is empty.
    EXPECT_FALSE(WidenLinkThroughEndTag(open, *FindTagAtCaret(open, 2)));
}

// ---- Attribute values ----

struct ParseCase {
    const char* name;
    const char* tagText;
    // attribute is the name as looked up, usually ending in "="; an absent attribute gives an
    // empty value.
    const char* attribute;
    const char* value;
};

TEST(ParseTag, ReadsAttributesAsBrowsersDo)
{
    // Tag texts start after the "<", as FindTagAtCaret returns them.
    const char* const image = R"(IMG SRC="a.gif" WIDTH=40 HEIGHT="20">)";
    // A name matches only where an attribute starts, ignoring case, so SRC is not found in LOWSRC
    // or DYNSRC and WIDTH is not found inside ALT's value. Quotes are stripped, an unquoted value
    // ends at whitespace or ">", an unclosed quote ends at ">", and nothing after the start tag's
    // ">" is read.
    const ParseCase cases[] = {
        {"unquoted value ends at a blank", image, "WIDTH=", "40"},
        {"quoted value without its quotes", image, "HEIGHT=", "20"},
        {"absent attribute", image, "ALT=", ""},
        {"the name alone, without =", image, "SRC", "a.gif"},
        {"SRC is not found inside LOWSRC", R"(IMG LOWSRC="low.gif" SRC="hi.gif">)", "SRC=", "hi.gif"},
        {"LOWSRC itself", R"(IMG LOWSRC="low.gif" SRC="hi.gif">)", "LOWSRC=", "low.gif"},
        {"SRC is not found inside DYNSRC", R"(IMG DYNSRC="v.avi" SRC="a.gif">)", "SRC=", "a.gif"},
        {"ALT is not found inside another name", R"(IMG DATA-ALT="x" ALT="y">)", "ALT=", "y"},
        {"letter case ignored", "img src=a.gif width=40>", "SRC=", "a.gif"},
        {"unquoted last value ends at >", "img src=a.gif width=40>", "WIDTH=", "40"},
        {"unquoted value directly before >", "A HREF=page.htm>text</A>", "HREF=", "page.htm"},
        {"blanks around =", R"(IMG SRC = "a.gif" ALT= 'x'>)", "SRC=", "a.gif"},
        {"single quotes", R"(IMG SRC = "a.gif" ALT= 'x y'>)", "ALT=", "x y"},
        {"double quotes keep single ones", R"(IMG ALT="it's">)", "ALT=", "it's"},
        {"a name inside another value is no attribute", R"(IMG ALT="WIDTH=9" WIDTH="40">)", "WIDTH=", "40"},
        {"> inside quotes belongs to the value", R"(A HREF="x" TITLE="a>b">t</A>)", "TITLE=", "a>b"},
        {"reading stops at the start tag's end", R"(A HREF="x">TARGET="y"</A>)", "TARGET=", ""},
        {"quoted value without its closing quote", R"(IMG SRC="a.gif>)", "SRC=", "a.gif"},
        {"empty quoted value", R"(IMG ALT="" SRC="a.gif">)", "ALT=", ""},
        {"a leading blank in the name", R"(BODY VLINK="red" LINK="blue">)", " LINK=", "blue"},
        {"VLINK is not LINK", R"(BODY VLINK="red">)", " LINK=", ""},
        {"line ends between attributes", "IMG SRC=a.gif\r\nALT=x>", "SRC=", "a.gif"},
        {"tabs between attributes", "IMG\tSRC=a.gif\tALT=x>", "SRC=", "a.gif"},
        {"the last attribute after a tab", "IMG\tSRC=a.gif\tALT=x>", "ALT=", "x"},
        {"an attribute word has no value", "IMG SRC=a.gif ISMAP>", "ISMAP", ""},
        {"a quote where a name belongs starts no value", R"(A HREF=p "x>y" TITLE=t>w</A>)", "TITLE=", ""},
        {"an \"=\" where a name belongs starts no value", R"(A HREF=p ="x>y" TITLE=t>w</A>)", "TITLE=", ""},
        {"an \"=\" inside an unquoted value", R"(a href=x="y>z" title=t>w</a>)", "HREF=", R"(x="y)"},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(ParseTag(QString::fromLatin1(c.tagText), QString::fromLatin1(c.attribute)), QString::fromLatin1(c.value))
            << c.name;
}

TEST(HasTagAttribute, RecognisesAttributeWordsOnly)
{
    // ISMAP counts only as an attribute name, in any letter case, and never inside a value or a
    // file name.
    const std::pair<const char*, bool> ismap[] = {
        {R"(IMG SRC="a.gif" ISMAP>)", true},
        {R"(img src="a.gif" ismap USEMAP="#m">)", true},
        {R"(IMG SRC="ismap.gif">)", false},
        {"IMG SRC=MyIsMap.gif>", false},
        {R"(IMG ALT="ismap">)", false},
    };
    for (const auto& [tag, found] : ismap)
        EXPECT_EQ(HasTagAttribute(QString::fromLatin1(tag), u"ISMAP"), found) << tag;
    // A bare word right before "/>" counts, and so does the word with a value, but not the same
    // word inside CLASS's value.
    EXPECT_TRUE(HasTagAttribute(QStringLiteral("hr noshade/>"), u"NOSHADE"));
    EXPECT_TRUE(HasTagAttribute(QStringLiteral("HR NOSHADE=\"noshade\">"), u"NOSHADE"));
    EXPECT_FALSE(HasTagAttribute(QStringLiteral("HR CLASS=\"noshade\">"), u"NOSHADE"));
}

TEST(ReadWrittenAttribute, GivesTheNameAsWrittenAndTheValueOrNoneForABareWord)
{
    // written holds the name spelled as in the tag and its value, or no value for a bare word;
    // nullopt means the tag has no such attribute.
    const struct {
        const char* tagText;
        const char* name;
        std::optional<WrittenAttribute> written;
    } cases[] = {
        {"hr noshade />", "NOSHADE", WrittenAttribute{"noshade", std::nullopt}},
        {R"(hr noshade="noshade" />)", "NOSHADE", WrittenAttribute{"noshade", "noshade"}},
        {"IMG SRC=a ISMAP = 'On'>", "ISMAP", WrittenAttribute{"ISMAP", "On"}},
        {R"(IMG SRC="a" USEMAP="">)", "USEMAP", WrittenAttribute{"USEMAP", ""}},
        {R"(IMG ALT="ismap" SRC="a">)", "ISMAP", std::nullopt},
        {"IMG SRC=a>", "CONTROLS", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadWrittenAttribute(QString::fromLatin1(c.tagText), QString::fromLatin1(c.name)), c.written)
            << c.tagText;
}

TEST(ReadWrittenAttributes, GivesTheFirstOfEachNameInTheTagsOrder)
{
    // Each requested name yields only its first occurrence, matched ignoring case, and the results
    // follow the tag's order rather than the request order. CONTROLLER= matches CONTROLLER=TRUE,
    // while CONTROLS does not match CONTROLLER.
    const QString tag = QStringLiteral(R"(IMG CONTROLLER=TRUE SRC="a" controls controller="x" Controls="y">)");
    EXPECT_EQ(ReadWrittenAttributes(tag, {QStringLiteral("CONTROLS"), QStringLiteral("CONTROLLER=")}),
              (QList{WrittenAttribute{"CONTROLLER", "TRUE"}, WrittenAttribute{"controls", std::nullopt}}));
    // No match gives an empty list.
    EXPECT_EQ(ReadWrittenAttributes(tag, {QStringLiteral("LOOP")}), QList<WrittenAttribute>{});
}

// ---- Which dialog a tag reopens ----

TEST(EditTagRegistry, PicksTheDialogByTheTagsNameAndTheAttributesItHas)
{
    // The tag's first word chooses the dialog, matched as a whole word and ignoring case; for A it
    // is the presence of an HREF attribute name that picks the link dialog. Tags no dialog edits
    // map to nullopt, and line ends separate attributes like blanks.
    const std::pair<const char*, std::optional<Cmd>> cases[] = {
        {"IMG SRC=\"a.gif\">", Cmd::LinkGraph},
        {"img src=a.gif>", Cmd::LinkGraph},
        {"IMG\r\nSRC=\"a.gif\">", Cmd::LinkGraph},
        {"img alt=\"x\" src=\"a.gif\" />", Cmd::LinkGraph},
        {"APPLET CODE=\"a.class\">", Cmd::Applet},
        {"PARAM NAME=\"a\" VALUE=\"1\">", Cmd::Applet},
        {"A HREF=\"p.htm\">", Cmd::LinkText},
        {"a href=p.htm>", Cmd::LinkText},
        // The attribute that picks the link dialog may stand anywhere, after any blanks.
        {"A  HREF=\"p.htm\">", Cmd::LinkText},
        {"A TARGET=\"x\" HREF=\"p.htm\">", Cmd::LinkText},
        {"a class=\"xref\" href=\"p.htm\" title=\"t\">", Cmd::LinkText},
        {"a accesskey=\"p\" href=\"p.htm\">", Cmd::LinkText},
        {"A NAME=\"n\" HREF=\"p.htm\">", Cmd::LinkText},
        {"A\r\n HREF=\"p.htm\">", Cmd::LinkText},
        // Anchors open no dialog; neither does HREF inside another attribute's value or name.
        {"A NAME=\"top\">", std::nullopt},
        {"A TITLE=\"HREF=x\">", std::nullopt},
        {"A XHREF=\"p.htm\">", std::nullopt},
        {"ABBR HREF=\"p.htm\">", std::nullopt},
        {"BODY>", Cmd::BGCOLOR},
        {"body class=\"alt\" bgcolor=\"white\">", Cmd::BGCOLOR},
        {"FONT SIZE=\"3\">", Cmd::FormatChar},
        {"HR>", Cmd::HRForm},
        {"hr/>", Cmd::HRForm},
        {"hr class=\"line\">", Cmd::HRForm},
        // The name is the whole word: no dialog for tags that merely begin with the same letters.
        {"HREF>", std::nullopt},
        {"IMGX SRC=\"a\">", std::nullopt},
        {"BODYX>", std::nullopt},
        {"/B>", std::nullopt},
        {"/FONT>", std::nullopt},
        {"!-- <IMG SRC=\"a.gif\"> -->", std::nullopt},
        {"P ALIGN=\"center\">", std::nullopt},
    };
    for (const auto& [tag, command] : cases)
        EXPECT_EQ(EditTagCommandFor(QString::fromLatin1(tag)), command) << tag;
}

// ---- What the dialog does not show, carried over ----

TEST(AttributesOtherThan, KeepsEveryOtherAttributeAsWritten)
{
    // The link dialog's own names, TITLE= with its leading blank. Everything else is returned as
    // written, and reading stops at the start tag's ">", so text after it is never kept.
    const QStringList link{QStringLiteral("HREF"), QStringLiteral("TARGET="), QStringLiteral(" TITLE=")};
    const struct {
        const char* tag;
        const char* kept;
    } cases[] = {
        {R"(A HREF="p.htm" TITLE="tip" NAME="n">t</A>)", R"(NAME="n")"},
        {R"(a class="xref" href="p.htm" title="t">)", R"(class="xref")"},
        {R"(a accesskey="p" href="p.htm">)", R"(accesskey="p")"},
        // Quotes, blanks around "=", bare values and bare words as written; ">" inside quotes.
        {R"(A HREF=p.htm onclick='return a>b' id = x1 DOWNLOAD data-x="a b">)",
         R"(onclick='return a>b' id = x1 DOWNLOAD data-x="a b")"},
        {"A\r\n  CLASS=\"c\"\r\n  HREF=\"p\"\r\n>", R"(CLASS="c")"},
        // A lone "/" of an XHTML tag is no attribute.
        {R"(a href="p" rel="next" />)", R"(rel="next")"},
        {R"(A HREF="p" TARGET="_top" TITLE="t">)", ""},
        // Quoted text where a name belongs is names, as browsers read it, and goes with the tag.
        {R"(A HREF=p "b c" NAME=n>)", R"("b c" NAME=n)"},
        {"A>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributesOtherThan(QString::fromLatin1(c.tag), link), QString::fromLatin1(c.kept)) << c.tag;
}

TEST(KeptAttributesInsertion, GoesBeforeTheWrittenTagsEndUnlessTheTagHasTheAttribute)
{
    // The kept A attributes; the third member, where a case gives one, is the empty element's
    // slash as written.
    const KeptAttributes link{QStringLiteral("a"), QStringLiteral(R"(NAME="n" class='x y')")};
    // In the first case the written tag "<A HREF="p">" starts at 2 and its ">" is at 13. The kept
    // attributes go in at 13, after a blank.
    const struct {
        const char* name;
        const char* text;
        // from is where the search for a tag of the kept name starts; only a tag starting before
        // writtenEnd counts.
        qsizetype from;
        qsizetype writtenEnd;
        KeptAttributes kept;
        std::optional<TextInsertion> insertion;
    } cases[] = {
        {"after the dialog's own attributes", R"(x <A HREF="p">t</A> y)", 2, 18, link,
         TextInsertion{13, R"( NAME="n" class='x y')"}},
        {"a quoted \">\" is not the tag's end", R"(<A HREF="p" TITLE="a>b">t</A>)", 0, 29, link,
         TextInsertion{23, R"( NAME="n" class='x y')"}},
        {"the tag of the kept name, not the one around it", R"(<A HREF="l"><IMG SRC="a"></A>)", 0, 29,
         KeptAttributes{"IMG", "CLASS=\"c\""}, TextInsertion{24, R"( CLASS="c")"}},
        {"an attribute the dialog wrote is not written twice", R"(<A HREF="p" NAME="m">t</A>)", 0, 26, link,
         TextInsertion{20, R"( class='x y')"}},
        {"everything written already", R"(<A HREF="p" NAME="m" CLASS="z">t</A>)", 0, 36, link, std::nullopt},
        {"no tag of that name written", "<B>bold</B><A HREF=\"p\">", 0, 11, link, std::nullopt},
        {"nothing kept", R"(<A HREF="p">t</A>)", 0, 17, KeptAttributes{"A", ""}, std::nullopt},
        // An XHTML empty element gets its "/" back, as written, after the kept attributes.
        {"the empty element's slash", R"(<IMG SRC="a">)", 0, 13, KeptAttributes{"IMG", "", " /"},
         TextInsertion{12, " /"}},
        {"the slash after the kept attributes", R"(<hr size="2">)", 0, 13, KeptAttributes{"hr", "id=x", "/"},
         TextInsertion{12, " id=x /"}},
        {"a slash no unquoted value takes in", R"(<hr>)", 0, 4, KeptAttributes{"hr", "", "/"}, TextInsertion{3, "/"}},
        {"a slash the tag has already", R"(<hr />)", 0, 6, KeptAttributes{"hr", "", " /"}, std::nullopt},
    };
    // Kept attributes the written tag already has by name are dropped, and no insertion is made
    // when nothing remains to add. The slash follows any kept attributes after a blank, and a tag
    // that already ends in a slash gets none.
    for (const auto& c : cases)
        EXPECT_EQ(KeptAttributesInsertion(QString::fromLatin1(c.text), c.from, c.writtenEnd, c.kept), c.insertion)
            << c.name;
}

TEST(EmptyElementEnd, IsTheSlashBeforeTheTagsEndWithItsBlanks)
{
    // The result is the whitespace and "/" just before the final ">". A slash taken in by an
    // unquoted value, one inside quotes or one not directly before ">" gives an empty string, and
    // so does a bare "/>" with no name.
    const std::pair<const char*, const char*> cases[] = {
        {R"(img src="a.png" alt="A" />)", " /"},
        {R"(img src="a.png"/>)", "/"},
        {"br />", " /"},
        {"br/>", "/"},
        {"hr\r\n  />", "\r\n  /"},
        {R"(a href="p/">)", ""},
        {"a href=p/>", ""}, // the unquoted value takes the "/" in
        {R"(img title="a/>b" src="x">)", ""},
        {"br / >", ""},
        {"br>", ""},
        {"/>", ""},
    };
    for (const auto& [tag, end] : cases)
        EXPECT_EQ(EmptyElementEnd(QString::fromLatin1(tag)), QString::fromLatin1(end)) << tag;
}

// ---- What each dialog is filled with ----

TEST(EditTagFields, ImageReadsEveryBoxAndTheVideoItsDialogWrites)
{
    // USEMAP="#nav" fills the map name without its "#", and each box keeps its attribute as
    // written for the rewrite.
    const ImageFields f = ImageFieldsFromTag(QStringLiteral(
        R"(IMG SRC="a.gif" LOWSRC="low.gif" DYNSRC="v.avi" LOOP="2" AUTOSTART="FileOpen" CONTROLLER="TRUE" ALT="Logo" )"
        R"(ALIGN="middle" WIDTH="40" HEIGHT="20" BORDER="0" VSPACE="2" HSPACE="3" ISMAP USEMAP="#nav">)"));
    ImageFields expected{"a.gif", "Logo", "low.gif", "40", "20", "0", "2", "3", "middle", "", true, "nav", true,
                         "v.avi", "2", "FileOpen", true, WrittenAttribute{"ISMAP", std::nullopt},
                         WrittenAttribute{"USEMAP", "#nav"}, QList{WrittenAttribute{"LOOP", "2"}},
                         QList{WrittenAttribute{"AUTOSTART", "FileOpen"}}, QList{WrittenAttribute{"CONTROLLER", "TRUE"}}};
    EXPECT_EQ(f, expected);

    // Absent attributes empty their boxes (the alternative text too); boxes are never unticked.
    EXPECT_EQ(ImageFieldsFromTag(QStringLiteral("img src=a.gif>")), (ImageFields{.image = "a.gif", .alt = ""}));
    // CONTROLLER="FALSE" leaves the controls box unticked, while CONTROLS with any value ticks it.
    EXPECT_FALSE(ImageFieldsFromTag(QStringLiteral(R"(IMG SRC="a" DYNSRC="v" CONTROLLER="FALSE">)")).controls);
    EXPECT_TRUE(ImageFieldsFromTag(QStringLiteral(R"(IMG SRC="a" CONTROLS="1">)")).controls);
    // The boxes' attributes are kept as written, also where the box cannot show them.
    const ImageFields flags =
        ImageFieldsFromTag(QStringLiteral(R"(img src="a" dynsrc="v" controls ismap="ismap" usemap>)"));
    // Here the bare controls and bare usemap leave their boxes unticked while ismap="ismap" ticks
    // its box. All three keep their spelling and their value or lack of one.
    EXPECT_FALSE(flags.controls);
    EXPECT_EQ(flags.controlsAsWritten, (QList{WrittenAttribute{"controls", std::nullopt}}));
    EXPECT_TRUE(flags.ismap);
    EXPECT_EQ(flags.ismapAsWritten, (WrittenAttribute{"ismap", "ismap"}));
    EXPECT_FALSE(flags.usemap);
    EXPECT_EQ(flags.usemapAsWritten, (WrittenAttribute{"usemap", std::nullopt}));
    // Two attributes behind one box are both kept, in the tag's order: a CONTROLLER beside CONTROLS
    // still ticks the box, and the start box shows START, or AUTOSTART when START is empty.
    const ImageFields both = ImageFieldsFromTag(
        QStringLiteral(R"(IMG SRC="a" CONTROLLER="true" START="" loop autostart="x" CONTROLS="" Start="y">)"));
    EXPECT_TRUE(both.controls);
    EXPECT_EQ(both.controlsAsWritten, (QList{WrittenAttribute{"CONTROLLER", "true"}, WrittenAttribute{"CONTROLS", ""}}));
    // START is empty, so the box shows autostart's "x". The later Start="y" repeats a name already
    // read, and only the first occurrence is kept.
    EXPECT_EQ(both.start, "x");
    EXPECT_EQ(both.startAsWritten, (QList{WrittenAttribute{"START", ""}, WrittenAttribute{"autostart", "x"}}));
    // A bare loop leaves the box empty but is still kept.
    EXPECT_EQ(both.loop, "");
    EXPECT_EQ(both.loopAsWritten, (QList{WrittenAttribute{"loop", std::nullopt}}));
    // With both values non-empty, START wins over AUTOSTART.
    EXPECT_EQ(ImageFieldsFromTag(QStringLiteral(R"(IMG SRC="a" AUTOSTART="FileOpen" START="MouseOver">)")).start,
              "MouseOver");
    // A map name written without its "#" keeps its first letter.
    EXPECT_EQ(ImageFieldsFromTag(QStringLiteral(R"(IMG SRC="a" USEMAP="nav">)")).mapName, "nav");
}

TEST(EditTagFields, AppletParameterFontAndLine)
{
    // The expected values follow the member order of AppletFields, not the tag's order.
    EXPECT_EQ(AppletFieldsFromTag(QStringLiteral(
                  R"(APPLET CODE="c.class" CODEBASE="cls" ALT="A" ALIGN="Left" WIDTH="1" HEIGHT="2" VSPACE="3" HSPACE="4">)")),
              (AppletFields{"c.class", "2", "1", "A", "cls", "3", "4", "Left", {}}));
    // Lower-case names and single-quoted or unquoted values read the same.
    EXPECT_EQ(ParameterFieldsFromTag(QStringLiteral(R"(param name=tz value='UTC'>)")), (ParameterFields{"tz", "UTC"}));
    // COLOR is not found inside BGCOLOR; the value comes whole, as written.
    EXPECT_EQ(FontFieldsFromTag(QStringLiteral(R"(FONT STYLE="x" BGCOLOR="#000000" COLOR="##FF0000" FACE="Arial">)")),
              (FormatCharFields{.face = "Arial", .size = "", .color = "##FF0000"}));
    // A bare HR leaves every box empty and unticked.
    EXPECT_EQ(HorizontalLineFieldsFromTag(QStringLiteral("HR>")), (HorizontalLineFields{"", "", false, ""}));
    // Blanks around "=" and a percentage width are read as written; the bare noshade ticks the box
    // and is kept without a value.
    EXPECT_EQ(HorizontalLineFieldsFromTag(QStringLiteral(R"(hr width=50% size = 2 align='left' noshade>)")),
              (HorizontalLineFields{"2", "50%", true, "left", WrittenAttribute{"noshade", std::nullopt}}));
    EXPECT_EQ(HorizontalLineFieldsFromTag(QStringLiteral(R"(hr noshade="noshade" />)")),
              (HorizontalLineFields{"", "", true, "", WrittenAttribute{"noshade", "noshade"}}));
}

TEST(EditTagFields, BodyReadsLinkApartFromVlinkAndKeepsColoursAsWritten)
{
    // VLINK comes first yet LINK still reads its own value. TEXT keeps its doubled "#", and
    // BGPROPERTIES ticks the fixed-background box and is kept as written.
    const BodyTagFields f = BodyFieldsFromTag(
        QStringLiteral(R"(BODY VLINK="#800080" LINK="#0000FF" TEXT="##000000" BACKGROUND="b.gif" BGPROPERTIES="fixed">)"));
    EXPECT_EQ(f.linkColor, "#0000FF");
    EXPECT_EQ(f.vlinkColor, "#800080");
    EXPECT_EQ(f.textColor, "##000000");
    EXPECT_EQ(f.background, "b.gif");
    EXPECT_TRUE(f.fixedBackground);
    EXPECT_EQ(f.fixedBackgroundAsWritten, (WrittenAttribute{"BGPROPERTIES", "fixed"}));
}

TEST(PlanEditTag, SelectsTheTagOrTheWholeLinkAndNamesTheDialog)
{
    const QString text = QStringLiteral("<P>See <A HREF=page.htm>the <B>page</B></A>.\r\n<APPLET CODE=\"c\">\r\n</APPLET>");
    // Caret 10 lies inside "<A HREF=page.htm>", so the plan selects the whole link through "</A>"
    // and fills LinkFields with its inner text and HREF.
    const auto link = PlanEditTag(text, 10);
    ASSERT_TRUE(link);
    EXPECT_EQ(text.mid(link->tag.start, link->tag.length), "<A HREF=page.htm>the <B>page</B></A>");
    EXPECT_EQ(link->command, Cmd::LinkText);
    EXPECT_EQ(std::any_cast<LinkFields>(link->fields), (LinkFields{.text = "the <B>page</B>", .address = "page.htm"}));

    // An applet's start tag goes with its line end, which its dialog writes back.
    const auto applet = PlanEditTag(text, text.indexOf(QStringLiteral("CODE")));
    ASSERT_TRUE(applet);
    EXPECT_EQ(text.mid(applet->tag.start, applet->tag.length), "<APPLET CODE=\"c\">\r\n");
    EXPECT_EQ(applet->command, Cmd::Applet);

    // The last tag opening before this caret is the B start tag. B has no dialog, so the plan
    // selects the tag but names no command and carries no fields.
    const auto bold = PlanEditTag(text, text.indexOf(QStringLiteral("page</B>")));
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->tag.text, "B>");
    EXPECT_FALSE(bold->command);
    EXPECT_FALSE(bold->fields.has_value());

    // A link without its end tag: the start tag alone, and no link text.
    const QString open = QStringLiteral("<A HREF=\"p.htm\" TARGET=\"_top\">text");
    const auto lone = PlanEditTag(open, 3);
    ASSERT_TRUE(lone);
    // The selected length reaches the first ">", the end of the start tag.
    EXPECT_EQ(lone->tag.length, open.indexOf(QLatin1Char('>')) + 1);
    EXPECT_EQ(std::any_cast<LinkFields>(lone->fields), (LinkFields{.text = "", .address = "p.htm", .target = "_top"}));

    // Caret 0 has no "<" before it, so there is no plan.
    EXPECT_FALSE(PlanEditTag(text, 0));

    // A quote inside an unquoted value starts nothing: the link's text begins after the first ">".
    const QString quoted = QStringLiteral(R"(<a href=x="y>z" title=t>w</a>)");
    const auto bare = PlanEditTag(quoted, 3);
    ASSERT_TRUE(bare);
    // The selection covers the whole text because the link runs through its final "</a>".
    EXPECT_EQ(bare->tag.length, quoted.size());
    EXPECT_EQ(std::any_cast<LinkFields>(bare->fields), (LinkFields{.text = R"(z" title=t>w)", .address = R"(x="y)"}));
}

} // namespace
