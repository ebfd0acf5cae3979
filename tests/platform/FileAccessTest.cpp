/*
 * Tests the file layer: reading files within a size limit, making a user's name whole, saving a
 * page by renaming a new file over it or by writing in place, recovering writes killed part way,
 * opening reports, and names whose bytes are not UTF-8. Each test gets its own temporary folder
 * from FileAccessTest, with a backups folder inside it that an ordinary user can also reach. Tests
 * that need another user run a lambda through RunAsOrdinaryUser and pass the outcome back as an
 * int, so success and failure codes are kept apart by value. InterruptedWriteTest stops a write at
 * a WriteStopPoint in a killed child, then calls RecoverInterruptedWrites on the backups folder
 * and checks what it reports. The write-stop hook is process-wide state, so every test that sets
 * it clears it again.
 */
#include "platform/FileAccess.h"
#include "support/DressedFiles.h"
#include "support/KilledWrite.h"
#include "support/OddFiles.h"
#include "support/WorkingFolder.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <sys/resource.h>

// Google Test looks for this overload to print a WriteWay in a failed expectation; any value other
// than Rename prints as "InPlace".
void PrintTo(WriteWay way, std::ostream* out) { *out << (way == WriteWay::Rename ? "Rename" : "InPlace"); }

namespace {

// Fixture shared by every file test: it owns the temporary folder, the backups folder inside it,
// and small helpers that read and write files directly, outside the code under test.
class FileAccessTest : public testing::Test {
protected:
    // Runs before each test; if the temporary folder could not be made, the ASSERT ends the test
    // before anything is written.
    void SetUp() override
    {
        // The folder mode set below lets others list and enter the folder, but not write to it, so
        // ordinary-user runs can still reach their files.
        ASSERT_TRUE(m_dir.isValid());
        // An ordinary user must reach the files of the tests that run as one.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadOther | QFileDevice::ExeOther);
        // The backups folder is handed to the ordinary user so that saves run as that user can put
        // their copies and records there.
        m_backups = path("backups");
        QDir().mkpath(m_backups);
        GiveToOrdinaryUser(m_backups);
    }

    // Joins name to the temporary folder without checking that anything exists there, so tests can
    // also name missing files.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Truncates or creates the file. A failed open is only an EXPECT, so the path is still
    // returned. The file closes when f goes out of scope, so the bytes are on disk before the
    // caller reads them.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path(name);
    }

    // Gives empty bytes for a file that is missing or cannot be opened; tests comparing with ""
    // rely on this to check that a file was never created.
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // stat follows links, so a linked name reports its target's inode and mode. On failure the
    // struct stays zero-filled and the expectation names the file.
    static struct stat status(const QString& file)
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        return st;
    }

    // Lists the files, hidden ones included, in both the test folder and the backups folder, so
    // stray temporary files and leftover copies show up; folders themselves are not listed.
    QStringList leftovers() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden) + QDir(m_backups).entryList(QDir::Files | QDir::Hidden);
    }

    // Removed with everything in it when the fixture is destroyed; tests that lock a folder to
    // 0555 open it again first.
    QTemporaryDir m_dir;
    QString m_backups;
};

// Each row pairs a path with the problem CheckReadableFile must report. The empty path counts as
// Missing, and so does a path that runs through a regular file. The sparse files show that the
// limit is inclusive: exactly kMaxOpenFileBytes passes, one byte more is TooLarge.
TEST_F(FileAccessTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    struct Row {
        QString path;
        FileProblem problem;
    };
    // A named pipe with no writer would block a reader; the watchdog check at the end shows that
    // neither check nor read waited on it.
    const QString fifo = MakeFifo(path("pipe.htm"));
    FifoWatchdog watchdog(fifo);
    const Row rows[] = {
        {write("page.htm", "<P>"), FileProblem::None},
        {path("missing.htm"), FileProblem::Missing},
        {QString(), FileProblem::Missing},
        {m_dir.path(), FileProblem::Folder},
        {fifo, FileProblem::NotRegular},
        {QStringLiteral("/dev/zero"), FileProblem::NotRegular},
        {QStringLiteral("/dev/null"), FileProblem::NotRegular},
        {MakeSparseFile(path("huge.htm"), kMaxOpenFileBytes + 1), FileProblem::TooLarge},
        {MakeSparseFile(path("limit.htm"), kMaxOpenFileBytes), FileProblem::None},
        {path("page.htm/inside"), FileProblem::Missing},
    };
    // Rows with no problem are only checked, not read, so the sparse file at the limit is never
    // read in full here.
    for (const Row& row : rows) {
        EXPECT_EQ(CheckReadableFile(row.path).problem, row.problem) << row.path.toStdString();
        if (row.problem == FileProblem::None)
            continue;
        // A fresh FileError for each row, so a problem left by an earlier row cannot pass for this
        // row's.
        FileError error;
        EXPECT_FALSE(ReadFileBytes(row.path, &error).has_value()) << row.path.toStdString();
        EXPECT_EQ(error.problem, row.problem) << row.path.toStdString();
    }
    EXPECT_FALSE(watchdog.fired()) << "something waited for the pipe";
    // Without an error argument, a good file still reads back as its bytes.
    EXPECT_EQ(ReadFileBytes(path("page.htm")), QByteArray("<P>"));
}

// A name the user gave is made whole as the system follows it: "." goes, and ".." takes away the
// folder before it, or, after a linked folder, leads out of the folder the link points to. A linked
// folder with no ".." after it stays in the name, and past a folder that is not there the rest
// stays as it was given, naming nothing, as it does to the system.
TEST_F(FileAccessTest, ANameIsMadeWholeAsTheSystemFollowsIt)
{
    // Builds site/sub and elsewhere/deep, then three links inside site: link to the sibling sub,
    // far leading out to elsewhere/deep, and dangling to a name that does not exist.
    ASSERT_TRUE(QDir().mkpath(path("site/sub")));
    ASSERT_TRUE(QDir().mkpath(path("elsewhere/deep")));
    ASSERT_EQ(::symlink("sub", QFile::encodeName(path("site/link")).constData()), 0);
    ASSERT_EQ(::symlink("../elsewhere/deep", QFile::encodeName(path("site/far")).constData()), 0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(path("site/dangling")).constData()), 0);
    // As the system names the working folder.
    const QString top = QDir(m_dir.path()).canonicalPath();
    // Expected names are built from the canonical path, so they match however the temporary
    // folder's own path is linked.
    const QString site = top + "/site";
    // From here on, relative names in the rows are resolved from site/sub.
    const WorkingFolder startedIn(site + "/sub");
    // Worked case: "../far/../page.htm" goes up to site, into far, which is elsewhere/deep, and
    // back up to elsewhere, giving top/elsewhere/page.htm. "missing/../page.htm" stays as given
    // because missing is not there. In "/web//./site/../page.htm" the "." and the doubled slash
    // go, but the ".." stays because /web does not exist. "/.." stays at the root, and the empty
    // name stays empty rather than having no value.
    const std::pair<QString, QString> rows[] = {
        {"page.htm", site + "/sub/page.htm"},
        {"../page.htm", site + "/page.htm"},
        {"./../sub/.././page.htm", site + "/page.htm"},
        {"../link/page.htm", site + "/link/page.htm"},
        {"../link/../page.htm", site + "/page.htm"},
        {"../far/page.htm", site + "/far/page.htm"},
        {"../far/../page.htm", top + "/elsewhere/page.htm"},
        {"../far/../../site/far/../deep/page.htm", top + "/elsewhere/deep/page.htm"},
        {site + "/far/../page.htm", top + "/elsewhere/page.htm"},
        {site + "//./sub/../page.htm", site + "/page.htm"},
        {"missing/../page.htm", site + "/sub/missing/../page.htm"},
        {"../dangling/../page.htm", site + "/dangling/../page.htm"},
        {"/web//./site/../page.htm", "/web/site/../page.htm"},
        {" a page.htm ", site + "/sub/ a page.htm "},
        {"/..", "/"},
        {"", ""},
    };
    for (const auto& [name, whole] : rows)
        EXPECT_EQ(WholePath(name).value_or("<none>"), whole) << name.toStdString();
}

// A working folder that was removed has no name, yet the folders above it have: a name that leads
// up out of it is made whole from where it leads; one that stays in it cannot be made whole.
TEST_F(FileAccessTest, ANameFromARemovedWorkingFolderIsMadeWholeFromTheFolderItLeadsTo)
{
    // The working folder is entered and then removed, so the process keeps a working folder that
    // has no name.
    ASSERT_TRUE(QDir().mkpath(path("site/gone")));
    ASSERT_TRUE(QDir().mkpath(path("site/sub")));
    const QString site = QDir(path("site")).canonicalPath();
    const WorkingFolder startedIn(site + "/gone");
    ASSERT_TRUE(QDir().rmdir(site + "/gone"));
    // A name that leads up out of the removed folder is made whole from site. "page.htm" and
    // "./x/../page.htm" never leave the removed folder, so they have no value. An absolute name is
    // unaffected.
    const std::pair<QString, QString> rows[] = {
        {"../page.htm", site + "/page.htm"},
        {"./.././sub/../page.htm", site + "/page.htm"},
        {"../../site/sub/page.htm", site + "/sub/page.htm"},
        {"/web/page.htm", "/web/page.htm"},
        {"page.htm", "<none>"},
        {"./x/../page.htm", "<none>"},
    };
    for (const auto& [name, whole] : rows)
        EXPECT_EQ(WholePath(name).value_or("<none>"), whole) << name.toStdString();
}

// The third argument sets the limit: 10 bytes read at a limit of 10, while the same file against a
// limit of 9 is refused as TooLarge.
TEST_F(FileAccessTest, AFileThatGrowsPastTheLimitIsRefused)
{
    const QString file = write("grows.htm", "0123456789");
    FileError error;
    EXPECT_EQ(ReadFileBytes(file, &error, 10), QByteArray("0123456789"));
    EXPECT_FALSE(ReadFileBytes(file, &error, 9).has_value());
    EXPECT_EQ(error.problem, FileProblem::TooLarge);
}

// The name holds a byte that does not form UTF-8, so decoding it puts U+FFFD in its place and the
// decoded name no longer leads back to the file.
TEST_F(FileAccessTest, ANameThatIsNotUtf8IsNamedAsTheCause)
{
    // Created by its bytes; the program only ever sees the name decoded, with U+FFFD in it.
    const QByteArray raw = QFile::encodeName(m_dir.path()) + "/caf\xE9.htm";
    // Made from raw bytes with empty content, so the file exists even though the decoded name
    // cannot reach it.
    const RawNamedFile file(raw, "");
    const QString seen = QFile::decodeName(raw);
    ASSERT_TRUE(seen.contains(QChar(0xFFFD)));
    // The check must report the name itself, BadName, rather than Missing, and give a cause that
    // mentions UTF-8.
    const FileError error = CheckReadableFile(seen);
    EXPECT_EQ(error.problem, FileProblem::BadName);
    EXPECT_EQ(error.errorNumber(), 52);
    EXPECT_TRUE(error.cause().contains(QStringLiteral("UTF-8")));
}

// Mode 0200 leaves only the owner able to write and nobody able to read; the ordinary user is not
// the owner here, so the check must report NoPermission.
TEST_F(FileAccessTest, AFileTheUserMayNotReadIsPermissionDenied)
{
    const QString file = write("secret.htm", "x");
    ::chmod(QFile::encodeName(file).constData(), 0200);
    // The FileProblem comes back from the ordinary-user run as an int, because RunAsOrdinaryUser
    // hands back an int.
    const int problem = RunAsOrdinaryUser([&] { return int(CheckReadableFile(file).problem); });
    EXPECT_EQ(FileProblem(problem), FileProblem::NoPermission);
    // The error number and cause text of NoPermission are checked on a FileError built by hand,
    // apart from any file.
    FileError error;
    error.problem = FileProblem::NoPermission;
    EXPECT_EQ(error.errorNumber(), 70);
    EXPECT_EQ(error.cause(), QStringLiteral("Permission denied."));
}

// A file with one name, owned by the writer, is replaced by a rename: the inode changes, the 0640
// mode carries over, and only page.htm is left in either folder.
TEST_F(FileAccessTest, ReplacingKeepsModeAndLeavesNoTemporaryFile)
{
    const QString file = write("page.htm", "old");
    ::chmod(QFile::encodeName(file).constData(), 0640);
    const ino_t before = status(file).st_ino;
    ASSERT_TRUE(WriteFileBytes(file, "new", m_backups));
    EXPECT_EQ(read(file), QByteArray("new"));
    EXPECT_EQ(status(file).st_mode & 07777, 0640u);
    EXPECT_NE(status(file).st_ino, before) << "a file of our own is replaced in one step";
    EXPECT_EQ(leftovers(), QStringList{"page.htm"});
}

// With umask 022, a temporary made with default bits would be 0644 and readable by others. The
// hook runs at TemporaryFilled and records the mode of every ".qv-" file present at that moment.
// Exactly one entry at 0600 shows that the only temporary was already as closed as the page.
TEST_F(FileAccessTest, APrivatePagesNewTextIsNeverInAFileOthersMayRead)
{
    const QString file = write("private.htm", "old");
    ::chmod(QFile::encodeName(file).constData(), 0600);
    const mode_t mask = ::umask(022);
    QList<mode_t> modes;
    SetWriteStopHookForTesting([&](WriteStopPoint point) {
        if (point != WriteStopPoint::TemporaryFilled)
            return;
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (name.contains(QStringLiteral(".qv-")))
                modes << (status(path(name)).st_mode & 07777);
    });
    // The hook and the umask are put back before the ASSERT, so an early return cannot leave them
    // changed for later tests.
    const bool written = WriteFileBytes(file, "new", m_backups);
    SetWriteStopHookForTesting({});
    ::umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(modes, QList<mode_t>{0600u});
    EXPECT_EQ(status(file).st_mode & 07777, 0600u);
}

// A file that did not exist gets the default bits minus the umask: 0666 without 022 is 0644.
TEST_F(FileAccessTest, ANewFileGetsTheModeOfNewFiles)
{
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileBytes(path("new.htm"), "n", m_backups));
    ::umask(mask);
    EXPECT_EQ(status(path("new.htm")).st_mode & 07777, 0644u);
}

// A second name makes the save go in place: both names keep one inode with a link count of 2. The
// old content is longer than the new, so any tail left by a missing truncation would show in the
// read.
TEST_F(FileAccessTest, HardLinkedFileIsWrittenInPlaceAndStaysLinked)
{
    const QString file = write("page.htm", "old content, longer than the new");
    const QString other = path("other name.htm");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    ASSERT_TRUE(WriteFileBytes(file, "new", m_backups));
    EXPECT_EQ(read(file), QByteArray("new"));
    EXPECT_EQ(read(other), QByteArray("new"));
    EXPECT_EQ(status(file).st_ino, status(other).st_ino);
    EXPECT_EQ(status(file).st_nlink, 2u);
    EXPECT_TRUE(QDir(m_backups).isEmpty()) << "the copy of the old content goes once the new is synced";
}

// Needs the superuser, who alone can chown. The file gets a uid and gid other than the runner's
// and mode 0664; the in-place save must keep all three while the content grows.
TEST_F(FileAccessTest, AnotherOwnersFileKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can write a file of another owner";
    const QString file = write("theirs.htm", "old");
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    ::chmod(QFile::encodeName(file).constData(), 0664);
    ASSERT_TRUE(WriteFileBytes(file, "new and longer", m_backups));
    EXPECT_EQ(read(file), QByteArray("new and longer"));
    EXPECT_EQ(status(file).st_uid, 65534u);
    EXPECT_EQ(status(file).st_gid, 65534u);
    EXPECT_EQ(status(file).st_mode & 07777, 0664u);
}

// WriteWayFor gives Rename only when there is one link and the owner equals the writing user;
// being the superuser does not change that, as the rows for user 0 show. No files are touched.
TEST(WriteWay, OnlyAFileOfTheWritersOwnWithOneNameIsRenamedOver)
{
    // Decided by the owner and the user alone, so that it is tested whoever runs the tests.
    struct Row {
        const char* name;
        quint64 links;
        quint32 owner;
        quint32 user;
        WriteWay way;
    };
    const Row rows[] = {
        {"the user's own", 1, 1000, 1000, WriteWay::Rename},
        {"the superuser's own", 1, 0, 0, WriteWay::Rename},
        {"another user's", 1, 1001, 1000, WriteWay::InPlace},
        {"a user's, written by the superuser", 1, 1000, 0, WriteWay::InPlace},
        {"the superuser's, written by a user", 1, 0, 1000, WriteWay::InPlace},
        {"the user's own with a second name", 2, 1000, 1000, WriteWay::InPlace},
        {"another user's with a second name", 3, 1001, 1000, WriteWay::InPlace},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WriteWayFor(row.links, row.owner, row.user), row.way) << row.name;
}

// Each dress from PageDresses gives the page attributes, ACLs or extra names. An empty path from
// MakeDressedPage means the file system keeps none of them, and GTEST_SKIP ends the whole test
// there. IdentityOf must match before and after, the CRLF bytes must come back exactly, and no
// ".qv-" temporary may be left.
TEST_F(FileAccessTest, ASaveKeepsEveryAttributeAclAndTheExactMode)
{
    for (const PageDress& dress : PageDresses()) {
        SCOPED_TRACE(dress.name);
        const QString page = MakeDressedPage(m_dir.path(), dress, "page.htm", "<P>old</P>\r\n");
        if (page.isEmpty())
            GTEST_SKIP() << "the file system here keeps no ACLs or user attributes";
        const PageIdentity before = IdentityOf(page);
        const ino_t inode = status(page).st_ino;
        ASSERT_TRUE(WriteFileBytes(page, "<P>new</P>\r\n", m_backups));
        EXPECT_EQ(read(page), "<P>new</P>\r\n");
        EXPECT_EQ(IdentityOf(page), before);
        // Only a dress with a second name forces the in-place way; the others may be renamed over,
        // so their inode is not checked.
        if (dress.secondName)
            EXPECT_EQ(status(page).st_ino, inode) << "written in place";
        EXPECT_EQ(QDir(QFileInfo(page).path()).entryList(QDir::Files | QDir::Hidden).filter(".qv-"), QStringList());
    }
}

// 4 modes times 2 ways times 2 writers make 16 pages. The name shows the mode in octal, without
// its leading zero, plus its flags: 04755 in place for the ordinary user becomes
// "4755-linked-user.htm".
TEST_F(FileAccessTest, ASaveKeepsTheSetIdAndStickyBits)
{
    // A new file takes only the bits it is given, and writing a file clears its set-id bits for
    // anyone but the superuser: a save by either way, by either, puts them back.
    const QString folder = path("modes");
    QDir().mkpath(folder);
    GiveToOrdinaryUser(folder);
    for (const mode_t mode : {04755, 02664, 01644, 06750}) {
        for (const bool inPlace : {false, true}) {
            for (const bool ordinaryUser : {false, true}) {
                const QString page = folder + QStringLiteral("/%1%2%3.htm").arg(mode, 0, 8).arg(QLatin1String(inPlace ? "-linked" : ""))
                                                  .arg(QLatin1String(ordinaryUser ? "-user" : ""));
                SCOPED_TRACE(page.toStdString());
                {
                    QFile f(page);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write("<P>old</P>\r\n");
                }
                if (ordinaryUser)
                    GiveToOrdinaryUser(page);
                // After the owner: a new owner clears the set-id bits.
                ASSERT_EQ(::chmod(QFile::encodeName(page).constData(), mode), 0);
                // A second name is what makes this save go in place.
                if (inPlace)
                    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(page + ".2").constData()), 0);
                // Checks that the chmod took, so a later mismatch comes from the save rather than
                // from the setup.
                ASSERT_EQ(status(page).st_mode & 07777, mode);
                const ino_t inode = status(page).st_ino;
                // Gives 0 on success or 100 plus the error number, so a failure can never read as
                // 0, even if its error number were 0.
                const auto save = [&] {
                    WriteError error;
                    return WriteFileBytes(page, "<P>new</P>\r\n", m_backups, &error) ? 0 : 100 + error.errorNumber();
                };
                EXPECT_EQ(ordinaryUser ? RunAsOrdinaryUser(save) : save(), 0);
                EXPECT_EQ(read(page), "<P>new</P>\r\n");
                EXPECT_EQ(status(page).st_mode & 07777, mode);
                // The inode stays the same exactly when the page had a second name; otherwise the
                // page was renamed over.
                EXPECT_EQ(status(page).st_ino == inode, inPlace) << "written in place only with a second name";
            }
        }
    }
}

// Needs the superuser, who alone can set an attribute in the security namespace. The ordinary user
// owns both the folder and the page, so only that attribute stops a rename, and the page must be
// written in place with its identity intact.
TEST_F(FileAccessTest, APageWithAnAttributeItsOwnerCannotSetIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file an attribute that its owner cannot set";
    const QString folder = path("theirs");
    QDir().mkpath(folder);
    GiveToOrdinaryUser(folder);
    const QString page = folder + "/page.htm";
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    GiveToOrdinaryUser(page);
    // If the file system refuses the attribute, the test is skipped rather than failed.
    if (!SetAttribute(page, "security.quorvan-test", "label"))
        GTEST_SKIP() << "the file system here keeps no such attributes";
    const PageIdentity before = IdentityOf(page);
    const ino_t inode = status(page).st_ino;
    const int result = RunAsOrdinaryUser([&] {
        WriteError error;
        return WriteFileBytes(page, "new", m_backups, &error) ? 0 : 100 + error.errorNumber();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read(page), "new");
    EXPECT_EQ(IdentityOf(page), before);
    EXPECT_EQ(status(page).st_ino, inode) << "written in place";
    // Only the page is left in its folder: no temporary stayed behind from the in-place write.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"});
}

// The folder is locked to 0555, so no new file can be made in it, but the ordinary user still owns
// a writable file there; the save goes in place, and the copy it kept in backups is gone once the
// write is done.
TEST_F(FileAccessTest, WritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    const QString folder = path("locked");
    QDir().mkpath(folder);
    const QString file = folder + "/page.htm";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    GiveToOrdinaryUser(file);
    GiveToOrdinaryUser(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    const int written = RunAsOrdinaryUser([&] {
        WriteError error;
        if (!WriteFileBytes(file, "new", m_backups, &error))
            return 100 + error.errorNumber();
        return 0;
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(read(file), QByteArray("new"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"});
    EXPECT_TRUE(QDir(m_backups).isEmpty());
}

// The owner's own file at 0444 is refused with error number 75, and neither its content nor its
// mode changes: no rename gets around the missing write bit.
TEST_F(FileAccessTest, ReadOnlyFileIsNeverReplaced)
{
    const QString file = write("fixed.htm", "old");
    GiveToOrdinaryUser(file);
    ::chmod(QFile::encodeName(file).constData(), 0444);
    const int result = RunAsOrdinaryUser([&] {
        WriteError error;
        return WriteFileBytes(file, "new", m_backups, &error) ? 0 : error.errorNumber();
    });
    EXPECT_EQ(result, 75) << "the access error the read-only message goes with";
    EXPECT_EQ(read(file), QByteArray("old"));
    EXPECT_EQ(status(file).st_mode & 07777, 0444u);
}

// A write through a symbolic link changes the file it points to, and the link stays a link rather
// than becoming a file of its own.
TEST_F(FileAccessTest, ALinkIsFollowedAndStaysALink)
{
    const QString target = write("real.htm", "old");
    const QString link = path("link.htm");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(WriteFileBytes(link, "new", m_backups));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(target), QByteArray("new"));
}

// One WriteError is reused across the three calls, each of which fills it. A pipe and a folder
// both give 75, with notRegular set for the pipe; a name whose folder is missing gives 76.
TEST_F(FileAccessTest, PipesAndFoldersAreNotWrittenTo)
{
    const QString fifo = MakeFifo(path("pipe.htm"));
    FifoWatchdog watchdog(fifo);
    WriteError error;
    EXPECT_FALSE(WriteFileBytes(fifo, "x", m_backups, &error));
    EXPECT_EQ(error.errorNumber(), 75);
    EXPECT_TRUE(error.notRegular);
    EXPECT_FALSE(WriteFileBytes(m_dir.path(), "x", m_backups, &error));
    EXPECT_EQ(error.errorNumber(), 75);
    EXPECT_FALSE(WriteFileBytes(path("no/folder/x.htm"), "x", m_backups, &error));
    EXPECT_EQ(error.errorNumber(), 76);
}

// With WriteTarget::OwnFileOnly, as the program writes a page of its own into a folder others may
// write to.
TEST_F(FileAccessTest, OnlyARegularFileOfTheUsersOwnWithNoOtherNameIsWritten)
{
    // Written means the page must be saved; each of the other outcomes is a refusal that sets the
    // matching flag in WriteError.
    enum class Outcome { Written, Link, NotRegular, Folder };
    struct Row {
        const char* what;
        std::function<void(const QString& page, const QString& notes)> make;
        Outcome outcome;
    };
    // Each row builds something at page.htm. Symbolic links, whether to notes or to nothing, and a
    // hard link that gives notes a second name all count as Link. A dangling link must not lead to
    // creating its target, page.htm.made.
    const std::vector<Row> rows = {
        {"no file yet", [](const QString&, const QString&) {}, Outcome::Written},
        {"a file of the user's own", [](const QString& page, const QString&) { QFile(page).open(QIODevice::WriteOnly); },
         Outcome::Written},
        {"a symbolic link to another file",
         [](const QString& page, const QString& notes) { ASSERT_TRUE(QFile::link(notes, page)); }, Outcome::Link},
        {"a symbolic link to nothing yet",
         [](const QString& page, const QString&) { ASSERT_TRUE(QFile::link(page + ".made", page)); }, Outcome::Link},
        {"a further name of another file",
         [](const QString& page, const QString& notes) {
             ASSERT_EQ(::link(QFile::encodeName(notes).constData(), QFile::encodeName(page).constData()), 0);
         },
         Outcome::Link},
        {"a named pipe", [](const QString& page, const QString&) { MakeFifo(page); }, Outcome::NotRegular},
        {"a folder", [](const QString& page, const QString&) { ASSERT_TRUE(QDir().mkpath(page)); }, Outcome::Folder},
    };
    // Every row gets a fresh notes file and clears page.htm at its end, so the rows do not affect
    // each other.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString page = path("page.htm");
        const QString notes = write("notes.html", "notes");
        row.make(page, notes);
        // Made after the row's setup, so it watches the pipe only in the named-pipe row.
        FifoWatchdog watchdog(page);

        WriteError error;
        const bool written = WriteFileBytes(page, "page", m_backups, &error, WriteTarget::OwnFileOnly);

        // otherOwner must stay false in every row, since the test's own user made everything here.
        EXPECT_EQ(written, row.outcome == Outcome::Written);
        EXPECT_EQ(error.link, row.outcome == Outcome::Link);
        EXPECT_EQ(error.notRegular, row.outcome == Outcome::NotRegular);
        EXPECT_FALSE(error.otherOwner);
        if (row.outcome == Outcome::Written) {
            EXPECT_EQ(read(page), "page");
            EXPECT_FALSE(QFileInfo(page).isSymLink());
        } else {
            EXPECT_EQ(error.errorNumber(), 75);
        }
        // Whatever the outcome, notes keeps its content and backups stays empty: a refused write
        // never touches another file.
        EXPECT_EQ(read(notes), "notes");
        EXPECT_FALSE(QFileInfo::exists(page + ".made"));
        EXPECT_TRUE(QDir(m_backups).isEmpty());

        if (QFileInfo(page).isDir())
            QDir(page).removeRecursively();
        else
            QFile::remove(page);
    }
}

// Needs the superuser to give the page away. Writing it as the superuser with OwnFileOnly is still
// refused, because the owner is not the writer; the error text says so and the content stays.
TEST_F(FileAccessTest, AnotherUsersFileIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user here";
    const QString page = write("page.htm", "theirs");
    GiveToOrdinaryUser(page);
    WriteError error;
    EXPECT_FALSE(WriteFileBytes(page, "page", m_backups, &error, WriteTarget::OwnFileOnly));
    EXPECT_TRUE(error.otherOwner);
    EXPECT_EQ(error.text(), "Another user's file");
    EXPECT_EQ(read(page), "theirs");
}

// With OwnFileOnly, the user's own page in a folder locked to 0555 is written in place, and no
// other file is left in the folder.
TEST_F(FileAccessTest, TheUsersOwnFileInAFolderThatTakesNoNewFilesIsWrittenInPlace)
{
    const QString folder = path("locked");
    QDir().mkpath(folder);
    const QString page = folder + "/page.htm";
    QFile(page).open(QIODevice::WriteOnly);
    GiveToOrdinaryUser(page);
    GiveToOrdinaryUser(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    const int written = RunAsOrdinaryUser([&] {
        WriteError error;
        return WriteFileBytes(page, "page", m_backups, &error, WriteTarget::OwnFileOnly) ? 0 : 100 + error.errorNumber();
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(read(page), "page");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"});
}

// A page of the program's own that can only be written in place (its folder takes no new files) is
// written so only where it is open to others no more than its model: whoever opened it while it
// was more open could read the new content through the handle they keep.
TEST_F(FileAccessTest, AnOwnFileMoreOpenThanItsModelIsNotWrittenInPlace)
{
    // model is the mode of the page used as a model and file is the page's own mode. The page is
    // written only when it gives no permission the model lacks: a model of 0640 with a file of
    // 0644 is refused because others could read it, while a model of 0640 with a file of 0600 is
    // written.
    struct Row {
        mode_t model;
        mode_t file;
        bool written;
    };
    const Row rows[] = {{0600, 0644, false}, {0640, 0644, false}, {0600, 0660, false},
                        {0644, 0644, true},  {0640, 0600, true},  {0600, 0600, true}};
    const QString folder = path("locked");
    QDir().mkpath(folder);
    GiveToOrdinaryUser(folder);
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("model %1, file %2")
                         .arg(row.model, 4, 8, QLatin1Char('0'))
                         .arg(row.file, 4, 8, QLatin1Char('0'))
                         .toStdString());
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        const QString model = write("model.htm", "model");
        const QString page = folder + "/page.htm";
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("old");
        file.close();
        for (const QString& name : {model, page})
            GiveToOrdinaryUser(name);
        ::chmod(QFile::encodeName(model).constData(), row.model);
        ::chmod(QFile::encodeName(page).constData(), row.file);
        ::chmod(QFile::encodeName(folder).constData(), 0555);

        // umask is fixed to 022 inside the run. The run returns 1 only for a refusal with tooOpen
        // and error number 75, so any other failure shows up as 2.
        const int result = RunAsOrdinaryUser([&] {
            const mode_t mask = ::umask(022);
            WriteError error;
            const bool written = WriteFileBytes(page, "new", m_backups, &error, WriteTarget::OwnFileOnly, model);
            ::umask(mask);
            return written ? 0 : error.tooOpen && error.errorNumber() == 75 ? 1 : 2;
        });

        EXPECT_EQ(result, row.written ? 0 : 1);
        EXPECT_EQ(read(page), QByteArray(row.written ? "new" : "old"));
        // Every row leaves the page's mode as it was: a write in place does not change the mode to
        // match the model.
        EXPECT_EQ(status(page).st_mode & 07777, row.file);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// A link put in the place of the file between its check and its opening to be written in place is
// not followed, wherever it leads.
TEST_F(FileAccessTest, ALinkSwappedInBeforeAnInPlaceWriteIsNotFollowed)
{
    // The ordinary user owns the locked folder, the page and notes, so at the stop point the hook
    // can open the folder, swap the page for a link to notes, and lock it again.
    const QString folder = path("locked");
    QDir().mkpath(folder);
    const QString page = folder + "/page.htm";
    QFile(page).open(QIODevice::WriteOnly);
    const QString notes = write("notes.html", "notes");
    for (const QString& name : {folder, page, notes})
        GiveToOrdinaryUser(name);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    const auto encoded = [](const QString& name) { return QFile::encodeName(name); };

    const int result = RunAsOrdinaryUser([&] {
        // Set inside the ordinary-user run, and cleared there as well.
        SetWriteStopHookForTesting([&](WriteStopPoint point) {
            if (point != WriteStopPoint::InPlaceChecked)
                return;
            ::chmod(encoded(folder).constData(), 0755);
            ::unlink(encoded(page).constData());
            ::symlink(encoded(notes).constData(), encoded(page).constData());
            ::chmod(encoded(folder).constData(), 0555);
        });
        WriteError error;
        const bool written = WriteFileBytes(page, "page", m_backups, &error, WriteTarget::OwnFileOnly);
        SetWriteStopHookForTesting({});
        // 0 means the write saw the swapped-in link and refused it; 1 means it wrote, 2 means it
        // failed for any other reason.
        return written ? 1 : error.link ? 0 : 2;
    });

    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(result, 0);
    // notes still holding "notes" shows that the link was not followed, and page.htm is still the
    // link the hook made.
    EXPECT_EQ(read(notes), "notes");
    EXPECT_TRUE(QFileInfo(page).isSymLink());
}

TEST_F(FileAccessTest, AShortWriteNamesItsCauseAndKeepsTheOldFile)
{
    const QString file = write("index.htm", "old content");
    WriteError error;
    bool ok = true;
    {
        // The limit holds only inside this block, so the checks below run without it.
        FileSizeLimit limit(16);
        // 1000 bytes against a 16-byte limit fail with EFBIG. The error text is the system's text
        // for that number, the old content stays, and no temporary is left.
        ok = WriteFileBytes(file, QByteArray(1000, 'x'), m_backups, &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.systemError, EFBIG);
    EXPECT_EQ(error.text(), SystemErrorText(EFBIG));
    EXPECT_NE(error.text(), QStringLiteral("Unknown error"));
    EXPECT_EQ(read(file), QByteArray("old content"));
    EXPECT_EQ(leftovers(), QStringList{"index.htm"});
}

// With a second name the write goes in place, so the size limit stops it part way into the file
// itself; the old content is put back, no copy is named, and backups is left empty.
TEST_F(FileAccessTest, AFailedWriteInPlacePutsTheOldContentBack)
{
    const QString file = write("page.htm", "old");
    const QString other = path("second name.htm");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    WriteError error;
    bool ok = true;
    {
        FileSizeLimit limit(16);
        ok = WriteFileBytes(file, QByteArray(1000, 'x'), m_backups, &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.systemError, EFBIG);
    EXPECT_EQ(read(file), QByteArray("old"));
    EXPECT_TRUE(error.keptCopy.isEmpty());
    EXPECT_TRUE(QDir(m_backups).isEmpty());
}

// Every name here is something other than a file of its own: a pipe, a symbolic link to a file, to
// nothing or to a device, or a second name of another file. All the links report Link, not the
// kind of thing they lead to. Each row is tried with both starts, must stay closed and refuse
// writes, and must give a not-written text made of the path, a CRLF and the cause.
TEST_F(FileAccessTest, AReportIsWrittenOnlyToAFileOfItsOwn)
{
    const QString elsewhere = write("elsewhere.txt", "keep me");
    const QString fifo = MakeFifo(path("pipe.txt"));
    FifoWatchdog watchdog(fifo);
    const QString linked = path("linked.txt");
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    const QString dangling = path("dangling.txt");
    ASSERT_TRUE(QFile::link(path("nowhere.txt"), dangling));
    const QString device = path("device.txt");
    ASSERT_TRUE(QFile::link("/dev/null", device));
    const QString second = path("second name.txt");
    ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(second).constData()), 0);
    struct Row {
        QString path;
        FileProblem problem;
    };
    const Row rows[] = {
        {fifo, FileProblem::NotRegular},
        {linked, FileProblem::Link},
        {dangling, FileProblem::Link},
        {device, FileProblem::Link},
        {second, FileProblem::Link},
        {m_dir.path(), FileProblem::Folder},
        {path("no folder/report.txt"), FileProblem::Missing},
    };
    for (const Row& row : rows) {
        for (const ReportStart start : {ReportStart::Append, ReportStart::Afresh}) {
            SCOPED_TRACE(row.path.toStdString());
            ReportFile report = OpenReportFile(row.path, start);
            EXPECT_FALSE(report.isOpen());
            EXPECT_FALSE(report.write("x"));
            EXPECT_EQ(report.error().problem, row.problem);
            EXPECT_EQ(ReportNotWrittenText(report),
                      "The report " + row.path + " could not be written.\r\n" + report.error().cause());
        }
    }
    EXPECT_FALSE(watchdog.fired()) << "something waited for the pipe";
    EXPECT_EQ(read(elsewhere), "keep me");
    EXPECT_FALSE(QFileInfo::exists(path("nowhere.txt")));

    // A file of its own is appended to, or started afresh; a missing one is created.
    const QString own = path("report.txt");
    // The three opens run in order on one file: Append creates it, a second Append adds to it, and
    // Afresh cuts it back to one line. An open report that was written gives an empty not-written
    // text.
    for (const auto& [start, expected] : {std::pair{ReportStart::Append, QByteArray("one\r\n")},
                                          std::pair{ReportStart::Append, QByteArray("one\r\none\r\n")},
                                          std::pair{ReportStart::Afresh, QByteArray("one\r\n")}}) {
        ReportFile report = OpenReportFile(own, start);
        ASSERT_TRUE(report.isOpen());
        EXPECT_TRUE(report.write("one\r\n"));
        report.close();
        EXPECT_EQ(read(own), expected);
        EXPECT_EQ(ReportNotWrittenText(report), QString());
    }
}

// --- Interrupted writes --------------------------------------------------------------------------

class InterruptedWriteTest : public FileAccessTest {
protected:
    // Clears the process-wide hook even when a test stops early, so the next test does not inherit
    // it.
    void TearDown() override { SetWriteStopHookForTesting({}); }

    // Silent means recovery reports nothing; Restored means the file was put back and what it held
    // is kept; LeftWithCopy means the file is left as it stands and its content from before the
    // write is kept.
    enum class Outcome { Silent, Restored, LeftWithCopy };

    // Expects what a recovery found to be the outcome for file: nothing said; put back, with what it
    // held before (left) kept and named; or left as it is, with its content from before the write
    // (old) kept and named. Then nothing else of the write is left, a second recovery finds nothing,
    // the file still holds expected, and what was kept is removed.
    void expectRecovered(const QList<InterruptedWrite>& found, Outcome outcome, const QString& file,
                         const QByteArray& left, const QByteArray& old, const QByteArray& expected) const
    {
        // Collects the file names a case may leave in backups; the folder must then hold exactly
        // these.
        QStringList kept;
        switch (outcome) {
        case Outcome::Silent:
            EXPECT_TRUE(found.isEmpty());
            break;
        case Outcome::Restored:
            // An ASSERT here returns from this helper only, and the caller carries on with its
            // next checks.
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found[0].path, file);
            EXPECT_TRUE(found[0].restored);
            EXPECT_EQ(read(found[0].foundCopy), left) << "what was found in it is kept";
            kept << QFileInfo(found[0].foundCopy).fileName();
            break;
        case Outcome::LeftWithCopy:
            // ExpectLeftWithItsOldCopy checks the report and gives back the path of the copy that
            // was kept.
            kept << QFileInfo(ExpectLeftWithItsOldCopy(found, file, old)).fileName();
            break;
        }
        EXPECT_EQ(QDir(m_backups).entryList(QDir::Files), kept) << "nothing else of the write is left";
        // The same record must not be acted on twice, so a second recovery must find nothing.
        EXPECT_TRUE(RecoverInterruptedWrites(m_backups).isEmpty()) << "once only";
        EXPECT_EQ(read(file), expected);
        // Kept copies are removed so the next row starts with an empty backups folder.
        for (const QString& name : std::as_const(kept))
            QFile::remove(m_backups + "/" + name);
    }

    // Writes bytes to file in a child process that is killed at the stop point, after whileStopped
    // ran there.
    void killedWrite(const QString& file, const QByteArray& bytes, WriteStopPoint at,
                     const std::function<void()>& whileStopped = {})
    {
        // The child dies at the given stop point, right after whileStopped has run there.
        // RunKilledAt gives false if that did not happen as planned.
        EXPECT_TRUE(RunKilledAt(at, [&] { WriteFileBytes(file, bytes, m_backups); }, whileStopped));
    }
};

TEST_F(InterruptedWriteTest, AFileLeftHalfWrittenInPlaceIsPutBackOnceAndOnlyWhatItHeldStays)
{
    // A second name makes the write go in place. The tear writes 14 new bytes over the start, so
    // the file reads "new content, a" followed by " the page", what was left of the old text.
    const QString file = write("page.htm", "old content of the page");
    const QString other = path("second name.htm");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    killedWrite(file, "new content, a little longer than the old", WriteStopPoint::BeforeInPlaceWrite,
                [&] { TearFile(file, "new content, a"); });
    ASSERT_EQ(read(file), "new content, a the page");
    EXPECT_EQ(QDir(m_backups).entryList(QDir::Files).size(), 3) << "the record and the copies of both contents wait";

    // Recovery puts the old text back through the same inode, so both names show it, and keeps the
    // torn text as foundCopy, which is then the only thing left in backups.
    const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_backups);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].path, file);
    EXPECT_TRUE(found[0].restored);
    EXPECT_EQ(read(file), "old content of the page");
    EXPECT_EQ(read(other), "old content of the page");
    EXPECT_EQ(status(file).st_ino, status(other).st_ino);
    EXPECT_EQ(read(found[0].foundCopy), "new content, a the page");
    EXPECT_EQ(leftovers(), (QStringList{"page.htm", "second name.htm", QFileInfo(found[0].foundCopy).fileName()}));
    EXPECT_TRUE(RecoverInterruptedWrites(m_backups).isEmpty()) << "once only";
}

TEST_F(InterruptedWriteTest, WhatAKillLeavesAtEachPointIsPutRightWithoutAWordWhenTheFileIsWhole)
{
    // Every row is killed before anything reaches the file, so the file still holds "old";
    // recovery must clear what was waiting and report nothing.
    struct Row {
        const char* name;
        WriteStopPoint at;
        bool linked;   // a second name makes the write go in place
        bool relative; // written by its name from its own folder; recovered from another
    };
    const Row rows[] = {
        {"renamed.htm", WriteStopPoint::BeforeRename, false, false},
        {"in place.htm", WriteStopPoint::BeforeInPlaceWrite, true, false},
        {"renamed by a relative name.htm", WriteStopPoint::BeforeRename, false, true},
        {"in place by a relative name.htm", WriteStopPoint::BeforeInPlaceWrite, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = write(row.name, "old");
        if (row.linked)
            ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(file + ".2").constData()), 0);
        // The relative rows change folder inside the killed child only, so recovery here runs from
        // another working folder.
        EXPECT_TRUE(RunKilledAt(row.at, [&] {
            if (row.relative && ::chdir(QFile::encodeName(m_dir.path()).constData()) != 0)
                return;
            WriteFileBytes(row.relative ? QString::fromUtf8(row.name) : file, "new", m_backups);
        }));
        EXPECT_EQ(read(file), "old");
        // Besides the file and its second name, something else must be waiting, or the silent
        // recovery below would prove nothing.
        EXPECT_GT(leftovers().size(), row.linked ? 2 : 1) << "something waits to be put right";
        EXPECT_TRUE(RecoverInterruptedWrites(m_backups).isEmpty());
        EXPECT_EQ(read(file), "old");
        QStringList expected{QString::fromUtf8(row.name)};
        if (row.linked)
            expected << QString::fromUtf8(row.name) + ".2";
        // Only the row's own names are left in the test folder, filtered by name because earlier
        // rows' files are still there.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QString::fromUtf8(row.name)), expected);
        EXPECT_TRUE(QDir(m_backups).isEmpty());
    }
}

TEST_F(InterruptedWriteTest, RecoveryPutsBackOnlyWhatTheKilledWriteLeftAndKeepsLaterWork)
{
    // A page with a second name is written in place; the kill comes once its old content is
    // copied. What stands in the file by then is what the write had done, and what another program
    // wrote into it after the kill.
    const QByteArray v1 = "<P>version 1 of the page</P>\r\n";
    const QByteArray v2 = "<P>version 2 of the page, a little longer</P>\r\n";
    const QByteArray v3 = "<P>version 3, by another program</P>\r\n";
    struct Row {
        const char* name;
        QByteArray written;    // what the write had put in place when killed: a start of v2, or v2
        QByteArray afterwards; // what another program then wrote into the same file, if anything
        QByteArray expected;
        Outcome outcome;
    };
    const Row rows[] = {
        {"untouched", {}, {}, v1, Outcome::Silent},
        {"torn", v2.left(13), {}, v1, Outcome::Restored},
        {"torn past the old end", v2.left(v1.size() + 4), {}, v1, Outcome::Restored},
        {"wholly written", v2, {}, v2, Outcome::Silent},
        {"untouched, then rewritten", {}, v3, v3, Outcome::LeftWithCopy},
        {"wholly written, then rewritten", v2, v3, v3, Outcome::LeftWithCopy},
        {"torn, then rewritten", v2.left(13), v3, v3, Outcome::LeftWithCopy},
        {"untouched, then rewritten at the same size", {}, "<P>version 9 of the page</P>\r\n", "<P>version 9 of the page</P>\r\n",
         Outcome::LeftWithCopy},
        {"wholly written, then added to", v2, v2 + "<P>more</P>\r\n", v2 + "<P>more</P>\r\n", Outcome::LeftWithCopy},
    };
    // Each row gets its own numbered page, since earlier rows' files stay in the folder.
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = write(QStringLiteral("page%1.htm").arg(++number), v1);
        const QString other = file + ".2";
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        // At the stop point, before the write itself, the page is written wholly with v2, torn
        // with a start of v2, or left alone, depending on the row.
        killedWrite(file, v2, WriteStopPoint::BeforeInPlaceWrite, [&] {
            if (row.written == v2)
                RewriteInPlace(file, v2);
            else if (!row.written.isEmpty())
                TearFile(file, row.written);
        });
        if (!row.afterwards.isEmpty())
            RewriteInPlace(file, row.afterwards);
        // What the file holds when recovery runs; a Restored case expects this to be kept as
        // foundCopy.
        const QByteArray left = read(file);

        const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_backups);
        EXPECT_EQ(read(file), row.expected);
        EXPECT_EQ(read(other), row.expected) << "still one file";
        expectRecovered(found, row.outcome, file, left, v1, row.expected);
    }
}

// What recovery checks before a copy goes: the file is found by the absolute path it was written by,
// wherever the next start runs from; a file it cannot find (its folder renamed, its drive not mounted
// yet) keeps its copy and its record until a later recovery finds it; and the file is told from
// another by its inode and what it holds, not by the device number its file system has now.
TEST_F(InterruptedWriteTest, AFileIsSettledOnlyOnceItIsFoundAndChecked)
{
    // tornPage is the torn start of v2 followed by v1 from the same offset: 13 bytes of v2, then
    // v1 from byte 13 on.
    const QByteArray v1 = "<P>version 1 of the page</P>\r\n";
    const QByteArray v2 = "<P>version 2 of the page, a little longer</P>\r\n";
    const QByteArray v3 = "<P>version 3, by another program</P>\r\n";
    const QByteArray torn = v2.left(13);
    const QByteArray tornPage = torn + v1.mid(torn.size()); // what the kill left in the page
    // Another program, after the kill: rewrote the page in place, or saved it by renaming a new file
    // over it, with v3 or with the very text the kill left.
    enum class Later { Nothing, RewrittenInPlace, ReplacedByAnotherFile, ReplacedByACopyOfWhatWasLeft };
    struct Row {
        const char* name;
        QByteArray written; // what the write had put in place when killed: a start of v2, or v2
        bool relative;      // written by its name from its own folder; recovered from another
        bool otherDevice;   // its file system back under another device number
        int startsAway;     // recoveries run while its folder is away
        Later later;        // what another program did after the kill, with v3
        QByteArray expected;
        Outcome outcome;
    };
    const Row rows[] = {
        {"torn, its folder away at one start", torn, false, false, 1, Later::Nothing, v1, Outcome::Restored},
        {"torn, its folder away at two starts", torn, false, false, 2, Later::Nothing, v1, Outcome::Restored},
        {"wholly written, its folder away", v2, false, false, 1, Later::Nothing, v2, Outcome::Silent},
        {"untouched, its folder away", {}, false, false, 1, Later::Nothing, v1, Outcome::Silent},
        {"rewritten, its folder away", v2, false, false, 1, Later::RewrittenInPlace, v3, Outcome::LeftWithCopy},
        {"torn, written by a relative name", torn, true, false, 0, Later::Nothing, v1, Outcome::Restored},
        {"torn, by a relative name, its folder away", torn, true, false, 1, Later::Nothing, v1, Outcome::Restored},
        {"wholly written, by a relative name", v2, true, false, 0, Later::Nothing, v2, Outcome::Silent},
        {"torn, under another device number", torn, false, true, 0, Later::Nothing, v1, Outcome::Restored},
        {"wholly written, under another device number", v2, false, true, 0, Later::Nothing, v2, Outcome::Silent},
        {"untouched, under another device number", {}, false, true, 0, Later::Nothing, v1, Outcome::Silent},
        {"rewritten, under another device number", torn, false, true, 0, Later::RewrittenInPlace, v3,
         Outcome::LeftWithCopy},
        {"torn, by a relative name, away, under another device number", torn, true, true, 1, Later::Nothing, v1,
         Outcome::Restored},
        {"replaced by another file with other content", torn, false, false, 0, Later::ReplacedByAnotherFile, v3,
         Outcome::LeftWithCopy},
        // Only its inode tells this file from the torn one.
        {"replaced by another file holding what the kill left", torn, false, false, 0,
         Later::ReplacedByACopyOfWhatWasLeft, tornPage, Outcome::LeftWithCopy},
    };
    // Each row uses its own siteN folder, which can be renamed away without affecting the other
    // rows.
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = path(QStringLiteral("site%1").arg(++number));
        const QString away = folder + " away";
        QDir().mkpath(folder);
        const QString file = folder + "/page.htm";
        const QString other = folder + "/second name.htm";
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(v1);
        }
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        EXPECT_TRUE(RunKilledAt(
            WriteStopPoint::BeforeInPlaceWrite,
            [&] {
                if (row.relative && ::chdir(QFile::encodeName(folder).constData()) != 0)
                    return;
                WriteFileBytes(row.relative ? QStringLiteral("page.htm") : file, v2, m_backups);
            },
            [&] {
                if (row.written == v2)
                    RewriteInPlace(file, v2);
                else if (!row.written.isEmpty())
                    TearFile(file, row.written);
            }));
        // left is read before anything happens later, so a replacement can copy exactly the bytes
        // the kill left.
        const QByteArray left = read(file);
        if (row.later == Later::RewrittenInPlace) {
            RewriteInPlace(file, v3);
        } else if (row.later == Later::ReplacedByAnotherFile || row.later == Later::ReplacedByACopyOfWhatWasLeft) {
            const QString replacement = folder + "/replacement.htm";
            QFile f(replacement);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(row.later == Later::ReplacedByAnotherFile ? v3 : left);
            f.close();
            // If the rename does not replace the page directly, the page is removed and the rename
            // is tried again.
            ASSERT_TRUE(QFile::rename(replacement, file) || (QFile::remove(file) && QFile::rename(replacement, file)));
        }
        // Changes the device numbers stored in the backups folder, as if the file system had come
        // back under another number.
        if (row.otherDevice)
            ShiftRecordedDevices(m_backups);
        const QStringList waiting = QDir(m_backups).entryList(QDir::Files);
        // Three files wait: the record and the two copies. The loop below checks that this list
        // does not change while the folder is away.
        ASSERT_EQ(waiting.size(), 3) << "the record and the copies of both contents";

        // Each start renames the folder away, runs recovery, and then puts it back; recovery must
        // name the file by its absolute path, report it as not found, and change nothing.
        for (int start = 0; start < row.startsAway; ++start) {
            SCOPED_TRACE(start);
            ASSERT_TRUE(QDir().rename(folder, away));
            const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_backups);
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found[0].path, file) << "named by its absolute path";
            EXPECT_TRUE(found[0].notFound);
            EXPECT_FALSE(found[0].restored);
            EXPECT_FALSE(found[0].changedSince);
            EXPECT_EQ(read(found[0].keptCopy), v1) << "the copy named holds the content from before the write";
            EXPECT_EQ(QDir(m_backups).entryList(QDir::Files), waiting) << "the record and its copies wait";
            ASSERT_TRUE(QDir().rename(away, folder));
        }

        const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_backups);
        EXPECT_EQ(read(file), row.expected);
        // A replacement gives the page a new inode, which breaks its link with the second name, so
        // the second name is checked only in the other rows.
        if (row.later != Later::ReplacedByAnotherFile && row.later != Later::ReplacedByACopyOfWhatWasLeft)
            EXPECT_EQ(read(other), row.expected) << "still one file";
        expectRecovered(found, row.outcome, file, left, v1, row.expected);
    }
}

// A later change by another program can look just as a write cut short leaves a file: the killed
// save was making two changes and the other program made only the first, or the save was adding a
// paragraph and the other program added its first words. The file is put back, and what was found in
// it is kept beside the copies and named.
TEST_F(InterruptedWriteTest, WhatATornLookingFileHeldIsKeptBeforeItIsPutBack)
{
    // old is the page before the save, fresh what the save was writing, and later what another
    // program wrote into the same inode afterwards. In "a save cut short", later is the first 8
    // bytes of fresh followed by old from byte 8 on.
    struct Row {
        const char* name;
        QByteArray old;
        QByteArray fresh;
        QByteArray later; // what the file holds when recovery runs
    };
    const Row rows[] = {
        {"the first of two changes", "<P>red</P><P>small</P>\r\n", "<P>tan</P><P>large</P>\r\n",
         "<P>tan</P><P>small</P>\r\n"},
        {"the first words of an added paragraph", "<P>one</P>\r\n", "<P>one</P>\r\n<P>two and three</P>\r\n",
         "<P>one</P>\r\n<P>two"},
        {"a save cut short", "<P>old text</P>\r\n", "<P>new and longer</P>\r\n", "<P>new aext</P>\r\n"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = write(QStringLiteral("page%1.htm").arg(++number), row.old);
        const QString other = file + ".2";
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        // Killed before anything reaches the file; the torn-looking text comes only from the
        // rewrite below.
        killedWrite(file, row.fresh, WriteStopPoint::BeforeInPlaceWrite);
        RewriteInPlace(file, row.later);

        const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_backups);
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found[0].restored);
        EXPECT_EQ(read(file), row.old);
        EXPECT_EQ(read(other), row.old);
        EXPECT_EQ(read(found[0].foundCopy), row.later) << "what was found in it is kept";
        EXPECT_EQ(QDir(m_backups).entryList(QDir::Files), QStringList{QFileInfo(found[0].foundCopy).fileName()})
            << "beside the copies, in the recovery folder";
        EXPECT_TRUE(RecoverInterruptedWrites(m_backups).isEmpty()) << "once only";
        // The kept copy is removed so the next row starts with an empty backups folder.
        QFile::remove(found[0].foundCopy);
    }
}

// A copy the user deleted while its file was away leaves nothing to keep: the wait ends there.
TEST_F(InterruptedWriteTest, ACopyDeletedWhileItsFileIsAwayEndsTheWait)
{
    // The folder is renamed away after the kill, so the first recovery can only report that the
    // file is not found.
    const QString folder = path("site");
    QDir().mkpath(folder);
    const QString file = folder + "/page.htm";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old text");
    }
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(file + ".2").constData()), 0);
    killedWrite(file, "new and longer text", WriteStopPoint::BeforeInPlaceWrite, [&] { TearFile(file, "new"); });
    ASSERT_TRUE(QDir().rename(folder, folder + " away"));
    const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_backups);
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].notFound);
    // With the kept copy deleted by hand, the next recovery finds nothing more to keep and clears
    // the record as well.
    ASSERT_TRUE(QFile::remove(found[0].keptCopy));
    EXPECT_TRUE(RecoverInterruptedWrites(m_backups).isEmpty());
    EXPECT_TRUE(QDir(m_backups).isEmpty());
}

TEST_F(InterruptedWriteTest, ARunStillGoingOnIsLeftAlone)
{
    const QString file = write("page.htm", "old");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("other.htm")).constData()), 0);
    // Starts with one element, so an empty list afterwards shows the hook ran recovery at least
    // once during the save.
    QList<InterruptedWrite> foundMeanwhile{InterruptedWrite{}};
    QStringList waiting;
    // Runs at every stop point of a live save. Recovery run then must leave its files alone, and
    // at the last stop three files must still be waiting.
    SetWriteStopHookForTesting([&](WriteStopPoint) {
        foundMeanwhile = RecoverInterruptedWrites(m_backups);
        waiting = QDir(m_backups).entryList(QDir::Files);
    });
    ASSERT_TRUE(WriteFileBytes(file, "new", m_backups));
    EXPECT_TRUE(foundMeanwhile.isEmpty());
    EXPECT_EQ(waiting.size(), 3) << "the record and the copies of both contents";
    EXPECT_EQ(read(file), "new");
    EXPECT_TRUE(QDir(m_backups).isEmpty());
}

// A run synced at its end changes no file before then, a file written in place no more than one
// replaced by a rename: finished, it leaves every file new; given up, every file as it was, and
// nothing behind either way.
TEST_F(InterruptedWriteTest, ARunSyncedAtItsEndChangesEveryFileAtItsEndOrNone)
{
    // The same files go through both passes. In the second pass the second name is already there,
    // and new.htm is removed again before the run.
    const bool finishes[] = {true, false};
    for (const bool finished : finishes) {
        SCOPED_TRACE(finished ? "finished" : "given up");
        const QString linked = write("linked.htm", "old");
        const QByteArray second = QFile::encodeName(path("linked too.htm"));
        if (!QFileInfo::exists(path("linked too.htm")))
            ASSERT_EQ(::link(QFile::encodeName(linked).constData(), second.constData()), 0);
        QFile::remove(path("new.htm"));
        const QStringList files{linked, write("a.htm", "old"), path("new.htm")};
        {
            // While the run is open, none of the three files has changed and new.htm does not
            // exist yet, whichever way each would be written.
            FileWriteRun run(m_backups, WriteSync::AtEnd);
            for (const QString& file : files)
                ASSERT_TRUE(run.write(file, "new " + file.toUtf8()));
            EXPECT_EQ(read(linked), "old");
            EXPECT_EQ(read(path("a.htm")), "old");
            EXPECT_FALSE(QFileInfo::exists(path("new.htm")));
            if (finished)
                EXPECT_TRUE(run.finish());
            else
                run.abandon();
        }
        // After finish each file holds "new " plus its own path; after abandon the old files hold
        // "old" and new.htm reads empty because it was never made.
        EXPECT_EQ(read(linked), finished ? "new " + linked.toUtf8() : "old");
        EXPECT_EQ(read(path("a.htm")), finished ? "new " + path("a.htm").toUtf8() : "old");
        EXPECT_EQ(read(path("new.htm")), finished ? "new " + path("new.htm").toUtf8() : "");
        EXPECT_EQ(read(path("linked too.htm")), read(linked));
        // Both ways, the linked file keeps its link count of 2, and leftovers shows nothing else
        // in either folder.
        EXPECT_EQ(status(linked).st_nlink, 2u);
        QStringList expected{"a.htm", "linked too.htm", "linked.htm"};
        if (finished)
            expected << "new.htm";
        EXPECT_EQ(leftovers(), expected);
    }
}

// --- Names ---------------------------------------------------------------------------------------

TEST(FileNames, EveryNameComesBackByTheSameBytesAndShowsOnOneLine)
{
    // bytes is a name as the system stores it, and printable is how it must be shown. Names that
    // decode cleanly show as they are, even with a lone backslash. Any other name is quoted, with
    // escapes for its bad bytes, its control characters, its quotes and backslashes, and U+2028.
    struct Row {
        QByteArray bytes;
        QString printable;
    };
    const Row rows[] = {
        {"page.htm", "page.htm"},
        {"caf\xc3\xa9 \xe2\x82\xac.htm", QStringLiteral("caf\u00e9 \u20ac.htm")},
        {"caf\xe9.htm", "\"caf\\xE9.htm\""},
        {"\xff\xfe", "\"\\xFF\\xFE\""},
        {"two\nlines\r.htm", "\"two\\nlines\\r.htm\""},
        {"tab\t\x7f\x01", "\"tab\\t\\x7F\\x01\""},
        {"\"quoted\" and \\", "\"\\\"quoted\\\" and \\\\\""},
        {"back\\slash", "back\\slash"},
        {"sep\xe2\x80\xa8", "\"sep\\u2028\""},
        {"\xf0\x9f\x98\x80 \xed\xa0\x80", "\"\U0001F600 \\xED\\xA0\\x80\""}, // a pair, and a surrogate in UTF-8
        {"\xc0\xaf", "\"\\xC0\\xAF\""},                                    // an overlong slash
    };
    for (const Row& row : rows) {
        // Traced in hex, since the bytes themselves may not print.
        SCOPED_TRACE(row.bytes.toHex().toStdString());
        const QString name = DecodeFileName(row.bytes);
        // Decoding and then encoding must give back exactly the stored bytes, or the file could
        // not be opened again by the name the program holds.
        EXPECT_EQ(EncodeFileName(name), row.bytes);
        EXPECT_EQ(PrintableFileName(name), row.printable);
    }
}

TEST_F(FileAccessTest, EveryRegularFileIsListedAndOpenedByItsOwnName)
{
    // Three files made from raw names, a pipe and a link. Only the two regular files that are not
    // hidden, plus the link to one of them, are listed; the hidden file, the pipe and the backups
    // folder are not.
    const QByteArray folder = QFile::encodeName(m_dir.path()) + '/';
    const RawNamedFile odd(folder + "caf\xe9.htm", "caf\xe9.htm");
    const RawNamedFile twoLines(folder + "two\nlines.htm", "two\nlines.htm");
    const RawNamedFile hidden(folder + ".hidden.htm", ".hidden.htm");
    const QString fifo = MakeFifo(path("pipe.htm"));
    FifoWatchdog watchdog(fifo);
    ASSERT_TRUE(QFile::link(path("two\nlines.htm"), path("link.htm")));
    // Sorted before comparing, so the order the system lists entries in does not matter.
    QStringList names = RegularFileNamesIn(m_dir.path());
    names.sort();
    const QString oddName = DecodeFileName("caf\xe9.htm");
    EXPECT_EQ(names, (QStringList{oddName, "link.htm", "two\nlines.htm"}));
    // The odd name, decoded and then used as a path, still opens its file; the file's content is
    // its raw name.
    EXPECT_EQ(ReadFileBytes(path(oddName)), QByteArray("caf\xe9.htm"));
    ASSERT_TRUE(WriteFileBytes(path(oddName), "new", m_backups));
    EXPECT_EQ(ReadFileBytes(path(oddName)), QByteArray("new"));
    // FileIdentityOf follows the link, so the link and its target share an identity, while another
    // file differs and a missing name has none.
    EXPECT_EQ(FileIdentityOf(path("link.htm")), FileIdentityOf(path("two\nlines.htm")));
    EXPECT_NE(FileIdentityOf(path(oddName)), FileIdentityOf(path("link.htm")));
    EXPECT_EQ(FileIdentityOf(path("missing")), std::nullopt);
}

} // namespace
