/*
 * Tests of opening documents into windows, from the helpers up to the commands. The helpers split
 * a multi-file Open answer, take the folder of a path, recognise templates, and convert line ends
 * and plain text to HTML. The commands tested are OpenDocumentFile, FileOpenCommand, the Mac and
 * UNIX imports, text import and Insert File. The checks cover captions, changed marks, the Save
 * button, the recent-file setting, the working directory, menu levels and tag colouring. Each
 * command's dialog answer is queued on the fixture's faked file dialogs before the command runs;
 * message boxes are recorded and read afterwards, so nothing waits on a user.
 */
#include "documents/MenuLevels.h"
#include "documents/TagColoring.h"
#include <QMenu>
#include "platform/CommandTable.h"
#include "DocumentWindowFixture.h"

using OpenDocumentTest = DocumentWindowFixture;

TEST_F(OpenDocumentTest, SplitOpenSelectionHandlesOneOrSeveralFiles)
{
    // A path with no NUL in it is returned as a one-item list, unchanged.
    EXPECT_EQ(SplitOpenSelection("/web/index.htm"), QStringList({"/web/index.htm"}));
    const QString nul(QChar(0));
    // With NULs, the first part is the folder and each later part is a file name joined to it with
    // "/". The names keep the order given: b.htm comes before a.htm, so the list is not sorted.
    EXPECT_EQ(SplitOpenSelection("/web" + nul + "b.htm" + nul + "a.htm"),
              QStringList({"/web/b.htm", "/web/a.htm"}));
    EXPECT_EQ(SplitOpenSelection("/" + nul + "x.htm" + nul + "y.htm"), QStringList({"/x.htm", "/y.htm"}))
        << "the root folder gets no second slash";
}

TEST_F(OpenDocumentTest, PathHelpers)
{
    // The folder part keeps its trailing slash, and for a file at the root it is "/" alone.
    EXPECT_EQ(FolderPart("/web/site/index.htm"), "/web/site/");
    EXPECT_EQ(FolderPart("/index.htm"), "/");
    // A template is recognised by its last extension only, in any letter case, so ".qvt.htm" is a
    // web page and not a template.
    EXPECT_TRUE(IsTemplatePath("/t/page.qvt"));
    EXPECT_TRUE(IsTemplatePath("/t/PAGE.QvT"));
    EXPECT_FALSE(IsTemplatePath("/t/page.qvt.htm"));
}

TEST_F(OpenDocumentTest, LineEndConversions)
{
    // The second argument names the line-end character to convert. Each CR in "a\rb\r" becomes CR
    // LF, the last one included.
    EXPECT_EQ(ConvertLineEnds("a\rb\r", QChar(u'\r')), "a\r\nb\r\n") << "a Mac file's final CR stays as CR LF";
    EXPECT_EQ(ConvertLineEnds("a\nb\n", QChar(u'\n')), "a\r\nb\r\n");
    // Only the named character is converted, and nothing checks for an existing pair. The LF of
    // "\r\n" becomes CR LF, leaving CR CR LF.
    EXPECT_EQ(ConvertLineEnds("a\r\nb", QChar(u'\n')), "a\r\r\nb") << "a UNIX import of a CR LF file";
}

TEST_F(OpenDocumentTest, TextToHtmlEscapesBracketsAndBreaksLines)
{
    // Only the angle brackets are escaped, so "&amp;" stays as written. Each CR LF gets "<BR>" put
    // before it, and the last line, which has no line end, gets none.
    EXPECT_EQ(ConvertTextToHtml("a < b > c &amp; d\r\nnext\r\nlast"),
              "a &lt; b &gt; c &amp; d<BR>\r\nnext<BR>\r\nlast");
    // "<>" becomes "&lt;&gt;" and not "&amp;lt;...", so the ampersands added by escaping are not
    // escaped again.
    EXPECT_EQ(ConvertTextToHtml("<>"), "&lt;&gt;") << "a bracket is escaped once";
    EXPECT_EQ(ConvertTextToHtml(""), "");
}

TEST_F(OpenDocumentTest, OpeningRemovesExactlyOneTrailingLineEnd)
{
    struct Row {
        const char* bytes;
        const char* text;
    };
    // Opening strips one trailing CR LF and no more: one goes, two become one, none stays none. An
    // empty file opens as an empty window.
    const Row rows[] = {
        {"<P>one</P>\r\n", "<P>one</P>"},
        {"<P>two</P>\r\n\r\n", "<P>two</P>\r\n"},
        {"<P>three</P>", "<P>three</P>"},
        {"", ""},
    };
    int n = 0;
    for (const Row& row : rows) {
        // Each row gets its own file, because opening a file that is already open is refused and
        // would fail the second row.
        const QString file = writeFile(QStringLiteral("page%1.htm").arg(++n), row.bytes);
        ASSERT_TRUE(OpenDocumentFile(file)) << row.bytes;
        Form2* form = ActiveForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Caption(), file);
        EXPECT_EQ(form->RichTextBox1->Text(), row.text) << row.bytes;
        // A freshly opened file is unchanged and leaves Save disabled.
        EXPECT_FALSE(changed(form));
        EXPECT_FALSE(saveButtonEnabled());
    }
}

TEST_F(OpenDocumentTest, MissingFileAndFolderAreReportedAndOpenNothing)
{
    EXPECT_FALSE(OpenDocumentFile(path("nothing.htm")));
    // A folder path is refused with its own message, which holds the path and the words "It is a
    // folder", separate from the message for a missing file.
    EXPECT_FALSE(OpenDocumentFile(m_dir.path()));
    EXPECT_EQ(Fakes().messageBox->texts(),
              QStringList({"Document doesn't exist", " 75 Can't open file: " + m_dir.path() + "\r\nIt is a folder, not a file."}));
    // Both refusals are OK-only boxes carrying the program's title.
    EXPECT_EQ(Fakes().messageBox->calls.first().title, "Quorvan");
    EXPECT_EQ(Fakes().messageBox->calls.first().style, vbOKOnly);
    // Neither refusal leaves a window or an open document behind.
    EXPECT_FALSE(AnyDocumentOpen());
    EXPECT_EQ(openWindowCount(), 0);
}

TEST_F(OpenDocumentTest, AFileOpenTwiceIsRefused)
{
    const QString file = writeFile("a.htm", "x");
    ASSERT_TRUE(OpenDocumentFile(file));
    EXPECT_FALSE(OpenDocumentFile(file));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({"Document is already open."}));
    EXPECT_EQ(openWindowCount(), 1);
}

TEST_F(OpenDocumentTest, TemplateOpensUntitled)
{
    // This untitled window takes Untitled:1, so the template that opens next is numbered 2.
    NewDocument();
    const QString file = writeFile("start.QVT", "<HTML></HTML>\r\n");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    // A template opens untitled, with its trailing CR LF stripped as a file's would be, and
    // unchanged.
    EXPECT_EQ(form->Caption(), "Untitled:2");
    EXPECT_EQ(form->RichTextBox1->Text(), "<HTML></HTML>");
    EXPECT_FALSE(changed(form));
}

TEST_F(OpenDocumentTest, OpenCommandLeavesSaveOfferedForATemplateButNotForAFile)
{
    Form2* first = NewDocument();
    type(first, "keep me");
    const QString templ = writeFile("start.qvt", "<HTML></HTML>\r\n");
    // The template goes through the Open command this time. The command enables Save even though
    // the window is unchanged, and records the template's path as the first recent file.
    Fakes().fileDialogs->openAnswers.push_back(answer(templ));
    FileOpenCommand();
    ASSERT_EQ(ActiveForm()->Caption(), "Untitled:2");
    EXPECT_FALSE(changed(ActiveForm()));
    EXPECT_TRUE(saveButtonEnabled()) << "a page made from a template is new and can be saved at once";
    EXPECT_EQ(GetSetting("Startup", "RecentFile1", "Not Used"), templ);

    // An ordinary file opened by the same command leaves Save disabled again.
    Fakes().fileDialogs->openAnswers.push_back(answer(writeFile("page.htm", "P")));
    FileOpenCommand();
    EXPECT_FALSE(saveButtonEnabled());
}

TEST_F(OpenDocumentTest, ReopenedEntryDoesNotCarryTheOldChangedMark)
{
    Form2* first = NewDocument();
    type(first, "edit");
    // The queued No answers the save question, so the typed text is dropped and Unload goes ahead.
    Fakes().messageBox->answers = {vbNo};
    ASSERT_TRUE(first->Unload());
    const QString file = writeFile("b.htm", "text");
    ASSERT_TRUE(OpenDocumentFile(file));
    // The file reuses the freed window number 1. It must still start unchanged, with Save off, and
    // not inherit the closed window's changed mark.
    EXPECT_EQ(ActiveForm()->Tag, 1);
    EXPECT_FALSE(changed(ActiveForm()));
    EXPECT_FALSE(saveButtonEnabled());
}

TEST_F(OpenDocumentTest, OpenCommandAsksWithTheDocumentFilterAndOpensEveryChosenFile)
{
    // The working directory is where the Open dialog starts. After the open it becomes the folder
    // of the last chosen file.
    gWorkingDirectory = m_dir.path() + "/";
    const QString a = writeFile("site/a.htm", "A");
    const QString b = writeFile("site/b.htm", "B");
    const QString c = writeFile("site/c.htm", "C");
    // The answer selects three files and filter index 1.
    Fakes().fileDialogs->openAnswers.push_back(FileDialogAnswer{{a, b, c}, 1});

    FileOpenCommand();

    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
    const FileDialogRequest& request = Fakes().fileDialogs->calls.first().request;
    EXPECT_EQ(request.title, "Open");
    EXPECT_TRUE(request.multiSelect);
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.startFolder, m_dir.path() + "/");
    // Ten filters: index 1 is for web pages and index 8 is for templates.
    ASSERT_EQ(request.nameFilters.size(), 10);
    EXPECT_EQ(request.nameFilters[1], "Web page files (*.html, *.htm, *.shtml, *.asp) (*.html *.htm *.shtml *.asp)");
    EXPECT_EQ(request.nameFilters[8], "Quorvan Template (*.qvt) (*.qvt)");

    // One window opens per file. The last file ends up active and is recorded as the open file's
    // name.
    EXPECT_EQ(openWindowCount(), 3);
    EXPECT_TRUE(IsDocumentOpen(a));
    EXPECT_TRUE(IsDocumentOpen(b));
    EXPECT_EQ(ActiveForm()->Caption(), c);
    EXPECT_EQ(gOpenFileName, c);
    EXPECT_EQ(gWorkingDirectory, m_dir.path() + "/site/");
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(OpenDocumentTest, OpenCommandStopsAtAFileAlreadyOpen)
{
    const QString a = writeFile("a.htm", "A");
    const QString b = writeFile("b.htm", "B");
    const QString c = writeFile("c.htm", "C");
    // b.htm is already open before the command runs.
    ASSERT_TRUE(OpenDocumentFile(b));
    Fakes().fileDialogs->openAnswers.push_back(FileDialogAnswer{{a, b, c}, 1});
    FileOpenCommand();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({"Document is already open."}));
    // a.htm, listed before b.htm, opened; c.htm, listed after it, did not. The command stops at
    // the first refusal instead of skipping it.
    EXPECT_TRUE(IsDocumentOpen(a));
    EXPECT_FALSE(IsDocumentOpen(c));
}

TEST_F(OpenDocumentTest, AnUntouchedFirstDocumentGivesWayToTheOpenedFile)
{
    // An untitled window left untouched is closed when a file opens. The file takes its window
    // number, shown by Tag 1.
    Form2* first = NewDocument();
    const QString a = writeFile("a.htm", "A");
    Fakes().fileDialogs->openAnswers.push_back(answer(a));
    FileOpenCommand();
    EXPECT_TRUE(first->isUnloaded());
    EXPECT_EQ(openWindowCount(), 1);
    EXPECT_EQ(ActiveForm()->Caption(), a);
    EXPECT_EQ(ActiveForm()->Tag, 1);
}

TEST_F(OpenDocumentTest, AChangedFirstDocumentOrAnotherNumberStays)
{
    Form2* first = NewDocument();
    // Typing marks the first window changed, so the opened file does not replace it.
    type(first, "typed");
    Fakes().fileDialogs->openAnswers.push_back(answer(writeFile("a.htm", "A")));
    FileOpenCommand();
    EXPECT_FALSE(first->isUnloaded());

    // The third window is untouched but numbered 3, and it stays too. The four windows are: first,
    // a.htm, third and b.htm.
    Form2* third = NewDocument();
    ASSERT_EQ(third->Caption(), "Untitled:3");
    Fakes().fileDialogs->openAnswers.push_back(answer(writeFile("b.htm", "B")));
    FileOpenCommand();
    EXPECT_FALSE(third->isUnloaded());
    EXPECT_EQ(openWindowCount(), 4);
}

TEST_F(OpenDocumentTest, CancelledOpenOpensNothing)
{
    // No answer is queued, so the faked dialog cancels. The command opens nothing and the dialog
    // reports cdlCancel.
    FileOpenCommand();
    EXPECT_EQ(openWindowCount(), 0);
    EXPECT_EQ(MainForm()->CommonDialog1->LastError(), cdlCancel);
}

TEST_F(OpenDocumentTest, WindowsCodePageBytesSurviveOpenAndSave)
{
    const QByteArray bytes("caf\xE9 \x93quoted\x94 \x80\r\nline\r\n");
    const QString file = writeFile("cp.htm", bytes);
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    EXPECT_EQ(form->Encoding, TextEncoding::Windows1252);
    EXPECT_EQ(form->RichTextBox1->Text(), QString::fromUtf8("café “quoted” €\r\nline"));
    ASSERT_TRUE(SaveDocument(file));
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(OpenDocumentTest, SavedFilesRoundTripByteForByte)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QByteArray saved;
    };
    // Opening strips one trailing CR LF and saving adds one. A file without a final line end
    // therefore gains one ("none.htm"), while the others keep their bytes, UTF-8 included.
    const Row rows[] = {
        {"final.htm", "<P>a</P>\r\n<P>b</P>\r\n", "<P>a</P>\r\n<P>b</P>\r\n"},
        {"none.htm", "<P>a</P>\r\n<P>b</P>", "<P>a</P>\r\n<P>b</P>\r\n"},
        {"two.htm", "x\r\n\r\n", "x\r\n\r\n"},
        {"utf8.htm", "\xC3\xA9t\xC3\xA9 \xE2\x80\x94\r\n", "\xC3\xA9t\xC3\xA9 \xE2\x80\x94\r\n"},
    };
    for (const Row& row : rows) {
        const QString file = writeFile(row.name, row.bytes);
        ASSERT_TRUE(OpenDocumentFile(file)) << row.name;
        ASSERT_TRUE(SaveDocument(file)) << row.name;
        EXPECT_EQ(readFile(file), row.saved) << row.name;
        // And once more: open and save again keeps the file as it is.
        ASSERT_TRUE(ActiveForm()->Unload());
        ASSERT_TRUE(OpenDocumentFile(file));
        ASSERT_TRUE(SaveDocument(file));
        EXPECT_EQ(readFile(file), row.saved) << row.name;
    }
}

TEST_F(OpenDocumentTest, MacImportConvertsCarriageReturns)
{
    gWorkingDirectory = "/start/";
    // The file uses lone CRs, as a Mac file does.
    const QString file = writeFile("mac/page.htm", "<P>\rtext\r");
    Fakes().fileDialogs->openAnswers.push_back(answer(file));
    ImportFileCommand("Mac");
    const FileDialogRequest& request = Fakes().fileDialogs->calls.first().request;
    EXPECT_EQ(request.title, "Import");
    EXPECT_FALSE(request.multiSelect);
    EXPECT_EQ(request.startFolder, "/start/");
    EXPECT_EQ(request.nameFilters[1], "Mac HTML Files (*.htm, *.html, *.shtml) (*.htm *.html *.shtml)");
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), file);
    // Each CR becomes CR LF. Unlike Open, the import keeps the trailing line end.
    EXPECT_EQ(form->RichTextBox1->Text(), "<P>\r\ntext\r\n");
    EXPECT_FALSE(changed(form));
    // An imported window opens maximized.
    EXPECT_TRUE(form->subWindow()->isMaximized());
    EXPECT_EQ(gOpenFileName, file);
    // The working directory follows the imported file's folder, replacing "/start/".
    EXPECT_EQ(gWorkingDirectory, m_dir.path() + "/mac/");
}

TEST_F(OpenDocumentTest, UnixImportConvertsLineFeedsAndRefusesAnOpenFile)
{
    const QString file = writeFile("unix.htm", "a\nb\n");
    Fakes().fileDialogs->openAnswers.push_back(answer(file));
    ImportFileCommand("UNIX");
    EXPECT_EQ(Fakes().fileDialogs->calls.first().request.nameFilters[1],
              "UNIX HTML Files (*.htm, *.html, *.shtml) (*.htm *.html *.shtml)");
    ASSERT_NE(ActiveForm(), nullptr);
    // The LFs become CR LF and the trailing one stays, as in the Mac import.
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), "a\r\nb\r\n");

    // Importing a file that is already open is refused with the same message as Open, and no
    // second window is made.
    Fakes().fileDialogs->openAnswers.push_back(answer(file));
    ImportFileCommand("UNIX");
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({"Document is already open."}));
    EXPECT_EQ(openWindowCount(), 1);
}

TEST_F(OpenDocumentTest, ForeignFileThatCannotBeReadOpensNoWindow)
{
    // LoadForeignFile is called directly with LF as the line end to convert. A missing file is
    // reported with a message that starts directly with "Can't open file", and no window is made.
    EXPECT_FALSE(LoadForeignFile(path("missing.htm"), QChar(u'\n')));
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({"Can't open file: " + path("missing.htm") + "\r\nIt does not exist."}));
    EXPECT_EQ(openWindowCount(), 0);
}

TEST_F(OpenDocumentTest, ImportedTextFileBecomesAnUntitledChangedDocument)
{
    gWorkingDirectory = "/start/";
    // The text holds a bracket on each side, a double ampersand and an "&amp;".
    const QString file = writeFile("notes/readme.txt", "if a < b && c > d\r\nthen &amp;");
    Fakes().fileDialogs->openAnswers.push_back(answer(file));
    Form2* existing = NewDocument();
    existing->mnuImportTextFile_Click();

    const FileDialogRequest& request = Fakes().fileDialogs->calls.first().request;
    EXPECT_EQ(request.title, "Open");
    EXPECT_EQ(request.filterIndex, 1);
    // Text import offers only these two filters and starts on index 1, the text files.
    EXPECT_EQ(request.nameFilters, QStringList({"All Files (*.*) (*)", "Text Files (*.txt) (*.txt)"}));
    Form2* form = ActiveForm();
    ASSERT_NE(form, existing);
    EXPECT_EQ(form->Caption(), "Untitled:2");
    // The brackets are escaped and "<BR>" comes before the CR LF, while "&&" and "&amp;" stay as
    // written. The window is a new untitled one, changed and ready to save.
    EXPECT_EQ(form->RichTextBox1->Text(), "if a &lt; b && c &gt; d<BR>\r\nthen &amp;");
    EXPECT_TRUE(changed(form));
    EXPECT_TRUE(saveButtonEnabled());
    EXPECT_EQ(gWorkingDirectory, m_dir.path() + "/notes/");
}

TEST_F(OpenDocumentTest, InsertFilePutsTheFileAtTheCaretAsIs)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("[]");
    // The caret sits between the two brackets.
    form->RichTextBox1->setSelStart(1);
    gUndoText = "snapshot";
    const QString file = writeFile("part.htm", "<B>Part</B>\r\n");
    Fakes().fileDialogs->openAnswers.push_back(answer(file));
    // With the tag-case setting at 0, the inserted "<B>" still arrives unchanged, so Insert File
    // does not recase tags.
    gTagCaseUpper = 0;
    form->FileInsert_Click();
    const FileDialogRequest& request = Fakes().fileDialogs->calls.first().request;
    EXPECT_EQ(request.title, "Insert File...");
    EXPECT_EQ(request.filterIndex, 2);
    // The file's whole text, trailing CR LF included, goes in at the caret.
    EXPECT_EQ(form->RichTextBox1->Text(), "[<B>Part</B>\r\n]");
    // gUndoText was set just before the insert, and it still holds "snapshot" afterwards.
    EXPECT_EQ(gUndoText, "snapshot") << "no undo snapshot";
    EXPECT_TRUE(changed(form));
}

TEST_F(OpenDocumentTest, InsertFileCancelledOrUnreadableInsertsNothing)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("keep");
    // The first click has no queued answer and cancels. The second names a missing file. Neither
    // inserts anything or shows a message.
    form->FileInsert_Click();
    Fakes().fileDialogs->openAnswers.push_back(answer(path("missing.txt")));
    form->FileInsert_Click();
    EXPECT_EQ(form->RichTextBox1->Text(), "keep");
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(OpenDocumentTest, FileMenuItemsReachTheirCommands)
{
    Form2* form = NewDocument();
    const QString file = writeFile("menu.htm", "M");
    Fakes().fileDialogs->openAnswers.push_back(answer(file));
    // Triggering the menu action runs the Open command with the queued answer.
    form->FileOpen->trigger();
    EXPECT_TRUE(IsDocumentOpen(file));

    int templatesShown = 0;
    // The Templates command is replaced by a counter, so New File can be seen to reach it without
    // showing the real dialog.
    InstallCommand(Cmd::Templates, [&templatesShown] { ++templatesShown; });
    ActiveForm()->mnuNewFile->trigger();
    EXPECT_EQ(templatesShown, 1);

    // The Mac open item leads to the Import dialog.
    ActiveForm()->mnuOpenMac->trigger();
    ASSERT_FALSE(Fakes().fileDialogs->calls.isEmpty());
    EXPECT_EQ(Fakes().fileDialogs->calls.last().request.title, "Import");
}

namespace {

// The format colouring gave the first "<" of a window's text.
QTextCharFormat FormatOfFirstTag(const Form2* form)
{
    // Every text opened in this file holds a "<". Without one, indexOf would return -1 and the
    // format would be read at that position.
    const qint64 position = form->RichTextBox1->Text().indexOf(QLatin1Char('<'));
    return TagColorFormatAt(form->RichTextBox1, position);
}

TEST_F(OpenDocumentTest, OpenedScriptsGetScriptColouringByTheExactEndOfTheirName)
{
    // Turns tag colouring on.
    gColorTags = 1;
    gTagColor = kDefaultTagColor; // red: scripts show their tags black
    const QByteArray text = "# a comment\r\nprint \"<B>bold</B>\";";
    const struct {
        const char* name;
        bool script;
    } cases[] = {{"page.htm", false}, {"form.cgi", true}, {"tool.pl", true}, {"FORM.CGI", false}, {"x.Pl", false}};
    QTextCharFormat htmlTag;
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenDocumentFile(writeFile(QString::fromLatin1(c.name), text)));
        const QTextCharFormat format = FormatOfFirstTag(ActiveForm());
        // The first case is a page, so its format becomes the reference that every later case is
        // compared with.
        if (htmlTag.isEmpty())
            htmlTag = format; // the first case is the page, coloured as HTML
        EXPECT_EQ(format.foreground() == htmlTag.foreground(), !c.script) << c.name;
    }
}

TEST_F(OpenDocumentTest, NewOpenImportAndImportTextApplyTheMenuLevel)
{
    // The beginner level hides the Advanced menu. Each way of making a window below must apply it.
    gMenuSystem = QStringLiteral("beginner");
    auto advancedShown = [] { return ActiveForm()->findChild<QMenu*>("mnuAdvanced")->menuAction()->isVisible(); };

    NewDocument();
    EXPECT_FALSE(advancedShown()) << "New";

    const QString page = writeFile("page.htm", "<P>");
    Fakes().fileDialogs->openAnswers.push_back(answer(page));
    FileOpenCommand();
    ASSERT_EQ(ActiveForm()->Caption(), page);
    EXPECT_FALSE(advancedShown()) << "Open";

    Fakes().fileDialogs->openAnswers.push_back(answer(writeFile("unix.htm", "<P>\n")));
    ImportFileCommand(QStringLiteral("UNIX"));
    EXPECT_FALSE(advancedShown()) << "Import";

    Fakes().fileDialogs->openAnswers.push_back(answer(writeFile("notes.txt", "text")));
    ActiveForm()->mnuImportTextFile_Click();
    EXPECT_FALSE(advancedShown()) << "Import Text File";

    // A window that never got the level (one opened from the file pane) keeps its items when an
    // Open ends in "Document is already open."
    Form2* plain = LoadDocumentWindow(FindFreeDocumentIndex());
    ASSERT_EQ(ActiveForm(), plain);
    Fakes().fileDialogs->openAnswers.push_back(answer(page));
    FileOpenCommand();
    EXPECT_EQ(Fakes().messageBox->texts().last(), "Document is already open.");
    // The refused Open applies no level to the active window, so its items stay as they were.
    EXPECT_TRUE(plain->findChild<QMenu*>("mnuAdvanced")->menuAction()->isVisible());
}

} // namespace
