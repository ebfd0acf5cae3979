/*
 * Checks the site file helpers one free function at a time: file existence and size, halving a
 * download count into minutes and seconds, reading a page title from text or from a file, and
 * resolving a link against the site's folders. The fixture gives each test a fresh temporary
 * folder and resets the shared site globals, because ReadPageTitle and SplitSitePath work on
 * gSiteFolder, gSiteFileName, gSiteRoot and gPageTitle rather than on arguments and results.
 */
#include "site/FileHelpers.h"

#include "platform/FileAccess.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileHelpersTest : public testing::Test {
protected:
    // gPageTitle starts as "stale" so a test can tell that ReadPageTitle cleared or replaced it
    // rather than leaving the old title in place.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        gSiteFileName.clear();
        gSiteFolder.clear();
        gSiteRoot.clear();
        gPageTitle = QStringLiteral("stale");
    }

    // Writes bytes to name under the temporary folder, making any missing parent folders first,
    // and returns the full path; a failed open is reported by the EXPECT, but the path is still
    // returned.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // The temporary folder with a trailing slash, the form gSiteFolder takes, so that gSiteFolder
    // + gSiteFileName is a full path.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

    QTemporaryDir m_dir;
};

// Only an existing file counts: the folder itself with or without its slash, an empty path, a
// missing file and a file under missing folders all give false.
TEST_F(FileHelpersTest, FileExistsOnlyForReadableFiles)
{
    const QString file = write(QStringLiteral("page.htm"), "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(m_dir.path()));
    EXPECT_FALSE(FileExists(folder()));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(m_dir.filePath(QStringLiteral("missing.htm"))));
    EXPECT_FALSE(FileExists(m_dir.filePath(QStringLiteral("no/such/folder/a.htm"))));
}

TEST_F(FileHelpersTest, FileExistsForReadOnlyFile)
{
    const QString file = write(QStringLiteral("ro.htm"), "read only");
    // Owner read only, so FileExists must not need write access to report the file.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    EXPECT_TRUE(FileExists(file));
    // Still readable afterwards: nothing was left open or changed.
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("read only"));
}

// FileSizeOf counts raw bytes, so "a\r\nb\r\n" is 6 with no change to line endings. It gives -1
// for a missing file, an empty path and a folder.
TEST_F(FileHelpersTest, FileSizeOf)
{
    EXPECT_EQ(FileSizeOf(write(QStringLiteral("empty.htm"), "")), 0);
    EXPECT_EQ(FileSizeOf(write(QStringLiteral("five.htm"), "12345")), 5);
    EXPECT_EQ(FileSizeOf(write(QStringLiteral("crlf.htm"), "a\r\nb\r\n")), 6);
    EXPECT_EQ(FileSizeOf(m_dir.filePath(QStringLiteral("missing.htm"))), -1);
    EXPECT_EQ(FileSizeOf(QString()), -1);
    EXPECT_EQ(FileSizeOf(m_dir.path()), -1);
}

// The count is halved to seconds with ties going to the even neighbour, then split into minutes.
// For example, 3 gives 1.5, rounded to 2; 5 gives 2.5, rounded to 2; 123 gives 61.5, rounded to
// 62, that is 1 min 2 s; 119 gives 59.5, rounded to 60, that is 1 min 0 s; -1 gives -0.5, rounded
// to 0.
TEST(SplitDownloadTimeTest, HalvesWithHalfToEven)
{
    struct Case {
        int count;
        int minutes;
        int seconds;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 0}, {3, 0, 2}, {5, 0, 2}, {55, 0, 28}, {120, 1, 0},
        {121, 1, 0}, {123, 1, 2}, {119, 1, 0}, {7201, 60, 0}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        // Both globals start at 99 so a case that leaves either of them unset fails.
        gDownloadMinutes = gDownloadSeconds = 99;
        SplitDownloadTime(c.count);
        EXPECT_EQ(gDownloadMinutes, c.minutes) << c.count;
        EXPECT_EQ(gDownloadSeconds, c.seconds) << c.count;
    }
}

// The expected counts are the byte totals divided by 1800 and rounded down. For example, 100000
// gives 55, which halves to 27.5 and rounds to 28 seconds, and 1799 gives 0.
TEST(SplitDownloadTimeTest, ByteTotalsToTime)
{
    struct Case {
        qint64 bytes;
        int count;
        int seconds; // total seconds at 28.8 kbit/s
    };
    const Case cases[] = {{100000, 55, 28}, {216000, 120, 60}, {9000, 5, 2}, {5400, 3, 2}, {1799, 0, 0},
                          {58982400, 32768, 16384}};
    for (const Case& c : cases) {
        const int count = SlowDownloadCount(c.bytes);
        EXPECT_EQ(count, c.count) << c.bytes;
        SplitDownloadTime(count);
        EXPECT_EQ(gDownloadMinutes * 60 + gDownloadSeconds, c.seconds) << c.bytes;
    }
}

// A title is found only in a real title element: the tag name matches in any case and may carry
// attributes, while title text inside script, style, textarea, svg, an attribute value or a
// comment is passed over. Leading spaces are trimmed, but a leading tab and all inner and trailing
// white space are kept; an unclosed title gives an empty result, and only the first title counts.
TEST(PageTitleTest, TitleOfText)
{
    struct Case {
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"<html><title>   My Page</TiTlE></html>", "My Page"},
        {"<TITLE>Plain</TITLE>", "Plain"},
        {"<TITLE>No end", ""},
        {"no title here", ""},
        {"</TITLE><TITLE>x", ""},
        {"<TITLE lang=en>attrs</TITLE>", "attrs"},
        {"<script>var s = \"<title>x</title>\";</script><title>Real</title>", "Real"},
        {"<textarea><title>x</title></textarea><style>p { content: \"<title>y</title>\" }</style>", ""},
        {"<a title=\"<title>x</title>\"><!-- <title>y</title> --><title>Real</title>", "Real"},
        {"<svg><title>Drawing</title></svg><TITLE>Real</TITLE>", "Real"},
        {"<title>Two\r\nLines\tand tab </title>", "Two\r\nLines\tand tab "},
        {"<title>first</title><title>second</title>", "first"},
        {"<title></title>", ""},
        {"<title>\tTabbed</title>", "\tTabbed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageTitleOfText(QString::fromUtf8(c.text)), QString::fromUtf8(c.title)) << c.text;
}

TEST(PageTitleTest, UpperCasingThatLengthensKeepsPositions)
{
    // "ß" upper-cases to "SS" as a whole string; the title must still be cut at the right place.
    EXPECT_EQ(PageTitleOfText(QString::fromUtf8("<p>Straße ßß</p><title>Grüße</title>")), QString::fromUtf8("Grüße"));
}

// The page name is joined to gSiteFolder, so a name with a subfolder is read from there. The
// leading spaces go, the CRLF inside the title stays, and a file that is found brings no message.
TEST_F(FileHelpersTest, ReadPageTitleFromFile)
{
    write(QStringLiteral("sub/index.html"), "<html><head><title>  Welcome\r\nhome</TITLE></head></html>\r\n");
    gSiteFolder = folder();
    gSiteFileName = QStringLiteral("sub/index.html");
    ReadPageTitle();
    EXPECT_EQ(gPageTitle, QStringLiteral("Welcome\r\nhome"));
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

// The expected results show that the ending check tells case apart: "PAGE.HTM" is not read and
// leaves an empty title, while ".shtml" is read.
TEST_F(FileHelpersTest, ReadPageTitleOnlyForHtmEndings)
{
    write(QStringLiteral("PAGE.HTM"), "<title>upper</title>");
    write(QStringLiteral("page.shtml"), "<title>shtml</title>");
    gSiteFolder = folder();

    gSiteFileName = QStringLiteral("PAGE.HTM");
    ReadPageTitle();
    EXPECT_EQ(gPageTitle, QString());

    gSiteFileName = QStringLiteral("page.shtml");
    ReadPageTitle();
    EXPECT_EQ(gPageTitle, QStringLiteral("shtml"));

    // A missing file of another kind is not even opened: no message.
    gSiteFileName = QStringLiteral("missing.txt");
    ReadPageTitle();
    EXPECT_EQ(gPageTitle, QString());
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

// A page with a readable ending that can't be opened clears the title and shows one OK-only
// message naming the full path.
TEST_F(FileHelpersTest, ReadPageTitleReportsMissingPage)
{
    gSiteFolder = folder();
    gSiteFileName = QStringLiteral("gone.htm");
    ReadPageTitle();
    EXPECT_EQ(gPageTitle, QString());
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text, QStringLiteral("Can't open file: ") + folder() + "gone.htm");
    EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), vbOKOnly);
}

// A leading slash resolves from gSiteRoot and any other link from the page's folder. Backslashes
// become slashes, ".." climbs and stops at "/", an inner ".." cancels the name before it, and a
// leading "./" or a name merely holding ".." is kept as written. A folder below the main one keeps
// its trailing slash in the file name ("fo/." gives "fo/"); otherwise gSiteFolder drops its slash,
// so ".." from /web/site/sub/ gives "/web/site" and "/".
TEST(SplitSitePathTest, ResolvesLinkValues)
{
    struct Case {
        const char* link;
        const char* folder;
        const char* fileName;
    };
    // Main folder /web/site/, page in /web/site/sub/.
    const Case cases[] = {
        {"../img/a.gif", "/web/site/", "img/a.gif"},
        {"/index.html", "/web/site/", "index.html"},
        {"/", "/web/site", "/"},
        {"pics/b.gif", "/web/site/sub/", "pics/b.gif"},
        {"pics\\b.gif", "/web/site/sub/", "pics/b.gif"},
        {"../../../../../x.htm", "/", "x.htm"},
        {"../../x.htm", "/web/", "x.htm"},
        {"./a.htm", "/web/site/sub/", "./a.htm"},
        {"x..y.htm", "/web/site/sub/", "x..y.htm"},
        {"a/../b.htm", "/web/site/sub/", "b.htm"},
        {"a/b/../../../c.htm", "/web/site/", "c.htm"},
        {"/deep/../top.htm", "/web/site/", "top.htm"},
        // A final "." or ".." names a folder: the two name it as "/" names the main folder.
        {"..", "/web/site", "/"},
        {"../", "/web/site", "/"},
        {"../.", "/web/site", "/"},
        {".", "/web/site/sub", "/"},
        {"fo/.", "/web/site/sub/", "fo/"},
        {"fo/..", "/web/site/sub", "/"},
        {"a/b/..", "/web/site/sub/", "a/"},
        {"../fo/..", "/web/site", "/"},
        {"/fo/.", "/web/site/", "fo/"},
    };
    for (const Case& c : cases) {
        // Each case starts from the same folders, since SplitSitePath rewrites both gSiteFolder
        // and gSiteFileName.
        gSiteRoot = QStringLiteral("/web/site/");
        gSiteFolder = QStringLiteral("/web/site/sub/");
        gSiteFileName = QString::fromUtf8(c.link);
        SplitSitePath();
        EXPECT_EQ(gSiteFolder, QString::fromUtf8(c.folder)) << c.link;
        EXPECT_EQ(gSiteFileName, QString::fromUtf8(c.fileName)) << c.link;
    }
}

// The split parts, joined, name a real file on disk, and "/" and "../" both join to the main
// folder with its trailing slash.
TEST_F(FileHelpersTest, SplitSitePathResultNamesTheFile)
{
    write(QStringLiteral("site/img/a.gif"), "GIF89a");
    gSiteRoot = folder() + "site/";
    gSiteFolder = folder() + "site/sub/";
    gSiteFileName = QStringLiteral("../img/a.gif");
    SplitSitePath();
    EXPECT_TRUE(FileExists(gSiteFolder + gSiteFileName));
    gSiteFolder = folder() + "site/sub/";
    gSiteFileName = QStringLiteral("/");
    SplitSitePath();
    EXPECT_EQ(gSiteFolder + gSiteFileName, folder() + "site/");
    gSiteFolder = folder() + "site/sub/";
    gSiteFileName = QStringLiteral("../");
    SplitSitePath();
    EXPECT_EQ(gSiteFolder + gSiteFileName, folder() + "site/");
}

} // namespace
