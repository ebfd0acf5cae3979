// The "Choose Folder" dialog: a list of mounted volumes, a folder tree and a text box with the
// chosen path, which may also be typed into. It starts at gChosenFolder and leaves the folder chosen
// with OK there, or an empty text after Cancel. One default instance, unloaded by either button.
#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

class DirForm : public QDialog {
    Q_OBJECT
public:
    explicit DirForm(QWidget* parent = nullptr);
    ~DirForm() override;

    QComboBox* Drive1 = nullptr; // each item's data is the volume's root folder
    QTreeView* Dir1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The folder list's path: the folder opened in the tree.
    QString Dir1Path() const { return m_dirPath; }
    // Opens a folder in the tree; false, with the tree unchanged, when it is no readable folder.
    bool setDir1Path(const QString& path);

    void Form_Load();
    void Dir1_Change();
    void Drive1_Change();
    void Command1_Click();
    void Command2_Click();

private:
    void selectDriveOf(const QString& path);

    QFileSystemModel* m_model = nullptr;
    QString m_dirPath;
    bool m_settingPath = false;
};

// The default instance, loaded on first use.
DirForm* DirFormInstance();
bool DirFormLoaded();

// Why a folder cannot be opened: "Drive not ready." for a volume or folder that is not there,
// "Permission denied." for one that cannot be read, "Drive I/O error." when reading it fails;
// empty when it can be opened.
QString FolderOpenError(const QString& folder);
// The message for a failed attempt to read a folder, by the system's error number.
QString FolderErrorForErrno(int error);
