/*
 * Tests the bulleted-list dialog through ListDialogFixture, whose document(text, start, length)
 * sets the box text and selection. A script queued with AnswerNext fills Text1 and presses
 * buttons. Command1 starts a list, Command2 adds an item and Command4 ends the dialog, so items
 * build up across presses while the dialog stays open. The tests check the written list, its
 * bullet shape and tag case, the refusal of an empty item, and that ending clears gEditTagMode
 * without an undo snapshot.
 */
#include "commands/Bulleted.h"
#include "commands/ListDialogFixture.h"
#include "platform/CommandTable.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using BulletedTest = ListDialogFixture;

TEST_F(BulletedTest, ThreeItemsMakeASquareListAndClosingEndsEditTagMode)
{
    // Caret 3 sits right after "<P>", so the list goes in there and "end" follows its closing tag.
    RichTextBox* box = document(QStringLiteral("<P>end"), 3);
    gTagCaseUpper = 0;
    gEditTagMode = 1;
    AnswerNext<Bulleted>([](Bulleted* dialog) {
        EXPECT_EQ(dialog->fields(), BulletedListFields{});
        dialog->Option3->setChecked(true);
        dialog->Text1->setPlainText(QStringLiteral("one"));
        dialog->Command1->click();
        dialog->Text1->setPlainText(QStringLiteral("two"));
        dialog->Command2->click();
        dialog->Text1->setPlainText(QStringLiteral("three"));
        dialog->Command4->click();
    });
    RunCommand(Cmd::Bulleted);
    // Items are indented by five blanks and lines end in CR LF. Option3 gives the square type,
    // written in lower case because gTagCaseUpper is 0.
    EXPECT_EQ(box->Text(),
              "<P>\r\n<ul type=square>\r\n     <li> one\r\n     <li> two\r\n     <li> three\r\n</ul>end");
    // No undo snapshot is taken for the list.
    EXPECT_EQ(gUndoText, QString());
    EXPECT_EQ(gEditTagMode, 0);
}

TEST_F(BulletedTest, DoubleClickOnTheBackgroundClearsTheShape)
{
    RichTextBox* box = document(QString());
    AnswerNext<Bulleted>([](Bulleted* dialog) {
        dialog->Option2->setChecked(true);
        // A double-click at (2, 2) lands on the dialog's background rather than on a control, and
        // clears whichever shape option was ticked.
        QTest::mouseDClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(dialog->fields().shape, BulletShape::None);
        dialog->Text1->setPlainText(QStringLiteral("x"));
        dialog->Command1->click();
        dialog->Command4->click();
    });
    RunCommand(Cmd::Bulleted);
    // With no shape and the default tag case the list is a plain upper-case UL, framed by line
    // ends in the empty document.
    EXPECT_EQ(box->Text(), "\r\n<UL>\r\n     <LI> x\r\n</UL>\r\n");
}

TEST_F(BulletedTest, AddingToAnExistingListWritesNoTagsAndARefusalKeepsTheState)
{
    // Caret 6 lies between "<UL>\r\n" and "</UL>", inside an existing list, so the dialog only
    // adds items and writes no list tags.
    RichTextBox* box = document(QStringLiteral("<UL>\r\n</UL>"), 6);
    AnswerNext<Bulleted>([](Bulleted* dialog) {
        dialog->Text1->setPlainText(QStringLiteral("added"));
        dialog->Command2->click();
        // Once an item is added to the existing list, Command2 and Command4 are relabelled and
        // Command1 is hidden.
        EXPECT_EQ(dialog->Command2->text(), "&Add to Existing List");
        EXPECT_EQ(dialog->Command4->text(), "&Done");
        EXPECT_TRUE(dialog->Command1->isHidden());
        dialog->Command2->click(); // empty: refused
        EXPECT_EQ(dialog->result(), 0);
        dialog->Text1->setPlainText(QStringLiteral("last"));
        dialog->Command4->click();
    });
    RunCommand(Cmd::Bulleted);
    EXPECT_EQ(messages(), QStringList{kBulletedItemMessage});
    // The last item comes without a trailing line end, directly before the existing </UL>.
    EXPECT_EQ(box->Text(), "<UL>\r\n     <LI> added\r\n     <LI> last</UL>");
}

TEST_F(BulletedTest, CancelWritesNothing)
{
    RichTextBox* box = document(QStringLiteral("keep me"), 0, 4);
    gEditTagMode = 1;
    AnswerNext<Bulleted>([](Bulleted* dialog) {
        // With length 4 the selected "keep" prefills the item box, yet Command4 here writes
        // nothing.
        EXPECT_EQ(dialog->fields().item, "keep");
        dialog->Option1->setChecked(true);
        dialog->Command4->click();
    });
    RunCommand(Cmd::Bulleted);
    EXPECT_EQ(box->Text(), "keep me");
    EXPECT_EQ(gEditTagMode, 0);
}

} // namespace
