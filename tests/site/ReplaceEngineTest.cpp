/*
 * Tests the replace engine at three levels: the text functions that count, replace and mark hits
 * and handle line ends; ProcessFile on one path; and ReplaceRun over a list of paths with its
 * report, recovery folder and hooks. The ReplaceFilesTest fixture gives each test a fresh
 * temporary folder and byte-exact write and read helpers, so every check compares the exact bytes
 * on disk. Run-level tests watch the order of syncs and renames through ScopedWriteFault and
 * SetWriteStopHookForTesting. They also use the fileDone, work and finishing hooks to collect
 * per-file results, progress, yields and the last steps, and to stop a run or open a file in the
 * middle of it.
 */
#include "site/ReplaceEngineWork.h"
#include "site/ReplaceEngine.h"

#include "platform/TextFile.h"

#include "support/DressedFiles.h"
#include "support/TestPlatform.h"
#include "support/ScopedLocale.h"
#include "support/OddFiles.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// --- Text ---------------------------------------------------------------------------------------

struct ReplaceCase {
    const char* text;
    const char* find;
    const char* replacement;
    bool matchCase;
    // Expected number of hits, which is checked against both ReplaceInText and CountInText.
    qint64 count;
    const char* result;
};

// Every case goes through ReplaceInText and CountInText alike, so the two must agree on the count
// in every row.
TEST(ReplaceInText, ReplacesEveryHitOnceLeftToRight)
{
    const std::vector<ReplaceCase> cases = {
        {"xyxy", "xy", "", false, 2, ""},            // adjacent hits all go with an empty replacement
        {"xxx", "x", "xx", false, 3, "xxxxxx"},      // the replacement is never searched again
        {"aaa", "aa", "b", false, 1, "ba"},          // hits do not overlap
        {"xy XY xY Xy", "Xy", "-", false, 4, "- - - -"},
        {"xy XY xY Xy", "Xy", "-", true, 1, "xy XY xY -"},
        {"Stra\u00dfe STRASSE", "\u00df", "ss", false, 1, "Strasse STRASSE"}, // one character for one
        {"no hit here", "zz", "y", false, 0, "no hit here"},
        {"anything", "", "y", false, 0, "anything"}, // an empty find text finds nothing
        {"", "x", "y", false, 0, ""},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TextReplacement r = ReplaceInText(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                                                QString::fromUtf8(c.replacement), c.matchCase);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.text, QString::fromUtf8(c.result));
        EXPECT_EQ(CountInText(QString::fromUtf8(c.text), QString::fromUtf8(c.find), c.matchCase), c.count);
    }
}

// 40000 hits overflow a 16-bit count; the case-insensitive "A" matches each lowercase a, and each
// hit becomes two characters, so the text grows to 80000.
TEST(ReplaceInText, CountsPastTheSixteenBitRange)
{
    const QString text(40000, QLatin1Char('a'));
    const TextReplacement r = ReplaceInText(text, QStringLiteral("A"), QStringLiteral("bb"), false);
    EXPECT_EQ(r.count, 40000);
    EXPECT_EQ(r.text, QString(80000, QLatin1Char('b')));
    EXPECT_EQ(CountInText(text + text, QStringLiteral("a"), true), 80000);
}

// Unlike ReplaceInText, MarkingHits reports overlapping hits: "aaaa" with "aa" gives a hit at
// every start 0, 1 and 2 rather than two hits.
TEST(MarkingHits, FindsOverlappingHitsAndAlwaysEnds)
{
    EXPECT_EQ(MarkingHits("aaaa", "aa", true), (QList<qint64>{0, 1, 2}));
    EXPECT_EQ(MarkingHits("Xy xY", "xy", false), (QList<qint64>{0, 3}));
    EXPECT_EQ(MarkingHits("Xy xY", "xy", true), QList<qint64>{});
    EXPECT_EQ(MarkingHits("text", "", false), QList<qint64>{});
    // The page writers' tag texts, which the document search passes over silently.
    const QString page = "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<body x>\r\n</HTML>";
    // Positions count every character including CR LF: 8 for "<HTML>\r\n", 8 for the HEAD line, 18
    // for the TITLE line and 9 for "</HEAD>\r\n" put <BODY at 43, and its 8-character line puts
    // the lowercase <body at 51.
    EXPECT_EQ(MarkingHits(page, "<BODY", false), (QList<qint64>{43, 51}));
    EXPECT_EQ(MarkingHits(page, "<BODY", true), QList<qint64>{43});
    EXPECT_EQ(MarkingHits(page, "<TITLE>", false), QList<qint64>{16});
    EXPECT_EQ(MarkingHits(page, "</HEAD>", false), QList<qint64>{34});
    EXPECT_EQ(MarkingHits(page, "<HEAD>", false), QList<qint64>{8});
    EXPECT_EQ(MarkingHits("<HTML></HTML>", "<BODY", false), QList<qint64>{});
}

// LineEndOf gives the first line end the text holds, with a lone CR at the very end counting as
// CR, and CR LF when the text has no line end; WithLineEnds turns CR LF, CR and LF alike into the
// one given.
TEST(LineEnds, TheFirstLineEndOfATextIsItsStyle)
{
    EXPECT_EQ(LineEndOf("a\nb\r\nc"), "\n");
    EXPECT_EQ(LineEndOf("a\r\nb\nc"), "\r\n");
    EXPECT_EQ(LineEndOf("a\rb"), "\r");
    EXPECT_EQ(LineEndOf("a\r"), "\r");
    EXPECT_EQ(LineEndOf("one line"), "\r\n");
    EXPECT_EQ(WithLineEnds("a\r\nb\rc\nd", "\n"), "a\nb\nc\nd");
    EXPECT_EQ(WithLineEnds("a\nb", "\r\n"), "a\r\nb");
    EXPECT_EQ(WithLineEnds("plain", "\n"), "plain");
}

// --- Files --------------------------------------------------------------------------------------

class ReplaceFilesTest : public testing::Test {
protected:
    // Every test writes into m_dir, so an invalid temporary folder stops the test before any file
    // is made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Writes the bytes exactly, truncating any earlier content; a failed open is recorded as a
    // test failure but the path is still returned.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // Gives a marker text rather than empty bytes when the file cannot be opened, so a missing
    // file never equals an expected empty content.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    // matchCase defaults to false, so tests pass it only when case matters.
    static ReplaceRequest request(const QString& find, const QString& replacement, ReplaceMode mode,
                                  bool matchCase = false)
    {
        return ReplaceRequest{find, replacement, matchCase, mode};
    }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    // The report lives in the test folder, so it appears in any listing of that folder.
    QString reportPath() const { return folder() + kReplaceReportName; }

    QTemporaryDir m_dir;
};

// "Cat cat CAT cAt" gives 4 hits ignoring case and 1 for each exact spelling; the unchanged
// modification time shows Find never rewrites the file.
TEST_F(ReplaceFilesTest, FindCountsWithAndWithoutMatchCaseAndWritesNothing)
{
    const QByteArray page = "<P>Cat cat CAT</P>\r\n<P>cAt</P>\r\n";
    const QString path = write("a.htm", page);
    const QDateTime before = QFileInfo(path).lastModified();
    EXPECT_EQ(ProcessFile(path, request("cat", "dog", ReplaceMode::Find)).count, 4);
    EXPECT_EQ(ProcessFile(path, request("cat", "dog", ReplaceMode::Find, true)).count, 1);
    EXPECT_EQ(ProcessFile(path, request("CAT", "dog", ReplaceMode::Find, true)).count, 1);
    EXPECT_EQ(read(path), page);
    EXPECT_EQ(QFileInfo(path).lastModified(), before);
}

TEST_F(ReplaceFilesTest, ReplaceChangesOnlyTheHitsAndKeepsTheLineEnds)
{
    // No CR LF is added at the end, and a replacement's line break takes the file's own line end.
    const QString lf = write("lf.htm", "<P>old</P>\n<P>old</P>");
    const QString crlf = write("crlf.htm", "<P>old</P>\r\n<P>old</P>\r\n");
    // The replacement holds CR LF; it is written as LF in lf.htm and stays CR LF in crlf.htm, and
    // neither file gains a final line end.
    const ReplaceRequest r = request("old", "new\r\nline", ReplaceMode::Replace);
    FileResult result = ProcessFile(lf, r);
    EXPECT_EQ(result.outcome, FileOutcome::Searched);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(read(lf), "<P>new\nline</P>\n<P>new\nline</P>");
    EXPECT_EQ(ProcessFile(crlf, r).count, 2);
    EXPECT_EQ(read(crlf), "<P>new\r\nline</P>\r\n<P>new\r\nline</P>\r\n");

    // A find text with a line break finds it in a file of either kind.
    const QString lines = write("lines.htm", "a\nb\na\nb\n");
    // The find text's CR LF matches the LF of this file, so both "a\nb" pairs are hits and each
    // becomes "c".
    EXPECT_EQ(ProcessFile(lines, request("a\r\nb", "c", ReplaceMode::Replace)).count, 2);
    EXPECT_EQ(read(lines), "c\nc\n");
}

// A find text of several lines is counted alike by Find and by Replace, whatever the file's line ends.
TEST_F(ReplaceFilesTest, FindCountsALineBreakAsReplaceDoesInEveryKindOfFile)
{
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    // One file per line-end style, including CR alone, each holding the two-line text twice.
    const Row rows[] = {
        {"lf.htm", "<P>a</P>\n<P>b</P>\n<P>a</P>\n<P>b</P>\n"},
        {"crlf.htm", "<P>a</P>\r\n<P>b</P>\r\n<P>a</P>\r\n<P>b</P>\r\n"},
        {"cr.htm", "<P>a</P>\r<P>b</P>\r<P>a</P>\r<P>b</P>\r"},
    };
    // The find text is written with CR LF whatever the file uses; Find must count the same 2 hits
    // as Replace and leave the bytes untouched.
    const QString twoLines = QStringLiteral("</P>\r\n<P>b");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write(row.name, row.bytes);
        EXPECT_EQ(ProcessFile(path, request(twoLines, "", ReplaceMode::Find)).count, 2);
        EXPECT_EQ(read(path), row.bytes);
        EXPECT_EQ(ProcessFile(path, request(twoLines, "", ReplaceMode::Replace)).count, 2);
    }
}

TEST_F(ReplaceFilesTest, ReplaceKeepsTheEncodingAndThePermissions)
{
    // latin.htm holds bytes that are not valid UTF-8, and utf8.htm starts with a UTF-8 byte order
    // mark; both must come back with only the hit changed.
    const QString latin = write("latin.htm", "caf\xe9 old \x93quoted\x94");
    const QString utf8 = write("utf8.htm", "\xef\xbb\xbf" "caf\xc3\xa9 old");
    // A permission set the write must keep exactly, checked under the mask below.
    QFile::setPermissions(latin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const ReplaceRequest r = request("old", "new", ReplaceMode::Replace);
    EXPECT_EQ(ProcessFile(latin, r).count, 1);
    EXPECT_EQ(ProcessFile(utf8, r).count, 1);
    EXPECT_EQ(read(latin), "caf\xe9 new \x93quoted\x94");
    EXPECT_EQ(read(utf8), "\xef\xbb\xbf" "caf\xc3\xa9 new");
    EXPECT_EQ(QFile::permissions(latin) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"latin.htm", "utf8.htm"})); // no temporary file left behind
}

// The link itself is passed; afterwards it must still be a symbolic link, and the change must land
// in its target.
TEST_F(ReplaceFilesTest, ASymbolicLinkStaysALinkToTheChangedFile)
{
    const QString target = write("target.htm", "old");
    const QString link = m_dir.filePath("link.htm");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(ProcessFile(link, request("old", "new", ReplaceMode::Replace)).count, 1);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(target), "new");
}

TEST_F(ReplaceFilesTest, AFileWithTheLongestNameCanBeReplaced)
{
    // 250 characters plus ".htm" makes a 254-character name.
    const QString path = write(QString(250, QLatin1Char('n')) + ".htm", "old");
    const FileResult result = ProcessFile(path, request("old", "new", ReplaceMode::Replace));
    EXPECT_EQ(result.outcome, FileOutcome::Searched) << result.error.toStdString();
    EXPECT_EQ(read(path), "new");
}

// The hit is still counted in the result though nothing is written; the report line shows 0 and
// the reason instead.
TEST_F(ReplaceFilesTest, AReadOnlyFileIsReportedAndLeftWhole)
{
    const QString path = write("locked.htm", "old text");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const FileResult result = ProcessFile(path, request("old", "new", ReplaceMode::Replace));
    EXPECT_EQ(result.outcome, FileOutcome::ReadOnly);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(CountText(result), "Read only file: not replaced");
    // A report line is the count, three spaces and the path, then three spaces and the reason in
    // parentheses, starting lowercase.
    EXPECT_EQ(ReportLine(result), " 0   " + path + "   (read only file: not replaced)");
    EXPECT_EQ(read(path), "old text");
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Finding in it is no problem.
    EXPECT_EQ(ProcessFile(path, request("old", "new", ReplaceMode::Find)).outcome, FileOutcome::Searched);
}

// Both files have no hit; other.htm is made owner-read-only, so an attempt to write it would give
// ReadOnly, and Searched shows no write was tried.
TEST_F(ReplaceFilesTest, FilesWithoutHitsAreNotWritten)
{
    const QString empty = write("empty.htm", "");
    const QString other = write("other.htm", "nothing to see");
    QFile::setPermissions(other, QFileDevice::ReadOwner); // would be refused if it were written
    for (const QString& path : {empty, other}) {
        const FileResult result = ProcessFile(path, request("old", "new", ReplaceMode::Replace));
        EXPECT_EQ(result.outcome, FileOutcome::Searched);
        // The count text of a file without hits is the number with a leading space.
        EXPECT_EQ(CountText(result), " 0");
    }
    EXPECT_EQ(read(empty), "");
    EXPECT_EQ(read(other), "nothing to see");
}

TEST_F(ReplaceFilesTest, AFileOpenInTheEditorIsRefusedByReplaceOnly)
{
    const QString path = write("open.htm", "old old");
    // isOpen stands in for the editor's list of open documents; only this one path counts as open.
    const auto isOpen = [&](const QString& p) { return p == path; };
    const FileResult refused = ProcessFile(path, request("old", "new", ReplaceMode::Replace), isOpen);
    EXPECT_EQ(refused.outcome, FileOutcome::OpenInEditor);
    EXPECT_EQ(CountText(refused), "Open in Quorvan: not replaced");
    EXPECT_EQ(ReportLine(refused), " 0   " + path + "   (open in Quorvan: not replaced)");
    EXPECT_EQ(read(path), "old old");
    // Find still counts both hits in the open file.
    EXPECT_EQ(ProcessFile(path, request("old", "new", ReplaceMode::Find), isOpen).count, 2);
}

TEST_F(ReplaceFilesTest, MissingFilesAndFoldersCannotBeOpened)
{
    // A folder named like a page, so the engine must tell it from a file.
    QDir(m_dir.path()).mkdir("folder.htm");
    const std::pair<QString, QString> rows[] = {
        {m_dir.filePath("missing.htm"), "File could not be opened: it does not exist"},
        {m_dir.filePath("folder.htm"), "File could not be opened: it is a folder, not a file"},
    };
    for (const auto& [path, shown] : rows) {
        const FileResult result = ProcessFile(path, request("x", "y", ReplaceMode::Replace));
        EXPECT_EQ(result.outcome, FileOutcome::Unreadable);
        EXPECT_EQ(CountText(result), shown);
    }
    // Processing a missing path must not create it.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("missing.htm")));
}

// --- What a replace keeps ------------------------------------------------------------------------

// Runs a Replace over paths and returns each file's result, in order.
QList<FileResult> replaceAll(const QStringList& paths, const QString& find, const QString& replacement,
                             const QString& report = {})
{
    QList<FileResult> results;
    // Every run here matches case; the empty last argument is the run's time.
    ReplaceRun run(ReplaceRequest{find, replacement, true, ReplaceMode::Replace}, paths, report, {});
    ReplaceRun::Hooks hooks;
    hooks.fileDone = [&](const FileResult& r) { results << r; };
    // A normal Replace run returns true; the hook only collects each file's result in the order
    // the run gives them.
    EXPECT_TRUE(run.run(hooks));
    return results;
}

// Wraps stat so tests can compare inode, link count, owner and mode; a failed stat is recorded
// with its path and gives zeroed fields.
struct stat statusOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// The inode of a.htm must stay the same and both names must keep one file with link count 2, so
// the file is written in place rather than swapped for a new one.
TEST_F(ReplaceFilesTest, BothNamesOfAHardLinkShowTheNewText)
{
    const QString a = write("a.htm", "old text");
    const QString b = m_dir.filePath("b.htm");
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    ::chmod(QFile::encodeName(a).constData(), 0640);
    const ino_t inode = statusOf(a).st_ino;
    const QList<FileResult> results = replaceAll({a}, "old", "new");
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].outcome, FileOutcome::Searched) << results[0].error.toStdString();
    EXPECT_EQ(read(a), "new text");
    EXPECT_EQ(read(b), "new text");
    EXPECT_EQ(statusOf(a).st_ino, inode);
    EXPECT_EQ(statusOf(b).st_nlink, 2u);
    // The exact mode set by chmod must survive the write.
    EXPECT_EQ(statusOf(a).st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.htm", "b.htm"}));
}

// A page with a second name is written in place from the new content the run kept aside; grown by
// its replacements past the size of a page the program opens, it is still written whole.
TEST_F(ReplaceFilesTest, APageWrittenInPlaceThatGrowsPastTheOpenLimitIsWrittenWhole)
{
    const QByteArray line = "<P>old</P>\r\n";
    // The file is 5/8 of kMaxOpenFileBytes in 12-byte lines; each replacement adds 8 bytes, making
    // lines of 20, so the file grows by 20/12 to about 1.04 times the limit, which the ASSERT_GT
    // below confirms.
    const qsizetype lines = kMaxOpenFileBytes * 5 / 8 / line.size();
    const QString a = write("a.htm", line.repeated(lines));
    const QString b = m_dir.filePath("b.htm");
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
    const ino_t inode = statusOf(a).st_ino;
    const QList<FileResult> results = replaceAll({a}, "old", "old and new");
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].outcome, FileOutcome::Searched) << results[0].error.toStdString();
    EXPECT_EQ(results[0].count, lines);
    const QByteArray expected = QByteArray("<P>old and new</P>\r\n").repeated(lines);
    ASSERT_GT(expected.size(), kMaxOpenFileBytes);
    const QByteArray written = read(a);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "the page holds its new content whole";
    // b.htm shares the inode, so its size shows that the second name sees the whole new content.
    EXPECT_EQ(statusOf(a).st_ino, inode) << "written in place";
    EXPECT_EQ(statusOf(b).st_size, expected.size());
}

// Only the superuser can hand a file to another uid and gid; the run must keep that owner, that
// group and the exact mode.
TEST_F(ReplaceFilesTest, AFileOfAnotherOwnerStaysTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can replace in a file of another owner";
    const QString page = write("theirs.htm", "old text");
    ASSERT_EQ(::chown(QFile::encodeName(page).constData(), 65534, 65534), 0);
    ::chmod(QFile::encodeName(page).constData(), 0664);
    const QList<FileResult> results = replaceAll({page}, "old", "new");
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].outcome, FileOutcome::Searched) << results[0].error.toStdString();
    EXPECT_EQ(read(page), "new text");
    EXPECT_EQ(statusOf(page).st_uid, 65534u);
    EXPECT_EQ(statusOf(page).st_gid, 65534u);
    EXPECT_EQ(statusOf(page).st_mode & 07777, 0664u);
}

// MakeDressedPage gives an empty path when this file system cannot hold a dress, which skips the
// whole test; IdentityOf is compared before and after for every page.
TEST_F(ReplaceFilesTest, ReplaceKeepsEveryAttributeAclAndTheExactMode)
{
    const QList<PageDress> dresses = PageDresses();
    QStringList pages;
    QList<PageIdentity> before;
    for (const PageDress& dress : dresses) {
        pages << MakeDressedPage(m_dir.path(), dress, "page.htm", "<P>old text</P>\r\n");
        if (pages.last().isEmpty())
            GTEST_SKIP() << "the file system here keeps no ACLs or user attributes";
        before << IdentityOf(pages.last());
    }
    const QList<FileResult> results = replaceAll(pages, "old", "new");
    ASSERT_EQ(results.size(), pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(dresses[i].name);
        EXPECT_EQ(results[i].outcome, FileOutcome::Searched) << results[i].error.toStdString();
        EXPECT_EQ(read(pages[i]), "<P>new text</P>\r\n");
        EXPECT_EQ(IdentityOf(pages[i]), before[i]);
    }
}

TEST_F(ReplaceFilesTest, AWritableFileInAFolderThatTakesNoNewFilesIsReplaced)
{
    // An ordinary user's right (as the superuser, a child that has given it up).
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The page's own folder is later made mode 0555, so no new file can be made beside the page
    // while the page itself stays writable.
    const QString folder = m_dir.filePath("locked");
    QDir().mkpath(folder);
    const QString page = folder + "/page.htm";
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old text");
    }
    const QString recovery = m_dir.filePath("recovery");
    QDir().mkpath(recovery);
    for (const QString& path : {page, folder, recovery})
        GiveToOrdinaryUser(path);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    // The run happens under RunAsOrdinaryUser and its outcome comes back as an int; -1 means
    // fileDone was never called.
    const int outcome = RunAsOrdinaryUser([&] {
        ReplaceRun run(ReplaceRequest{"old", "new", true, ReplaceMode::Replace}, {page}, {}, {});
        run.setRecoveryFolder(recovery);
        int seen = -1;
        ReplaceRun::Hooks hooks;
        hooks.fileDone = [&](const FileResult& r) { seen = int(r.outcome); };
        run.run(hooks);
        return seen;
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(FileOutcome(outcome), FileOutcome::Searched);
    EXPECT_EQ(read(page), "new text");
    // Only the page remains in the locked folder, and the recovery folder stays empty.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"});
    EXPECT_TRUE(QDir(recovery).isEmpty());
}

TEST_F(ReplaceFilesTest, AWindows1252PageKeepsItsEncodingAndGetsReferencesForWhatItLacks)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QString replacement;
        QByteArray after;
        bool written;
    };
    // In a single-byte page a character the encoding holds is written as its byte and one it lacks
    // as a numeric reference; in a script, a .js file or a SCRIPT element, a reference would show
    // as it is written, so the file is left and the count text gives the reason.
    const Row rows[] = {
        {"page.htm", "caf\xe9 \x93q\x94\r\n", QStringLiteral("\u20AC and \u2603"), "caf\xe9 \x93\x80 and &#9731;\x94\r\n", true},
        {"fits.htm", "caf\xe9 \x93q\x94", QStringLiteral("\u00FC"), "caf\xe9 \x93\xfc\x94", true},
        {"wide.htm", "\x93q\x94", QStringLiteral("\U0001F600"), "\x93&#128512;\x94", true},
        // A script would show a reference as it is written: the file is left as it was.
        {"code.js", "var s = \"caf\xe9 q\";", QStringLiteral("\u2603"), "var s = \"caf\xe9 q\";", false},
        {"inline.htm", "<SCRIPT>caf\xe9 q</SCRIPT>", QStringLiteral("\u2603"), "<SCRIPT>caf\xe9 q</SCRIPT>", false},
        // UTF-8 and UTF-16 pages take any character.
        {"utf8.htm", "caf\xc3\xa9 q", QStringLiteral("\u2603"), "caf\xc3\xa9 \xe2\x98\x83", true},
        {"utf16.htm", QByteArray("\xff\xfeq\0", 4), QStringLiteral("\u2603"), QByteArray("\xff\xfe\x03\x26", 4), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write(row.name, row.bytes);
        const QList<FileResult> results = replaceAll({path}, "q", row.replacement);
        ASSERT_EQ(results.size(), 1);
        // Hex dumps show exactly which bytes differ.
        EXPECT_EQ(QString::fromLatin1(read(path).toHex(' ')), QString::fromLatin1(row.after.toHex(' ')));
        EXPECT_EQ(CountText(results[0]), row.written ? QStringLiteral(" 1")
                                                     : QStringLiteral("Not replaced: the replacement holds characters "
                                                                      "that Windows-1252, the encoding of the file, "
                                                                      "has no place for"));
        if (!row.written)
            EXPECT_TRUE(results[0].error.contains("Windows-1252")) << results[0].error.toStdString();
    }
}

// A replace text holding a NUL (pasted into the box) writes U+FFFD in its place, as the editor
// does: a NUL byte would make every changed file, and the report, no text the editor opens.
TEST_F(ReplaceFilesTest, ANulInTheReplaceTextIsWrittenAsAReplacementCharacter)
{
    // The replacement is "3" followed by a NUL character.
    const QString withNul = QStringLiteral("3") + QChar(0);
    struct Row {
        const char* name;
        QByteArray bytes;
        QByteArray after;
    };
    // The expected bytes show what takes the NUL's place in each encoding: UTF-8 bytes, a numeric
    // reference in the HTML page, a UTF-16 unit after the byte order mark.
    const Row rows[] = {
        {"utf8.htm", "caf\xc3\xa9 q", "caf\xc3\xa9 3\xef\xbf\xbd"},
        {"latin.htm", "caf\xe9 q", "caf\xe9 3&#65533;"},
        {"utf16.htm", QByteArray("\xff\xfeq\0", 4), QByteArray("\xff\xfe" "3\0\xfd\xff", 6)},
        // A text file of Windows-1252 has no place for it: it is left as it was, and says so.
        {"latin.txt", "caf\xe9 q", "caf\xe9 q"},
    };
    QStringList paths;
    for (const Row& row : rows)
        paths << write(row.name, row.bytes);
    const QList<FileResult> results = replaceAll(paths, "q", withNul, reportPath());
    ASSERT_EQ(results.size(), 4);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(QString::fromLatin1(read(paths[i]).toHex(' ')), QString::fromLatin1(rows[i].after.toHex(' ')));
        FileError error;
        // Every file, changed or not, must still be accepted by ReadTextFile with
        // NotTextFiles::Refused.
        EXPECT_TRUE(ReadTextFile(paths[i], &error, NotTextFiles::Refused)) << error.cause().toStdString();
    }
    EXPECT_EQ(results[3].outcome, FileOutcome::WriteFailed);
    const QByteArray report = read(reportPath());
    EXPECT_FALSE(report.contains('\0'));
    // The WITH line of the report shows the same bytes the UTF-8 page received.
    EXPECT_TRUE(report.contains("WITH THIS TEXT: 3\xef\xbf\xbd\r\n")) << report.toStdString();
}

// The new contents reach the disk before any file is replaced by them, so that a power failure
// leaves each file wholly old or wholly new; the replacements are synced after.
TEST_F(ReplaceFilesTest, TheNewContentsAreSyncedBeforeAnyFileIsReplaced)
{
    const QStringList pages{write("a.htm", "old"), write("b.htm", "old"), write("c.htm", "old")};
    // Joins the three files' current contents, so each logged sync shows what was on disk at that
    // moment.
    const auto contents = [&] {
        QStringList now;
        for (const QString& page : pages)
            now << QString::fromUtf8(read(page));
        return now.join(' ');
    };
    QStringList steps;
    // Returning 0 lets every sync go ahead; the callback only records the contents at the data
    // sync and the closing sync.
    const ScopedWriteFault watch([&](WriteFaultPoint point, const QString&) {
        if (point == WriteFaultPoint::DataSync)
            steps << "data synced: " + contents();
        if (point == WriteFaultPoint::ClosingSync)
            steps << "closing sync: " + contents();
        return 0;
    });
    // Logs each rename; the hook is cleared after the run so later tests do not keep logging.
    SetWriteStopHookForTesting([&](WriteStopPoint point) {
        if (point == WriteStopPoint::BeforeRename)
            steps << "rename";
    });
    const QList<FileResult> results = replaceAll(pages, "old", "new");
    SetWriteStopHookForTesting({});
    ASSERT_EQ(results.size(), 3);
    for (const FileResult& result : results)
        EXPECT_EQ(CountText(result), " 1") << result.error.toStdString();
    // One data sync while every file is still old, one rename per file, then one closing sync once
    // all three are new.
    EXPECT_EQ(steps, (QStringList{"data synced: old old old", "rename", "rename", "rename", "closing sync: new new new"}));
}

// However many files it changes, a run syncs its marker as it is made, the new contents once, the
// replaced files once, and then its report once: nothing is synced a file at a time.
TEST_F(ReplaceFilesTest, ARunSyncsItsMarkerItsFilesAndItsReportOnceEach)
{
    QStringList pages;
    // 20 files, so a sync made per file would show up as repeated entries.
    for (int i = 0; i < 20; ++i)
        pages << write(QStringLiteral("p%1.htm").arg(i), "old");
    QStringList syncs;
    const ScopedWriteFault watch([&](WriteFaultPoint point, const QString& path) {
        if (point == WriteFaultPoint::MarkerSync)
            syncs << (QFileInfo(path).isDir() ? "marker's folder" : "marker");
        if (point == WriteFaultPoint::DataSync)
            syncs << "new contents";
        if (point == WriteFaultPoint::ClosingSync)
            syncs << "replaced files";
        // Counts report lines holding three spaces and the folder path; 20 means every file's line
        // is in the report by the time it is synced.
        if (point == WriteFaultPoint::ReportSync)
            syncs << "report: " + QString::number(read(reportPath()).count("   " + folder().toUtf8()));
        // Any sync from NewFileSync through RecoverySync would add "another" and fail the expected
        // list.
        if (point >= WriteFaultPoint::NewFileSync && point <= WriteFaultPoint::RecoverySync)
            syncs << "another";
        return 0;
    });
    const QList<FileResult> results = replaceAll(pages, "old", "new", reportPath());
    ASSERT_EQ(results.size(), 20);
    EXPECT_EQ(syncs, (QStringList{"marker", "marker's folder", "new contents", "replaced files", "report: 20"}));
    EXPECT_EQ(read(pages.last()), "new");
}

TEST_F(ReplaceFilesTest, AFileAnotherProgramChangesBeforeItIsReplacedKeepsThatChange)
{
    const QString a = write("a.htm", "old");
    const QString b = write("b.htm", "old");
    // At the data sync, after the run has read b.htm, text is appended to it as another program
    // saving would.
    const ScopedWriteFault otherProgram([&](WriteFaultPoint point, const QString&) {
        if (point == WriteFaultPoint::DataSync) {
            QFile saved(b);
            EXPECT_TRUE(saved.open(QIODevice::WriteOnly | QIODevice::Append));
            saved.write(" and more");
        }
        return 0;
    });
    const QList<FileResult> results = replaceAll({a, b}, "old", "new");
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(CountText(results[0]), " 1");
    // The run finds b.htm changed since it was read, keeps the other program's text, and still
    // replaces a.htm.
    EXPECT_EQ(CountText(results[1]), "File could not be saved: it was changed by another program during the run");
    EXPECT_EQ(read(a), "new");
    EXPECT_EQ(read(b), "old and more");
    // No temporary file is left for the refused file either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.htm", "b.htm"}));
}

TEST_F(ReplaceFilesTest, AFileIsChangedOnceHoweverManyOfItsNamesAreListed)
{
    const QString target = write("target.htm", "FINDME");
    const QString link = m_dir.filePath("link.htm");
    ASSERT_TRUE(QFile::link(target, link));
    const QString hard = m_dir.filePath("zz second name.htm");
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(hard).constData()), 0);
    const QString other = write("other.htm", "FINDME");
    // The symbolic link comes first, so the target and its hard link are both named as the same
    // file as link.htm and reported with 0.
    const QList<FileResult> results = replaceAll({link, other, target, hard}, "FINDME", "FINDME-NEW", reportPath());
    EXPECT_EQ(read(target), "FINDME-NEW");
    EXPECT_EQ(read(other), "FINDME-NEW");
    ASSERT_EQ(results.size(), 4);
    EXPECT_EQ(CountText(results[0]), " 1");
    EXPECT_EQ(CountText(results[1]), " 1");
    EXPECT_EQ(CountText(results[2]), "Same file as link.htm");
    EXPECT_EQ(CountText(results[3]), "Same file as link.htm");
    EXPECT_TRUE(QString::fromUtf8(read(reportPath()))
                    .endsWith("\r\n 1   " + link + "\r\n 1   " + other + "\r\n 0   " + target + "   (same file as link.htm)\r\n"
                              + " 0   " + hard + "   (same file as link.htm)\r\n"));
}

TEST_F(ReplaceFilesTest, NamesThatAreNotUtf8OrHoldALineBreakAreReplacedAndReportedOnOneLine)
{
    const QByteArray folder = QFile::encodeName(m_dir.path());
    // One name is not valid UTF-8, one holds a line break, one holds quotes and one holds a tab.
    const QByteArray rawNames[] = {"caf\xe9.htm", "two\nlines.htm", "\"quoted\".htm", "tab\there.htm"};
    QStringList paths;
    std::vector<std::unique_ptr<RawNamedFile>> files;
    for (const QByteArray& raw : rawNames) {
        files.push_back(std::make_unique<RawNamedFile>(folder + '/' + raw, "old"));
        // RawNamedFile makes each file under its raw byte name, and DecodeFileName gives the path
        // the run is handed.
        paths << DecodeFileName(folder + '/' + raw);
    }
    const QList<FileResult> results = replaceAll(paths, "old", "new", reportPath());
    for (const QByteArray& raw : rawNames) {
        const int fd = ::open((folder + '/' + raw).constData(), O_RDONLY);
        ASSERT_GE(fd, 0) << raw.toStdString();
        // The zeroed buffer ends the text after the 3 bytes read, so QByteArray(buffer) is exactly
        // the content.
        char buffer[8] = {};
        EXPECT_EQ(::read(fd, buffer, sizeof buffer), 3);
        ::close(fd);
        EXPECT_EQ(QByteArray(buffer), "new") << raw.toStdString();
    }
    ASSERT_EQ(results.size(), 4);
    for (const FileResult& r : results)
        EXPECT_EQ(CountText(r), " 1") << r.error.toStdString();
    const QString dir = m_dir.path();
    // Names that are not UTF-8 or hold a control character are quoted and escaped so each stays on
    // one report line; a name that only holds quotes is written as it is.
    EXPECT_TRUE(QString::fromUtf8(read(reportPath()))
                    .endsWith("\r\n 1   \"" + dir + "/caf\\xE9.htm\"\r\n"
                              + " 1   \"" + dir + "/two\\nlines.htm\"\r\n"
                              + " 1   " + dir + "/\"quoted\".htm\r\n"
                              + " 1   \"" + dir + "/tab\\there.htm\"\r\n"))
        << read(reportPath()).toStdString();
    // No file with ".qv" in its name may be left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".qv").size(), 0);
}

// --- Report and runs ----------------------------------------------------------------------------

TEST(ReplaceReport, HeaderHasTheDateTheTimeAndBothTexts)
{
    // EnglishLocale makes the day and month names English and the time a 12-hour one.
    const EnglishLocale english;
    const QDateTime when(QDate(2026, 12, 13), QTime(21, 4, 5));
    const QStringList header =
        ReportHeader(when, ReplaceRequest{"old\r\ntext", "new", false, ReplaceMode::Replace});
    const QString stars(82, QLatin1Char('*'));
    // Two empty lines, 82 stars, the title, stars, both texts and an empty line; a find text of
    // two lines keeps its CR LF.
    EXPECT_EQ(header, (QStringList{"", "", stars, "GLOBAL REPLACE REPORT FOR Sunday, Dec 13 2026 at 09:04:05 PM",
                                   stars, "REPLACE THIS TEXT: old\r\ntext", "WITH THIS TEXT: new", ""}));
    // A default request; half past midnight shows as 12:30:00 AM.
    EXPECT_EQ(ReportHeader(QDateTime(QDate(1998, 4, 1), QTime(0, 30, 0)), {})[3],
              "GLOBAL REPLACE REPORT FOR Wednesday, Apr 1 1998 at 12:30:00 AM");
}

TEST_F(ReplaceFilesTest, TwoReplaceRunsAppendTwoSectionsAndFindWritesNone)
{
    const EnglishLocale english;
    const QString a = write("a.htm", "old old");
    const QString b = write("b.htm", "nothing");
    const QDateTime when(QDate(1998, 4, 1), QTime(13, 5, 9));
    QList<FileResult> seen;
    ReplaceRun::Hooks hooks;
    hooks.fileDone = [&](const FileResult& r) { seen << r; };

    // A Find run does not write the report even when given a path for it.
    ReplaceRun find(request("old", "new", ReplaceMode::Find), {a, b}, reportPath(), when);
    EXPECT_TRUE(find.run(hooks));
    EXPECT_FALSE(QFileInfo::exists(reportPath()));
    EXPECT_EQ(read(a), "old old");

    ReplaceRun first(request("old", "new", ReplaceMode::Replace), {a, b}, reportPath(), when);
    EXPECT_TRUE(first.run(hooks));
    // The second run, a minute later, lists b.htm first and turns each "new" that the first run
    // wrote into "newer".
    ReplaceRun second(request("new", "newer", ReplaceMode::Replace), {b, a}, reportPath(), when.addSecs(60));
    EXPECT_TRUE(second.run(hooks));
    EXPECT_EQ(read(a), "newer newer");

    // Two results for each of the three runs, in order, so the last is a.htm from the second
    // Replace.
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen[0].count, 2);
    EXPECT_EQ(seen[5].path, a);
    const QString stars(82, QLatin1Char('*'));
    const QString report = QString::fromUtf8(read(reportPath()));
    // Each run appends its own section, and the file lines follow the order the paths were given.
    EXPECT_EQ(report, "\r\n\r\n" + stars + "\r\nGLOBAL REPLACE REPORT FOR Wednesday, Apr 1 1998 at 01:05:09 PM\r\n"
                          + stars + "\r\nREPLACE THIS TEXT: old\r\nWITH THIS TEXT: new\r\n\r\n"
                          + " 2   " + a + "\r\n 0   " + b + "\r\n"
                          + "\r\n\r\n" + stars + "\r\nGLOBAL REPLACE REPORT FOR Wednesday, Apr 1 1998 at 01:06:09 PM\r\n"
                          + stars + "\r\nREPLACE THIS TEXT: new\r\nWITH THIS TEXT: newer\r\n\r\n"
                          + " 0   " + b + "\r\n 2   " + a + "\r\n");
}

TEST_F(ReplaceFilesTest, AReportThatIsAPipeOrALinkElsewhereIsNotWritten)
{
    const QString a = write("a.htm", "old");
    QTemporaryDir other;
    const QString elsewhere = other.filePath("precious.txt");
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // FifoWatchdog fires if the pipe is opened for writing, which would block a writer with no
    // reader.
    const QString fifo = MakeFifo(m_dir.filePath("pipe report.txt"));
    FifoWatchdog watchdog(fifo);
    const QString link = m_dir.filePath("link report.txt");
    ASSERT_TRUE(QFile::link(elsewhere, link));
    for (const QString& report : {fifo, link}) {
        ReplaceRun run(request("old", "new", ReplaceMode::Replace), {a}, report, {});
        // Refusing the report does not fail the run; reportProblem names the report path, and the
        // page is still replaced.
        EXPECT_TRUE(run.run({}));
        EXPECT_TRUE(run.reportProblem().contains(report)) << run.reportProblem().toStdString();
    }
    EXPECT_FALSE(watchdog.fired()) << "the pipe was opened for writing";
    EXPECT_EQ(read(elsewhere), "keep me");
    EXPECT_EQ(read(a), "new");

    // A regular report path gives an empty reportProblem.
    ReplaceRun fine(request("new", "newer", ReplaceMode::Replace), {a}, reportPath(), {});
    EXPECT_TRUE(fine.run({}));
    EXPECT_EQ(fine.reportProblem(), QString());
}

TEST_F(ReplaceFilesTest, ARunWithoutAFindTextDoesNothing)
{
    const QString a = write("a.htm", "text");
    // An empty find text makes run return false before any file is processed or any report
    // written.
    ReplaceRun run(request("", "forever", ReplaceMode::Replace), {a}, reportPath(), {});
    int files = 0;
    ReplaceRun::Hooks hooks;
    hooks.fileDone = [&](const FileResult&) { ++files; };
    EXPECT_FALSE(run.run(hooks));
    EXPECT_EQ(files, 0);
    EXPECT_EQ(read(a), "text");
    EXPECT_FALSE(QFileInfo::exists(reportPath()));
}

// A stop comes between files; what the files read by then would have become is given up, so every
// file is left as it was, one written in place (a second name) as much as one replaced by a rename.
TEST_F(ReplaceFilesTest, ARunYieldsBetweenFilesAndAStopLeavesEveryFileAsItWas)
{
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths << write(QStringLiteral("p%1.htm").arg(i), "old");
    // A hard link gives paths[0] a second name, so that file would be written in place rather than
    // swapped by a rename.
    ASSERT_EQ(::link(QFile::encodeName(paths[0]).constData(), QFile::encodeName(folder() + "second").constData()), 0);
    const QString recovery = folder() + "recovery";
    QDir().mkpath(recovery);
    // The listing expected after the stop is the folder as it is now plus the report, sorted to
    // match the QDir::Name listing.
    QStringList filesAfter = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    filesAfter << kReplaceReportName;
    filesAfter.sort();
    ReplaceRun run(request("old", "new", ReplaceMode::Replace), paths, reportPath(), {});
    run.setRecoveryFolder(recovery);
    QList<qsizetype> progress;
    QStringList nextFiles;
    QList<FileResult> results;
    int yields = 0;
    ReplaceRun::Hooks hooks;
    // yieldEveryMs of 0 makes the run yield at every chance.
    hooks.work.yieldEveryMs = 0;
    hooks.work.progress = [&](qsizetype done, qsizetype total, const QString& next) {
        EXPECT_EQ(total, 6);
        progress << done;
        nextFiles << next;
    };
    hooks.work.yield = [&] {
        EXPECT_TRUE(run.running());
        // Stopping on the second yield ends the run after two files have been read.
        if (++yields == 2)
            run.stop(); // as the Stop button does while the run yields
    };
    hooks.fileDone = [&](const FileResult& result) { results << result; };
    // A stopped run must not reach the finishing steps.
    hooks.finishing = [&](FinishStep, qsizetype, qsizetype) { ADD_FAILURE() << "a stopped run puts files in place"; };
    EXPECT_FALSE(run.run(hooks));
    EXPECT_FALSE(run.running());
    EXPECT_EQ(run.done(), 2);
    // Progress comes before each file with its name, then once more with no next file: 0, 1 and 2
    // before the stop takes hold, then 2 again.
    EXPECT_EQ(progress, (QList<qsizetype>{0, 1, 2, 2}));
    EXPECT_EQ(nextFiles, (QStringList{paths[0], paths[1], paths[2], QString()}));
    for (const QString& path : paths)
        EXPECT_EQ(read(path), "old") << path.toStdString();
    EXPECT_EQ(read(folder() + "second"), "old");
    ASSERT_EQ(results.size(), 2);
    for (const FileResult& result : results) {
        EXPECT_EQ(result.outcome, FileOutcome::Stopped);
        EXPECT_EQ(CountText(result), "Run stopped: not replaced");
    }
    // Both files read are reported Stopped and counted unchanged, with the second name's file as
    // old as the rest.
    EXPECT_EQ(run.summary().changed, 0);
    // Nothing but the report is added to the folder, and nothing to the recovery folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), filesAfter);
    EXPECT_EQ(QDir(recovery).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), QStringList());
    // The report holds the files worked through, no more, and says the run was stopped.
    EXPECT_TRUE(QString::fromUtf8(read(reportPath()))
                    .endsWith("\r\n\r\n 0   " + paths[0] + "   (run stopped: not replaced)\r\n 0   " + paths[1]
                              + "   (run stopped: not replaced)\r\nREPLACE STOPPED BY THE USER. FILES CHANGED: 0\r\n"))
        << read(reportPath()).toStdString();
}

// The run's last steps, which put the changed files in place, yield as the work on its files does,
// while the syncs run too, and say where they are; a file opened in a document window by then is
// left as it was.
TEST_F(ReplaceFilesTest, TheLastStepsYieldAndLeaveAFileOpenedMeanwhileAsItWas)
{
    QStringList paths;
    for (int i = 0; i < 4; ++i)
        paths << write(QStringLiteral("p%1.htm").arg(i), "old");
    ReplaceRun run(request("old", "new", ReplaceMode::Replace), paths, reportPath(), {});
    // Set during each slow sync, so a yield can tell it came while a sync was running.
    std::atomic<bool> syncing{false};
    // Each data sync and closing sync sleeps 100 ms, long enough for the run to yield while it
    // waits.
    const ScopedWriteFault slowDisk([&](WriteFaultPoint point, const QString&) {
        if (point == WriteFaultPoint::DataSync || point == WriteFaultPoint::ClosingSync) {
            syncing = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            syncing = false;
        }
        return 0;
    });
    const char* names[] = {"syncing the contents", "replacing", "syncing the renames"};
    QString opened;
    QStringList steps;
    QList<FileResult> results;
    ReplaceRun::Hooks hooks;
    hooks.isOpenInEditor = [&](const QString& path) { return path == opened; };
    hooks.fileDone = [&](const FileResult& result) { results << result; };
    hooks.work.yieldEveryMs = 0;
    hooks.work.yield = [&] {
        EXPECT_TRUE(run.running());
        // Many yields can come in one 100 ms sync; only the first in a row is logged.
        if (syncing && steps.value(steps.size() - 1) != "yield")
            steps << "yield";
    };
    // step indexes names; the first call opens paths[2], so by the time the files are put in place
    // that one counts as open.
    hooks.finishing = [&](FinishStep step, qsizetype done, qsizetype total) {
        opened = paths[2]; // every file is read: an editor opens one
        steps << QStringLiteral("%1 %2/%3").arg(names[int(step)]).arg(done).arg(total);
    };
    EXPECT_TRUE(run.run(hooks));
    EXPECT_FALSE(run.running());
    // The replace step is reported before each of the four files, the open one included, with the
    // count done so far.
    EXPECT_EQ(steps, (QStringList{"syncing the contents 0/4", "yield", "replacing 0/4", "replacing 1/4",
                                  "replacing 2/4", "replacing 3/4", "syncing the renames 4/4", "yield"}));
    ASSERT_EQ(results.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Only the file opened meanwhile keeps its old text and is reported as open.
        EXPECT_EQ(CountText(results[i]), i == 2 ? "Open in Quorvan: not replaced" : " 1") << i;
        EXPECT_EQ(read(paths[i]), i == 2 ? "old" : "new") << i;
    }
    // The file left as it was counts as unchanged.
    EXPECT_EQ(run.summary().unchanged, 1);
    // No temporary file with ".qv-" in its name is left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".qv-"), QStringList());
}

} // namespace
