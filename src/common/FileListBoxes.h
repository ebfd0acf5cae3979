// The drive, folder and file lists of the file pane, also used by the file operations dialog. Each
// works on the file system directly and fills itself synchronously, so what it shows is the state
// of the folder at the moment it was filled or refreshed.
#pragma once

#include <QComboBox>
#include <QListWidget>

// The mounted volumes ("drives"); each item's text and data is the volume's root folder.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    QString Drive() const;
    // Shows the volume that holds path without reporting a change.
    void selectDriveOf(const QString& path);

signals:
    // The user chose another volume.
    void Change();

private:
    bool m_quiet = false;
};

// A folder list: the folder's ancestors from the root down to the folder itself, then its
// subfolders. Activating an entry (double click or Enter) opens it.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    QString Path() const { return m_path; }
    // Opens a folder; false, with the list unchanged, when it is not a folder that can be read.
    // Change is reported when the path differs from the one shown.
    bool setPath(const QString& path);
    // The folder an entry stands for.
    QString entryPath(int row) const;

signals:
    void Change();

private:
    void fill();
    QString m_path;
};

// The files of one folder whose names match the pattern ("*.htm;*.gif", letter case ignored;
// "*.*" is every file). Hidden files are left out. Extended selection.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Path() const { return m_path; }
    void setPath(const QString& path); // refills the list
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString& pattern); // refills the list
    // Both at once, reading the folder only once.
    void setPathAndPattern(const QString& path, const QString& pattern);
    // Reads the folder again; afterwards no item is current.
    void Refresh();

    int ListCount() const { return count(); }
    QString List(int index) const;
    bool Selected(int index) const;
    // The current item's index, -1 when there is none.
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);
    // The current item's name, empty when there is none.
    QString FileName() const;

    // Set while a press must not start a file drag.
    bool DragBlocked = false;
    // What a file drag from the list carries: the selected files (or else the current one).
    QMimeData* DragData() const;

signals:
    // The current item changed by the user's mouse or keys.
    void Click();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    bool m_quiet = false;
};

// Opens the drive list's volume in the folder list. When that fails it beeps and says why; the
// drive list keeps the volume just chosen and the folder list keeps its folder.
void ChangeFolderListToDrive(const DriveListBox* drives, DirListBox* folders);

// True when name matches one of the ";"-separated wildcard patterns, letter case ignored. "*.*"
// and "*" match every name; an empty pattern matches every name.
bool MatchesFilePattern(const QString& name, const QString& pattern);

// The drag data of a file drag: the files' URLs and their paths as text, one a line.
QMimeData* FileDragData(const QStringList& paths);

// A folder and a file name joined by one "/" (none added when the folder ends with one).
QString JoinFolderAndName(const QString& folder, const QString& name);
