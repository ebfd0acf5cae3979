/*
 * Tests the text-conversion dialog, which rewrites the selection as a list or a table. The radio
 * options Option1 to Option4 and the delimiter box Text1 interact. Typing a delimiter unticks any
 * option, and a typed delimiter still produces a table when Option4 is clicked afterwards.
 * Command1 converts and Command2 cancels. Each menu action bound to the command opens a freshly
 * filled dialog, and fields passed in CommandArgs prefill it.
 */
#include "commands/Convert.h"
#include "commands/ListDialogFixture.h"
#include "platform/CommandTable.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ConvertTest = ListDialogFixture;

TEST_F(ConvertTest, ListOptionTurnsTheSelectionIntoAnUpperCaseListWithoutAnUndoSnapshot)
{
    // select(3, 10) covers "Dog\r\nCat\r\n": x at 0, CR LF at 1 and 2, Dog at 3 to 5, CR LF at 6
    // and 7, Cat at 8 to 10, CR LF at 11 and 12. Each line becomes an LI, in upper case although
    // gTagCaseUpper is 0, and gEditTagMode keeps its value.
    RichTextBox* box = document(QStringLiteral("x\r\nDog\r\nCat\r\ny"), 3, 10);
    gTagCaseUpper = 0;
    gEditTagMode = 1;
    AnswerNext<Convert>([](Convert* dialog) {
        EXPECT_EQ(dialog->fields(), TextConversionFields{});
        dialog->Option4->click();
        dialog->Command1->click();
    });
    RunCommand(Cmd::Convert);
    EXPECT_EQ(box->Text(), "x\r\n<UL>\r\n<LI>Dog\r\n<LI>Cat\r\n</UL>y");
    EXPECT_EQ(gUndoText, QString());
    EXPECT_EQ(gEditTagMode, 1);
}

TEST_F(ConvertTest, CommaTableKeepsTheLastRowOfASelectionEndingInTheDelimiter)
{
    // The text ends in the delimiter, so the second row gets an empty last cell rather than losing
    // it. Rows are TR lines with tab-indented TD cells.
    RichTextBox* box = document(QStringLiteral("a,b\r\nc,"));
    box->select(0, box->TextLength());
    AnswerNext<Convert>([](Convert* dialog) {
        dialog->Option4->click();
        // Option3 and Option4 are radio buttons, so ticking one unticks the other.
        dialog->Option3->click();
        EXPECT_FALSE(dialog->Option4->isChecked());
        dialog->Command1->click();
    });
    RunCommand(Cmd::Convert);
    EXPECT_EQ(box->Text(), "<TABLE>\r\n\t<TR>\r\n\t\t<TD>a</TD>\r\n\t\t<TD>b</TD></TR>\r\n"
                           "\t<TR>\r\n\t\t<TD>c</TD>\r\n\t\t<TD></TD></TR>\r\n</TABLE>");
}

TEST_F(ConvertTest, TypingADelimiterClearsTheOptionsAndWinsOverTheListOption)
{
    RichTextBox* box = document(QStringLiteral("1;2"), 0, 3);
    AnswerNext<Convert>([](Convert* dialog) {
        dialog->Option1->click();
        dialog->Text1->setText(QStringLiteral(";"));
        EXPECT_FALSE(dialog->Option1->isChecked());
        dialog->Option4->click();
        // The fields report both the List option and ";", yet the conversion below writes a table
        // because the delimiter wins.
        EXPECT_EQ(dialog->fields(), (TextConversionFields{ConversionOption::List, QStringLiteral(";")}));
        dialog->Command1->click();
    });
    RunCommand(Cmd::Convert);
    EXPECT_EQ(box->Text(), "<TABLE>\r\n\t<TR>\r\n\t\t<TD>1</TD>\r\n\t\t<TD>2</TD></TR>\r\n</TABLE>");
}

TEST_F(ConvertTest, NoOptionIsRefusedAndCancelWritesNothing)
{
    RichTextBox* box = document(QStringLiteral("Dog Cat"), 0, 7);
    AnswerNext<Convert>([](Convert* dialog) {
        // Pressing Command1 with nothing chosen shows kSelectAnOptionMessage once and keeps the
        // dialog open.
        dialog->Command1->click();
        EXPECT_EQ(dialog->result(), 0);
        dialog->Option1->click();
        dialog->Command2->click();
    });
    RunCommand(Cmd::Convert);
    EXPECT_EQ(box->Text(), "Dog Cat");
    EXPECT_EQ(messages(), QStringList{kSelectAnOptionMessage});
}

TEST_F(ConvertTest, EachMenuItemOpensTheSameDialogFresh)
{
    Form2* form = NewDocument();
    // The three menu actions are looked up by object name. Each must open the dialog with empty
    // fields even though the previous run typed a delimiter.
    for (const char* item : {"mnuListCnvrt", "TblCnvrt", "HTMLCnvrt"}) {
        AnswerNext<Convert>([](Convert* dialog) {
            EXPECT_EQ(dialog->fields(), TextConversionFields{});
            dialog->Text1->setText(QStringLiteral("|"));
            dialog->Command2->click();
        });
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    // An empty handler queue shows that a dialog consumed each queued answer.
    EXPECT_TRUE(Fakes().modal->handlers.empty());
}

TEST_F(ConvertTest, FieldsGivenToTheCommandPrefillIt)
{
    document(QString());
    const TextConversionFields old{ConversionOption::List, QStringLiteral("::")};
    AnswerNext<Convert>([&](Convert* dialog) {
        EXPECT_EQ(dialog->fields(), old);
        dialog->Command2->click();
    });
    RunCommand(Cmd::Convert, CommandArgs{0, old, nullptr});
}

} // namespace
