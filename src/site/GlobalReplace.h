// The "Global Find and Replace" window: finds, or finds and replaces, one text in the chosen files
// of a folder, lists a count per file, appends a report of every Replace run to "Global Replace
// Report.txt" in the folder, and opens a listed file, with its hits marked after a Find run. The
// work is done by ReplaceRun, which yields between files: the window shows the progress and can
// stop the run. One default instance, modeless from the Edit menus, modal from the site manager.
#pragma once

#include "site/ReplaceEngine.h"

#include <QDialog>

#include <array>

class DirListBox;
class DriveListBox;
class FileListBox;
class Form2;
class GlobalReplaceModel;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeView;

// The full path of the file a run is working on.
extern QString gGlobalReplaceFile;

// The file list's pattern.
inline const QString kGlobalReplacePattern = QStringLiteral("*.asp;*.html;*.htm;*.js;*.cgi;*.pl;*.shtml");

class GlobalReplace : public QDialog {
    Q_OBJECT
public:
    explicit GlobalReplace(QWidget* parent = nullptr);
    ~GlobalReplace() override;

    // The tab strip and its two pages, 0 "Find and Replace" and 1 "Results"; a click on a tab
    // brings its page to the front.
    QTabWidget* TabStrip1 = nullptr;
    std::array<QWidget*, 2> Picture1{}; // object names "Picture1_0" and "Picture1_1"

    // Find and Replace page.
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Text1 = nullptr; // the text to find
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Text2 = nullptr; // the replacement
    QCheckBox* chkCase = nullptr;
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The progress of a run, shown in the animation's place while it runs.
    QWidget* Animation1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblProgress = nullptr; // the file being read
    QPushButton* cmdStop = nullptr;

    // Results page.
    QLabel* Label4 = nullptr;
    QTreeView* ListView1 = nullptr;
    GlobalReplaceModel* Results = nullptr;
    QPushButton* Command4 = nullptr;

    // How often a run yields to the event loop (tests make it yield after every file).
    int yieldEveryMs = 30;

    void Form_Load();
    void Text1_Change();
    void chkCase_Click();
    void Drive1_Change();
    void Dir1_Change();
    void cmdFind_Click();
    void cmdReplace_Click();
    void cmdCancel_Click();
    void cmdStop_Click();
    void Command4_Click();
    void ListView1_ItemClick(int row);
    void ListView1_DblClick();

    // A whole run over the selected files; false when it did not take place.
    bool StartFindReplace(ReplaceMode mode);
    // True when a file is selected; otherwise says so.
    bool IsAFileSelected();
    bool running() const { return m_run != nullptr; }

    // The boxes' texts with CR LF line breaks.
    QString findText() const;
    QString replacementText() const;

    // Shows the window without making it modal and brings it forward.
    void showModeless();
    // While shown modally, closing ends the modal loop.
    void setShownModal(bool modal) { m_modal = modal; }

public slots:
    void reject() override; // Esc: as Cancel

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFindPage();
    void buildResultsPage();
    void setRunning(bool running);
    void fileDone(const FileResult& result);
    void showProgress(qsizetype done, qsizetype total, const QString& next);
    void showFinishing(FinishStep step, qsizetype done, qsizetype total);
    void unloadWindow();

    ReplaceRun* m_run = nullptr;
    ReplaceMode m_resultsMode = ReplaceMode::Find;
    bool m_modal = false;
    bool m_closed = false; // unloaded: deleted once the event loop gets to it
};

// Marks every hit of findText in a document window after a Find run, in one forward pass that
// always ends: the whole text black, each hit red and bold at hitPointSize (overlapping hits too);
// the last hit stays selected. Neither the text nor the document's changed mark is touched.
// Returns the hits marked, as positions of the window's text.
QList<qint64> MarkHitsInDocument(Form2* form, const QString& findText, bool matchCase, double hitPointSize);

// The command's index that shows the window modally (the site manager's button); any other index
// shows it modeless.
inline constexpr int kGlobalReplaceModal = 1;
void ShowGlobalReplace(bool modal);
void InstallGlobalReplaceCommand();
