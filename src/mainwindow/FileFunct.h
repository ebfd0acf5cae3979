// The file operations of the file pane's menu: the dialog FileFunct that Copy, Move and Rename
// share, and the file operations themselves. They act on the pane's selected files, never on a
// document.
#pragma once

#include <QDialog>

class DirListBox;
class DriveListBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Copy", "Move" or "Rename": set by the menu command right before it shows FileFunct.
extern QString gFileOperation;

class FileFunct : public QDialog {
    Q_OBJECT
public:
    explicit FileFunct(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Drive1_Change();
    void Text1_KeyPress(int& KeyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renameCurrentFile();
};

FileFunct* FileFunctInstance();
bool FileFunctLoaded();

// The file operations. Each says whether it did its work and, when it failed, why; a failure
// leaves every file as it was. A No to the question whether a file may be replaced is neither.
struct PaneFileResult {
    bool done = false;
    QString failure; // why it failed; empty when done or left at the user's word
    explicit operator bool() const { return done; }
};

// Copies source to target. A file of that name is replaced, after the user agreed, the way a save
// writes it (its mode, owner and other names kept); a new one gets the source's mode. A file onto
// itself is refused.
PaneFileResult CopyFileTo(const QString& source, const QString& target);
// Moves source to target: a rename, or across file systems a copy made safe on the disk before
// the source goes. A file of that name is replaced as by Copy, then the source removed.
PaneFileResult MoveFileTo(const QString& source, const QString& target);
// Gives the file a new name in its own folder. Refused: an empty name, one with "/", "." or "..",
// and a name that is taken by anything, a link that leads nowhere too.
PaneFileResult RenameFileTo(const QString& source, const QString& newName);
// Removes the file for good; a read-only file stays.
PaneFileResult DeleteFileForGood(const QString& path);
// True when both paths name one existing file (also through a link).
bool IsSameFile(const QString& first, const QString& second);

// The one message that names each file an operation could not handle ("copied", "moved",
// "renamed" or "deleted") and why; failures holds "path: reason" lines. Nothing when none failed.
void ReportFailedFiles(const QString& verb, const QStringList& failures);
