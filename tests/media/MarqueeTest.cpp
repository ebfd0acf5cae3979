/*
 * Drives the marquee dialog through the Marquee command and checks the markup written into
 * RichTextBox1, the undo text in gUndoText, and what the dialog refuses. Each test queues a
 * handler with AnswerNext before RunCommand, so the handler runs while the dialog is open. The
 * handler sets widgets and reads fields(), then closes the dialog with Command1, which writes the
 * element, or Command2, which writes nothing. Setting gTagCaseUpper to 0 switches the output to
 * lower case.
 */
#include "media/Marquee.h"
#include "media/MediaFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/UpDown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using MarqueeTest = MediaFixture;

TEST_F(MarqueeTest, TheSelectionBecomesTheTextWithItsLineBreaks)
{
    // The selection starts at offset 2 and spans 9 characters. In "a Big\r\nNews b" that is "Big"
    // (3), CR LF (2) and "News" (4), so the dialog opens with that text, line break included.
    Form2* form = savedDocument(QStringLiteral("a Big\r\nNews b"), 2, 9);
    AnswerNext<Marquee>([](Marquee* d) {
        EXPECT_EQ(d->fields().text, "Big\r\nNews");
        // With nothing chosen, no direction option is checked and no list has an item. The written
        // tag still carries DIRECTION="RIGHT", so right is what an unchecked Option1 yields.
        EXPECT_FALSE(d->Option1->isChecked() || d->Option2->isChecked());
        EXPECT_EQ(d->Combo1->currentIndex(), -1);
        EXPECT_EQ(d->Combo2->currentIndex(), -1);
        EXPECT_EQ(d->Combo3->currentText(), "");
        d->Command1->click();
    });
    RunCommand(Cmd::Marquee);
    EXPECT_EQ(form->RichTextBox1->Text(), "a <MARQUEE DIRECTION=\"RIGHT\">Big\r\nNews</MARQUEE> b");
    // The undo text holds the document as it was before the marquee replaced the selection.
    EXPECT_EQ(gUndoText, "a Big\r\nNews b");
}

TEST_F(MarqueeTest, EveryChoiceInLowerCase)
{
    Form2* form = untitledDocument();
    gTagCaseUpper = 0;
    // Clicking Label14 opens the colour chooser, and it answers with this queued value.
    Fakes().fileDialogs->colorAnswers.push_back(0xAA00FF); // red FF, green 00, blue AA
    AnswerNext<Marquee>([](Marquee* d) {
        d->Text1->setPlainText(QStringLiteral("Big News"));
        d->Option1->setChecked(true);
        QTest::mouseClick(d->Label14, Qt::LeftButton);
        // The box shows the chosen colour as red, green, blue hex digits, and the Label14 swatch
        // is painted with the same colour.
        EXPECT_EQ(d->Text4->text(), "FF00AA");
        EXPECT_EQ(d->Label14->palette().color(QPalette::Window), QColor(255, 0, 170));
        // The list entries carry a "(Default)" suffix that the written attribute drops, as
        // align=bottom below shows.
        d->Combo1->setCurrentText(QStringLiteral("Bottom(Default)"));
        d->Combo2->setCurrentText(QStringLiteral("Alternate"));
        d->Combo3->setCurrentText(QStringLiteral("Infinite"));
        d->Text3->setText(QStringLiteral("80%"));
        d->Text8->setText(QStringLiteral("6"));
        d->Command1->click();
    });
    RunCommand(Cmd::Marquee);
    // In lower case every name and value is lowered, the colour included. The attributes appear in
    // a fixed order, with bgcolor after scrollamount.
    EXPECT_EQ(form->RichTextBox1->Text(), "<marquee direction=\"left\" align=bottom behavior=alternate loop=infinite "
                                          "width=\"80%\" scrollamount=\"6\" bgcolor=\"#ff00aa\">Big News</marquee>");
}

TEST_F(MarqueeTest, AnEmptiedOrNoneLoopBoxWritesNoLoop)
{
    Form2* form = untitledDocument();
    AnswerNext<Marquee>([](Marquee* d) {
        d->Text1->setPlainText(QStringLiteral("T"));
        // A value typed into the loop box reaches fields() as typed. Emptying the box again leaves
        // the loop attribute out.
        d->Combo3->setEditText(QStringLiteral("5"));
        EXPECT_EQ(d->fields().loop, "5");
        d->Combo3->setEditText(QString());
        d->Command1->click();
    });
    RunCommand(Cmd::Marquee);
    AnswerNext<Marquee>([](Marquee* d) {
        d->Text1->setPlainText(QStringLiteral("U"));
        // "None" in the loop and align lists writes neither attribute, just as an empty box does.
        d->Combo3->setCurrentText(QStringLiteral("None"));
        d->Combo1->setCurrentText(QStringLiteral("None"));
        d->Command1->click();
    });
    RunCommand(Cmd::Marquee);
    // Both runs insert at the caret of the untitled document, so the second marquee directly
    // follows the first.
    EXPECT_EQ(form->RichTextBox1->Text(),
              "<MARQUEE DIRECTION=\"RIGHT\">T</MARQUEE><MARQUEE DIRECTION=\"RIGHT\">U</MARQUEE>");
}

TEST_F(MarqueeTest, NoTextRefusesAndKeepsEverySetting)
{
    // The selection is empty at offset 1, so the dialog opens with no text to marquee.
    Form2* form = savedDocument(QStringLiteral("x"), 1, 0);
    AnswerNext<Marquee>([&](Marquee* d) {
        d->Option1->setChecked(true);
        d->Text6->setText(QStringLiteral("4"));
        d->Combo2->setCurrentText(QStringLiteral("Slide"));
        // Snapshot of every setting, taken so the refusal can be shown to keep them all.
        const MarqueeFields before = d->fields();
        d->Command1->click();
        EXPECT_EQ(messages(), QStringList{"Please enter text to be marqueed in the box below."});
        // A result of 0 means the refusal left the dialog open. Focus goes back to Text1, where
        // the missing text belongs.
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(d->fields(), before);
        EXPECT_EQ(d->focusWidget(), d->Text1);
        d->Command2->click();
    });
    RunCommand(Cmd::Marquee);
    EXPECT_EQ(form->RichTextBox1->Text(), "x");
    // The undo text still matches the untouched document.
    EXPECT_EQ(gUndoText, "x");
}

TEST_F(MarqueeTest, ACancelledColourLeavesTheBoxAndTheSpinsKeepTheirRanges)
{
    untitledDocument();
    AnswerNext<Marquee>([](Marquee* d) {
        d->Text4->setText(QStringLiteral("123456"));
        const QColor swatch = d->Label14->palette().color(QPalette::Window);
        QTest::mouseClick(d->Label14, Qt::LeftButton); // the colour dialog answers Cancel
        EXPECT_EQ(d->Text4->text(), "123456");
        EXPECT_EQ(d->Label14->palette().color(QPalette::Window), swatch);
        // A step of five down leaves Text8 at 1, so UpDown3 stops at 1.
        d->UpDown3->stepBy(-5);
        EXPECT_EQ(d->Text8->text(), "1");
        d->Text7->setText(QStringLiteral("0"));
        // With Text7 at 0, a step down keeps it at 0, so UpDown2 goes no lower than 0.
        d->UpDown2->stepBy(-1);
        EXPECT_EQ(d->Text7->text(), "0");
        d->Command2->click();
    });
    RunCommand(Cmd::Marquee);
    // The one recorded dialog call is the colour chooser opened by the Label14 click.
    EXPECT_EQ(Fakes().fileDialogs->calls.size(), 1);
}

} // namespace
