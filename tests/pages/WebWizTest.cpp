/*
 * Tests the web wizard in two ways: through the pure WebWizardWrite function, which builds the
 * text of one tag block, and through the dialog on a document window, driven from the command
 * table. Each dialog test queues a handler with AnswerNext, which runs when the command opens the
 * dialog and ends by clicking Command1 to close it. Results are checked on the document's rich
 * text box, on the fake message box and on the fake file dialog. Globals such as the tag case, the
 * favourite URLs and the image directory are set before the command runs.
 */
#include "documents/DocumentWindowFixture.h"
#include "pages/WebWiz.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/Pickers.h"
#include "support/PictureFiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The whole document after all six inserts, using the fields that fillAndInsertAll types. Lines
// end in CRLF, and the tags are upper case.
const QString kFullRun = QStringLiteral(
    "<HTML>\r\n"
    "\r\n"
    "<HEAD>\r\n"
    "<TITLE> My Page </TITLE>\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "<BODY>\r\n"
    "Hello there.\r\n"
    "<BR><BR><A HREF=\"http://example.com/\">a bird</A>\r\n"
    "<BR><BR><IMG SRC=\"bird.gif\"><BR><BR>\r\n"
    "\r\n"
    "\r\n"
    "</BODY>\r\n"
    "\r\n"
    "\r\n"
    "</HTML>");

TEST(WebWizardWrites, EachInsertAndItsOrderMessage)
{
    WebWizardFields f;
    f.title = QStringLiteral("T");
    // The whole WizardWrite is compared here. The Html block is the two tags with seven CRLFs
    // between them, and its flag is true, while the Body block below has false.
    EXPECT_EQ(WebWizardWrite(WizardInsert::Html, f),
              (WizardWrite{true, 0, QStringLiteral("<HTML>\r\n\r\n\r\n\r\n\r\n\r\n\r\n</HTML>"), 0}));
    // The title is padded with one space on each side inside TITLE.
    EXPECT_EQ(WebWizardWrite(WizardInsert::Head, f).text, QStringLiteral("<HEAD>\r\n<TITLE> T </TITLE>\r\n</HEAD>"));
    EXPECT_EQ(WebWizardWrite(WizardInsert::Body, f), (WizardWrite{false, 4, QStringLiteral("<BODY>\r\n\r\n\r\n\r\n</BODY>"), -13}));
    EXPECT_EQ(WebWizardWrite(WizardInsert::Link, f).text, QStringLiteral("<A HREF=\"http://\"></A>\r\n<BR><BR>"));
    EXPECT_EQ(WebWizardWrite(WizardInsert::Image, f).text, QStringLiteral("<IMG SRC=\"\"><BR><BR>"));
    // The insert that must come before Image is Link. Html comes first, so it has no order
    // message.
    EXPECT_EQ(PreviousInsert(WizardInsert::Image), WizardInsert::Link);
    // A default WizardFields with only the title set is enough to build every block.
    EXPECT_EQ(WebWizardOrderMessage(WizardInsert::Html), QString());
}

class WebWizTest : public DocumentWindowFixture {
protected:
    // Writes into the active document, or into a new one when none is open. It returns that form,
    // so the caller can read the text the wizard left in it after the dialog closes.
    Form2* run(const std::function<void(WebWiz*)>& handler)
    {
        Form2* form = ActiveForm() ? ActiveForm() : NewDocument();
        AnswerNext<WebWiz>([handler](WebWiz* d) {
            handler(d);
            d->Command1->click();
        });
        RunCommand(Cmd::WebWiz);
        return form;
    }

    // Fills every field, then clicks the insert buttons in the one order that the out-of-order
    // test shows is accepted.
    static void fillAndInsertAll(WebWiz* d)
    {
        d->TitleText->setText(QStringLiteral("My Page"));
        d->TextBox->setText(QStringLiteral("Hello there."));
        d->LinkSite->setEditText(QStringLiteral("http://example.com/"));
        d->Link->setText(QStringLiteral("a bird"));
        d->ImageText->setText(QStringLiteral("bird.gif"));
        for (QPushButton* button :
             {d->Command4, d->HeadCommand, d->BodyCommand, d->TextCommand, d->LinkCommand, d->ImageCommand})
            button->click();
    }
};

TEST_F(WebWizTest, NextAndPreviousWalkTheEightScreens)
{
    run([](WebWiz* d) {
        // The walk starts on screen 1, where there is nothing to go back to.
        EXPECT_EQ(d->screen(), 1);
        EXPECT_FALSE(d->Previous->isEnabled());
        for (int screen = 2; screen <= 8; ++screen) {
            d->NextButton->click();
            EXPECT_EQ(d->screen(), screen);
            // screen() counts from 1, while the stacked widget's index counts from 0.
            EXPECT_EQ(d->Screens->currentIndex(), screen - 1);
            EXPECT_TRUE(d->Previous->isEnabled());
        }
        EXPECT_FALSE(d->NextButton->isEnabled());
        // The eighth and last screen is the page that holds the Finish button.
        EXPECT_EQ(d->Screens->currentWidget(), d->Finish->parentWidget());
        for (int i = 0; i < 7; ++i)
            d->Previous->click();
        EXPECT_EQ(d->screen(), 1);
        EXPECT_FALSE(d->Previous->isEnabled());
        EXPECT_TRUE(d->NextButton->isEnabled());
    });
    // Once closed, the dialog's default instance is gone, so the next run starts fresh.
    EXPECT_FALSE(DefaultInstance<WebWiz>::loaded());
}

TEST_F(WebWizTest, FullRunBuildsThePageInUpperCaseWhateverTheTagCase)
{
    // Runs with upper-case tags and then lower-case tags. Both runs must give the same upper-case
    // kFullRun.
    for (int upper : {1, 0}) {
        gTagCaseUpper = upper;
        Form2* form = NewDocument();
        // This text must not survive: the finished page replaces it.
        form->RichTextBox1->setText(QStringLiteral("old text is replaced"));
        run([](WebWiz* d) {
            fillAndInsertAll(d);
            // Each insert button turns off once its block has been written.
            for (QPushButton* button :
                 {d->Command4, d->HeadCommand, d->BodyCommand, d->TextCommand, d->LinkCommand, d->ImageCommand})
                EXPECT_FALSE(button->isEnabled());
        });
        EXPECT_EQ(form->RichTextBox1->Text(), kFullRun) << upper;
        // A run in the right order shows no message.
        EXPECT_TRUE(Fakes().messageBox->texts().isEmpty());
    }
}

// Head before Html and Image before the rest are both refused with a message. Body after Html but
// before Head is refused too, and a refused button stays enabled.
TEST_F(WebWizTest, InsertsOutOfOrderAreRefusedAndWriteNothing)
{
    Form2* form = NewDocument();
    form->RichTextBox1->setText(QStringLiteral("untouched"));
    run([&](WebWiz* d) {
        d->HeadCommand->click();
        d->ImageCommand->click();
        EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("untouched"));
        d->Command4->click();
        d->BodyCommand->click();
        // Body is still enabled because it was refused, and Head because it was never inserted.
        EXPECT_TRUE(d->BodyCommand->isEnabled());
        EXPECT_TRUE(d->HeadCommand->isEnabled());
        EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<HTML>\r\n\r\n\r\n\r\n\r\n\r\n\r\n</HTML>"));
    });
    // One message is shown for each refusal, in click order.
    EXPECT_EQ(Fakes().messageBox->texts(),
              (QStringList{
                  "Go to Previous Web Wizard screen and insert <HTML></HTML> tags before inserting the Title.",
                  "Go to Previous Web Wizard screens and insert required HTML tags before inserting the image.",
                  "Go to Previous Web Wizard screen and insert <HTML></HTML> and <HEAD> tags before inserting the BODY "
                  "tags.",
              }));
}

TEST_F(WebWizTest, LinkAddressesOfferTheFavouritesWithEmptySlots)
{
    gFavoriteURLs = QStringList(kFavoriteURLSlots, QString());
    gFavoriteURLs[1] = QStringLiteral("http://one.example/");
    gFavoriteURLs[20] = QStringLiteral("http://twenty.example/");
    run([](WebWiz* d) {
        ASSERT_EQ(d->LinkSite->count(), 20);
        EXPECT_EQ(d->LinkSite->itemText(0), QStringLiteral("http://one.example/"));
        EXPECT_EQ(d->LinkSite->itemText(1), QString());
        EXPECT_EQ(d->LinkSite->itemText(19), QStringLiteral("http://twenty.example/"));
        EXPECT_EQ(d->LinkSite->currentText(), QStringLiteral("http://"));
    });
}

TEST_F(WebWizTest, BrowseGivesTheImageRelativeToThePageAndACancelKeepsWhatWasTyped)
{
    // The page is in site, so the chosen image is given relative to that folder.
    ASSERT_TRUE(OpenDocumentFile(writeFile(QStringLiteral("site/page.html"), "x")));
    const QString image = writeFile(QStringLiteral("site/pics/bird.gif"), "GIF89a");
    // The first Browse answers with the image and the second is cancelled.
    Fakes().fileDialogs->openAnswers = {answer(image), std::nullopt};
    gImageDirectory = path(QStringLiteral("site/pics"));
    run([](WebWiz* d) {
        d->WebWizBrowse->click();
        EXPECT_EQ(d->ImageText->text(), QStringLiteral("pics/bird.gif"));
        d->ImageText->setText(QStringLiteral("typed.gif"));
        d->WebWizBrowse->click();
        EXPECT_EQ(d->ImageText->text(), QStringLiteral("typed.gif"));
    });
    const auto& request = Fakes().fileDialogs->calls.first().request;
    // The second filter, index 1, is preselected and offers every picture type. The dialog opens
    // in the image directory.
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(OffersEveryPicture(request.nameFilters.value(1)));
    EXPECT_EQ(request.startFolder, path(QStringLiteral("site/pics")));
}

TEST_F(WebWizTest, HelpMenuStartsTheWizardOnANewDocument)
{
    Form2* first = NewDocument();
    first->RichTextBox1->setText(QStringLiteral("keep me"));
    AnswerNext<WebWiz>([](WebWiz* d) {
        d->Command4->click();
        d->Command1->click();
    });
    // The Help menu's command opens a new document for the wizard, leaving the active one as it
    // was.
    RunCommand(Cmd::mnuWebWiz);
    EXPECT_EQ(first->RichTextBox1->Text(), QStringLiteral("keep me"));
    EXPECT_NE(ActiveForm(), first);
    EXPECT_TRUE(ActiveForm()->RichTextBox1->Text().startsWith(QStringLiteral("<HTML>")));
}

} // namespace
