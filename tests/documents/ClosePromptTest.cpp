/*
 * Tests the save prompt shown when a document window closes by File Close, File Exit, Close All,
 * the main window or the window's own close box. Each test types into one or more windows so they
 * count as changed, then queues answers on the fake message box and file dialogs. It then checks
 * which windows were unloaded, what was written to disk, and how many prompts appeared. Yes saves
 * under the caption, or asks for a name when the window is untitled; No discards; Cancel, or a
 * save that fails, keeps the window open and stops an exit.
 */
#include "DocumentWindowFixture.h"

using ClosePromptTest = DocumentWindowFixture;

namespace {

// Builds the exact prompt text expected for a window caption, including the "\n\r" order the
// program uses between the two sentences.
QString promptFor(const QString& caption)
{
    return "The text in [" + caption + "] has changed.\n\rDo you want to save the changes?";
}

} // namespace

TEST_F(ClosePromptTest, ClosingAnUnchangedWindowAsksNothing)
{
    Form2* form = NewDocument();
    form->FileClose_Click();
    EXPECT_TRUE(form->isUnloaded());
    // A window with no edits closes without showing any message box at all.
    EXPECT_TRUE(Fakes().messageBox->calls.isEmpty());
}

TEST_F(ClosePromptTest, PromptTextButtonsAndTitle)
{
    // Cascaded: a maximised child would add its own caption to the frame's.
    gRTFCascaded = 1;
    MainForm()->setWindowTitle("Quorvan 98 - test");
    Form2* form = NewDocument();
    type(form, "x");
    // Each prompt takes the next queued answer, so one entry answers the single prompt here.
    Fakes().messageBox->answers = {vbNo};
    form->FileClose_Click();
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    const MessageRequest& prompt = Fakes().messageBox->calls.first();
    EXPECT_EQ(prompt.text, promptFor("Untitled:1"));
    EXPECT_EQ(prompt.buttons(), vbYesNoCancel);
    EXPECT_EQ(prompt.icon(), vbExclamation);
    // Zero means the first button, Yes, is the default, as the prompt's flags are read by the
    // fake.
    EXPECT_EQ(prompt.defaultButton(), 0);
    // The prompt's title is the main window's title, which is why the frame title was set above.
    EXPECT_EQ(prompt.title, "Quorvan 98 - test");
}

TEST_F(ClosePromptTest, NoClosesWithoutSaving)
{
    const QString file = writeFile("page.htm", "old\r\n");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    type(form, "new ");
    Fakes().messageBox->answers = {vbNo};
    form->FileClose_Click();
    EXPECT_TRUE(form->isUnloaded());
    // Answering No leaves the file on disk with its old bytes and closes the only document.
    EXPECT_EQ(readFile(file), "old\r\n");
    EXPECT_FALSE(AnyDocumentOpen());
}

TEST_F(ClosePromptTest, CancelKeepsTheWindowWithItsTextCaptionAndMark)
{
    Form2* form = NewDocument();
    type(form, "keep me");
    Fakes().messageBox->answers = {vbCancel};
    form->FileClose_Click();
    EXPECT_FALSE(form->isUnloaded());
    // Cancel must leave everything as it was, including the changed mark and the window's place as
    // the active form.
    EXPECT_TRUE(changed(form));
    EXPECT_EQ(form->RichTextBox1->Text(), "keep me");
    EXPECT_EQ(form->Caption(), "Untitled:1");
    EXPECT_TRUE(AnyDocumentOpen());
    EXPECT_EQ(ActiveForm(), form);
}

TEST_F(ClosePromptTest, YesOnAFileWritesItUnderItsCaptionWithoutADialog)
{
    const QString file = writeFile("page.htm", "old\r\n");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    type(form, "new ");
    Fakes().messageBox->answers = {vbYes};
    form->FileClose_Click();
    EXPECT_TRUE(form->isUnloaded());
    // A window opened from a file already has a name, so Yes writes to the caption's path and no
    // Save As dialog is shown; the text typed at the start gives "new old".
    EXPECT_TRUE(Fakes().fileDialogs->calls.isEmpty());
    EXPECT_EQ(readFile(file), "new old\r\n");
}

TEST_F(ClosePromptTest, YesOnAnUntitledWindowAsksForANameAndSaves)
{
    Form2* form = NewDocument();
    type(form, "<P>page</P>");
    const QString file = path("named.htm");
    Fakes().messageBox->answers = {vbYes};
    Fakes().fileDialogs->saveAnswers.push_back(answer(file));
    form->FileClose_Click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(Fakes().fileDialogs->calls.first().request.title, "Save As");
    // The saved page gains a CR LF after its last line, as a new document is saved.
    EXPECT_EQ(readFile(file), "<P>page</P>\r\n");
}

TEST_F(ClosePromptTest, YesThenCancelledSaveAsKeepsTheWindowAndStopsExit)
{
    Form2* form = NewDocument();
    type(form, "draft");
    // Both answers are Yes, but no Save As answer is queued, so each Save As is cancelled. The
    // first Yes belongs to the close and the second to the exit.
    Fakes().messageBox->answers = {vbYes, vbYes};
    form->FileClose_Click();
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(changed(form));

    form->FileExit_Click();
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(MainForm()->isVisible()) << "Exit stops when the Save As dialog is cancelled";
    // Exactly two prompts means the exit asked once and then stopped, instead of going on to close
    // the main window.
    EXPECT_EQ(Fakes().messageBox->calls.size(), 2);
}

TEST_F(ClosePromptTest, AFailedSaveOnCloseKeepsTheWindowOpenAndChanged)
{
    Form2* form = NewDocument();
    type(form, "would be lost");
    Fakes().messageBox->answers = {vbYes};
    // The chosen name lies in a folder that does not exist, so the write fails and a second
    // message reports the error.
    Fakes().fileDialogs->saveAnswers.push_back(answer(path("missing/folder/page.htm")));
    form->FileClose_Click();
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(changed(form));
    EXPECT_EQ(form->RichTextBox1->Text(), "would be lost");
    ASSERT_EQ(Fakes().messageBox->calls.size(), 2);
    // Only the prefix of the error text is checked here; the rest depends on the system's error
    // text.
    EXPECT_TRUE(Fakes().messageBox->calls[1].text.startsWith("Error# "));
}

TEST_F(ClosePromptTest, AFailedSaveOnExitKeepsTheProgramRunning)
{
    const QString file = writeFile("page.htm", "x");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2* form = ActiveForm();
    type(form, "y");
    // Renaming the caption to a path in a missing folder makes the Yes save fail. Closing the main
    // window must then return false and keep everything open.
    form->setCaption(path("vanished/page.htm"));
    Fakes().messageBox->answers = {vbYes};
    EXPECT_FALSE(MainForm()->close());
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(MainForm()->isVisible());
}

TEST_F(ClosePromptTest, ExitWithNoForTheFirstAndCancelForTheSecond)
{
    Form2* first = NewDocument();
    type(first, "one");
    Form2* second = NewDocument();
    type(second, "two");
    Fakes().messageBox->answers = {vbNo, vbCancel};

    second->FileExit_Click();

    ASSERT_EQ(Fakes().messageBox->calls.size(), 2);
    // The test does not fix which of the two windows is asked first, only that exactly one of
    // them, the one answered No, is gone.
    const int closed = int(first->isUnloaded()) + int(second->isUnloaded());
    EXPECT_EQ(closed, 1) << "the window answered with No is gone, the other stays";
    EXPECT_TRUE(MainForm()->isVisible());
    EXPECT_TRUE(AnyDocumentOpen());
}

TEST_F(ClosePromptTest, ExitClosesEveryWindowAndTheMainWindow)
{
    Form2* first = NewDocument();
    type(first, "one");
    Form2* second = NewDocument();
    // Only the first window was typed into, so the one queued answer covers the only prompt. The
    // unchanged window closes silently.
    Fakes().messageBox->answers = {vbNo};
    second->FileExit_Click();
    EXPECT_TRUE(first->isUnloaded());
    EXPECT_TRUE(second->isUnloaded());
    EXPECT_FALSE(MainForm()->isVisible());
    EXPECT_EQ(Fakes().messageBox->calls.size(), 1);
}

TEST_F(ClosePromptTest, CloseAllGoesOnPastACancelledWindow)
{
    Form2* first = NewDocument();
    type(first, "one");
    Form2* second = NewDocument();
    type(second, "two");
    Form2* third = NewDocument();
    // Close All asks about each changed window in turn. The third window is unchanged and needs no
    // answer.
    Fakes().messageBox->answers = {vbCancel, vbNo};

    third->mnuCloseAll_Click();

    EXPECT_FALSE(first->isUnloaded()) << "the cancelled window stays";
    EXPECT_TRUE(second->isUnloaded());
    EXPECT_TRUE(third->isUnloaded());
    EXPECT_TRUE(MainForm()->isVisible());
    // The prompt texts in order show that the cancelled first window did not stop the prompt for
    // the second.
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({promptFor("Untitled:1"), promptFor("Untitled:2")}));
}

TEST_F(ClosePromptTest, TheWindowsCloseBoxRunsThePromptToo)
{
    Form2* form = NewDocument();
    type(form, "x");
    Fakes().messageBox->answers = {vbCancel};
    // The subwindow's close returns false when the prompt is cancelled and true after No, so the
    // close box uses the same prompt.
    EXPECT_FALSE(form->subWindow()->close());
    EXPECT_FALSE(form->isUnloaded());
    Fakes().messageBox->answers = {vbNo};
    EXPECT_TRUE(form->subWindow()->close());
    EXPECT_TRUE(form->isUnloaded());
}

TEST_F(ClosePromptTest, ClosingTheActiveWindowActivatesAnotherAndItsSaveState)
{
    Form2* first = NewDocument();
    type(first, "changed");
    Form2* second = NewDocument();
    EXPECT_FALSE(saveButtonEnabled());
    second->FileClose_Click();
    // Lets deferred deletions run, so the closed window is gone before activation and the toolbar
    // state are checked.
    flushDeletes();
    EXPECT_EQ(ActiveForm(), first);
    // The save button follows the newly active window, which is changed, while the unchanged
    // second window had left it disabled.
    EXPECT_TRUE(saveButtonEnabled());
}
