/*
 * Builds the main frame around a document area and serves the documents through the frame
 * interface: it adds and activates document windows, sets status panel text and sets toolbar
 * button states. When a document window becomes active, its menus replace the menu bar and its
 * overwrite mode feeds the status panels. When no live document window is left, the frame's own
 * menus come back. Closing the frame asks each document window to unload, oldest first, and stops
 * at the first refusal. The free functions at the end expose the default instance and make it the
 * frame provider.
 */
#include "mainwindow/MDIForm1.h"

#include "documents/Form2.h"
#include "documents/RichTextBox.h"

#include "mainwindow/StatusBar.h"
#include "mainwindow/Toolbar.h"
#include "mainwindow/DocumentButtons.h"
#include "platform/CommonDialog.h"
#include "platform/DefaultInstance.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>

MDIForm1::MDIForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Quorvan 98"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("MDIClient"));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    CommonDialog1 = new CommonDialog(this);
    StatusBar1 = new StatusBar(this);
    setStatusBar(StatusBar1);
    buildToolbars();
    connectStatusBar();
    connectDocumentWindows();
    buildFrameMenus();
    SetHelpContext(this, 0);
    resize(900, 650);
}

MDIForm1::~MDIForm1()
{
    // Sub-windows going away with the frame must not call back into a half-destroyed frame.
    disconnect(mdiArea, nullptr, this, nullptr);
}

QWidget* MDIForm1::activeChild() const
{
    QMdiSubWindow* sub = mdiArea->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QMdiSubWindow* MDIForm1::addChild(QWidget* child)
{
    QMdiSubWindow* sub = mdiArea->addSubWindow(child);
    // Closing a document's sub-window destroys it rather than hiding it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
}

QMdiSubWindow* MDIForm1::addDocumentWindow(QWidget* child)
{
    // A child that already sits in a sub-window is reused and only a bare widget is wrapped, so
    // calling this twice for one document never makes a second sub-window.
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (!sub)
        sub = addChild(child);
    sub->show();
    mdiArea->setActiveSubWindow(sub);
    return sub;
}

void MDIForm1::activateDocumentWindow(QMdiSubWindow* sub)
{
    if (sub)
        mdiArea->setActiveSubWindow(sub);
}

void MDIForm1::setStatusPanelText(int panel, const QString& text) { StatusBar1->setPanelText(panel, text); }

void MDIForm1::setSaveButtonEnabled(bool enabled)
{
    // Position 3 of the file toolbar is the button treated as Save; when Buttons returns null,
    // nothing changes.
    if (QAction* save = tbrFile->Buttons(3))
        save->setEnabled(enabled);
}

void MDIForm1::setDocumentButtonsEnabled(bool enabled)
{
    // Enabling applies the set for an open document and disabling applies the set for no document;
    // the flag itself is passed on as well.
    SetToolbarButtonsEnabled(this, enabled ? EnabledForDocument() : DisabledWithoutDocument(), enabled);
}

void MDIForm1::setCustomButtonToolTip(int button, const QString& tip)
{
    if (QAction* action = tbrCustom->Buttons(button))
        action->setToolTip(tip);
}

void MDIForm1::connectDocumentWindows()
{
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &MDIForm1::onSubWindowActivated);
}

void MDIForm1::onSubWindowActivated(QMdiSubWindow* sub)
{
    // A null sub-window, or one that holds no Form2, falls through to the check below.
    if (auto* form = qobject_cast<Form2*>(sub ? sub->widget() : nullptr)) {
        showDocumentMenus(form);
        form->Form_Activate();
        // The insert/overwrite panel follows the Insert key of the active window at once.
        connect(form->RichTextBox1, &RichTextBox::OverwriteModeChanged, this, &MDIForm1::refreshStatusClock,
                Qt::UniqueConnection);
        // Refreshed at once so the panels show the new window's mode; UniqueConnection keeps
        // repeated activations from stacking connections, so each mode change refreshes only once.
        refreshStatusClock();
        return;
    }
    // The frame itself losing the focus also reports no active window; keep the document menus
    // while document windows remain.
    for (QMdiSubWindow* other : mdiArea->subWindowList()) {
        auto* form = qobject_cast<Form2*>(other->widget());
        // A listed form that is already unloaded does not count, so the frame menus return once
        // only such windows remain.
        if (form && !form->isUnloaded())
            return;
    }
    showFrameMenus();
}

void MDIForm1::showDocumentMenus(Form2* form)
{
    // Clearing first keeps menus from piling up on the bar across activations.
    menuBar()->clear();
    for (QMenu* menu : form->menus())
        menuBar()->addMenu(menu);
}

void MDIForm1::showFrameMenus()
{
    menuBar()->clear();
    for (QMenu* menu : std::as_const(FrameMenus))
        menuBar()->addMenu(menu);
}

bool MDIForm1::closeDocumentWindows()
{
    // Creation order asks the oldest window first; a cancel returns at once, so later windows stay
    // open and earlier ones stay closed.
    for (QMdiSubWindow* sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* form = qobject_cast<Form2*>(sub->widget());
        if (form && !form->isUnloaded() && !form->Unload())
            return false;
    }
    return true;
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the frame open with every remaining document window.
    if (!closeDocumentWindows()) {
        event->ignore();
        return;
    }
    event->accept();
}

MDIForm1* MainForm() { return DefaultInstance<MDIForm1>::get(); }

void InstallMainFormAsFrame()
{
    // With create false, the provider returns the instance only if it already exists, so a query
    // never builds the frame as a side effect.
    SetFrameProvider([](bool create) -> IFrame* {
        if (create)
            return MainForm();
        return DefaultInstance<MDIForm1>::ifLoaded();
    });
}
bool MainFormLoaded() { return DefaultInstance<MDIForm1>::loaded(); }
void UnloadMainForm() { DefaultInstance<MDIForm1>::unload(); }
