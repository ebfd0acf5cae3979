/*
 * Checks the HTMLTable grid dialog. It loads the table's size and edits cell texts through the
 * Text7 box, which follows the current cell and warns past 255 characters. Font, colour and
 * heading controls are applied to every selected cell, and the file, colour and font dialogs are
 * answered through fakes. Done writes the table into the open document as one undo step and then
 * empties the shared cell arrays. Cancel empties them without writing. Preview writes a page and
 * opens it. The fixture's table holds the cell properties that the grid, the tests and later
 * dialogs all share.
 */
#include "TableWizardFixture.h"

#include "platform/CommandTable.h"
#include "settings/Pickers.h"
#include "wizards/TableColorSwatch.h"
#include "wizards/TableSizeForm.h"
#include "wizards/TableWriter.h"
#include "wizards/frmTableChange.h"
#include "support/PictureFiles.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

namespace {

using TableGridTest = TableWizardFixture;

// Fills a grid of at least 2 by 2 with a to d, row by row.
void fillTwoByTwo(HTMLTable* grid)
{
    grid->setCellText(1, 1, "a");
    grid->setCellText(1, 2, "b");
    grid->setCellText(2, 1, "c");
    grid->setCellText(2, 2, "d");
}

TEST_F(TableGridTest, LoadingSizesTheGridAndLowersTheCounters)
{
    // Rows and columns are counted from 1, and loading makes cell 1,1 current. Default sizes are
    // 600 twips high and 2500 twips wide.
    HTMLTable* grid = openGrid(3, 2);
    EXPECT_EQ(table.rows, 3);
    EXPECT_EQ(table.cols, 2);
    EXPECT_EQ(grid->Grid1->rowCount(), 3);
    EXPECT_EQ(grid->Grid1->columnCount(), 2);
    EXPECT_EQ(grid->Grid1->verticalHeaderItem(2)->text(), "3");
    EXPECT_EQ(grid->Grid1->horizontalHeaderItem(1)->text(), "2");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(grid->Text7->text(), "");
    EXPECT_EQ(grid->Grid1->rowHeight(0), TwipsToPixels(600));
    EXPECT_EQ(grid->Grid1->columnWidth(1), TwipsToPixels(2500));
    EXPECT_EQ(grid->cmbFontName->count(), 12);
    EXPECT_EQ(grid->cmbFontName->itemText(11), "CG Times");
    EXPECT_EQ(grid->cmbFontSize->itemText(6), "7");
    EXPECT_EQ(table.cells(1, 1).fontFace, "");
    // Command8 opens help on topic 17.
    grid->Command8->click();
    EXPECT_EQ(Fakes().help->topics, QList<int>{17});
}

TEST_F(TableGridTest, TheCellTextBoxEditsTheCurrentCell)
{
    HTMLTable* grid = openGrid(2, 2);
    // The box writes to the current cell as soon as its text changes, and moving to another cell
    // shows that cell's text.
    grid->Text7->setText("first");
    EXPECT_EQ(grid->cellText(1, 1), "first");
    grid->setCurrentCell(2, 2);
    EXPECT_EQ(grid->Text7->text(), "");
    grid->Text7->setText(QString(256, 'x'));
    EXPECT_EQ(grid->cellText(2, 2).size(), 256);
    // A text past the limit is still stored whole, with a warning.
    grid->Text7->setText(QString(257, 'x'));
    EXPECT_EQ(messages(), QStringList{"The maximum number of characters in each cell is 255."});
    EXPECT_EQ(grid->cellText(2, 2).size(), 257);
    // Returning to a cell reloads its text but does not warn again.
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(grid->Text7->text(), "first");
    EXPECT_EQ(messages().size(), 1);
}

// The limit is told once as typing takes the text past it, not at every key after; again only when
// the text has come back within it and grows past it once more.
TEST_F(TableGridTest, TypingPastTheCellLimitIsToldOnce)
{
    const QString told = QStringLiteral("The maximum number of characters in each cell is 255.");
    HTMLTable* grid = openGrid(2, 2);
    // Worked example: 254 characters plus "abcdef" makes 260 with one warning. Five backspaces
    // bring it down to 255, and typing "gh" crosses the limit again, giving a second warning.
    grid->Text7->setText(QString(254, 'x'));
    grid->Text7->setFocus();
    grid->Text7->end(false);
    QTest::keyClicks(grid->Text7, "abcdef");
    EXPECT_EQ(messages(), QStringList{told});
    EXPECT_EQ(grid->cellText(1, 1), QString(254, 'x') + "abcdef");
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(grid->Text7, Qt::Key_Backspace);
    EXPECT_EQ(grid->cellText(1, 1).size(), 255);
    QTest::keyClicks(grid->Text7, "gh");
    EXPECT_EQ(messages(), QStringList(2, told));

    // A cell that already holds a longer text says nothing as it is shown or typed on.
    grid->setCellText(2, 2, QString(300, 'y'));
    grid->setCurrentCell(2, 2);
    grid->Text7->end(false);
    QTest::keyClicks(grid->Text7, "z");
    EXPECT_EQ(grid->cellText(2, 2).size(), 301);
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(TableGridTest, KeysOnTheGridAndInTheCellTextMoveTheCurrentCell)
{
    HTMLTable* grid = openGrid(2, 2);
    grid->setCellText(1, 1, "old");
    // A key pressed on the grid replaces the cell's old text with the typed character and carries
    // on typing in the box.
    QTest::keyClick(grid->Grid1, Qt::Key_X);
    EXPECT_EQ(grid->Text7->text(), "x");
    EXPECT_EQ(grid->cellText(1, 1), "x");
    QTest::keyClicks(grid->Text7, "yz");
    EXPECT_EQ(grid->cellText(1, 1), "xyz");

    // Tab moves one column right and Return one row down, and both stop at the last column or row.
    QTest::keyClick(grid->Text7, Qt::Key_Tab);
    EXPECT_EQ(grid->currentColumn(), 2);
    QTest::keyClick(grid->Text7, Qt::Key_Tab); // the last column: stays
    EXPECT_EQ(grid->currentColumn(), 2);
    QTest::keyClick(grid->Text7, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 2);
    QTest::keyClick(grid->Grid1, Qt::Key_Return); // the last row: stays
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->cellText(1, 2), "");

    // Typing while a block is selected reduces the selection to a single cell.
    grid->selectBlock(1, 1, 2, 2);
    QTest::keyClicks(grid->Text7, "q");
    EXPECT_TRUE(grid->selectedCells().single());
    // Return in the grid moves within the table and does not accept the dialog.
    EXPECT_NE(grid->result(), QDialog::Accepted); // Enter never reached Done
}

TEST_F(TableGridTest, FontControlsSetEverySelectedCellAndShowOneCellsOwn)
{
    HTMLTable* grid = openGrid(3, 3);
    grid->selectBlock(1, 1, 2, 2);
    grid->cmbFontName->setEditText("Arial");
    // Size index 2 holds "3", so that text is what the cells receive.
    grid->cmbFontSize->setCurrentIndex(2);
    grid->txtFontColor->setText("00FF00");
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            EXPECT_EQ(table.cells(r, c).fontFace, "Arial");
            EXPECT_EQ(table.cells(r, c).fontSize, "3");
            EXPECT_EQ(table.cells(r, c).fontColor, "00FF00");
        }
    }
    EXPECT_EQ(table.cells(3, 3).fontFace, "");

    // A cell with no font shows an empty name and a grey swatch.
    grid->setCurrentCell(3, 3);
    EXPECT_EQ(grid->cmbFontName->currentText(), "");
    EXPECT_EQ(grid->picSelectFontColor->color(), QColor(192, 192, 192));
    // The stored value is changed directly to show that moving to a cell reads the table's values.
    table.cells(1, 2).fontSize = "6";
    grid->setCurrentCell(1, 2);
    EXPECT_EQ(grid->cmbFontName->currentText(), "Arial");
    EXPECT_EQ(grid->cmbFontSize->currentText(), "6");
    EXPECT_EQ(grid->picSelectFontColor->color(), QColor(0, 255, 0));
    EXPECT_EQ(table.cells(1, 1).fontSize, "3"); // showing one cell writes nothing elsewhere

    // A block keeps the controls as they were.
    grid->selectBlock(2, 2, 3, 3);
    EXPECT_EQ(grid->cmbFontSize->currentText(), "3");
}

TEST_F(TableGridTest, HeadingButtonSetsEverySelectedCellToItsNewState)
{
    HTMLTable* grid = openGrid(2, 3);
    // A selection with mixed heading states all takes the single new state, and each trigger
    // toggles it. Afterwards the button follows the current cell's state.
    table.cells(1, 2).heading = 1;
    grid->selectBlock(1, 1, 1, 3);
    grid->Header->trigger();
    EXPECT_TRUE(grid->Header->isChecked());
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(table.cells(1, c).heading, 1);
    grid->Header->trigger();
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(table.cells(1, c).heading, 0);
    grid->Header->trigger();
    grid->setCurrentCell(2, 1);
    EXPECT_FALSE(grid->Header->isChecked());
    grid->setCurrentCell(1, 3);
    EXPECT_TRUE(grid->Header->isChecked());
}

TEST_F(TableGridTest, FontColourSwatchAndMoreFontsUseTheCommonDialog)
{
    HTMLTable* grid = openGrid(1, 2);
    // The queued answers are a colour and then a cancel. The colour 0x336699 is stored as
    // "996633", and the swatch shows those three bytes. Cancelling keeps the last value, and the
    // font dialog behaves the same way.
    Fakes().fileDialogs->colorAnswers = {0x336699, std::nullopt};
    grid->picSelectFontColor->click();
    EXPECT_EQ(table.cells(1, 1).fontColor, "996633");
    EXPECT_EQ(grid->picSelectFontColor->color(), QColor(0x99, 0x66, 0x33));
    grid->picSelectFontColor->click();
    EXPECT_EQ(table.cells(1, 1).fontColor, "996633");

    FontChoice font;
    font.name = "DejaVu Serif";
    Fakes().fileDialogs->fontAnswers = {font, std::nullopt};
    grid->cmdBrowseFonts->click();
    EXPECT_EQ(table.cells(1, 1).fontFace, "DejaVu Serif");
    grid->cmdBrowseFonts->click();
    EXPECT_EQ(table.cells(1, 1).fontFace, "DejaVu Serif");
}

TEST_F(TableGridTest, ImageGoesInAtTheCaretUpperCaseAndRelativeWithoutMovingTheCurrentFolder)
{
    // Setting gTagCaseUpper to 0 gives the upper-case tag that is expected below.
    gTagCaseUpper = 0;
    const QString page = writeFile("site/page.htm", "<P>");
    ASSERT_TRUE(OpenDocumentFile(page));
    gImageDirectory = path("site");
    const QString picture = writeFile("site/images/photo one.gif", "GIF89a");
    const QString folderBefore = QDir::currentPath();

    HTMLTable* grid = openGrid(1, 1);
    grid->Text7->setText("ab");
    grid->Text7->setCursorPosition(1);
    Fakes().fileDialogs->openAnswers = {answer(picture), std::nullopt};
    grid->InsertImage->trigger();
    // The tag goes in at caret position 1, between a and b. Its path is made relative to the open
    // page's folder, and the space in the file name is kept.
    EXPECT_EQ(grid->cellText(1, 1), "a<IMG SRC=\"images/photo one.gif\">b");
    // The picture's folder, with a trailing slash, is remembered as the next start folder. The
    // process working folder does not move.
    EXPECT_EQ(gImageDirectory, path("site/images") + "/");
    EXPECT_EQ(QDir::currentPath(), folderBefore);
    const FakeFileDialogs::Call call = Fakes().fileDialogs->calls.value(0);
    // The dialog started in the earlier image folder, with filter index 1 selected, and that entry
    // offers every picture type.
    EXPECT_EQ(call.request.startFolder, path("site"));
    EXPECT_EQ(call.request.filterIndex, 1);
    EXPECT_TRUE(OffersEveryPicture(call.request.nameFilters.value(1)));

    grid->InsertImage->trigger(); // cancelled
    EXPECT_EQ(grid->cellText(1, 1), "a<IMG SRC=\"images/photo one.gif\">b");
}

TEST_F(TableGridTest, SlidersSetTheHeightAndWidthOfEveryTableCell)
{
    HTMLTable* grid = openGrid(3, 3);
    // The slider values are twips and apply to every row or column. The sliders' limits are 350
    // for width and 1000 for height.
    grid->VScroll1->setValue(300);
    grid->HScroll1->setValue(1000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid->Grid1->rowHeight(i), TwipsToPixels(300));
        EXPECT_EQ(grid->Grid1->columnWidth(i), TwipsToPixels(1000));
    }
    EXPECT_EQ(grid->VScroll1->maximum(), 1000);
    EXPECT_EQ(grid->HScroll1->minimum(), 350);
}

TEST_F(TableGridTest, DoneWritesAtTheCaretAsOneUndoStepAndClearsTheCellProperties)
{
    // The caret sits at 7, just after the bar, so the table goes between the two words.
    Form2* form = documentWith("before|after", 7);
    HTMLTable* grid = openGrid(2, 2);
    fillTwoByTwo(grid);
    table.cells(1, 1).align = "center";
    table.cells(2, 2).fontFace = "Arial";
    grid->Command1->click();
    EXPECT_EQ(form->RichTextBox1->Text(), "before|<TABLE>\r\n"
                                          "\t<TR>\r\n\t\t<TD ALIGN=\"center\">a</TD>\r\n\t\t<TD>b</TD></TR>\r\n"
                                          "\t<TR>\r\n\t\t<TD>c</TD>\r\n\t\t<TD><FONT FACE=\"Arial\">d</FONT></TD></TR>\r\n"
                                          "</TABLE>\r\n\r\nafter");
    // 8 is the length of "</TABLE>", so the caret ends just after the closing tag.
    EXPECT_EQ(form->RichTextBox1->Text().indexOf("</TABLE>") + 8, form->RichTextBox1->SelStart());
    EXPECT_EQ(grid->result(), QDialog::Accepted);
    EXPECT_EQ(table.cells(1, 1).align, "");
    EXPECT_EQ(table.cells(2, 2).fontFace, "");
    EXPECT_TRUE(changed(form));

    // A single undo removes the whole insertion.
    form->mnuUndo_Click();
    EXPECT_EQ(form->RichTextBox1->Text(), "before|after");
}

TEST_F(TableGridTest, DoneReplacesTheSelection)
{
    Form2* form = documentWith("keep OLD keep", 0);
    // Characters 5 to 7, "OLD", are replaced by the table.
    form->RichTextBox1->select(5, 3);
    HTMLTable* grid = openGrid(1, 1);
    grid->setCellText(1, 1, "new\nline"); // a lone line end becomes CR LF in the document
    grid->Command1->click();
    EXPECT_EQ(form->RichTextBox1->Text(),
              "keep <TABLE>\r\n\t<TR>\r\n\t\t<TD>new\r\nline</TD></TR>\r\n</TABLE>\r\n keep");
    EXPECT_EQ(form->RichTextBox1->SelStart(), form->RichTextBox1->Text().indexOf("</TABLE>") + 8);
}

// Cancel writes nothing and clears each cell's properties, but the recorded row count stays at 1.
TEST_F(TableGridTest, CancelWritesNothingAndEmptiesEveryCellArray)
{
    Form2* form = documentWith("text", 4);
    HTMLTable* grid = openGrid(1, 1);
    grid->setCellText(1, 1, "x");
    table.cells(1, 1).fontColor = "FF0000";
    table.cells(1, 1).bgColor = "00FF00";
    grid->Command2->click();
    EXPECT_EQ(form->RichTextBox1->Text(), "text");
    EXPECT_EQ(table.cells(1, 1).fontColor, "");
    EXPECT_EQ(table.cells(1, 1).bgColor, "");
    EXPECT_EQ(table.rows, 1);
}

TEST_F(TableGridTest, WithNoDocumentDoneRefusesAndKeepsTheGridAndCancelCloses)
{
    // With no document open, Done only warns. The dialog stays open and the cell data is kept, so
    // the table can still be cancelled.
    HTMLTable* grid = openGrid(1, 1);
    grid->setCellText(1, 1, "kept");
    table.cells(1, 1).heading = 1;
    grid->Command1->click();
    EXPECT_EQ(messages(), QStringList{"Open a document in order to insert the table."});
    EXPECT_EQ(grid->result(), 0);
    EXPECT_EQ(grid->cellText(1, 1), "kept");
    EXPECT_EQ(table.cells(1, 1).heading, 1);
    grid->Command2->click();
    EXPECT_EQ(grid->result(), QDialog::Rejected);
}

TEST_F(TableGridTest, ANewTableStartsWithNoCellPropertiesOfTheLastOne)
{
    Form2* form = documentWith("", 0);
    // The same 1 by 1 answers are used for both runs. Each run queues the size form first and then
    // the grid, the order in which the command opens them.
    auto oneByOne = [](TableSizeForm* size) {
        size->Text9->setText("1");
        size->Text10->setText("1");
        size->Command7->click();
        size->Command3->click();
        size->Command4->click();
        size->Command1->click();
    };
    AnswerNext<TableSizeForm>(oneByOne);
    AnswerNext<HTMLTable>([](HTMLTable* grid) {
        // The first table sets a heading and a font and is then cancelled.
        grid->Header->trigger();
        grid->cmbFontName->setEditText("Arial");
        EXPECT_EQ(grid->table().cells(1, 1).heading, 1);
        EXPECT_EQ(grid->table().cells(1, 1).fontFace, "Arial");
        grid->Command2->click();
    });
    RunCommand(Cmd::TableSizeForm);

    AnswerNext<TableSizeForm>(oneByOne);
    AnswerNext<HTMLTable>([](HTMLTable* grid) {
        // The second table starts from a default cell with the heading button unchecked, so
        // cancelling cleared the earlier values.
        EXPECT_EQ(grid->table().cells(1, 1), TableCell());
        EXPECT_FALSE(grid->Header->isChecked());
        grid->Command1->click();
    });
    RunCommand(Cmd::TableSizeForm);
    EXPECT_EQ(form->RichTextBox1->Text(), "<TABLE BORDER=\"0\">\r\n\t<TR>\r\n\t\t<TD></TD></TR>\r\n</TABLE>\r\n");
}

TEST_F(TableGridTest, PreviewWritesTheUpperCasePageForTheUserAndOpensIt)
{
    gTagCaseUpper = 0;
    HTMLTable* grid = openGrid(2, 2);
    fillTwoByTwo(grid);
    table.cells(1, 1).bgColor = "00FF00";
    // Cell 2,1 is made current so that the test can check that the preview keeps the current cell.
    grid->setCurrentCell(2, 1);
    grid->Preview->trigger();
    const QString page = QDir(UserDataFolder()).filePath("qvrntabl.htm");
    EXPECT_EQ(Fakes().shell->opened, QStringList{page});
    // The preview is written in its own form. BGCOLOR is unquoted and each </TR> is on its own
    // line, unlike the text that Done writes.
    EXPECT_EQ(readFile(page), "<TABLE>\r\n\t<TR>\r\n\t\t<TD BGCOLOR=00FF00>a</TD>\r\n\t\t<TD>b</TD>\r\n</TR>\r\n"
                              "\t<TR>\r\n\t\t<TD>c</TD>\r\n\t\t<TD>d</TD>\r\n</TR>\r\n</TABLE>\r\n");
    EXPECT_EQ(grid->currentRow(), 2);
    // The busy cursor is set and restored around the write, which makes two calls.
    EXPECT_EQ(Fakes().desktop->busyCalls, 2);
    EXPECT_FALSE(Fakes().desktop->busy);

    grid->setCellText(1, 1, "second");
    // A second preview overwrites the same file. Unlike Done, it neither clears cell properties
    // nor closes the dialog.
    grid->Preview->trigger();
    EXPECT_TRUE(readFile(page).contains("second"));
    EXPECT_EQ(table.cells(1, 1).bgColor, "00FF00");
    EXPECT_EQ(grid->result(), 0);
}

TEST_F(TableGridTest, APreviewThatCannotBeWrittenIsReportedAndNothingIsOpened)
{
    const QString page = QDir(UserDataFolder()).filePath("qvrntabl.htm");
    QFile::remove(page);
    // A folder with the page's name and contents makes writing the page fail.
    ASSERT_TRUE(QDir().mkpath(page + "/blocked"));
    HTMLTable* grid = openGrid(1, 1);
    grid->Preview->trigger();
    // The blocking folder is removed so that later tests can write the page.
    QDir(page).removeRecursively();
    EXPECT_TRUE(Fakes().shell->opened.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Can't write file: " + page)) << messages()[0].toStdString();
}

TEST_F(TableGridTest, ThePopupItemAndTheChangeSizeButtonOpenTheCellProperties)
{
    HTMLTable* grid = openGrid(2, 2);
    // Handlers answer in queue order. The popup item opens the dialog on its properties tab, and
    // ChangeSize opens it on its size tab.
    AnswerNext<frmTableChange>([](frmTableChange* change) {
        EXPECT_EQ(change->TabStrip1->currentIndex(), frmTableChange::kPropertiesTab);
        change->cmdCancel->click();
    });
    AnswerNext<frmTableChange>([](frmTableChange* change) {
        EXPECT_EQ(change->TabStrip1->currentIndex(), frmTableChange::kSizeTab);
        change->cmdCancel->click();
    });
    grid->mnuCellProperties->trigger();
    grid->ChangeSize->trigger();
    EXPECT_EQ(Fakes().modal->shown, QStringList({"frmTableChange", "frmTableChange"}));
    // Both dialogs were shown modally, and once closed the default instance is unloaded.
    EXPECT_FALSE(DefaultInstance<frmTableChange>::loaded());
}

} // namespace
