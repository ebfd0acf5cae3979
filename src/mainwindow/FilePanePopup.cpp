// The file pane's right-click menu, which every document window carries hidden: opening pages,
// the list's filter, the image viewer, the file operations, the link check and the properties
// sheet; and the document window's View, File List item.
#include "common/FileListBoxes.h"
#include "common/frmPicViewer.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "mainwindow/FilePane.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/Startup.h"
#include "platform/NamedWidget.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"
#include "site/FileHelpers.h"

#include <QAction>
#include <QMenu>
#include <QPointer>


namespace {

// Sets the pane's filter, stores it and marks the chosen Show item of form.
void ChooseFilter(Form2* form, const QString& value, QAction* chosen)
{
    // FileListPattern yields a pattern only for some values; without one, or before the main form
    // is loaded or while it has no pane, the list keeps its filter, yet the value is still saved
    // on the next line.
    if (const auto pattern = FileListPattern(value); pattern && MainFormLoaded() && MainForm()->FilePane)
        MainForm()->FilePane->setFilePattern(*pattern);
    SaveSettingText(Setting::FileList, value);
    // Only the four Show items of form are marked, with exactly one checked; other document
    // windows keep their own marks.
    for (QAction* item : {form->mnuHTMLview, form->mnuImageview, form->mnuBothview, form->mnuAllFileview})
        item->setChecked(item == chosen);
}

void FocusActiveDocument()
{
    if (Form2* active = ActiveForm())
        active->RichTextBox1->SetFocus();
}

} // namespace

void InstallFilePaneCommands()
{
    const std::pair<Cmd, void (Form2::*)()> items[] = {
        {Cmd::mnuRightFileOpen, &Form2::mnuRightFileOpen_Click},
        {Cmd::mnuHTMLview, &Form2::mnuHTMLview_Click},
        {Cmd::mnuImageview, &Form2::mnuImageview_Click},
        {Cmd::mnuBothview, &Form2::mnuBothview_Click},
        {Cmd::mnuAllFileview, &Form2::mnuAllFileview_Click},
        {Cmd::mnuRightFileView, &Form2::mnuRightFileView_Click},
        {Cmd::mnuFileCopy, &Form2::mnuFileCopy_Click},
        {Cmd::mnuFileMove, &Form2::mnuFileMove_Click},
        {Cmd::mnuRename, &Form2::mnuRename_Click},
        {Cmd::mnuFileDelete, &Form2::mnuFileDelete_Click},
        {Cmd::mnuVerify, &Form2::mnuVerify_Click},
        {Cmd::mnuRightFileProps, &Form2::mnuRightFileProps_Click},
    };
    // The init-capture copies each member pointer into its lambda, so each installed command keeps
    // its own handler after the loop ends.
    for (const auto& [command, handler] : items) {
        InstallCommand(command, [handler = handler](const CommandArgs& args) {
            // When the arguments yield no document window, the command does nothing.
            if (Form2* form = DocumentFor(args))
                (form->*handler)();
        });
    }
    InstallCommand(Cmd::mnuFileList, [](const CommandArgs& args) {
        Form2* form = DocumentFor(args);
        if (!form)
            return;
        // The handler inverts every window's mark itself, this one's included.
        if (qobject_cast<Form2*>(args.window))
            form->mnuFileList->setChecked(!form->mnuFileList->isChecked());
        form->mnuFileList_Click();
    });
}

void Form2::mnuFileList_Click()
{
    // Windows already destroyed (null QPointer), unloaded, or without the item are skipped.
    for (const QPointer<Form2>& form : std::as_const(gDocuments)) {
        if (form && !form->isUnloaded() && form->mnuFileList)
            form->mnuFileList->setChecked(!form->mnuFileList->isChecked());
    }
    // With no main form only the document marks change; the pane and the ShowFileList setting stay
    // untouched.
    if (!MainFormLoaded())
        return;
    MDIForm1* frame = MainForm();
    if (frame->mnuFileList)
        frame->mnuFileList->setChecked(!frame->mnuFileList->isChecked());
    // Read after the loop, so it is the new mark: an unchecked item becomes checked, show is true,
    // the pane is shown and ShowFileList is saved as yes.
    const bool show = mnuFileList->isChecked();
    if (frame->FilePane)
        frame->FilePane->setPaneVisible(show);
    SaveSettingFlag(Setting::ShowFileList, show, kYesNo);
}

void Form2::mnuHTMLview_Click() { ChooseFilter(this, QStringLiteral("html"), mnuHTMLview); }
void Form2::mnuImageview_Click() { ChooseFilter(this, QStringLiteral("image"), mnuImageview); }
void Form2::mnuBothview_Click() { ChooseFilter(this, QStringLiteral("both"), mnuBothview); }
void Form2::mnuAllFileview_Click() { ChooseFilter(this, QStringLiteral("all"), mnuAllFileview); }

// Opens each selected page in list order, skipping names that are not pages; gOpenFileName is left
// holding the last page opened.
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
    // The focus moves to the active document even when nothing was opened.
    FocusActiveDocument();
    // The Save button is disabled only when at least one page was opened.
    if (opened)
        SetSaveButtonEnabled(false);
}

void Form2::mnuRightFileView_Click()
{
    // Only the current file is shown, and only when there is one; its kind is not checked here.
    if (FilePane* pane = TheFilePane(); pane && !pane->CurrentFileName().isEmpty())
        ShowPictureInViewer(pane->CurrentFilePath(), false);
    FocusActiveDocument();
}

void Form2::mnuVerify_Click()
{
    // Both whole-site flags are cleared before the name is checked, so a refused file still leaves
    // them at zero.
    gSiteWholeSite2 = 0;
    gSiteWholeSite = 0;
    FilePane* pane = TheFilePane();
    const QString name = pane ? pane->CurrentFileName() : QString();
    if (!IsCheckablePageName(name)) {
        MsgBox(QStringLiteral("Quorvan can't verify this type of file."), vbOKOnly);
        return;
    }
    gSiteFolder = pane->FolderPath();
    // The slash keeps the join correct: "/web/site" becomes "/web/site/", and with "a.htm" the
    // path is "/web/site/a.htm".
    if (!gSiteFolder.endsWith(QLatin1Char('/')))
        gSiteFolder += QLatin1Char('/');
    gSitePath = gSiteFolder + name;
    // The site manager, not modal, checks the page named by gSitePath.
    RunCommand(Cmd::SiteMngr, 0);
}

void Form2::mnuRightFileProps_Click()
{
    // Without a pane or a current file no properties sheet opens.
    if (FilePane* pane = TheFilePane(); pane && !pane->CurrentFileName().isEmpty())
        ShowFileProperties(pane->CurrentFilePath(), this);
}
