// What the document layer and the shared services need of the main window: the owner of dialogs
// and title of messages, the shared common dialog, the active document window, the document area,
// the status bar's panels, the document buttons of the toolbars and the file pane. The main window
// implements it; everything below the main window reaches the frame only through here.
#pragma once

#include <QString>

#include <functional>

class CommonDialog;
class IFilePane;
class QMdiSubWindow;
class QWidget;

class IFrame {
public:
    virtual ~IFrame() = default;

    virtual QWidget* frameWindow() = 0;
    virtual CommonDialog* commonDialog() = 0;
    // The active document window's widget (a Form2), or nullptr.
    virtual QWidget* activeDocumentWindow() const = 0;
    // Puts a document window into the document area (once) and makes it the active one.
    virtual QMdiSubWindow* addDocumentWindow(QWidget* child) = 0;
    virtual void activateDocumentWindow(QMdiSubWindow* sub) = 0;
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
    // The File toolbar's Save button.
    virtual void setSaveButtonEnabled(bool enabled) = 0;
    // The toolbar buttons that need a document: on when the first document opens, off when the last
    // one closes.
    virtual void setDocumentButtonsEnabled(bool enabled) = 0;
    // The tooltip of the Custom toolbar's button 1 to 5.
    virtual void setCustomButtonToolTip(int button, const QString& tip) = 0;
    // The docked file pane, or nullptr before it is built.
    virtual IFilePane* filePane() const = 0;
};

// The main window, created on first use; nullptr only while no frame is installed.
IFrame* Frame();
// The main window when it exists, else nullptr; never creates it.
IFrame* FrameIfLoaded();
// Installed by the program's composition: create says whether a missing frame is made.
void SetFrameProvider(std::function<IFrame*(bool create)> provider);

// The common dialog of the frame (nullptr with no frame installed).
CommonDialog* FrameCommonDialog();
// The frame's window as the owner of dialogs (nullptr while none exists; never creates it).
QWidget* FrameWindowIfLoaded();
// The title of the program's messages: the frame's caption, else the program's name.
QString FrameTitle();
