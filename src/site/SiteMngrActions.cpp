// The site manager's buttons and menu commands that act on the selected file or a row's page: the
// browser, a document window, global find and replace, the quick view, the graphics program.
#include "site/SiteMngr.h"

#include "common/FileListBoxes.h"
#include "common/frmPicViewer.h"
#include "documents/BrowserPreview.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/RichTextBox.h"
#include "platform/CommandTable.h"
#include "platform/FrameLink.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/ShellServices.h"
#include "site/FileHelpers.h"
#include "site/SiteCheckDisk.h"
#include "site/SiteCheckScan.h"
#include "site/SiteMngrQuickView.h"
#include "site/SiteMngrRows.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QModelIndex>
#include <QPointer>

void SiteMngr::Command1_Click()
{
    if (File1->FileName().isEmpty()) {
        MsgBox(QStringLiteral("Select a file in order to view it with browser."), vbOKOnly);
        return;
    }
    gSiteFolder = selectedFolder();
    gSitePath = selectedPath();
    // The file itself is shown; nothing is saved or copied.
    ShowFileInBrowser(QStringLiteral("Browser"), gSitePath, this);
}

void SiteMngr::Command3_Click()
{
    // With no file selected there is nothing to open.
    if (File1->FileName().isEmpty())
        return;
    gSiteFolder = selectedFolder();
    gSitePath = selectedPath();
    openInQuorvan(gSitePath);
}

void SiteMngr::openInQuorvan(const QString& path)
{
    if (path.isEmpty())
        return;
    gOpenFileName = path;
    if (IsDocumentOpen(gOpenFileName)) {
        MsgBox(QStringLiteral("Document is already open in Quorvan."), vbOKOnly);
        return;
    }
    OpenDocumentFile(path);
}

void SiteMngr::Command4_Click()
{
    // Index 1: shown modally, the site manager waits until it is closed.
    RunCommand(Cmd::GlobalReplace, 1);
}

QString SiteMngr::rowPage(int row) const
{
    // In the site's list the page is the row's third column; a page's own list belongs to it.
    if (ViewMode == QLatin1String("Site"))
        return m_rows->row(row).third;
    return gSitePath;
}

void SiteMngr::ListView1_DblClick(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != m_rows || m_checking)
        return;
    const SiteRow row = m_rows->row(index.row());
    const QString page = rowPage(index.row());
    if (page.isEmpty())
        return;
    Form2* form = DocumentWindowOf(page);
    if (form) {
        if (IFrame* frame = FrameIfLoaded())
            frame->activateDocumentWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    } else {
        if (!OpenDocumentFile(page))
            return;
        form = DocumentWindowOf(page);
    }
    if (!form || !form->RichTextBox1)
        return;
    // The error's place: the first occurrence of its value, or the page's title.
    const bool missingTitle = row.status == QLatin1String("Web page is missing title");
    const QString wanted = missingTitle ? QStringLiteral("<TITLE>") : row.text;
    const QString text = form->RichTextBox1->Text();
    const qsizetype at = wanted.isEmpty() ? -1 : text.indexOf(wanted, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        form->RichTextBox1->setSelStart(at);
        form->RichTextBox1->setSelLength(wanted.size());
    }
    form->RichTextBox1->SetFocus();
    // A modal site manager steps aside so the error can be mended.
    if (isModal())
        accept();
}

void SiteMngr::showFunctionsMenu(const QString& path, const QPoint& globalPos)
{
    if (path.isEmpty())
        return;
    m_functionsPath = path;
    mnuFunctions->popup(globalPos);
}

void SiteMngr::quickView(const QString& path)
{
    if (path.isEmpty())
        return;
    // Nothing that is no file of a site is shown: the message says why.
    if (const FileError refused = SiteDisk().problem(path)) {
        MsgBox(CantOpenFileText(path, refused), vbOKOnly);
        return;
    }
    if (IsImageName(path)) {
        ShowPictureInViewer(path, false);
        return;
    }
    frmQuickView view(path, this);
    ShowModal(&view);
}

void SiteMngr::openInGraphicsEditor(const QString& path)
{
    // A program chosen in place of the stored one opens the file as the stored one would.
    RunExternalProgram(QStringLiteral("Graphics"), {path});
}
