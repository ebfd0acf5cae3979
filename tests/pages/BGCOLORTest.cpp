/*
 * Tests the page properties dialog (BGCOLOR) by running its command against a real editor window
 * and answering the dialog from a handler, then checking the editor text, the globals the command
 * reads and writes, and what the fakes recorded. The fixture pins the locale, the clock and the
 * show-properties flag so skeletons and captions compare exactly. Each run queues the handler,
 * installs a command that calls ShowPagePropertiesDialog and keeps its result, and then runs that
 * command. The handler is queued before the command runs so it is in place when the dialog opens.
 */
#include "documents/DocumentWindowFixture.h"
#include "documents/FindReplace.h"
#include "pages/BGCOLOR.h"
#include "pages/Metatags.h"
#include "pages/NewPageData.h"
#include "pages/PageStatistics.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/Pickers.h"
#include "support/PictureFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Joins the separate notices that one message box shows when several elements are missing.
const QString kCrLf = QStringLiteral("\r\n");

class BGCOLORTest : public DocumentWindowFixture {
protected:
    // Gives each test the same locale, clock and show flag, so captions and the generated skeleton
    // can be compared as literal strings.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // Must be read before setDefault below, or TearDown would restore the English locale
        // instead of the one in place before the test.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The skeleton test builds its expected text from this same fixed value, so the clock
        // never makes the two differ.
        Fakes().clock->fixed = QDateTime(QDate(1998, 4, 1), QTime(13, 5, 9));
        // A value of 1 opens the dialog with its "don't show" box unchecked; DontShowChoice shows
        // 0 gives a checked box.
        gShowPageProps = 1;
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        DocumentWindowFixture::TearDown();
    }

    // A page made this way is never saved, so its window caption is not a path and File Properties
    // show only "Untitled".
    Form2* page(const QString& text)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        return form;
    }

    // A saved page: its window is captioned with its path.
    Form2* savedPage(const QString& name, const QByteArray& bytes)
    {
        EXPECT_TRUE(OpenDocumentFile(writeFile(name, bytes)));
        return ActiveForm();
    }

    // Runs the command with the dialog answered by handler; returns what the command returned.
    template <typename Handler>
    bool run(Handler handler, const CommandArgs& args = {})
    {
        AnswerNext<BGCOLOR>(handler);
        bool written = false;
        InstallCommand(Cmd::BGCOLOR, [&](const CommandArgs& a) { written = ShowPagePropertiesDialog(a); });
        RunCommand(Cmd::BGCOLOR, args);
        return written;
    }

    // Command2 is the button that writes the page; Command1 closes without writing, as the cancel
    // tests show.
    static void ok(BGCOLOR* d) { d->Command2->click(); }

    QLocale m_locale;
};

// Mixes quoted and unquoted values and lower and upper case names, and carries ONLOAD, which the
// dialog has no box for, so the tests can check both reading and passing the rest through.
const QString kBodyPage = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>Old title</TITLE>\r\n</HEAD>\r\n"
                                         "<BODY ONLOAD=\"go()\" bgcolor=\"#FFFFFF\" link=#0000FF vlink=\"#800080\">\r\n"
                                         "text\r\n</BODY>\r\n</HTML>");

// With an empty editor the dialog first writes the skeleton, then selects the ">" of its BODY tag:
// "<BODY>" is six characters, so its index plus 5 is the ">".
TEST_F(BGCOLORTest, EmptyDocumentGetsTheSkeletonWithItsTitleSelected)
{
    Form2* form = page(QString());
    run([&](BGCOLOR* d) {
        const QString text = form->RichTextBox1->Text();
        EXPECT_EQ(text, PagePropertiesSkeleton(Fakes().clock->fixed, QString(), true));
        EXPECT_EQ(d->Text5->text(), QStringLiteral("Document Title should be typed here"));
        EXPECT_EQ(d->Text5->selectedText(), d->Text5->text());
        EXPECT_EQ(d->cmbBGColor->currentText(), QString());
        EXPECT_EQ(form->RichTextBox1->SelText(), QStringLiteral(">"));
        EXPECT_EQ(form->RichTextBox1->SelStart(), text.indexOf(QStringLiteral("<BODY>")) + 5);
        // gEditTagMode is 1 only while the dialog is open; every closing path checked here returns
        // it to 0.
        EXPECT_EQ(gEditTagMode, 1);
        d->Command1->click();
    });
    // Cancel keeps the skeleton and leaves the caret where the selection started.
    EXPECT_TRUE(form->RichTextBox1->Text().startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
    EXPECT_EQ(form->RichTextBox1->SelLength(), 0);
    EXPECT_EQ(form->RichTextBox1->SelStart(), form->RichTextBox1->Text().indexOf(QStringLiteral("<BODY>")) + 5);
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_FALSE(DefaultInstance<BGCOLOR>::loaded());
}

// In lower-case mode the skeleton is written in lower case and the title box opens with nothing
// selected.
TEST_F(BGCOLORTest, LowerCaseSkeletonLeavesTheTitleUnselected)
{
    gTagCaseUpper = 0;
    Form2* form = page(QString());
    run([&](BGCOLOR* d) {
        EXPECT_TRUE(form->RichTextBox1->Text().contains(
            QStringLiteral("\r\n<title>document title should be typed here</title>\r\n")));
        EXPECT_EQ(d->Text5->selectedText(), QString());
        d->Command1->click();
    });
}

// With gBuildingNewDoc set, the boxes keep their defaults, the page is not read and the editor
// selection (2, 3) is left as it was.
TEST_F(BGCOLORTest, NewPageModeReadsNothingFromThePage)
{
    Form2* form = page(kBodyPage);
    form->RichTextBox1->select(2, 3);
    gBuildingNewDoc = 1;
    run([&](BGCOLOR* d) {
        EXPECT_EQ(d->Text5->text(), kTitleBoxDefault);
        EXPECT_EQ(d->cmbBGColor->currentText(), QString());
        EXPECT_EQ(d->OtherAttributes, QString());
        EXPECT_EQ(gEditTagMode, 0);
        EXPECT_EQ(form->RichTextBox1->SelStart(), 2);
        EXPECT_EQ(form->RichTextBox1->SelLength(), 3);
        EXPECT_EQ(d->lblPropType->text(), kPropTypeCaption);
        // With every box left empty, OK strips the tag's attributes and writes the default title
        // text into TITLE.
        ok(d);
    });
    // Nothing filled in: the tag loses its attributes, the default title is written.
    EXPECT_TRUE(form->RichTextBox1->Text().contains(QStringLiteral("\r\n<BODY>\r\ntext")));
    EXPECT_TRUE(form->RichTextBox1->Text().contains(QStringLiteral("<TITLE>Document title should be typed here</TITLE>")));
    EXPECT_EQ(gDocTitle, QString());
    EXPECT_EQ(gBodyTagText, QStringLiteral("<BODY"));
}

// Reading strips quotes from each value and keeps unknown attributes, with their surrounding
// spaces, in OtherAttributes; the editor selection runs from just after "<BODY" to the closing
// ">".
TEST_F(BGCOLORTest, ReadsTheBodyTagAndWritesItBackWithTheAttributesItDoesNotEdit)
{
    Form2* form = page(kBodyPage);
    const bool written = run([&](BGCOLOR* d) {
        EXPECT_EQ(d->Text5->text(), QStringLiteral("Old title"));
        EXPECT_EQ(d->cmbBGColor->currentText(), QStringLiteral("#FFFFFF"));
        EXPECT_EQ(d->cmbColor[1]->currentText(), QStringLiteral("#0000FF"));
        EXPECT_EQ(d->cmbColor[2]->currentText(), QStringLiteral("#800080"));
        EXPECT_EQ(d->cmbColor[0]->currentText(), QString());
        EXPECT_EQ(d->OtherAttributes, QStringLiteral(" ONLOAD=\"go()\" "));
        EXPECT_EQ(form->RichTextBox1->SelText(), QStringLiteral(" ONLOAD=\"go()\" bgcolor=\"#FFFFFF\" link=#0000FF "
                                                                "vlink=\"#800080\">"));
        d->Text5->setText(QStringLiteral("New title"));
        d->cmbColor[0]->setEditText(QStringLiteral("navy"));
        ok(d);
    });
    EXPECT_TRUE(written);
    // OK rebuilds the tag in a fixed order (BGCOLOR, TEXT, LINK, VLINK, then the kept attributes),
    // with upper-case names and every value quoted, whatever the page had.
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>New title</TITLE>\r\n</HEAD>\r\n"
                             "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"navy\" LINK=\"#0000FF\" VLINK=\"#800080\" ONLOAD=\"go()\" >"
                             "\r\ntext\r\n</BODY>\r\n</HTML>"));
    // gUndoText holds the whole page as it was before OK changed it.
    EXPECT_EQ(gUndoText, kBodyPage);
    EXPECT_EQ(gDocTitle, QString());
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_TRUE(changed(form));
}

// One tag-case setting with the BODY tag OK must write for it.
struct WriteCase {
    bool upper;
    const char* tag;
};

// "000000" typed without its number sign is written as "#000000"; one margin box writes both
// LEFTMARGIN and MARGINWIDTH, and Check1 writes BGPROPERTIES, whose value also follows the tag
// case.
TEST_F(BGCOLORTest, WritesTheBodyTagInTheTagCase)
{
    const WriteCase cases[] = {
        {true, R"(<BODY BACKGROUND="back.gif" BGCOLOR="white" TEXT="#000000" LEFTMARGIN="10" MARGINWIDTH="10" BGPROPERTIES="FIXED"  >)"},
        {false, R"(<body background="back.gif" bgcolor="white" text="#000000" leftmargin="10" marginwidth="10" bgproperties="fixed"  >)"},
    };
    for (const WriteCase& c : cases) {
        gTagCaseUpper = c.upper ? 1 : 0;
        Form2* form = page(QStringLiteral("<HEAD><TITLE>T</TITLE></HEAD><BODY>\r\nx\r\n</BODY>"));
        run([](BGCOLOR* d) {
            // Chosen from the list so the listed name "white" is written as it stands, in either
            // case mode.
            d->cmbBGColor->setCurrentIndex(d->cmbBGColor->findText(QStringLiteral("white")));
            d->cmbColor[0]->setEditText(QStringLiteral("000000"));
            d->Text12->setText(QStringLiteral("10"));
            d->Text9->setText(QStringLiteral("back.gif"));
            d->Check1->setChecked(true);
            ok(d);
        });
        EXPECT_EQ(form->RichTextBox1->Text(),
                  QStringLiteral("<HEAD><TITLE>T</TITLE></HEAD>") + QString::fromLatin1(c.tag) + QStringLiteral("\r\nx\r\n</BODY>"))
            << c.upper;
    }
}

// A fixed background with only spaces as its file is refused: the notice is shown, the dialog
// stays open with result 0, and the page is not touched until Cancel.
TEST_F(BGCOLORTest, FixedBackgroundWithoutAFileIsRefusedAndTheDialogStaysOpen)
{
    Form2* form = page(kBodyPage);
    gBodyTagText = QStringLiteral("<BODY TEXT=\"red\"");
    gDocTitle = QStringLiteral("kept?");
    const bool written = run([&](BGCOLOR* d) {
        d->Check1->setChecked(true);
        d->Text9->setText(QStringLiteral("   "));
        ok(d);
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kFixedBackgroundRefusal});
        EXPECT_TRUE(DefaultInstance<BGCOLOR>::loaded());
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(form->RichTextBox1->Text(), kBodyPage);
        d->Command1->click();
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(form->RichTextBox1->Text(), kBodyPage);
    // Cancel clears both globals even though the test set them before the dialog opened.
    EXPECT_EQ(gBodyTagText, QString());
    EXPECT_EQ(gDocTitle, QString());
}

// Pending meta lines go straight after the opening head tag, ahead of the CR LF that already
// followed it, which leaves an empty line before the title; once written they are no longer
// pending.
TEST_F(BGCOLORTest, PendingMetaLinesGoAfterTheHeadOnceAndAreTaken)
{
    Form2* form = page(QStringLiteral("<head>\r\n<title>T</title>\r\n</head>\r\n<body>\r\n</body>"));
    gMetaDescription = QStringLiteral("<META Name=\"description\" Content=\"D\">\r\n");
    gMetaRefresh = QStringLiteral("<META HTTP-EQUIV=\"Refresh\" Content=\"5;URL=b.html\">\r\n");
    // The body tag had no attributes, so OK rewrites "<body>" as "<BODY  >", with the two spaces
    // the rebuilt tag always ends with.
    run(ok);
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<head>\r\n<META Name=\"description\" Content=\"D\">\r\n"
                             "<META HTTP-EQUIV=\"Refresh\" Content=\"5;URL=b.html\">\r\n\r\n"
                             "<title>T</title>\r\n</head>\r\n<BODY  >\r\n</body>"));
    EXPECT_FALSE(HasPendingMetaLines());
}

// The meta line, the new title and the rebuilt body tag must all come back with one Undo; typing
// afterwards must be a separate step.
TEST_F(BGCOLORTest, TitleBodyAndMetaLinesAreOneUndoStep)
{
    const QString before = QStringLiteral("<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>");
    Form2* form = page(before);
    RichTextBox* box = form->RichTextBox1;
    gMetaKeywords = QStringLiteral("<META Name=\"keywords\" Content=\"k\">\r\n");
    EXPECT_TRUE(run([](BGCOLOR* d) {
        d->Text5->setText(QStringLiteral("New"));
        ok(d);
    }));
    const QString after = box->Text();
    ASSERT_EQ(after, QStringLiteral("<HEAD>\r\n<META Name=\"keywords\" Content=\"k\">\r\n\r\n<TITLE>New</TITLE>\r\n"
                                    "</HEAD>\r\n<BODY  >\r\n</BODY>"));
    EXPECT_EQ(gUndoText, before);
    // The caret is moved to the end so the typed "x" lands after everything OK wrote.
    box->setSelStart(box->TextLength());
    QTest::keyClicks(box, "x");
    box->Undo();
    EXPECT_EQ(box->Text(), after) << "the typing after OK is a step of its own";
    box->Undo();
    EXPECT_EQ(box->Text(), before) << "one step takes every piece back";
}

// A TITLE with no end tag, a BODY with no ">" and no HEAD leave the text unchanged, and all three
// are reported in one box in that order; the command still returns true.
TEST_F(BGCOLORTest, MissingElementsLeaveTheTextAndTheFindStateAsTheyWereAndAreSaid)
{
    const QString text = QStringLiteral("<p>A page <TITLE>without an end and <BODY without its bracket");
    Form2* form = page(text);
    form->RichTextBox1->setSelStart(4);
    gMetaKeywords = QStringLiteral("<META Name=\"keywords\" Content=\"k\">\r\n");
    // Find state is set to values the dialog's own searches would differ from, so any search that
    // leaked into it would show.
    gFindText = QStringLiteral("needle");
    gFindDirection = 0;
    gFindMatchCase = 1;
    gFindStart = 3;
    const bool written = run([](BGCOLOR* d) {
        d->Text5->setText(QStringLiteral("New"));
        ok(d);
    });
    EXPECT_TRUE(written);
    EXPECT_EQ(form->RichTextBox1->Text(), text);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{kNoTitleElement + kCrLf + kNoBodyTag + kCrLf + kNoHeadTag});
    // Nothing of this page waits for the next one.
    EXPECT_FALSE(HasPendingMetaLines());
    EXPECT_EQ(gDocTitle, QString());
    EXPECT_EQ(gFindText, QStringLiteral("needle"));
    EXPECT_EQ(gFindDirection, 0);
    EXPECT_EQ(gFindMatchCase, 1);
    EXPECT_EQ(gFindStart, 3);
}

// The elements are found in mixed case even with gFindMatchCase set, and with the caret after all
// of them.
TEST_F(BGCOLORTest, ElementsAreFoundInAnyCaseWhateverTheFindStateSays)
{
    Form2* form = page(QStringLiteral("<Html><Head><Title>a</Title></Head><Body Text=red>b</Body></Html>"));
    form->RichTextBox1->setSelStart(form->RichTextBox1->TextLength());
    gFindMatchCase = 1;
    run([](BGCOLOR* d) {
        EXPECT_EQ(d->cmbColor[0]->currentText(), QStringLiteral("red"));
        d->Text5->setText(QStringLiteral("b"));
        ok(d);
    });
    // Only the title's content is replaced, so "<Title>" keeps its case, while the body tag is
    // rebuilt in upper case with its unquoted value now quoted.
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<Html><Head><Title>b</Title></Head><BODY TEXT=\"red\"  >b</Body></Html>"));
}

// Each margin pair is read into one box (left and width into Text12, top and height into Text13),
// so neither pair is left behind in OtherAttributes.
TEST_F(BGCOLORTest, MarginsAreWrittenOnceAndAnEmptiedBoxRemovesThem)
{
    Form2* form = page(QStringLiteral("<BODY LEFTMARGIN=\"10\" MARGINWIDTH=\"10\" TOPMARGIN=\"4\" MARGINHEIGHT=\"4\">"));
    run([](BGCOLOR* d) {
        EXPECT_EQ(d->Text12->text(), QStringLiteral("10"));
        EXPECT_EQ(d->Text13->text(), QStringLiteral("4"));
        EXPECT_EQ(d->OtherAttributes, QStringLiteral("  "));
        ok(d);
    });
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<BODY LEFTMARGIN=\"10\" MARGINWIDTH=\"10\" TOPMARGIN=\"4\" MARGINHEIGHT=\"4\"  >"));
    // Emptying the top margin box removes both TOPMARGIN and MARGINHEIGHT; the left pair stays.
    run([](BGCOLOR* d) {
        d->Text13->clear();
        ok(d);
    });
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<BODY LEFTMARGIN=\"10\" MARGINWIDTH=\"10\"  >"));
}

// The checkbox is the opposite of gShowPageProps, and every OK stores the new value both in the
// global and in the Miscellaneous setting.
TEST_F(BGCOLORTest, DontShowChoiceOpensAsStoredAndIsStoredOnEveryOk)
{
    page(kBodyPage);
    gShowPageProps = 0;
    run([](BGCOLOR* d) {
        EXPECT_TRUE(d->Check2->isChecked());
        d->Check2->setChecked(false);
        ok(d);
    });
    EXPECT_EQ(gShowPageProps, 1);
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("ShowPageProps")), QStringLiteral("1"));
    run([](BGCOLOR* d) {
        EXPECT_FALSE(d->Check2->isChecked());
        d->Check2->setChecked(true);
        ok(d);
    });
    EXPECT_EQ(gShowPageProps, 0);
    EXPECT_EQ(GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("ShowPageProps")), QStringLiteral("0"));
}

TEST_F(BGCOLORTest, SwatchPicksAColourThroughTheColourDialog)
{
    page(kBodyPage);
    // Answers are taken in order: the first pick returns 65280, the second is cancelled.
    Fakes().fileDialogs->colorAnswers = {65280, std::nullopt};
    run([](BGCOLOR* d) {
        // The picked value shows as "00FF00" without a number sign; OK adds the sign when writing
        // it.
        d->Label9_Click();
        EXPECT_EQ(d->cmbBGColor->currentText(), QStringLiteral("00FF00"));
        EXPECT_EQ(d->Label9->text(), QString());
        EXPECT_EQ(d->Frame4->palette().color(QPalette::Window), QColor(0, 255, 0));
        EXPECT_EQ(d->lblPreviewColor[2]->palette().color(QPalette::Window), QColor(0, 255, 0));
        // A cancelled colour dialog keeps the box; only the caption goes.
        d->lblSelectColor_Click(0);
        EXPECT_EQ(d->cmbColor[0]->currentText(), QString());
        EXPECT_EQ(d->lblSelectColor[0]->text(), QString());
        EXPECT_EQ(d->lblSelectColor[0]->palette().color(QPalette::Window), QColor(192, 192, 192));
        ok(d);
    });
    EXPECT_TRUE(ActiveForm()->RichTextBox1->Text().contains(QStringLiteral("<BODY BGCOLOR=\"#00FF00\" LINK=")));
}

// Eleven focus moves should cover the Colors page; the loop stops early if focus leaves the
// application.
TEST_F(BGCOLORTest, TabReachesEveryBoxAndSwatchOfTheColorsPageInReadingOrderAndSpacePicks)
{
    page(kBodyPage);
    Fakes().fileDialogs->colorAnswers = {0};
    run([](BGCOLOR* d) {
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->TabStrip1->setCurrentIndex(1);
        d->cmbBGColor->setFocus();
        QStringList order;
        for (int i = 0; i < 11 && QApplication::focusWidget(); ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(order, QStringList({"cmbBGColor", "Label9", "cmbColor_0", "lblSelectColor_0", "cmbColor_1",
                                      "lblSelectColor_1", "cmbColor_2", "lblSelectColor_2", "cmbColor_3",
                                      "lblSelectColor_3", "Command4"}));
        // Space on the background swatch picks black; what the swatch shows stays readable on it.
        d->Label9->setFocus();
        // Space takes the single queued answer, 0, which shows as black; the swatch then draws its
        // text in white.
        QTest::keyClick(d->Label9, Qt::Key_Space);
        EXPECT_EQ(d->cmbBGColor->currentText(), QStringLiteral("000000"));
        EXPECT_EQ(d->Label9->palette().color(QPalette::Window), QColor(0, 0, 0));
        EXPECT_EQ(d->Label9->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        d->reject();
    });
    // An empty queue shows that Space opened the colour dialog exactly once.
    EXPECT_TRUE(Fakes().fileDialogs->colorAnswers.empty());
}

TEST_F(BGCOLORTest, PickedColoursAreLowerCaseInLowerCaseMode)
{
    gTagCaseUpper = 0;
    page(QStringLiteral("<body>"));
    // The value is shown lowest byte first, so 0xABCDEF appears as "efcdab", lower-cased here
    // because tags are in lower case.
    Fakes().fileDialogs->colorAnswers = {0xABCDEF};
    run([](BGCOLOR* d) {
        d->lblSelectColor_Click(1);
        EXPECT_EQ(d->cmbColor[1]->currentText(), QStringLiteral("efcdab"));
        EXPECT_EQ(d->lblPreviewColor[1]->palette().color(QPalette::WindowText), QColor(0xEF, 0xCD, 0xAB));
        d->cmbColor[0]->setEditText(QStringLiteral("#00ff00"));
        ok(d);
    });
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), QStringLiteral("<body text=\"#00ff00\" link=\"#efcdab\"  >"));
}

// Command4 copies the colours from another page's BODY tag; boxes that tag lacks are emptied, even
// though the current page had link and visited colours.
TEST_F(BGCOLORTest, ColoursFromAnotherPage)
{
    page(kBodyPage);
    const QString other = writeFile(QStringLiteral("other.html"),
                                    "<html><BODY bgcolor=\"#000000\" TEXT=yellow>x</BODY></html>");
    const QString plain = writeFile(QStringLiteral("plain.html"), "<p>no body here</p>");
    // Three answers in order: the page with colours, a cancelled dialog, then a page with no BODY
    // tag.
    Fakes().fileDialogs->openAnswers = {answer(other), std::nullopt, answer(plain)};
    gWorkingDirectory = path(QString());
    run([&](BGCOLOR* d) {
        d->Command4->click();
        EXPECT_EQ(d->cmbBGColor->currentText(), QStringLiteral("#000000"));
        EXPECT_EQ(d->cmbColor[0]->currentText(), QStringLiteral("yellow"));
        EXPECT_EQ(d->cmbColor[1]->currentText(), QString());
        EXPECT_EQ(d->cmbColor[2]->currentText(), QString());
        // A cancelled file dialog changes nothing.
        d->Command4->click();
        EXPECT_EQ(d->cmbBGColor->currentText(), QStringLiteral("#000000"));
        EXPECT_TRUE(Fakes().messageBox->texts().isEmpty());
        // A page with no colours brings up a notice and leaves every box as it was.
        d->Command4->click();
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList{"No colors in this HTML document."});
        EXPECT_EQ(d->cmbColor[0]->currentText(), QStringLiteral("yellow"));
        d->Command1->click();
    });
    const auto& call = Fakes().fileDialogs->calls.first();
    EXPECT_EQ(call.request.filterIndex, 1); // the HTML filter, second of three
    EXPECT_EQ(call.request.nameFilters.size(), 3);
}

// One page-colour case; an invalid preview colour means the swatch is not checked.
struct PageColorCase {
    const char* name;
    QString body;     // the current page's BODY tag
    QString other;    // another page's BODY tag, taken with "Another Web Page" when not empty
    const char* typed; // typed into the background box, or null
    QString written;  // the BODY tag OK writes
    QColor preview;   // the background swatch, when it matters
};

// A colour read from a page, or from another page, goes back as it was; "#" is added only before
// three or six hexadecimal digits typed without it.
TEST_F(BGCOLORTest, ColoursGoBackAsTheyWereRead)
{
    // Used both as the current page's tag and as the other page's tag, so both paths must give
    // back three-digit values unchanged.
    const QString shortHex = QStringLiteral(R"(<BODY BGCOLOR="#fff" TEXT="#000" LINK="#00f">)");
    const PageColorCase cases[] = {
        {"untouched OK", shortHex, {}, nullptr, R"(<BODY BGCOLOR="#fff" TEXT="#000" LINK="#00f"  >)", Qt::white},
        {"another web page", "<BODY>", shortHex, nullptr, R"(<BODY BGCOLOR="#fff" TEXT="#000" LINK="#00f"  >)",
         Qt::white},
        {"names and long hex", R"(<body bgcolor=white text="#000000">)", {}, nullptr,
         R"(<BODY BGCOLOR="white" TEXT="#000000"  >)", Qt::white},
        {"three digits typed", "<BODY>", {}, "ffc", R"(<BODY BGCOLOR="#ffc"  >)", QColor(255, 255, 204)},
        {"a value typed with its number sign", "<BODY>", {}, "#FF0000", R"(<BODY BGCOLOR="#FF0000"  >)", Qt::red},
        {"a name not listed", "<BODY>", {}, "darkblue", R"(<BODY BGCOLOR="darkblue"  >)", {}},
    };
    gWorkingDirectory = path(QString());
    for (const PageColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form2* form = page("<HEAD><TITLE>T</TITLE></HEAD>" + c.body + "x</BODY>");
        // Only cases that load another page queue an answer for the file dialog Command4 opens.
        if (!c.other.isEmpty())
            Fakes().fileDialogs->openAnswers = {answer(writeFile(QStringLiteral("other.html"), c.other.toLatin1()))};
        run([&](BGCOLOR* d) {
            if (!c.other.isEmpty())
                d->Command4->click();
            if (c.typed)
                d->cmbBGColor->setEditText(QString::fromLatin1(c.typed));
            if (c.preview.isValid())
                EXPECT_EQ(d->Label9->palette().color(QPalette::Window), c.preview) << "the swatch shows the colour";
            ok(d);
        });
        // "names and long hex" shows the name read unquoted is written quoted, and the attribute
        // names are upper-cased while the values keep their case.
        EXPECT_EQ(form->RichTextBox1->Text(), "<HEAD><TITLE>T</TITLE></HEAD>" + c.written + "x</BODY>");
    }
}

TEST_F(BGCOLORTest, BackgroundImageIsTakenRelativeToThePage)
{
    savedPage(QStringLiteral("site/page.html"), "<BODY>");
    const QString image = writeFile(QStringLiteral("site/img/back.gif"), "GIF89a");
    Fakes().fileDialogs->openAnswers = {answer(image), std::nullopt};
    gImageDirectory = QStringLiteral("/start");
    run([&](BGCOLOR* d) {
        d->Command6->click();
        EXPECT_EQ(d->Text9->text(), QStringLiteral("img/back.gif"));
        EXPECT_EQ(gImageDirectory, path(QStringLiteral("site/img/")));
        d->Text9->setText(QStringLiteral("typed.gif"));
        gImageDirectory = QStringLiteral("/kept");
        // The second dialog is cancelled, so the typed file name and the directory set just before
        // are both kept.
        d->Command6->click();
        EXPECT_EQ(d->Text9->text(), QStringLiteral("typed.gif"));
        EXPECT_EQ(gImageDirectory, QStringLiteral("/kept"));
        d->Command1->click();
    });
    // Only the first request is checked: it started from the directory set before the dialog
    // opened.
    const FileDialogRequest& request = Fakes().fileDialogs->calls.first().request;
    EXPECT_EQ(request.startFolder, QStringLiteral("/start"));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(OffersEveryPicture(request.nameFilters.value(1)));
}

// File Properties read the saved file on disk, not the editor text: a 1000-byte page plus the
// 5000-byte image it refers to gives 6000 bytes.
TEST_F(BGCOLORTest, FilePropertiesShowTheSavedPage)
{
    writeFile(QStringLiteral("w/pic.gif"), QByteArray(5000, 'x'));
    QByteArray bytes = "<TITLE>Saved</TITLE><IMG SRC=\"pic.gif\">";
    // Spaces pad the page so that, with the CR LF added next, the file is exactly 1000 bytes.
    bytes += QByteArray(1000 - bytes.size() - 2, ' '); // the reader takes one CR LF off and Save adds it back
    bytes += "\r\n";
    Form2* form = savedPage(QStringLiteral("w/index.html"), bytes);
    // Replacing the editor text after opening shows that the figures come from the file.
    form->RichTextBox1->setText(QStringLiteral("unsaved edits do not count"));
    run([&](BGCOLOR* d) {
        EXPECT_EQ(d->lblPropTitle->text(), QStringLiteral("Web Page Title:     Saved"));
        EXPECT_EQ(d->lblPropSize->text(), QStringLiteral("File Size:     1000 bytes"));
        EXPECT_EQ(d->lblPropTotal->text(),
                  QStringLiteral("File size including all images contained within it:     6000 bytes"));
        EXPECT_EQ(d->lblProp288->text(), QStringLiteral("Time to download using a 28.8 modem:    0m 2s"));
        EXPECT_TRUE(d->Picture5[1]->isHidden());
        d->Command1->click();
    });
}

// An unsaved page shows only its name and leaves the other labels at their default captions; a
// saved page whose file is gone is reported by its path.
TEST_F(BGCOLORTest, UnsavedPageShowsItsNameOnlyAndAnUnreadableOneIsReported)
{
    page(kBodyPage);
    run([](BGCOLOR* d) {
        EXPECT_EQ(d->lblPropName->text(), QStringLiteral("File name:     Untitled"));
        EXPECT_EQ(d->lblProp288->text(), kProp288Caption);
        d->Command1->click();
    });
    Form2* saved = savedPage(QStringLiteral("gone.htm"), "<BODY>");
    // The caption of a saved page is its path, so this deletes the file behind the open window.
    QFile::remove(saved->Caption());
    run([](BGCOLOR* d) {
        EXPECT_EQ(d->lblPropSize->text(), kPropSizeCaption);
        d->Command1->click();
    });
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList{QStringLiteral("Can't open file: ") + saved->Caption()});
}

// Fields passed with the command take the place of what the tag says: blue replaces red, and a top
// margin of 3 writes both TOPMARGIN and MARGINHEIGHT, while ONLOAD is still carried over from the
// page.
TEST_F(BGCOLORTest, EditTagFieldsFillTheBoxesOverWhatWasRead)
{
    Form2* form = page(QStringLiteral("<BODY BGCOLOR=\"red\" ONLOAD=\"x()\">"));
    BodyTagFields body;
    body.bgColor = QStringLiteral("blue");
    body.topMargin = QStringLiteral("3");
    run(
        [](BGCOLOR* d) {
            EXPECT_EQ(d->cmbBGColor->currentText(), QStringLiteral("blue"));
            EXPECT_EQ(d->Text13->text(), QStringLiteral("3"));
            ok(d);
        },
        CommandArgs{0, body, nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<BODY BGCOLOR=\"blue\" TOPMARGIN=\"3\" MARGINHEIGHT=\"3\" ONLOAD=\"x()\" >"));
}

TEST_F(BGCOLORTest, MetaTagsButtonMakesLinesThatOkWrites)
{
    Form2* form = page(QStringLiteral("<HEAD></HEAD><BODY>"));
    run([](BGCOLOR* d) {
        // Queued inside the dialog's handler, just before Command3 opens the meta tags dialog, so
        // it answers that dialog and not the page properties one.
        AnswerNext<Metatags>([](Metatags* m) {
            m->Text1->setPlainText(QStringLiteral("About me"));
            m->Command1->click();
        });
        d->Command3->click();
        // The meta tags dialog only stores its line; the page is not changed until OK, which puts
        // a CR LF and the line right after the opening head tag.
        EXPECT_EQ(gMetaDescription, QStringLiteral("<META Name=\"description\" Content=\"About me\">\r\n"));
        ok(d);
    });
    EXPECT_EQ(form->RichTextBox1->Text(),
              QStringLiteral("<HEAD>\r\n<META Name=\"description\" Content=\"About me\">\r\n</HEAD><BODY  >"));
}

// Help records a topic with the help fake instead of opening anything; the last of the six tabs is
// File Properties, its caption padded with spaces.
TEST_F(BGCOLORTest, HelpOpensItsTopicAndAllSixTabsAreThere)
{
    page(kBodyPage);
    run([](BGCOLOR* d) {
        d->Command5->click();
        EXPECT_EQ(d->TabStrip1->count(), 6);
        EXPECT_EQ(d->TabStrip1->tabText(5), QStringLiteral(" File Properties "));
        d->Command1->click();
    });
    EXPECT_EQ(Fakes().help->topics, QList<int>{8});
}

} // namespace
