// The document window: one per open document, a child of the main window, holding the HTML source
// in RichTextBox1. Its menus become the main window's menus while it is active.
#pragma once

#include "platform/DocumentLink.h"
#include "platform/TextFile.h"

#include <QWidget>

#include <functional>

class QAction;
class QMdiSubWindow;
class DocumentSizeCounter;
class QMenu;
class RichTextBox;

class Form2 : public QWidget, public IDocumentWindow {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;

    RichTextBox* RichTextBox1 = nullptr;
    // The document-table index of this window (0 until it is handed one).
    int Tag = 0;
    // The encoding and the line ends the document's file was read with; saving writes them back
    // the same way.
    TextEncoding Encoding = TextEncoding::Utf8;
    // The name of the encoding the text was read in where the program writes it as ASCII (a page
    // from the web in windows-1251); empty otherwise.
    QString ReadEncodingName;
    LineEnding LineEnd = LineEnding::CrLf;
    // The line end the file's last line had, which saving writes back; none: LineEnd is appended.
    std::optional<LineEnding> LastLineEnd;
    // The lone last byte of a UTF-16 file of odd length, written back after the text.
    QByteArray LoneByte;
    // Stand-ins for characters the text control keeps for itself (see ChooseStandIns).
    QString StandIns;
    // The byte count the size panel shows.
    DocumentSizeCounter* SizeCounter = nullptr;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString documentCaption() const override { return Caption(); }
    void focusDocumentText() override;

    // The window's top-level menus, in menu-bar order (hidden ones included, with their menu action
    // hidden); the main window shows them while this window is active.
    QList<QMenu*> menus() const { return m_menus; }

    // Top-level menus.
    QMenu* FileMenu = nullptr;
    QMenu* EditMenu = nullptr;    // also the right-click menu of the text
    QMenu* InsertMenu = nullptr;
    QMenu* FormatMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* mnuAdvanced = nullptr;
    QMenu* FunctionsMenu = nullptr; // Tools
    QMenu* Windowmenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QMenu* mnuRightFileMenu = nullptr; // hidden; the file pane pops it up

    // File menu.
    QAction* mnuNewFile = nullptr;
    QAction* FileOpen = nullptr;
    QAction* mnuOpenFromWeb = nullptr;
    QAction* FileInsert = nullptr;
    QAction* FileClose = nullptr;
    QAction* FileSave = nullptr;
    QAction* FileSaveAs = nullptr;
    QMenu* mnuImportExport = nullptr;
    QAction* mnuOpenMac = nullptr;
    QAction* mnuOpenUNIX = nullptr;
    QAction* mnuImportTextFile = nullptr;
    QAction* mnuMacSave = nullptr;
    QAction* mnuUNIXsave = nullptr;
    QAction* FilePrint = nullptr;
    QAction* mnuFilePublish = nullptr; // never visible
    QAction* sepFileExit = nullptr;    // the separator above Exit; later File items go before it
    QAction* FileExit = nullptr;

    // Edit menu.
    QAction* mnuUndo = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* mnuSelectAll = nullptr;
    QAction* mnuEditTag = nullptr;
    QAction* mnuWordWrap = nullptr;
    QAction* mnuSFind = nullptr;
    QAction* mnuSFindNext = nullptr;
    QAction* mnuReplace = nullptr;

    // Tools menu.
    QAction* mnuColorize = nullptr;
    QAction* mnuSpellCheck = nullptr;
    QAction* HTMLStrip = nullptr;

    // Help menu.
    QAction* About = nullptr;

    // View menu.
    QMenu* mnuViewToolbars = nullptr; // hidden in the menu bar; the toolbars pop it up
    QAction* mnuViewToolbarList = nullptr;
    QAction* mnuViewToolbarTable = nullptr;
    QAction* mnuViewToolbarForm = nullptr;
    QAction* mnuViewToolbarCustom = nullptr;
    QAction* mnuFileList = nullptr;

    // The file pane's filter items, in mnuRightFileMenu > "&Show".
    QMenu* mnuFileView = nullptr;
    QAction* mnuHTMLview = nullptr;
    QAction* mnuImageview = nullptr;
    QAction* mnuBothview = nullptr;
    QAction* mnuAllFileview = nullptr;

    // Window menu.
    QAction* mnuCloseAll = nullptr;

    // File menu: the Projects submenu and the recent files (built and handled in RecentFiles.cpp).
    QMenu* mnuProjects = nullptr;
    QAction* mnuProjectNew = nullptr;
    QAction* mnuProjectOpen = nullptr;
    QList<QAction*> mnuProjectRecent; // 0 a separator, 1 to 5 the projects
    QList<QAction*> mnuRecentFile;    // 0 a separator, 1 to 10 the files

    // The window's life.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_Unload(bool& Cancel);
    // Closes this window through Form_Unload; false when the user cancelled (or it is still open).
    bool Unload();
    bool isUnloaded() const { return m_unloaded; }
    QMdiSubWindow* subWindow() const;
    // Sets the text control's font and insertion format to the configured document font.
    void ApplyDocumentFont();

    // Text control events.
    void RichTextBox1_Change();
    void RichTextBox1_Click();
    void RichTextBox1_KeyUp(int KeyCode, int Shift);
    void RichTextBox1_MouseDown(int Button, int Shift, const QPoint& globalPos);
    void RichTextBox1_MouseMove();

    // Menu handlers.
    void FileClose_Click();
    void mnuCloseAll_Click();
    void FileExit_Click();
    void mnuWordWrap_Click();
    void mnuUndo_Click();
    void cut_Click();
    void copy_Click();
    void paste_Click();
    void mnuSelectAll_Click();
    void mnuNewFile_Click();
    void mnuOpenFromWeb_Click();
    void mnuImportTextFile_Click();
    void FileInsert_Click();
    void FileSave_Click();
    void FileSaveAs_Click();
    void mnuFilePublish_Click();
    void mnuRecentFile_Click(int Index);
    void mnuProjectNew_Click();
    void mnuProjectOpen_Click();
    void mnuProjectRecent_Click(int Index);
    void FilePrint_Click();
    void mnuSFind_Click();
    void mnuSFindNext_Click();
    void mnuReplace_Click();
    void mnuColorize_Click();
    void mnuSpellCheck_Click();
    void HTMLStrip_Click();
    void About_Click();

    // ---- The file pane's menu and file drops (FilePanePopup.cpp, DocumentDrop.cpp) ----
    // mnuRightFileMenu's items besides "&Show".
    QAction* mnuRightFileOpen = nullptr;
    QAction* mnuRightFileView = nullptr;
    QAction* mnuFileCopy = nullptr;
    QAction* mnuFileMove = nullptr;
    QAction* mnuRename = nullptr;
    QAction* mnuFileDelete = nullptr;
    QAction* mnuVerify = nullptr;
    QAction* mnuRightFileProps = nullptr;
    void mnuFileList_Click();
    void mnuHTMLview_Click();
    void mnuImageview_Click();
    void mnuBothview_Click();
    void mnuAllFileview_Click();
    void mnuRightFileOpen_Click();
    void mnuRightFileView_Click();
    void mnuFileCopy_Click();
    void mnuFileMove_Click();
    void mnuRename_Click();
    void mnuFileDelete_Click();
    void mnuVerify_Click();
    void mnuRightFileProps_Click();
    // Files dropped onto the text (local file paths, in order).
    void RichTextBox1_DragDrop(const QStringList& Files);
    // ---- end of the file pane's block ----

    // Public methods used by the closing prompt and the export items.
    void ExportFile(const QString& format);
    // Writes this window's text to fileName; false on failure (already reported) or an empty name.
    bool SaveFileOnUnload(const QString& fileName);
    // Checks the spelling of the selection, or of the text from the caret to the end.
    void SpellCheck();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QList<QMenu*> m_menus;

private:
    void buildMenus();
    void applyWordWrap(bool wrap);
    void showStatusTexts(bool sizeToo);

    bool m_unloaded = false;
};

// The main window's active document window, or nullptr.
Form2* ActiveForm();
