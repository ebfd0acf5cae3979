#include "documents/OpenDocument.h"

#include "documents/DocumentFile.h"
#include "documents/DocumentTables.h"
#include "documents/Form2.h"
#include "documents/MenuLevels.h"
#include "documents/OpenFromWeb.h"
#include "documents/RecentFiles.h"
#include "documents/RichTextBox.h"
#include "documents/SaveDocument.h"
#include "documents/TagColoring.h"
#include "platform/FrameLink.h"
#include "platform/CommonDialog.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "settings/Settings.h"

#include <QMdiSubWindow>

QString gOpenFileName;

const QString kDocumentFileFilter = QStringLiteral(
    "All Files (*.*)|*.*|Web page files (*.html, *.htm, *.shtml, *.asp)|*.html;*.htm;*.shtml;*.asp|"
    "HTML Files (*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|ASP Files (*.asp)|*.asp|"
    "CGI Files (*.cgi, *.pl)|*.cgi;*.pl|Cascading Style Sheets (*.css)|*.css|"
    "Cold Fusion Files (*.cfm)|*.cfm|JavaScript Files (*.js)|*.js|Quorvan Template (*.qvt)|*.qvt|"
    "Text Files (*.txt)|*.txt");

namespace {

const QString kAlreadyOpen = QStringLiteral("Document is already open.");

// "Can't open file: " and the path, then why on a line of its own.
QString cantOpenMessage(const QString& path, const FileError& error)
{
    return QStringLiteral("Can't open file: ") + path + QStringLiteral("\r\n") + error.cause();
}

// Says the file is open already and brings the window that holds it to the front.
void showAlreadyOpen(const QString& path)
{
    MsgBox(kAlreadyOpen);
    Form2* form = DocumentWindowOf(path);
    if (IFrame* frame = FrameIfLoaded(); frame && form)
        frame->activateDocumentWindow(form->subWindow());
}

bool isScriptPath(const QString& caption)
{
    return caption.endsWith(QLatin1String("cgi")) || caption.endsWith(QLatin1String(".pl"));
}

enum class Reader { Document, Foreign, Converted };

// Makes the window for a text already read whole, so a file that failed to read never gets one.
// The text is taken over and let go once the control holds it, so that colouring a long page
// never finds it still held beside the control's own.
Form2* showDocumentText(const QString& path, QString text, TextEncoding encoding, LineEnding lineEnd,
                        std::optional<LineEnding> lastLineEnd, const QByteArray& loneByte, Reader reader)
{
    if (!AnyDocumentOpen())
        EnableDocumentButtons();
    SetBusyCursor(true);
    const int index = FindFreeDocumentIndex();
    Form2* form = LoadDocumentWindow(index);
    form->setCaption(reader == Reader::Converted || IsTemplatePath(path) ? UntitledCaption(index) : path);
    form->ApplyDocumentFont();
    form->Encoding = encoding;
    form->LineEnd = lineEnd;
    form->LastLineEnd = lastLineEnd;
    form->LoneByte = loneByte;
    // The window takes its size before the text: a control resized while it holds a long text
    // gives every line a layout of its own.
    if (QMdiSubWindow* sub = form->subWindow()) {
        if (reader == Reader::Document && gRTFCascaded == 1)
            sub->showNormal();
        else
            sub->showMaximized();
    }
    form->StandIns = ChooseStandIns(text);
    if (!form->StandIns.isEmpty())
        text = ToStandIns(text, form->StandIns);
    form->RichTextBox1->setText(text);
    text = QString();

    if (gColorTags == 1) {
        if (reader != Reader::Converted && isScriptPath(form->Caption())) {
            ColorizeScriptTags();
        } else if (reader == Reader::Document) {
            ColorizeHtmlTags();
        } else {
            form->RichTextBox1->setVisible(false);
            ColorizeHtmlTags();
            form->RichTextBox1->setVisible(true);
        }
    }
    if (DocState* state = DocStateOf(form))
        state->Changed = reader == Reader::Converted;

    SetBusyCursor(false);
    form->RichTextBox1->setVisible(true);
    // The Save button shows the new document's mark, whatever the loading writes did to it; a page
    // made from a template is new and unnamed, so Save stays offered for it.
    if (reader == Reader::Document && IsTemplatePath(path) && ActiveForm() == form)
        SetSaveButtonEnabled(true);
    else
        UpdateSaveButton();
    return form;
}

// A single-choice file dialog on the main window's common dialog; the chosen path or empty.
QString chooseFile(const QString& title, const QString& filter, int filterIndex, const QString* startFolder)
{
    CommonDialog* dialog = FrameCommonDialog();
    dialog->CancelError = true;
    dialog->DialogTitle = title;
    dialog->FileName.clear();
    // A multiple selection left over from the Open dialog would turn the name into a list.
    dialog->Flags = 0;
    dialog->Filter = filter;
    dialog->FilterIndex = filterIndex;
    if (startFolder)
        dialog->InitDir = *startFolder;
    if (!dialog->ShowOpen())
        return QString();
    return dialog->FileName;
}

void focusActiveText()
{
    if (Form2* form = ActiveForm())
        form->RichTextBox1->SetFocus();
}

} // namespace

QStringList SplitOpenSelection(const QString& fileName)
{
    QStringList parts = (fileName + QChar(0)).split(QChar(0));
    parts.removeLast(); // the piece after the appended NUL
    if (parts.size() <= 1)
        return parts;
    QString folder = parts.takeFirst();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QStringList paths;
    for (const QString& name : std::as_const(parts))
        paths << folder + name;
    return paths;
}

QString FolderPart(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsTemplatePath(const QString& path)
{
    return path.right(3).toUpper() == QLatin1String("QVT");
}

QString ConvertLineEnds(const QString& text, QChar lineEnd)
{
    QString out = text;
    return out.replace(lineEnd, QLatin1String("\r\n"));
}

QString ConvertTextToHtml(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1String("\r\n"), QLatin1String("<BR>\r\n"));
    return out;
}

QString CantOpenDocumentMessage(const QString& path, const FileError& error)
{
    return Str(error.errorNumber()) + QLatin1Char(' ') + cantOpenMessage(path, error);
}

bool OpenDocumentFile(const QString& path)
{
    // A file a killed save left half written is whole again before it is read.
    RecoverInterruptedSaves();
    // Looked at without reading, so a pipe or a device never blocks here.
    const FileError check = CheckReadableFile(path);
    if (check.problem == FileProblem::Missing) {
        MsgBox(QStringLiteral("Document doesn't exist"));
        return false;
    }
    if (IsDocumentOpen(path)) {
        showAlreadyOpen(path);
        return false;
    }
    // Taken before the file is read, so a change made while it is read is asked about on saving.
    const std::optional<FileStamp> onDisk = FileStampOf(path);
    FileError error;
    // A file that is not text is refused: a picture or a program would not survive an edit and a save.
    std::optional<TextFileContent> content = ReadTextFile(path, &error, NotTextFiles::Refused);
    if (!content) {
        MsgBox(CantOpenDocumentMessage(path, error));
        return false;
    }
    // A template makes a new document, which takes the line ends new documents have.
    const bool isTemplate = IsTemplatePath(path);
    const std::optional<LineEnding> lastLineEnd = isTemplate ? std::nullopt : LastLineEnd(content->text);
    Form2* form = showDocumentText(path, StripOneLineEnd(std::move(content->text)), content->encoding,
                                   isTemplate ? LineEnding::CrLf : content->lineEnd, lastLineEnd,
                                   isTemplate ? QByteArray() : content->loneByte, Reader::Document);
    NoteDocumentOnDisk(form, onDisk);
    return true;
}

bool LoadForeignFile(const QString& path, QChar lineEnd)
{
    const std::optional<FileStamp> onDisk = FileStampOf(path);
    FileError error;
    const std::optional<TextFileContent> content = ReadTextFile(path, &error, NotTextFiles::Refused);
    if (!content) {
        MsgBox(cantOpenMessage(path, error));
        return false;
    }
    // The import turns the file's line ends into CR LF, and CR LF is what it is saved with.
    Form2* form = showDocumentText(path, ConvertLineEnds(content->text, lineEnd), content->encoding,
                                   LineEnding::CrLf, std::nullopt, content->loneByte, Reader::Foreign);
    NoteDocumentOnDisk(form, onDisk);
    return true;
}

bool ConvertTextFile(const QString& path)
{
    FileError error;
    const std::optional<TextFileContent> content = ReadTextFile(path, &error, NotTextFiles::Refused);
    if (!content) {
        MsgBox(cantOpenMessage(path, error));
        return false;
    }
    // Any kind of line end ends a line of the text, and each gets its line break.
    showDocumentText(path, ConvertTextToHtml(RichTextBox::ToCrLf(content->text)), content->encoding,
                     LineEnding::CrLf, std::nullopt, QByteArray(), Reader::Converted);
    return true;
}

void FileOpenCommand()
{
    CommonDialog* dialog = FrameCommonDialog();
    dialog->CancelError = true;
    dialog->DialogTitle = QStringLiteral("Open");
    dialog->FileName.clear();
    dialog->Flags = cdlOFNExplorer | cdlOFNAllowMultiselect;
    dialog->Filter = kDocumentFileFilter;
    dialog->FilterIndex = 2;
    dialog->InitDir = gWorkingDirectory;
    if (dialog->ShowOpen()) {
        const QStringList paths = SplitOpenSelection(dialog->FileName);
        for (const QString& path : paths) {
            gOpenFileName = path;
            if (IsDocumentOpen(path)) {
                showAlreadyOpen(path);
                return;
            }
            // An untouched first document gives way to the file.
            if (Form2* active = ActiveForm(); IsPristineFirstWindow(active))
                active->Unload();
            if (OpenDocumentFile(path))
                UpdateRecentFiles(path);
            gWorkingDirectory = FolderPart(path);
            if (Form2* active = ActiveForm()) {
                if (active->Caption().left(9).toLower() != QLatin1String("untitled:"))
                    SetSaveButtonEnabled(false);
                active->RichTextBox1->SetFocus();
            }
        }
    }
    ApplyMenuSystem(gMenuSystem);
}

void ImportFileCommand(const QString& kind)
{
    const bool mac = kind == QLatin1String("Mac");
    const QString filter = QStringLiteral("All Files (*.*)|*.*|") +
                           (mac ? QStringLiteral("Mac") : QStringLiteral("UNIX")) +
                           QStringLiteral(" HTML Files (*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|"
                                          "CGI Files (*.cgi, *.pl)|*.cgi;*.pl|"
                                          "Cascading Style Sheets (*.css)|*.css|"
                                          "JavaScript Files (*.js)|*.js|Text Files (*.txt)|*.txt");
    const QString path = chooseFile(QStringLiteral("Import"), filter, 2, &gWorkingDirectory);
    if (!path.isEmpty()) {
        gOpenFileName = path;
        if (IsDocumentOpen(path)) {
            showAlreadyOpen(path);
            return;
        }
        if (LoadForeignFile(path, mac ? QChar(u'\r') : QChar(u'\n')))
            UpdateRecentFiles(path);
        gWorkingDirectory = FolderPart(path);
    }
    focusActiveText();
    ApplyMenuSystem(gMenuSystem);
}

void Form2::mnuImportTextFile_Click()
{
    const QString path = chooseFile(QStringLiteral("Open"), QStringLiteral("All Files (*.*)|*.*|Text Files (*.txt)|*.txt"),
                                    2, &gWorkingDirectory);
    if (!path.isEmpty()) {
        gOpenFileName = path;
        ConvertTextFile(path);
        gWorkingDirectory = FolderPart(path);
    }
    focusActiveText();
    ApplyMenuSystem(gMenuSystem);
}

void Form2::FileInsert_Click()
{
    const QString path = chooseFile(QStringLiteral("Insert File..."),
                                    QStringLiteral("All Files (*.*)|*.*|Text Files (*.txt)|*.txt|"
                                                   "HTML Files (*.htm, *.html)|*.htm;*.html|ASP Files (*.asp)|*.asp"),
                                    3, nullptr);
    Form2* target = ActiveForm();
    if (!target)
        target = this;
    if (!path.isEmpty()) {
        FileError error;
        // A page never takes the bytes of a picture or a program, which no save would give back.
        if (const std::optional<TextFileContent> content = ReadTextFile(path, &error, NotTextFiles::Refused)) {
            target->RichTextBox1->setSelText(ToFormStandIns(target, content->text));
        } else if (error.problem == FileProblem::Failed) {
            MsgBox(QStringLiteral("Error encountered while trying to open file.  File could be too large or "
                                  "not a text file."),
                   vbExclamation, QStringLiteral("Open Error"));
        } else if (error.problem == FileProblem::Folder || error.problem == FileProblem::NotRegular
                   || error.problem == FileProblem::TooLarge || error.problem == FileProblem::NotText) {
            // Refused before reading; a file that is simply not there is passed over as before.
            MsgBox(cantOpenMessage(path, error), vbExclamation, QStringLiteral("Open Error"));
        }
    }
    target->RichTextBox1->SetFocus();
}

void Form2::mnuOpenFromWeb_Click()
{
    ShowOpenFromWebDialog();
}
