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

// The file operations. Each returns true when it did its work; a failure leaves every file as it
// was. None shows a message.

// Copies source to target, replacing a writable target; copying a file onto itself does nothing.
// The copy is written beside the target first, so a failed copy leaves the old target intact.
bool CopyFileReplacing(const QString& source, const QString& target);
// Copies, then deletes the source once the copy is complete; when the copy fails, or source and
// target are one file, the source stays.
bool MoveFileTo(const QString& source, const QString& target);
// Gives the file a new name in its own folder. Refused: an empty name, one with "/", "." or "..",
// and a name that is taken.
bool RenameFileTo(const QString& source, const QString& newName);
// Removes the file for good; a read-only file stays.
bool DeleteFileForGood(const QString& path);
// True when both paths name one existing file.
bool IsSameFile(const QString& first, const QString& second);
