// The main window: a multiple-document frame that hosts the document windows, routes toolbar and
// menu commands to the active one, and owns the shared common dialog.
#pragma once

#include "platform/FrameLink.h"

#include <QMainWindow>

class CommonDialog;
class Form2;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class StatusBar;
class Toolbar;
class IFilePane;
class QDockWidget;
class QAction;

class MDIForm1 : public QMainWindow, public IFrame {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // What the documents and the shared services ask of the frame.
    QWidget* frameWindow() override { return this; }
    CommonDialog* commonDialog() override { return CommonDialog1; }
    QWidget* activeDocumentWindow() const override { return activeChild(); }
    QMdiSubWindow* addDocumentWindow(QWidget* child) override;
    void activateDocumentWindow(QMdiSubWindow* sub) override;
    void setStatusPanelText(int panel, const QString& text) override;
    void setSaveButtonEnabled(bool enabled) override;
    void setDocumentButtonsEnabled(bool enabled) override;
    void setCustomButtonToolTip(int button, const QString& tip) override;
    IFilePane* filePane() const override { return FilePane; }

    QMdiArea* mdiArea = nullptr;
    CommonDialog* CommonDialog1 = nullptr;
    Toolbar* tbrFile = nullptr;
    StatusBar* StatusBar1 = nullptr;

    // The active document window's widget, or nullptr.
    QWidget* activeChild() const;
    QMdiSubWindow* addChild(QWidget* child);

    // Document windows and the menu bar: an active document window shows its own menus; with none
    // active the frame's menus (FrameMenus, in menu-bar order) come back.
    QList<QMenu*> FrameMenus;
    void showDocumentMenus(Form2* form);
    void showFrameMenus();
    // Closes every document window through its unsaved-changes prompt; false when one was cancelled
    // (the windows closed before it stay closed).
    bool closeDocumentWindows();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFileToolbar();
    void connectDocumentWindows();
    void onSubWindowActivated(QMdiSubWindow* sub);

    // ---- Start-up, shut-down and the frame's own menus (MDIForm1Startup.cpp, FrameMenus.cpp) ----
public:
    // The start-up: settings, window geometry, file pane, start screen and tip of the day, the first
    // document, menus, and the pages to open. commandLine is the program's argument text, used whole
    // as one file name when not empty.
    void MDIForm_Load(const QString& commandLine = QString());
    // The shut-down, after every document window agreed to close: stores the window geometry
    // (unless minimized or maximized), then ends the program.
    void MDIForm_Unload();

    // The docked file pane, installed by the pane when it is built; nullptr until then.
    IFilePane* FilePane = nullptr;

    // The frame's menu bar, shown while no document window is active.
    QMenu* mnuFile = nullptr;
    QAction* mnuNewFile = nullptr;
    QAction* FileOpen = nullptr;
    QAction* mnuOpenFromWeb = nullptr;
    QMenu* mnuProjects = nullptr;
    QAction* mnuProjectCreate = nullptr;
    QAction* mnuProjectOpen = nullptr;
    QList<QAction*> mnuProjectRecent; // 0 a separator, 1 to 5 the projects
    QMenu* mnuImport = nullptr;
    QAction* mnuOpenMac = nullptr;
    QAction* mnuOpenUNIX = nullptr;
    QList<QAction*> mnuRecentFile; // 0 a separator, 1 to 10 the files
    QAction* mnuFileExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuGlobalFindReplace = nullptr;
    QMenu* OptionsMenu = nullptr;
    QAction* mnuPrefs = nullptr;
    QAction* mnuFileList = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* Help = nullptr;
    QAction* mnuWebWiz = nullptr;
    QAction* mnuTutorial = nullptr;
    QAction* About = nullptr;

    void mnuNewFile_Click();
    void FileOpen_Click();
    void mnuOpenFromWeb_Click();
    void mnuProjectCreate_Click();
    void mnuProjectOpen_Click();
    void mnuProjectRecent_Click(int Index);
    void mnuOpenMac_Click();
    void mnuOpenUNIX_Click();
    void mnuRecentFile_Click(int Index);
    void mnuFileExit_Click();
    void mnuGlobalFindReplace_Click();
    void mnuPrefs_Click();
    void mnuFileList_Click();
    void Help_Click();
    void mnuWebWiz_Click();
    void mnuTutorial_Click();
    void About_Click();

protected:
    // Holds a close back while a yielding loop works on the windows, and runs the shut-down once the
    // close was accepted.
    bool event(QEvent* event) override;

private:
    void buildFrameMenus();
    void restoreWindowPlacement();
    // Moves and shrinks the window so its frame fits the screen's available area.
    void fitFrameToScreen();
    void restoreFilePane();
    void openFirstDocument();
    void saveWindowPlacement();
    bool m_closeRetryPending = false;

    // ---- Toolbars and status bar (Toolbars.cpp, ToolbarCommands.cpp, StatusBarCommands.cpp) ----
public:
    Toolbar* tbrFormat = nullptr;
    Toolbar* tbrLink = nullptr;
    Toolbar* tbrList = nullptr;
    Toolbar* tbrTable = nullptr;
    Toolbar* tbrForm = nullptr;
    Toolbar* tbrCustom = nullptr;

    // Each dispatches on the button's key, letter case ignored (the Custom toolbar on the position).
    void tbrFile_ButtonClick(QAction* Button);
    void tbrFormat_ButtonClick(QAction* Button);
    void tbrFormat_ButtonMenuClick(const QString& key);
    void tbrLink_ButtonClick(QAction* Button);
    void tbrLink_ButtonMenuClick(const QString& key);
    void tbrList_ButtonClick(QAction* Button);
    void tbrTable_ButtonClick(QAction* Button);
    void tbrForm_ButtonClick(QAction* Button);
    void tbrCustom_ButtonClick(QAction* Button);
    // A right press (Button 2) pops up the active document window's Toolbars menu at (x, y), in the
    // toolbar's pixels.
    void tbrFile_MouseDown(int Button, int Shift, int x, int y);
    void tbrFormat_MouseDown(int Button, int Shift, int x, int y);
    void tbrLink_MouseDown(int Button, int Shift, int x, int y);
    void tbrList_MouseDown(int Button, int Shift, int x, int y);
    void tbrTable_MouseDown(int Button, int Shift, int x, int y);
    void tbrForm_MouseDown(int Button, int Shift, int x, int y);
    void tbrCustom_MouseDown(int Button, int Shift, int x, int y);
    // Panel 2 inserts the date and time at the active document's selection.
    void StatusBar1_PanelClick(int Index);

    // The toolbar that a "Toolbars" settings key shows ("List", "Table", "Form", "Custom").
    Toolbar* switchableToolbar(const QString& key) const;
    // Refreshes the time panel and the insert/overwrite panel; a timer calls it while the frame lives.
    void refreshStatusClock();

protected:
    // No toolkit menu of toolbars and docks: the toolbars have their own right-click menu.
    QMenu* createPopupMenu() override;

private:
    void buildToolbars();
    void connectStatusBar();
    void popupToolbarsMenu(Toolbar* bar, int Button, int x, int y);
    // ---- end of the toolbars' block ----

    // ---- The docked file pane (FilePane.cpp) ----
public:
    // Builds the pane beside the document area and installs it as FilePane.
    static QDockWidget* CreateFilePane(MDIForm1* frame);

private:
    // Initialised with the frame, before its constructor's body, so the start-up finds the pane.
    QDockWidget* m_filePaneDock = CreateFilePane(this);
    // ---- end of the file pane's block ----
};

// The default instance, created on first use.
MDIForm1* MainForm();
bool MainFormLoaded();
void UnloadMainForm();
// Makes the main window the frame the documents and services reach (FrameLink.h).
void InstallMainFormAsFrame();
