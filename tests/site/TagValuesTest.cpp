// Where both site checks find a page's values: in its tags as a browser reads them, one table of
// pages run through the crawl and through the one-page check on the same small folder.
#include "SiteFixture.h"

#include "platform/Platform.h"
#include "site/CharacterReferences.h"
#include "site/LinkCheck.h"
#include "site/SiteCheck.h"

namespace {

class TagValuesTest : public SiteFixture {};

struct ReadCase {
    QByteArray text;     // the start page
    QStringList listed;  // what "LinkReport.txt" lists for it, in pass order, as written
    QStringList site;    // the crawl's rows: value|status|icon
    QStringList page;    // the one-page check's rows: value|status|title|text location|icon
};

// A value is taken from a tag only, by its attribute's name wherever it stands in the tag, in any
// letter case, in either quote or none, with blanks around "=": FRAME and IFRAME SRC for the frame
// pass, every HREF for the links pass, BACKGROUND on any element, IMG SRC for the images. The text
// location is where the character that closes the value stands (its quote, or the blank or ">"
// after an unquoted one) in the page without comments. Character references and %-escapes are
// decoded before a local file is looked for; a value with a scheme other than file: names no file
// (a drive letter is no scheme: such a path opens nothing here).
const ReadCase kReadCases[] = {
    // What the crawl saw before, and sees still.
    {"<IMG SRC=\"logo.gif\">", {"logo.gif"}, {}, {"logo.gif|OK|Image| 19|3"}},
    {"<A HREF=\"gone.html\"><A HREF=\"a.html\"><A HREF=\"form.cgi?name=x\"><A HREF=\"gone.cgi?x\">",
     {"gone.html", "a.html", "form.cgi?name=x", "gone.cgi?x"},
     {"gone.html|Broken Link|2", "gone.cgi?x|Broken CGI link|7"},
     {"gone.html|Broken Link|| 19|2", "a.html|OK|A| 36|1", "form.cgi?name=x|Unverified CGI script|| 62|5",
      "gone.cgi?x|Broken CGI link|| 83|7"}},
    {"<A HREF=\"http://example.com/a.html\">",
     {"http://example.com/a.html"},
     {},
     {"http://example.com/a.html|Unverified remote link|||5"}},
    {"<LINK REL=\"stylesheet\" HREF=\"gone.css\">", {"gone.css"}, {"gone.css|Broken Link|2"},
     {"gone.css|Broken Link|| 38|2"}},
    {"<svg><a xlink:href=\"gone.html\"><text>x</text></a></svg>", {"gone.html"}, {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 30|2"}},

    // The source is not the tag's first attribute.
    {"<IMG ALT=\"Logo\" SRC=\"gone.gif\">", {"gone.gif"}, {"gone.gif|Missing Image|4"},
     {"gone.gif|Missing Image|| 30|4"}},
    {"<img class=\"formulaInl\" alt=\"x\" src=\"form_117.png\"/>",
     {"form_117.png"},
     {"form_117.png|Broken Link|2"},
     {"form_117.png|Missing Image|| 50|4"}},
    {"<IFRAME WIDTH=\"300\" SRC=\"gone.html\"></IFRAME>", {"gone.html"}, {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 35|2"}},
    {"<FRAME NAME=\"main\" SRC=\"a.html\"><FRAME NAME='side' SRC=gone.html>",
     {"a.html", "gone.html"},
     {"gone.html|Broken Link|2"},
     {"a.html|OK|A| 31|1", "gone.html|Broken Link|| 65|2"}},
    {"<BODY BGCOLOR=\"#FFFFFF\" BACKGROUND='logo.gif'><TD WIDTH=10 BACKGROUND=\"gone.jpg\">",
     {"logo.gif", "gone.jpg"},
     {"gone.jpg|Missing Image|4"},
     {"logo.gif|OK|Image| 45|3", "gone.jpg|Missing Image|| 80|4"}},

    // Quotes and blanks.
    {"<A HREF='gone.html'>", {"gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 19|2"}},
    {"<A HREF=gone.html>", {"gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 18|2"}},
    {"<A HREF = \"gone.html\">", {"gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 21|2"}},
    {"<a\r\nhref\t=\r\n'gone.html'\r\n>", {"gone.html"}, {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 23|2"}},
    // A browser keeps the first of two attributes of one name.
    {"<A HREF=\"a.html\" HREF=\"gone.html\">", {"a.html"}, {}, {"a.html|OK|A| 16|1"}},

    // Markup shown as text, text, comments, scripts and style sheets hold no values.
    {"<CODE>&lt;a href=\"gone.html\"&gt;</CODE> <P>Write HREF=\"gone.html\" or IMG SRC=\"gone.gif\".</P>", {}, {},
     {}},
    {"<!-- <A HREF=\"gone.html\"> --><A HREF=\"a.html\"><!--x--><!--<IMG SRC=\"gone.gif\">-->",
     {"a.html"},
     {},
     {"a.html|OK|A| 16|1"}},
    {"<SCRIPT>document.write('<A HREF=\"gone.html\">')</SCRIPT><style>A[HREF=\"gone.html\"] {}</style >"
     "<script type=\"text/javascript\">var s = \"<img src='gone.gif'>\";</script\n><A HREF=\"a.html\">",
     {"a.html"},
     {},
     {"a.html|OK|A| 181|1"}},

    // Other schemes name no file; a drive letter names no file here either.
    {"<A HREF=\"javascript:void(0)\"><A HREF=\"news:comp.ai.genetic\"><A HREF=\"tel:+49-30-1234\">"
     "<A HREF=\"irc://irc.example.org/help\"><IMG SRC=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">",
     {"javascript:void(0)", "news:comp.ai.genetic", "tel:+49-30-1234", "irc://irc.example.org/help",
      "data:image/gif;base64,R0lGODlhAQABAAAAACw="},
     {},
     {"javascript:void(0)|Unverified remote link|||5", "news:comp.ai.genetic|Unverified remote link|||5",
      "tel:+49-30-1234|Unverified remote link|||5", "irc://irc.example.org/help|Unverified remote link|||5",
      "data:image/gif;base64,R0lGODlhAQABAAAAACw=|Unverified remote link|||5"}},
    {"<A HREF=\"c:/gone.html\"><IMG SRC=\"C:\\pics\\logo.gif\">",
     {"c:/gone.html", "C:\\pics\\logo.gif"},
     {"c:/gone.html|Broken Link|2", "C:\\pics\\logo.gif|Missing Image|4"},
     {"c:/gone.html|Broken Link|| 22|2", "C:\\pics\\logo.gif|Missing Image|| 50|4"}},
    // file: without a slash is relative to the page, as any relative value is.
    {"<A HREF=\"file:a.html\">", {"file:a.html"}, {}, {"file:a.html|OK|A| 21|1"}},

    // Escapes and character references are decoded; the rows keep the value as written.
    {"<A HREF=\"my%20page.html\"><A HREF=\"no%20page.html\">",
     {"my%20page.html", "no%20page.html"},
     {"no%20page.html|Broken Link|2"},
     {"my%20page.html|OK|Mine| 24|1", "no%20page.html|Broken Link|| 49|2"}},
    {"<A HREF=\"R&amp;D.html\"><A HREF=\"a.html?x=1&amp;y=2\">",
     {"R&amp;D.html", "a.html?x=1&amp;y=2"},
     {},
     {"R&amp;D.html|OK|R and D| 22|1", "a.html?x=1&amp;y=2|OK|A| 51|1"}},
};

TEST_F(TagValuesTest, BothChecksTakeTheValuesOfTagsAsABrowserReadsThem)
{
    write("a.html", "<TITLE>A</TITLE>");
    write("my page.html", "<TITLE>Mine</TITLE>");
    write("R&D.html", "<TITLE>R and D</TITLE>");
    write("logo.gif", "GIF89a");
    write("form.cgi", "#!/bin/sh");
    const QByteArray start = QFile::encodeName(root()) + "index.html\r\n";
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.text.toStdString());
        write("index.html", c.text);

        SiteCheck site(root(), QStringLiteral("index.html"));
        site.run();
        EXPECT_EQ(texts(site.rows()), c.site);
        QByteArray listed = start;
        for (const QString& value : c.listed)
            listed += "          " + value.toUtf8() + "\r\n";
        const QByteArray report = readFile(root() + kLinkReportName);
        const qsizetype nextPage = report.indexOf("\r\n\r\n\r\n");
        EXPECT_EQ(QString::fromUtf8(nextPage < 0 ? report : report.left(nextPage + 2)), QString::fromUtf8(listed));

        PageCheck page(root() + "index.html", root());
        page.run();
        EXPECT_EQ(pageTexts(page.rows()), c.page);
        // Only pictures that exist weigh.
        EXPECT_EQ(page.imageBytes(), c.text.contains("'logo.gif'") || c.text.contains("\"logo.gif\"") ? 6 : 0);
    }
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

// Character references as browsers decode them in an attribute's value, in UTF-8.
TEST_F(TagValuesTest, CharacterReferencesAreDecodedAsBrowsersDecodeThem)
{
    struct Case {
        QByteArray value;
        QByteArray decoded;
    } const cases[] = {
        {"a.html", "a.html"},
        {"R&amp;D.html", "R&D.html"},
        {"&#38;&#x26;&#X26;&#0038", "&&&&"},
        {"&AMP;&lt;&GT;&quot;&apos;&amp", "&<>\"'&"},
        {"&eacute;t&eacute;.html", "\xC3\xA9t\xC3\xA9.html"},
        {"&lang;&nbsp;", "\xE2\x9F\xA8\xC2\xA0"},
        // Old names are read without ";", but not before "=", a letter or a digit.
        {"a?x=1&copy=2&copy;=3&copy 4", "a?x=1&copy=2\xC2\xA9=3\xC2\xA9 4"},
        {"&ampx;&amp1&nosuch;&Alpha&#;&#x;&#xg;&", "&ampx;&amp1&nosuch;&Alpha&#;&#x;&#xg;&"},
        // NUL, surrogates and numbers beyond Unicode become U+FFFD; 0x80 to 0x9F are Windows-1252's.
        {"&#0;&#xD800;&#x110000;&#99999999999;&#128;&#x9f;",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xE2\x82\xAC\xC5\xB8"},
        // A value in Windows-1252 is read as such first.
        {"caf\xE9&amp;.html", "caf\xC3\xA9&.html"},
        {"caf\xC3\xA9&amp;.html", "caf\xC3\xA9&.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(DecodeCharacterReferences(c.value), c.decoded);
    }
}

// A scheme is a letter, then letters, digits, "+", "-" or ".", then ":"; file: names a file, one
// letter is a drive.
TEST_F(TagValuesTest, SchemesAndDrives)
{
    struct Case {
        const char* value;
        bool other;
        bool drive;
    } const cases[] = {
        {"http://example.com/", true, false}, {"MAILTO:me@example.com", true, false},
        {"javascript:void(0)", true, false},  {"news:comp.ai.genetic", true, false},
        {"x-my.app+1:z", true, false},        {"data:,x", true, false},
        {"file:///a.html", false, false},     {"File:a.html", false, false},
        {"c:/x.html", false, true},           {"C:\\x.gif", false, true},
        {"a.html", false, false},             {"a.html?t=1:2", false, false},
        {"page.html#s:1", false, false},      {"1a:b", false, false},
        {":b", false, false},                 {"my page:1.html", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsOtherScheme(c.value), c.other);
        EXPECT_EQ(IsDrivePath(c.value), c.drive);
    }
}

} // namespace
