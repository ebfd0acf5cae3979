#include "documents/SaveDocument.h"

#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/OpenDocument.h"
#include "documents/Publish.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "platform/FilePaneLink.h"
#include "platform/FrameLink.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

QString gSaveDirectory;
QString gPublishFile;

namespace {

constexpr int kPathFileAccessError = 75;

// The runtime error number that best names why writing path failed.
int writeErrorNumber(const QString& path, const QString& systemText)
{
    const QFileInfo info(path);
    if (info.isDir())
        return kPathFileAccessError;
    if (!info.absoluteDir().exists())
        return 76; // path not found
    if (info.exists() && !info.isWritable())
        return kPathFileAccessError;
    if (!QFileInfo(info.absolutePath()).isWritable())
        return kPathFileAccessError;
    if (systemText.contains(QLatin1String("space"), Qt::CaseInsensitive))
        return 61; // disk full
    return 57;     // device I/O error
}

} // namespace

QString SaveErrorMessage(int errorNumber, const QString& systemText)
{
    QString message = QStringLiteral("Error# ") + Str(errorNumber) + QStringLiteral(": ") + systemText;
    if (errorNumber == kPathFileAccessError)
        message += QStringLiteral("\r\nRead-only file.  File not saved.");
    return message;
}

QString ExportText(const QString& text, const QString& format)
{
    QString out = text;
    if (format == QLatin1String("Mac"))
        out.remove(QLatin1Char('\n'));
    else if (format == QLatin1String("UNIX"))
        out.remove(QLatin1Char('\r'));
    return out;
}

QString ShowSaveAsDialog()
{
    CommonDialog* dialog = FrameCommonDialog();
    dialog->DialogTitle = QStringLiteral("Save As");
    dialog->FileName.clear();
    dialog->Flags = cdlOFNOverwritePrompt;
    dialog->Filter = kDocumentFileFilter;
    dialog->FilterIndex = 2;
    dialog->InitDir = gSaveDirectory;
    if (!dialog->ShowSave())
        return QString();
    gSaveDirectory = FolderPart(dialog->FileName);
    return dialog->FileName;
}

bool SaveDocumentWindow(Form2* form, const QString& fileName)
{
    if (!form || fileName.isEmpty())
        return false;
    SetBusyCursor(true);
    QString error;
    TextEncoding used = form->Encoding;
    const bool written = WriteTextFile(fileName, form->RichTextBox1->Text(), form->Encoding, &error, &used);
    SetBusyCursor(false);
    if (!written) {
        // The window keeps its caption and its mark: the document is still unsaved.
        const int number = writeErrorNumber(fileName, error);
        MsgBox(SaveErrorMessage(number, error), vbExclamation);
        if (number == kPathFileAccessError)
            form->RichTextBox1->SetFocus();
        return false;
    }
    form->setCaption(fileName);
    form->Encoding = used;
    if (DocState* state = DocStateOf(form))
        state->Changed = false;
    UpdateRecentFiles(fileName);
    if (IFrame* frame = FrameIfLoaded(); frame && frame->filePane())
        frame->filePane()->refreshFileList();
    return true;
}

bool SaveDocument(const QString& fileName)
{
    return SaveDocumentWindow(ActiveForm(), fileName);
}

bool Form2::SaveFileOnUnload(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    const bool saved = SaveDocumentWindow(this, fileName);
    RichTextBox1->SetFocus();
    return saved;
}

void Form2::FileSave_Click()
{
    const QString name = IsUntitledCaption(Caption()) ? ShowSaveAsDialog() : Caption();
    if (!name.isEmpty())
        SaveDocumentWindow(this, name);
    // Still changed after a cancelled or failed save: the button says so.
    UpdateSaveButton();
}

void Form2::FileSaveAs_Click()
{
    const QString name = ShowSaveAsDialog();
    if (!name.isEmpty())
        SaveDocumentWindow(this, name);
    UpdateSaveButton();
}

void Form2::ExportFile(const QString& format)
{
    CommonDialog* dialog = FrameCommonDialog();
    dialog->DialogTitle = format == QLatin1String("Mac") ? QStringLiteral("Save Mac File As...")
                                                         : QStringLiteral("Save UNIX File As...");
    dialog->Flags = 0;
    dialog->FileName.clear();
    dialog->Filter = QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|"
                                    "CGI Files (*.cgi, *.pl)|*.cgi;*.pl|Cascading Style Sheets (*.css)|*.css|"
                                    "JavaScript Files (*.js)|*.js|Text Files (*.txt)|*.txt");
    dialog->FilterIndex = 2;
    if (!dialog->ShowSave() || dialog->FileName.isEmpty()) {
        RichTextBox1->SetFocus();
        return;
    }
    SetBusyCursor(true);
    const bool written =
        WriteTextFile(dialog->FileName, ExportText(RichTextBox1->Text(), format), Encoding);
    SetBusyCursor(false);
    // An export that could not even be opened would otherwise look like it worked.
    if (!written)
        MsgBox(QStringLiteral("Error encountered while trying to open file."), vbExclamation,
               QStringLiteral("Open Error"));
    RichTextBox1->SetFocus();
}

void Form2::mnuFilePublish_Click()
{
    if (Caption().left(8).toUpper() == QLatin1String("UNTITLED")) {
        MsgBox(QStringLiteral("Please save this document before publishing it."));
        return;
    }
    gPublishFile = Caption();
    ShowPublishDialog();
}
