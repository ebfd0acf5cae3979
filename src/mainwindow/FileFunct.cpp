#include "mainwindow/FileFunct.h"

#include "common/FileListBoxes.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "mainwindow/FilePane.h"
#include "platform/DefaultInstance.h"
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
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cstdio>

QString gFileOperation;

namespace {

const QString kRename = QStringLiteral("Rename");
const QString kCopy = QStringLiteral("Copy");
const QString kMove = QStringLiteral("Move");

bool WriteCopy(QFile& in, QFile& out)
{
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (out.write(buffer, read) != read)
            return false;
    }
}

} // namespace

// ---- The file operations ----

bool IsSameFile(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (!a.exists() || !b.exists())
        return false;
    return a.canonicalFilePath() == b.canonicalFilePath();
}

bool CopyFileReplacing(const QString& source, const QString& target)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (!from.isFile() || IsSameFile(source, target))
        return false;
    if (to.exists() && (!to.isFile() || !to.isWritable()))
        return false;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile part(to.absolutePath() + QStringLiteral("/.") + to.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open() || !WriteCopy(in, part) || !part.flush())
        return false;
    part.setPermissions(from.permissions());
    part.close();
    // rename() puts the finished copy in place in one step, replacing the old target.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(to.absoluteFilePath()).constData()) != 0)
        return false;
    part.setAutoRemove(false);
    return true;
}

bool MoveFileTo(const QString& source, const QString& target)
{
    if (!CopyFileReplacing(source, target))
        return false;
    // A source that cannot be removed stays beside its copy: nothing is lost.
    return QFile::remove(source);
}

bool RenameFileTo(const QString& source, const QString& newName)
{
    if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName == QLatin1String(".") ||
        newName == QLatin1String(".."))
        return false;
    const QFileInfo from(source);
    if (!from.isFile())
        return false;
    const QString target = JoinFolderAndName(from.absolutePath(), newName);
    if (QFileInfo::exists(target))
        return false; // taken, also by the file itself: nothing to do
    return QFile::rename(source, target);
}

bool DeleteFileForGood(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isWritable())
        return false;
    return QFile::remove(path);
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

    Text1->installEventFilter(this);
    connect(Drive1, &DriveListBox::Change, this, &FileFunct::Drive1_Change);
    connect(Command1, &QPushButton::clicked, this, &FileFunct::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FileFunct::Command2_Click);
    // OK, Cancel, Enter, Esc or the close box unload the form; the next use loads it afresh.
    connect(this, &QDialog::finished, this, [this] {
        if (DefaultInstance<FileFunct>::ifLoaded() == this)
            DefaultInstance<FileFunct>::unloadLater();
    });

    Form_Load();
}

void FileFunct::Form_Load()
{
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
    gOpenFileName = pane->CurrentFilePath();
    // Only the current file: one new name cannot go to several files.
    if (!gOpenFileName.isEmpty())
        RenameFileTo(gOpenFileName, Text1->text());
}

void FileFunct::Command1_Click()
{
    FilePane* pane = TheFilePane();
    if (pane) {
        if (gFileOperation == kRename) {
            renameCurrentFile();
        } else if (gFileOperation == kCopy || gFileOperation == kMove) {
            const QString folder = pane->FolderPath();
            for (const QString& name : pane->SelectedFileNames()) {
                gOpenFileName = JoinFolderAndName(folder, name);
                const QString target = JoinFolderAndName(Dir1->Path(), name);
                if (gFileOperation == kCopy)
                    CopyFileReplacing(gOpenFileName, target);
                else
                    MoveFileTo(gOpenFileName, target);
            }
        }
        pane->refreshFileList();
    }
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
    for (const QString& name : pane->SelectedFileNames()) {
        gOpenFileName = JoinFolderAndName(folder, name);
        const int answer = MsgBox(QStringLiteral("Are you sure you want to delete ") + gOpenFileName,
                                  vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Delete File"));
        if (answer == vbYes)
            DeleteFileForGood(gOpenFileName);
    }
    pane->refreshFileList();
}
