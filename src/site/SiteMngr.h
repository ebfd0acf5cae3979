// "Site Rover", the site manager: a site's folders and files on the left; on the right the clicked
// file's information, its picture or the list of its links with their verdicts, and four buttons:
// check the whole site from the selected page, show the file in the browser, open it in a document
// window, and global find and replace. The checks themselves are SiteCheck and PageCheck; this
// window drives them, shows their progress (the site check can be stopped) and their results.
#pragma once

#include <QDialog>
#include <QString>

class DirListBox;
class DriveListBox;
class FileListBox;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeView;
class SiteRowsModel;

// A bar that the user drags; dropping it hands its name and the drop point to the window.
class SiteSplitter : public QWidget {
    Q_OBJECT
public:
    SiteSplitter(Qt::Orientation orientation, QWidget* parent);

signals:
    // The bar was let go at this point of the window.
    void dropped(QPoint windowPoint);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    QPoint m_grab;
    bool m_dragging = false;
};

class SiteMngr : public QDialog {
    Q_OBJECT
public:
    explicit SiteMngr(QWidget* parent = nullptr);
    ~SiteMngr() override;

    QMenuBar* MenuBar = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuPrint = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuFunctions = nullptr;
    QAction* mnuGlobalReplace = nullptr;
    QAction* mnuPreferences = nullptr;
    QAction* mnuQuickView = nullptr;
    QAction* mnuOpenQuorvan = nullptr;
    QAction* mnuOpenGraphics = nullptr;
    QAction* mnuViewBrowser = nullptr;
    QAction* mnuProperties = nullptr;

    QWidget* Picture3 = nullptr; // the left pane
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    SiteSplitter* Vsplitter = nullptr;
    SiteSplitter* Hsplitter = nullptr;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;  // "Current File:"
    QLabel* Label2 = nullptr;  // the title, or "Results:"
    QLabel* Label3 = nullptr;  // the current file's path
    QLabel* Label4 = nullptr;  // the operation, or the error count
    QLabel* Label5 = nullptr;  // the page weight, or the number of pages
    QLabel* Label7 = nullptr;  // "File Size:"
    QLabel* Label8 = nullptr;  // "Time to download page on 28.8 modem:"
    QLabel* Label9 = nullptr;  // the size
    QLabel* Label10 = nullptr; // the date
    QLabel* Label11 = nullptr; // "File Date:"
    QLabel* Label12 = nullptr; // the download time

    QLabel* Picture1 = nullptr; // a clicked picture, in the place of the list
    QTreeView* ListView1 = nullptr;
    QPushButton* Command2 = nullptr; // "&Check Site"
    QPushButton* Command1 = nullptr; // "View Web page with Browser"
    QPushButton* Command3 = nullptr; // "Open Web page with Quorvan"
    QPushButton* Command4 = nullptr; // "Global Find & Replace"
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusText = nullptr;     // the status bar's first panel
    QProgressBar* Animation1 = nullptr; // runs while the site is checked
    QPushButton* cmdStop = nullptr;     // stops the site check
    QListWidget* ParsedFilesList = nullptr; // the crawl queue (not shown)
    QLineEdit* Text3 = nullptr;             // the last text location (not shown)

    // 1 from a file click or the start of a site check until the analysis or check ends.
    int AnalysisRunning = 0;
    // "Page" after a file click, "Site" after a site check started.
    QString ViewMode;

    // Shows the window for its opener: wholeSite (the Site Rover command) opens on the current
    // document's folder the first time; otherwise the page gSitePath is selected and analysed.
    void openFor(bool wholeSite);
    // True while a site check runs.
    bool isChecking() const { return m_checking; }
    // True while a site check or a page analysis runs.
    bool isBusy() const { return m_checking || m_analysing; }

    // The selected file's folder ("/" at its end) and full path, or an empty path with no selection.
    QString selectedFolder() const;
    QString selectedPath() const;

    void File1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Dir1_Change();
    void Drive1_Change();
    // A bar dropped over the folder list at x, y (twips, from the list's corner): "Vsplitter" sets the
    // left pane's width, "Hsplitter" the folder list's height; anything else changes nothing.
    void Dir1_DragDrop(const QString& source, int x, int y);
    void ListView1_DblClick(const QModelIndex& index);

    // The geometry the splitters set, in twips.
    int paneWidth() const { return m_paneWidth; }
    int splitterLeft() const { return m_vsplitLeft; }
    int folderListHeight() const { return m_dirHeight; }
    int fileListTop() const { return m_fileTop; }
    int fileListHeight() const { return m_fileHeight; }
    int hsplitterTop() const { return m_hsplitTop; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void layoutLeftPane(bool fitFileList);
    void analysePage(const QString& path);
    void showImage(const QString& path);
    void setStatus(const QString& text);
    void setInformationRowsVisible(bool visible);
    void showDownloadTime(qint64 bytes);
    void showFunctionsMenu(const QString& path, const QPoint& globalPos);
    QString rowPage(int row) const;
    void quickView(const QString& path);
    void openInGraphicsEditor(const QString& path);
    void openInQuorvan(const QString& path);

    int m_paneWidth = 0;
    int m_vsplitLeft = 0;
    int m_dirTop = 0;
    int m_dirHeight = 0;
    int m_fileTop = 0;
    int m_fileHeight = 0;
    int m_hsplitTop = 0;

    bool m_checking = false;
    bool m_stopRequested = false;
    bool m_closeAfterCheck = false;
    bool m_analysing = false;
    QString m_functionsPath;
    SiteRowsModel* m_rows = nullptr; // what ListView1 shows
};

// The SiteMngr command: index 1 shows the window modally (Check Links of the current document),
// index 0 modeless (the Site Rover command and the file pane's Check Links), brought forward when
// it is open already. Also the document window's Check Links and Site Rover, which open it.
void InstallSiteMngrCommand();

inline const QString kSaveBeforeVerifying = QStringLiteral("File must be saved before verifying links.");
