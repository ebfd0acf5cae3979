#include "documents/BrowserPreview.h"
#include "documents/DocumentWindowFixture.h"
#include "support/OddFiles.h"

#include <unistd.h>

#include <functional>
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

    Form2* changedPage()
    {
        const QString file = writeFile("shared/index.htm", "<P>page</P>\r\n");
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

} // namespace
