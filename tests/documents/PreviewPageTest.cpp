#include "documents/BrowserPreview.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/FileAccess.h"
#include "support/DressedFiles.h"
#include "support/OddFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// A changed page in a folder every user may write to, previewed with browser #2.
class PreviewPageTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Another user reaches the shared folder through ours.
        ASSERT_EQ(::chmod(encoded(m_dir.path()).constData(), 0711), 0);
        m_shared = path("shared");
        QDir().mkpath(m_shared);
        ASSERT_EQ(::chmod(encoded(m_shared).constData(), 01777), 0);
        SaveSetting(QStringLiteral("Apps"), QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    }

    Form2* changedPage(mode_t mode = 0644)
    {
        const QString file = writeFile("shared/index.htm", "<P>page</P>\r\n");
        EXPECT_EQ(::chmod(encoded(file).constData(), mode), 0);
        EXPECT_TRUE(OpenDocumentFile(file));
        Form2* form = ActiveForm();
        type(form, "<P>new</P>");
        return form;
    }

    QString temporaryPage() const { return m_shared + "/qvrntemp.htm"; }

    QString m_shared;
};

TEST_F(PreviewPageTest, ANameThatIsNotAFileOfTheUsersOwnIsLeftAlone)
{
    struct Row {
        const char* what;
        std::function<void(const QString& page, const QString& notes)> make;
        const char* cause;
    };
    const std::vector<Row> rows = {
        {"a symbolic link to another of the user's files",
         [](const QString& page, const QString& notes) {
             // Made by another user, as a shared folder lets anyone.
             const int made = RunAsOrdinaryUser(
                 [&] { return ::symlink(encoded(notes).constData(), encoded(page).constData()) == 0 ? 0 : 1; });
             EXPECT_EQ(made, 0);
         },
         "A symbolic link or a further name of a file"},
        {"a dangling symbolic link",
         [](const QString& page, const QString&) {
             EXPECT_EQ(::symlink("nowhere.html", encoded(page).constData()), 0);
         },
         "A symbolic link or a further name of a file"},
        {"a further name of the user's file",
         [](const QString& page, const QString& notes) {
             EXPECT_EQ(::link(encoded(notes).constData(), encoded(page).constData()), 0);
         },
         "A symbolic link or a further name of a file"},
        {"a named pipe", [](const QString& page, const QString&) { MakeFifo(page); }, "Not a regular file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResetDocumentTablesForTesting();
        Fakes().messageBox->calls.clear();
        Fakes().shell->started.clear();
        const QString notes = writeFile("shared/notes.html", "<P>my notes</P>\r\n");
        QFile::remove(temporaryPage());
        row.make(temporaryPage(), notes);
        Form2* form = changedPage();
        FifoWatchdog watchdog(temporaryPage());

        PreviewInBrowser(QStringLiteral("Browser2"));

        EXPECT_EQ(readFile(notes), "<P>my notes</P>\r\n");
        const QFileInfo page(temporaryPage());
        EXPECT_TRUE(page.isSymLink() || page.exists()) << "the name is left as it was";
        EXPECT_TRUE(Fakes().shell->started.isEmpty());
        EXPECT_EQ(Fakes().messageBox->texts(),
                  QStringList{"The preview page " + temporaryPage() + " could not be written.\r\n" + row.cause + "."});
        EXPECT_TRUE(changed(form));
        QFile::remove(temporaryPage());
    }
}

TEST_F(PreviewPageTest, AFileOfAnotherUsersIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user here";
    const QByteArray theirs = "<P>theirs</P>\r\n";
    writeFile("shared/qvrntemp.htm", theirs);
    GiveToOrdinaryUser(temporaryPage());
    changedPage();
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(readFile(temporaryPage()), theirs);
    EXPECT_TRUE(Fakes().shell->started.isEmpty());
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList{"The preview page " + temporaryPage() + " could not be written.\r\nAnother user's file."});
}

TEST_F(PreviewPageTest, TheUsersOwnPageIsWrittenAgainAndKept)
{
    Form2* form = changedPage();
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(readFile(temporaryPage()), "<P>new</P><P>page</P>\r\n");

    type(form, "<P>newer</P>");
    PreviewInBrowser(QStringLiteral("Browser2"));
    EXPECT_EQ(readFile(temporaryPage()), "<P>new</P><P>newer</P><P>page</P>\r\n");
    EXPECT_TRUE(QFileInfo(temporaryPage()).isFile());
    EXPECT_FALSE(QFileInfo(temporaryPage()).isSymLink());
    EXPECT_EQ(Fakes().shell->started.size(), 2);
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

mode_t modeOf(const QString& file)
{
    struct stat st {};
    return ::stat(encoded(file).constData(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// The unsaved text of a page others may not read stays out of their reach: the temporary page is
// no more open than the page, or than the user's umask makes a new file, at every step of its
// writing, also where an earlier, more open temporary page was there and held open by a reader, and
// where the folder's default ACL would let another user into every new file: the temporary page
// keeps no ACL, so its mode alone says who reads it.
TEST_F(PreviewPageTest, TheTemporaryPageIsNeverMoreOpenThanThePage)
{
    struct Row {
        mode_t page;
        mode_t umask;
        std::optional<mode_t> earlierPage; // a temporary page already there, with this mode
        mode_t expected;
        bool folderAcl = false; // the folder's default ACL gives another user every right in new files
    };
    const Row rows[] = {
        {0600, 022, std::nullopt, 0600},       {0640, 022, std::nullopt, 0640},       {0644, 022, std::nullopt, 0644},
        {0600, 022, 0666, 0600},               {0640, 022, 0666, 0640},               {0644, 022, 0666, 0644},
        {0644, 077, std::nullopt, 0600},       {0660, 027, 0666, 0640},
        {0600, 022, std::nullopt, 0600, true}, {0640, 022, std::nullopt, 0640, true}, {0640, 022, 0640, 0640, true},
        {0660, 007, std::nullopt, 0660, true},
    };
    // The user the ACL names is the one the read below is tried as, where that is another user.
    const uid_t another = ::geteuid() == 0 ? OrdinaryUserId() : ::geteuid() + 1;
    const QByteArray unsaved = "<P>new</P>";
    for (const Row& row : rows) {
        const auto octal = [](mode_t mode) { return QString::number(mode, 8); };
        SCOPED_TRACE(QStringLiteral("page %1, umask %2, earlier page %3%4")
                         .arg(octal(row.page), octal(row.umask),
                              row.earlierPage ? octal(*row.earlierPage) : QStringLiteral("none"),
                              row.folderAcl ? QStringLiteral(", a default ACL on the folder") : QString())
                         .toStdString());
        ::removexattr(encoded(m_shared).constData(), "system.posix_acl_default");
        ResetDocumentTablesForTesting();
        Fakes().shell->started.clear();
        QFile::remove(temporaryPage());
        int earlierReader = -1;
        if (row.earlierPage) {
            writeFile("shared/qvrntemp.htm", "<P>old preview</P>\r\n");
            ASSERT_EQ(::chmod(encoded(temporaryPage()).constData(), *row.earlierPage), 0);
            // Another user who opened the earlier page keeps it open.
            earlierReader = ::open(encoded(temporaryPage()).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(earlierReader, 0);
        }
        const mode_t umaskBefore = ::umask(row.umask);
        changedPage(row.page);
        // Set once the page is there: the page itself keeps that user out.
        if (row.folderAcl && !SetAttribute(m_shared, "system.posix_acl_default", PosixAcl(0770, another, 7))) {
            ::umask(umaskBefore);
            ASSERT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << std::strerror(errno);
            std::cout << "The file system of " << m_shared.toStdString() << " keeps no ACLs: row left out\n";
            continue;
        }

        // Every file of the shared folder that holds the unsaved text, at each step of the write.
        QStringList tooOpen;
        const auto look = [&] {
            for (const QString& name : QDir(m_shared).entryList(QDir::Files | QDir::Hidden)) {
                const QString file = m_shared + '/' + name;
                if (readFile(file).contains(unsaved) && (modeOf(file) & 077 & ~row.page) != 0)
                    tooOpen << name + ' ' + QString::number(modeOf(file), 8);
            }
        };
        SetWriteStopHookForTesting([&](WriteStopPoint) { look(); });
        PreviewInBrowser(QStringLiteral("Browser2"));
        SetWriteStopHookForTesting({});
        ::umask(umaskBefore);
        look();

        EXPECT_TRUE(readFile(temporaryPage()).startsWith(unsaved));
        EXPECT_EQ(modeOf(temporaryPage()), row.expected);
        EXPECT_EQ(tooOpen, QStringList());
        EXPECT_FALSE(AttributesOf(temporaryPage()).contains("system.posix_acl_access"));
        // Run by an ordinary user, the tests have no other user to try: the user reads the user's own
        // page whatever its mode, which the checks above stand for.
        if (::geteuid() == 0) {
            const int othersRead = RunAsOrdinaryUser([&] {
                const int fd = ::open(encoded(temporaryPage()).constData(), O_RDONLY | O_CLOEXEC);
                return fd >= 0 ? 0 : 1;
            });
            EXPECT_EQ(othersRead == 0, (row.expected & 004) != 0);
        }
        if (earlierReader >= 0) {
            QByteArray seen(4096, '\0');
            seen.truncate(qMax<qsizetype>(0, ::pread(earlierReader, seen.data(), size_t(seen.size()), 0)));
            ::close(earlierReader);
            EXPECT_FALSE(seen.contains(unsaved)) << "the earlier page's reader sees the unsaved text";
        }
        EXPECT_EQ(Fakes().shell->started.size(), 1);
    }
}

} // namespace
