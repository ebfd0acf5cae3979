/*
 * Checks the editing commands of a document window: tag insertion, Repeat, the Undo snapshot,
 * clipboard and Select All. TagPairTest runs InsertTagPair over a table of case mode, edit-tag
 * mode and selection. For each case it checks the new text and selection, and the globals left
 * behind: gEditTagMode cleared, the last pair stored, and gUndoText/gUndoSelStart holding the
 * state before the command. Later tests check how mnuUndo_Click chooses between the control's own
 * undo history and that snapshot. They also check that the snapshot acts only on the window it was
 * taken from and survives later edits to the control's history.
 */
#include "DocumentWindowFixture.h"

#include <QTest>

using EditingPrimitivesTest = DocumentWindowFixture;

namespace {

// One InsertTagPair scenario. Positions are character offsets in which a CR LF line end counts as
// two, and the expected fields give the selection after the insert.
struct TagPairCase {
    const char* name;
    int tagCaseUpper;
    int editTagMode;
    const char* text;
    qint64 selStart;
    qint64 selLength;
    const char* startTag;
    const char* endTag;
    const char* expectedText;
    qint64 expectedSelStart;
    qint64 expectedSelLength;
};

// With nothing selected, the caret lands between the tags: 10 + 3 for "<b>" gives 13. A selection
// is wrapped and kept, shifted by the start tag: 5 + 3 gives 8 for "<I>word</I>". In edit-tag mode
// the selected old start tag alone is replaced, and the caret ends after it with nothing selected.
// Lower case touches only inserted text, including attribute values: 1 + 19 characters gives 20.
const TagPairCase kTagPairCases[] = {
    {"LowerEmptySelection", 0, 0, "0123456789abc", 10, 0, "<B>", "</B>", "0123456789<b></b>abc", 13, 0},
    {"UpperEmptySelection", 1, 0, "0123456789abc", 10, 0, "<B>", "</B>", "0123456789<B></B>abc", 13, 0},
    {"UpperWrapsSelection", 1, 0, "Some word here", 5, 4, "<I>", "</I>", "Some <I>word</I> here", 8, 4},
    {"LowerWrapsSelectionKeepingItsCase", 0, 0, "a Word b", 2, 4, "<EM>", "</EM>", "a <em>Word</em> b", 6, 4},
    {"LowerCasesAttributeValuesToo", 0, 0, "x", 1, 0, "<A HREF=\"Page.HTM\">", "</A>",
     "x<a href=\"page.htm\"></a>", 20, 0},
    {"SelectionAcrossLineEnds", 1, 0, "ab\r\ncd", 1, 4, "<P>", "</P>", "a<P>b\r\nc</P>d", 4, 4},
    {"EditTagModeReplacesOnlyTheStartTag", 1, 1, "<FONT SIZE=2>text</FONT>", 0, 13, "<FONT SIZE=3>",
     "</FONT>", "<FONT SIZE=3>text</FONT>", 13, 0},
    {"EditTagModeLowerCase", 0, 1, "<FONT SIZE=2>text</FONT>", 0, 13, "<FONT SIZE=3>", "</FONT>",
     "<font size=3>text</FONT>", 13, 0},
    {"EditTagModeWithoutSelectionInsertsBoth", 1, 1, "abc", 1, 0, "<B>", "</B>", "a<B></B>bc", 4, 0},
};

// The fixture's SetUp runs again for every parameter, so each case starts with empty document
// tables.
class TagPairTest : public DocumentWindowFixture, public testing::WithParamInterface<TagPairCase> {};

} // namespace

TEST_P(TagPairTest, WritesTagsAndPlacesTheSelection)
{
    const TagPairCase& c = GetParam();
    Form2* form = NewDocument();
    form->RichTextBox1->setText(c.text);
    form->RichTextBox1->select(c.selStart, c.selLength);
    gTagCaseUpper = c.tagCaseUpper;
    gEditTagMode = c.editTagMode;

    // The snapshot is taken from the state just set: gUndoText gets c.text and gUndoSelStart gets
    // c.selStart, even though the tags may be written lower-cased while the stored pair keeps the
    // caller's case.
    InsertTagPair(c.startTag, c.endTag);

    EXPECT_EQ(form->RichTextBox1->Text(), c.expectedText);
    EXPECT_EQ(form->RichTextBox1->SelStart(), c.expectedSelStart);
    EXPECT_EQ(form->RichTextBox1->SelLength(), c.expectedSelLength);
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_EQ(gLastStartTag, c.startTag) << "the pair is kept as passed";
    EXPECT_EQ(gLastEndTag, c.endTag);
    EXPECT_EQ(gUndoText, c.text);
    EXPECT_EQ(gUndoSelStart, c.selStart);
    EXPECT_TRUE(changed(form));
}

// Each case is named by its name field, so a failure reports the scenario, for example
// LowerEmptySelection.
INSTANTIATE_TEST_SUITE_P(Cases, TagPairTest, testing::ValuesIn(kTagPairCases),
                         [](const testing::TestParamInfo<TagPairCase>& info) { return std::string(info.param.name); });

// The inserted text is lower-cased whole, including the URL. It replaces the selected "old" at
// 1..3, and the 38 inserted characters put the caret at 1 + 38 = 39.
TEST_F(EditingPrimitivesTest, InsertAtSelectionLowerCasesTheWholeText)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("[old]");
    form->RichTextBox1->select(1, 3);
    gTagCaseUpper = 0;
    gEditTagMode = 1;
    gLastStartTag = "<B>";
    InsertAtSelection("<IMG SRC=\"http://Example.COM/Pic.GIF\">");
    EXPECT_EQ(form->RichTextBox1->Text(), "[<img src=\"http://example.com/pic.gif\">]");
    EXPECT_EQ(form->RichTextBox1->SelStart(), 39);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 0);
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_EQ(gLastStartTag, "<B>") << "single insertions leave the Repeat pair alone";
    EXPECT_EQ(gUndoText, "[old]");
}

// The fixture starts with upper-case tags, so the text stays as passed; the CR LF counts two, so
// the caret ends at 4 + 2 = 6.
TEST_F(EditingPrimitivesTest, InsertAtSelectionKeepsUpperCaseText)
{
    Form2* form = NewDocument();
    InsertAtSelection("<HR>\r\n");
    EXPECT_EQ(form->RichTextBox1->Text(), "<HR>\r\n");
    EXPECT_EQ(form->RichTextBox1->SelStart(), 6);
}

// The stored pair is re-cased by today's setting at each Repeat. The lower-case insert leaves the
// caret at 3, and it is moved to the end, 7. The first Repeat writes "<b></b>" there with the
// caret at 10, and the upper-case Repeat writes "<B></B>" at 10, inside the second pair.
TEST_F(EditingPrimitivesTest, RepeatAppliesTodaysCaseToTheStoredPair)
{
    Form2* form = NewDocument();
    gTagCaseUpper = 0;
    InsertTagPair("<B>", "</B>");
    form->RichTextBox1->setSelStart(form->RichTextBox1->TextLength());
    RepeatLastTagPair(ActiveText());
    EXPECT_EQ(form->RichTextBox1->Text(), "<b></b><b></b>");
    gTagCaseUpper = 1;
    RepeatLastTagPair(ActiveText());
    EXPECT_EQ(form->RichTextBox1->Text(), "<b></b><b><B></B></b>");
    EXPECT_EQ(gLastStartTag, "<B>");
}

// With no pair stored, Repeat inserts nothing, yet the current text is still taken as the
// snapshot.
TEST_F(EditingPrimitivesTest, RepeatBeforeAnyPairInsertsNothingButKeepsTheSelection)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("hello");
    form->RichTextBox1->select(1, 3);
    RepeatLastTagPair(ActiveText());
    EXPECT_EQ(form->RichTextBox1->Text(), "hello");
    EXPECT_EQ(form->RichTextBox1->SelStart(), 1);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 3);
    EXPECT_EQ(gUndoText, "hello");
}

// No document window is open here: the pair is still recorded, and both commands clear the
// edit-tag mode.
TEST_F(EditingPrimitivesTest, WithoutADocumentThePairIsStillRecordedAndTheModeCleared)
{
    gEditTagMode = 1;
    InsertTagPair("<U>", "</U>");
    EXPECT_EQ(gLastStartTag, "<U>");
    EXPECT_EQ(gLastEndTag, "</U>");
    EXPECT_EQ(gEditTagMode, 0);
    gEditTagMode = 1;
    InsertAtSelection("x");
    EXPECT_EQ(gEditTagMode, 0);
}

// The positions lie beyond the signed 16-bit range of 32767: the snapshot keeps 39990, and the
// caret moves on to 39990 + 3.
TEST_F(EditingPrimitivesTest, PositionsBeyondSixteenBitsAreKept)
{
    Form2* form = NewDocument();
    const QString text(40000, QLatin1Char('a'));
    form->RichTextBox1->setText(text);
    form->RichTextBox1->select(39990, 5);
    InsertTagPair("<B>", "</B>");
    EXPECT_EQ(gUndoSelStart, 39990);
    EXPECT_EQ(form->RichTextBox1->SelStart(), 39993);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 5);
}

// type goes through setSelText, so the change enters the control's own undo history, and Undo
// takes it back from there.
TEST_F(EditingPrimitivesTest, UndoUsesTheControlsOwnUndoFirst)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("start");
    form->RichTextBox1->setSelStart(5);
    type(form, " typed");
    form->mnuUndo_Click();
    EXPECT_EQ(form->RichTextBox1->Text(), "start");
}

// SaveUndoState records the text and the caret 3; setText then leaves the control with nothing to
// undo, so Undo falls back to the snapshot.
TEST_F(EditingPrimitivesTest, UndoRestoresTheSnapshotWhenTheControlCannotUndo)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("<P>original</P>");
    form->RichTextBox1->setSelStart(3);
    SaveUndoState();
    // A dialog replaces the whole text, as on a freshly loaded document: nothing to undo in the control.
    form->RichTextBox1->setText("rewritten");
    form->mnuUndo_Click();
    EXPECT_EQ(form->RichTextBox1->Text(), "<P>original</P>");
    EXPECT_EQ(form->RichTextBox1->SelStart(), 3);
    // The snapshot stays for a second Undo.
    form->RichTextBox1->setText("again");
    form->mnuUndo_Click();
    EXPECT_EQ(form->RichTextBox1->Text(), "<P>original</P>");
}

// The snapshot belongs to the first window, so Undo in the second window restores nothing, and
// neither text changes.
TEST_F(EditingPrimitivesTest, UndoNeverWritesAnotherDocumentsSnapshot)
{
    Form2* first = NewDocument();
    first->RichTextBox1->setText("first document");
    SaveUndoState();
    Form2* second = NewDocument();
    second->RichTextBox1->setText("second document");
    ASSERT_EQ(ActiveForm(), second);

    second->mnuUndo_Click();
    EXPECT_EQ(second->RichTextBox1->Text(), "second document");
    EXPECT_EQ(first->RichTextBox1->Text(), "first document");
}

// vbNo answers the message box Unload may show, so the unload goes ahead; flushDeletes then
// destroys the window that owns the snapshot before Undo runs elsewhere.
TEST_F(EditingPrimitivesTest, UndoOfAClosedWindowsSnapshotDoesNothing)
{
    Form2* first = NewDocument();
    first->RichTextBox1->setText("gone");
    SaveUndoState();
    Fakes().messageBox->answers = {vbNo};
    ASSERT_TRUE(first->Unload());
    flushDeletes();
    Form2* next = NewDocument();
    next->RichTextBox1->setText("kept");
    next->mnuUndo_Click();
    EXPECT_EQ(next->RichTextBox1->Text(), "kept");
}

// select(4, 6) covers "two\r\nt" because the CR LF counts as two. Cut leaves "one hree", and
// pasting those 6 characters at 0 puts the caret at 6.
TEST_F(EditingPrimitivesTest, CopyCutAndPasteGoThroughThePlainTextClipboard)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("one two\r\nthree");
    form->RichTextBox1->select(4, 6);
    form->copy_Click();
    EXPECT_EQ(Fakes().desktop->clipboard, "two\r\nt");
    EXPECT_EQ(form->RichTextBox1->Text(), "one two\r\nthree");

    form->cut_Click();
    EXPECT_EQ(Fakes().desktop->clipboard, "two\r\nt");
    EXPECT_EQ(form->RichTextBox1->Text(), "one hree");

    form->RichTextBox1->setSelStart(0);
    form->paste_Click();
    EXPECT_EQ(form->RichTextBox1->Text(), "two\r\ntone hree");
    EXPECT_EQ(form->RichTextBox1->SelStart(), 6);
}

// An empty selection still writes the clipboard, so "old" is replaced by an empty text.
TEST_F(EditingPrimitivesTest, CopyWithNothingSelectedLeavesAnEmptyClipboard)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("abc");
    Fakes().desktop->clipboard = "old";
    form->copy_Click();
    EXPECT_EQ(Fakes().desktop->clipboard, "");
}

// Select All on an empty document gives (0, 0); on "ab\r\ncd" it gives length 6, the line end
// counted as two.
TEST_F(EditingPrimitivesTest, SelectAllSelectsTheWholeText)
{
    Form2* form = NewDocument();
    form->mnuSelectAll_Click();
    EXPECT_EQ(form->RichTextBox1->SelStart(), 0);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 0);
    form->RichTextBox1->setText("ab\r\ncd");
    form->mnuSelectAll_Click();
    EXPECT_EQ(form->RichTextBox1->SelStart(), 0);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 6);
    EXPECT_EQ(form->RichTextBox1->SelText(), "ab\r\ncd");
}

// An empty clipboard leaves the selection in place instead of replacing it with nothing.
TEST_F(EditingPrimitivesTest, PasteWithAnEmptyClipboardLeavesTheSelection)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText("keep this");
    form->RichTextBox1->select(0, 4);
    Fakes().desktop->clipboard.clear();
    form->paste_Click();
    EXPECT_EQ(form->RichTextBox1->Text(), "keep this");
    EXPECT_EQ(form->RichTextBox1->SelText(), "keep");
}

// --- The snapshot kept in the control's own history ---

TEST_F(EditingPrimitivesTest, TheSnapshotReadsTheTextBeforeTheCommandWhateverFollows)
{
    // The snapshot must be the text just before InsertTagPair, even after more typing enters the
    // control's history. "start" plus "ab" gives "startab" with the caret at 7. The empty pair
    // goes in at 7, "cd" lands between the tags, and "x" goes in at 0. gUndoText stays "startab"
    // and gUndoSelStart stays 7.
    Form2* form = NewDocument();
    RichTextBox* box = form->RichTextBox1;
    box->setText("start");
    box->setSelStart(5);
    QTest::keyClicks(box, "ab"); // typing the next write must not merge into
    InsertTagPair("<B>", "</B>");
    QTest::keyClicks(box, "cd");
    box->setSelStart(0);
    type(form, "x");
    ASSERT_EQ(box->Text(), "xstartab<B>cd</B>");
    EXPECT_EQ(gUndoText, "startab");
    EXPECT_EQ(gUndoSelStart, 7);
    EXPECT_EQ(box->Text(), "xstartab<B>cd</B>") << "reading the snapshot changes nothing";
    EXPECT_EQ(box->SelStart(), 1);

    // A whole-text assignment drops the control's history; Undo then restores the snapshot.
    box->setText("rewritten");
    // setText empties the control's history, so Undo has only the snapshot left and restores both
    // its text and its caret.
    form->mnuUndo_Click();
    EXPECT_EQ(box->Text(), "startab");
    EXPECT_EQ(box->SelStart(), 7);
}

TEST_F(EditingPrimitivesTest, TheSnapshotSurvivesItsStepBeingTakenBackAndTypedOver)
{
    // "one " plus typed "two" gives "one two", and the <HR> insert snapshots that. Undo takes back
    // the insert, Ctrl+Z takes back the typing, and new typing then drops both steps from the
    // history, yet the snapshot still holds "one two".
    Form2* form = NewDocument();
    RichTextBox* box = form->RichTextBox1;
    box->setText("one ");
    box->setSelStart(4);
    QTest::keyClicks(box, "two");
    InsertAtSelection("<HR>");
    ASSERT_EQ(box->Text(), "one two<HR>");
    // Back past the snapshot's own step, then new typing drops those steps from the history.
    form->mnuUndo_Click();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box->Text(), "one ");
    QTest::keyClicks(box, "six");
    EXPECT_EQ(gUndoText, "one two");
    box->setText("gone");
    form->mnuUndo_Click();
    EXPECT_EQ(box->Text(), "one two");
}

TEST_F(EditingPrimitivesTest, UndoRestoresTheSnapshotOnceTheControlHasTakenBackEverything)
{
    // The first Undo is answered by the control's history and removes the pair. The second finds
    // that history empty and restores the snapshot: the same text, but the caret at the old
    // selection start 3 instead of the 8 just set.
    Form2* form = NewDocument();
    RichTextBox* box = form->RichTextBox1;
    box->setText("<P>x</P>");
    box->select(3, 1);
    InsertTagPair("<B>", "</B>");
    form->mnuUndo_Click(); // the control's own undo
    ASSERT_EQ(box->Text(), "<P>x</P>");
    box->setSelStart(8);
    form->mnuUndo_Click(); // nothing left in the control: the snapshot
    EXPECT_EQ(box->Text(), "<P>x</P>");
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_FALSE(box->document()->isUndoAvailable());
}
