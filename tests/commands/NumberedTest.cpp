/*
 * Drives the numbered-list command through its dialog, using the list-dialog fixture's document
 * helper and an answer queued with AnswerNext that runs inside the dialog before RunCommand
 * returns. Submit writes the opening OL tag and the first item, Add appends items, and Done or the
 * close box ends the work. Empty items and a start below one are refused with messages. The start
 * box is also checked against its up-down control.
 */
#include "commands/ListDialogFixture.h"
#include "commands/Numbered.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/UpDown.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using NumberedTest = ListDialogFixture;

TEST_F(NumberedTest, SelectionIsTheFirstItemAndStartAddDoneWriteTheListWithoutAnUndoSnapshot)
{
    // Selects SEL (start 7, length 3), so the dialog prefills it as the first item and the list
    // replaces it in place.
    RichTextBox* box = document(QStringLiteral("before SEL after"), 7, 3);
    // The preset undo snapshot and tag mode must come through unchanged, since the list is written
    // without taking a new snapshot.
    gUndoText = QStringLiteral("older snapshot");
    gEditTagMode = 1;
    AnswerNext<Numbered>([](Numbered* dialog) {
        EXPECT_EQ(dialog->fields(), (NumberedListFields{QStringLiteral("SEL"), QStringLiteral("Numbers (default)"),
                                                        QStringLiteral("1")}));
        EXPECT_EQ(dialog->Command2->text(), "&Cancel");
        // Index 1 of the number type box gives TYPE="A" in the written tag, where the default
        // gives TYPE="1".
        dialog->cmbNumberType->setCurrentIndex(1);
        dialog->Text2->setText(QStringLiteral("5"));
        dialog->SubmitOL->click();
        EXPECT_TRUE(dialog->Text1->toPlainText().isEmpty());
        EXPECT_TRUE(dialog->SubmitOL->isHidden());
        EXPECT_EQ(dialog->AddOL->text(), "&Add a List Item");
        EXPECT_EQ(dialog->Command2->text(), "&Done");
        dialog->Text1->setPlainText(QStringLiteral("two"));
        dialog->AddOL->click();
        dialog->Text1->setPlainText(QStringLiteral("three"));
        // Done still writes the pending text three as a last item before closing the list with
        // </OL>.
        dialog->Command2->click();
    });
    RunCommand(Cmd::Numbered);
    EXPECT_EQ(box->Text(), "before \r\n<OL TYPE=\"A\" START=\"5\">\r\n     <LI> SEL\r\n     <LI> two\r\n"
                           "     <LI> three\r\n</OL> after");
    EXPECT_EQ(gUndoText, "older snapshot");
    EXPECT_EQ(gEditTagMode, 1);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(DefaultInstance<Numbered>::loaded());
}

TEST_F(NumberedTest, EmptyItemIsRefusedAndCancelThenWritesNothing)
{
    // Caret at 2 with no selection, so the first item starts empty.
    RichTextBox* box = document(QStringLiteral("text"), 2);
    AnswerNext<Numbered>([](Numbered* dialog) {
        // Submit and Add each refuse the empty item with one message, so two are expected, and the
        // result stays 0 because the dialog is still open.
        dialog->SubmitOL->click();
        dialog->AddOL->click();
        EXPECT_FALSE(dialog->SubmitOL->isHidden());
        EXPECT_EQ(dialog->Command2->text(), "&Cancel");
        EXPECT_EQ(dialog->result(), 0);
        dialog->Command2->click();
    });
    RunCommand(Cmd::Numbered);
    EXPECT_EQ(box->Text(), "text");
    EXPECT_EQ(messages(), QStringList(2, kNumberedItemMessage));
}

TEST_F(NumberedTest, StartBelowOneIsReportedAndTheListStartsWithoutIt)
{
    RichTextBox* box = document(QString());
    AnswerNext<Numbered>([](Numbered* dialog) {
        // A start of 0 draws one message, and the opening tag is then written with no START
        // attribute.
        dialog->Text2->setText(QStringLiteral("0"));
        dialog->Text1->setPlainText(QStringLiteral("one"));
        dialog->SubmitOL->click();
        dialog->close();
    });
    RunCommand(Cmd::Numbered);
    EXPECT_EQ(messages(), QStringList{kStartValueMessage});
    // The close box ends the work with the list left open.
    EXPECT_EQ(box->Text(), "\r\n<OL TYPE=\"1\">\r\n     <LI> one\r\n");
}

TEST_F(NumberedTest, StartBoxKeepsFreeTextAndStepsBetweenZeroAndFifty)
{
    document(QString());
    const NumberedListFields old{QStringLiteral("a\r\nb"), QStringLiteral("Roman"), QStringLiteral("01")};
    AnswerNext<Numbered>([&](Numbered* dialog) {
        EXPECT_EQ(dialog->fields(), old);
        // From 01, stepping down 5 stops at 0; from 49, stepping up 3 stops at 50; typed text such
        // as 1.0 is not corrected.
        dialog->UpDown1->stepBy(-5);
        EXPECT_EQ(dialog->Text2->text(), "0");
        dialog->Text2->setText(QStringLiteral("49"));
        dialog->UpDown1->stepBy(3);
        EXPECT_EQ(dialog->Text2->text(), "50");
        dialog->Text2->setText(QStringLiteral("1.0"));
        EXPECT_EQ(dialog->Text2->text(), "1.0");
        dialog->Command2->click();
    });
    // Fields passed in the command arguments prefill the dialog, as the first check inside the
    // answer shows.
    RunCommand(Cmd::Numbered, CommandArgs{0, old, nullptr});
}

} // namespace
