#include "documents/SaveDocument.h"

#include "documents/DocumentFile.h"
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
#include "platform/RunMarker.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QTextDocument>

QString gSaveDirectory;
QString gPublishFile;

namespace {

constexpr int kPathFileAccessError = 75;

// The bytes of a window's file, asking first when the file would have to change to UTF-8;
// std::nullopt when the user chose not to save.
std::optional<QByteArray> documentBytes(RichTextBox* box, const DocumentFormat& format, const QString& fileName,
                                        TextEncoding* used)
{
    if (format.encoding == TextEncoding::Utf8 && format.standIns.isEmpty()) {
        // Every character fits and none stands in: the control's own text is encoded as it is,
        // with no CR LF copy of a long page made first.
        *used = TextEncoding::Utf8;
        return Utf8FileBytesOfBlocks(box->RawText(), format.lineEnd, format.lastLineEnd);
    }
    const QString text = box->Text();
    const std::optional<UnfitCharacters> handling = AskUnfitHandling(text, format, fileName);
    if (!handling)
        return std::nullopt;
    return DocumentFileBytes(text, format, *handling, used);
}

// Writes the text of a window's control as the file's new content. False when not written:
// reported, or declined by the user.
bool writeDocumentText(const QString& fileName, RichTextBox* box, const DocumentFormat& format,
                       TextEncoding* used, int* errorNumber)
{
    const std::optional<QByteArray> bytes = documentBytes(box, format, fileName, used);
    if (!bytes)
        return false;
    SetBusyCursor(true);
    WriteError error;
    const bool written = WriteFileBytes(fileName, *bytes, UserDataFolder(), &error);
    SetBusyCursor(false);
    if (!written) {
        *errorNumber = error.errorNumber();
        QString message = SaveErrorMessage(*errorNumber, error.text());
        if (!error.keptCopy.isEmpty())
            message += QStringLiteral("\r\nThe file's former content is kept in ") + error.keptCopy + QLatin1Char('.');
        MsgBox(message, vbExclamation);
    }
    return written;
}

// Before a window's text goes to its own file: false when another program changed the file since the
// window read it or last wrote it, and the user chose to keep that program's changes.
bool overwriteIfChangedOnDisk(const Form2* form, const QString& fileName)
{
    const DocState* state = DocStateOf(form);
    if (!state || !state->OnDisk || !DocumentHoldsFile(form, fileName))
        return true;
    const std::optional<FileStamp> now = FileStampOf(fileName);
    // A file removed meanwhile holds nothing to lose.
    if (!now || *now == *state->OnDisk)
        return true;
    return MsgBox(QStringLiteral("The file ") + PrintableFileName(fileName)
                      + QStringLiteral(" has been changed by another program since it was opened or last saved.\r\n"
                                       "Do you want to overwrite it, losing those changes?"),
                  vbYesNo | vbExclamation | vbDefaultButton2)
        == vbYes;
}

// One window per file: a file another window holds is written from that window alone, or that
// window's next save would put its own text back over what was written here.
bool refusedAsOpenElsewhere(const Form2* form, const QString& fileName)
{
    if (!DocumentWindowOf(fileName, form))
        return false;
    MsgBox(PrintableFileName(fileName)
               + QStringLiteral(" is open in a document window.\r\nClose that window first, or choose another name."),
           vbExclamation);
    return true;
}

} // namespace

QSet<QString> gNamedWaitingCopies;

void RecoverInterruptedSaves(RecoveryTime time)
{
    if (time == RecoveryTime::ProgramStart)
        gNamedWaitingCopies.clear();
    // Looked at before the writes are recovered, which removes what the runs' files are compared with.
    const auto closingLine = [](const CutShortRun& run) { return CutShortReportLines(run); };
    const QList<CutShortRun> cutShort = RecoverCutShortRuns(UserDataFolder(), closingLine);
    for (const InterruptedWrite& write : RecoverInterruptedWrites(UserDataFolder())) {
        // A copy that waits for a later start is named once a run, not at every opening of a page.
        if (!write.keptCopy.isEmpty()) {
            if (gNamedWaitingCopies.contains(write.keptCopy))
                continue;
            gNamedWaitingCopies.insert(write.keptCopy);
        }
        QString message = QStringLiteral("The program was stopped while it was writing ")
            + PrintableFileName(write.path) + QLatin1Char('.');
        if (write.restored) {
            message += QStringLiteral("\r\nThe file has been put back as it was before that write.");
        } else if (write.changedSince || write.notFound) {
            message += write.changedSince
                ? QStringLiteral("\r\nThe file has been written to since then, so it is left as it is.")
                : QStringLiteral("\r\nThe file cannot be found now, so it will be looked for again at the next start.");
            message += QStringLiteral("\r\nIts former content is kept in ") + write.keptCopy + QLatin1Char('.');
        } else {
            message += QStringLiteral("\r\nIts former content could not be put back: ") + write.error + QLatin1Char('.');
            if (!write.keptCopy.isEmpty())
                message += QStringLiteral("\r\nIt is kept in ") + write.keptCopy + QLatin1Char('.');
        }
        if (!write.foundCopy.isEmpty())
            message += QStringLiteral("\r\nThe content found in it is kept in ") + write.foundCopy
                + QLatin1Char('.');
        MsgBox(message, vbExclamation);
    }
    for (const CutShortRun& run : cutShort) {
        MsgBox(CutShortRunText(run.folder, run.changed, run.closed ? run.reportPath : QString()), vbExclamation);
        ForgetCutShortRun(run); // told: a start after a kill now would not tell again
    }
}

QString CutShortReportLines(const CutShortRun& run)
{
    // Files put in place as the program was stopped, before their lines were written.
    QString lines;
    for (const QString& file : run.changedUnlisted)
        lines += QStringLiteral("ALSO CHANGED:   ") + PrintableFileName(file) + QStringLiteral("\r\n");
    return lines + QStringLiteral("REPLACE CUT SHORT WHEN THE PROGRAM WAS STOPPED. FILES CHANGED:") + Str(run.changed);
}

QString CutShortRunText(const QString& folder, qsizetype changed, const QString& reportPath)
{
    QString text = QStringLiteral("A global replace in ") + PrintableFileName(folder)
        + QStringLiteral(" was cut short when the program was stopped.\r\n")
        + (changed == 0     ? QStringLiteral("No file was changed.")
           : changed == 1 ? QStringLiteral("1 file was changed and the others are as they were.")
                          : QString::number(changed) + QStringLiteral(" files were changed and the others are as they were."));
    if (!reportPath.isEmpty())
        text += QStringLiteral("\r\nThe files changed are listed in the report ") + PrintableFileName(reportPath)
            + QLatin1Char('.');
    return text;
}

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
    // A template goes where File > New finds it: the program folder is not the user's to write, so
    // picking the template type takes the dialog to the user's own templates folder, made for it.
    const QString templates = UserTemplatesFolder();
    QDir().mkpath(templates);
    dialog->FilterFolders = {{CommonDialog::FilterIndexOf(kDocumentFileFilter, QStringLiteral("*.qvt")), templates}};
    if (!dialog->ShowSave())
        return QString();
    gSaveDirectory = FolderPart(dialog->FileName);
    return dialog->FileName;
}

bool SaveDocumentWindow(Form2* form, const QString& fileName)
{
    if (!form || fileName.isEmpty())
        return false;
    if (refusedAsOpenElsewhere(form, fileName) || !overwriteIfChangedOnDisk(form, fileName))
        return false;
    TextEncoding used = form->Encoding;
    int errorNumber = 0;
    if (!writeDocumentText(fileName, form->RichTextBox1, DocumentFormatOf(form), &used, &errorNumber)) {
        // The window keeps its caption and its mark: the document is still unsaved.
        if (errorNumber == kPathFileAccessError)
            form->RichTextBox1->SetFocus();
        return false;
    }
    form->setCaption(fileName);
    form->Encoding = used;
    if (DocState* state = DocStateOf(form))
        state->Changed = false;
    // Taken now the write is wholly done: its rename and the mode it gave moved the change time.
    NoteDocumentOnDisk(form, FileStampOf(fileName));
    UpdateRecentFiles(fileName);
    if (IFrame* frame = FrameIfLoaded(); frame && frame->filePane())
        frame->filePane()->refreshFileList();
    // The size panel counts for the file's name and encoding as they are now.
    if (ActiveForm() == form && FrameIfLoaded())
        FrameIfLoaded()->setStatusPanelText(3, DocumentSizeText(DocumentSizeOf(form)));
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
    // An existing file is replaced only when the user says so, as Save As asks.
    dialog->Flags = cdlOFNOverwritePrompt;
    dialog->FileName.clear();
    dialog->Filter = QStringLiteral("All Files (*.*)|*.*|HTML Files (*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|"
                                    "CGI Files (*.cgi, *.pl)|*.cgi;*.pl|Cascading Style Sheets (*.css)|*.css|"
                                    "JavaScript Files (*.js)|*.js|Text Files (*.txt)|*.txt");
    dialog->FilterIndex = 2;
    // An export writes over no open document, this window's own file included.
    if (!dialog->ShowSave() || dialog->FileName.isEmpty() || refusedAsOpenElsewhere(nullptr, dialog->FileName)) {
        RichTextBox1->SetFocus();
        return;
    }
    // The export's own line ends, with the one CR LF every written file ends in.
    DocumentFormat exportFormat = DocumentFormatOf(this);
    exportFormat.lineEnd = LineEnding::CrLf;
    const QString text = ExportText(RichTextBox1->Text(), format);
    const std::optional<UnfitCharacters> handling = AskUnfitHandling(text, exportFormat, dialog->FileName);
    if (!handling) {
        RichTextBox1->SetFocus();
        return;
    }
    SetBusyCursor(true);
    const bool written = WriteFileBytes(dialog->FileName, DocumentFileBytes(text, exportFormat, *handling),
                                        UserDataFolder());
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
