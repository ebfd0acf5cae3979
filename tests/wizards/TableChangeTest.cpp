/*
 * Checks the cell properties dialog frmTableChange and the validation rule TableChangeRefusal
 * behind its OK button. The fixture opens a grid on its shared table. Each test queues a handler
 * with AnswerNext and then triggers the grid's action, which shows the dialog modally for that
 * handler to fill in. Accepted values are written to every selected cell. A size change resizes
 * the table, asking first when rows or columns would be lost.
 */
#include "wizards/frmTableChange.h"

#include "TableWizardFixture.h"

#include "wizards/TableColorSwatch.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The messages are compared byte for byte with what the dialog shows.
const QString kSizeMessage = "Enter a number between 1 and 100 for the number of table rows or columns.";
const QString kSpanMessage =
    "Row or column span cannot be larger than the total number of rows or columns in the table.";

TEST(TableChangeRefusal, SizesFromOneToOneHundredAndSpansWithinTheTable)
{
    struct Case {
        const char* rows;
        const char* cols;
        const char* rowSpan;
        const char* colSpan;
        QString refusal;
    };
    // Sizes must be numbers from 1 to 100, and the size check comes before the span check. An
    // empty span is not checked. A span equal to its dimension is allowed, as in 3 and 4 with
    // spans 3 and 4, while 4 rows of span on 3 rows is refused.
    const Case cases[] = {
        {"3", "4", "", "", ""},
        {"100", "1", "", "", ""},
        {"3", "4", "3", "4", ""},
        {"", "4", "", "", kSizeMessage},
        {"0", "4", "", "", kSizeMessage},
        {"3", "101", "", "", kSizeMessage},
        {"3", "4", "4", "", kSpanMessage},
        {"3", "4", "", "5", kSpanMessage},
        {"50", "50", "", "50", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableChangeRefusal(c.rows, c.cols, c.rowSpan, c.colSpan), c.refusal)
            << c.rows << " " << c.cols << " " << c.rowSpan << " " << c.colSpan;
}

class TableChangeTest : public TableWizardFixture {
protected:
    // Opens the cell properties from the grid and lets handler answer them.
    template <typename Handler>
    static void change(HTMLTable* grid, Handler handler)
    {
        // The handler must be queued before the trigger, because the trigger does not return until
        // the modal dialog closes.
        AnswerNext<frmTableChange>(handler);
        grid->ChangeSize->trigger();
    }
};

TEST_F(TableChangeTest, RefusalsKeepTheDialogOpenAndChangeNothing)
{
    HTMLTable* grid = openGrid(3, 3);
    change(grid, [](frmTableChange* d) {
        EXPECT_EQ(d->txtRow->text(), "3");
        EXPECT_EQ(d->txtCol->text(), "3");
        // Row 0 is refused for size alone, even with a row span set. The dialog stays open, and
        // its result stays 0.
        d->txtRow->setText("0");
        d->txtRowSpan->setText("2");
        d->cmdOK->click();
        EXPECT_EQ(d->result(), 0);
        d->txtRow->setText("3");
        // With rows back at 3, a column span of 4 on 3 columns is refused for span.
        d->txtColSpan->setText("4");
        d->cmdOK->click();
        EXPECT_EQ(d->result(), 0);
        d->cmdCancel->click();
    });
    // Each refused click shows one message. After Cancel, the row span typed in the box never
    // reaches the table.
    EXPECT_EQ(messages(), QStringList({kSizeMessage, kSpanMessage}));
    EXPECT_EQ(table.cells(1, 1).rowSpan, "");
    EXPECT_EQ(table.rows, 3);
}

TEST_F(TableChangeTest, PropertiesGoToEverySelectedCell)
{
    HTMLTable* grid = openGrid(3, 3);
    grid->selectBlock(1, 1, 2, 2);
    // The queued colour becomes the text "FF0000", so the box shows the chosen value with its
    // bytes in reverse order.
    Fakes().fileDialogs->colorAnswers = {0x0000FF};
    change(grid, [](frmTableChange* d) {
        d->txtRowSpan->setText("2");
        d->cmbHorizAlign->setCurrentText("center");
        d->cmbVertAlign->setCurrentText("bottom");
        d->picBorderHighlight->click();
        EXPECT_EQ(d->txtBorderHighlight->text(), "FF0000");
        d->txtBackgroundColor->setText("ffff00");
        d->cmdOK->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
    });
    // Every cell of the 2-by-2 block gets each box that was set. The untouched column span stays
    // empty, and cell 3,3 outside the block is left alone.
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            EXPECT_EQ(table.cells(r, c).rowSpan, "2");
            EXPECT_EQ(table.cells(r, c).align, "center");
            EXPECT_EQ(table.cells(r, c).vAlign, "bottom");
            EXPECT_EQ(table.cells(r, c).borderLight, "FF0000");
            EXPECT_EQ(table.cells(r, c).bgColor, "ffff00");
            EXPECT_EQ(table.cells(r, c).colSpan, "");
        }
    }
    EXPECT_EQ(table.cells(3, 3).align, "");

    // Reopened on one cell, the boxes show its values; emptying one removes that attribute only.
    grid->setCurrentCell(2, 2);
    change(grid, [](frmTableChange* d) {
        // Opened on a single cell, the dialog loads that cell's stored values into its boxes.
        EXPECT_EQ(d->properties(), (CellProperties{"2", "", "center", "bottom", "ffff00", "", "FF0000", ""}));
        // Index 0 is the empty choice. Picking it removes the alignment from cell 2,2 only and
        // keeps its other attributes.
        d->cmbHorizAlign->setCurrentIndex(0);
        d->cmdOK->click();
    });
    EXPECT_EQ(table.cells(2, 2).align, "");
    EXPECT_EQ(table.cells(2, 2).bgColor, "ffff00");
    EXPECT_EQ(table.cells(1, 1).align, "center");
}

TEST_F(TableChangeTest, BoxesLeftAloneKeepEachCellsOwnValue)
{
    HTMLTable* grid = openGrid(2, 2);
    table.cells(1, 1).bgColor = "111111";
    table.cells(1, 2).bgColor = "222222";
    grid->selectBlock(1, 1, 1, 2);
    change(grid, [](frmTableChange* d) {
        // The two selected cells differ in background colour, so the box starts empty. An empty
        // box that was not edited writes nothing, so each cell keeps its own colour.
        EXPECT_EQ(d->txtBackgroundColor->text(), "");
        d->cmbVertAlign->setCurrentText("top");
        d->cmdOK->click();
    });
    EXPECT_EQ(table.cells(1, 1).bgColor, "111111");
    EXPECT_EQ(table.cells(1, 2).bgColor, "222222");
    EXPECT_EQ(table.cells(1, 2).vAlign, "top");
}

TEST_F(TableChangeTest, GrowingKeepsTheTextsAndNumbersTheNewHeaders)
{
    HTMLTable* grid = openGrid(2, 2);
    grid->setCellText(2, 2, "d");
    change(grid, [](frmTableChange* d) {
        // Growing from 2 by 2 to 4 by 3 needs no confirmation. New headers are numbered from 1,
        // new rows get the 600 twip default height, and existing text stays.
        d->txtRow->setText("4");
        d->txtCol->setText("3");
        d->cmdOK->click();
    });
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(table.rows, 4);
    EXPECT_EQ(table.cols, 3);
    EXPECT_EQ(grid->Grid1->rowCount(), 4);
    EXPECT_EQ(grid->Grid1->verticalHeaderItem(3)->text(), "4");
    EXPECT_EQ(grid->Grid1->horizontalHeaderItem(2)->text(), "3");
    EXPECT_EQ(grid->Grid1->rowHeight(3), TwipsToPixels(600));
    EXPECT_EQ(grid->cellText(2, 2), "d");
}

TEST_F(TableChangeTest, ShrinkingAsksFirstAndLosesOnlyTheRemovedCells)
{
    // A document is opened because Done at the end must have somewhere to write.
    Form2* form = documentWith("", 0);
    HTMLTable* grid = openGrid(3, 3);
    grid->setCellText(1, 1, "a");
    grid->setCellText(3, 1, "gone");
    table.cells(3, 1).fontFace = "Arial";
    table.cells(1, 1).colSpan = "3";

    // Answering No to the shrink question leaves the dialog open with result 0, and the table
    // keeps its rows and texts.
    Fakes().messageBox->answers = {vbNo};
    change(grid, [](frmTableChange* d) {
        d->txtRow->setText("2");
        d->cmdOK->click();
        EXPECT_EQ(d->result(), 0);
        d->cmdCancel->click();
    });
    EXPECT_EQ(table.rows, 3);
    EXPECT_EQ(grid->cellText(3, 1), "gone");
    ASSERT_EQ(Fakes().messageBox->calls.size(), 1);
    EXPECT_EQ(Fakes().messageBox->calls[0].text,
              "The specified number of rows is smaller than the existing number of table rows.\r\n"
              "If you continue, you will lose the data contained in the removed rows.\r\n\r\nDo you wish to continue?");
    EXPECT_EQ(Fakes().messageBox->calls[0].buttons(), vbYesNo);

    // One Yes is queued for the rows question and one for the columns question. Together with the
    // earlier call that makes three, and the columns question comes last.
    Fakes().messageBox->answers = {vbYes, vbYes};
    change(grid, [](frmTableChange* d) {
        d->txtRow->setText("2");
        d->txtCol->setText("2");
        d->cmdOK->click();
    });
    ASSERT_EQ(Fakes().messageBox->calls.size(), 3) << Fakes().messageBox->texts().join("|").toStdString();
    EXPECT_TRUE(Fakes().messageBox->calls[2].text.startsWith("The specified number of columns is smaller"));
    EXPECT_EQ(table.rows, 2);
    EXPECT_EQ(table.cols, 2);
    // The removed cell loses its properties, and the column span of 3 is cut to the new 2 columns.
    EXPECT_EQ(table.cells(3, 1).fontFace, "");
    EXPECT_EQ(table.cells(1, 1).colSpan, "2");

    // Done covers exactly the new table.
    grid->Command1->click();
    // Only the 2 by 2 remainder is written, and the kept span shows as COLSPAN="2".
    EXPECT_EQ(form->RichTextBox1->Text(), "<TABLE>\r\n\t<TR>\r\n\t\t<TD COLSPAN=\"2\">a</TD>\r\n\t\t<TD></TD></TR>\r\n"
                                          "\t<TR>\r\n\t\t<TD></TD>\r\n\t\t<TD></TD></TR>\r\n</TABLE>\r\n\r\n");
}

} // namespace
