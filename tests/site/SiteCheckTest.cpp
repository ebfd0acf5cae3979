// The whole-site check on sites in temporary folders: the reports line for line, the problem rows,
// the queue, and the scans that must end.
#include "SiteFixture.h"

#include "site/FileHelpers.h"
#include "platform/FileAccess.h"
#include "site/SiteCheck.h"
#include "support/OddFiles.h"


#include <sys/stat.h>
#include <unistd.h>

namespace {

class SiteCheckTest : public SiteFixture {
protected:
    // Checks the site from start; the rows of its problems as "value|status|icon".
    QStringList check(const char* start = "index.html", SiteDisk* disk = nullptr)
    {
        m_check = std::make_unique<SiteCheck>(root(), QString::fromUtf8(start), disk);
        m_check->run();
        return texts(valueRows(m_check->rows()));
    }
    QByteArray linkReport() const { return readFile(root() + kLinkReportName); }
    QByteArray brokenLinks() const { return readFile(root() + kBrokenLinksName); }

    std::unique_ptr<SiteCheck> m_check;
};

// A report is written only to a file of its own: a pipe or a link to a file elsewhere of a report's
// name is left alone, the check ends and keeps its rows, and says which report it could not write.
TEST_F(SiteCheckTest, AReportThatIsAPipeOrALinkElsewhereIsNotWritten)
{
    write("index.html", "<HTML><BODY><A HREF=\"gone.html\">x</A></BODY></HTML>");
    const QString elsewhere = outside() + "precious.txt";
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString fifo = MakeFifo(root() + kLinkReportName);
    FifoWatchdog watchdog(fifo);
    ASSERT_TRUE(QFile::link(elsewhere, root() + kBrokenLinksName));
    EXPECT_EQ(check(), QStringList{"gone.html|Broken Link|2"});
    EXPECT_FALSE(watchdog.fired()) << "the pipe was opened for writing";
    EXPECT_EQ(readFile(elsewhere), "keep me");
    EXPECT_TRUE(QFileInfo(root() + kBrokenLinksName).isSymLink());
    const QStringList problems = m_check->reportProblems();
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains(fifo)) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].contains(root() + kBrokenLinksName)) << problems[1].toStdString();
}

TEST_F(SiteCheckTest, ExampleSiteGivesBothReportsLineForLine)
{
    write("index.html", "<HTML><HEAD><TITLE>Home</TITLE></HEAD><BODY>\r\n<A HREF=\"a.html\">A</A> "
                        "<A HREF=\"b.html\">B</A>\r\n<IMG SRC=\"x.gif\"></BODY></HTML>\r\n");
    write("a.html", "<HTML><HEAD><TITLE>A</TITLE></HEAD><BODY><A HREF=\"index.html\">Home</A></BODY></HTML>");

    check();

    const QByteArray r = QFile::encodeName(root());
    EXPECT_EQ(linkReport(), r + "index.html\r\n"
                                "          Home\r\n"
                                "          a.html\r\n"
                                "          b.html\r\n"
                                "          x.gif\r\n"
                                "\r\n"
                                "\r\n"
                              + r + "a.html\r\n"
                                    "          A\r\n"
                                    "   Frame Source Links:\r\n"
                                    "\r\n"
                                    "   Links:\r\n"
                                    "          index.html\r\n"
                                    "\r\n"
                                    "   Background Image:\r\n"
                                    "\r\n"
                                    "   Images:\r\n");
    EXPECT_EQ(brokenLinks(), r + "index.html\r\n"
                                 "          b.html\r\n"
                                 "          x.gif\r\n"
                                 "\r\n"
                                 "\r\n"
                               + r + "a.html\r\n");

    const QString index = root() + QStringLiteral("index.html");
    EXPECT_EQ(m_check->rows(), (QList<SiteRow>{{"b.html", "Broken Link", index, {}, kIconBrokenLink},
                                               {"x.gif", "Missing Image", index, {}, kIconMissingImage}}));
    EXPECT_EQ(m_check->queue(), (QStringList{index, root() + QStringLiteral("a.html")}));
    EXPECT_EQ(m_check->errorCount(), 2);
    EXPECT_EQ(gSiteErrorCount, 2);
    EXPECT_EQ(gSiteRoot, root());
    EXPECT_EQ(ErrorCountText(2), QStringLiteral(" 2 Errors in Site"));
    EXPECT_EQ(PageCountText(2), QStringLiteral("Number of pages in site:  2"));
    EXPECT_EQ(SiteCheckDoneMessage(QStringLiteral("/s/")),
              QStringLiteral("Web site analysis is complete.  Refer to the following files\r\n in the Web site's "
                             "main folder (/s/)\r\nfor more information:\r\n\r\n-   BrokenLinks.txt\r\n-   "
                             "LinkReport.txt"));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(SiteCheckTest, PageWithoutValuesGivesItsPathOnly)
{
    write("index.html", "<HTML><BODY>Nothing here</BODY></HTML>");
    EXPECT_TRUE(check().isEmpty());
    const QByteArray line = QFile::encodeName(root()) + "index.html\r\n";
    EXPECT_EQ(linkReport(), line);
    EXPECT_EQ(brokenLinks(), line);
    EXPECT_EQ(m_check->queue().size(), 1);
}

TEST_F(SiteCheckTest, ReportsAreCreatedAnewEachCheck)
{
    write("index.html", "<A HREF=\"gone.html\">");
    check();
    check();
    EXPECT_EQ(brokenLinks(), QFile::encodeName(root()) + "index.html\r\n          gone.html\r\n");
}

TEST_F(SiteCheckTest, AnchorsNamedAsThePageWritesThem)
{
    for (const AnchorForm& form : kAnchorForms) {
        SCOPED_TRACE(std::string(form.target) + " #" + form.link);
        const QByteArray link = QByteArray("#") + form.link;
        write("index.html", "<A HREF=\"" + link + "\">x</A>" + form.target);
        EXPECT_EQ(check(), form.good ? QStringList() : QStringList{link + "|Broken Anchor|2"});
        // The same on another page.
        write("other.html", form.target);
        write("index.html", "<A HREF=\"other.html" + link + "\">x</A>");
        EXPECT_EQ(check(), form.good ? QStringList() : QStringList{"other.html" + link + "|Broken Anchor|2"});
    }
}

TEST_F(SiteCheckTest, AnchorOnAnotherPageIsSoughtInItsWholeText)
{
    // The other page is read raw, comments included; the current page without its comments.
    write("index.html", "<A HREF=\"page.html#one\"><A HREF=\"page.html#two\"><A HREF=\"#three\">"
                        "<!-- <A NAME=\"three\"> -->");
    write("page.html", "<!-- <A NAME=\"one\"> --> <A NAME=\"Two\"><A HREF=\"#one\"><A HREF=\"#two\">");
    EXPECT_EQ(check(), (QStringList{"#three|Broken Anchor|2", "#one|Broken Anchor|2"}));
    // A page without comments is sought the same from itself and from another page; one with
    // comments, by name, raw.
    write("page.html", "<A NAME=\"one\"><A HREF=\"#one\"><A HREF=\"#two\"><A HREF=\"index.html#three\">");
    EXPECT_EQ(check(), (QStringList{"page.html#two|Broken Anchor|2", "#three|Broken Anchor|2", "#two|Broken Anchor|2"}));
}

// A page's own anchor links are sought in its text without comments, other pages' in its whole
// file, whichever of them comes first; a page whose comments hold no tags is read for anchors once.
TEST_F(SiteCheckTest, APageWithCommentsIsSoughtAsItselfAndAsAFile)
{
    struct Case {
        const char* page;
        bool ownGood;    // "#top" on the page itself
        bool othersGood; // "page.html#top" on another page
    } const cases[] = {
        {"<A NAME=top>", true, true},
        {"<!-- --><A NAME=top><!---->", true, true},
        {"<!-- <A NAME=top> -->", false, true},
        // A "<!--" in a tag opens no comment: the tag ends at the first ">", and the quote holds it.
        {"<A <!-- x --> NAME=top>", false, false},
        {"<A TITLE='<!--' NAME=top> -->", true, true},
        {"<A TITLE=\"<!-- -->\" NAME=top>", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The links first, before the markup of the case.
        write("page.html", "<A HREF=\"#top\"><A HREF=\"other.html\">" + QByteArray(c.page));
        write("other.html", "<A HREF=\"page.html#top\">");
        write("index.html", "<A HREF=\"page.html#top\"><A HREF=\"page.html\">");
        QStringList own = c.ownGood ? QStringList() : QStringList{"#top|Broken Anchor|2"};
        QStringList others = c.othersGood ? QStringList() : QStringList{"page.html#top|Broken Anchor|2"};
        // The file is read for another page's link first, then the page for its own.
        FailingReadDisk disk;
        EXPECT_EQ(check("index.html", &disk), others + own + others);
        EXPECT_EQ(disk.reads, m_check->queue());
        // The page's own link first.
        EXPECT_EQ(check("page.html"), own + others);
    }
}

// A page reached through a link with an anchor is checked and crawled like any other page, and
// read once however many links lead to it.
TEST_F(SiteCheckTest, PagesReachedThroughAnAnchorAreCrawled)
{
    write("a.html", "<A NAME=\"x\"></A><A HREF=\"missing.html\">");
    write("sub/index.html", "<H2 ID=\"y\">Sub</H2><A HREF=\"../gone.html\">");
    struct Case {
        const char* links;
        QStringList rows;
        QStringList queue; // after index.html
    } const cases[] = {
        {"<A HREF=\"a.html#x\">", {"missing.html|Broken Link|2"}, {"a.html"}},
        {"<A HREF=\"a.html#nowhere\">", {"a.html#nowhere|Broken Anchor|2", "missing.html|Broken Link|2"}, {"a.html"}},
        {"<A HREF=\"a.html#x\"><A HREF=\"a.html\"><A HREF=\"./a.html#x\"><A HREF=\"/a.html#\">",
         {"missing.html|Broken Link|2"},
         {"a.html"}},
        {"<A HREF=\"sub/#y\"><A HREF=\"sub/index.html#y\">", {"../gone.html|Broken Link|2"}, {"sub/index.html"}},
        {"<FRAME SRC=\"a.html#x\"><A HREF=\"sub/#x\">",
         {"sub/#x|Broken Anchor|2", "missing.html|Broken Link|2", "../gone.html|Broken Link|2"},
         {"a.html", "sub/index.html"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        write("index.html", c.links);
        FailingReadDisk disk;
        EXPECT_EQ(check("index.html", &disk), c.rows);
        QStringList queue{root() + "index.html"};
        for (const QString& page : c.queue)
            queue << root() + page;
        EXPECT_EQ(m_check->queue(), queue);
        EXPECT_EQ(disk.reads, queue);
    }
}

// A missing file is a broken link, with an anchor or without; "Broken Anchor" is for a file that
// exists without the anchor.
TEST_F(SiteCheckTest, AMissingFileIsABrokenLinkWithOrWithoutAnAnchor)
{
    write("here.html", "<A NAME=\"x\">");
    struct Case {
        QByteArray link;
        const char* problem; // status and icon, or nothing
    } const cases[] = {
        {"esm.md#resolver-algorithm", "Broken Link|2"},
        {"esm.md", "Broken Link|2"},
        {"here.html#gone", "Broken Anchor|2"},
        {"here.html#x", nullptr},
        {"nowhere/here.html#x", "Broken Link|2"},
        {"../nowhere/here.html#x", "Broken Link|2"},
        {"gone.gif#x", "Missing Image|4"},
        {"gone.pdf#page=2", "Broken Link|4"},
        {"gone.cgi?a=1#x", "Broken CGI link|7"},
    };
    QByteArray index;
    QStringList rows;
    QByteArray broken = QFile::encodeName(root()) + "index.html\r\n";
    auto add = [&](const QByteArray& link, const char* problem) {
        index += "<A HREF=\"" + link + "\">";
        if (problem) {
            rows << QString::fromUtf8(link) + "|" + problem;
            broken += "          " + link + "\r\n";
        }
    };
    for (const Case& c : cases)
        add(c.link, c.problem);
    // A hundred links into a folder that does not exist.
    for (int i = 0; i < 100; ++i)
        add("api/page" + QByteArray::number(i) + ".html#s" + QByteArray::number(i), "Broken Link|2");
    write("index.html", index);
    EXPECT_EQ(check(), rows);
    EXPECT_EQ(brokenLinks(), broken + "\r\n\r\n" + QFile::encodeName(root()) + "here.html\r\n");
}

// An empty link names the page it stands in, and so does one of blanks only, which a browser drops.
TEST_F(SiteCheckTest, AnEmptyLinkIsThePageItself)
{
    struct Case {
        const char* page;
        QStringList rows;
    } const cases[] = {
        {"<A HREF=\"\">", {}},
        {"<LINK REL=\"self\" HREF=\"\"><a href=\"\">", {}},
        {"<A HREF=\"#\">", {}},
        {"<A HREF=\" \">", {}},
        {"<A HREF=\" ?q\r\n\">", {}},
        {"<IMG SRC=\"\">", {"|Broken Link|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        write("index.html", c.page);
        EXPECT_EQ(check(), c.rows);
        EXPECT_EQ(m_check->queue(), QStringList{root() + "index.html"});
    }
    // It is still listed among the page's values.
    EXPECT_TRUE(linkReport().endsWith("index.html\r\n          \r\n"));
}

// Remote addresses, and any other address with a scheme but file:, name no file here.
TEST_F(SiteCheckTest, RemoteValuesAreListedOnly)
{
    write("index.html", "<A HREF=\"mailto:me@example.com\"><A HREF=\"FTP://example.com/\"><A "
                        "HREF=\"http://example.com/a.html#top\"><A HREF=\"Https://example.com/\">"
                        "<A HREF=\"javascript:go()\"><A HREF=\"news:group\"><A HREF=\"x-my.app+1:z#q\">");
    EXPECT_TRUE(check().isEmpty());
    EXPECT_TRUE(linkReport().contains("          http://example.com/a.html#top\r\n"));
    EXPECT_TRUE(linkReport().contains("          javascript:go()\r\n          news:group\r\n"));
}

TEST_F(SiteCheckTest, Titles)
{
    struct Case {
        const char* title;
        bool missing;
    } const cases[] = {
        {"", true},
        {"   ", true},
        {"Document Title should be typed here", true},
        {"DOCUMENT TITLE SHOULD BE TYPED HERE", true},
        {" Document Title should be typed here ", false},
        {"Page #1", false},
        {"Home", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        write("index.html", QByteArray("<title>") + c.title + "</Title>");
        const QStringList rows = check();
        EXPECT_EQ(rows, c.missing ? QStringList{"Missing Title|Web page is missing title|7"} : QStringList());
        // Missing titles are no broken links.
        EXPECT_EQ(brokenLinks(), QFile::encodeName(root()) + "index.html\r\n");
        EXPECT_EQ(gSiteLink, QString::fromUtf8(c.title).trimmed().isEmpty() ? QStringLiteral("None")
                                                                              : QString::fromUtf8(c.title));
    }
}

TEST_F(SiteCheckTest, OnlyTheStartPagesFirstTitleButEveryTitleOfLaterPages)
{
    write("index.html", "<TITLE>One</TITLE><TITLE></TITLE><A HREF=\"a.html\">");
    write("a.html", "<TITLE></TITLE><TITLE> </TITLE>");
    EXPECT_EQ(check(), (QStringList{"Missing Title|Web page is missing title|7",
                                    "Missing Title|Web page is missing title|7"}));
    EXPECT_EQ(m_check->rows()[0].third, root() + QStringLiteral("a.html"));
}

TEST_F(SiteCheckTest, ScriptsAreLookedForWithoutTheirQuery)
{
    write("form.cgi", "#!/bin/sh");
    write("plain.pl", "#!/usr/bin/perl");
    write("index.html", "<A HREF=\"form.cgi?name=x\"><A HREF=\"gone.cgi?a=1\"><A HREF=\"plain.pl.html\">"
                        "<A HREF=\"a.plan\"><A HREF=\"FORM.CGI\">");
    EXPECT_EQ(check(), (QStringList{"gone.cgi?a=1|Broken CGI link|7", "plain.pl.html|Broken CGI link|7",
                                    "a.plan|Broken CGI link|7",
                                    "FORM.CGI|Broken Link|2"}));
}

// Links as a browser reads them: blanks around a value are dropped, and neither a query (after "?")
// nor a fragment (after "#") is part of a local file's name; a file: URL names a local file by its
// path (escapes decoded), checked as any other link is (crawled inside the main folder, only checked
// outside it), and one naming another host is no local file. A missing file stays broken, with or
// without a query.
TEST_F(SiteCheckTest, LinksAreReadAsABrowserReadsThem)
{
    write("a.html", "<A NAME=\"x\">");
    write("style.css", "BODY {}");
    write("pic.gif", "GIF89a");
    write("sp ace.html", "");
    write("sub/b.html", "<A HREF=\"gone-b.html\">");
    write("back\\slash.html", "");
    writeOutside("out.html", "<A NAME=\"y\"><A HREF=\"gone-out.html\">");
    const QByteArray r = QFile::encodeName(root());
    const QByteArray file = "file://" + r;
    const QByteArray out = "file://" + QFile::encodeName(outside());

    struct Case {
        QByteArray value;
        const char* problem = nullptr; // the status and icon of its row, or nothing
        const char* pass = "A HREF";
    } const cases[] = {
        {"style.css?2022.1"},
        {"../site/style.css?2022.1"},
        {"gone.css?2022.1", "Broken Link|2"},
        {"gone.html?", "Broken Link|2"},
        {"a.html?x=1#x"},
        {"a.html?x=1#nope", "Broken Anchor|2"},
        {"a.html#x?y", "Broken Anchor|2"},
        {"?page=2"},
        {"?page=2#top", "Broken Anchor|2"},
        {file + "a.html"},
        {file + "a.html?q=1#x"},
        {"FILE://" + r + "a.html"},
        {"file://localhost" + r + "a.html#x"},
        {"file:" + r + "a.html"},
        {file + "sp%20ace.html"},
        {file + "sub/b.html"},
        {file + "gone.html", "Broken Link|2"},
        {file + "gone.html?x=1", "Broken Link|2"},
        {file + "a.html#nope", "Broken Anchor|2"},
        {out + "out.html#y"},
        {out + "out.html#z", "Broken Anchor|2"},
        {"file://elsewhere" + r + "gone.html"},
        {"file:///proc/self/environ", "Broken Link|2"},
        {" a.html "},
        {"\r\n\ta.html?x=1#x "},
        {"  https://example.com/x  "},
        {" gone.html ", "Broken Link|2"},
        // A "\" written in an address is read as "/"; one written %5C is a name's own.
        {"sub\\b.html"},
        {"back%5Cslash.html"},
        {"back\\slash.html", "Broken Link|2"},
        {"pic.gif?v=1", nullptr, "IMG SRC"},
        {" pic.gif ", nullptr, "IMG SRC"},
        {"gone.gif?v=1", "Missing Image|4", "IMG SRC"},
    };
    QByteArray index;
    QStringList links;
    QStringList images;
    for (const Case& c : cases) {
        index += "<" + QByteArray(c.pass) + "=\"" + c.value + "\">";
        if (c.problem)
            (QByteArray(c.pass) == "IMG SRC" ? images : links) << QString::fromUtf8(c.value + "|" + c.problem);
    }
    write("index.html", index);
    EXPECT_EQ(check(), links + images + QStringList{"gone-b.html|Broken Link|2"});
    EXPECT_EQ(m_check->queue(), (QStringList{root() + "index.html", root() + "style.css", root() + "a.html",
                                             root() + "sp ace.html", root() + "sub/b.html",
                                             root() + "back\\slash.html"}));
    // The reports hold each value as the page wrote it.
    EXPECT_TRUE(linkReport().contains("\r\n           a.html \r\n")) << linkReport().toStdString();
    EXPECT_TRUE(brokenLinks().contains("\r\n           gone.html \r\n")) << brokenLinks().toStdString();
    EXPECT_FALSE(linkReport().contains("gone-out.html"));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(SiteCheckTest, FolderLinksGetIndexHtml)
{
    write("index.html", "<A HREF=\"sub/\"><A HREF=\"/\"><A HREF=\"/a/b.html\"><A HREF=\"empty/\">");
    write("sub/index.html", "<A HREF=\"../index.html\"><IMG SRC=\"../pic.gif\">");
    write("a/b.html", "");
    EXPECT_EQ(check(), (QStringList{"empty/|Broken Link|2", "../pic.gif|Missing Image|4"}));
    EXPECT_EQ(m_check->queue(), (QStringList{root() + "index.html", root() + "sub/index.html", root() + "a/b.html"}));
}

TEST_F(SiteCheckTest, ImagesAndOtherFilesByTheirNames)
{
    write("style.css", "BODY { background: url(\"bg.gif\") }");
    write("doc.pdf", "%PDF");
    write("index.html", "<IMG SRC=\"PIC.GIF\"><IMG SRC=\"pic.Jpeg\"><A HREF=\"DOC.PDF\"><A HREF=\"doc.pdf\">"
                        "<LINK HREF=\"style.css\"><A HREF=\"photo.jpg\"><A HREF=\"page.html?id=1\"><A HREF=\"\">");
    EXPECT_EQ(check(), (QStringList{"DOC.PDF|Broken Link|4", "photo.jpg|Missing Image|4",
                                    "page.html?id=1|Broken Link|2", "PIC.GIF|Missing Image|4",
                                    "pic.Jpeg|Missing Image|4"}));
    // An existing style sheet is queued and read like a page.
    EXPECT_EQ(m_check->queue().size(), 2);
}

// A file that browsers show as it is (plain text, data, a style sheet, a script) is crawled as a
// page but has no tags: markup written inside it, as generated documentation puts HTML in the
// strings of its JSON, gives no value. Its block in the report is written as for any page.
TEST_F(SiteCheckTest, FilesShownAsTheyAreHoldNoValues)
{
    const QByteArray inside = "<A HREF=\"gone.html\"> <a href=\\\"cli.md#options\\\"> <IMG SRC='gone.gif'>";
    const char* const shownAsTheyAre[] = {"notes.txt", "api.JSON", "style.css", "app.js", "README.md", "data.csv"};
    QByteArray links;
    for (const char* name : shownAsTheyAre) {
        write(name, inside);
        links += "<A HREF=\"" + QByteArray(name) + "\">";
    }
    write("page.htm", inside);
    write("index.html", links + "<A HREF=\"page.htm\">");
    EXPECT_EQ(check(), (QStringList{"gone.html|Broken Link|2", "\\\"cli.md#options\\\"|Broken Link|2",
                                    "gone.gif|Missing Image|4"}));
    EXPECT_EQ(m_check->queue().size(), 8);
    const QByteArray report = linkReport();
    EXPECT_TRUE(report.contains(QFile::encodeName(root()) + "notes.txt\r\n   Frame Source Links:\r\n\r\n   Links:\r\n"
                                                       "\r\n   Background Image:\r\n\r\n   Images:\r\n"))
        << report.toStdString();
    EXPECT_EQ(report.count("          gone.html\r\n"), 1);
}

TEST_F(SiteCheckTest, WhatTheScansMatch)
{
    write("index.html", "<a href=\"one.html\"><A HREF='two.html'><A HREF=three.html><A HREF = \"four.html\">"
                        "<IMG ALT=\"x\" SRC=\"five.gif\"><IFRAME SRC=\"six.html\"></IFRAME>"
                        "<A HREF=\"seven.html\"HREF=\"eight.html\"><A HREF=\"nine.html\"> HREF=\"ten.html\">"
                        "<TD BACKGROUND=\"bg.gif\"><A HREF=\" eleven.html\"><A TITLE='x>HREF=\"twelve.html\"'>");
    EXPECT_EQ(check(), (QStringList{"six.html|Broken Link|2", "one.html|Broken Link|2", "two.html|Broken Link|2",
                                    "three.html|Broken Link|2", "four.html|Broken Link|2",
                                    "seven.html|Broken Link|2", "nine.html|Broken Link|2",
                                    " eleven.html|Broken Link|2", "bg.gif|Missing Image|4",
                                    "five.gif|Missing Image|4"}));
}

// A comment that begins right after another one stays in the page without comments, but is no tag.
TEST_F(SiteCheckTest, CommentsHideLinks)
{
    write("index.html", "<!-- <A HREF=\"one.html\"> --><A HREF=\"two.html\">"
                        "<!--><A HREF=\"three.html\"><!--a--><!--<A HREF=\"four.html\">-->"
                        "<!-- x --> <!-- <A HREF=\"five.html\"> -->");
    EXPECT_EQ(check(), (QStringList{"two.html|Broken Link|2", "three.html|Broken Link|2"}));
}

TEST_F(SiteCheckTest, ScansThatMustEnd)
{
    // An unterminated comment runs to the end of the page; an unterminated value ends its pass.
    write("index.html", "<A HREF=\"one.html\"><IMG SRC=\"a.gif\"><TITLE>T <A HREF=\"two.html><!-- <A HREF=\"x.html\">");
    EXPECT_EQ(check(), (QStringList{"one.html|Broken Link|2", "a.gif|Missing Image|4"}));

    // Values far beyond the first 32,767 characters are seen.
    write("index.html", QByteArray(70000, ' ') + "<A HREF=\"far.html\">" + QByteArray(70000, 'x')
                            + "<A HREF=\"farther.html\">");
    EXPECT_EQ(check(), (QStringList{"far.html|Broken Link|2", "farther.html|Broken Link|2"}));
}

TEST_F(SiteCheckTest, QueueHoldsEachPathOnce)
{
    write("index.html", "<A HREF=\"a.html\"><A HREF=\"index.html\"><A HREF=\"a.html\"><A HREF=\"./a.html\">");
    write("a.html", "<A HREF=\"index.html\"><A HREF=\"a.html\">");
    FailingReadDisk disk;
    check("index.html", &disk);
    // "./a.html" names a.html again: each page is read once.
    EXPECT_EQ(m_check->queue(), (QStringList{root() + "index.html", root() + "a.html"}));
    EXPECT_EQ(disk.reads, m_check->queue());
}

TEST_F(SiteCheckTest, UnreadablePageIsReportedOnceAndItsPassesSkipped)
{
    write("index.html", "<TITLE>Home</TITLE><A HREF=\"locked.html\"><A HREF=\"locked.html#x\"><A HREF=\"b.html\">");
    write("locked.html", "<A HREF=\"never.html\">");
    write("b.html", "<A HREF=\"locked.html\">");
    FailingReadDisk disk;
    disk.unreadable.insert(root() + "locked.html");
    // The anchor's target cannot be read: a broken anchor, and the scan goes on to b.html.
    EXPECT_EQ(check("index.html", &disk), (QStringList{"locked.html#x|Broken Anchor|2"}));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"Can't open file: " + root() + "locked.html"});
    const QByteArray r = QFile::encodeName(root());
    EXPECT_EQ(linkReport(), r + "index.html\r\n          Home\r\n          locked.html\r\n          locked.html#x\r\n"
                                "          b.html\r\n\r\n\r\n"
                              + r + "locked.html\r\n\r\n\r\n" + r
                              + "b.html\r\n   Frame Source Links:\r\n\r\n   Links:\r\n          locked.html\r\n\r\n"
                                "   Background Image:\r\n\r\n   Images:\r\n");
    EXPECT_EQ(m_check->queue().size(), 3);
}

TEST_F(SiteCheckTest, UnreadableStartPageReportsNothingOfAnEarlierPage)
{
    write("index.html", "<A HREF=\"gone.html\">");
    write("start.html", "<A HREF=\"other.html\">");
    check("index.html");
    FailingReadDisk disk;
    disk.unreadable.insert(root() + "start.html");
    EXPECT_TRUE(check("start.html", &disk).isEmpty());
    EXPECT_EQ(brokenLinks(), QFile::encodeName(root()) + "start.html\r\n");
}

// A link out of the site's main folder, by the path as resolved (symbolic links included), is
// checked but its page is not crawled: nothing of that page reaches a report, and its links are
// neither followed nor reported. Each file of the site is read once, whatever names lead to it.
TEST_F(SiteCheckTest, LinksOutOfTheMainFolderAreCheckedNotCrawled)
{
    writeOutside("out.html", "<TITLE>Out Title</TITLE><A NAME=\"x\"><A HREF=\"gone-out.html\">"
                             "<A HREF=\"site/a.html\"><A HREF=\"private/bookmarks.html\">");
    const QString bookmarks = writeOutside("private/bookmarks.html",
                                           "<TITLE>Bank</TITLE><A HREF=\"https://bank.example/account=12345678\">"
                                           "<A HREF=\"gone-private.html\">");
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(bookmarks).absolutePath()).constData(), 0700), 0);
    writeOutside("elsewhere/secret.html", "<TITLE>Secret</TITLE><A HREF=\"deeper.html\">");
    write("a.html", "<A HREF=\"gone-inside.html\">");
    ASSERT_TRUE(QFile::link(outside() + "elsewhere", root() + "link"));
    ASSERT_TRUE(QFile::link(outside() + "out.html", root() + "out-link.html"));
    ASSERT_TRUE(QFile::link(root(), root() + "loop"));
    ASSERT_EQ(::link(QFile::encodeName(root() + "a.html").constData(), QFile::encodeName(root() + "hard.html").constData()),
              0);

    struct Case {
        QByteArray link;
        const char* problem; // the row of the link's problem, or nothing
    } const cases[] = {
        {"../out.html", nullptr},
        {"../out.html#x", nullptr},
        {"../out.html#y", "../out.html#y|Broken Anchor|2"},
        {"../gone-out.html", "../gone-out.html|Broken Link|2"},
        {"../private/bookmarks.html", nullptr},
        {"../../../../../../../../../../.." + QFile::encodeName(bookmarks), nullptr},
        {"link/secret.html", nullptr},
        {"out-link.html#x", nullptr},
        {"loop/a.html", nullptr},
        {"hard.html", nullptr},
        {"a.html", nullptr},
    };
    QByteArray index;
    QStringList problems;
    for (const Case& c : cases) {
        index += "<A HREF=\"" + c.link + "\">";
        if (c.problem)
            problems << QString::fromUtf8(c.problem);
    }
    write("index.html", index);
    problems << "gone-inside.html|Broken Link|2";

    FailingReadDisk disk;
    EXPECT_EQ(check("index.html", &disk), problems);
    EXPECT_EQ(m_check->queue(), (QStringList{root() + "index.html", root() + "loop/a.html"}));
    // The page out of the folder is read once, for its anchors only.
    EXPECT_EQ(disk.reads, (QStringList{root() + "index.html", outside() + "out.html", root() + "loop/a.html"}));
    for (const QByteArray& report : {linkReport(), brokenLinks()}) {
        for (const char* word : {"Out Title", "          gone-out.html", "site/a.html", "Bank", "12345678",
                                 "gone-private", "Secret", "deeper"})
            EXPECT_FALSE(report.contains(word)) << word << " in\n" << report.toStdString();
    }
    for (const SiteRow& row : m_check->rows())
        EXPECT_TRUE(row.third.startsWith(root())) << row.third.toStdString();
}

// The main folder itself may be reached through a symbolic link: its pages are in the site.
TEST_F(SiteCheckTest, AMainFolderReachedThroughALinkIsCrawledWhole)
{
    write("index.html", "<A HREF=\"a.html#x\"><A HREF=\"sub/b.html\">");
    write("a.html", "<A NAME=\"x\"><A HREF=\"gone-a.html\">");
    write("sub/b.html", "<A HREF=\"../gone-b.html\">");
    const QString linked = outside() + "linked";
    ASSERT_TRUE(QFile::link(root(), linked));
    SiteCheck site(linked, QStringLiteral("index.html"));
    site.run();
    EXPECT_EQ(texts(valueRows(site.rows())), (QStringList{"gone-a.html|Broken Link|2", "../gone-b.html|Broken Link|2"}));
    EXPECT_EQ(site.queue(), (QStringList{linked + "/index.html", linked + "/a.html", linked + "/sub/b.html"}));
}

// Nothing under /proc, /sys or /dev is a file of a site, however a link reaches it: it is never
// read, and the link is broken.
TEST_F(SiteCheckTest, LinksIntoTheSystemsFoldersAreBrokenAndNeverRead)
{
    const QByteArray up = "../../../../../../../../../../../../..";
    QDir().mkpath(root());
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/environ"), root() + "environ.html"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), root() + "self"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/sys/kernel"), root() + "kernel"));
    const QByteArray links[] = {up + "/proc/self/environ", up + "/proc/self/status#Name", up + "/proc/self/cmdline",
                                "environ.html", "environ.html#x", "self/status", "self/root/proc/self/environ",
                                "kernel/uevent_seqnum", up + "/sys/kernel/uevent_seqnum", up + "/dev/null",
                                up + "/dev/fd/0"};
    QByteArray index;
    QStringList rows;
    for (const QByteArray& link : links) {
        index += "<A HREF=\"" + link + "\">";
        rows << QString::fromUtf8(link) + "|Broken Link|2";
    }
    write("index.html", index);
    FailingReadDisk disk;
    EXPECT_EQ(check("index.html", &disk), rows);
    EXPECT_EQ(disk.reads, QStringList{root() + "index.html"});
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

// The start page is held to the rule of every page of the crawl: a regular file that can be read,
// nowhere under /proc, /sys or /dev once links are resolved. Otherwise the check says why and does
// not start: nothing is read, and no report is written or touched.
TEST_F(SiteCheckTest, AStartPageThatIsNoPageIsRefusedAndNoReportIsTouched)
{
    for (const NoPageCase& c : kNoPages) {
        SCOPED_TRACE(c.name);
        Fakes().messageBox->calls.clear();
        const QString folder = root() + QString::fromUtf8(c.name) + QStringLiteral("-site/");
        write(QString::fromUtf8(c.name) + QStringLiteral("-site/") + kLinkReportName, "earlier report");
        const auto watchdog = makeNoPage(c, folder + QString::fromUtf8(c.name));
        FailingReadDisk disk;
        SiteCheck site(folder, QString::fromUtf8(c.name), &disk);
        EXPECT_FALSE(site.run());
        EXPECT_TRUE(site.rows().isEmpty());
        EXPECT_TRUE(disk.reads.isEmpty());
        EXPECT_EQ(readFile(folder + kLinkReportName), "earlier report");
        EXPECT_FALSE(QFileInfo::exists(folder + kBrokenLinksName));
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{CantOpenText(folder + QString::fromUtf8(c.name), c.cause)});
    }

    // A main folder that is itself a link into /proc.
    Fakes().messageBox->calls.clear();
    const QString self = outside() + QStringLiteral("self");
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), self));
    FailingReadDisk disk;
    SiteCheck site(self, QStringLiteral("environ"), &disk);
    EXPECT_FALSE(site.run());
    EXPECT_TRUE(disk.reads.isEmpty());
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{CantOpenText(self + "/environ", FileProblem::System)});
}

TEST_F(SiteCheckTest, ReadsRegularFilesOnly)
{
    write("index.html", "<A HREF=\"pipe.html\"><A HREF=\"pipe.html#a\"><A HREF=\"sub\">");
    QDir().mkpath(root() + "sub");
    ASSERT_EQ(mkfifo(QFile::encodeName(root() + "pipe.html").constData(), 0600), 0);
    EXPECT_EQ(check(), (QStringList{"pipe.html|Broken Link|2", "pipe.html#a|Broken Link|2", "sub|Broken Link|2"}));
}

TEST_F(SiteCheckTest, PagesAreReadWholeUpToTheOpenLimit)
{
    // A 40 MB page with a broken link at its very end, and a page one byte over the limit.
    writeSized("big.html", 40 * 1024 * 1024, "<A HREF=\"gone.html\">");
    writeSized("huge.html", kMaxOpenFileBytes + 1, "<A NAME=\"x\">");
    write("index.html", "<A HREF=\"big.html\"><A HREF=\"huge.html\"><A HREF=\"huge.html#x\">");
    const QString notChecked = QStringLiteral("Not checked: larger than 64 MB");
    ASSERT_EQ(check(), (QStringList{"huge.html#x|" + notChecked + "|2", "gone.html|Broken Link|2",
                                    root() + "huge.html|" + notChecked + "|2"}));
    EXPECT_EQ(m_check->rows().last().third, root() + "huge.html");
    // And the missing titles of index.html and big.html.
    EXPECT_EQ(m_check->errorCount(), 5);
    const QByteArray r = QFile::encodeName(root());
    EXPECT_EQ(brokenLinks(), r + "index.html\r\n          huge.html#x\r\n\r\n\r\n" + r
                                 + "big.html\r\n          gone.html\r\n\r\n\r\n" + r
                                 + "huge.html\r\n          Not checked: larger than 64 MB\r\n");
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(SiteCheckTest, StopsWhenAskedAndKeepsWhatWasReported)
{
    write("index.html", "<A HREF=\"a.html\"><A HREF=\"b.html\"><A HREF=\"c.html\">");
    write("a.html", "<A HREF=\"x.html\">");
    SiteCheck site(root(), QStringLiteral("index.html"));
    int calls = 0;
    site.setProgress([&] { return ++calls < 2; });
    EXPECT_FALSE(site.run());
    EXPECT_EQ(texts(valueRows(site.rows())), QStringList{"b.html|Broken Link|2"});
    EXPECT_EQ(linkReport(), QFile::encodeName(root()) + "index.html\r\n          a.html\r\n          b.html\r\n");
}

} // namespace
