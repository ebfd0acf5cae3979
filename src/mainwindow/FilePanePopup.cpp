// The file pane's right-click menu, which every document window carries hidden: opening pages,
// the list's filter, the image viewer, the file operations, the link check and the properties
// sheet; and the document window's View, File List item.
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "mainwindow/FileListBoxes.h"
#include "mainwindow/FilePane.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Startup.h"
#include "mainwindow/frmPicViewer.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"
#include "site/FileHelpers.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

std::function<void()> gShowSiteManager;

namespace {

const QString kMiscellaneous = QStringLiteral("Miscellaneous");

QAction* NamedAction(Form2* form, const char* name, const QString& caption)
{
    return named(new QAction(caption, form), name);
}

void ConnectItem(Form2* form, QAction* action, void (Form2::*handler)())
{
    QPointer<Form2> guarded(form);
    QObject::connect(action, &QAction::triggered, form, [guarded, handler] {
        if (guarded)
            (guarded.data()->*handler)();
    });
}

void AddPaneMenu(Form2* form)
{
    QMenu* menu = form->mnuRightFileMenu;
    if (!menu || !form->mnuFileView)
        return;
    form->mnuRightFileOpen = NamedAction(form, "mnuRightFileOpen", QStringLiteral("Open file(s)..."));
    menu->insertAction(form->mnuFileView->menuAction(), form->mnuRightFileOpen);
    form->mnuRightFileView = NamedAction(form, "mnuRightFileView", QStringLiteral("&View with Image Viewer..."));
    menu->addAction(form->mnuRightFileView);
    menu->addSeparator();
    form->mnuFileCopy = NamedAction(form, "mnuFileCopy", QStringLiteral("&Copy..."));
    form->mnuFileMove = NamedAction(form, "mnuFileMove", QStringLiteral("Mo&ve..."));
    form->mnuRename = NamedAction(form, "mnuRename", QStringLiteral("&Rename..."));
    form->mnuFileDelete = NamedAction(form, "mnuFileDelete", QStringLiteral("&Delete..."));
    menu->addActions({form->mnuFileCopy, form->mnuFileMove, form->mnuRename, form->mnuFileDelete});
    menu->addSeparator();
    form->mnuVerify = NamedAction(form, "mnuVerify", QStringLiteral("Check &Links..."));
    form->mnuRightFileProps = NamedAction(form, "mnuRightFileProps", QStringLiteral("&Properties..."));
    menu->addActions({form->mnuVerify, form->mnuRightFileProps});

    ConnectItem(form, form->mnuRightFileOpen, &Form2::mnuRightFileOpen_Click);
    ConnectItem(form, form->mnuHTMLview, &Form2::mnuHTMLview_Click);
    ConnectItem(form, form->mnuImageview, &Form2::mnuImageview_Click);
    ConnectItem(form, form->mnuBothview, &Form2::mnuBothview_Click);
    ConnectItem(form, form->mnuAllFileview, &Form2::mnuAllFileview_Click);
    ConnectItem(form, form->mnuRightFileView, &Form2::mnuRightFileView_Click);
    ConnectItem(form, form->mnuFileCopy, &Form2::mnuFileCopy_Click);
    ConnectItem(form, form->mnuFileMove, &Form2::mnuFileMove_Click);
    ConnectItem(form, form->mnuRename, &Form2::mnuRename_Click);
    ConnectItem(form, form->mnuFileDelete, &Form2::mnuFileDelete_Click);
    ConnectItem(form, form->mnuVerify, &Form2::mnuVerify_Click);
    ConnectItem(form, form->mnuRightFileProps, &Form2::mnuRightFileProps_Click);

    if (form->mnuFileList) {
        QPointer<Form2> guarded(form);
        QObject::connect(form->mnuFileList, &QAction::triggered, form, [guarded] {
            if (!guarded)
                return;
            // The handler inverts every window's mark itself, this one's included.
            guarded->mnuFileList->setChecked(!guarded->mnuFileList->isChecked());
            guarded->mnuFileList_Click();
        });
    }
}

// Sets the pane's filter, stores it and marks the chosen Show item of form.
void ChooseFilter(Form2* form, const QString& value, QAction* chosen)
{
    if (const auto pattern = FileListPattern(value); pattern && MainFormLoaded() && MainForm()->FilePane)
        MainForm()->FilePane->setFilePattern(*pattern);
    SaveSetting(kMiscellaneous, QStringLiteral("FileList"), value);
    for (QAction* item : {form->mnuHTMLview, form->mnuImageview, form->mnuBothview, form->mnuAllFileview})
        item->setChecked(item == chosen);
}

void FocusActiveDocument()
{
    if (Form2* active = ActiveForm())
        active->RichTextBox1->SetFocus();
}

} // namespace

void InstallFilePanePopup()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Form2::AddSetupHook(AddPaneMenu);
}

namespace {
// Windows made before the main window (and so before the pane) get the menu as well.
const bool kFilePanePopupInstalled = (InstallFilePanePopup(), true);
} // namespace

void Form2::mnuFileList_Click()
{
    for (const QPointer<Form2>& form : std::as_const(gDocuments)) {
        if (form && !form->isUnloaded() && form->mnuFileList)
            form->mnuFileList->setChecked(!form->mnuFileList->isChecked());
    }
    if (!MainFormLoaded())
        return;
    MDIForm1* frame = MainForm();
    if (frame->mnuFileList)
        frame->mnuFileList->setChecked(!frame->mnuFileList->isChecked());
    const bool show = mnuFileList->isChecked();
    if (frame->FilePane)
        frame->FilePane->setPaneVisible(show);
    SaveSetting(kMiscellaneous, QStringLiteral("ShowFileList"), show ? QStringLiteral("yes") : QStringLiteral("no"));
}

void Form2::mnuHTMLview_Click() { ChooseFilter(this, QStringLiteral("html"), mnuHTMLview); }
void Form2::mnuImageview_Click() { ChooseFilter(this, QStringLiteral("image"), mnuImageview); }
void Form2::mnuBothview_Click() { ChooseFilter(this, QStringLiteral("both"), mnuBothview); }
void Form2::mnuAllFileview_Click() { ChooseFilter(this, QStringLiteral("all"), mnuAllFileview); }

void Form2::mnuRightFileOpen_Click()
{
    FilePane* pane = TheFilePane();
    if (!pane)
        return;
    const QString folder = pane->FolderPath();
    bool opened = false;
    for (const QString& name : pane->SelectedFileNames()) {
        if (!IsPageFileName(name))
            continue;
        gOpenFileName = JoinFolderAndName(folder, name);
        OpenPageFromPane(gOpenFileName);
        opened = true;
    }
    FocusActiveDocument();
    if (opened)
        SetSaveButtonEnabled(false);
}

void Form2::mnuRightFileView_Click()
{
    if (FilePane* pane = TheFilePane(); pane && !pane->CurrentFileName().isEmpty())
        ShowPictureInViewer(pane->CurrentFilePath(), false);
    FocusActiveDocument();
}

void Form2::mnuVerify_Click()
{
    gSiteWholeSite2 = 0;
    gSiteWholeSite = 0;
    FilePane* pane = TheFilePane();
    const QString name = pane ? pane->CurrentFileName() : QString();
    if (!IsCheckablePageName(name)) {
        MsgBox(QStringLiteral("Quorvan can't verify this type of file."), vbOKOnly);
        return;
    }
    gSiteFolder = pane->FolderPath();
    if (!gSiteFolder.endsWith(QLatin1Char('/')))
        gSiteFolder += QLatin1Char('/');
    gSitePath = gSiteFolder + name;
    if (gShowSiteManager)
        gShowSiteManager();
}

void Form2::mnuRightFileProps_Click()
{
    if (FilePane* pane = TheFilePane(); pane && !pane->CurrentFileName().isEmpty())
        ShowFileProperties(pane->CurrentFilePath(), this);
}
