/*
 * Tests FindPageElement and FindPageEndTag, which find an element's start and end tags in page
 * text where a browser reads them. Names match in any case and only whole. Comments are skipped,
 * and so is the text of script, style, textarea, xmp and title up to their own end tags, as are
 * quoted values inside tags. A comment, quote, tag or script that never ends yields no element.
 * Each case marks the expected tag positions with "|" in the page; the marks are removed before
 * the search and their offsets become the expected positions.
 */
#include "common/PageElements.h"

#include <gtest/gtest.h>

namespace {

// startTag and endTag hold the exact text expected at each mark, including its letter case,
// attributes and line ends.
struct ElementCase {
    const char* name;
    // The page; a "|" stands just before the element's start tag and a second one just before its
    // end tag. Without one the page has no such element.
    const char* marked;
    const char16_t* element;
    const char* startTag; // as the page writes it
    const char* endTag;   // null: no end tag found
};

// Each element is found where a browser reads it.
TEST(PageElements, FindsTheElementABrowserReads)
{
    // Worked case: in "<!--><!----><!-- <body> --->" the first two are whole comments and "--->"
    // ends the third, so the <body> inside it is skipped. In "<p ="x>" the "=" begins a name
    // rather than a value, so the quote is not a value's, the tag ends at its first ">", and the
    // <body> after it is found.
    const ElementCase cases[] = {
        {"plain", "<html>|<HEAD><title>t</title>|</HEAD>", u"HEAD", "<HEAD>", "</HEAD>"},
        {"any case, attributes, blanks before the bracket",
         R"(<html>|<head profile="http://gmpg.org/xfn/11" >x|</Head >)", u"HEAD",
         R"(<head profile="http://gmpg.org/xfn/11" >)", "</Head >"},
        {"a start tag in a comment", "<!-- <head> is below -->|<HEAD>|</HEAD>", u"HEAD", "<HEAD>", "</HEAD>"},
        {"an end tag in a comment", "|<HEAD><!-- old </HEAD> --><title>t</title>|</HEAD>", u"HEAD", "<HEAD>",
         "</HEAD>"},
        {"comments one after another", "<!--><!----><!-- <body> --->|<body>", u"BODY", "<body>", nullptr},
        {"a script's text", R"-(<head><script>var s = "<body>";</script></head>|<body onload="start()">)-", u"BODY",
         R"-(<body onload="start()">)-", nullptr},
        {"a script ends only at its own end tag",
         R"(<script>a = "</scriptx><body>";</SCRIPT >|<body>)", u"BODY", "<body>", nullptr},
        {"a style sheet's text", "<style>/* <body> */</style>|<body>", u"BODY", "<body>", nullptr},
        {"a text area's text", "<textarea><body></textarea>|<body>", u"BODY", "<body>", nullptr},
        {"an example's text", "<xmp><body></xmp>|<body>", u"BODY", "<body>", nullptr},
        {"a title's text", "|<title>a <body> b|</title >", u"TITLE", "<title>", "</title >"},
        {"a title in a comment", "<!-- <title>Draft</title> -->|<title>Real|</title>", u"TITLE", "<title>",
         "</title>"},
        {"a title without its end tag", "|<title>Draft", u"TITLE", "<title>", nullptr},
        {"quoted values", R"(<a title="<body>" alt='<body x>'>x</a>|<body>)", u"BODY", "<body>", nullptr},
        {"an \"=\" that begins a name starts no value", R"(<p ="x>|<body>"><body>)", u"BODY", "<body>", nullptr},
        {"nor an \"=\" after a slash", R"(<p b/="x>|<body>"><body>)", u"BODY", "<body>", nullptr},
        {"a quoted bracket in the tag itself", R"(|<body onload="a>b" class='c>d'>)", u"BODY",
         R"(<body onload="a>b" class='c>d'>)", nullptr},
        {"whole names only", "<bodyx><header>|<body>", u"BODY", "<body>", nullptr},
        {"no HEAD in a HEADER", "<header>x</header>", u"HEAD", nullptr, nullptr},
        {"declarations and instructions", R"(<!DOCTYPE html><?xml version="1.0"?><p>a < b <3|<body>)", u"BODY",
         "<body>", nullptr},
        {"a comment that never ends", "<!-- <body>", u"BODY", nullptr, nullptr},
        {"a quote that never closes", R"(<p class="a><body>)", u"BODY", nullptr, nullptr},
        {"a tag that never ends", "<body", u"BODY", nullptr, nullptr},
        {"a script that never ends", "<script>x<body>", u"BODY", nullptr, nullptr},
        {"the first of two", "|<body a>x<body b>|</body>", u"BODY", "<body a>", "</body>"},
        {"line ends inside the tag", "<html>\r\n|<body\r\n bgcolor=red\r\n>x|</body\r\n>", u"BODY",
         "<body\r\n bgcolor=red\r\n>", "</body\r\n>"},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QString::fromUtf8(c.marked);
        const qsizetype startAt = text.indexOf(u'|');
        // With no mark, startAt is -1 and the removal takes nothing. The second mark is searched
        // after the first is gone, so both offsets refer to the page with neither mark.
        text.remove(startAt < 0 ? 0 : startAt, startAt < 0 ? 0 : 1);
        const qsizetype endAt = text.indexOf(u'|');
        if (endAt >= 0)
            text.remove(endAt, 1);
        const auto element = FindPageElement(text, QStringView(c.element));
        // A null start tag means the page holds no such element and nothing may be found.
        if (!c.startTag) {
            EXPECT_FALSE(element);
            continue;
        }
        ASSERT_TRUE(element);
        const QString startTag = QString::fromUtf8(c.startTag);
        // A PageTag holds the tag's first offset and the offset just past its ">"; in
        // "<html>|<HEAD>", for example, that is 6 and 12.
        EXPECT_EQ(element->startTag, (PageTag{startAt, startAt + startTag.size()}));
        EXPECT_EQ(text.mid(element->startTag.start, element->startTag.end - element->startTag.start), startTag);
        if (!c.endTag) {
            EXPECT_FALSE(element->endTag);
            continue;
        }
        const QString endTag = QString::fromUtf8(c.endTag);
        EXPECT_EQ(element->endTag, (PageTag{endAt, endAt + endTag.size()}));
    }
}

// The HEAD's end tag is found without its start tag too; a comment or a script holding one is not it.
TEST(PageElements, FindsAnEndTagWhereverItStands)
{
    // The only real end tag is "</HEAD >"; the ones in the comment and in the script's string are
    // skipped.
    const QString page =
        QStringLiteral("<title>t</title><!-- </head> --><script>x = \"</head>\"</script></HEAD ><body>");
    EXPECT_EQ(FindPageEndTag(page, u"HEAD"),
              (PageTag{page.indexOf(QStringLiteral("</HEAD >")), page.indexOf(QStringLiteral("<body>"))}));
    // "<title>t" is 8 characters and "</title>" another 8, so the end tag spans 8 to 16.
    EXPECT_EQ(FindPageEndTag(page, u"title"), (PageTag{8, 16}));
    // An end tag found only inside a comment counts as none.
    EXPECT_FALSE(FindPageEndTag(QStringLiteral("<head><!-- </head> -->"), u"HEAD"));
    EXPECT_FALSE(FindPageEndTag(QString(), u"HEAD"));
}

} // namespace
