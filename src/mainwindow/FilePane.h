// The file pane: a panel docked at the left or right edge of the main window with a drive list, a
// folder list and a file list filtered to pages, images, both or all files. A click on a picture
// shows it in the image viewer while that is open; a double click opens a page or writes an image
// tag into the active document; files drag into documents; a right click offers the document
// window's file menu.
#pragma once

#include "platform/FilePaneLink.h"

#include <QDockWidget>

#include <functional>

class DirListBox;
class DriveListBox;
class FileListBox;
class Form2;
class MDIForm1;
class QSplitter;
class QSplitterHandle;

// The first-click hint about the image viewer.
extern const QString kImageViewerHint;

// Kinds of file, by the end of the name, letter case ignored.
// A page: the last four characters are ".htm", "html" or ".asp", or the last three "cgi", ".pl" or
// ".js".
bool IsPageFileName(const QString& name);
// A picture an image tag can be written for: ".gif" or ".jpg".
bool IsInsertableImageName(const QString& name);
// A picture the image viewer shows: the last three characters are "gif", "jpg" or "bmp".
bool IsViewableImageName(const QString& name);
// A page Check Links accepts: the name ends with "htm" or "html".
bool IsCheckablePageName(const QString& name);

// What a double click does with a file: a page opens, a picture gets an image tag (a page name
// wins), anything else only moves the focus to the document.
enum class DoubleClickKind { Page, Image, Other };
DoubleClickKind KindOfDoubleClick(const QString& name);

// Opens a page through the shared opener: closes a pristine first window first, and enters the
// page in the recent files whatever became of the opening.
void OpenPageFromPane(const QString& path);

class FilePane : public QDockWidget, public IFilePane {
    Q_OBJECT
public:
    explicit FilePane(MDIForm1* frame);

    QWidget* Picture3 = nullptr;   // the pane's own area
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    QSplitter* Lists = nullptr;    // the folder list above the file list
    QSplitterHandle* Hsplitter = nullptr;
    FileListBox* File1 = nullptr;

    void Drive1_Change();
    void Dir1_Change();
    void Picture3_Resize();
    void File1_Click();
    void File1_DblClick();
    void File1_MouseMove();
    // Button: 1 left, 2 right, 4 middle; pos in the file list's viewport, globalPos for the menu.
    void File1_MouseDown(int Button, const QPoint& pos, const QPoint& globalPos);

    // The folder list's path, and the current file (empty when there is none).
    QString FolderPath() const;
    QString CurrentFileName() const;
    QString CurrentFilePath() const;
    // The selected files' names, first to last.
    QStringList SelectedFileNames() const;

    // IFilePane
    int paneWidthTwips() const override;
    void setPaneWidthTwips(int twips) override;
    int fileListTopTwips() const override;
    void setFileListTopTwips(int twips) override;
    void dockLeft(bool left) override;
    bool paneVisible() const override;
    void setPaneVisible(bool visible) override;
    void toggleFromMenu() override;
    void showFolder(const QString& folder) override;
    void setFilePattern(const QString& pattern) override;
    void refreshFileList() override;

    // The pane's design measures, in twips.
    static constexpr int kDesignWidth = 2025;
    static constexpr int kListsTop = 480;
    static constexpr int kDesignDirHeight = 1215;
    static constexpr int kMinimumWidth = 600;
    static constexpr int kMinimumDirHeight = 200;
    static constexpr int kMinimumFileHeight = 300;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // FilePaneDrag.cpp: dragging the pane to the other edge, its width limits.
    void setUpDocking();
    void dockSideChanged(Qt::DockWidgetArea area);
    void applyWidthLimits();
    void applyDirHeight();
    void focusActiveDocument();

    MDIForm1* m_frame = nullptr;
    int m_widthTwips = kDesignWidth;
    int m_dirHeightTwips = kDesignDirHeight;
    bool m_dirHeightPending = true;
    bool m_widthPending = true;
    bool m_placing = false;
};

// The frame's pane when it is this pane (tests may install another), or nullptr.
FilePane* TheFilePane();

// FilePanePopup.cpp: installs the commands of the pane's menu and of View > File List.
void InstallFilePaneCommands();
