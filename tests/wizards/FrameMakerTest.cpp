/*
 * Drives the do-it-yourself frame wizard through the Frames chooser. Each test makes a page with
 * the caret after "<HTML>", queues handlers with AnswerNext for the modal dialogs in the order
 * they will open, then runs the command. A handler sets the boundary scroll bars and options on
 * the layout page, clicks Command2 to reach the cell page, and then fills one cell for each
 * Command5 click. The checks afterwards cover the page text, the undo snapshot in gUndoText, the
 * caret, the messages shown and whether the dialogs were unloaded.
 */
#include "wizards/FrameMaker.h"

#include "documents/DocumentWindowFixture.h"
#include "documents/RecentFiles.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"
#include "wizards/Frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <tuple>

namespace {

// The page every test starts with; it is also what gUndoText must hold once the wizard has written
// something.
const QString kPage = QStringLiteral("<HTML>\r\n</HTML>");

class FrameMakerTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Clears the favourite URL slots so that a test can show that addresses typed in the
        // wizard are not stored there.
        gFavoriteURLs = QStringList(kFavoriteURLSlots, QString());
    }

    // A page with the caret after "<HTML>" and an undo snapshot of its own.
    static Form2* page()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(kPage);
        // The caret sits after the six characters of "<HTML>", before its CRLF.
        form->RichTextBox1->select(6, 0);
        // A marker value, so a test can tell whether writing took a fresh undo snapshot (kPage) or
        // left it untouched.
        gUndoText = QStringLiteral("before");
        return form;
    }

    // The expected page text once written has been inserted at the caret.
    static QString at(const QString& written) { return QStringLiteral("<HTML>") + written + QStringLiteral("\r\n</HTML>"); }

    // The chooser answered with "Do-it-yourself", then the wizard with handler.
    template <typename Handler>
    static void runWizard(Handler handler)
    {
        // Both answers must be queued before RunCommand. Command1 in the chooser opens FrameMaker.
        AnswerNext<Frames>([](Frames* chooser) { chooser->Command1->click(); });
        AnswerNext<FrameMaker>(handler);
        RunCommand(Cmd::Frames);
    }

    // Fills the source and name of the current cell, then moves on with Command5; on the last cell
    // this finishes the wizard.
    static void enterCell(FrameMaker* d, const QString& source, const QString& name = QString())
    {
        d->Combo1->setEditText(source);
        d->Text2->setText(name);
        d->Command5->click();
    }

    // isVisibleTo is used because the dialog is not necessarily shown on screen under the test
    // platform.
    static bool onCellPage(FrameMaker* d) { return d->CellPage->isVisibleTo(d); }
};

TEST_F(FrameMakerTest, TheWizardWritesTheExampleFramesetAtTheCaret)
{
    Form2* form = page();
    runWizard([](FrameMaker* d) {
        EXPECT_FALSE(onCellPage(d));
        EXPECT_TRUE(d->Check1->isChecked());
        EXPECT_EQ(d->Combo1->count(), 20);
        EXPECT_EQ(d->Combo2->currentText(), QString());
        // A row boundary at 30 and a column boundary at 40 give ROWS="30%,*" and two COLS="40%,*"
        // sets, so 2 × 2 = 4 cells. The "0" typed into Text1 becomes FRAMESPACING and BORDER, and
        // the ticked Check1 gives FRAMEBORDER="1".
        d->VScroll1->setValue(30);
        d->HScroll2->setValue(40);
        d->Text1->setText(QStringLiteral("0"));
        d->Command2->click();
        ASSERT_TRUE(onCellPage(d));
        EXPECT_EQ(d->CellCount, 4);
        EXPECT_EQ(d->focusWidget(), d->Combo1);
        EXPECT_EQ(d->Label6->text(), "Frame 1");
        enterCell(d, QStringLiteral("top.htm"), QStringLiteral("left1"));
        EXPECT_EQ(d->Label6->text(), "Frame 2");
        // Moving on clears the address and name, but not the scrolling combo or the resize box.
        EXPECT_EQ(d->Combo1->currentText(), QString());
        EXPECT_EQ(d->Text2->text(), QString());
        enterCell(d, QStringLiteral("b.htm"));
        d->Combo2->setEditText(QStringLiteral("No"));
        d->Check2->setChecked(false);
        enterCell(d, QStringLiteral("c.htm"));
        // Scroll bars and resizing carry over to the last cell.
        EXPECT_EQ(d->Combo2->currentText(), "No");
        EXPECT_FALSE(d->Check2->isChecked());
        enterCell(d, QStringLiteral("d.htm"));
    });
    const QString frameset = QStringList{
        R"(<FRAMESET ROWS="30%,*" FRAMEBORDER="1" FRAMESPACING="0" BORDER="0">)",
        R"(     <FRAMESET COLS="40%,*">)",
        R"(          <FRAME SRC="top.htm" NAME="left1">)",
        R"(          <FRAME SRC="b.htm">)",
        R"(     </FRAMESET>)",
        R"(     <FRAMESET COLS="40%,*">)",
        R"(          <FRAME SRC="c.htm" SCROLLING="No" NORESIZE>)",
        R"(          <FRAME SRC="d.htm" SCROLLING="No" NORESIZE>)",
        R"(     </FRAMESET>)",
        "",
        "<NOFRAMES>",
        "<BODY>",
        "     Enter HTML code and text here to be read by browsers that can't display frames",
        "</BODY>",
        "</NOFRAMES>",
        "",
        "</FRAMESET>",
    }.join(QStringLiteral("\r\n"));
    EXPECT_EQ(form->RichTextBox1->Text(), at(frameset));
    EXPECT_EQ(gUndoText, kPage);
    // The caret ends just after the inserted frameset: 6 characters of "<HTML>" plus its length.
    EXPECT_EQ(form->RichTextBox1->SelStart(), 6 + frameset.size());
    EXPECT_FALSE(DefaultInstance<FrameMaker>::loaded());
    EXPECT_FALSE(DefaultInstance<Frames>::loaded());
    // The addresses typed are not remembered.
    EXPECT_EQ(gFavoriteURLs.value(1), QString());
}

TEST_F(FrameMakerTest, WithNoBoundaryNextRefusesAndTheWizardStaysOnTheLayoutPage)
{
    Form2* form = page();
    runWizard([](FrameMaker* d) {
        // With no boundary moved there is only one cell, so Next refuses; result() still 0 shows
        // that the dialog has not closed.
        d->Command2->click();
        EXPECT_FALSE(onCellPage(d));
        EXPECT_EQ(d->result(), 0);
        // Two bars of one pair at the far ends still make a layout.
        d->HScroll1->setValue(100);
        d->Command2->click();
        EXPECT_TRUE(onCellPage(d));
        EXPECT_EQ(d->CellCount, 2);
        // Command4 on the cell page quits with the kNoFramesCreated message, and neither the page
        // nor the undo snapshot changes.
        d->Command4->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoFramesCreated});
    EXPECT_EQ(form->RichTextBox1->Text(), kPage);
    EXPECT_EQ(gUndoText, "before");
}

TEST_F(FrameMakerTest, CancelOnEitherPageOrInTheChooserWritesNothing)
{
    Form2* form = page();
    // Three runs: cancel on the layout page with Command1, cancel on the cell page with Command4
    // after one cell, and cancel in the chooser with Command3.
    runWizard([](FrameMaker* d) { d->Command1->click(); });
    runWizard([](FrameMaker* d) {
        d->VScroll2->setValue(50);
        d->Command2->click();
        enterCell(d, QStringLiteral("a.htm"));
        d->Command4->click();
    });
    AnswerNext<Frames>([](Frames* chooser) { chooser->Command3->click(); });
    RunCommand(Cmd::Frames);
    EXPECT_EQ(form->RichTextBox1->Text(), kPage);
    EXPECT_EQ(gUndoText, "before");
    // The modal log names each dialog in the order it opened; the last run opens only the chooser.
    EXPECT_EQ(Fakes().modal->shown, QStringList({"Frames", "FrameMaker", "Frames", "FrameMaker", "Frames"}));
}

TEST_F(FrameMakerTest, EmptyCellsGiveBareFrameTagsAndLabelCountsToTheLastCell)
{
    Form2* form = page();
    runWizard([](FrameMaker* d) {
        // An unticked Check1 gives FRAMEBORDER="0" with no FRAMESPACING or BORDER after it.
        d->Check1->setChecked(false);
        d->VScroll1->setValue(10);
        // Rows at 10 and 90 give "10%,80%,*", since the middle row is 90 − 10; columns at 33 and
        // 66 give "33%,33%,*". That is 3 × 3 = 9 cells.
        d->VScroll2->setValue(90);
        d->HScroll1->setValue(33);
        d->HScroll2->setValue(66);
        d->Command2->click();
        for (int cell = 1; cell <= 8; ++cell) {
            EXPECT_EQ(d->Label6->text(), QStringLiteral("Frame %1").arg(cell));
            d->Command5->click();
        }
        EXPECT_EQ(d->Label6->text(), "Frame 9");
        // After eight Command5 clicks the label reads Frame 9 and the dialog is still open; the
        // ninth click finishes.
        EXPECT_EQ(d->result(), 0);
        d->Command5->click();
    });
    const QString text = form->RichTextBox1->Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<HTML><FRAMESET ROWS=\"10%,80%,*\" FRAMEBORDER=\"0\">\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("<FRAMESET COLS=\"33%,33%,*\">")), 3);
    EXPECT_EQ(text.count(QStringLiteral("          <FRAME>\r\n")), 9);
}

TEST_F(FrameMakerTest, TheScrollBarsMoveTheirPreviewLines)
{
    page();
    runWizard([](FrameMaker* d) {
        EXPECT_EQ(d->HScroll1->maximum(), 100);
        EXPECT_EQ(d->VScroll2->pageStep(), 10);
        d->HScroll1->setValue(20);
        d->HScroll2->setValue(100);
        d->VScroll1->setValue(50);
        d->VScroll2->setValue(1);
        const FramePreview* p = d->Picture1;
        // The preview is 4500 wide and 3500 high, and each line sits at its bar's percentage of
        // that: 20% of 4500 = 900, 50% of 3500 = 1750, 1% of 3500 = 35.
        EXPECT_EQ(std::make_tuple(p->Line1.X1, p->Line1.X2, p->Line1.Y1, p->Line1.Y2), std::make_tuple(900, 900, 0, 3500));
        EXPECT_EQ(std::make_tuple(p->Line2.X1, p->Line2.X2), std::make_tuple(4500, 4500));
        EXPECT_EQ(std::make_tuple(p->Line4.Y1, p->Line4.Y2, p->Line4.X1, p->Line4.X2), std::make_tuple(1750, 1750, 0, 4500));
        EXPECT_EQ(std::make_tuple(p->Line5.Y1, p->Line5.Y2), std::make_tuple(35, 35));
        d->Command1->click();
    });
}

TEST_F(FrameMakerTest, BrowsingFillsTheAddressAndACancelChangesNothing)
{
    Form2* form = page();
    // The page's caption gives the folder that browsed files are made relative to, and
    // gImageDirectory gives the first folder the browser starts in.
    form->setCaption(path(QStringLiteral("site/index.htm")));
    gImageDirectory = path(QStringLiteral("pictures/"));
    const QString shortcut = writeFile(QStringLiteral("fav/Example.url"), "[InternetShortcut]\r\nURL=http://e.example/\r\n");
    // Four open-dialog answers, one for each browse click in order: an HTML file, a cancel, a .url
    // shortcut, and a cancel.
    auto& answers = Fakes().fileDialogs->openAnswers;
    answers.push_back(answer(path(QStringLiteral("site/docs/a.htm"))));
    answers.push_back(std::nullopt);
    answers.push_back(answer(shortcut));
    answers.push_back(std::nullopt);
    runWizard([&](FrameMaker* d) {
        d->VScroll1->setValue(50);
        d->Command2->click();
        d->Command14->click();
        // The chosen file is written relative to the page's folder, and its own folder becomes the
        // new gImageDirectory.
        EXPECT_EQ(d->Combo1->currentText(), "docs/a.htm");
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("site/docs/")));
        d->Command14->click(); // cancelled
        EXPECT_EQ(d->Combo1->currentText(), "docs/a.htm");
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("site/docs/")));
        d->Command6->click();
        // For a shortcut file, the address taken from its URL= line fills the combo.
        EXPECT_EQ(d->Combo1->currentText(), "http://e.example/");
        d->Command6->click(); // cancelled
        EXPECT_EQ(d->Combo1->currentText(), "http://e.example/");
        d->Command4->click();
    });
    const auto& calls = Fakes().fileDialogs->calls;
    ASSERT_EQ(calls.size(), 4);
    // The first browse starts in the pictures folder with filter index 1 on the HTML filter. The
    // second starts in the folder remembered from the first, and the shortcut browse offers URL
    // files at index 1.
    EXPECT_EQ(calls[0].request.startFolder, path(QStringLiteral("pictures/")));
    EXPECT_EQ(calls[0].request.filterIndex, 1);
    EXPECT_TRUE(calls[0].request.nameFilters.value(1).startsWith(QStringLiteral("HTML Files (*.htm, *.html)")));
    EXPECT_EQ(calls[1].request.startFolder, path(QStringLiteral("site/docs/")));
    EXPECT_TRUE(calls[2].request.nameFilters.value(1).startsWith(QStringLiteral("URL files (*.url)")));
}

TEST_F(FrameMakerTest, TheFrameWizardMenuItemBuildsTheFramesetPageAndWritesIntoIt)
{
    page();
    // The menu item makes a new page first and the wizard writes into that one.
    AnswerNext<Frames>([](Frames* chooser) { chooser->Command1->click(); });
    AnswerNext<FrameMaker>([](FrameMaker* d) {
        d->HScroll1->setValue(25);
        d->Command2->click();
        enterCell(d, QStringLiteral("menu.htm"));
        enterCell(d, QStringLiteral("home.htm"));
    });
    // mnuFrameMaker first opens a new frameset page and writes into that page instead of the one
    // made by page().
    RunCommand(Cmd::mnuFrameMaker);
    const QString text = ActiveForm()->RichTextBox1->Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\"")));
    // On the first empty line after the comment, with the page's three further empty lines after it.
    EXPECT_TRUE(text.contains(QStringLiteral(" -->\r\n<FRAMESET COLS=\"25%,*\" FRAMEBORDER=\"1\">\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</FRAMESET>\r\n\r\n\r\n\r\n</HTML>")));
    // The page made by page() and the new frameset page.
    EXPECT_EQ(openWindowCount(), 2);
}

} // namespace
