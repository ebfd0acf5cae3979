/*
 * Tests the descriptive-list dialog, which gathers topic and text pairs from Text1 and Text2 and
 * writes them as a DL list. Command1 starts the list, Command2 adds a pair and Command4 ends the
 * dialog, which stays open between presses. Half-filled pairs are refused with a message, except
 * the last one on Command4. The formatting buttons wrap only Text1's selection in upper-case tags
 * and keep the wrapped text selected.
 */
#include "commands/Descriptive.h"
#include "commands/ListDialogFixture.h"
#include "platform/CommandTable.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

using DescriptiveTest = ListDialogFixture;

// Fills both boxes in one call; an empty string leaves that box empty.
void setBoxes(Descriptive* dialog, const char* topic, const char* text)
{
    dialog->Text1->setPlainText(QString::fromLatin1(topic));
    dialog->Text2->setPlainText(QString::fromLatin1(text));
}

TEST_F(DescriptiveTest, StartAndDoneWriteTheListInPlaceOfTheSelectionWhichIsNotTaken)
{
    // The selection "SEL" is replaced by the list and is not used as the first topic. The list is
    // framed by CR LF line ends.
    RichTextBox* box = document(QStringLiteral("a SEL b"), 2, 3);
    gEditTagMode = 1;
    AnswerNext<Descriptive>([](Descriptive* dialog) {
        EXPECT_EQ(dialog->fields(), DescriptiveListFields{});
        setBoxes(dialog, "HTML", "markup");
        dialog->Command1->click();
        // After Command1 both boxes are cleared for the next pair and Command2 is relabelled.
        EXPECT_EQ(dialog->fields(), DescriptiveListFields{});
        EXPECT_EQ(dialog->Command2->text(), "&Add a List Item");
        setBoxes(dialog, "CSS", "style sheets");
        dialog->Command4->click();
    });
    RunCommand(Cmd::Descriptive);
    // DT lines are indented by five blanks and DD lines by ten.
    EXPECT_EQ(box->Text(), "a \r\n<DL>\r\n     <DT> HTML\r\n          <DD> markup\r\n"
                           "     <DT> CSS\r\n          <DD> style sheets\r\n</DL>\r\n b");
    EXPECT_EQ(gUndoText, QString());
    EXPECT_EQ(gEditTagMode, 1);
}

TEST_F(DescriptiveTest, MissingTextIsRefusedAndCancelThenWritesNothing)
{
    RichTextBox* box = document(QStringLiteral("text"));
    AnswerNext<Descriptive>([](Descriptive* dialog) {
        setBoxes(dialog, "topic", "");
        dialog->Command1->click();
        setBoxes(dialog, "", "text");
        dialog->Command2->click();
        // After two refused presses Command4 is still labelled Cancel, and pressing it writes
        // nothing.
        EXPECT_EQ(dialog->Command4->text(), "&Cancel");
        EXPECT_EQ(dialog->result(), 0);
        dialog->Command4->click();
    });
    RunCommand(Cmd::Descriptive);
    EXPECT_EQ(box->Text(), "text");
    // The refusals appear in press order: missing text first, then missing topic.
    EXPECT_EQ(messages(), (QStringList{kDescriptiveTextMessage, kDescriptiveTopicMessage}));
}

TEST_F(DescriptiveTest, DoneWithATopicAndNoTextKeepsTheTopicAsAnItem)
{
    RichTextBox* box = document(QString());
    AnswerNext<Descriptive>([](Descriptive* dialog) {
        setBoxes(dialog, "HTML", "markup");
        dialog->Command1->click();
        setBoxes(dialog, "CSS", "");
        // Ending with a topic and no text accepts the pair and writes an empty DD without a
        // message, although Command1 refuses the same pair.
        dialog->Command4->click();
    });
    RunCommand(Cmd::Descriptive);
    EXPECT_EQ(box->Text(), "\r\n<DL>\r\n     <DT> HTML\r\n          <DD> markup\r\n"
                           "     <DT> CSS\r\n          <DD> \r\n</DL>\r\n");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DescriptiveTest, FormattingButtonsWrapTheTopicSelectionInUpperCaseOnly)
{
    RichTextBox* box = document(QStringLiteral("doc"));
    gTagCaseUpper = 0;
    AnswerNext<Descriptive>([](Descriptive* dialog) {
        dialog->Text2->setPlainText(QStringLiteral("untouched"));
        // With nothing selected in Text1 the button inserts an empty B pair and leaves the caret
        // between the tags, at 3.
        dialog->Command6->click();
        EXPECT_EQ(dialog->Text1->toPlainText(), "<B></B>");
        EXPECT_EQ(dialog->Text1->textCursor().position(), 3);
        EXPECT_FALSE(dialog->Text1->textCursor().hasSelection());

        dialog->Text1->setPlainText(QStringLiteral("a word"));
        QTextCursor cursor = dialog->Text1->textCursor();
        cursor.setPosition(2);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        dialog->Text1->setTextCursor(cursor);
        // Positions 2 to 6 select "word". The wrap keeps the word selected, so a second button
        // nests its tags inside the first pair.
        dialog->Command3->click();
        EXPECT_EQ(dialog->Text1->toPlainText(), "a <I>word</I>");
        EXPECT_EQ(dialog->Text1->textCursor().selectedText(), "word");
        dialog->Command7->click();
        EXPECT_EQ(dialog->Text1->toPlainText(), "a <I><U>word</U></I>");
        EXPECT_EQ(dialog->Text1->textCursor().selectedText(), "word");
        // The buttons act only on Text1, and their tags stay upper case although gTagCaseUpper is
        // 0.
        EXPECT_EQ(dialog->Text2->toPlainText(), "untouched");
        dialog->Command4->click();
    });
    RunCommand(Cmd::Descriptive);
    EXPECT_EQ(box->Text(), "doc");
}

} // namespace
