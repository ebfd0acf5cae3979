/*
 * Tests OneStepWrite, which applies edits to a RichTextBox as one undo step. Typing after a write
 * stays a separate step. Several replacements through one object undo and redo together, and each
 * later replacement sees the positions the earlier ones left. A step that changes nothing adds no
 * history, and a null box writes nothing. Tag colouring on the text between and around the pieces
 * survives both the write and its undo.
 */
#include "common/OneStepWrite.h"
#include "documents/DocumentWindowFixture.h"
#include "documents/TagColoring.h"

#include <QTest>

namespace {

class OneStepWriteTest : public DocumentWindowFixture {
protected:
    // Sets the caret and focus so the keys QTest sends are typed at that position.
    Form2* documentWith(const QString& text, qint64 caret)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        form->RichTextBox1->setSelStart(caret);
        form->RichTextBox1->SetFocus();
        return form;
    }
};

TEST_F(OneStepWriteTest, TypingRightAfterAWriteIsAStepOfItsOwn)
{
    Form2* form = documentWith(QStringLiteral("start"), 5);
    RichTextBox* box = form->RichTextBox1;
    QTest::keyClicks(box, "ab");
    // The write goes in at the caret after "startab", 7, and leaves the caret at 11, past "<HR>";
    // undoing the later typing returns it there.
    OneStepWrite(box).replaceSelection(QStringLiteral("<HR>"));
    QTest::keyClicks(box, "cd");
    ASSERT_EQ(box->Text(), "startab<HR>cd");

    box->Undo();
    EXPECT_EQ(box->Text(), "startab<HR>") << "the typing alone";
    EXPECT_EQ(box->SelStart(), 11);
    box->Undo();
    EXPECT_EQ(box->Text(), "startab") << "the write alone";
    box->Undo();
    EXPECT_EQ(box->Text(), "start");
}

TEST_F(OneStepWriteTest, PiecesInSeveralPlacesAreOneStepEachSeeingTheOthers)
{
    Form2* form = documentWith(QStringLiteral("<TITLE>a</TITLE>\r\n<BODY>"), 0);
    RichTextBox* box = form->RichTextBox1;
    QTest::keyClicks(box, "x");
    OneStepWrite step(box);
    // The "x" typed first shifts everything by one, so 8 is the "a" inside the TITLE tags.
    step.replace(8, 1, QStringLiteral("Long title"));
    // Positions read after the first piece: it moved the BODY tag on.
    const qint64 body = box->Text().indexOf(QStringLiteral("<BODY"));
    step.replace(body, 5, QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\""));
    // The selection sits just after the previous piece's inserted text, so "!" and the typed "y"
    // land before the BODY tag's ">".
    step.replaceSelection(QStringLiteral("!"));
    QTest::keyClicks(box, "y");
    ASSERT_EQ(box->Text(), "x<TITLE>Long title</TITLE>\r\n<BODY BGCOLOR=\"#FFFFFF\"!y>");

    box->Undo();
    EXPECT_EQ(box->Text(), "x<TITLE>Long title</TITLE>\r\n<BODY BGCOLOR=\"#FFFFFF\"!>");
    box->Undo();
    // One undo removes all three pieces together, while the "x" typed before the step stays.
    EXPECT_EQ(box->Text(), "x<TITLE>a</TITLE>\r\n<BODY>") << "every piece at once";
    box->redo();
    EXPECT_EQ(box->Text(), "x<TITLE>Long title</TITLE>\r\n<BODY BGCOLOR=\"#FFFFFF\"!>");
}

TEST_F(OneStepWriteTest, APieceThatChangesNothingLeavesTheHistoryAlone)
{
    Form2* form = documentWith(QStringLiteral("text"), 4);
    RichTextBox* box = form->RichTextBox1;
    const int steps = box->UndoStep();
    OneStepWrite step(box);
    // An empty action leaves the undo step count as it was.
    step.run([] {});
    EXPECT_EQ(box->UndoStep(), steps);
    OneStepWrite(nullptr).replaceSelection(QStringLiteral("nowhere"));
    EXPECT_EQ(box->Text(), "text");
}

TEST_F(OneStepWriteTest, TheTextBetweenPiecesKeepsItsColours)
{
    // Only the tag colour is on, so a tag character and plain text get different formats to
    // compare.
    gTagColor = 0x0000FF;
    gColorQuotes = 0;
    gColorComments = 0;
    gColorTableTags = 0;
    Form2* form = documentWith(QStringLiteral("<P>one</P> two <B>x</B>"), 0);
    RichTextBox* box = form->RichTextBox1;
    ColorizeHtmlTags(form);
    // Position 0 is inside "<P>" and 11 is the "t" of "two", outside any tag.
    const QTextCharFormat tag = TagColorFormatAt(box, 0);
    const QTextCharFormat plain = TagColorFormatAt(box, 11);
    ASSERT_NE(tag, plain);

    OneStepWrite step(box);
    step.replace(3, 3, QStringLiteral("first"));
    // After "one" became "first" the text grew by 2, so the "x" first at 18 is now at 20.
    step.replace(20, 1, QStringLiteral("yy"));
    ASSERT_EQ(box->Text(), "<P>first</P> two <B>yy</B>");
    // 8, 11, 17, 19 and 22 fall in "</P>", "<B>" and "</B>", and 12, 13 and 16 in the plain " two
    // "; both sets keep their formats around the replaced pieces.
    for (qint64 p : {8, 11, 17, 19, 22})
        EXPECT_EQ(TagColorFormatAt(box, p), tag) << p;
    for (qint64 p : {12, 13, 16})
        EXPECT_EQ(TagColorFormatAt(box, p), plain) << p;

    box->Undo();
    ASSERT_EQ(box->Text(), "<P>one</P> two <B>x</B>");
    for (qint64 p : {0, 6, 9, 15, 17, 19})
        EXPECT_EQ(TagColorFormatAt(box, p), tag) << p;
}

} // namespace
