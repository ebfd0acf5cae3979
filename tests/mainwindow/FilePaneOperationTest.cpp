// Copy, Move, Rename and Delete from the file pane's menu, each on small files of its own: what
// becomes of the files, and of a page open in a document window.
#include "mainwindow/FilePaneFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

// The folders of one case: the pane shows src, Copy and Move go to dst.
struct Folders {
    // Shown in the pane; the operation's file is taken from here.
    QString src;
    // Target of Copy and Move. runTable can place it on another file system.
    QString dst;
    // A third folder, beside src and dst, for hard links, symbolic-link targets and a second name
    // of an open page.
    QString other;
};

// Uses lstat so that a symbolic link is described itself and not its target. If the path is
// missing, st_ino is 0 and the rest of the struct stays zeroed.
struct stat Lstat(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

// The exact replace question asked when the target name already exists in dst.
QString Replace(const QString& path) { return path + QStringLiteral(" already exists.\r\nDo you want to replace it?"); }

// One row: the operation on a single file, what to set up, every message expected in order and the
// state to check afterwards.
struct OperationCase {
    const char* name;
    const char* operation; // "Copy", "Move", "Rename" or "Delete"
    const char* file;      // the pane's current and only selected file
    const char* newName;   // Rename only
    // Answers for the fake message box, consumed in order.
    std::deque<int> answers;
    std::function<void(const Folders&)> arrange;
    // Gets the case's folders, because the expected texts contain their full paths.
    std::function<QStringList(const Folders&)> messages;
    // Runs after the messages have been compared.
    std::function<void(const Folders&)> check;
};

class FilePaneOperationTest : public FilePaneFixture {
protected:
    // Uses the FileList "all" setting and the resolved temporary path, as in the failure tests.
    void SetUp() override
    {
        FilePaneFixture::SetUp();
        misc(QStringLiteral("FileList"), QStringLiteral("all"));
        m_root = QDir(m_dir.path()).canonicalPath();
    }

    // Makes src, dst and other for one row. For row 2 with dstRoot "/dev/shm/x", src is
    // <root>/row2/src and dst is /dev/shm/x/row2/dst; with no dstRoot, dst sits beside src.
    Folders folders(int row, const QString& dstRoot = QString()) const
    {
        const QString base = m_root + QStringLiteral("/row") + QString::number(row);
        const QString dstBase = dstRoot.isEmpty() ? base : dstRoot + QStringLiteral("/row") + QString::number(row);
        Folders f{base + QStringLiteral("/src"), dstBase + QStringLiteral("/dst"), base + QStringLiteral("/other")};
        for (const QString& folder : {f.src, f.dst, f.other})
            QDir().mkpath(folder);
        return f;
    }

    // Runs the case's operation from the pane's menu with the dialog answered as a user would.
    void run(const OperationCase& c, const Folders& f)
    {
        // Runs Rename with the new name as its target and every other operation with dst.
        const bool rename = QLatin1String(c.operation) == QLatin1String("Rename");
        runFileOperation(QString::fromLatin1(c.operation), f.src, {QString::fromUtf8(c.file)},
                         rename ? QString::fromUtf8(c.newName) : f.dst, c.answers);
    }

    // Unlike the failure table, this compares the full list of messages, so an unexpected extra
    // question fails the case.
    void runTable(const std::vector<OperationCase>& cases, const QString& dstRoot = QString())
    {
        int row = 0;
        for (const OperationCase& c : cases) {
            SCOPED_TRACE(c.name);
            const Folders f = folders(++row, dstRoot);
            c.arrange(f);
            run(c, f);
            EXPECT_EQ(Fakes().messageBox->texts(), c.messages(f));
            c.check(f);
        }
    }

    // The page in a document window of its own, with typed in its text and not saved.
    static Form2* openWithChanges(const QString& page, const QString& typed)
    {
        Form2* form = OpenDocumentFile(page) ? ActiveForm() : nullptr;
        if (form)
            InsertAtSelection(typed);
        return form;
    }

    QString m_root;
};

// For cases where the operation must show no message at all.
QStringList None(const Folders&) { return {}; }

// Single-file cases on replacing, links, timestamps and unusual names.
TEST_F(FilePaneOperationTest, OperationsOnFiles)
{
    const std::vector<OperationCase> cases = {
        {"a same-named file answered No stays as it was", "Move", "a.html", "", {vbNo},
         [](const Folders& f) {
             // Both files hold different bytes, so the No answer can be seen to leave each one
             // where it was.
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "MOVED A");
             FilePaneFixture::putFile(f.dst + QStringLiteral("/a.html"), "PRECIOUS OTHER A");
         },
         [](const Folders& f) { return QStringList{Replace(f.dst + QStringLiteral("/a.html"))}; },
         [](const Folders& f) {
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "PRECIOUS OTHER A");
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "MOVED A");
             // QList::value gives a default MessageRequest when nothing was asked, so a missing
             // question fails the title check instead of crashing.
             const MessageRequest& asked = Fakes().messageBox->calls.value(0);
             EXPECT_EQ(asked.title, QStringLiteral("Move File"));
             EXPECT_EQ(asked.buttons(), vbYesNo);
             // The question offers Yes and No, with button 1 as the default.
             EXPECT_EQ(asked.defaultButton(), 1);
         }},
        {"Copy onto a same-named file answered No", "Copy", "a.html", "", {vbNo},
         [](const Folders& f) {
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "NEW A");
             FilePaneFixture::putFile(f.dst + QStringLiteral("/a.html"), "PRECIOUS OTHER A");
         },
         [](const Folders& f) { return QStringList{Replace(f.dst + QStringLiteral("/a.html"))}; },
         [](const Folders& f) {
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "PRECIOUS OTHER A");
             EXPECT_EQ(Fakes().messageBox->calls.value(0).title, QStringLiteral("Copy File"));
             // Only the original file remains in dst, so nothing was written there under any other
             // name either.
             EXPECT_EQ(QDir(f.dst).entryList(QDir::Files | QDir::Hidden).size(), 1);
         }},
        {"a same-named file answered Yes keeps its mode and its hard link", "Copy", "a.html", "", {vbYes},
         [](const Folders& f) {
             // dst/a.html (mode 0664) is hard-linked to other/second.html. Replacing it must write
             // into the same file, so both names show "NEW A" and the mode stays 0664 rather than
             // becoming the source's 0600.
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "NEW A", 0600);
             FilePaneFixture::putFile(f.dst + QStringLiteral("/a.html"), "OLD A", 0664);
             ASSERT_EQ(::link(QFile::encodeName(f.dst + QStringLiteral("/a.html")).constData(),
                              QFile::encodeName(f.other + QStringLiteral("/second.html")).constData()),
                       0);
         },
         [](const Folders& f) { return QStringList{Replace(f.dst + QStringLiteral("/a.html"))}; },
         [](const Folders& f) {
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "NEW A");
             EXPECT_EQ(FilePaneFixture::fileBytes(f.other + QStringLiteral("/second.html")), "NEW A");
             EXPECT_EQ(Lstat(f.dst + QStringLiteral("/a.html")).st_mode & 07777, 0664u);
             // A copy leaves its source in place.
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "NEW A");
         }},
        {"Move onto a same-named file answered Yes", "Move", "a.html", "", {vbYes},
         [](const Folders& f) {
             // The source is 0600 and the target 0664; after the replace the target's mode must
             // remain 0664.
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "MOVED A", 0600);
             FilePaneFixture::putFile(f.dst + QStringLiteral("/a.html"), "OLD A", 0664);
         },
         [](const Folders& f) { return QStringList{Replace(f.dst + QStringLiteral("/a.html"))}; },
         [](const Folders& f) {
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "MOVED A");
             EXPECT_EQ(Lstat(f.dst + QStringLiteral("/a.html")).st_mode & 07777, 0664u);
             EXPECT_FALSE(QFileInfo::exists(f.src + QStringLiteral("/a.html")));
         }},
        {"Rename onto a dangling link's name is refused", "Rename", "a.html", "dl.html", {},
         [](const Folders& f) {
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "TEXT A");
             // dl.html is a symbolic link to ../other/x.html, which does not exist. The rename
             // must treat the link's name as taken (EEXIST) and must not create x.html through it.
             ASSERT_TRUE(QFile::link(QStringLiteral("../other/x.html"), f.src + QStringLiteral("/dl.html")));
         },
         [](const Folders& f) {
             return QStringList{QStringLiteral("This file could not be renamed:\r\n\r\n") + f.src
                                + QStringLiteral("/a.html: ") + SystemErrorText(EEXIST)};
         },
         [](const Folders& f) {
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "TEXT A");
             EXPECT_FALSE(QFileInfo::exists(f.other + QStringLiteral("/x.html")));
             EXPECT_TRUE(QFileInfo(f.src + QStringLiteral("/dl.html")).isSymLink());
         }},
        {"Move within one file system keeps the inode, its links and its time", "Move", "a.html", "", {},
         [](const Folders& f) {
             // A second hard link in other and an mtime of 1000000000 are set up so that the check
             // can show the file was moved whole, not copied.
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "TEXT A");
             ASSERT_EQ(::link(QFile::encodeName(f.src + QStringLiteral("/a.html")).constData(),
                              QFile::encodeName(f.other + QStringLiteral("/a.html")).constData()),
                       0);
             const struct utimbuf old {1000000000, 1000000000};
             ASSERT_EQ(::utime(QFile::encodeName(f.src + QStringLiteral("/a.html")).constData(), &old), 0);
         },
         None,
         [](const Folders& f) {
             const struct stat moved = Lstat(f.dst + QStringLiteral("/a.html"));
             // Same inode as other/a.html and a link count of 2 mean the file was renamed into
             // dst, not rewritten.
             EXPECT_EQ(moved.st_ino, Lstat(f.other + QStringLiteral("/a.html")).st_ino);
             EXPECT_EQ(moved.st_nlink, 2u);
             EXPECT_EQ(moved.st_mtime, 1000000000);
             EXPECT_FALSE(QFileInfo::exists(f.src + QStringLiteral("/a.html")));
         }},
        {"Rename to the name it has does nothing and says nothing", "Rename", "a.html", "a.html", {},
         [](const Folders& f) { FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "TEXT A"); },
         None,
         [](const Folders& f) { EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "TEXT A"); }},
        {"names with blanks, a newline and a leading dash", "Rename", "-a b\nc.html", "-d e\nf.html", {},
         [](const Folders& f) { FilePaneFixture::putFile(f.src + QStringLiteral("/-a b\nc.html"), "ODD"); },
         None,
         [](const Folders& f) {
             // A name with blanks, a newline and a leading dash is renamed as is, and exactly one
             // file remains in src.
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/-d e\nf.html")), "ODD");
             EXPECT_EQ(QDir(f.src).entryList(QDir::Files | QDir::Hidden).size(), 1);
         }},
    };
    runTable(cases);
}

// Forces the copy-then-delete path of Move by putting dst on another device.
TEST_F(FilePaneOperationTest, MoveAcrossFileSystems)
{
    // /dev/shm is a file system of its own where it is mounted apart.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/quorvan-move-XXXXXX"));
    // The test is skipped if the folder could not be made, either stat fails, or both paths report
    // the same st_dev.
    struct stat here {};
    struct stat there {};
    if (!elsewhere.isValid() || ::stat(QFile::encodeName(m_root).constData(), &here) != 0
        || ::stat(QFile::encodeName(elsewhere.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to move to";
    const std::vector<OperationCase> cases = {
        {"Move to another file system copies the content, the mode and the time", "Move", "a.html", "", {},
         [](const Folders& f) {
             // Mode 0640 and an old mtime, so the check can show that the copy carries both
             // across.
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "TEXT A", 0640);
             const struct utimbuf old {1000000000, 1000000000};
             ASSERT_EQ(::utime(QFile::encodeName(f.src + QStringLiteral("/a.html")).constData(), &old), 0);
         },
         None,
         [](const Folders& f) {
             const struct stat moved = Lstat(f.dst + QStringLiteral("/a.html"));
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "TEXT A");
             EXPECT_EQ(moved.st_mtime, 1000000000);
             EXPECT_EQ(moved.st_mode & 07777, 0640u);
             EXPECT_FALSE(QFileInfo::exists(f.src + QStringLiteral("/a.html")));
             // Only a.html is in dst, so no temporary file is left next to it.
             EXPECT_EQ(QDir(f.dst).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.html")});
         }},
        {"Move to another file system onto a same-named file answered No", "Move", "a.html", "", {vbNo},
         [](const Folders& f) {
             // Even across file systems, a No answer must leave both files as they were.
             FilePaneFixture::putFile(f.src + QStringLiteral("/a.html"), "TEXT A");
             FilePaneFixture::putFile(f.dst + QStringLiteral("/a.html"), "PRECIOUS");
         },
         [](const Folders& f) { return QStringList{Replace(f.dst + QStringLiteral("/a.html"))}; },
         [](const Folders& f) {
             EXPECT_EQ(FilePaneFixture::fileBytes(f.dst + QStringLiteral("/a.html")), "PRECIOUS");
             EXPECT_EQ(FilePaneFixture::fileBytes(f.src + QStringLiteral("/a.html")), "TEXT A");
         }},
    };
    // dstRoot is resolved so dst has no symbolic links in its path, as src has none.
    runTable(cases, QDir(elsewhere.path()).canonicalPath());
}

// A page open in a document window with changes not saved yet.
struct OpenPageCase {
    // A single-file case on a page that is open with unsaved changes.
    const char* name;
    const char* operation;
    std::function<QString(const Folders&)> whereAfter; // empty: the operation is refused
};

// A Rename or Move must carry the open window's caption and the recent-file entry to the new path;
// a Delete must be refused.
TEST_F(FilePaneOperationTest, APageOpenInADocumentWindow)
{
    const OpenPageCase cases[] = {
        {"Rename: the window follows", "Rename", [](const Folders& f) { return f.src + QStringLiteral("/b.html"); }},
        {"Move: the window follows", "Move", [](const Folders& f) { return f.dst + QStringLiteral("/a.html"); }},
        {"Delete: refused", "Delete", nullptr},
    };
    // Row numbering gives each case its own folders, as in runTable.
    int row = 0;
    for (const OpenPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Folders f = folders(++row);
        const QString page = f.src + QStringLiteral("/a.html");
        FilePaneFixture::putFile(page, "<P>old</P>");
        Form2* form = openWithChanges(page, QStringLiteral("<P>new</P>"));
        ASSERT_NE(form, nullptr);
        // The page becomes a recent file, so the check can see that entry follow the rename or
        // move.
        UpdateRecentFiles(page);

        // Only the operation, file, new name and answers are read by run, so the three functions
        // stay null.
        const OperationCase operation{c.name, c.operation, "a.html", "b.html", {vbYes}, nullptr, nullptr, nullptr};
        run(operation, f);
        if (c.whereAfter) {
            const QString now = c.whereAfter(f);
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList());
            // The caption must name the new path, and the first recent file must match it.
            EXPECT_EQ(form->Caption(), now);
            EXPECT_EQ(SettingText(SettingFamily::RecentFile, 1), now);
            Fakes().messageBox->calls.clear();
            // Saving to the new path must not warn that another program changed the file, and the
            // old path must stay gone.
            ASSERT_TRUE(SaveDocumentWindow(form, form->Caption()));
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList()); // no warning of a change by another program
            EXPECT_FALSE(QFileInfo::exists(page));
            // Compared in lower case, so only the typed text is checked and not the letter case of
            // the saved tags.
            EXPECT_TRUE(FilePaneFixture::fileBytes(now).toLower().contains("<p>new</p>")) << FilePaneFixture::fileBytes(now).toStdString();
        } else {
            // Delete is refused with the open-page reason, and the file on disk keeps its old
            // bytes.
            EXPECT_EQ(Fakes().messageBox->texts(),
                      QStringList{QStringLiteral("This file could not be deleted:\r\n\r\n") + page
                                  + QStringLiteral(": It is already open in Quorvan.")});
            EXPECT_EQ(FilePaneFixture::fileBytes(page), "<P>old</P>");
        }
        // The window is closed and pending deletions flushed before the next row opens its own
        // page.
        form->Unload();
        flushDeletes();
    }
}

// Copy and Move onto a page open in a document window are refused as its Delete is, before any
// question: the window's next save would throw what came in away. Another name of the page counts
// the same, and so does the name of an open page whose file is gone.
TEST_F(FilePaneOperationTest, CopyOrMoveOntoAPageOpenInADocumentWindow)
{
    // One case: targetAfter gives the target's expected bytes, and "(missing)" is the text
    // fileBytes returns for a file it cannot open.
    struct Case {
        const char* name;
        const char* operation;
        const char* verb;
        std::function<QString(const Folders&)> arrange; // returns the page to open
        std::function<void(const Folders&)> afterOpening;
        QByteArray targetAfter;
    };
    // Every case aims at dst/a.html.
    const auto target = [](const Folders& f) { return f.dst + QStringLiteral("/a.html"); };
    // Writes the target and returns it as the page to open.
    const auto page = [target](const Folders& f) {
        FilePaneFixture::putFile(target(f), "<P>old</P>");
        return target(f);
    };
    const Case cases[] = {
        {"Copy onto the page", "Copy", "copied", page, nullptr, "<P>old</P>"},
        {"Move onto the page", "Move", "moved", page, nullptr, "<P>old</P>"},
        {"Move onto another name of the page", "Move", "moved",
         [target](const Folders& f) {
             // The page opened is other/x.html, and dst/a.html is made as a second hard link to
             // it, so the target is the open page under another name.
             const QString open = f.other + QStringLiteral("/x.html");
             FilePaneFixture::putFile(open, "<P>old</P>");
             EXPECT_EQ(::link(QFile::encodeName(open).constData(), QFile::encodeName(target(f)).constData()), 0);
             return open;
         },
         nullptr, "<P>old</P>"},
        {"Copy onto the name of a page whose file is gone", "Copy", "copied", page,
         [target](const Folders& f) { ASSERT_TRUE(QFile::remove(target(f))); }, "(missing)"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Folders f = folders(++row);
        const QString source = f.src + QStringLiteral("/a.html");
        // The source holds "NEW", so a refused operation can be seen to leave it untouched.
        FilePaneFixture::putFile(source, "NEW");
        const QString opened = c.arrange(f);
        Form2* form = openWithChanges(opened, QStringLiteral("<P>edited</P>"));
        ASSERT_NE(form, nullptr);
        if (c.afterOpening)
            c.afterOpening(f);

        // No answers are given, because the refusal must come before any replace question.
        run(OperationCase{c.name, c.operation, "a.html", "", {}, nullptr, nullptr, nullptr}, f);
        EXPECT_EQ(Fakes().messageBox->texts(),
                  QStringList{QStringLiteral("This file could not be ") + QLatin1String(c.verb)
                              + QStringLiteral(":\r\n\r\n") + source
                              + QStringLiteral(": The target is already open in Quorvan.")});
        // Both files keep their bytes. For the case whose target was deleted earlier, the target
        // stays missing.
        EXPECT_EQ(FilePaneFixture::fileBytes(source), "NEW");
        EXPECT_EQ(FilePaneFixture::fileBytes(target(f)), c.targetAfter);
        // The window still names the file it opened, and its save afterwards raises no change
        // warning.
        EXPECT_EQ(form->Caption(), opened);
        // The window's save asks nothing: no other program wrote its file.
        Fakes().messageBox->calls.clear();
        EXPECT_TRUE(SaveDocumentWindow(form, form->Caption()));
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList());
        // The window is closed and pending deletions flushed before the next row.
        form->Unload();
        flushDeletes();
    }
}

} // namespace
