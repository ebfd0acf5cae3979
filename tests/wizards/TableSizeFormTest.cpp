/*
 * Drives the table size dialog end to end through the fixture's command runner. Each test queues a
 * lambda for the next TableSizeForm (and sometimes the HTMLTable grid) with AnswerNext, then runs
 * Cmd::TableSizeForm; the lambda works the dialog while it is open, and the assertions after
 * RunCommand check what it left behind. The BeginnerTableWizard setting under Miscellaneous picks
 * step pages or the one-page layout at each opening. The message box fake collects every refusal
 * text in order. Finishing through the grid writes the table into the document's RichTextBox1,
 * while closing or refusing shows no grid.
 */
#include "wizards/TableSizeForm.h"

#include "TableWizardFixture.h"

#include "platform/CommandTable.h"
#include "settings/SettingsStore.h"
#include "settings/UpDown.h"
#include "wizards/TableColorSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TableSizeFormTest : public TableWizardFixture {
protected:
    // Stores "off", one of the values that give the one-page layout; it must run before RunCommand
    // because the setting is read when the dialog opens.
    static void useOnePage() { SaveSetting("Miscellaneous", "BeginnerTableWizard", "off"); }
    // Looks in the modal fake's record of shown forms, so it tells whether a finish went on to
    // open the cell grid.
    static bool gridShown() { return Fakes().modal->shown.contains("HTMLTable"); }
};

TEST_F(TableSizeFormTest, TheSettingChoosesStepPagesOrOnePageAtEveryOpening)
{
    struct Case {
        const char* stored; // nullptr: no key
        bool stepPages;
    };
    // A missing key, "on" and an empty value give step pages, while "off", "On" and "ON" all give
    // the one page, so only the exact lower-case "on" keeps step pages besides the empty and
    // missing cases.
    const Case cases[] = {{nullptr, true}, {"on", true}, {"", true}, {"off", false}, {"On", false}, {"ON", false}};
    for (const Case& c : cases) {
        // The nullptr case comes first so it runs before any case has written the key; each later
        // case overwrites the key before its own opening, proving the setting is reread every
        // time.
        if (c.stored)
            SaveSetting("Miscellaneous", "BeginnerTableWizard", c.stored);
        AnswerNext<TableSizeForm>([&](TableSizeForm* form) {
            EXPECT_EQ(form->stepPages(), c.stepPages) << (c.stored ? c.stored : "(none)");
            EXPECT_EQ(form->Picture5->isHidden(), c.stepPages);
            EXPECT_EQ(form->Picture1->isVisibleTo(form), c.stepPages);
            EXPECT_EQ(form->Label24->isVisibleTo(form), c.stepPages);
            if (c.stepPages) {
                EXPECT_EQ(form->Label24->text(), "Step 1");
                // Step-page defaults: the border size box starts at "0" and holds 11 entries,
                // Combo3 holds 10.
                EXPECT_EQ(form->cmbBorderSize->currentText(), "0");
                EXPECT_EQ(form->cmbBorderSize->count(), 11);
                EXPECT_EQ(form->Combo3->count(), 10);
            } else {
                // One-page defaults: these stay disabled until the border box or caption text
                // turns them on, as the border test below shows.
                EXPECT_FALSE(form->Text13->isEnabled());
                EXPECT_FALSE(form->Option3->isEnabled());
                EXPECT_EQ(form->Combo5->itemText(9), "100%");
                EXPECT_EQ(form->Combo2->currentText(), "");
            }
        });
        RunCommand(Cmd::TableSizeForm);
    }
}

TEST_F(TableSizeFormTest, LeavingStepOneChecksRowsThenColumns)
{
    AnswerNext<TableSizeForm>([](TableSizeForm* form) {
        // Rows are checked before columns: "abc" with empty columns reports only the rows message
        // and clears the rows box.
        form->Text9->setText("abc");
        form->Text10->setText("");
        form->Command7->click();
        EXPECT_EQ(form->currentStep(), 1);
        EXPECT_EQ(form->Text9->text(), "");
        form->Text9->setText("3");
        // Valid rows with empty columns still keep the form on step 1, now with the columns
        // message.
        form->Command7->click();
        EXPECT_EQ(form->currentStep(), 1);
        form->Text10->setText("4");
        form->Command7->click();
        EXPECT_EQ(form->currentStep(), 2);
        EXPECT_EQ(form->Label24->text(), "Step 2");
        EXPECT_EQ(form->Label25->text(), "The following properties are optional.");
        // Each forward button moves one page, so two clicks reach step 4, and three back buttons
        // return to step 1, where Label25 is emptied again.
        form->Command3->click();
        form->Command4->click();
        EXPECT_EQ(form->currentStep(), 4);
        form->Command5->click();
        form->Command6->click();
        form->Command8->click();
        EXPECT_EQ(form->currentStep(), 1);
        EXPECT_EQ(form->Label25->text(), "");
    });
    RunCommand(Cmd::TableSizeForm);
    // Exactly two messages: one from the "abc" click and one from the empty-columns click; the
    // third click passed silently.
    EXPECT_EQ(messages(), QStringList({"Enter a number between 1 and 100 for table rows.",
                                       "Enter a number between 1 and 100 for table columns."}));
    // No finish button was pressed, so the grid never opened.
    EXPECT_FALSE(gridShown());
}

TEST_F(TableSizeFormTest, TypingMoreThanOneHundredIsRefusedAtOnce)
{
    AnswerNext<TableSizeForm>([](TableSizeForm* form) {
        // Typing "10" then "1" makes 101, which is refused at the keystroke: the box is cleared
        // and a message is shown at once.
        QTest::keyClicks(form->Text9, "10");
        EXPECT_TRUE(messages().isEmpty());
        QTest::keyClicks(form->Text9, "1");
        EXPECT_EQ(form->Text9->text(), "");
        QTest::keyClicks(form->Text10, "100");
        EXPECT_EQ(form->Text10->text(), "100");
        // setText triggers the same check as typing, so "250" is cleared and adds the columns
        // message.
        form->Text10->setText("250");
        EXPECT_EQ(form->Text10->text(), "");
        form->Text9->setText("48");
        // The result is 50, not 53, so stepping does not simply add 5 to the typed 48.
        form->UpDown1->stepBy(5);
        EXPECT_EQ(form->Text9->text(), "50");
    });
    RunCommand(Cmd::TableSizeForm);
    // Step pages word the typing refusal "for the number of table rows", unlike step one's "for
    // table rows".
    EXPECT_EQ(messages(), QStringList({"Enter a number between 1 and 100 for the number of table rows.",
                                       "Enter a number between 1 and 100 for the number of table columns."}));
}

TEST_F(TableSizeFormTest, OnePageTypingLimitSetsOneHundredAndContinueRefusesAboveFifty)
{
    useOnePage();
    AnswerNext<TableSizeForm>([](TableSizeForm* form) {
        // Typing up to 100 is allowed on the one page; the limit of 50 is only applied when
        // Command9 continues.
        QTest::keyClicks(form->Text12, "75");
        EXPECT_TRUE(messages().isEmpty());
        form->Command9->click();
        EXPECT_EQ(messages().value(0), "The maximum number of table rows is 50.");
        // Unlike step pages, an over-limit entry here is replaced by 100 instead of being cleared,
        // along with a message.
        QTest::keyClicks(form->Text11, "150");
        EXPECT_EQ(form->Text11->text(), "100");
        EXPECT_EQ(messages().value(1), "Enter a number between 1 and 100 for the number of table columns.");
        // A negative count is refused on continue with the 1-to-50 range message.
        form->Text12->setText("-4");
        form->Command9->click();
        EXPECT_EQ(messages().value(2), "Enter a number between 1 and 50 for table rows.");
        EXPECT_FALSE(form->table());
        // Command2 closes the dialog without a finish, so no grid follows.
        form->Command2->click();
    });
    RunCommand(Cmd::TableSizeForm);
    EXPECT_FALSE(gridShown());
}

TEST_F(TableSizeFormTest, CaptionTextDecidesTheLocationBox)
{
    AnswerNext<TableSizeForm>([](TableSizeForm* form) {
        EXPECT_FALSE(form->cmbCaptionLocation->isEnabled());
        // Any caption text enables the location box and selects "Above the table".
        form->Text1->setText("P");
        EXPECT_TRUE(form->cmbCaptionLocation->isEnabled());
        EXPECT_EQ(form->cmbCaptionLocation->currentText(), "Above the table");
        form->cmbCaptionLocation->setCurrentIndex(1);
        // Editing the caption again resets the location to "Above the table", even after index 1
        // was chosen.
        form->Text1->setText("Pr");
        EXPECT_EQ(form->cmbCaptionLocation->currentText(), "Above the table");
        // Clearing the caption disables the box and empties its selection.
        form->Text1->clear();
        EXPECT_FALSE(form->cmbCaptionLocation->isEnabled());
        EXPECT_EQ(form->cmbCaptionLocation->currentText(), "");
    });
    RunCommand(Cmd::TableSizeForm);
}

TEST_F(TableSizeFormTest, BorderSizeAndBorderBoxEnableTheBorderColours)
{
    AnswerNext<TableSizeForm>([](TableSizeForm* form) {
        EXPECT_FALSE(form->Text5->isEnabled());
        // " 2 " counts as above zero despite its spaces, enabling all seven border colour widgets.
        form->cmbBorderSize->setEditText(" 2 ");
        for (QWidget* w : std::initializer_list<QWidget*>{form->Text5, form->Text7, form->Text8, form->Label16,
                                                          form->Label18, form->Label11, form->Label13})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        form->cmbBorderSize->setEditText("0");
        EXPECT_FALSE(form->Text7->isEnabled());
        // Picking a list entry enables the colours just as typing does.
        form->cmbBorderSize->setCurrentIndex(4);
        EXPECT_TRUE(form->Text8->isEnabled());
    });
    RunCommand(Cmd::TableSizeForm);

    useOnePage();
    AnswerNext<TableSizeForm>([](TableSizeForm* form) {
        EXPECT_TRUE(form->Text17->isEnabled());
        EXPECT_FALSE(form->Text18->isEnabled());
        // On the one page, Check2 toggles the border colour fields, while Text17 stays enabled
        // either way.
        form->Check2->click();
        for (QWidget* w : std::initializer_list<QWidget*>{form->Text13, form->Text18, form->Text20, form->Label31,
                                                          form->Label33, form->Label36, form->Label38})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        form->Check2->click();
        EXPECT_FALSE(form->Text13->isEnabled());
        EXPECT_FALSE(form->Text19->isEnabled());
        EXPECT_TRUE(form->Text17->isEnabled());
        // Caption text in Text16 enables Option4, and clearing it disables Option4 again.
        form->Text16->setText("x");
        EXPECT_TRUE(form->Option4->isEnabled());
        form->Text16->clear();
        EXPECT_FALSE(form->Option4->isEnabled());
    });
    RunCommand(Cmd::TableSizeForm);
}

TEST_F(TableSizeFormTest, SwatchPicksAColourIntoItsBoxAndACancelChangesNothing)
{
    // The first colour answer is a pick and the nullopt second answer is a cancelled picker.
    Fakes().fileDialogs->colorAnswers = {0x0080FF, std::nullopt};
    AnswerNext<TableSizeForm>([](TableSizeForm* form) {
        form->Label15->click();
        // The answer 0x0080FF is shown as FF8000 with red FF and blue 00, so the picker value
        // holds red in its low byte.
        EXPECT_EQ(form->Text4->text(), "FF8000");
        EXPECT_EQ(form->Label15->color(), QColor(0xFF, 0x80, 0x00));
        // The cancelled pick leaves both the box text and the swatch colour as they were.
        form->Label15->click();
        EXPECT_EQ(form->Text4->text(), "FF8000");
        EXPECT_EQ(form->Label15->color(), QColor(0xFF, 0x80, 0x00));
    });
    RunCommand(Cmd::TableSizeForm);
}

TEST_F(TableSizeFormTest, ClosingWithoutAFinishMakesNoTableAndShowsNoGrid)
{
    AnswerNext<TableSizeForm>([](TableSizeForm* form) {
        form->Text9->setText("2");
        // Rejecting after typing rows still leaves no table.
        form->reject();
        EXPECT_FALSE(form->table());
    });
    RunCommand(Cmd::TableSizeForm);
    EXPECT_FALSE(gridShown());
    // The dialog's default instance is unloaded after it closes.
    EXPECT_FALSE(DefaultInstance<TableSizeForm>::loaded());
}

TEST_F(TableSizeFormTest, StepPagesFinishThroughTheGridWritesTheTable)
{
    // An empty document with the caret at 0, so the written table is the whole text.
    Form2* form = documentWith("", 0);
    AnswerNext<TableSizeForm>([](TableSizeForm* size) {
        size->Text9->setText("2");
        size->Text10->setText("2");
        size->Command7->click();
        size->Text1->setText("Fruit");
        size->cmbBorderSize->setEditText("1");
        size->Command3->click();
        size->Combo3->setEditText("50%");
        size->Command4->click();
        size->Text5->setText("00FF00");
        // Command1 finishes; the 2 by 2 request comes back as counters of 3, the size plus one.
        size->Command1->click();
        ASSERT_TRUE(size->table());
        EXPECT_EQ(size->table()->rows, 3);
        EXPECT_EQ(size->table()->cols, 3);
    });
    AnswerNext<HTMLTable>([](HTMLTable* grid) {
        // The grid opens at 2 by 2, one less than the counters in the dialog's table.
        EXPECT_EQ(grid->table().rows, 2);
        EXPECT_EQ(grid->table().cols, 2);
        grid->setCellText(1, 1, "a");
        grid->setCellText(1, 2, "b");
        grid->setCellText(2, 1, "c");
        grid->setCellText(2, 2, "d");
        grid->Command1->click();
    });
    RunCommand(Cmd::TableSizeForm);
    // Border 1, width 50%, border colour from Text5 and a Top caption, in upper case, ending with
    // one line break per row after the table.
    EXPECT_EQ(form->RichTextBox1->Text(),
              "<TABLE BORDER=\"1\" WIDTH=\"50%\" BORDERCOLOR=\"#00FF00\">\r\n<CAPTION ALIGN=\"Top\">Fruit</CAPTION>\r\n"
              "\t<TR>\r\n\t\t<TD>a</TD>\r\n\t\t<TD>b</TD></TR>\r\n"
              "\t<TR>\r\n\t\t<TD>c</TD>\r\n\t\t<TD>d</TD></TR>\r\n</TABLE>\r\n\r\n");
    EXPECT_FALSE(DefaultInstance<HTMLTable>::loaded());
    EXPECT_FALSE(DefaultInstance<TableSizeForm>::loaded());
}

TEST_F(TableSizeFormTest, OnePageFinishWithEmptySizesOpensATenByTenGrid)
{
    useOnePage();
    // Lower-case tags, yet the one-page caption below stays upper case.
    gTagCaseUpper = 0;
    Form2* form = documentWith("", 0);
    AnswerNext<TableSizeForm>([](TableSizeForm* size) {
        // The ticked border box with no size gives the bare "border" attribute.
        size->Check2->click();
        size->Text16->setText("Sums");
        // Option3 gives the caption ALIGN="Top".
        size->Option3->setChecked(true);
        size->Command9->click();
    });
    AnswerNext<HTMLTable>([](HTMLTable* grid) {
        EXPECT_EQ(grid->table().rows, 10);
        EXPECT_EQ(grid->table().cols, 10);
        grid->Command1->click();
    });
    RunCommand(Cmd::TableSizeForm);
    const QStringList lines = form->RichTextBox1->Text().split("\r\n");
    EXPECT_EQ(lines.value(0), "<table border>");
    EXPECT_EQ(lines.value(1), "<CAPTION ALIGN=\"Top\">Sums</CAPTION>");
    // Each row's last cell carries "</tr>" on its line, so only 9 of 10 cells per row match: 10
    // rows times 9 is 90.
    EXPECT_EQ(lines.count("\t<tr>"), 10);
    EXPECT_EQ(lines.count("\t\t<td></td>"), 90);
}

} // namespace
