// Where both site checks find a page's values: in its tags as a browser reads them, one table of
// pages run through the crawl and through the one-page check on the same small folder.
#include "SiteFixture.h"

#include "platform/Platform.h"
#include "site/CharacterReferences.h"
#include "site/LinkCheck.h"
#include "site/SiteCheck.h"

#include <QStringEncoder>

namespace {

struct ReadCase;

class TagValuesTest : public SiteFixture {
protected:
    void checkBoth(const ReadCase* begin, const ReadCase* end);
};

struct ReadCase {
    QByteArray text;     // the start page
    QStringList listed;  // what "LinkReport.txt" lists for it, in pass order, as written
    QStringList site;    // the crawl's rows: value|status|icon
    QStringList page;    // the one-page check's rows: value|status|title|text location|icon
    qint64 weight = 0;   // the bytes of its pictures that exist, as the one-page check adds them up
    // Whether the page ends in "<TITLE>T</TITLE>", so that it has a title ("T" is listed first)
    // and its values keep their text locations.
    bool titled = true;
    std::optional<QString> title = std::nullopt; // the title the one-page check shows, where it matters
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
    {"<IMG SRC=\"logo.gif\">", {"logo.gif"}, {}, {"logo.gif|OK|Image| 19|3"}, 6},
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
     {"logo.gif|OK|Image| 45|3", "gone.jpg|Missing Image|| 80|4"},
     6},

    // Quotes and blanks.
    {"<A HREF='gone.html'>", {"gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 19|2"}},
    {"<A HREF=gone.html>", {"gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 18|2"}},
    {"<A HREF = \"gone.html\">", {"gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 21|2"}},
    {"<a\r\nhref\t=\r\n'gone.html'\r\n>", {"gone.html"}, {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 23|2"}},
    // A quote starts a value only right after the "=" that follows a name: an "=" that begins a
    // name, after a blank or a "/", is one of its letters, and the tag ends at the first ">".
    {"<A =\"x>\" HREF=\"gone.html\">", {}, {}, {}},
    {"<A B/=\"x>\" HREF=\"gone.html\">", {}, {}, {}},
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

    // A "<!--" where a browser reads no comment (in a script's text, a value, a title, a text area,
    // a declaration or a processing instruction) hides nothing; a comment still counts for nothing
    // in the text location.
    {"<script>var s=\"<!--\";</script><A HREF=\"gone.html\">", {"gone.html"}, {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 49|2"}},
    {"<img alt=\"<!--\" src=\"gone.gif\"><A HREF=\"gone.html\">",
     {"gone.html", "gone.gif"},
     {"gone.html|Broken Link|2", "gone.gif|Missing Image|4"},
     {"gone.html|Broken Link|| 50|2", "gone.gif|Missing Image|| 30|4"}},
    {"<textarea><!--</textarea><A HREF=\"gone.html\"><!-- c --><A HREF=\"a.html\">",
     {"gone.html", "a.html"},
     {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 44|2", "a.html|OK|A| 61|1"}},
    {"<!x <!-- ><? <!-- ?></ <!-- ><A HREF=\"gone.html\">", {"gone.html"}, {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 48|2"}},
    {"<!-- c --><script>\"<!--\"</script><A HREF=\"gone.html\">", {"gone.html"}, {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 42|2"}},
    {"<script>x=\"<!--\"</script><title>Home <!-- x</title><A HREF=\"gone.html\">",
     {"Home <!-- x", "gone.html"},
     {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 70|2"},
     0,
     false},
    // A tag that the page ends inside is dropped, as a browser drops it, and lends its value to no
    // other tag.
    {"<title>t</title><noframes><img src=\"real.gif\"></noframes><img src=\"unended.gif\" alt=\"x",
     {"t", "real.gif"},
     {"real.gif|Missing Image|4"},
     {"real.gif|Missing Image|| 45|4"},
     0,
     false},

    // What a framed page offers browsers without frames is checked too.
    {"<NOFRAMES><BODY><A HREF=\"gone.html\"><IMG SRC=\"gone.gif\"></BODY></NOFRAMES>"
     "<IFRAME SRC=\"a.html\"><A HREF=\"a.html\"></IFRAME><NOEMBED><A HREF='b.html'></NOEMBED><A HREF=\"c.html\">",
     {"a.html", "gone.html", "a.html", "b.html", "c.html", "gone.gif"},
     {"gone.html|Broken Link|2", "b.html|Broken Link|2", "c.html|Broken Link|2", "gone.gif|Missing Image|4"},
     {"a.html|OK|A| 94|1", "gone.html|Broken Link|| 35|2", "a.html|OK|A| 111|1", "b.html|Broken Link|| 146|2",
      "c.html|Broken Link|| 173|2", "gone.gif|Missing Image|| 55|4"}},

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

    // A "<!--" in the text of IFRAME, NOEMBED or NOFRAMES is text of the page: it counts in the text
    // location.
    {"<NOFRAMES><!-- c --><A HREF=\"gone.html\"></NOFRAMES><A HREF=\"a.html\">",
     {"gone.html", "a.html"},
     {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 39|2", "a.html|OK|A| 67|1"}},
    // Each way a comment ends takes it out of the text location and out of the anchors; so does the
    // end of a page that never ends its comment.
    {"<!--><A HREF=\"gone.html\"><!---><A HREF=\"a.html\"><!-- x --!><A HREF=\"b.html\">",
     {"gone.html", "a.html", "b.html"},
     {"gone.html|Broken Link|2", "b.html|Broken Link|2"},
     {"gone.html|Broken Link|| 19|2", "a.html|OK|A| 36|1", "b.html|Broken Link|| 53|2"}},
    {"<!-- <A NAME=top> --!><A HREF=\"#top\">", {"#top"}, {"#top|Broken Anchor|2"}, {"#top|Broken Anchor|||2"}},
    {"<TITLE>T</TITLE><A HREF=\"#top\"><!-- <A NAME=top>",
     {"T", "#top"},
     {"#top|Broken Anchor|2"},
     {"#top|Broken Anchor|||2"},
     0,
     false},
};

// Runs each case's page through the crawl and through the one-page check, in the folder as it is.
void TagValuesTest::checkBoth(const ReadCase* begin, const ReadCase* end)
{
    const QByteArray start = QFile::encodeName(root()) + "index.html\r\n";
    for (const ReadCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(testing::Message() << "case " << c - begin << ": " << c->text.toStdString());
        write("index.html", c->titled ? c->text + "<TITLE>T</TITLE>" : c->text);

        SiteCheck site(root(), QStringLiteral("index.html"));
        site.run();
        EXPECT_EQ(texts(site.rows()), c->site);
        QByteArray listed = start;
        for (const QString& value : (c->titled ? QStringList{"T"} : QStringList()) + c->listed)
            listed += "          " + value.toUtf8() + "\r\n";
        const QByteArray report = readFile(root() + kLinkReportName);
        const qsizetype nextPage = report.indexOf("\r\n\r\n\r\n");
        EXPECT_EQ(QString::fromUtf8(nextPage < 0 ? report : report.left(nextPage + 2)), QString::fromUtf8(listed));
        // A missing title is no broken link.
        QByteArray broken = start;
        for (const QString& row : c->site) {
            if (!row.startsWith(QLatin1String("Missing Title|")))
                broken += "          " + row.left(row.indexOf(QLatin1Char('|'))).toUtf8() + "\r\n";
        }
        const QByteArray brokenLinks = readFile(root() + kBrokenLinksName);
        const qsizetype nextBroken = brokenLinks.indexOf("\r\n\r\n\r\n");
        EXPECT_EQ(QString::fromUtf8(nextBroken < 0 ? brokenLinks : brokenLinks.left(nextBroken + 2)),
                  QString::fromUtf8(broken));

        PageCheck page(root() + "index.html", root());
        page.run();
        EXPECT_EQ(pageTexts(page.rows()), c->page);
        EXPECT_EQ(page.imageBytes(), c->weight);
        if (c->title)
            EXPECT_EQ(page.title(), *c->title);
    }
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(TagValuesTest, BothChecksTakeTheValuesOfTagsAsABrowserReadsThem)
{
    write("a.html", "<TITLE>A</TITLE>");
    write("my page.html", "<TITLE>Mine</TITLE>");
    write("R&D.html", "<TITLE>R and D</TITLE>");
    write("logo.gif", "GIF89a");
    write("form.cgi", "#!/bin/sh");
    checkBoth(std::begin(kReadCases), std::end(kReadCases));
}

// Addresses as a browser reads them, with what each check makes of them.
// - "//" and a host is another server's address, listed and never looked for on disk; a single "/"
//   is the site's main folder.
// - A "%" that starts no escape (two hexadecimal digits) stays as it is; an escape that decodes to
//   NUL names no file, so the name is never handed to the system cut short.
// - Tabs and line ends inside an address are dropped; the report keeps one value a line.
// - An anchor is looked for as written, then with its escapes decoded (UTF-8); one into a file that
//   is no page (plain text, data, a style sheet, a script, a picture) is not looked for.
// - A page without any TITLE element misses its title as an empty title does.
// - A folder's index goes after the folder, not into a character reference.
// - What gives no value: the text of a STYLE element, an attribute that only ends in "src"; a
//   comment kept in the page (one right after another's "-->") ends at its own "-->".
const ReadCase kAddressCases[] = {
    {"<LINK REL=\"stylesheet\" HREF=\"//fonts.example.com/css?family=X\">",
     {"//fonts.example.com/css?family=X"},
     {},
     {"//fonts.example.com/css?family=X|Unverified remote link|||5"}},
    {"<A HREF=\"//www.example.com/x.html\"><IMG SRC=\"//cdn.example.com/gone.gif\">",
     {"//www.example.com/x.html", "//cdn.example.com/gone.gif"},
     {},
     {"//www.example.com/x.html|Unverified remote link|||5",
      "//cdn.example.com/gone.gif|Unverified remote link|||5"}},
    {"<A HREF=\"/page.html\"><A HREF=\"/gone.html\">",
     {"/page.html", "/gone.html"},
     {"/gone.html|Broken Link|2"},
     {"/page.html|OK|Page| 20|1", "/gone.html|Broken Link|| 41|2"}},

    {"<A HREF=\"100%.html\"><A HREF=\"b%zz.html\"><A HREF=\"100%25.html\"><A HREF=\"b%z\">",
     {"100%.html", "b%zz.html", "100%25.html", "b%z"},
     {"b%z|Broken Link|2"},
     {"100%.html|OK|Full| 19|1", "b%zz.html|OK|Bzz| 39|1", "100%25.html|OK|Full| 61|1",
      "b%z|Broken Link|| 75|2"}},
    {"<A HREF=\"p%00.html\"><A HREF=\"p%00\"><IMG SRC=\"logo.gif%00\">",
     {"p%00.html", "p%00", "logo.gif%00"},
     {"p%00.html|Broken Link|2", "p%00|Broken Link|2", "logo.gif%00|Broken Link|2"},
     {"p%00.html|Broken Link|| 19|2", "p%00|Broken Link|| 34|2", "logo.gif%00|Missing Image|| 57|4"}},

    {"<A HREF=\"pa\nge.html\"><A HREF=\"pa\tge.html\"><A HREF=\"\n  page.html\r\n?x\">"
     "<A HREF=\"pa&#10;ge.html\"><A HREF=\"/\t/www.example.com/\">",
     {"page.html", "pa\tge.html", "  page.html?x", "pa&#10;ge.html", "/\t/www.example.com/"},
     {},
     {"page.html|OK|Page| 20|1", "pa\tge.html|OK|Page| 41|1", "page.html?x|OK|Page| 68|1",
      "pa&#10;ge.html|OK|Page| 93|1", "/\t/www.example.com/index.html|Unverified remote link|||5"}},

    {"<A HREF=\"go\r\nne.html\">", {"gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 21|2"}},
    {"<TITLE>My\nPage</TITLE>", {"My Page"}, {}, {}, 0, false},

    {"<A HREF=\"anch.html#a%20b\"><A HREF=\"anch.html#caf%C3%A9\"><A HREF=\"anch.html#caf%c3%a9\">"
     "<A HREF=\"anch.html#100%\"><A HREF=\"anch.html#a%20c\"><A HREF=\"anch.html#a%2\">",
     {"anch.html#a%20b", "anch.html#caf%C3%A9", "anch.html#caf%c3%a9", "anch.html#100%", "anch.html#a%20c",
      "anch.html#a%2"},
     {"anch.html#a%20c|Broken Anchor|2", "anch.html#a%2|Broken Anchor|2"},
     {"anch.html#a%20b|OK|||1", "anch.html#caf%C3%A9|OK|||1", "anch.html#caf%c3%a9|OK|||1",
      "anch.html#100%|OK|||1", "anch.html#a%20c|Broken Anchor|||2", "anch.html#a%2|Broken Anchor|||2"}},
    {"<A =\"x>\" NAME=\"top\"><A HREF=\"#top\">", {"#top"}, {"#top|Broken Anchor|2"}, {"#top|Broken Anchor|||2"}},
    {"<A ID=\"x y\"><A HREF=\"#x%20y\"><A HREF=\"#x%20Y\"><A HREF=\"#top\">",
     {"#x%20y", "#x%20Y", "#top"},
     {"#top|Broken Anchor|2"},
     {"#x%20y|OK|||1", "#x%20Y|OK|||1", "#top|Broken Anchor|||2"}},
    {"<A HREF=\"notes.txt#sec\"><A HREF=\"data.json#a\"><A HREF=\"style.css#b\"><A HREF=\"app.js#c\">"
     "<IMG SRC=\"logo.gif#d\"><A HREF=\"gone.txt#e\">",
     {"notes.txt#sec", "data.json#a", "style.css#b", "app.js#c", "gone.txt#e", "logo.gif#d"},
     {"gone.txt#e|Broken Link|2"},
     {"notes.txt#sec|OK|| 23|1", "data.json#a|OK|| 45|1", "style.css#b|OK|| 67|1", "app.js#c|OK|| 86|1",
      "gone.txt#e|Broken Link|| 129|2", "logo.gif#d|OK|Image| 108|3"},
     6},

    // Crawled, but no page: no title to miss.
    {"<A HREF=\"tz.py\"><A HREF=\"feed.xml\">", {"tz.py", "feed.xml"}, {}, {"tz.py|OK|| 15|1", "feed.xml|OK|| 34|1"}},
    {"<A HREF=\"page.html\">",
     {"page.html"},
     {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7", "page.html|OK|Page| 19|1"},
     0,
     false},
    {"<TITLE></TITLE>", {""}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|| 8|7"}, 0, false},

    {"<A HREF=\"caf&#233;/\"><A HREF=\"caf&eacute;/?x#top\"><A HREF=\"gone&#233;/\">",
     {"caf&#233;/", "caf&eacute;/?x#top", "gone&#233;/"},
     {"caf&eacute;/?x#top|Broken Anchor|2", "gone&#233;/|Broken Link|2"},
     {"caf&#233;/index.html|OK|Cafe| 20|1", "caf&eacute;/index.html?x#top|Broken Anchor|||2",
      "gone&#233;/index.html|Broken Link|| 71|2"}},

    {"<STYLE>A { } /* <A HREF=\"gone.html\"> */</STYLE><A HREF=\"page.html\">",
     {"page.html"},
     {},
     {"page.html|OK|Page| 66|1"}},
    {"<IMG data-src=\"gone.gif\" SRC=\"logo.gif\"><IMG SRC=\"logo.gif\" data-src=\"gone.gif\">",
     {"logo.gif", "logo.gif"},
     {},
     {"logo.gif|OK|Image| 39|3", "logo.gif|OK|Image| 59|3"},
     12},
    {"<!--a--><!-- x > <A HREF=\"in.html\"> --><A HREF=\"gone.html\"><!--b--><!--> <A HREF=\"page.html\">",
     {"gone.html", "page.html"},
     {"gone.html|Broken Link|2"},
     {"gone.html|Broken Link|| 50|2", "page.html|OK|Page| 76|1"}},
};

TEST_F(TagValuesTest, BothChecksReadAddressesAsABrowserDoes)
{
    write("page.html", "<TITLE>Page</TITLE>");
    write("p", "<TITLE>P</TITLE>");
    write("100%.html", "<TITLE>Full</TITLE>");
    write("b%zz.html", "<TITLE>Bzz</TITLE>");
    write("anch.html", "<TITLE>Anch</TITLE><A ID=\"a b\"><A ID=\"caf\xC3\xA9\"><A NAME=\"100%\">");
    write("caf\xC3\xA9/index.html", "<TITLE>Cafe</TITLE>");
    for (const char* name : {"notes.txt", "data.json", "style.css", "app.js", "tz.py", "feed.xml"})
        write(name, "<A NAME=\"x\">");
    write("logo.gif", "GIF89a");
    checkBoth(std::begin(kAddressCases), std::end(kAddressCases));
}

// A final "." or ".." names a folder as "sub/" does: the folder, with its index page. From the
// main folder, ".." is the folder above it, checked but not crawled.
const ReadCase kFolderCases[] = {
    {"<A HREF=\".\"><A HREF=\"sub/.\"><A HREF=\"sub/fo/.\"><A HREF=\"./\">",
     {".", "sub/.", "sub/fo/.", "./"},
     {},
     {"./index.html|OK|T| 11|1", "sub/./index.html|OK|Sub| 27|1", "sub/fo/./index.html|OK|Fo| 46|1",
      "./index.html|OK|T| 59|1"}},
    {"<A HREF=\"..\"><A HREF=\"../\"><A HREF=\"sub/..\"><A HREF=\"sub/fo/..\"><A HREF=\"sub/fo/../\">"
     "<A HREF=\"sub\\..\">",
     {"..", "../", "sub/..", "sub/fo/..", "sub/fo/../", "sub\\.."},
     {},
     {"../index.html|OK|Up| 12|1", "../index.html|OK|Up| 26|1", "sub/../index.html|OK|T| 43|1",
      "sub/fo/../index.html|OK|Sub| 63|1", "sub/fo/../index.html|OK|Sub| 84|1", "sub\\../index.html|OK|T| 101|1"}},
    {"<A HREF=\"none/.\"><A HREF=\"sub/.#x\"><A HREF=\"sub/..?q\">",
     {"none/.", "sub/.#x", "sub/..?q"},
     {"none/.|Broken Link|2", "sub/.#x|Broken Anchor|2"},
     {"none/./index.html|Broken Link|| 16|2", "sub/./index.html#x|Broken Anchor|||2", "sub/../index.html?q|OK|T| 53|1"}},
    // A "\" written as %5C is a name's own: "sub%5C.." is a file called "sub\..", no folder.
    {"<A HREF=\"sub%5C..\">", {"sub%5C.."}, {"sub%5C..|Broken Link|2"}, {"sub%5C..|Broken Link|| 18|2"}},
};

TEST_F(TagValuesTest, BothChecksTakeAFinalDotSegmentForTheFolder)
{
    write("sub/index.html", "<TITLE>Sub</TITLE>");
    write("sub/fo/index.html", "<TITLE>Fo</TITLE>");
    writeOutside("index.html", "<TITLE>Up</TITLE>");
    checkBoth(std::begin(kFolderCases), std::end(kFolderCases));
}

// The page's title is its first TITLE element, attributes and all, that stands in none of a
// script, a style sheet, a text area, a comment, a tag or an SVG drawing (whose TITLE names the
// drawing); one of blanks only (tabs and line ends too) is missing.
const ReadCase kTitleCases[] = {
    {"<SCRIPT>var s = \"<title>x</title>\";</SCRIPT>", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<TEXTAREA><title>x</title></TEXTAREA>", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<STYLE>/* <title>x</title> */</STYLE>", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<A TITLE=\"<title>x</title>\">", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<!-- <title>x</title> -->", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<!--a--><!-- <title>x</title> -->", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<TITLE LANG=\"en\"></TITLE>", {""}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|| 18|7"}, 0, false},
    {"<title lang=\"en\">Home</title >", {"Home"}, {}, {}, 0, false},
    {"<TITLE>\t\r\n </TITLE>", {"\t   "}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|| 12|7"}, 0, false},
    {"<svg><title>Drawing</title></svg><TITLE>Home</TITLE>", {"Home"}, {}, {}, 0, false},
    {"<TITLE>Home</TITLE><SVG><title></title></SVG>", {"Home"}, {}, {}, 0, false},
    {"<svg><title>Drawing</title></svg>", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<svg/><TITLE>Home</TITLE>", {"Home"}, {}, {}, 0, false},
    // Nor is the title of a MathML formula, of a template's content, or one in the text of an IFRAME,
    // a NOEMBED or a NOFRAMES, or after PLAINTEXT; a foreignObject in a drawing holds HTML again.
    {"<math><title>m</title></math>", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<template><title>tp</title></template>", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<iframe><title>i</title></iframe><noembed><title>e</title></noembed><noframes><title>f</title></noframes>",
     {},
     {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"},
     0,
     false},
    {"<plaintext></plaintext><title>p</title>", {}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|||7"}, 0, false},
    {"<svg><foreignObject><title>Home</title></foreignObject></svg>", {"Home"}, {}, {}, 0, false},
    {"<math><mi><title>Home</title></mi></math>", {"Home"}, {}, {}, 0, false},
    // A comment ends at "--!>" too.
    {"<!-- a --!><TITLE>Home</TITLE><!-- b -->", {"Home"}, {}, {}, 0, false},
    // Read without scripts, as a crawler reads it, a NOSCRIPT holds elements.
    {"<noscript><title>Home</title></noscript>", {"Home"}, {}, {}, 0, false},
    // Blanks written as character references are blanks; a no-break space is none.
    {"<TITLE>&#32;</TITLE>", {"&#32;"}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|| 13|7"}, 0, false},
    {"<TITLE>&#9;&#10;</TITLE>", {"&#9;&#10;"}, {"Missing Title|Web page is missing title|7"},
     {"Missing Title|Web page is missing title|| 17|7"}, 0, false},
    {"<TITLE>&nbsp;</TITLE>", {"&nbsp;"}, {}, {}, 0, false},
    // Every TITLE element of a page after the start page is looked at, but an SVG drawing's is none;
    // a link's target shows its page's title.
    {"<A HREF=\"svg.html\"><A HREF=\"script.html\"><A HREF=\"lang.html\">",
     {"svg.html", "script.html", "lang.html"},
     {},
     {"svg.html|OK|Home| 18|1", "script.html|OK|Real| 40|1", "lang.html|OK|Home| 60|1"}},
};

TEST_F(TagValuesTest, BothChecksTakeThePagesTitleAsABrowserDoes)
{
    write("svg.html", "<TITLE>Home</TITLE><svg><title></title></svg>");
    write("script.html", "<SCRIPT>var s = \"<title>x</title>\";</SCRIPT><TITLE>Real</TITLE>");
    write("lang.html", "<TITLE LANG=\"en\">Home</TITLE>");
    checkBoth(std::begin(kTitleCases), std::end(kTitleCases));
}

// text in UTF-16, little or big endian, with its byte order mark or without.
QByteArray utf16(const QString& text, bool little, bool mark = true)
{
    QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

// An anchor is looked for also as a browser sends it: blanks, quotes, "<", ">" and characters
// beyond ASCII %-escaped, in UTF-8 whatever the page's encoding.
const ReadCase kEscapedAnchorCases[] = {
    {"<A HREF=\"esc.html#a b\"><A HREF=\"esc.html#caf\xC3\xA9\"><A HREF=\"esc.html#q<r\">"
     "<A HREF=\"esc.html#a  b\">",
     {"esc.html#a b", QString::fromUtf8("esc.html#caf\xC3\xA9"), "esc.html#q<r", "esc.html#a  b"},
     {"esc.html#a  b|Broken Anchor|2"},
     {"esc.html#a b|OK|||1", QString::fromUtf8("esc.html#caf\xC3\xA9|OK|||1"), "esc.html#q<r|OK|||1",
      "esc.html#a  b|Broken Anchor|||2"}},
    {"<A HREF=\"esc.html#caf\xE9\">",
     {QString::fromUtf8("esc.html#caf\xC3\xA9")},
     {},
     {QString::fromUtf8("esc.html#caf\xC3\xA9|OK|||1")}},
    {"<A ID=\"x%20y\"><A HREF=\"#x y\"><A HREF=\"#x%20y\"><A HREF=\"#x_y\">",
     {"#x y", "#x%20y", "#x_y"},
     {"#x_y|Broken Anchor|2"},
     {"#x y|OK|||1", "#x%20y|OK|||1", "#x_y|Broken Anchor|||2"}},
    // Across encodings: the link's anchor and the target's names both in UTF-8, each read in its own
    // page's encoding; an escape that decodes to no UTF-8 names nothing, as in a browser. A UTF-8
    // page's links into a Windows-1252 page (whose comment names "niño"):
    {"<A HREF=\"w1252.html#caf\xC3\xA9\"><A HREF=\"w1252.html#caf%C3%A9\"><A HREF=\"w1252.html#CAF%C3%A9\">"
     "<A HREF=\"w1252.html#ni\xC3\xB1o\"><A HREF=\"w1252.html#caf%E9\"><A HREF=\"u8.html#caf%C3%A9\">",
     {QString::fromUtf8("w1252.html#caf\xC3\xA9"), "w1252.html#caf%C3%A9", "w1252.html#CAF%C3%A9",
      QString::fromUtf8("w1252.html#ni\xC3\xB1o"), "w1252.html#caf%E9", "u8.html#caf%C3%A9"},
     {"w1252.html#caf%E9|Broken Anchor|2"},
     {QString::fromUtf8("w1252.html#caf\xC3\xA9|OK|||1"), "w1252.html#caf%C3%A9|OK|||1", "w1252.html#CAF%C3%A9|OK|||1",
      QString::fromUtf8("w1252.html#ni\xC3\xB1o|OK|||1"), "w1252.html#caf%E9|Broken Anchor|||2",
      "u8.html#caf%C3%A9|OK|||1"}},
    // A Windows-1252 page's links into a UTF-8 page, a UTF-16 page, another Windows-1252 page and
    // itself.
    {"<A HREF=\"u8.html#caf\xE9\"><A HREF=\"u16.html#caf\xE9\"><A HREF=\"w1252.html#caf\xE9\">"
     "<A HREF=\"w1252.html#caf%E9\"><A HREF=\"w1252.html#caf%C3%A9\"><A ID=\"d\xE9j\xE0\"><A HREF=\"#d\xE9j\xE0\">"
     "<A HREF=\"#D\xE9J\xE0\"><A HREF=\"#d%E9j%E0\"><A HREF=\"#d%C3%A9j%C3%A0\">",
     {QString::fromUtf8("u8.html#caf\xC3\xA9"), QString::fromUtf8("u16.html#caf\xC3\xA9"),
      QString::fromUtf8("w1252.html#caf\xC3\xA9"), "w1252.html#caf%E9", "w1252.html#caf%C3%A9",
      QString::fromUtf8("#d\xC3\xA9j\xC3\xA0"), QString::fromUtf8("#D\xC3\xA9J\xC3\xA0"), "#d%E9j%E0",
      "#d%C3%A9j%C3%A0"},
     {"w1252.html#caf%E9|Broken Anchor|2", "#d%E9j%E0|Broken Anchor|2"},
     {QString::fromUtf8("u8.html#caf\xC3\xA9|OK|||1"), QString::fromUtf8("u16.html#caf\xC3\xA9|OK|||1"),
      QString::fromUtf8("w1252.html#caf\xC3\xA9|OK|||1"), "w1252.html#caf%E9|Broken Anchor|||2",
      "w1252.html#caf%C3%A9|OK|||1", QString::fromUtf8("#d\xC3\xA9j\xC3\xA0|OK|||1"),
      QString::fromUtf8("#D\xC3\xA9J\xC3\xA0|OK|||1"), "#d%E9j%E0|Broken Anchor|||2", "#d%C3%A9j%C3%A0|OK|||1"}},
    // A UTF-16 page's link into a Windows-1252 page.
    {utf16(QString::fromUtf8("<title>T</title><a href=\"w1252.html#caf\xC3\xA9\"><a href=\"w1252.html#caf%E9\">"), true),
     {"T", QString::fromUtf8("w1252.html#caf\xC3\xA9"), "w1252.html#caf%E9"},
     {"w1252.html#caf%E9|Broken Anchor|2"},
     {QString::fromUtf8("w1252.html#caf\xC3\xA9|OK|||1"), "w1252.html#caf%E9|Broken Anchor|||2"},
     0,
     false},
};

TEST_F(TagValuesTest, BothChecksLookForAnAnchorAsABrowserSendsIt)
{
    write("esc.html", "<TITLE>Esc</TITLE><A ID=\"a%20b\"><A ID=\"caf%C3%A9\"><A NAME=\"q%3Cr\">");
    write("w1252.html", "<TITLE>W</TITLE><A ID=\"caf\xE9\"><!-- <A NAME=\"ni\xF1o\"> -->");
    write("u8.html", "<TITLE>U</TITLE><A ID=\"caf\xC3\xA9\">");
    write("u16.html", utf16(QString::fromUtf8("<TITLE>U</TITLE><A ID=\"caf\xC3\xA9\">"), false));
    checkBoth(std::begin(kEscapedAnchorCases), std::end(kEscapedAnchorCases));
}

// A name holding ".cgi" or ".pl" is a script's address only where the file the whole path names is
// missing (what the script sends back: "wiki.pl/Page") or is the script itself ("run.cgi"): a page
// or a picture of such a name that exists is that file, crawled or checked as any other. A script
// is never read; with a query it is what the one-page check calls a script; one that is not there
// is a broken CGI link.
const ReadCase kScriptNameCases[] = {
    {"<A HREF=\"property.CellRendererText.placeholder-text.html\"><A HREF=\"method.MediaStream.play.html\">"
     "<A HREF=\"x.cgiz.html\"><A HREF=\"dir.pl/page.html\"><IMG SRC=\"dir.pl/logo.gif\">",
     {"property.CellRendererText.placeholder-text.html", "method.MediaStream.play.html", "x.cgiz.html",
      "dir.pl/page.html", "dir.pl/logo.gif"},
     {},
     {"property.CellRendererText.placeholder-text.html|OK|Placeholder| 57|1",
      "method.MediaStream.play.html|OK|Play| 96|1", "x.cgiz.html|OK|Cgiz| 118|1",
      "dir.pl/page.html|OK|Dir| 145|1", "dir.pl/logo.gif|OK|Image| 172|3"},
     6},
    {"<A HREF=\"x.cgiz.html?a=1\"><A HREF=\"method.MediaStream.play.html?a=1#t\">",
     {"x.cgiz.html?a=1", "method.MediaStream.play.html?a=1#t"},
     {},
     {"x.cgiz.html?a=1|OK|Cgiz| 25|1", "method.MediaStream.play.html?a=1#t|OK|||1"}},
    {"<A HREF=\"run.cgi\"><A HREF=\"run.cgi?x=1\"><A HREF=\"wiki.pl/Page\"><A HREF=\"run.pl?x=1\">"
     "<A HREF=\"gone.pl/page.html\">",
     {"run.cgi", "run.cgi?x=1", "wiki.pl/Page", "run.pl?x=1", "gone.pl/page.html"},
     {"run.pl?x=1|Broken CGI link|7", "gone.pl/page.html|Broken CGI link|7"},
     {"run.cgi|OK|| 17|1", "run.cgi?x=1|Unverified CGI script|| 39|5", "wiki.pl/Page|Unverified CGI script|| 62|5",
      "run.pl?x=1|Broken CGI link|| 83|7", "gone.pl/page.html|Broken CGI link|| 111|7"}},
    // Only the script's name, or its name and "/" (path info), calls it: a missing page or picture
    // that merely holds the name ("notes.pl.html" beside notes.pl) is a broken link all the same.
    {"<A HREF=\"notes.pl.html\"><A HREF=\"wiki.plan?x=1\"><A HREF=\"run.cgiz#top\"><A HREF=\"wiki.pl/Page?x=1#top\">"
     "<IMG SRC=\"wiki.pl.gif\">",
     {"notes.pl.html", "wiki.plan?x=1", "run.cgiz#top", "wiki.pl/Page?x=1#top", "wiki.pl.gif"},
     {"notes.pl.html|Broken CGI link|7", "wiki.plan?x=1|Broken CGI link|7", "run.cgiz#top|Broken CGI link|7",
      "wiki.pl.gif|Broken CGI link|7"},
     {"notes.pl.html|Broken CGI link|| 23|7", "wiki.plan?x=1|Broken CGI link|| 47|7",
      "run.cgiz#top|Broken CGI link|| 70|7", "wiki.pl/Page?x=1#top|Unverified CGI script|| 101|5",
      "wiki.pl.gif|Broken CGI link|| 124|7"}},
};

TEST_F(TagValuesTest, ANameHoldingAScriptEndingIsAScriptOnlyWhereNoOtherFileHasIt)
{
    write("property.CellRendererText.placeholder-text.html", "<TITLE>Placeholder</TITLE>");
    write("method.MediaStream.play.html", "<TITLE>Play</TITLE><A NAME=\"t\">");
    write("x.cgiz.html", "<TITLE>Cgiz</TITLE>");
    write("dir.pl/page.html", "<TITLE>Dir</TITLE>");
    write("dir.pl/logo.gif", "GIF89a");
    write("run.cgi", "#!/bin/sh");
    write("wiki.pl", "#!/usr/bin/perl");
    write("notes.pl", "#!/usr/bin/perl");
    checkBoth(std::begin(kScriptNameCases), std::end(kScriptNameCases));

    // The pages are crawled; the scripts are not.
    write("index.html", kScriptNameCases[0].text + kScriptNameCases[2].text + "<TITLE>T</TITLE>");
    SiteCheck site(root(), QStringLiteral("index.html"));
    site.run();
    EXPECT_EQ(site.queue(), (QStringList{root() + "index.html", root() + "property.CellRendererText.placeholder-text.html",
                                         root() + "method.MediaStream.play.html", root() + "x.cgiz.html",
                                         root() + "dir.pl/page.html"}));
}

// A page in UTF-16 is read as the editor reads it (by its byte order mark, or without one by the
// zero bytes of UTF-16), its tags as those of the same text in UTF-8: its title, its values, its
// anchors, and those of a target page in UTF-16. Text locations count the bytes of that UTF-8 text.
const QString kWidePage = QStringLiteral("<title>u</title><a href=\"gone.html\"><a href=\"a.html\"><a href=\"wide.html\">"
                                         "<a href=\"wide.html#sec\"><a href=\"wide.html#nope\"><a name=\"here\"><a href=\"#here\">");
const QStringList kWideListed = {"u", "gone.html", "a.html", "wide.html", "wide.html#sec", "wide.html#nope", "#here"};
const QStringList kWideSite = {"gone.html|Broken Link|2", "wide.html#nope|Broken Anchor|2"};
// Rows at the text locations of the page without a byte order mark, or with one (3 bytes in UTF-8).
QStringList wideRows(int mark)
{
    auto at = [mark](int location) { return QLatin1Char(' ') + QString::number(location + mark); };
    return {"gone.html|Broken Link||" + at(35) + "|2", "a.html|OK|A|" + at(52) + "|1",
            "wide.html|OK|Wide|" + at(72) + "|1", "wide.html#sec|OK|||1", "wide.html#nope|Broken Anchor|||2",
            "#here|OK|||1"};
}
const QString kAccentedPage = QString::fromUtf8("<title>caf\xC3\xA9</title><a href=\"caf\xC3\xA9.html\">"
                                                "<a href=\"gone-\xC3\xA9.html\">");
const ReadCase kUtf16Cases[] = {
    {utf16(kWidePage, true), kWideListed, kWideSite, wideRows(3), 0, false, "u"},
    {utf16(kWidePage, false), kWideListed, kWideSite, wideRows(3), 0, false, "u"},
    {utf16(kWidePage, true, false), kWideListed, kWideSite, wideRows(0), 0, false, "u"},
    {utf16(kWidePage, false, false), kWideListed, kWideSite, wideRows(0), 0, false, "u"},
    {utf16(kAccentedPage, true),
     {QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9.html"), QString::fromUtf8("gone-\xC3\xA9.html")},
     {QString::fromUtf8("gone-\xC3\xA9.html|Broken Link|2")},
     {QString::fromUtf8("caf\xC3\xA9.html|OK|Cafe| 43|1"), QString::fromUtf8("gone-\xC3\xA9.html|Broken Link|| 66|2")},
     0,
     false,
     QString::fromUtf8("caf\xC3\xA9")},
    // A stray last byte of an odd length is left out: the page reads as its even twin.
    {utf16(kWidePage, false, false) + "x", kWideListed, kWideSite, wideRows(0), 0, false, "u"},
    {utf16(kAccentedPage, true) + "\xFF",
     {QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9.html"), QString::fromUtf8("gone-\xC3\xA9.html")},
     {QString::fromUtf8("gone-\xC3\xA9.html|Broken Link|2")},
     {QString::fromUtf8("caf\xC3\xA9.html|OK|Cafe| 43|1"), QString::fromUtf8("gone-\xC3\xA9.html|Broken Link|| 66|2")},
     0,
     false,
     QString::fromUtf8("caf\xC3\xA9")},
    // A lone surrogate is U+FFFD, as a browser reads it: after "<" it starts no tag or comment that
    // would hide the next one. A pair is its one character; a lone last byte is dropped.
    {utf16(QStringLiteral("<title>t</title><") + QChar(0xD800) + QStringLiteral("<a href=\"gone.html\">x</a>"), true),
     {"t", "gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 42|2"}, 0, false, "t"},
    {utf16(QStringLiteral("<title>t</title><") + QChar(0xDC00) + QStringLiteral("<a href=\"gone.html\">x</a>"), false),
     {"t", "gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 42|2"}, 0, false, "t"},
    {utf16(QStringLiteral("<title>A") + QChar(0xDC00) + QStringLiteral("B</title>"), true), {"A\uFFFDB"}, {}, {}, 0,
     false, "A\uFFFDB"},
    {utf16(QStringLiteral("<title>\U0001F600</title><a href=\"gone.html\">") + QChar(0xD800), false) + "!",
     {"\U0001F600", "gone.html"}, {"gone.html|Broken Link|2"}, {"gone.html|Broken Link|| 41|2"}, 0, false,
     "\U0001F600"},
    // So is the title of a target page in UTF-16 that the one-page check shows.
    {utf16(QStringLiteral("<title>u</title><a href=\"lone.html\">"), true), {"u", "lone.html"}, {},
     {"lone.html|OK|A\uFFFDB| 38|1"}, 0, false, "u"},
};

TEST_F(TagValuesTest, BothChecksReadAPageInUtf16AsTheEditorReadsIt)
{
    write("a.html", "<TITLE>A</TITLE>");
    write("wide.html", utf16(QStringLiteral("<TITLE>Wide</TITLE><A NAME=\"sec\">"), false));
    write("caf\xC3\xA9.html", "<TITLE>Cafe</TITLE>");
    write("lone.html", utf16(QStringLiteral("<") + QChar(0xD800) + QStringLiteral("<title>A") + QChar(0xDC00)
                                 + QStringLiteral("B</title>"),
                             true));
    checkBoth(std::begin(kUtf16Cases), std::end(kUtf16Cases));
}

// A value beyond ASCII is read in its page's encoding, as the editor reads the page: UTF-8 when the
// page is valid UTF-8, else Windows-1252, even where the value's own bytes would read otherwise (a
// title that begins with the bytes of a UTF-16 byte order mark, a name valid in UTF-8). Escapes
// in a file part are UTF-8 all the same, else Windows-1252, and never UTF-16.
const ReadCase kPageEncodingCases[] = {
    {"<TITLE>\xFF\xFE" "abc</TITLE><A HREF=\"\xFF\xFEx.html\"><A HREF=\"%FF%FEx.html\">",
     {QString::fromUtf8("\xC3\xBF\xC3\xBE" "abc"), QString::fromUtf8("\xC3\xBF\xC3\xBEx.html"), "%FF%FEx.html"},
     {},
     {QString::fromUtf8("\xC3\xBF\xC3\xBEx.html|OK|Y| 38|1"), "%FF%FEx.html|OK|Y| 61|1"},
     0,
     false,
     QString::fromUtf8("\xC3\xBF\xC3\xBE" "abc")},
    {"<TITLE>\xC3\xA9</TITLE><P>\xE9</P><A HREF=\"caf\xC3\xA9.html\"><A HREF=\"caf%C3%A9.html\">"
     "<A HREF=\"caf\xC3\xA9&amp;.html\">",
     {QString::fromUtf8("\xC3\x83\xC2\xA9"), QString::fromUtf8("caf\xC3\x83\xC2\xA9.html"), "caf%C3%A9.html",
      QString::fromUtf8("caf\xC3\x83\xC2\xA9&amp;.html")},
     {},
     {QString::fromUtf8("caf\xC3\x83\xC2\xA9.html|OK|Mojibake| 45|1"), "caf%C3%A9.html|OK|Cafe| 70|1",
      QString::fromUtf8("caf\xC3\x83\xC2\xA9&amp;.html|OK|Mojibake and| 96|1")},
     0,
     false,
     QString::fromUtf8("\xC3\x83\xC2\xA9")},
    // A value is shown as a browser reads it: a byte order mark at its start is kept (the name with
    // it is no file here), a NUL is U+FFFD, in the rows and in the reports.
    {"<TITLE>\xEF\xBB\xBF" "Bom</TITLE><A HREF=\"\xEF\xBB\xBF" "bom.html\">",
     {QStringLiteral("\uFEFFBom"), QStringLiteral("\uFEFFbom.html")},
     {QStringLiteral("\uFEFFbom.html|Broken Link|2")},
     {QStringLiteral("\uFEFFbom.html|Broken Link|| 42|2")},
     0,
     false,
     QStringLiteral("\uFEFFBom")},
    {QByteArrayLiteral("<TITLE>a\0b</TITLE><A HREF=\"n\0l.html\"><IMG SRC=\"n\0l.gif\">"),
     {"a\uFFFDb", "n\uFFFDl.html", "n\uFFFDl.gif"},
     {"n\uFFFDl.html|Broken Link|2", "n\uFFFDl.gif|Missing Image|4"},
     {"n\uFFFDl.html|Broken Link|| 36|2", "n\uFFFDl.gif|Missing Image|| 55|4"},
     0,
     false,
     "a\uFFFDb"},
};

TEST_F(TagValuesTest, BothChecksReadAValueInItsPagesEncoding)
{
    write("\xC3\xBF\xC3\xBEx.html", "<TITLE>Y</TITLE>");
    write("caf\xC3\xA9.html", "<TITLE>Cafe</TITLE>");
    write("caf\xC3\x83\xC2\xA9.html", "<TITLE>Mojibake</TITLE>");
    write("caf\xC3\x83\xC2\xA9&.html", "<TITLE>Mojibake and</TITLE>");
    write("bom.html", "<TITLE>Bom</TITLE>");
    checkBoth(std::begin(kPageEncodingCases), std::end(kPageEncodingCases));
}

// A name that an escape gives a NUL is never asked of the disk: the system would take it cut short.
TEST_F(TagValuesTest, ANameHoldingNulNeverReachesTheDisk)
{
    struct AskedDisk : SiteDisk {
        QStringList asked;
        bool isFile(const QString& path) override
        {
            asked << path;
            return SiteDisk::isFile(path);
        }
        std::optional<QByteArray> read(const QString& path, FileError* error = nullptr) override
        {
            asked << path;
            return SiteDisk::read(path, error);
        }
    };
    write("p", "<TITLE>P</TITLE>");
    write("p.cgi", "#!/bin/sh");
    write("index.html", "<TITLE>T</TITLE><A HREF=\"p%00.html\"><A HREF=\"p%00.cgi?x\"><A HREF=\"p%00#x\">"
                        "<IMG SRC=\"p%00.gif\"><A HREF=\"file://" + QFile::encodeName(root()) + "p%00.html\">");
    AskedDisk disk;
    SiteCheck site(root(), QStringLiteral("index.html"), &disk);
    site.run();
    EXPECT_EQ(texts(site.rows()).size(), 5);
    PageCheck page(root() + "index.html", root(), &disk);
    page.run();
    EXPECT_EQ(pageTexts(page.rows()).filter(QStringLiteral("OK")), QStringList());
    for (const QString& path : disk.asked)
        EXPECT_FALSE(path.contains(QChar(0))) << path.toStdString();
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
