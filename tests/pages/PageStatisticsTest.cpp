/*
 * Checks how page statistics are worked out. Comments are erased, and the page text is scanned for
 * its title, background files and image sources. Each file found on disk adds its size to the
 * page's own, and the byte total becomes a download time at 28.8 kbit/s. The file kind chosen from
 * the caption decides which lines are filled. A fixture writes pages and images of exact sizes
 * into a temporary folder so the totals can be traced.
 */
#include "pages/PageStatistics.h"
#include "site/FileHelpers.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(EraseComments, RemovesCommentsAndEndsAtAnUnterminatedOne)
{
    // A comment is cut from <!-- to the next -->. An unclosed one cuts everything after it, and an
    // empty <!----> still counts as a comment.
    const std::pair<const char*, const char*> cases[] = {
        {"no comments", "no comments"},
        {"a<!-- x -->b<!-- y -->c", "abc"},
        {"<!-- <IMG SRC=\"a.gif\"> -->kept", "kept"},
        {"a<!---->b", "ab"},
        // Right after another comment's end a comment is not seen.
        {"<!--a--><!--b-->c", "<!--b-->c"},
        {"a<!-- never closed <IMG SRC=\"x.gif\">", "a"},
        {"x<!-- a --> y<!-- b", "x y"},
    };
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(EraseComments(QString::fromLatin1(text)), QString::fromLatin1(kept)) << text;
}

TEST(ScanPage, FindsTheTitleBackgroundsAndImagesByTheirMarkers)
{
    // The title is trimmed at its ends but keeps an inner CRLF, and backgrounds come from any
    // tag's BACKGROUND. Images match IMG SRC= in any case, with exactly one blank between and a
    // quoted value, which is trimmed. So the ALT-first tag, the unquoted c.gif and the two-blank
    // d.gif are skipped, text after the quote as in e.gif does not matter, and a marker outside
    // any bracket (h.gif) is still found.
    const QString page = QStringLiteral(
        "<HTML><TITLE>  My\r\nPage  </TITLE><body background=\"back.gif\">"
        "<img src=\" a.gif \"><IMG SRC=\"a.gif\"><IMG ALT=\"x\" SRC=\"b.gif\"><IMG SRC=c.gif>"
        "<IMG  SRC=\"d.gif\"><TD BACKGROUND=\"cell.gif\"><IMG SRC=\"e.gif\"x><IMG SRC=\"f.gif\">"
        "IMG SRC=\"g.gif\"IMG SRC=\"h.gif\"");
    const PageScan scan = ScanPage(page);
    EXPECT_EQ(scan.title, QStringLiteral("My\r\nPage"));
    EXPECT_EQ(scan.backgrounds, (QStringList{"back.gif", "cell.gif"}));
    // SRC must come first after one blank, quoted; the next search skips the two characters after
    // a closing quote, so g.gif, whose marker starts right behind '">', is missed.
    EXPECT_EQ(scan.images, (QStringList{"a.gif", "a.gif", "e.gif", "f.gif", "h.gif"}));
}

TEST(ScanPage, BackgroundsBeforeTheTitleEndAreNotCountedAndUnterminatedValuesEndTheScan)
{
    // The first BACKGROUND comes before </TITLE> and so is not counted.
    const PageScan early = ScanPage(QStringLiteral("<X BACKGROUND=\"a.gif\"><TITLE>t</TITLE><Y BACKGROUND=\"b.gif\">"));
    EXPECT_EQ(early.backgrounds, QStringList{"b.gif"});
    // A value with no closing quote stops the image scan, and what was found before it is kept.
    const PageScan open = ScanPage(QStringLiteral("<IMG SRC=\"a.gif\"> <IMG SRC=\"never closed"));
    EXPECT_EQ(open.images, QStringList{"a.gif"});
    // A title without its end tag gives an empty title.
    EXPECT_TRUE(ScanPage(QStringLiteral("<TITLE>no end")).title.isEmpty());
}

TEST(DownloadTime, HalfSecondsRoundToTheEvenSecond)
{
    // Each case fits this rule: bytes are divided by 1800, the bytes a 28.8 kbit/s modem moves in
    // half a second, and truncated to whole half-seconds. The result is then halved, with a half
    // rounding to the even second. For example, 9000 gives 5 half-seconds, or 2.5 s, which rounds
    // to 2; 234000 gives 130, or 65 s, shown as 1m 5s.
    const std::tuple<qint64, int, int> cases[] = {
        {0, 0, 0},       {1799, 0, 0},       {2700, 0, 0},  // h = 1: 0.5 gives 0
        {3600, 0, 1},    {5400, 0, 2},       {9000, 0, 2},  // h = 3 gives 2, h = 5 gives 2
        {16000, 0, 4},   {234000, 1, 5},     {216000, 1, 0},
        {58982400, 273, 4}, // past the old 16-bit count
        {5'000'000'000, 23148, 8},
    };
    for (const auto& [bytes, minutes, seconds] : cases)
        EXPECT_EQ(DownloadTimeOf(bytes), (DownloadTime{minutes, seconds})) << bytes;
    // The line puts four blanks between caption and time and does not pad the seconds.
    EXPECT_EQ(DownloadTimeLine(DownloadTime{1, 5}), QStringLiteral("Time to download using a 28.8 modem:    1m 5s"));
}

TEST(PageFileKind, ChosenByTheCaptionsEnding)
{
    // Only .htm, .html and .shtml endings, in any case, are pages. .gif and .jpg are images but
    // .jpeg is not, and a caption that is no file path, such as Untitled:2, is an unsaved
    // document.
    const std::pair<const char*, PageFileKind> cases[] = {
        {"/w/index.htm", PageFileKind::Page},   {"/w/INDEX.HTML", PageFileKind::Page},
        {"/w/a.shtml", PageFileKind::Page},     {"/w/pic.GIF", PageFileKind::GifImage},
        {"/w/pic.jpg", PageFileKind::JpgImage}, {"/w/pic.jpeg", PageFileKind::Other},
        {"/w/page.asp", PageFileKind::Other},   {"Untitled:2", PageFileKind::Unsaved},
    };
    for (const auto& [caption, kind] : cases)
        EXPECT_EQ(PageFileKindOf(QString::fromLatin1(caption)), kind) << caption;
}

class PageStatisticsFiles : public testing::Test {
protected:
    // Writes the bytes under the temporary folder, making any subfolders first. The file closes
    // when f leaves scope, so its full size is on disk by the time the path is used.
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A page of exactly size bytes that names the given markup.
    QString page(const QString& name, const QByteArray& markup, qint64 size) const
    {
        // Pads with blanks up to size, so the markup must not be longer than size.
        QByteArray bytes = markup;
        bytes += QByteArray(size - bytes.size(), ' ');
        return file(name, bytes);
    }
    // The folder and everything in it is removed when the fixture ends.
    QTemporaryDir m_dir;
};

TEST_F(PageStatisticsFiles, PageWithoutImagesCountsItself)
{
    // 3600 bytes is 2 half-seconds, so 1 s. With no images the total equals the file size, and the
    // title comes trimmed of its blanks.
    const PageStatistics stats = ComputePageStatistics(page("p.htm", "<TITLE> Plain </TITLE>", 3600));
    EXPECT_EQ(stats.typeLine, QStringLiteral("File Type:     HTML Document"));
    EXPECT_EQ(stats.nameLine, QStringLiteral("File name:     ") + m_dir.filePath("p.htm"));
    EXPECT_EQ(stats.titleLine, QStringLiteral("Web Page Title:     Plain"));
    EXPECT_EQ(stats.sizeLine, QStringLiteral("File Size:     3600 bytes"));
    EXPECT_EQ(stats.totalLine, QStringLiteral("File size including all images contained within it:     3600 bytes"));
    EXPECT_EQ(stats.timeLine, QStringLiteral("Time to download using a 28.8 modem:    0m 1s"));
    // The modification time comes from the real file, so only the caption and that something
    // follows it are checked.
    EXPECT_TRUE(stats.modifiedLine.startsWith(QStringLiteral("Last Modified:     ")));
    EXPECT_GT(stats.modifiedLine.size(), QStringLiteral("Last Modified:     ").size());
    EXPECT_TRUE(stats.showPagePicture);
    EXPECT_FALSE(stats.showImagePicture);
}

TEST_F(PageStatisticsFiles, ImagesAddTheirSizesEveryTimeTheyAreNamed)
{
    // Image and background paths are resolved against the page's own folder.
    file("img/photo.gif", QByteArray(10000, 'x'));
    file("back.gif", QByteArray(5000, 'x'));
    const QString path = page("site.html",
                              "<BODY BACKGROUND=\"back.gif\"><IMG SRC=\"img/photo.gif\"><!-- <IMG SRC=\"back.gif\"> -->"
                              "<IMG SRC=\"missing.gif\"><IMG SRC=img/photo.gif><IMG SRC=\"img\\photo.gif\">",
                              1000);
    const PageStatistics stats = ComputePageStatistics(path);
    // 1000 + 5000 + 10000 twice (once through "\"): the comment, the missing and the unquoted add nothing.
    EXPECT_EQ(stats.totalBytes, 26000);
    EXPECT_EQ(stats.totalLine, QStringLiteral("File size including all images contained within it:     26000 bytes"));
    // 26000 / 1800 truncates to 14 half-seconds, which is 7 s.
    EXPECT_EQ(stats.timeLine, QStringLiteral("Time to download using a 28.8 modem:    0m 7s"));
    // gPageBytes holds the images and backgrounds alone: 26000 minus the page's 1000.
    EXPECT_EQ(gPageBytes, 25000);
    // A page with no TITLE leaves just the caption.
    EXPECT_EQ(stats.titleLine, QStringLiteral("Web Page Title:     "));
}

TEST_F(PageStatisticsFiles, SizesPastFourGigabytesAreCounted)
{
    QFile huge(m_dir.filePath("huge.gif"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // A sparse file of 5000000000 bytes; where the file system cannot resize to it, the test is
    // skipped rather than failed.
    if (!huge.resize(5'000'000'000LL))
        GTEST_SKIP() << "no sparse files here";
    huge.close();
    const PageStatistics stats = ComputePageStatistics(page("big.htm", "<IMG SRC=\"huge.gif\">", 1000));
    // The total must not wrap at 32 bits: it is the 5000000000-byte image plus the 1000-byte page.
    EXPECT_EQ(stats.totalBytes, 5'000'001'000LL);
    // 5000001000 / 1800 truncates to 2777778 half-seconds, which is 1388889 s, or 23148m 9s.
    EXPECT_EQ(stats.timeLine, QStringLiteral("Time to download using a 28.8 modem:    23148m 9s"));
}

TEST_F(PageStatisticsFiles, UnsavedDocumentShowsOnlyItsKindAndName)
{
    // The download globals are given leftover values to catch them leaking into this document's
    // lines.
    gDownloadMinutes = 7;
    gDownloadSeconds = 30;
    const PageStatistics stats = ComputePageStatistics(QStringLiteral("Untitled:2"));
    EXPECT_EQ(stats.typeLine, QStringLiteral("File Type:     HTML Document"));
    // The name line drops the :2 number of the caption.
    EXPECT_EQ(stats.nameLine, QStringLiteral("File name:     Untitled"));
    // No time of an earlier page is shown for it.
    for (const auto& [line, caption] : {std::pair{stats.titleLine, kPropTitleCaption}, {stats.sizeLine, kPropSizeCaption},
                                        {stats.modifiedLine, kPropModifyCaption}, {stats.totalLine, kPropTotalCaption},
                                        {stats.timeLine, kProp288Caption}})
        EXPECT_EQ(line, caption);
}

TEST_F(PageStatisticsFiles, UnreadablePageKeepsTheSizeLinesAtTheirCaptions)
{
    // The path is never written, so the page cannot be read.
    const QString path = m_dir.filePath("gone.htm");
    const PageStatistics stats = ComputePageStatistics(path);
    EXPECT_EQ(stats.unreadablePath, path);
    EXPECT_EQ(stats.titleLine, QStringLiteral("Web Page Title:     "));
    EXPECT_EQ(stats.sizeLine, kPropSizeCaption);
    EXPECT_EQ(stats.totalLine, kPropTotalCaption);
    EXPECT_EQ(stats.timeLine, kProp288Caption);
    // A total of -1 means no total could be worked out.
    EXPECT_EQ(stats.totalBytes, -1);
}

TEST_F(PageStatisticsFiles, ImagesAndOtherFilesUseTheirOwnSizeAndName)
{
    // For a non-page, the title and total lines stay empty and the file's own size feeds the time:
    // 7200 / 1800 = 4 half-seconds, which is 2 s.
    const QString gif = file("logo.gif", QByteArray(7200, 'x'));
    const PageStatistics image = ComputePageStatistics(gif);
    EXPECT_EQ(image.typeLine, QStringLiteral("File Type:     GIF Image"));
    EXPECT_EQ(image.nameLine, QStringLiteral("File name:     ") + gif);
    EXPECT_TRUE(image.titleLine.isEmpty());
    EXPECT_TRUE(image.totalLine.isEmpty());
    EXPECT_EQ(image.sizeLine, QStringLiteral("File Size:     7200 bytes"));
    EXPECT_EQ(image.timeLine, QStringLiteral("Time to download using a 28.8 modem:    0m 2s"));
    EXPECT_FALSE(image.showPagePicture);
    EXPECT_TRUE(image.showImagePicture);

    // An unknown kind still gets its size and time (3600 bytes gives 1 s) but neither picture.
    const QString asp = file("page.asp", QByteArray(3600, 'x'));
    const PageStatistics other = ComputePageStatistics(asp);
    EXPECT_EQ(other.typeLine, QStringLiteral("File Type:     Unknown"));
    EXPECT_FALSE(other.showPagePicture);
    EXPECT_FALSE(other.showImagePicture);
    EXPECT_TRUE(other.totalLine.isEmpty());
    EXPECT_EQ(other.timeLine, QStringLiteral("Time to download using a 28.8 modem:    0m 1s"));

    // The kind comes from the name alone, so a missing .jpg is still a JPG image, with its size
    // and time lines left at their captions.
    const PageStatistics missing = ComputePageStatistics(m_dir.filePath("none.jpg"));
    EXPECT_EQ(missing.typeLine, QStringLiteral("File Type:     JPG Image"));
    EXPECT_EQ(missing.sizeLine, kPropSizeCaption);
    EXPECT_EQ(missing.timeLine, kProp288Caption);
}

} // namespace
