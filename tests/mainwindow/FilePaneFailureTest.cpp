// What the file pane's Copy, Move, Rename and Delete say when a file cannot be handled: the other
// files are handled, then one message names each file that failed and why.
#include "mainwindow/FilePaneFixture.h"
#include "support/WriteFaults.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Calls chmod on the encoded path. A failing chmod fails the test, but ASSERT_EQ returns only from
// this helper, so the case goes on. The permission cases use it to take write access from src or
// dst and to give it back in check.
void Mode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// The two folders of one case, made fresh under rowN by runTable: the pane shows src, and Copy and
// Move target dst.
struct Folders {
    QString src;
    QString dst;
};

// One row of a failure table: what to set up, how to run the operation, the exact closing message
// and what must be left on disk.
struct FailureCase {
    const char* name;
    const char* operation;     // "Copy", "Move", "Rename" or "Delete"
    QStringList files;         // selected, the first the current one
    const char* newName;       // Rename only
    // Handed to the fake message box in order, one per question such as "replace it?"; the failure
    // message itself needs none.
    std::deque<int> answers;   // to the questions before the failure message
    // Called after src and dst exist and before the operation, to place files, folders or modes.
    std::function<void(const Folders&)> arrange;
    // First line of the expected message. runTable adds "\r\n", then "\r\n<src>/<name>: <reason>"
    // for each entry of failed, in list order.
    const char* heading;
    // Each failed file by its name in src, and why.
    QList<QPair<QString, QString>> failed;
    // Called after the message is compared. The permission cases give write access back here
    // before reading the folders.
    std::function<void(const Folders&)> check;
    // An empty function means nothing is held. Otherwise the returned pointer keeps its object
    // alive until run returns.
    std::function<std::shared_ptr<void>()> during; // held while the operation runs
};

// The reason expected when the target name in dst is taken by a directory.
QString Folder() { return QStringLiteral("The target is a folder."); }

class FilePaneFailureTest : public FilePaneFixture {
protected:
    // Sets the FileList setting to "all" before any case runs and keeps the canonical temporary
    // folder as the root for every row.
    void SetUp() override
    {
        FilePaneFixture::SetUp();
        misc(QStringLiteral("FileList"), QStringLiteral("all"));
        // The resolved path is used so that the src paths built into expected messages have no
        // symbolic links in them.
        m_root = QDir(m_dir.path()).canonicalPath();
    }

    // Runs one case through runFileOperation, holding the case's during object for the whole call.
    void run(const FailureCase& c, const Folders& f)
    {
        // The object is released when held goes out of scope at the end of run, so it covers the
        // operation and nothing after it.
        const std::shared_ptr<void> held = c.during ? c.during() : nullptr;
        // Rename takes the new name where the others take dst; Delete ignores this argument.
        const bool rename = QLatin1String(c.operation) == QLatin1String("Rename");
        runFileOperation(QString::fromLatin1(c.operation), f.src, c.files,
                         rename ? QString::fromUtf8(c.newName) : f.dst, c.answers);
    }

    // Runs each case on folders of its own and compares the message it ends with.
    void runTable(const std::vector<FailureCase>& cases)
    {
        // Numbers the rows so each case gets its own rowN folder and leftovers of one case cannot
        // affect the next.
        int row = 0;
        for (const FailureCase& c : cases) {
            SCOPED_TRACE(c.name);
            // For example, the second case works in <root>/row2/src and <root>/row2/dst.
            const QString base = m_root + QStringLiteral("/row") + QString::number(++row);
            const Folders f{base + QStringLiteral("/src"), base + QStringLiteral("/dst")};
            QDir().mkpath(f.src);
            QDir().mkpath(f.dst);
            c.arrange(f);
            run(c, f);
            // For heading "This file could not be copied:" and failed {a.html, X}, the expected
            // text is "This file could not be copied:\r\n\r\n<src>/a.html: X".
            QString expected = QString::fromLatin1(c.heading) + QStringLiteral("\r\n");
            for (const auto& [name, reason] : c.failed)
                expected += QStringLiteral("\r\n") + f.src + QLatin1Char('/') + name + QStringLiteral(": ") + reason;
            // Only the last message is compared; any earlier ones are the questions answered from
            // answers.
            const QStringList texts = Fakes().messageBox->texts();
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.last(), expected);
            // The failure report offers OK alone.
            EXPECT_EQ(Fakes().messageBox->calls.last().buttons(), vbOKOnly);
            c.check(f);
        }
    }

    QString m_root;
};

// Failures that need no special rights: a write limit, a taken name, an invalid name and a folder
// in the way.
TEST_F(FilePaneFailureTest, FailuresAnyUserMeets)
{
    const std::vector<FailureCase> cases = {
        {"Copy onto a full disk", "Copy", {QStringLiteral("a.html")}, "", {},
         [](const Folders& f) { FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), QByteArray(4096, 'x')); },
         "This file could not be copied:", {{QStringLiteral("a.html"), SystemErrorText(EFBIG)}},
         [](const Folders& f) {
             // QDir::Hidden in the filter means a dot-named partial file would also make the
             // folder count as not empty.
             EXPECT_TRUE(QDir(f.dst).isEmpty(QDir::Files | QDir::Hidden)); // no part of a copy is left
         },
         [] { return std::make_shared<FileSizeLimit>(100); }},
        {"Copy over a file onto a full disk", "Copy", {QStringLiteral("a.html")}, "", {vbYes},
         [](const Folders& f) {
             // The existing "OLD" file is confirmed for replacement with vbYes, so the failing
             // write must not have emptied or shortened it.
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), QByteArray(4096, 'x'));
             FilePaneFixture::putFile(f.dst + QStringLiteral("/a.html"), "OLD");
         },
         "This file could not be copied:", {{QStringLiteral("a.html"), SystemErrorText(EFBIG)}},
         [](const Folders& f) {
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "OLD");
             EXPECT_EQ(QDir(f.dst).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.html")});
         },
         [] { return std::make_shared<FileSizeLimit>(100); }},
        {"Rename to a taken name", "Rename", {QStringLiteral("a.html")}, "b.html", {},
         [](const Folders& f) {
             // b.html already exists, so renaming a.html to it must report EEXIST and leave
             // b.html's bytes alone.
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "A");
             FilePaneFixture::putFile(f.src + QStringLiteral("/b.html"), "B");
         },
         "This file could not be renamed:", {{QStringLiteral("a.html"), SystemErrorText(EEXIST)}},
         [](const Folders& f) { EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/b.html")), "B"); }},
        {"Rename to a name with a slash", "Rename", {QStringLiteral("a.html")}, "x/b.html", {},
         [](const Folders& f) { FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "A"); },
         "This file could not be renamed:",
         {{QStringLiteral("a.html"), QStringLiteral("A file name cannot contain \"/\".")}},
         [](const Folders& f) { EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "A"); }},
        {"Rename to an empty name", "Rename", {QStringLiteral("a.html")}, "", {},
         [](const Folders& f) { FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "A"); },
         "This file could not be renamed:", {{QStringLiteral("a.html"), QStringLiteral("The new name is empty.")}},
         [](const Folders& f) { EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "A"); }},
        {"one of several selected files", "Copy",
         {QStringLiteral("one.htm"), QStringLiteral("two.htm"), QStringLiteral("three.htm")}, "", {},
         [](const Folders& f) {
             // Each file holds its own name, so the check can tell which content landed where.
             for (const char* name : {"one.htm", "two.htm", "three.htm"})
                 FilePaneFixture::putFile(f.src + QLatin1Char('/') + QString::fromLatin1(name), name);
             // A folder named two.htm in dst blocks only that file; one.htm and three.htm must
             // still be copied.
             QDir().mkpath(f.dst + QStringLiteral("/two.htm"));
         },
         "This file could not be copied:", {{QStringLiteral("two.htm"), Folder()}},
         [](const Folders& f) {
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/one.htm")), "one.htm");
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/three.htm")), "three.htm");
         }},
        {"two of several selected files", "Move",
         {QStringLiteral("one.htm"), QStringLiteral("two.htm"), QStringLiteral("three.htm")}, "", {},
         [](const Folders& f) {
             // Two of the three moves are blocked, so the heading switches to the plural form.
             for (const char* name : {"one.htm", "two.htm", "three.htm"})
                 FilePaneFixture::putFile(f.src + QLatin1Char('/') + QString::fromLatin1(name), name);
             QDir().mkpath(f.dst + QStringLiteral("/one.htm"));
             QDir().mkpath(f.dst + QStringLiteral("/three.htm"));
         },
         "These files could not be moved:", {{QStringLiteral("one.htm"), Folder()}, {QStringLiteral("three.htm"), Folder()}},
         [](const Folders& f) {
             // The one file that could go was moved, so it is in dst and gone from src; a blocked
             // file stays in src.
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/two.htm")), "two.htm");
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/one.htm")), "one.htm");
             EXPECT_FALSE(QFileInfo::exists(f.src + QStringLiteral("/two.htm")));
         }},
    };
    runTable(cases);
}

TEST_F(FilePaneFailureTest, FailuresOfPermissions)
{
    // Running as root would pass every permission check, so these failures could not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser passes every permission check";
    // The system's text for EACCES, which every permission failure here except Delete reports.
    const QString denied = SystemErrorText(EACCES);
    const std::vector<FailureCase> cases = {
        {"Move into a folder the user cannot write", "Move", {QStringLiteral("a.html")}, "", {},
         [](const Folders& f) {
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "A");
             // With dst at 0555 no entry can be created in it.
             Mode(f.dst, 0555);
         },
         "This file could not be moved:", {{QStringLiteral("a.html"), denied}},
         [](const Folders& f) {
             // Write access is restored first, so that the folder can be changed and removed after
             // the case.
             Mode(f.dst, 0755);
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "A");
             EXPECT_TRUE(QDir(f.dst).isEmpty(QDir::Files | QDir::Hidden));
         }},
        {"Move out of a folder the user cannot write", "Move", {QStringLiteral("a.html")}, "", {},
         [](const Folders& f) {
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "A");
             // With src at 0555 its entry for a.html cannot be removed, so the move is refused.
             Mode(f.src, 0555);
         },
         "This file could not be moved:", {{QStringLiteral("a.html"), denied}},
         [](const Folders& f) {
             Mode(f.src, 0755);
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "A");
             EXPECT_TRUE(QDir(f.dst).isEmpty(QDir::Files | QDir::Hidden));
         }},
        {"Move over a same-named file out of a folder the user cannot write", "Move", {QStringLiteral("a.html")},
         "", {},
         [](const Folders& f) {
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "A");
             FilePaneFixture::putFile(f.dst + QStringLiteral("/a.html"), "OLD");
             // dst already holds a.html, yet the case gives no answers: the refusal has to come
             // before the replace question.
             Mode(f.src, 0555);
         },
         "This file could not be moved:", {{QStringLiteral("a.html"), denied}},
         [](const Folders& f) {
             Mode(f.src, 0755);
             // The one call is the failure message itself, which shows the question never
             // appeared.
             EXPECT_EQ(Fakes().messageBox->calls.size(), 1); // refused before the question
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "A");
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "OLD");
         }},
        {"Copy onto a read-only file", "Copy", {QStringLiteral("a.html")}, "", {vbYes},
         [](const Folders& f) {
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "NEW");
             // The target is read-only (0444). The user answers Yes to replacing it, and the write
             // is then refused.
             FilePaneFixture::putFile(f.dst + QStringLiteral("/a.html"), "OLD", 0444);
         },
         "This file could not be copied:", {{QStringLiteral("a.html"), denied}},
         [](const Folders& f) { EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "OLD"); }},
        {"Delete of a read-only file", "Delete", {QStringLiteral("a.html")}, "", {vbYes},
         [](const Folders& f) { FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "A", 0444); },
         "This file could not be deleted:", {{QStringLiteral("a.html"), QStringLiteral("The file is read-only.")}},
         [](const Folders& f) { EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "A"); }},
    };
    // Delete reports "The file is read-only." instead of the system's text, and the file keeps its
    // content.
    runTable(cases);
}

} // namespace
