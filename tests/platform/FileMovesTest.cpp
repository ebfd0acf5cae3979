// Moves and renames that never replace a name and never lose a file: the order of a move's steps
// across file systems, and what a failure at each step leaves.
#include "platform/FileAccess.h"
#include "platform/FileMoves.h"
#include "support/OddFiles.h"
#include "support/SeenCalls.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <utime.h>

namespace {

// Fixture: each test gets a fresh temporary directory holding empty "from" and "to" folders, and
// m_from and m_to keep their paths.
class FileMoveTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every path is built inside m_dir, so stop before any test runs if the temporary
        // directory could not be made.
        ASSERT_TRUE(m_dir.isValid());
        m_from = m_dir.filePath(QStringLiteral("from"));
        m_to = m_dir.filePath(QStringLiteral("to"));
        QDir().mkpath(m_from);
        QDir().mkpath(m_to);
    }

    // Writes the bytes to from/page.html with mode 0640 and both times set to 1000000000, values a
    // plain new file would not get, so a test can tell whether a copy kept them.
    QString source(const QByteArray& bytes) const
    {
        const QString path = m_from + QStringLiteral("/page.html");
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        ::chmod(QFile::encodeName(path).constData(), 0640);
        const struct utimbuf old {1000000000, 1000000000};
        ::utime(QFile::encodeName(path).constData(), &old);
        return path;
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as "(missing)" rather than as empty bytes, so a
        // failed check shows why.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QStringList everythingIn(const QString& folder) const
    {
        // Hidden and system entries are listed too, so a leftover dot-named working file shows up;
        // sorting by name keeps the list comparable.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir m_dir;
    QString m_from;
    QString m_to;
};

TEST_F(FileMoveTest, AcrossFileSystemsTheCopyIsOnTheDiskBeforeTheSourceGoes)
{
    const QString from = source("PAGE");
    const QString to = m_to + QStringLiteral("/page.html");
    // Some file systems refuse user attributes; the attribute is checked on the copy only if the
    // source really got one.
    const bool attributes = ::setxattr(QFile::encodeName(from).constData(), "user.note", "kept", 4, 0) == 0;
    QList<MoveStep> steps;
    // Failing the rename with EXDEV makes MoveToFreeName fall back to copying; every other step
    // returns 0 and goes ahead, while steps records the order of the steps.
    const ScopedMoveFault elsewhere([&steps](MoveStep step, const QString&) {
        steps << step;
        return step == MoveStep::Rename ? EXDEV : 0; // as if the folders were on two file systems
    });
    ASSERT_EQ(MoveToFreeName(from, to), 0);
    // The copy's data is synced before it gets its name, and its folder is synced before the
    // source is removed, so there is always a whole file under one of the two names.
    EXPECT_EQ(steps, (QList<MoveStep>{MoveStep::Rename, MoveStep::CopyData, MoveStep::CopySync, MoveStep::PlaceCopy,
                                      MoveStep::TargetFolderSync, MoveStep::RemoveSource, MoveStep::SourceFolderSync}));
    EXPECT_EQ(read(to), "PAGE");
    EXPECT_FALSE(QFile::exists(from));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(to).constData(), &st), 0);
    // The mask keeps the permission, setuid, setgid and sticky bits, so 0640 must match exactly.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtime, 1000000000);
    if (attributes) {
        char value[8] = {};
        EXPECT_EQ(::getxattr(QFile::encodeName(to).constData(), "user.note", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
    // Only page.html is in the target folder, so no working name used while copying is left
    // behind.
    EXPECT_EQ(everythingIn(m_to), QStringList{QStringLiteral("page.html")});
}

// The syncs the program really makes, seen at the system's own call rather than at the test hook
// beside it: the copy is synced holding the whole page, and the folder it is named in holding its
// name, both while the source is still there; the source's folder is synced once it is gone.
TEST_F(FileMoveTest, AcrossFileSystemsTheSystemSyncsTheCopyAndItsNameBeforeTheSourceGoes)
{
    const QString from = source("PAGE");
    const QString to = m_to + QStringLiteral("/page.html");
    const ScopedMoveFault elsewhere([](MoveStep step, const QString&) { return step == MoveStep::Rename ? EXDEV : 0; });
    using Identity = std::pair<dev_t, ino_t>;
    // A file is known by its device and inode; a path that cannot be stat'ed gives a default pair.
    const auto identity = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? Identity(st.st_dev, st.st_ino) : Identity();
    };
    // Each sync: what was synced, and what it and the source held at that moment.
    QList<std::pair<Identity, QString>> syncs;
    {
        // Called at each sync while the move is running, so QFile::exists(from) records whether
        // the source was still there at that moment.
        const SeenSyncs seen([&](int fd, SyncCall) {
            struct stat st {};
            ASSERT_EQ(::fstat(fd, &st), 0);
            QString held;
            if (S_ISDIR(st.st_mode)) {
                // The descriptor's own /proc entry lists the folder that was synced without the
                // test knowing its path.
                held = QDir(QFile::decodeName(QByteArray("/proc/self/fd/") + QByteArray::number(fd)))
                           .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
                           .join(QLatin1Char(' '));
            } else {
                QByteArray content(64, '\0');
                // pread reads from offset 0 without moving the descriptor's offset; a failed read
                // returns -1, which is clamped to 0 and leaves the content empty.
                content.resize(qMax<ssize_t>(::pread(fd, content.data(), size_t(content.size()), 0), 0));
                held = QString::fromUtf8(content);
            }
            syncs.append({Identity(st.st_dev, st.st_ino),
                          QStringLiteral("holding \"%1\", the source %2").arg(held, QFile::exists(from) ? "there" : "gone")});
        });
        // SeenSyncs lives only in this block, so syncs made after the move returns are not
        // recorded.
        ASSERT_EQ(MoveToFreeName(from, to), 0);
    }
    QStringList said;
    for (const auto& [synced, held] : std::as_const(syncs)) {
        // Identities are taken after the move, so "the copy" is whatever file now sits at to.
        const QString what = synced == identity(to) ? QStringLiteral("the copy")
            : synced == identity(m_to)               ? QStringLiteral("the target folder")
            : synced == identity(m_from)             ? QStringLiteral("the source folder")
                                                     : QStringLiteral("another file");
        said << what + QLatin1Char(' ') + held;
    }
    // Exactly three syncs are expected: a sync of any other file would show up as "another file",
    // and a missing or repeated sync would change the count.
    EXPECT_EQ(said, (QStringList{"the copy holding \"PAGE\", the source there",
                                 "the target folder holding \"page.html\", the source there",
                                 "the source folder holding \"\", the source gone"}));
    EXPECT_EQ(read(to), "PAGE");
}

TEST_F(FileMoveTest, AFailureAtAnyStepLeavesTheSourceAloneAndNoCopy)
{
    struct Case {
        const char* name;
        MoveStep step;
        int error;
    } const cases[] = {
        {"writing the copy", MoveStep::CopyData, ENOSPC},  {"syncing the copy", MoveStep::CopySync, EIO},
        {"placing the copy", MoveStep::PlaceCopy, EACCES}, {"syncing its folder", MoveStep::TargetFolderSync, EIO},
        {"removing the source", MoveStep::RemoveSource, EACCES},
    };
    // Each case rewrites from/page.html with source(). The target folder must be empty after every
    // case, so one case's leftovers would fail the next case as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString from = source("PAGE");
        const QString to = m_to + QStringLiteral("/page.html");
        const ScopedMoveFault fault([&c](MoveStep step, const QString&) {
            if (step == MoveStep::Rename)
                return EXDEV;
            return step == c.step ? c.error : 0;
        });
        // The injected error comes back unchanged. For RemoveSource the copy is already placed,
        // yet the target must still end empty.
        EXPECT_EQ(MoveToFreeName(from, to), c.error);
        EXPECT_EQ(read(from), "PAGE");
        EXPECT_EQ(everythingIn(m_to), QStringList());
    }
}

TEST_F(FileMoveTest, WithinOneFileSystemAMoveIsOneRename)
{
    const QString from = source("PAGE");
    // The identity is the same after the move, so the file was renamed rather than copied.
    const std::optional<FileIdentity> before = FileIdentityOf(from);
    QList<MoveStep> steps;
    const ScopedMoveFault watch([&steps](MoveStep step, const QString&) {
        steps << step;
        return 0;
    });
    ASSERT_EQ(MoveToFreeName(from, m_to + QStringLiteral("/page.html")), 0);
    EXPECT_EQ(steps, QList<MoveStep>{MoveStep::Rename});
    EXPECT_EQ(FileIdentityOf(m_to + QStringLiteral("/page.html")), before);
}

TEST_F(FileMoveTest, ANameHeldByAnythingIsTaken)
{
    const QString from = source("PAGE");
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"a file", [](const QString& at) { QFile f(at); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
        {"a link to no file", [](const QString& at) { ASSERT_TRUE(QFile::link(QStringLiteral("nowhere/x.html"), at)); }},
        {"a folder", [](const QString& at) { ASSERT_TRUE(QDir().mkpath(at)); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own name, so earlier cases leave nothing in the way.
        const QString at = m_to + QStringLiteral("/taken") + QString::number(++n);
        c.make(at);
        EXPECT_TRUE(NameIsTaken(at));
        EXPECT_EQ(RenameWithoutReplacing(from, at), EEXIST);
        EXPECT_EQ(MoveToFreeName(from, at), EEXIST);
        EXPECT_EQ(CopyToFreeName(from, at), EEXIST);
        EXPECT_EQ(read(from), "PAGE");
    }
    // The dangling link's target resolves relative to m_to; nothing is created there, so no
    // operation wrote through the link.
    EXPECT_FALSE(QFile::exists(m_to + QStringLiteral("/nowhere/x.html")));
}

// What would stop a removal is known before anything is done that a removal was to finish: a
// folder the user may not write, a sticky folder where the file is another's, an immutable file or
// folder. As the superuser the ordinary user is another user, so each case runs as both may.
TEST_F(FileMoveTest, RemovalErrorTellsWhatWouldStopTheRemoval)
{
    // The ordinary user must be able to reach the row folders inside m_dir.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        mode_t folderMode;
        bool folderIsTheUsers;
        bool fileIsTheUsers;
        int error;
    } const cases[] = {
        {"a folder of the user's own", 0755, true, true, 0},
        {"a folder the user cannot write", 0555, true, true, EACCES},
        {"a sticky folder, the file the user's", 01777, false, true, 0},
        {"a sticky folder, the file another user's", 01777, false, false, EPERM},
        {"a sticky folder of the user's, the file another user's", 01777, true, false, 0},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the superuser, only rows where the user owns both the folder and the file can be
        // set up.
        if (!root && !(c.folderIsTheUsers && c.fileIsTheUsers))
            continue; // only the superuser can give a file to another user
        const QString folder = m_dir.filePath(QStringLiteral("row") + QString::number(++row));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/page.html");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.close();
        if (c.fileIsTheUsers)
            GiveToOrdinaryUser(file);
        if (c.folderIsTheUsers)
            GiveToOrdinaryUser(folder);
        // The mode is set after the file is made, since 0555 would stop the file from being
        // created.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        // Worked through: in a 01777 folder the user may remove a file if they own the file (row
        // three) or the folder (row five), and gets EPERM only when they own neither (row four).
        EXPECT_EQ(RunAsOrdinaryUser([&] { return RemovalError(file); }), c.error);
        // A name that does not exist gives ENOENT whatever the folder's mode.
        EXPECT_EQ(RunAsOrdinaryUser([&] { return RemovalError(folder + QStringLiteral("/missing.html")); }), ENOENT);
        // Resetting the mode lets the temporary directory be cleaned up and the next row be made.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }

    const QString file = source("PAGE");
    EXPECT_EQ(RemovalError(file), 0);
    // Marking the file itself or its folder immutable blocks the removal in the same way.
    for (const QString& fixed : {file, m_from}) {
        SCOPED_TRACE(fixed.toStdString());
        const ImmutableFile immutable(fixed);
        if (!immutable.held())
            continue; // not the superuser, or a file system without the flag
        EXPECT_EQ(RemovalError(file), EPERM);
    }
    // Once each ImmutableFile goes out of scope, the file can be removed again.
    EXPECT_EQ(RemovalError(file), 0);
}

} // namespace
