// The page dialogs (over a document's text) and the site checks (over a page's bytes) read a page's
// own TITLE and BODY through one reader, as a browser reads them: one table of pages for both.
#include "common/PageElements.h"
#include "documents/PageReader.h"
#include "site/SiteCheckScan.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ReaderCase {
    const char* name;
    const char* page;
    std::optional<const char*> title; // the text of the page's title, as written
    std::optional<const char*> body = std::nullopt; // the page's BODY start tag, as written
    // The title as the site checks read it, where that differs: without scripts, so a NOSCRIPT holds
    // elements.
    std::optional<std::optional<const char*>> siteTitle = std::nullopt;
};

const ReaderCase kReaderCases[] = {
    {"plain", "<html><head><title>A</title></head><body class=r>x</body>", "A", "<body class=r>"},
    // Comments as browsers end them.
    {"a comment ended by --!>", "<!-- x --!><title>A</title><body class=r>", "A", "<body class=r>"},
    {"comments of no text", "<!--><!---><!----><title>A</title>", "A"},
    {"--!> right after the opening ends nothing", "<!--!><title>X</title>--><title>A</title>", "A"},
    {"a comment that never ends", "<!-- <title>X</title> --", std::nullopt},
    // Text only, up to the element's own end tag.
    {"NOSCRIPT", "<noscript><title>N</title><body class=n></noscript><title>A</title><body class=r>", "A",
     "<body class=r>", std::optional<const char*>("N")},
    {"IFRAME, NOEMBED, NOFRAMES",
     "<iframe><title>I</title></iframe><noembed><body class=e></noembed><noframes><title>F</title></noframes>"
     "<title>A</title><body class=r>",
     "A", "<body class=r>"},
    {"TEXTAREA, XMP, STYLE", "<textarea><title>X</title></textarea><xmp><body></xmp><style><title></style><title>A</title>",
     "A"},
    {"PLAINTEXT to the end", "<title>A</title><plaintext></plaintext><body class=p>", "A"},
    {"the title's end tag with a quoted bracket", R"(<title>A</title x=">"><body class=r>)", "A", "<body class=r>"},
    {"a self-closed title holds text all the same", "<title/>A</title>", "A"},
    {"an end tag at the end of the page", "<title>A</title", std::nullopt},
    {"an end tag that never ends", "<title>A</title x=\"", "A"},
    // A script's text, escaped or not.
    {"a script's escaped text",
     "<script><!--\r\ndocument.write(\"<script src=x.js></script><title>S</title><body class=s>\");\r\n//--></script>"
     "<title>A</title><body class=r>",
     "A", "<body class=r>"},
    {"an unescaped script ends at its first end tag", R"(<script>document.write("</script><title>A</title>");</script>)", "A"},
    {"an escaped script ends at its first end tag too", "<script><!-- x = \"</script><title>A</title>\" --></script>", "A"},
    {"a doubly escaped part ends at -->", "<script><!--<script>--></script><title>A</title>", "A"},
    {"a script that never ends", "<script><!--<script></script><title>X</title>", std::nullopt},
    // Template content.
    {"a TEMPLATE", "<template><title>T</title><body class=t></template><title>A</title><body class=r>", "A",
     "<body class=r>"},
    {"nested TEMPLATEs", "<template><template></template><title>T</title></template><title>A</title>", "A"},
    {"a drawing's template is no TEMPLATE",
     "<template><svg><template></template></svg><title>T</title></template><title>A</title>", "A"},
    {"a template that never ends", "<template><title>T</title>", std::nullopt},
    // Drawings.
    {"an SVG drawing's title", "<svg><title>S</title></svg><title>A</title>", "A"},
    {"a self-closed drawing", "<svg/><title>A</title>", "A"},
    {"HTML in a foreignObject", "<svg><foreignObject><title>A</title></foreignObject></svg>", "A"},
    {"HTML in an SVG desc", "<svg><desc><title>A</title></desc></svg>", "A"},
    {"a MathML formula's title", "<math><title>M</title></math><title>A</title>", "A"},
    {"HTML in MathML text", "<math><mi><title>A</title></mi></math>", "A"},
    {"an HTML annotation", R"(<math><annotation-xml encoding="Text/HTML"><title>A</title></annotation-xml></math>)", "A"},
    {"another annotation", "<math><annotation-xml><title>M</title></annotation-xml></math><title>A</title>", "A"},
    {"an SVG drawing in an annotation",
     "<math><annotation-xml><svg><title>S</title></svg></annotation-xml></math><title>A</title>", "A"},
    {"a drawing's STYLE and SCRIPT hold tags", "<svg><style></svg><title>A</title>", "A"},
    {"a drawing's CDATA section", "<svg><![CDATA[</svg><title>C</title>]]></svg><title>A</title>", "A"},
    {"a CDATA section outside a drawing ends at >", "<![CDATA[<title>]]><title>A</title>", "A"},
    {"a P leaves the drawing", "<svg><p><title>A</title></p></svg>", "A"},
    {"so does a BODY", "<svg><g><body class=r><title>A</title>", "A", "<body class=r>"},
    {"a FONT with a colour leaves it", "<svg><font color=red><title>A</title></font></svg>", "A"},
    {"a FONT alone does not", "<svg><font><title>F</title></font></svg><title>A</title>", "A"},
    {"the end of what holds the drawing ends it", "<div><svg><g></div><title>A</title>", "A"},
    {"but not past a foreignObject", "<div><svg><foreignObject></div></foreignObject><title>S</title></svg><title>A</title>",
     "A"},
    {"the drawing's own end tags", "<svg><g><title>S</title></g><TITLE>S</TITLE></svg><title>A</title>", "A"},
    // Inside a drawing's HTML a P, LI or DD ends the one before it, so that the foreignObject's end
    // tag ends it.
    {"one P after another", "<svg><foreignObject><p>a<p>b</p></foreignObject><title>S</title></svg><title>A</title>",
     "A"},
    {"one LI after another", "<svg><foreignObject><li>a<li>b</li></foreignObject><title>S</title></svg><title>A</title>",
     "A"},
    {"a DT after a DD", "<svg><foreignObject><dd>a<dt>b</dt></foreignObject><title>S</title></svg><title>A</title>", "A"},
    {"an element left open keeps the foreignObject open",
     "<svg><foreignObject><ul><li>a</foreignObject><title>S</title></svg>", "S"},
    {"a BODY inside a drawing's HTML", "<svg><foreignObject><body class=r></foreignObject></svg><title>A</title>", "A",
     "<body class=r>"},
    // Tags.
    {"a quote inside an unquoted value", R"(<a href=x="y>z" title=t><title>A</title>)", "A"},
    {"a quote that never closes", R"(<a title="x><title>A</title>)", std::nullopt},
};

TEST(PageReaders, BothFindThePagesTitleAndBodyAsABrowserDoes)
{
    for (const ReaderCase& c : kReaderCases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.page);
        const auto title = FindPageElement(text, u"TITLE");
        std::optional<QString> shown;
        if (title && title->endTag)
            shown = text.mid(title->startTag.end, title->endTag->start - title->startTag.end);
        EXPECT_EQ(shown, c.title ? std::optional<QString>(QString::fromUtf8(*c.title)) : std::nullopt);
        const auto body = FindPageStartTag(text, u"BODY");
        EXPECT_EQ(body ? std::optional<QString>(text.mid(body->start, body->end - body->start)) : std::nullopt,
                  c.body ? std::optional<QString>(QString::fromUtf8(*c.body)) : std::nullopt);

        const PageBuffer page(QByteArray(c.page));
        std::optional<QByteArray> read;
        if (!page.titles().empty())
            read = QByteArrayView(page.text()).sliced(page.titles().front().start, page.titles().front().length).toByteArray();
        const std::optional<const char*> expected = c.siteTitle.value_or(c.title);
        EXPECT_EQ(read, expected ? std::optional<QByteArray>(*expected) : std::nullopt);
    }
}

// A tag that the page ends inside is no tag: none of its values is taken, neither for itself nor
// for a tag of the text of an IFRAME, NOEMBED or NOFRAMES read after it; nor does one that such a
// text ends inside lend a value to a tag of the next.
TEST(PageReaders, ATagThePageEndsInsideLendsNoValue)
{
    const struct {
        const char* page;
        QList<QByteArray> links;
        QList<QByteArray> images;
        QList<QByteArray> backgrounds = {};
    } cases[] = {
        {"<iframe><r><a href=></iframe><p href==", {""}, {}},
        {"<noframes><img src=\"real.gif\"></noframes><img src=\"unended.gif\" alt=\"x", {}, {"real.gif"}},
        {"<noembed><a href=a.html></noembed><a href=b.html><img src=c.gif", {"a.html", "b.html"}, {}},
        {"<iframe><a href=a.html><img src=\"x.gif</iframe><noframes><img src=b.gif></noframes><a href=\"c.html",
         {"a.html"},
         {"b.gif"}},
        {"<noframes><p></noframes><td background==", {}, {}},
        {"<iframe><img src=x.gif</iframe><noframes><img src=b.gif></noframes>", {}, {"b.gif"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const PageBuffer page{QByteArray(c.page)};
        auto values = [&page](SitePass pass) {
            QList<QByteArray> found;
            PassScanner scanner(page, pass);
            while (const std::optional<ScannedValue> value = scanner.next())
                found << QByteArrayView(page.text()).sliced(value->start, value->length).toByteArray();
            return found;
        };
        EXPECT_EQ(values(SitePass::Links), c.links);
        EXPECT_EQ(values(SitePass::Images), c.images);
        EXPECT_EQ(values(SitePass::Backgrounds), c.backgrounds);
    }
}

// A page's bytes that count each character the reader reads one at a time (a search for a
// character goes through memchr, which reads each once).
struct CountedBytes {
    QByteArrayView bytes;
    qint64* reads;
    qsizetype size() const { return bytes.size(); }
    const char* data() const { return bytes.data(); }
    char operator[](qsizetype i) const
    {
        ++*reads;
        return bytes[i];
    }
};

// End tags that close nothing, under thousands of elements left open in a template or a drawing,
// each look a bounded way down: twice the page reads about twice the characters, not four times.
// Each end tag's name is as long as the open elements' names, so that looking at one reads it. The
// work is counted, not timed, so a loaded machine passes it.
TEST(PageReaders, UnclosedElementsKeepTheReadingLinear)
{
    auto reads = [](int open) {
        const QString page = QStringLiteral("<template>") + QStringLiteral("<span>").repeated(open)
            + QStringLiteral("</abbr><p>").repeated(open) + QStringLiteral("<svg>") + QStringLiteral("<g>").repeated(open)
            + QStringLiteral("</x>").repeated(open) + QStringLiteral("</template><title>A</title>");
        const QByteArray bytes = page.toLatin1();
        const auto title = FindPageElement(page, u"TITLE");
        EXPECT_TRUE(title && title->endTag
                    && page.mid(title->startTag.end, title->endTag->start - title->startTag.end) == u"A");
        EXPECT_EQ(PageBuffer(bytes).titles().size(), 1u);
        qint64 read = 0;
        int tags = 0;
        PageReading::ReadTags(CountedBytes{bytes, &read}, false, [](const TagTokens::AttributeSpan&) {},
                              [&tags](const PageReading::Tag&) {
                                  ++tags;
                                  return false;
                              });
        EXPECT_EQ(tags, 5 * open + 5);
        return read;
    };
    const qint64 once = reads(4000);
    const qint64 twice = reads(8000);
    EXPECT_LT(twice, 3 * once) << once << " characters read, then " << twice;
}

} // namespace
