/*
 * Carries out the file pane's copy, move, rename and delete on the pane's selected files, and runs
 * the one modal dialog that Copy, Move and Rename share. A menu command sets gFileOperation and
 * then shows the dialog. The constructor calls Form_Load, which reads that global to choose the
 * title, the labels and which fields show. OK, or Enter in the name box for Rename, runs the
 * matching operation, and gOpenFileName is set to each file in turn. Every operation returns a
 * PaneFileResult, and failures are gathered as "path: reason" lines into a single
 * ReportFailedFiles message.
 */
#include "mainwindow/FileFunct.h"

#include "common/FileListBoxes.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RecentFiles.h"
#include "mainwindow/FilePane.h"
#include "platform/DefaultInstance.h"
#include "platform/FileAccess.h"
#include "platform/FileMoves.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>

// This is compared against kRename, kCopy and kMove. A value that matches none of them leaves the
// dialog with its constructor's title, and Command1_Click then does no work.
QString gFileOperation;

namespace {

const QString kRename = QStringLiteral("Rename");
const QString kCopy = QStringLiteral("Copy");
const QString kMove = QStringLiteral("Move");

// These are the four result shapes: done; not done with no reason, as after a No; not done with a
// reason; and not done with the system text for an error number.
PaneFileResult Done() { return {true, {}}; }
PaneFileResult LeftAsItWas() { return {false, {}}; }
PaneFileResult Failed(const QString& reason) { return {false, reason}; }
PaneFileResult FailedWith(int systemError) { return Failed(SystemErrorText(systemError)); }

// Why Copy or Move may not write to the target name; empty when it may. A page open in a window
// is not written behind the window's back: its next save would throw the new content away.
QString TargetRefused(const QString& target)
{
    if (DocumentWindowOf(target))
        return QStringLiteral("The target is already open in Quorvan.");
    return {};
}

// Why a file of the target's name cannot be replaced by a copy of source; empty when it can.
QString TargetInTheWay(const QString& source, const QString& target)
{
    // The order matters. A link to no file is neither an existing path nor a regular file to
    // QFileInfo, so it is tested first to get its own message rather than "not a regular file".
    const QFileInfo there(target);
    if (there.isSymLink() && !there.exists())
        return QStringLiteral("The target is a symbolic link to no file.");
    if (there.isDir())
        return QStringLiteral("The target is a folder.");
    if (!there.isFile())
        return QStringLiteral("The target is not a regular file.");
    // Comparing file identities also catches a second name or a link that leads back to the source
    // itself.
    if (IsSameFile(source, target))
        return QStringLiteral("The target is the file itself.");
    return {};
}

// How a replaced target leaves the source.
enum class Source { Stays, Goes };

// Puts the source's bytes into the target the way a save writes a file, after the user agreed.
PaneFileResult ReplaceWithCopy(const QString& source, const QString& target, const QString& title, Source then)
{
    // The kind of target is checked before the question, so the user is never asked about a target
    // that cannot be replaced.
    if (const QString reason = TargetInTheWay(source, target); !reason.isEmpty())
        return Failed(reason);
    // The old target cannot be had back: a move replaces it only when the source can then go, or
    // the file would stand twice with the old target lost.
    if (then == Source::Goes) {
        // A nonzero error returns before the question and before any byte is written, so the
        // target is left as it was.
        if (const int error = RemovalError(source))
            return FailedWith(error);
    }
    // A No returns not done with an empty failure, so the caller's report gets no line for this
    // file.
    if (!AskToReplaceFile(target, title))
        return LeftAsItWas();
    FileError readError;
    // The source is read only after the user agreed, and a failed read leaves the target
    // untouched.
    const std::optional<QByteArray> bytes = ReadFileBytes(source, &readError);
    if (!bytes)
        return Failed(readError.cause());
    WriteError writeError;
    // The write is given UserDataFolder(). When it fails and writeError.keptCopy names a file, the
    // message tells the user where the old content is.
    if (!WriteFileBytes(target, *bytes, UserDataFolder(), &writeError)) {
        QString reason = writeError.text();
        if (!writeError.keptCopy.isEmpty())
            reason += QStringLiteral(" (its former content is kept in ") + writeError.keptCopy + QLatin1Char(')');
        return Failed(reason);
    }
    return Done();
}

// A window that holds a file that was renamed or moved follows it: its caption, the stamp its
// next save compares, and the recent list, so that Save writes to the file where it now is.
void FollowMovedDocument(Form2* form, const QString& from, const QString& to)
{
    // The recent list is updated even when no window holds the file.
    RenameRecentFile(from, to);
    if (!form)
        return;
    form->setCaption(to);
    NoteDocumentOnDisk(form, FileStampOf(to));
}

} // namespace

// ---- The file operations ----

bool IsSameFile(const QString& first, const QString& second)
{
    // A path with no identity gives false, even when the second path has no identity either.
    const std::optional<FileIdentity> a = FileIdentityOf(first);
    return a && a == FileIdentityOf(second);
}

// There are three paths. The call is refused when the target is open in a window. A taken name
// goes through ReplaceWithCopy and its question. A free name is copied by CopyToFreeName, whose
// nonzero result is a system error number.
PaneFileResult CopyFileTo(const QString& source, const QString& target)
{
    if (const QString reason = TargetRefused(target); !reason.isEmpty())
        return Failed(reason);
    if (NameIsTaken(target))
        return ReplaceWithCopy(source, target, QStringLiteral("Copy File"), Source::Stays);
    if (const int error = CopyToFreeName(source, target))
        return FailedWith(error);
    return Done();
}

PaneFileResult MoveFileTo(const QString& source, const QString& target)
{
    if (const QString reason = TargetRefused(target); !reason.isEmpty())
        return Failed(reason);
    // The window is looked up while the source path still names the file, so that
    // FollowMovedDocument can move it along afterwards.
    Form2* open = DocumentWindowOf(source);
    if (NameIsTaken(target)) {
        PaneFileResult replaced = ReplaceWithCopy(source, target, QStringLiteral("Move File"), Source::Goes);
        // A No or a failure is passed on unchanged, and the source is not touched.
        if (!replaced)
            return replaced;
        // The target holds the source's content now, synced: the source may go.
        if (const int error = RemoveFileName(source))
            return FailedWith(error);
    } else if (const int error = MoveToFreeName(source, target)) {
        return FailedWith(error);
    }
    // This is reached both after a move onto a free name and after a replace followed by removing
    // the source.
    FollowMovedDocument(open, source, target);
    return Done();
}

PaneFileResult RenameFileTo(const QString& source, const QString& newName)
{
    // The checks run in this order before any file is touched. For example, "a/b" fails on the
    // slash and ".." fails as no file name.
    if (newName.isEmpty())
        return Failed(QStringLiteral("The new name is empty."));
    if (newName.contains(QLatin1Char('/')))
        return Failed(QStringLiteral("A file name cannot contain \"/\"."));
    if (newName == QLatin1String(".") || newName == QLatin1String(".."))
        return Failed(QStringLiteral("\"") + newName + QStringLiteral("\" is not a file name."));
    const QFileInfo file(source);
    if (newName == file.fileName())
        return LeftAsItWas(); // OK on the name as it was: nothing to do, nothing failed
    // The target stays in the source's folder: renaming a.htm in /docs to b.htm gives /docs/b.htm.
    const QString target = JoinFolderAndName(file.absolutePath(), newName);
    Form2* open = DocumentWindowOf(source);
    // A taken name is refused here instead of asked about, so unlike Copy and Move a rename never
    // replaces a file.
    if (const int error = RenameWithoutReplacing(source, target))
        return FailedWith(error);
    FollowMovedDocument(open, source, target);
    return Done();
}

PaneFileResult DeleteFileForGood(const QString& path)
{
    // A file that a window holds is refused without anything on disk being touched.
    if (DocumentWindowOf(path))
        return Failed(QStringLiteral("It is already open in Quorvan."));
    const QFileInfo file(path);
    // A link is removed as a name even when it leads nowhere. Anything that is neither a file nor
    // a link, such as a folder or a missing path, reports the system text for ENOENT.
    if (!file.isFile() && !file.isSymLink())
        return FailedWith(ENOENT);
    // QFileInfo follows links here, so a link to a file is judged by that file's mode.
    if (file.isFile() && !file.isWritable())
        return Failed(QStringLiteral("The file is read-only."));
    if (const int error = RemoveFileName(path))
        return FailedWith(error);
    return Done();
}

void ReportFailedFiles(const QString& verb, const QStringList& failures)
{
    if (failures.isEmpty())
        return;
    // One failure reads "This file could not be copied:", and several read "These files ...". A
    // blank line follows, then one line per failure.
    const QString heading = failures.size() == 1 ? QStringLiteral("This file could not be ")
                                                 : QStringLiteral("These files could not be ");
    MsgBox(heading + verb + QStringLiteral(":\r\n\r\n") + failures.join(QStringLiteral("\r\n")), vbOKOnly | vbExclamation);
}

// ---- The dialog ----

FileFunct::FileFunct(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FileFunct"));
    setWindowTitle(QStringLiteral("Copy Files"));
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label3 = new QLabel(QStringLiteral("Directory:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Drive1 = new DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    // Text1 and Drive1 share the same grid cell. Form_Load shows Text1 only for Rename and Drive1
    // only otherwise, so the two never show at once.
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(Drive1, 0, 1);
    fields->addWidget(Label3, 1, 0, Qt::AlignTop);
    fields->addWidget(Dir1, 1, 1);
    fields->setRowStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    resize(TwipsToPixels(5400), TwipsToPixels(4200));

    // The filter passes Return and Enter to Text1_KeyPress as 13 and eats the key.
    Text1->installEventFilter(this);
    connect(Drive1, &DriveListBox::Change, this, &FileFunct::Drive1_Change);
    connect(Command1, &QPushButton::clicked, this, &FileFunct::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FileFunct::Command2_Click);
    // OK, Cancel, Enter, Esc or the close box unload the form; the next use loads it afresh.
    connect(this, &QDialog::finished, this, [this] {
        // Only the default instance unloads itself; a FileFunct built in any other way is left
        // alone.
        if (DefaultInstance<FileFunct>::ifLoaded() == this)
            DefaultInstance<FileFunct>::unloadLater();
    });

    // Form_Load runs inside the constructor, so gFileOperation must already be set when the
    // instance is built. ShowFileOperation sets it before it calls FileFunctInstance().
    Form_Load();
}

void FileFunct::Form_Load()
{
    // With no pane, the name stays empty and gOpenFileName keeps whatever value it had.
    const FilePane* pane = TheFilePane();
    const QString name = pane ? pane->CurrentFileName() : QString();
    if (pane)
        gOpenFileName = pane->CurrentFilePath();

    const bool rename = gFileOperation == kRename;
    if (rename) {
        setWindowTitle(QStringLiteral("Rename File"));
        Label1->setText(QStringLiteral("Rename:   ") + name);
        Label2->setText(QStringLiteral("To:"));
        Text1->setText(name);
        Text1->selectAll();
    } else if (gFileOperation == kCopy) {
        setWindowTitle(QStringLiteral("Copy File"));
        Label1->setText(QStringLiteral("Copy File to the specified directory below:"));
        Label2->setText(QStringLiteral("Drive:"));
    } else if (gFileOperation == kMove) {
        setWindowTitle(QStringLiteral("Move File"));
        Label1->setText(QStringLiteral("Move File to the specified directory below:"));
        Label2->setText(QStringLiteral("Drive:"));
    }
    Text1->setVisible(rename);
    Label3->setVisible(!rename);
    Drive1->setVisible(!rename);
    Dir1->setVisible(!rename);

    // The target lists start at the process's current folder.
    Dir1->setPath(QDir::currentPath());
    // The drive list follows the folder list's path, not the other way round.
    Drive1->selectDriveOf(Dir1->Path());
}

void FileFunct::Drive1_Change()
{
    ChangeFolderListToDrive(Drive1, Dir1);
}

void FileFunct::renameCurrentFile()
{
    FilePane* pane = TheFilePane();
    if (!pane)
        return;
    // The path is read again when the action runs rather than taken from Form_Load. With no
    // current file, nothing is renamed and nothing is reported.
    gOpenFileName = pane->CurrentFilePath();
    // Only the current file: one new name cannot go to several files.
    if (gOpenFileName.isEmpty())
        return;
    // An unchanged name returns not done with no failure, so no message appears.
    const PaneFileResult result = RenameFileTo(gOpenFileName, Text1->text());
    if (!result.failure.isEmpty())
        ReportFailedFiles(QStringLiteral("renamed"), {PrintableFileName(gOpenFileName) + QStringLiteral(": ") + result.failure});
}

void FileFunct::Command1_Click()
{
    FilePane* pane = TheFilePane();
    if (pane) {
        QStringList failures;
        if (gFileOperation == kRename) {
            // Rename reports its own failure, so the list stays empty and the report below, which
            // uses the verb "moved" for Rename, shows nothing.
            renameCurrentFile();
        } else if (gFileOperation == kCopy || gFileOperation == kMove) {
            const QString folder = pane->FolderPath();
            for (const QString& name : pane->SelectedFileNames()) {
                // gOpenFileName points at each selected file in turn and keeps the last one after
                // the loop. Each target has the file's own name in Dir1's folder.
                gOpenFileName = JoinFolderAndName(folder, name);
                const QString target = JoinFolderAndName(Dir1->Path(), name);
                const PaneFileResult result =
                    gFileOperation == kCopy ? CopyFileTo(gOpenFileName, target) : MoveFileTo(gOpenFileName, target);
                // A failure on one file does not stop the loop; the remaining files are still
                // tried.
                if (!result.failure.isEmpty())
                    failures << PrintableFileName(gOpenFileName) + QStringLiteral(": ") + result.failure;
            }
        }
        // The list is refreshed even when some files failed, since the others may already have
        // been copied or moved.
        pane->refreshFileList();
        ReportFailedFiles(gFileOperation == kCopy ? QStringLiteral("copied") : QStringLiteral("moved"), failures);
    }
    // accept runs even without a pane, which closes the dialog and so unloads it.
    accept();
}

void FileFunct::Command2_Click()
{
    reject();
}

void FileFunct::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // For Copy and Move, Enter in the name box only closes the dialog; nothing is copied or moved.
    if (gFileOperation == kRename) {
        renameCurrentFile();
        if (FilePane* pane = TheFilePane())
            pane->refreshFileList();
    }
    accept();
}

bool FileFunct::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int keyAscii = 13;
            Text1_KeyPress(keyAscii);
            // Eating the key keeps the dialog from also firing its default OK button, which would
            // rename a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

FileFunct* FileFunctInstance() { return DefaultInstance<FileFunct>::get(); }
bool FileFunctLoaded() { return DefaultInstance<FileFunct>::loaded(); }

// ---- The menu commands ----

namespace {

bool PaneHasCurrentFile(FilePane* pane)
{
    // This is true only when there is a pane, it has a file list, and that list's current file
    // name is not empty.
    return pane && pane->File1 && pane->CurrentFileName().size() > 0;
}

void ShowFileOperation(const QString& operation)
{
    FilePane* pane = TheFilePane();
    if (!PaneHasCurrentFile(pane)) {
        MsgBox(QStringLiteral("No file is selected."), vbOKOnly);
        return;
    }
    gFileOperation = operation;
    ShowModal(FileFunctInstance());
}

} // namespace

// Copy, Move and Rename differ only in the operation they set before the dialog shows.
void Form2::mnuFileCopy_Click() { ShowFileOperation(kCopy); }
void Form2::mnuFileMove_Click() { ShowFileOperation(kMove); }
void Form2::mnuRename_Click() { ShowFileOperation(kRename); }

void Form2::mnuFileDelete_Click()
{
    FilePane* pane = TheFilePane();
    if (!PaneHasCurrentFile(pane)) {
        MsgBox(QStringLiteral("Nothing is selected"), vbOKOnly);
        return;
    }
    const QString folder = pane->FolderPath();
    QStringList failures;
    for (const QString& name : pane->SelectedFileNames()) {
        gOpenFileName = JoinFolderAndName(folder, name);
        // A page open in a window is refused without the question: its next save would bring it back.
        PaneFileResult result;
        // The check short-circuits. For an open page the question is skipped and DeleteFileForGood
        // refuses the file, giving a failure line. A No leaves result at its default, with an
        // empty failure, so that file is not reported.
        if (DocumentWindowOf(gOpenFileName)
            || MsgBox(QStringLiteral("Are you sure you want to delete ") + gOpenFileName,
                      vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Delete File"))
                   == vbYes)
            result = DeleteFileForGood(gOpenFileName);
        if (!result.failure.isEmpty())
            failures << PrintableFileName(gOpenFileName) + QStringLiteral(": ") + result.failure;
    }
    // The list is refreshed whatever the outcome, since other selected files may already be gone.
    pane->refreshFileList();
    ReportFailedFiles(QStringLiteral("deleted"), failures);
}
