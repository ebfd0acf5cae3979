// Copy, Move, Rename and Delete from the file pane's menu: the file operations on their own and
// through the dialog FileFunct.
#include "mainwindow/FilePaneFixture.h"
#include "support/OddFiles.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include <unistd.h>

namespace {

// An unreadable or absent file yields "(missing)" rather than an empty array, so a lost file never
// compares equal to an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The superuser passes permission checks, so the tests that depend on a read-only file or folder
// skip those checks when run as root.
bool RunningAsRoot() { return ::geteuid() == 0; }

class FileOperationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The canonical path resolves any symlink in the temporary folder's path, so paths built
        // from m_root compare equal to resolved ones.
        m_root = QDir(m_dir.path()).canonicalPath();
        QDir().mkpath(m_root + QStringLiteral("/a"));
        QDir().mkpath(m_root + QStringLiteral("/b"));
    }
    // Creates or overwrites the file under m_root and returns its full path. It uses EXPECT rather
    // than ASSERT because gtest's ASSERT only works in functions returning void.
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_root + QLatin1Char('/') + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    QStringList entries(const QString& folder) const
    {
        // Hidden files are listed too, so a dot-named file left over by a failed operation would
        // show up in the comparison, sorted by name.
        return QDir(m_root + QLatin1Char('/') + folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QTemporaryDir m_dir;
    QString m_root;
};

TEST_F(FileOperationsTest, CopyCreatesAndReplacesTheTarget)
{
    const QString source = file(QStringLiteral("a/page.htm"), "new");
    ASSERT_TRUE(CopyFileTo(source, m_root + QStringLiteral("/b/page.htm")));
    EXPECT_EQ(ReadAll(m_root + QStringLiteral("/b/page.htm")), "new");
    file(QStringLiteral("b/old.htm"), "old text");
    // The second copy lands on an existing file with different content and must replace it
    // entirely.
    ASSERT_TRUE(CopyFileTo(source, m_root + QStringLiteral("/b/old.htm")));
    EXPECT_EQ(ReadAll(m_root + QStringLiteral("/b/old.htm")), "new");
    EXPECT_EQ(ReadAll(source), "new");
    EXPECT_EQ(entries(QStringLiteral("b")), (QStringList{QStringLiteral("old.htm"), QStringLiteral("page.htm")}));
}

TEST_F(FileOperationsTest, CopyOntoItselfLeavesTheFileIntact)
{
    const QString source = file(QStringLiteral("a/page.htm"), "keep me");
    EXPECT_FALSE(CopyFileTo(source, source));
    // The ".." spelling names the same file by another path, so the self-copy check must compare
    // resolved paths, not strings.
    EXPECT_FALSE(CopyFileTo(source, m_root + QStringLiteral("/a/../a/page.htm")));
    EXPECT_EQ(ReadAll(source), "keep me");
    EXPECT_EQ(entries(QStringLiteral("a")), QStringList{QStringLiteral("page.htm")});
}

TEST_F(FileOperationsTest, CopyFailuresChangeNothing)
{
    const QString source = file(QStringLiteral("a/page.htm"), "x");
    EXPECT_FALSE(CopyFileTo(m_root + QStringLiteral("/a/missing.htm"), m_root + QStringLiteral("/b/missing.htm")));
    EXPECT_FALSE(CopyFileTo(source, m_root + QStringLiteral("/nowhere/page.htm")));
    // A folder named like the target makes the copy fail where the file would go.
    QDir().mkpath(m_root + QStringLiteral("/b/page.htm")); // a folder of that name
    EXPECT_FALSE(CopyFileTo(source, m_root + QStringLiteral("/b/page.htm")));
    // None of the three failures may leave a file, even a partial one, in b.
    EXPECT_EQ(entries(QStringLiteral("b")), QStringList());
    if (!RunningAsRoot()) {
        const QString locked = file(QStringLiteral("b/locked.htm"), "locked");
        // A read-only target must be refused and keep its content. Only an ordinary user is
        // stopped by the permission bit.
        QFile::setPermissions(locked, QFileDevice::ReadOwner);
        EXPECT_FALSE(CopyFileTo(source, locked));
        EXPECT_EQ(ReadAll(locked), "locked");
        EXPECT_EQ(entries(QStringLiteral("b")), QStringList{QStringLiteral("locked.htm")});
    }
}

TEST_F(FileOperationsTest, MoveCopiesThenRemovesTheSource)
{
    const QString source = file(QStringLiteral("a/logo.gif"), "GIF");
    ASSERT_TRUE(MoveFileTo(source, m_root + QStringLiteral("/b/logo.gif")));
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(ReadAll(m_root + QStringLiteral("/b/logo.gif")), "GIF");
}

TEST_F(FileOperationsTest, MoveNeverLosesTheFile)
{
    const QString source = file(QStringLiteral("a/logo.gif"), "GIF");
    // Moving a file onto itself would copy it over itself and then delete it, so the move must
    // refuse and leave the file.
    EXPECT_FALSE(MoveFileTo(source, source)); // onto itself
    EXPECT_EQ(ReadAll(source), "GIF");
    // The copy to a missing folder fails, so the move must not go on to remove the source.
    EXPECT_FALSE(MoveFileTo(source, m_root + QStringLiteral("/nowhere/logo.gif"))); // the copy fails
    EXPECT_EQ(ReadAll(source), "GIF");
}

// A move over a file of the same name replaces it only where the source can then go: else the
// file would stand twice and the old target be lost. It is refused before the question, with why.
TEST_F(FileOperationsTest, MoveOverAFileWhoseSourceCannotGoReplacesNothing)
{
    // The temporary folder is made reachable by others so that a process switched to the ordinary
    // user can get at the folders inside it.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    // One row per reason the source cannot be removed. error is the errno whose system text the
    // refused move must report.
    struct Case {
        const char* name;
        mode_t sourceFolderMode;
        bool immutableSource;
        bool sourceIsAnotherUsers; // run as the ordinary user, the source and its folder the superuser's
        int error;
    } const cases[] = {
        {"a folder the user cannot write", 0555, false, false, EACCES},
        {"a sticky folder, the file another user's", 01777, false, true, EPERM},
        {"an immutable file", 0755, true, false, EPERM},
    };
    // row numbers fresh from/to folders per case, so one case's leftovers or folder mode never
    // touch the next.
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sourceIsAnotherUsers && !RunningAsRoot())
            continue; // only the superuser can give a file to another user
        const QString from = QStringLiteral("from") + QString::number(++row);
        const QString to = QStringLiteral("to") + QString::number(row);
        QDir(m_root).mkpath(from);
        QDir(m_root).mkpath(to);
        const QString source = file(from + QStringLiteral("/page.htm"), "new");
        const QString target = file(to + QStringLiteral("/page.htm"), "old");
        // In the sticky case the source and its folder stay with the superuser while the target
        // side goes to the ordinary user, so the other-user rule applies to the source.
        if (!c.sourceIsAnotherUsers) {
            GiveToOrdinaryUser(source);
            GiveToOrdinaryUser(m_root + QLatin1Char('/') + from);
        }
        GiveToOrdinaryUser(target);
        GiveToOrdinaryUser(m_root + QLatin1Char('/') + to);
        // The optional keeps the immutable flag set for this case only. held() is false when the
        // flag could not be set, and the case is then skipped.
        std::optional<ImmutableFile> immutable;
        if (c.immutableSource && !immutable.emplace(source).held())
            continue; // not the superuser, or a file system without the flag
        const QByteArray folder = QFile::encodeName(m_root + QLatin1Char('/') + from);
        // The folder mode is applied only after both files exist, since a 0555 folder would stop
        // their creation.
        ASSERT_EQ(::chmod(folder.constData(), c.sourceFolderMode), 0);
        // Each fault its own bit, as the move may run in a process of its own.
        const auto move = [&] {
            Fakes().messageBox->calls.clear();
            const PaneFileResult result = MoveFileTo(source, target);
            // A clean run gives 0. For example, a move that asked the question and then replaced
            // the target would give 4 | 8 = 12.
            return (result.done ? 1 : 0) | (result.failure == SystemErrorText(c.error) ? 0 : 2)
                | (Fakes().messageBox->calls.isEmpty() ? 0 : 4) | (ReadAll(target) == "old" ? 0 : 8)
                | (ReadAll(source) == "new" ? 0 : 16);
        };
        // The immutable case runs in this process, because setting the flag needs the superuser.
        // The other cases run as the ordinary user so the folder and sticky rules bite.
        EXPECT_EQ(c.immutableSource ? move() : RunAsOrdinaryUser(move), 0);
        // The folder is made writable again so the next case and the temporary folder's removal
        // can proceed.
        ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    }
}

TEST_F(FileOperationsTest, RenameGivesANewNameInTheSameFolder)
{
    const QString source = file(QStringLiteral("a/old.htm"), "text");
    // The new name is a bare file name, and the file stays in its own folder.
    ASSERT_TRUE(RenameFileTo(source, QStringLiteral("New Name.htm")));
    EXPECT_EQ(entries(QStringLiteral("a")), QStringList{QStringLiteral("New Name.htm")});
    EXPECT_EQ(ReadAll(m_root + QStringLiteral("/a/New Name.htm")), "text");
}

TEST_F(FileOperationsTest, RenameRefusesTakenEmptyAndPathNames)
{
    const QString source = file(QStringLiteral("a/old.htm"), "old");
    file(QStringLiteral("a/taken.htm"), "taken");
    // An existing name, an empty name, names with a path, the two dot names and the file's own
    // name must all be refused.
    for (const char* name : {"taken.htm", "", "../b/old.htm", "sub/x.htm", ".", "..", "old.htm"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(RenameFileTo(source, QString::fromLatin1(name)));
    }
    EXPECT_EQ(ReadAll(source), "old");
    EXPECT_EQ(ReadAll(m_root + QStringLiteral("/a/taken.htm")), "taken");
    EXPECT_EQ(entries(QStringLiteral("a")), (QStringList{QStringLiteral("old.htm"), QStringLiteral("taken.htm")}));
    // Nothing may escape into b through the "../b/old.htm" attempt.
    EXPECT_EQ(entries(QStringLiteral("b")), QStringList());
}

TEST_F(FileOperationsTest, DeleteRemovesAFileButNotAReadOnlyOne)
{
    const QString doomed = file(QStringLiteral("a/old.htm"), "x");
    EXPECT_TRUE(DeleteFileForGood(doomed));
    EXPECT_FALSE(QFile::exists(doomed));
    // A second delete of the now-missing file reports failure.
    EXPECT_FALSE(DeleteFileForGood(doomed));
    const QString locked = file(QStringLiteral("a/locked.htm"), "x");
    // The folder stays writable, so only the file's own read-only bit can be what stops the delete
    // here.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    if (!RunningAsRoot()) {
        EXPECT_FALSE(DeleteFileForGood(locked));
        EXPECT_TRUE(QFile::exists(locked));
    }
}

// ---- Through the pane's menu and the dialog ----

class FileFunctTest : public FilePaneFixture {
protected:
    void SetUp() override
    {
        FilePaneFixture::SetUp();
        m_target = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/target");
        QDir().mkpath(m_target);
        // Each file holds its own name as content, so ReadAll shows which file ended up where.
        for (const char* name : {"one.htm", "two.htm", "three.htm"})
            siteFile(QString::fromLatin1(name), QByteArray(name));
        misc(QStringLiteral("FileList"), QStringLiteral("all"));
        showSite();
        m_form = untitled();
    }

    // Queues an answer for the dialog: fill it, then click or type.
    void answerDialog(std::function<void(FileFunct*)> answer)
    {
        // The fake modal runner calls the queued handler in place of a real exec. The dialog's
        // result after the answer's click decides the outcome, so an answer that clicks nothing
        // returns whatever result the dialog already holds.
        Fakes().modal->handlers.push_back([answer](QDialog* dialog) {
            auto* form = qobject_cast<FileFunct*>(dialog);
            EXPECT_NE(form, nullptr);
            if (form)
                answer(form);
            return dialog->result();
        });
    }

    QStringList siteFiles() const { return QDir(m_site).entryList(QDir::Files, QDir::Name); }
    QStringList targetFiles() const { return QDir(m_target).entryList(QDir::Files, QDir::Name); }

    QString m_target;
    Form2* m_form = nullptr;
};

TEST_F(FileFunctTest, CommandsWithoutACurrentFileSaySo)
{
    // A list index of -1 means no current file, so every command has to refuse before showing the
    // dialog.
    ASSERT_EQ(pane()->File1->ListIndex(), -1);
    m_form->mnuFileCopy_Click();
    m_form->mnuFileMove_Click();
    m_form->mnuRename_Click();
    m_form->mnuFileDelete_Click();
    // Delete words its refusal differently from the other three commands.
    EXPECT_EQ(Fakes().messageBox->texts(),
              (QStringList{QStringLiteral("No file is selected."), QStringLiteral("No file is selected."),
                           QStringLiteral("No file is selected."), QStringLiteral("Nothing is selected")}));
    for (const MessageRequest& request : Fakes().messageBox->calls) {
        EXPECT_EQ(request.style, vbOKOnly);
        EXPECT_EQ(request.title, QStringLiteral("Quorvan"));
    }
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    EXPECT_EQ(siteFiles().size(), 3);
}

// One row per dialog operation. nameBox says whether the dialog shows the name box, for Rename, or
// the drive and folder pickers, for Copy and Move.
struct LayoutCase {
    const char* operation;
    void (Form2::*command)();
    const char* caption;
    const char* label1;
    const char* label2;
    bool nameBox;
};

TEST_F(FileFunctTest, DialogIsLaidOutForItsOperation)
{
    const LayoutCase cases[] = {
        {"Rename", &Form2::mnuRename_Click, "Rename File", "Rename:   two.htm", "To:", true},
        {"Copy", &Form2::mnuFileCopy_Click, "Copy File", "Copy File to the specified directory below:", "Drive:", false},
        {"Move", &Form2::mnuFileMove_Click, "Move File", "Move File to the specified directory below:", "Drive:", false},
    };
    makeCurrent(QStringLiteral("two.htm"));
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.operation);
        answerDialog([&c](FileFunct* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.caption));
            EXPECT_EQ(dialog->Label1->text(), QString::fromLatin1(c.label1));
            EXPECT_EQ(dialog->Label2->text(), QString::fromLatin1(c.label2));
            EXPECT_EQ(dialog->Text1->isVisibleTo(dialog), c.nameBox);
            EXPECT_EQ(dialog->Label3->isVisibleTo(dialog), !c.nameBox);
            EXPECT_EQ(dialog->Drive1->isVisibleTo(dialog), !c.nameBox);
            EXPECT_EQ(dialog->Dir1->isVisibleTo(dialog), !c.nameBox);
            EXPECT_EQ(dialog->Label3->text(), QStringLiteral("Directory:"));
            EXPECT_EQ(dialog->Command1->text(), QStringLiteral("&OK"));
            EXPECT_EQ(dialog->Command2->text(), QStringLiteral("&Cancel"));
            if (c.nameBox) {
                EXPECT_EQ(dialog->Text1->text(), QStringLiteral("two.htm"));
                EXPECT_EQ(dialog->Text1->selectedText(), QStringLiteral("two.htm"));
            } else {
                EXPECT_EQ(dialog->Dir1->Path(), QDir::currentPath());
            }
            // Cancelling keeps each pass from changing the files, so the next case starts from the
            // same three.
            dialog->Command2->click();
        });
        (m_form->*c.command)();
        // The operation name and current file are recorded before the dialog opens, even though
        // the dialog is cancelled.
        EXPECT_EQ(gFileOperation, QString::fromLatin1(c.operation));
        EXPECT_EQ(gOpenFileName, m_site + QStringLiteral("/two.htm"));
        // The dialog is deleted later, so pending deletions are flushed before checking that it is
        // gone.
        flushDeletes();
        EXPECT_FALSE(FileFunctLoaded());
    }
    EXPECT_EQ(siteFiles().size(), 3);
}

TEST_F(FileFunctTest, CopyCopiesEverySelectedFileAndRefreshesThePane)
{
    makeCurrent(QStringLiteral("one.htm"));
    // With one.htm current and three.htm also selected, both are copied. gOpenFileName ends on
    // three.htm, the last one in list order.
    alsoSelect({QStringLiteral("three.htm")});
    answerDialog([this](FileFunct* dialog) {
        ASSERT_TRUE(dialog->Dir1->setPath(m_target));
        dialog->Command1->click();
    });
    m_form->mnuFileCopy_Click();
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("one.htm"), QStringLiteral("three.htm")}));
    EXPECT_EQ(siteFiles(), (QStringList{QStringLiteral("one.htm"), QStringLiteral("three.htm"), QStringLiteral("two.htm")}));
    EXPECT_EQ(ReadAll(m_target + QStringLiteral("/three.htm")), "three.htm");
    EXPECT_EQ(gOpenFileName, m_site + QStringLiteral("/three.htm"));
    // The refreshed pane has no current file, so its list index is back to -1.
    EXPECT_EQ(pane()->File1->ListIndex(), -1); // refreshed
    flushDeletes();
    EXPECT_FALSE(FileFunctLoaded());
}

TEST_F(FileFunctTest, MoveIntoTheSameFolderKeepsTheFiles)
{
    makeCurrent(QStringLiteral("one.htm"));
    answerDialog([this](FileFunct* dialog) {
        // Picking the site folder itself makes source and target the same, and the move must keep
        // each file rather than delete it.
        ASSERT_TRUE(dialog->Dir1->setPath(m_site));
        dialog->Command1->click();
    });
    m_form->mnuFileMove_Click();
    EXPECT_EQ(siteFiles().size(), 3);
    EXPECT_EQ(ReadAll(m_site + QStringLiteral("/one.htm")), "one.htm");
}

TEST_F(FileFunctTest, MoveMovesTheSelectedFilesAndTheListShowsIt)
{
    makeCurrent(QStringLiteral("two.htm"));
    alsoSelect({QStringLiteral("one.htm")});
    answerDialog([this](FileFunct* dialog) {
        ASSERT_TRUE(dialog->Dir1->setPath(m_target));
        dialog->Command1->click();
    });
    m_form->mnuFileMove_Click();
    EXPECT_EQ(targetFiles(), (QStringList{QStringLiteral("one.htm"), QStringLiteral("two.htm")}));
    EXPECT_EQ(siteFiles(), QStringList{QStringLiteral("three.htm")});
    // The pane's list is reread after the move, so it shows only what remains in the folder.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("three.htm")});
}

TEST_F(FileFunctTest, RenameWithSeveralSelectedRenamesOnlyTheCurrentFile)
{
    makeCurrent(QStringLiteral("two.htm"));
    // Rename acts on the current file alone, so two.htm gets the new name and the other selected
    // files are untouched.
    alsoSelect({QStringLiteral("one.htm"), QStringLiteral("three.htm")});
    answerDialog([](FileFunct* dialog) {
        dialog->Text1->setText(QStringLiteral("renamed.htm"));
        dialog->Command1->click();
    });
    m_form->mnuRename_Click();
    EXPECT_EQ(siteFiles(), (QStringList{QStringLiteral("one.htm"), QStringLiteral("renamed.htm"), QStringLiteral("three.htm")}));
    EXPECT_EQ(ReadAll(m_site + QStringLiteral("/renamed.htm")), "two.htm");
    EXPECT_TRUE(listed().contains(QStringLiteral("renamed.htm")));
}

TEST_F(FileFunctTest, RenameByEnterInTheNameBox)
{
    makeCurrent(QStringLiteral("one.htm"));
    answerDialog([](FileFunct* dialog) {
        dialog->Text1->setText(QStringLiteral("first.htm"));
        // An Enter key sent to the name box must accept the dialog as the OK button does.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(dialog->Text1, &enter);
    });
    m_form->mnuRename_Click();
    EXPECT_EQ(siteFiles(), (QStringList{QStringLiteral("first.htm"), QStringLiteral("three.htm"), QStringLiteral("two.htm")}));
    EXPECT_TRUE(listed().contains(QStringLiteral("first.htm")));
    flushDeletes();
    EXPECT_FALSE(FileFunctLoaded());
}

TEST_F(FileFunctTest, RenameNeverOverwritesAndRefusesBadNames)
{
    // Each pass targets one.htm with a taken name, an empty name and a path out of the folder, and
    // none may change any file.
    for (const char* name : {"two.htm", "", "../target/x.htm"}) {
        SCOPED_TRACE(name);
        makeCurrent(QStringLiteral("one.htm"));
        answerDialog([name](FileFunct* dialog) {
            dialog->Text1->setText(QString::fromLatin1(name));
            dialog->Command1->click();
        });
        m_form->mnuRename_Click();
        flushDeletes();
    }
    EXPECT_EQ(siteFiles(), (QStringList{QStringLiteral("one.htm"), QStringLiteral("three.htm"), QStringLiteral("two.htm")}));
    EXPECT_EQ(ReadAll(m_site + QStringLiteral("/two.htm")), "two.htm");
    EXPECT_EQ(targetFiles(), QStringList());
}

TEST_F(FileFunctTest, CancelChangesNothing)
{
    makeCurrent(QStringLiteral("one.htm"));
    answerDialog([this](FileFunct* dialog) {
        // Picking a folder and then cancelling must not carry out the move to that folder.
        dialog->Dir1->setPath(m_target);
        dialog->Command2->click();
    });
    m_form->mnuFileMove_Click();
    EXPECT_EQ(siteFiles().size(), 3);
    EXPECT_EQ(targetFiles(), QStringList());
}

TEST_F(FileFunctTest, DriveThatIsNotReadyKeepsTheDialogOnItsFolder)
{
    makeCurrent(QStringLiteral("one.htm"));
    answerDialog([this](FileFunct* dialog) {
        ASSERT_TRUE(dialog->Dir1->setPath(m_target));
        // Selecting an added entry for a volume that does not exist runs the drive-change handler.
        // The handler beeps, reports the drive and keeps Dir1 on its folder, and a later OK still
        // copies there.
        dialog->Drive1->addItem(QStringLiteral("/no-such-volume"), QStringLiteral("/no-such-volume"));
        dialog->Drive1->setCurrentIndex(dialog->Drive1->count() - 1);
        EXPECT_EQ(Fakes().desktop->beeps, 1);
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{QStringLiteral("Drive not ready.")});
        EXPECT_EQ(dialog->Dir1->Path(), m_target);
        EXPECT_TRUE(FileFunctLoaded()); // still open: the user may pick another folder
        dialog->Command1->click();
    });
    m_form->mnuFileCopy_Click();
    EXPECT_EQ(targetFiles(), QStringList{QStringLiteral("one.htm")});
}

TEST_F(FileFunctTest, DeleteAsksForEachSelectedFileWithNoAsDefault)
{
    makeCurrent(QStringLiteral("one.htm"));
    alsoSelect({QStringLiteral("three.htm"), QStringLiteral("two.htm")});
    // The answers are used in list order, so one.htm and two.htm are deleted and three.htm,
    // answered No, stays.
    Fakes().messageBox->answers = {vbYes, vbNo, vbYes};
    m_form->mnuFileDelete_Click();
    ASSERT_EQ(Fakes().messageBox->calls.size(), 3);
    // List order: one, three, two.
    EXPECT_EQ(Fakes().messageBox->calls[0].text, QStringLiteral("Are you sure you want to delete ") + m_site +
                                                     QStringLiteral("/one.htm"));
    EXPECT_EQ(Fakes().messageBox->calls[1].text, QStringLiteral("Are you sure you want to delete ") + m_site +
                                                     QStringLiteral("/three.htm"));
    for (const MessageRequest& request : Fakes().messageBox->calls) {
        EXPECT_EQ(request.title, QStringLiteral("Delete File"));
        EXPECT_EQ(request.buttons(), vbYesNo);
        EXPECT_EQ(request.icon(), vbCritical);
        EXPECT_EQ(request.defaultButton(), 1);
    }
    EXPECT_EQ(siteFiles(), QStringList{QStringLiteral("three.htm")});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("three.htm")});
    // gOpenFileName is left on the last file handled, two.htm.
    EXPECT_EQ(gOpenFileName, m_site + QStringLiteral("/two.htm"));
}

} // namespace
