/*
 * Tests that the tag menu items write HTML into the document's rich text box according to four
 * global switches: tag case, DIV for alignment, the paragraph end tag, and a line end after BR.
 * The fixture opens a document for each test and drives it through its named QActions. Each case
 * sets the switches, the box's text and its selection, triggers an item, then compares the text
 * and selection left behind. Further tests check the undo snapshot and remembered start tag that
 * pair commands leave in globals, and the repeat item that reuses that pair in any window. Others
 * cover the horizontal line item's dialog switch and which window an item acts on.
 */
#include "commands/TagCommands.h"
#include "documents/DocumentMenus.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "support/TestPlatform.h"

#include <QAction>

namespace {

class TagCommandsTest : public DocumentWindowFixture {
protected:
    // form is the first document opened; a test that calls NewDocument again gets another window,
    // which becomes the active one while the helpers keep acting on form.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        form = NewDocument();
    }

    // A menu item of the window by name; the heading array's items by their index 1 to 6.
    QAction* item(const char* name, int index = 0) const
    {
        // The heading items all share the name "heading", so their order among the window's
        // children gives the level. item("heading", 3) reads items[2]; an index of 0 or 1 both
        // give the first match. Too few matches gives nullptr, and choose then fails.
        const QList<QAction*> items = form->findChildren<QAction*>(QLatin1String(name));
        const int at = index > 0 ? index - 1 : 0;
        return at < items.size() ? items[at] : nullptr;
    }

    void choose(const char* name, int index = 0) const
    {
        QAction* action = item(name, index);
        // A fatal assertion inside a helper returns only from choose, so the calling test goes on
        // to its checks with the text unchanged.
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    void setText(const QString& text, qint64 selStart, qint64 selLength) const
    {
        form->RichTextBox1->setText(text);
        // The selection is set after the text, so its start and length are offsets into the new
        // text.
        form->RichTextBox1->select(selStart, selLength);
    }

    Form2* form = nullptr;
};

// The defaults are upper case, no DIV, the P end tag written and no line end after BR. Brace lists
// such as {1, 0, 0, 0} follow the field order: upper, div, endingP, brLineEnd.
struct Switches {
    int upper = 1;
    int div = 0;
    int endingP = 1;
    int brLineEnd = 0;
};

// item and index name the action as item() finds it; selStart and selLength are set before it
// runs, and the expected fields are read after.
struct TagCase {
    const char* what;
    const char* item;
    int index;
    Switches switches;
    const char* text;
    qint64 selStart;
    qint64 selLength;
    const char* expected;
    qint64 expectedSelStart;
    qint64 expectedSelLength;
};

TEST_F(TagCommandsTest, MenuItemsWriteTheirTagsByTheSwitches)
{
    const Switches lower{0, 0, 1, 0};
    // The expected caret follows the written start tag. "one two" with 4,3 selects "two"; Bold
    // writes "<B>" before it and "</B>" after, so the selection moves on by 3 to 7 and still
    // covers "two". With no selection the caret lands between the tags: "a<P ALIGN="Center">" puts
    // it at 0 + 18 = 18. Items that replace the selection, such as the line break and list item,
    // leave its length at 0.
    const TagCase cases[] = {
        {"pair, no selection", "Bold", 0, {}, "ab", 1, 0, "a<B></B>b", 4, 0},
        {"pair, no selection, lower case", "Bold", 0, lower, "ab", 1, 0, "a<b></b>b", 4, 0},
        {"pair around a selection", "Bold", 0, {}, "one two", 4, 3, "one <B>two</B>", 7, 3},
        {"pair around a selection, lower case", "Italic", 0, lower, "one TWO", 4, 3, "one <i>TWO</i>", 7, 3},
        {"comment is the same in both cases", "Comment", 0, lower, "", 0, 0, "<!---->", 4, 0},
        {"heading 3 is level 3", "heading", 3, {}, "", 0, 0, "<H3></H3>", 4, 0},
        {"heading 6, lower case", "heading", 6, lower, "x", 0, 1, "<h6>x</h6>", 4, 1},
        {"align with P", "mnuPCenter", 0, {}, "", 0, 0, "<P ALIGN=\"Center\"></P>", 18, 0},
        {"align with P ends it whatever EndingPtag says", "mnuPLeft", 0, {1, 0, 0, 0}, "", 0, 0,
         "<P ALIGN=\"Left\"></P>", 16, 0},
        {"align with DIV, lower case", "mnuPRight", 0, {0, 1, 1, 0}, "w", 0, 1, "<div align=\"right\">w</div>", 19, 1},
        {"justify with DIV", "mnuPJustify", 0, {1, 1, 1, 0}, "", 0, 0, "<DIV ALIGN=\"Justify\"></DIV>", 21, 0},
        {"paragraph with its end tag wraps the selection", "P", 0, {}, "one two", 4, 3, "one <P>two</P>", 7, 3},
        {"paragraph without its end tag goes before the selection", "P", 0, {1, 0, 0, 0}, "one two", 4, 3,
         "one <P>two", 7, 0},
        {"paragraph without its end tag, lower case", "P", 0, {0, 0, 0, 0}, "ab", 1, 0, "a<p>b", 4, 0},
        {"line break without a line end", "mnuInsertLineBreak", 0, {}, "ab", 1, 0, "a<BR>b", 5, 0},
        {"line break with a line end", "mnuInsertLineBreak", 0, {1, 0, 1, 1}, "ab", 1, 0, "a<BR>\r\nb", 7, 0},
        {"line break replaces a selection", "mnuInsertLineBreak", 0, {0, 0, 1, 1}, "a-b", 1, 1, "a<br>\r\nb", 7, 0},
        {"single tag", "ISINDEX", 0, lower, "", 0, 0, "<isindex>", 9, 0},
        {"LINK with its empty values", "LINK", 0, {}, "", 0, 0, "<LINK HREF=\"\" REL=\"\">", 21, 0},
        {"LINK, lower case", "LINK", 0, lower, "", 0, 0, "<link href=\"\" rel=\"\">", 21, 0},
        {"non-breaking space", "mnuInsertNBSP", 0, lower, "ab", 1, 0, "a&nbsp;b", 7, 0},
        {"list item replaces the selection", "mnuListItem", 0, {}, "xy", 0, 1, "<LI>y", 4, 0},
        {"table data", "mnuTableData", 0, {}, "", 0, 0, "<TD></TD>", 4, 0},
    };
    // The switches are globals shared by every case, so each case sets all four and none inherits
    // another case's settings.
    for (const TagCase& c : cases) {
        gTagCaseUpper = c.switches.upper;
        gUseDivTag = c.switches.div;
        gEndingPTag = c.switches.endingP;
        gBRCarriageReturn = c.switches.brLineEnd;
        setText(QString::fromLatin1(c.text), c.selStart, c.selLength);
        choose(c.item, c.index);
        EXPECT_EQ(form->RichTextBox1->Text(), QString::fromLatin1(c.expected)) << c.what;
        EXPECT_EQ(form->RichTextBox1->SelStart(), c.expectedSelStart) << c.what;
        EXPECT_EQ(form->RichTextBox1->SelLength(), c.expectedSelLength) << c.what;
    }
}

TEST_F(TagCommandsTest, EveryFixedTagItemOfTheMenusWritesItsPair)
{
    int checked = 0;
    for (const MenuRow& row : DocumentMenuRows()) {
        const auto insertion = FixedTagInsertion(row.command);
        // Rows without a name, or whose command has no fixed insertion, cannot be chosen or
        // checked this way.
        if (!row.name || !insertion)
            continue;
        setText(QString(), 0, 0);
        choose(row.name);
        // On an empty box a fixed pair writes its start tag immediately followed by its end tag.
        EXPECT_EQ(form->RichTextBox1->Text(), insertion->start + insertion->end) << row.name;
        ++checked;
    }
    // The lower bound makes the test fail if the loop matched almost no rows, instead of passing
    // while checking nothing.
    EXPECT_GT(checked, 40);
}

TEST_F(TagCommandsTest, PairsTakeAnUndoSnapshotButTheLoneParagraphDoesNot)
{
    setText(QStringLiteral("one two"), 4, 3);
    choose("Bold");
    EXPECT_EQ(gUndoText, QStringLiteral("one two"));
    EXPECT_EQ(gLastStartTag, QStringLiteral("<B>"));

    gEndingPTag = 0;
    gEditTagMode = 1;
    // Bold left "one <B>two</B>" with "two" selected at 7. The P without its end tag goes in at 7,
    // giving "one <B><P>two</B>", yet it leaves the snapshot, the remembered pair and the edit
    // mode as Bold left them.
    choose("P");
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("one <B><P>two</B>"));
    EXPECT_EQ(gUndoText, QStringLiteral("one two")) << "the snapshot of the command before";
    EXPECT_EQ(gLastStartTag, QStringLiteral("<B>"));
    EXPECT_EQ(gEditTagMode, 1);
}

TEST_F(TagCommandsTest, LineBreakLineEndSharesTheSnapshotTakenBeforeTheTag)
{
    gBRCarriageReturn = 1;
    setText(QStringLiteral("ab"), 1, 0);
    choose("mnuInsertLineBreak");
    EXPECT_EQ(gUndoText, QStringLiteral("ab"));
    EXPECT_EQ(gUndoSelStart, 1);
    EXPECT_EQ(form->RichTextBox1->GetLineFromChar(form->RichTextBox1->SelStart()), 1) << "the caret on the new line";
}

// With no pair remembered yet, repeat leaves the text and selection as they were, but it still
// records the undo text and the box it belongs to.
TEST_F(TagCommandsTest, RepeatBeforeAnyPairWritesNothingButTakesTheSnapshot)
{
    setText(QStringLiteral("one two"), 4, 3);
    choose("mnuRepeat");
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("one two"));
    EXPECT_EQ(form->RichTextBox1->SelStart(), 4);
    EXPECT_EQ(form->RichTextBox1->SelLength(), 3);
    EXPECT_EQ(gUndoText, QStringLiteral("one two"));
    EXPECT_EQ(gUndoBox, form->RichTextBox1);
}

TEST_F(TagCommandsTest, RepeatAfterAPairWrapsANewSelectionInTheCaseOfNow)
{
    setText(QStringLiteral("one two"), 0, 3);
    choose("Italic");
    // The word break writes a single tag, so "<I>" stays the pair that repeat uses.
    choose("mnuInsertWordBreak"); // a single tag does not change the remembered pair
    setText(QStringLiteral("one two"), 4, 3);
    choose("mnuRepeat");
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("one <I>two</I>"));
    EXPECT_EQ(form->RichTextBox1->SelLength(), 3);

    // The remembered pair is written in the tag case in force at the time of the repeat, while
    // gLastStartTag keeps the upper-case form it was remembered in.
    gTagCaseUpper = 0;
    setText(QStringLiteral("x"), 1, 0);
    choose("mnuRepeat");
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("x<i></i>"));
    EXPECT_EQ(gLastStartTag, QStringLiteral("<I>")) << "the pair is remembered as passed";
}

TEST_F(TagCommandsTest, RepeatAlsoRepeatsAPairFromAnotherWindowOrTheToolbar)
{
    // The pair is remembered outside any one window, so the other document's own repeat action
    // reuses it.
    choose("mnuPCenter");
    Form2* other = NewDocument();
    other->RichTextBox1->setText(QStringLiteral("w"));
    other->RichTextBox1->select(0, 1);
    QAction* repeat = other->findChild<QAction*>(QStringLiteral("mnuRepeat"));
    ASSERT_NE(repeat, nullptr);
    repeat->trigger();
    EXPECT_EQ(other->RichTextBox1->Text(), QStringLiteral("<P ALIGN=\"Center\">w</P>"));
}

TEST_F(TagCommandsTest, HorizontalLineOpensTheDialogOrWritesTheBareTag)
{
    int dialogs = 0;
    // The dialog command is replaced by a counter, so a call shows up only as a count and writes
    // nothing into the box.
    InstallCommand(Cmd::HRForm, [&] { ++dialogs; });
    setText(QStringLiteral("ab"), 1, 0);
    gHRPropsBox = 1;
    choose("mnuHR");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("ab"));

    gHRPropsBox = 0;
    gTagCaseUpper = 0;
    choose("mnuHR");
    EXPECT_EQ(dialogs, 1);
    // With the switch off no dialog is counted, and the bare tag goes in at the caret (1) in the
    // current lower case.
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("a<hr>b"));
}

TEST_F(TagCommandsTest, ItemsActOnTheWindowWhoseMenuRanThem)
{
    Form2* active = NewDocument();
    ASSERT_EQ(ActiveForm(), active);
    setText(QString(), 0, 0);
    // Underline comes from form's own menu and writes into form, even though the newer window is
    // the active one.
    choose("Underline");
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<U></U>"));
    EXPECT_EQ(active->RichTextBox1->Text(), QString());
}

} // namespace
