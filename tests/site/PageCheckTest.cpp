// The link check of one page: every value with its verdict, the page's weight, and the titles.
#include "SiteFixture.h"

#include "platform/FileAccess.h"
#include "platform/Platform.h"
#include "site/FileHelpers.h"
#include "site/LinkCheck.h"

namespace {

class PageCheckTest : public SiteFixture {
protected:
    // Checks index.html against the site's folder; its rows as "text|status|title|location|icon".
    QStringList check(const QByteArray& page, SiteDisk* disk = nullptr)
    {
        // The page is always written as index.html in the site folder, so every link below
        // resolves against root(), and a leading slash resolves to the same folder.
        write("index.html", page);
        // A null disk leaves PageCheck to its own file access; tests that must see or refuse reads
        // pass a FailingReadDisk.
        m_check = std::make_unique<PageCheck>(root() + "index.html", root(), disk);
        EXPECT_TRUE(m_check->run());
        // The rows are filtered to the values found in index.html before formatting, so rows about
        // other files do not show here.
        return pageTexts(valueRows(m_check->rows(), root() + "index.html"));
    }

    // Kept after check() returns so a test can still ask the finished check for imageBytes(),
    // title(), lastPosition() or its raw rows; each check() replaces the previous one.
    std::unique_ptr<PageCheck> m_check;
};

TEST_F(PageCheckTest, GoodLinksShowTheirTargetsTitle)
{
    write("a.html", "<TITLE>  Page A</TITLE>");
    write("shop.asp", "<TITLE>Shop</TITLE>");
    write("photo.jpg", "jpg");
    write("pic.GIF", "gif");
    write("pic.jpeg", "jpeg");
    write("frame.htm", "<title>Frame</title>");
    const QByteArray page = "<A HREF=\"a.html\"><A HREF=\"shop.asp\"><A HREF=\"photo.jpg\"><A HREF=\"pic.GIF\">"
                            "<A HREF=\"pic.jpeg\"><FRAME SRC=\"frame.htm\">";
    // The location is the offset of the tag's closing '>': the A HREF tag for a.html spans offsets
    // 0 to 16, and the FRAME tag after pic.jpeg spans 93 to 115. FRAME rows come before A HREF
    // rows. .jpg and .GIF targets are titled Image with icon 3, while .jpeg is treated like any
    // other file.
    EXPECT_EQ(check(page), (QStringList{"frame.htm|OK|Frame| 115|1", "a.html|OK|Page A| 16|1", "shop.asp|OK|| 35|1",
                                        "photo.jpg|OK|Image| 55|3", "pic.GIF|OK|Image| 73|3", "pic.jpeg|OK|| 92|1"}));
    // Pictures reached by A HREF are only links, so they add nothing to the page's weight.
    EXPECT_EQ(m_check->imageBytes(), 0) << "links to pictures weigh nothing";
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(PageCheckTest, ImagesAndBackgroundsAddTheirSizes)
{
    write("a.gif", QByteArray(100, 'a'));
    write("bg.jpg", QByteArray(1000, 'b'));
    EXPECT_EQ(check("<BODY BACKGROUND=\"bg.jpg\"><IMG SRC=\"a.gif\"><IMG SRC=\"a.gif\"><IMG SRC=\"gone.gif\">"
                    "<TD BACKGROUND=\"gone.jpg\">"),
              (QStringList{"bg.jpg|OK|Image| 25|3", "gone.jpg|Missing Image|| 105|4", "a.gif|OK|Image| 42|3",
                           "a.gif|OK|Image| 59|3", "gone.gif|Missing Image|| 79|4"}));
    // 1000 for bg.jpg plus 100 for each of the two IMG tags naming a.gif; a file counts once for
    // every reference, and missing images add nothing.
    EXPECT_EQ(m_check->imageBytes(), 1200);
}

TEST_F(PageCheckTest, ValuesAreTrimmedAndRewritten)
{
    write("sub/index.html", "<TITLE>Sub</TITLE>");
    write("index.html", "");
    write("top.html", "<TITLE>Top</TITLE>");
    // Each row shows the value as rewritten. Spaces are trimmed, a folder gets index.html, a
    // backslash becomes a slash, and "/" names the checked page itself, which has no TITLE. The
    // FRAME row again comes first.
    EXPECT_EQ(check("<A HREF=\"  sub/ \"><A HREF=\"\\top.html\"><A HREF=\"/\"><A HREF=\"/top.html\">"
                    "<FRAME SRC=\"gone.html\">"),
              (QStringList{"gone.html|Broken Link|| 92|2", "sub/index.html|OK|Sub| 17|1", "/top.html|OK|Top| 37|1",
                           "/index.html|OK|| 49|1", "/top.html|OK|Top| 69|1"}));
}

TEST_F(PageCheckTest, AnchorsHaveNoTextLocation)
{
    write("other.html", "<!-- --> <A NAME=\"far\">");
    // Rows for a found or missing anchor carry no location. Only a link whose file is missing gets
    // one, at offset 122. The anchor in other.html is still found after the comment.
    EXPECT_EQ(check("<A NAME=\"top\"><A HREF=\"#top\"><A HREF=\"#gone\"><A HREF=\"other.html#far\">"
                    "<A HREF=\"other.html#near\"><A HREF=\"missing.html#top\">"),
              (QStringList{"#top|OK|||1", "#gone|Broken Anchor|||2", "other.html#far|OK|||1",
                           "other.html#near|Broken Anchor|||2", "missing.html#top|Broken Link|| 122|2"}));
}

// An empty link is the page itself; a missing file is a broken link, with an anchor or without; a
// folder's link with an anchor is sought in its index.html; nothing under /proc or /sys is a file.
TEST_F(PageCheckTest, LinksToThePageItselfToMissingFilesAndToTheSystemsFolders)
{
    write("sub/index.html", "<TITLE>Sub</TITLE><H2 ID=\"y\">");
    QDir().mkpath(root());
    // environ.html is a symbolic link into /proc, so a link to it must be broken rather than
    // followed.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/environ"), root() + "environ.html"));
    // Climbs far enough above root() to reach the filesystem root from any depth.
    const QByteArray up = "../../../../../../../../../../../../..";
    struct Case {
        QByteArray link;
        QString row; // text|status|title|icon
        bool located;
    } const cases[] = {
        {"", "|OK|Me|1", true},
        {"gone.html#x", "gone.html#x|Broken Link||2", true},
        {"nowhere/a.html#x", "nowhere/a.html#x|Broken Link||2", true},
        {"sub/#y", "sub/index.html#y|OK||1", false},
        {"sub/#z", "sub/index.html#z|Broken Anchor||2", false},
        {up + "/proc/self/status", up + "/proc/self/status|Broken Link||2", true},
        {up + "/proc/self/status#Name", up + "/proc/self/status#Name|Broken Link||2", true},
        {"environ.html", "environ.html|Broken Link||2", true},
        {up + "/sys/kernel/uevent_seqnum", up + "/sys/kernel/uevent_seqnum|Broken Link||2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const QByteArray page = "<TITLE>Me</TITLE><A HREF=\"" + c.link + "\">";
        FailingReadDisk disk;
        QStringList row = c.row.split('|');
        // Inserted before the icon. The location is the offset of the page's final '>'. For the
        // empty link the page is 28 bytes, so it is 27.
        row.insert(3, c.located ? Str(page.size() - 1) : QString());
        EXPECT_EQ(check(page, &disk), QStringList{row.join('|')});
        // Every read the check makes through the disk must stay inside the site folder, whatever
        // the link names.
        for (const QString& read : disk.reads)
            EXPECT_TRUE(read.startsWith(root())) << read.toStdString();
    }
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(PageCheckTest, AnchorsNamedAsThePageWritesThem)
{
    // Each anchor form is tried twice: once as a target on the checked page itself, and once in
    // other.html linked with the same anchor.
    for (const AnchorForm& form : kAnchorForms) {
        SCOPED_TRACE(std::string(form.target) + " #" + form.link);
        const QByteArray link = QByteArray("#") + form.link;
        const QString status = form.good ? QStringLiteral("OK") : QStringLiteral("Broken Anchor");
        const QString icon = form.good ? QStringLiteral("1") : QStringLiteral("2");
        EXPECT_EQ(check("<A HREF=\"" + link + "\">x</A>" + form.target), QStringList{link + "|" + status + "|||" + icon});
        write("other.html", form.target);
        EXPECT_EQ(check("<A HREF=\"other.html" + link + "\">x</A>"),
                  QStringList{"other.html" + link + "|" + status + "|||" + icon});
    }
}

// The one-page check reads links as a browser does, like the site check: neither a query nor a
// fragment is part of a local file's name, and a file: URL names a local file by its path (escapes
// decoded) unless it names another host. A missing file stays broken, with or without a query.
TEST_F(PageCheckTest, LinksAreReadAsABrowserReadsThem)
{
    write("a.html", "<TITLE>A</TITLE><A NAME=\"x\">");
    write("style.css", "BODY {}");
    write("pic.gif", "GIF89a");
    write("sp ace.html", "<TITLE>Space</TITLE>");
    // The folder path is encoded as a local file name so that the file: URLs below name it byte
    // for byte.
    const QByteArray r = QFile::encodeName(root());
    const QByteArray file = "file://" + r;
    struct Case {
        QByteArray value;
        const char* row; // its row's status, title and icon
        const char* pass = "A HREF";
    } const cases[] = {
        {"style.css?2022.1", "OK||1"},
        {"gone.css?2022.1", "Broken Link||2"},
        {"a.html?x=1", "OK|A|1"},
        {"a.html?x=1#x", "OK||1"},
        {"a.html?x=1#nope", "Broken Anchor||2"},
        {"?page=2", "OK|Index|1"},
        {file + "a.html", "OK|A|1"},
        {"FILE://" + r + "a.html?q", "OK|A|1"},
        {"file://localhost" + r + "a.html#x", "OK||1"},
        {file + "sp%20ace.html", "OK|Space|1"},
        {file + "gone.html", "Broken Link||2"},
        {"file://elsewhere" + r + "a.html", "Unverified remote link||5"},
        {"file:///proc/self/environ", "Broken Link||2"},
        {"pic.gif?v=1", "OK|Image|3", "IMG SRC"},
        {"gone.gif?v=1", "Missing Image||4", "IMG SRC"},
    };
    QByteArray page = "<TITLE>Index</TITLE>";
    QStringList links;
    QStringList images;
    for (const Case& c : cases) {
        // Each value is wrapped in spaces, which the check trims, while the row text keeps any
        // query or fragment.
        page += "<" + QByteArray(c.pass) + "=\" " + c.value + " \">";
        (QByteArray(c.pass) == "IMG SRC" ? images : links) << QString::fromUtf8(c.value + "|" + c.row);
    }
    check(page);
    QStringList rows;
    for (const SiteRow& row : m_check->rows())
        rows << QStringList{row.text, row.status, row.third, QString::number(row.icon)}.join('|');
    // All A HREF rows come before all IMG SRC rows, whatever the order of tags in the page.
    EXPECT_EQ(rows, links + images);
    // Only pic.gif's six bytes count; a query does not change the file that is weighed.
    EXPECT_EQ(m_check->imageBytes(), 6);
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(PageCheckTest, UnreadableAnchorTargetIsBrokenAndTheScanGoesOn)
{
    write("locked.html", "<A NAME=\"x\">");
    FailingReadDisk disk;
    disk.unreadable.insert(root() + "locked.html");
    // next.html spans offsets 48 to 67 after the two 24-byte tags, so the scan goes on past the
    // unreadable file.
    EXPECT_EQ(check("<A HREF=\"locked.html#x\"><A HREF=\"locked.html#y\"><A HREF=\"next.html\">", &disk),
              (QStringList{"locked.html#x|Broken Anchor|||2", "locked.html#y|Broken Anchor|||2",
                           "next.html|Broken Link|| 67|2"}));
    // Two links name the unreadable file, but only one message is shown.
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"Can't open file: " + root() + "locked.html"});
}

TEST_F(PageCheckTest, RemoteLinksAreUnverified)
{
    // A remote folder link gets index.html added unless it has an anchor. Remote rows have no
    // location.
    EXPECT_EQ(check("<A HREF=\"HTTP://example.com/\"><A HREF=\"https://example.com/#top\"><A HREF=\"ftp://x\">"
                    "<A HREF=\"mailto:me@example.com\">"),
              (QStringList{"HTTP://example.com/index.html|Unverified remote link|||5",
                           "https://example.com/#top|Unverified remote link|||5",
                           "ftp://x|Unverified remote link|||5", "mailto:me@example.com|Unverified remote link|||5"}));
}

TEST_F(PageCheckTest, Scripts)
{
    write("form.cgi", "#!");
    write("cgi-bin/mail.pl", "#!");
    // With a query, an existing script is unverified (icon 5) and a missing one is a broken CGI
    // link (icon 7). Without a query, an existing script is simply OK.
    EXPECT_EQ(check("<A HREF=\"form.cgi?name=x\"><A HREF=\"form.cgi\"><A HREF=\"gone.cgi?x\">"
                    "<A HREF=\"/cgi-bin/mail.pl?to=me\">"),
              (QStringList{"form.cgi?name=x|Unverified CGI script|| 25|5", "form.cgi|OK|| 44|1",
                           "gone.cgi?x|Broken CGI link|| 65|7",
                           "/cgi-bin/mail.pl?to=me|Unverified CGI script|| 98|5"}));
}

TEST_F(PageCheckTest, TextLocationCountsThePageWithoutComments)
{
    // The 18-byte comment is not counted: the tag ends at offset 34 in the raw page but is
    // reported at 16.
    EXPECT_EQ(check("<!-- a comment --><A HREF=\"a.html\">"), (QStringList{"a.html|Broken Link|| 16|2"}));
    EXPECT_EQ(m_check->lastPosition(), 16);
}

TEST_F(PageCheckTest, Titles)
{
    struct Case {
        const char* page;
        QStringList rows;
        QString title;
    } const cases[] = {
        {"<TITLE>Home #1</TITLE>", {}, "Home #1"},
        {"<TITLE>  Home  </TITLE>", {}, "Home"},
        {"<TITLE></TITLE>", {"Missing Title|Web page is missing title|| 8|7"}, "None"},
        {"<TITLE>   </TITLE>", {"Missing Title|Web page is missing title|| 11|7"}, "None"},
        {"<TITLE> document title SHOULD be typed here </TITLE>",
         {"Missing Title|Web page is missing title|| 45|7"},
         "document title SHOULD be typed here"},
        {"<TITLE>/</TITLE>", {}, "/"},
        {"<BODY>", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(check(c.page), c.rows);
        EXPECT_EQ(m_check->title(), c.title);
    }
    EXPECT_EQ(Fakes().desktop->beeps, 0);
}

TEST_F(PageCheckTest, UnreadablePageIsReportedAndGivesNoRows)
{
    FailingReadDisk disk;
    disk.unreadable.insert(root() + "index.html");
    EXPECT_TRUE(check("<A HREF=\"a.html\">", &disk).isEmpty());
    // run() still succeeds (checked in check()), but opened() reports that the page was never
    // read.
    EXPECT_FALSE(m_check->opened());
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"Can't open file: " + root() + "index.html"});
}

// The page to check is held to the rule of every page of a site: one that is no regular file, or
// leads into /proc, /sys or /dev, is not read; the check says why and lists nothing.
TEST_F(PageCheckTest, APageThatIsNoPageIsNotReadAndTheMessageSaysWhy)
{
    for (const NoPageCase& c : kNoPages) {
        SCOPED_TRACE(c.name);
        Fakes().messageBox->calls.clear();
        const QString path = root() + QString::fromUtf8(c.name);
        // The returned object is held until the end of the loop body, keeping the odd file in
        // place while the check runs.
        const auto watchdog = makeNoPage(c, path);
        PageCheck page(path, root());
        EXPECT_TRUE(page.run());
        EXPECT_FALSE(page.opened());
        EXPECT_TRUE(page.rows().isEmpty());
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{CantOpenText(path, c.cause)});
    }
}

TEST_F(PageCheckTest, PagesAreReadWholeUpToTheOpenLimit)
{
    const QString notChecked = QStringLiteral("Not checked: larger than 64 MB");
    // One byte over the open limit, so this file is refused.
    writeSized("huge.html", kMaxOpenFileBytes + 1, "<A NAME=\"x\">");
    // A 40 MB page with a broken link at its very end.
    const QByteArray end = "<A HREF=\"huge.html#x\"><A HREF=\"gone.html\">";
    writeSized("index.html", 40 * 1024 * 1024, end);
    m_check = std::make_unique<PageCheck>(root() + "index.html", root());
    EXPECT_TRUE(m_check->run());
    EXPECT_TRUE(m_check->opened());
    // These rows are formatted as text|status|icon only. The anchor into the oversized file is not
    // checked and carries the limit's text.
    ASSERT_EQ(texts(valueRows(m_check->rows(), root() + "index.html")),
              (QStringList{"huge.html#x|" + notChecked + "|2", "gone.html|Broken Link|2"}));
    // The last link's '>' is the page's final byte.
    EXPECT_EQ(m_check->rows().last().location, Str(40 * 1024 * 1024 - 1));

    // The page itself over the limit: one row, no message.
    m_check = std::make_unique<PageCheck>(root() + "huge.html", root());
    EXPECT_TRUE(m_check->run());
    EXPECT_FALSE(m_check->opened());
    // Over the limit, the page itself yields a single row named by its full path, instead of the
    // open-failure message.
    EXPECT_EQ(texts(m_check->rows()), QStringList{root() + "huge.html|" + notChecked + "|2"});
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(PageCheckTest, StopsWhenAsked)
{
    write("index.html", "<A HREF=\"a.html\"><A HREF=\"b.html\">");
    PageCheck page(root() + "index.html", root());
    int calls = 0;
    // The third progress call returns false and stops the run, so run() fails with at most one row
    // recorded.
    page.setProgress([&] { return ++calls < 3; });
    EXPECT_FALSE(page.run());
    EXPECT_LE(page.rows().size(), 1);
}

} // namespace
