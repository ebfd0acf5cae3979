// The main window: a multiple-document frame that hosts the document windows, routes toolbar and
// menu commands to the active one, and owns the shared common dialog.
#pragma once

#include <QMainWindow>

class CommonDialog;
class QMdiArea;
class QMdiSubWindow;
class StatusBar;
class Toolbar;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    QMdiArea* mdiArea = nullptr;
    CommonDialog* CommonDialog1 = nullptr;
    Toolbar* tbrFile = nullptr;
    StatusBar* StatusBar1 = nullptr;

    // The active document window's widget, or nullptr.
    QWidget* activeChild() const;
    QMdiSubWindow* addChild(QWidget* child);

private:
    void buildFileToolbar();
};

// The default instance, created on first use.
MDIForm1* MainForm();
bool MainFormLoaded();
void UnloadMainForm();
