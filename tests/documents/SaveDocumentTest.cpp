/*
 * Tests saving a document window: the line-end exporters, the text shown when a write fails, the
 * Save and Save As dialogs, and what a save changes in the window's caption, changed flag, Save
 * button, save folder, recent files and file pane. Each test gets a form from the
 * DocumentWindowFixture and queues answers for the fake file dialogs and message boxes that
 * Fakes() returns. It then reads back the written bytes and the calls the fakes recorded. A Save
 * dialog with no queued answer is cancelled, and several tests rely on that to leave the document
 * unsaved.
 */
#include "support/FakeFilePane.h"
#include "DocumentWindowFixture.h"
#include "documents/BrowserPreview.h"
#include "platform/CommandTable.h"

#include <functional>

using SaveDocumentTest = DocumentWindowFixture;

// "Mac" keeps only the CR of each CR LF, "UNIX" keeps only the LF, and any other name returns the
// text as given, so "a\r\nb\r\n" becomes "a\rb\r" or "a\nb\n".
TEST_F(SaveDocumentTest, ExportTextDropsOneKindOfLineEndCharacter)
{
    EXPECT_EQ(ExportText("a\r\nb\r\n", "Mac"), "a\rb\r");
    EXPECT_EQ(ExportText("a\r\nb\r\n", "UNIX"), "a\nb\n");
    EXPECT_EQ(ExportText("a\r\nb", "other"), "a\r\nb");
}

// Only error 75 gets the extra read-only line after the system's own text; error 61 shows the
// system text alone.
TEST_F(SaveDocumentTest, SaveErrorMessages)
{
    EXPECT_EQ(SaveErrorMessage(75, "Permission denied"),
              "Error#  75: Permission denied\r\nRead-only file.  File not saved.");
    EXPECT_EQ(SaveErrorMessage(61, "No space left on device"), "Error#  61: No space left on device");
}

TEST_F(SaveDocumentTest, SaveAsDialogIsSetUpAndRemembersTheFolder)
{
    // gSaveDirectory is the folder the dialog opens in. After a successful Save As it becomes the
    // chosen file's folder, ending in "/".
    gSaveDirectory = "/start/";
    Form2* form = NewDocument();
    type(form, "<P>hello</P>");
    const QString file = path("out/page.htm");
    // The chosen folder must exist, or the write fails.
    QDir().mkpath(path("out"));
    Fakes().fileDialogs->saveAnswers.push_back(answer(file));

    form->FileSaveAs_Click();

    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1);
    const FileDialogRequest& request = Fakes().fileDialogs->calls.first().request;
    EXPECT_EQ(request.title, "Save As");
    EXPECT_EQ(request.fileName, "");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.filterIndex, 1);
    // Ten name filters, with the first one selected.
    EXPECT_EQ(request.nameFilters.size(), 10);
    EXPECT_EQ(request.startFolder, "/start/");
    EXPECT_EQ(gSaveDirectory, path("out") + "/");
    // Writing adds a closing CR LF to the typed text.
    EXPECT_EQ(readFile(file), "<P>hello</P>\r\n");
    EXPECT_EQ(form->Caption(), file);
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
}

// Every command that names a file in a Save dialog: a page chosen there by a slip of the mouse is
// never replaced without a question.
TEST_F(SaveDocumentTest, EverySaveDialogAsksBeforeReplacingAFile)
{
    // Gives Browser2 a program path, because the preview case below names Browser2.
    SaveSetting(QStringLiteral("Apps"), QStringLiteral("Browser2"), QStringLiteral("/opt/view"));
    struct Case {
        const char* name;
        std::function<void(Form2*)> save;
    };
    const Case cases[] = {
        {"Save", [](Form2*) { RunCommand(Cmd::FileSave); }},
        {"Save As", [](Form2*) { RunCommand(Cmd::FileSaveAs); }},
        {"the Save button", [](Form2*) { RunCommand(Cmd::tbrSave); }},
        {"Save As Mac format", [](Form2*) { RunCommand(Cmd::mnuMacSave); }},
        {"Save As UNIX format", [](Form2*) { RunCommand(Cmd::mnuUNIXsave); }},
        {"HTML Stripper", [](Form2*) { RunCommand(Cmd::HTMLStrip); }},
        {"closing with changes, Yes",
         [](Form2* form) {
             // A window with changes asks before it closes; the queued Yes leads to the Save
             // dialog.
             Fakes().messageBox->answers = {vbYes};
             form->FileClose_Click();
         }},
        {"preview of an untitled page", [](Form2*) { PreviewInBrowser(QStringLiteral("Browser2")); }},
    };
    for (const Case& c : cases) {
        Form2* form = NewDocument();
        type(form, "<P>page</P>");
        // Cleared for each case, so every count below is that case's own.
        Fakes().fileDialogs->calls.clear();
        c.save(form); // the dialog is cancelled
        // Exactly one dialog per command, and it must ask before it overwrites a file.
        ASSERT_EQ(Fakes().fileDialogs->calls.size(), 1) << c.name;
        EXPECT_EQ(Fakes().fileDialogs->calls[0].kind, FakeFileDialogs::Kind::Save) << c.name;
        EXPECT_TRUE(Fakes().fileDialogs->calls[0].request.overwritePrompt) << c.name;
    }
}

// An untitled document has no file to write to, so Save falls through to the dialog. The chosen
// name then becomes the caption.
TEST_F(SaveDocumentTest, SaveOfAnUntitledDocumentAsksForAName)
{
    Form2* form = NewDocument();
    type(form, "text");
    const QString file = path("new.htm");
    Fakes().fileDialogs->saveAnswers.push_back(answer(file));
    form->FileSave_Click();
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_EQ(readFile(file), "text\r\n");
    EXPECT_EQ(form->Caption(), file);

    // Saved once, the next Save writes under the caption without a dialog.
    type(form, " more");
    form->FileSave_Click();
    // The dialog count stays at 1, because the second Save used the caption.
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
    EXPECT_EQ(readFile(file), "text more\r\n");
}

TEST_F(SaveDocumentTest, CancelledSaveWritesNothingAndTheButtonStillShowsTheChange)
{
    // No answer is queued, so the dialog is cancelled.
    Form2* form = NewDocument();
    type(form, "unsaved");
    form->FileSave_Click();
    EXPECT_EQ(form->Caption(), "Untitled:1");
    EXPECT_TRUE(changed(form));
    EXPECT_TRUE(saveButtonEnabled());
    // The temporary folder stays empty, which shows that nothing was written anywhere.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SaveDocumentTest, SaveAsToAnotherNameLeavesTheOldFile)
{
    // The file is written with CR LF so that it reads back as "old\r\n".
    const QString old = writeFile("old.htm", "old\r\n");
    ASSERT_TRUE(OpenDocumentFile(old));
    Form2* form = ActiveForm();
    // Typing goes in at the caret, at the start of the opened text, which gives "new old".
    type(form, "new ");
    const QString renamed = path("renamed.htm");
    Fakes().fileDialogs->saveAnswers.push_back(answer(renamed));
    form->FileSaveAs_Click();
    EXPECT_EQ(readFile(old), "old\r\n");
    EXPECT_EQ(readFile(renamed), "new old\r\n");
    EXPECT_EQ(form->Caption(), renamed);
    // The window is now known by its new name. The old file stays on disk, untouched.
    EXPECT_TRUE(IsDocumentOpen(renamed));
    EXPECT_FALSE(IsDocumentOpen(old));
}

TEST_F(SaveDocumentTest, FailedSaveIsReportedAndKeepsTheDocumentUnsaved)
{
    Form2* form = NewDocument();
    type(form, "precious");
    // A path through folders that do not exist makes the write fail with error 76.
    const QString nowhere = path("no/such/folder/page.htm");
    // SaveDocument returns false. The caption and changed flag stay as they were, so the work is
    // not marked as saved.
    ASSERT_FALSE(SaveDocument(nowhere));
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    const MessageRequest& message = Fakes().messageBox->calls.first();
    EXPECT_TRUE(message.text.startsWith("Error#  76: ")) << message.text.toStdString();
    EXPECT_EQ(message.icon(), vbExclamation);
    EXPECT_EQ(message.title, "Quorvan");
    EXPECT_EQ(form->Caption(), "Untitled:1");
    EXPECT_TRUE(changed(form));
}

TEST_F(SaveDocumentTest, SaveOntoAFolderIsTheAccessErrorWithTheReadOnlyLine)
{
    Form2* form = NewDocument();
    type(form, "text");
    QDir().mkpath(path("taken"));
    // Writing onto a folder counts as an access error (75) and carries the read-only line.
    ASSERT_FALSE(SaveDocument(path("taken")));
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    const QString text = Fakes().messageBox->calls.first().text;
    EXPECT_TRUE(text.startsWith("Error#  75: ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\nRead-only file.  File not saved.")) << text.toStdString();
    EXPECT_TRUE(changed(form));
    EXPECT_EQ(form->Caption(), "Untitled:1");
}

TEST_F(SaveDocumentTest, FailedSaveThroughTheMenuLeavesTheSaveButtonOn)
{
    const QString file = writeFile("page.htm", "x");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    type(form, "y");
    // The file's folder disappears under the document.
    ASSERT_TRUE(QFile::remove(file));
    form->setCaption(path("gone/page.htm"));
    form->FileSave_Click();
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_TRUE(changed(form));
    // After the failure the Save button stays on, so the change can still be saved.
    EXPECT_TRUE(saveButtonEnabled());
}

TEST_F(SaveDocumentTest, PageOutsideItsCodePageGetsCharacterReferencesAndKeepsItsEncoding)
{
    // The declared charset is Windows-1252, so the opened page keeps that encoding.
    const QString file = writeFile("cp.htm", "<META charset=windows-1252>caf\xE9\r\n");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    ASSERT_EQ(form->Encoding, TextEncoding::Windows1252);
    type(form, QString::fromUtf8("\xE2\x82\xAC \xE2\x86\x92 \xF0\x9F\x98\x80 "));
    ASSERT_TRUE(SaveDocument(file));
    // The euro sign has a place in Windows-1252 and is written as its byte. The arrow (U+2192,
    // decimal 8594) and the emoji (U+1F600, decimal 128512) have none in it, so they become
    // decimal character references.
    EXPECT_EQ(readFile(file), "\x80 &#8594; &#128512; <META charset=windows-1252>caf\xE9\r\n");
    EXPECT_EQ(form->Encoding, TextEncoding::Windows1252);
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << "nothing to ask";
}

// An all-ASCII page could be in any encoding: the one it declares is the one it is written in, so a
// browser shows typed characters as they were typed.
TEST_F(SaveDocumentTest, AnAsciiPageIsWrittenInTheEncodingItDeclares)
{
    // Each row gives the page's head, the encoding expected once it is opened, and the bytes that
    // the typed "café →" should become.
    struct Row {
        const char* name;
        QByteArray head;
        TextEncoding encoding;
        QByteArray typed; // "caf\u00E9 \u2192" as written
    };
    // ISO-8859-1, us-ascii and an XML declaration are all read as Windows-1252. A page with no
    // declaration, or only a commented-out one, is read as UTF-8.
    const Row rows[] = {
        {"windows.htm", "<META charset=windows-1252>", TextEncoding::Windows1252, "caf\xE9 &#8594;"},
        {"latin.htm", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">",
         TextEncoding::Windows1252, "caf\xE9 &#8594;"},
        {"ascii.htm", "<HEAD><TITLE>t</TITLE><META CONTENT='text/html;charset=us-ascii' HTTP-EQUIV='content-type'>",
         TextEncoding::Windows1252, "caf\xE9 &#8594;"},
        {"utf8.htm", "<meta charset=\"utf-8\">", TextEncoding::Utf8, "caf\xC3\xA9 \xE2\x86\x92"},
        {"xhtml.htm", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", TextEncoding::Windows1252, "caf\xE9 &#8594;"},
        // Without a table of the declared encoding only ASCII is sure to mean the same in it.
        {"latin2.htm", "<meta charset=ISO-8859-2>", TextEncoding::Ascii, "caf&#233; &#8594;"},
        {"cyrillic.htm", "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=KOI8-R'>", TextEncoding::Ascii,
         "caf&#233; &#8594;"},
        {"undeclared.htm", "<HTML><HEAD>", TextEncoding::Utf8, "caf\xC3\xA9 \xE2\x86\x92"},
        {"commented.htm", "<!-- <META charset=windows-1252> -->", TextEncoding::Utf8, "caf\xC3\xA9 \xE2\x86\x92"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = writeFile(row.name, row.head + "\r\n<P></P>\r\n");
        ASSERT_TRUE(OpenDocumentFile(file));
        Form2* form = ActiveForm();
        EXPECT_EQ(form->Encoding, row.encoding);
        // Puts the caret after the head, the CR LF and "<P>": the head's size plus 2 plus 3.
        form->RichTextBox1->setSelStart(row.head.size() + 5);
        type(form, QStringLiteral("caf\u00E9 \u2192"));
        ASSERT_TRUE(SaveDocument(file));
        EXPECT_EQ(readFile(file), row.head + "\r\n<P>" + row.typed + "</P>\r\n");
        EXPECT_EQ(form->Encoding, row.encoding);
        // Closes the window so that the next row opens its own file fresh.
        form->Unload();
    }
    // No row needed a question, because every character either fits the encoding or can become a
    // reference.
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty()) << Fakes().messageBox->texts().join(" / ").toStdString();
}

TEST_F(SaveDocumentTest, OtherFilesOutsideTheirCodePageAskBeforeTurningToUtf8)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        const char* encoding; // as the question names it
    };
    // A style sheet, and pages whose new character sits in a script, where a reference is plain text.
    const Row rows[] = {{"style.css", "p{content:'caf\xE9'}\r\n", "Windows-1252"},
                        {"script.htm", "<SCRIPT>s='caf\xE9';</SCRIPT>\r\n", "Windows-1252"},
                        {"koi8.htm", "<META charset=koi8-r><SCRIPT>s='cafe';</SCRIPT>\r\n", "ASCII"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = writeFile(row.name, row.bytes);
        ASSERT_TRUE(OpenDocumentFile(file));
        Form2* form = ActiveForm();
        // Places the caret 12 characters before the end of the text, then types an arrow there,
        // which the file's encoding cannot hold.
        form->RichTextBox1->setSelStart(form->RichTextBox1->TextLength() - 12);
        type(form, QString::fromUtf8("\xE2\x86\x92"));

        // Answering No to the question writes nothing. SaveDocument returns false and the document
        // stays changed.
        Fakes().messageBox->answers.push_back(vbNo);
        EXPECT_FALSE(SaveDocument(file));
        EXPECT_EQ(readFile(file), row.bytes) << "declined: nothing written";
        EXPECT_TRUE(changed(form));
        ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
        EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), vbYesNo);
        EXPECT_TRUE(Fakes().messageBox->calls[0].text.contains(file));
        // The question names the file and the encoding that lacks the character; for the KOI8-R
        // page that encoding is ASCII.
        EXPECT_TRUE(Fakes().messageBox->calls[0].text.contains(QStringLiteral("no place in %1,").arg(row.encoding)));

        // Answering Yes switches the document to UTF-8 and writes all of it, the arrow included.
        Fakes().messageBox->answers.push_back(vbYes);
        EXPECT_TRUE(SaveDocument(file));
        EXPECT_EQ(form->Encoding, TextEncoding::Utf8);
        EXPECT_EQ(DecodeText(readFile(file)), form->RichTextBox1->Text() + "\r\n");
        EXPECT_TRUE(QString::fromUtf8(readFile(file)).contains(QString::fromUtf8("\xE2\x86\x92")));
        form->Unload();
        // Cleared so that the next row's question is again call 0.
        Fakes().messageBox->calls.clear();
    }
}

TEST_F(SaveDocumentTest, MacAndUnixExportsChangeNothingOfTheWindow)
{
    Form2* form = NewDocument();
    type(form, "<P>a</P>\r\n<P>b</P>");
    // A marker value, so the test can show that exports leave the save folder alone.
    gSaveDirectory = "/kept/";
    const QString mac = path("mac.htm");
    // An existing file, which the UNIX export must replace only after the overwrite prompt.
    const QString unixFile = writeFile("unix.htm", "old contents");
    Fakes().fileDialogs->saveAnswers.push_back(answer(mac));
    Fakes().fileDialogs->saveAnswers.push_back(answer(unixFile));

    form->ExportFile("Mac");
    form->ExportFile("UNIX");

    ASSERT_EQ(Fakes().fileDialogs->calls.size(), 2);
    EXPECT_EQ(Fakes().fileDialogs->calls[0].request.title, "Save Mac File As...");
    EXPECT_EQ(Fakes().fileDialogs->calls[1].request.title, "Save UNIX File As...");
    EXPECT_TRUE(Fakes().fileDialogs->calls[0].request.overwritePrompt)
        << "an existing file is replaced only when the user says so";
    EXPECT_EQ(Fakes().fileDialogs->calls[0].request.filterIndex, 1);
    // Only the line ends inside the text are converted. The closing line end is still written as
    // CR LF.
    EXPECT_EQ(readFile(mac), "<P>a</P>\r<P>b</P>\r\n");
    EXPECT_EQ(readFile(unixFile), "<P>a</P>\n<P>b</P>\r\n");
    // Exports do not rename the window or clear its changed flag.
    EXPECT_EQ(form->Caption(), "Untitled:1");
    EXPECT_TRUE(changed(form));
    EXPECT_EQ(gSaveDirectory, "/kept/");
}

TEST_F(SaveDocumentTest, ExportThroughTheMenuItemsAndAFailedExportIsReported)
{
    Form2* form = NewDocument();
    type(form, "a\r\nb");
    // The chosen folder does not exist, so the UNIX export cannot open its file.
    Fakes().fileDialogs->saveAnswers.push_back(answer(path("none/x.htm")));
    form->mnuUNIXsave->trigger();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({"Error encountered while trying to open file."}));
    EXPECT_EQ(Fakes().messageBox->calls.first().title, "Open Error");
    EXPECT_EQ(Fakes().messageBox->calls.first().icon(), vbExclamation);

    Fakes().messageBox->calls.clear();
    // No answer is queued, so this dialog is cancelled and no message appears.
    form->mnuMacSave->trigger(); // cancelled
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(SaveDocumentTest, PublishNeedsASavedDocument)
{
    Form2* form = NewDocument();
    // A lower-case "untitled" caption still counts as unsaved.
    form->setCaption("untitled:1");
    gPublishFile = "before";
    form->mnuFilePublish_Click();
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({"Please save this document before publishing it."}));
    // The refusal leaves gPublishFile unchanged and opens no dialog.
    EXPECT_EQ(gPublishFile, "before");
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());

    form->setCaption("/web/page.htm");
    form->mnuFilePublish_Click();
    // With a real path as the caption, publishing records that path and opens one modal dialog.
    EXPECT_EQ(gPublishFile, "/web/page.htm");
    EXPECT_EQ(Fakes().modal->shown.size(), 1);
}

TEST_F(SaveDocumentTest, OnlyASuccessfulSaveEntersTheRecentFiles)
{
    gRecentFileCount = 4;
    Form2* form = NewDocument();
    type(form, "x");
    // A failed save leaves the first recent-file entry at its default.
    ASSERT_FALSE(SaveDocument(path("no/folder/x.htm")));
    EXPECT_EQ(GetSetting("Startup", "RecentFile1", "Not Used"), "Not Used");
    const QString file = path("x.htm");
    ASSERT_TRUE(SaveDocument(file));
    // The successful save stores its path as RecentFile1.
    EXPECT_EQ(GetSetting("Startup", "RecentFile1", "Not Used"), file);
}

TEST_F(SaveDocumentTest, ASaveRefreshesTheFilePane)
{
    FakeFilePane& pane = InstallFakeFilePane();
    Form2* form = NewDocument();
    type(form, "x");
    SaveDocument(path("no/folder/x.htm"));
    // The failed save caused no refresh of the file pane.
    EXPECT_EQ(pane.calls.count("refresh"), 0);
    SaveDocument(path("x.htm"));
    // Only the successful save refreshed the pane, and only once.
    EXPECT_EQ(pane.calls.count("refresh"), 1);
}
