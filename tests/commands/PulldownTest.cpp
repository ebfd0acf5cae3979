/*
 * Checks the dropdown menu command in two layers. The first is BuildDropdownMenu, which turns
 * DropdownMenuFields into a FORM holding a SELECT whose onChange script opens the chosen option's
 * value. The second is the Pulldown dialog and its PulldownItem sub-dialog. The fixture opens a
 * document whose caret sits between BODY tags. An item answer must be queued before the button
 * that opens the item dialog is clicked, and the menu is written at the caret only when OK is
 * accepted with at least one item.
 */
#include "commands/Pulldown.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The same onChange script is expected in both tag cases, and only the attribute name changes
// case.
const QString kJump = QStringLiteral(
    "\"var v = this.options[this.selectedIndex].value; if (v != '') window.open(v, this.form.target || '_self');\"");

TEST(DropdownMenuBuilder, WritesAFormWhoseListJumpsToTheChosenAddress)
{
    // A DropdownSeparator becomes an option with an empty VALUE, which the script passes over, and
    // a row of dashes as its text.
    const DropdownMenuFields menu{
        {{"Home", "index.html"}, DropdownSeparator(), {"News", "news.html"}}, false, QString()};
    // The second argument chooses upper-case tags, and with the all-shown flag false SIZE is 1.
    EXPECT_EQ(BuildDropdownMenu(menu, true).html,
              QStringLiteral("<FORM>\r\n<SELECT SIZE=\"1\" onChange=") + kJump + QStringLiteral(">\r\n"
                             "<OPTION VALUE=\"index.html\">Home</OPTION>\r\n"
                             "<OPTION VALUE=\"\">--------------------</OPTION>\r\n"
                             "<OPTION VALUE=\"news.html\">News</OPTION>\r\n"
                             "</SELECT>\r\n</FORM>"));
}

TEST(DropdownMenuBuilder, AllItemsShownIntoAFrameInLowerCase)
{
    // With the all-shown flag, SIZE is the item count, here 2. The target is trimmed from " main "
    // to main, and a quote in the address becomes &quot; while the shown text keeps it.
    const DropdownMenuFields menu{{{"Home", "index.html"}, {"Our \"best\" page", "a\"b.html"}}, true, " main "};
    EXPECT_EQ(BuildDropdownMenu(menu, false).html,
              QStringLiteral("<form target=\"main\">\r\n<select size=\"2\" onchange=") + kJump + QStringLiteral(">\r\n"
                             "<option value=\"index.html\">Home</option>\r\n"
                             "<option value=\"a&quot;b.html\">Our \"best\" page</option>\r\n"
                             "</select>\r\n</form>"));
}

TEST(DropdownMenuBuilder, RefusesAMenuWithoutItems)
{
    // With no items the builder returns the refusal carrying kDropdownNeedsItems instead of
    // markup.
    EXPECT_EQ(BuildDropdownMenu(DropdownMenuFields{}, true), Markup::refuse(kDropdownNeedsItems));
}

class PulldownTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("<BODY></BODY>"));
        // Caret 6 falls just after <BODY>, so the menu lands between the two tags.
        form->RichTextBox1->setSelStart(6);
    }

    // Answers the next item dialog with a text and an address.
    static void answerItem(const char* text, const char* url)
    {
        // The answer is consumed by the next item dialog opened, so callers call this just before
        // clicking Insert or Edit.
        AnswerNext<PulldownItem>([text, url](PulldownItem* dialog) {
            dialog->Text1->setText(QString::fromLatin1(text));
            dialog->Text2->setText(QString::fromLatin1(url));
            dialog->Command1->click();
        });
    }

    Form2* form = nullptr;
};

TEST_F(PulldownTest, ItemsAreInsertedEditedAndRemovedThenOkWritesTheMenu)
{
    AnswerNext<Pulldown>([](Pulldown* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dropdown menu"));
        EXPECT_EQ(dialog->fields(), DropdownMenuFields{});
        // Option2 is checked for the default fields, whose all-shown flag is false, and Edit is
        // disabled while the list is empty.
        EXPECT_TRUE(dialog->Option2->isChecked());
        EXPECT_FALSE(dialog->cmdEdit->isEnabled());
        answerItem("Home", "index.html");
        dialog->cmdInsert->click();
        dialog->cmdSeparator->click();
        answerItem("Old", "old.html");
        dialog->cmdInsert->click();
        // Edit the last item, shown in the item dialog as it stands.
        AnswerNext<PulldownItem>([](PulldownItem* item) {
            EXPECT_EQ(item->item(), (DropdownItem{"Old", "old.html"}));
            item->Text1->setText(QStringLiteral("News"));
            // The surrounding spaces are trimmed, since the expected list below holds news.html.
            item->Text2->setText(QStringLiteral(" news.html "));
            item->Command1->click();
        });
        dialog->cmdEdit->click();
        // Insert after the selected separator, then remove the separator.
        dialog->List1->setCurrentItem(dialog->List1->topLevelItem(1));
        answerItem("About", "about.html");
        dialog->cmdInsert->click();
        dialog->List1->setCurrentItem(dialog->List1->topLevelItem(1));
        dialog->cmdRemove->click();
        // Text1 holds the frame target written into the form.
        dialog->Text1->setText(QStringLiteral("main"));
        EXPECT_EQ(dialog->fields().items, QList<DropdownItem>({{"Home", "index.html"},
                                                               {"About", "about.html"},
                                                               {"News", "news.html"}}));
        dialog->Command1->click();
    });
    form->findChild<QAction*>(QStringLiteral("mnuAdvDropdown"))->trigger();
    const QString expected = BuildDropdownMenu(
        DropdownMenuFields{{{"Home", "index.html"}, {"About", "about.html"}, {"News", "news.html"}}, false, "main"}, true)
                                 .html;
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<BODY>") + expected + QStringLiteral("</BODY>"));
    // The caret ends just past the inserted markup, and the undo snapshot holds the text from
    // before it.
    EXPECT_EQ(form->RichTextBox1->SelStart(), 6 + expected.size());
    EXPECT_EQ(gUndoText, QStringLiteral("<BODY></BODY>"));
    EXPECT_FALSE(DefaultInstance<Pulldown>::loaded());
    EXPECT_FALSE(DefaultInstance<PulldownItem>::loaded());
}

TEST_F(PulldownTest, AnEmptyMenuIsRefusedAndTheDialogStaysOpen)
{
    AnswerNext<Pulldown>([](Pulldown* dialog) {
        // OK on an empty list shows the message and leaves the dialog unaccepted, so Cancel is
        // still needed to close it.
        dialog->Command1->click();
        EXPECT_FALSE(dialog->result() == QDialog::Accepted);
        EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kDropdownNeedsItems}));
        dialog->Command2->click();
    });
    RunCommand(Cmd::Pulldown);
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<BODY></BODY>"));
}

TEST_F(PulldownTest, TheItemDialogWantsATextAndItsCancelAddsNothing)
{
    AnswerNext<Pulldown>([](Pulldown* dialog) {
        AnswerNext<PulldownItem>([](PulldownItem* item) {
            EXPECT_EQ(item->windowTitle(), QStringLiteral("Menu item"));
            item->Text2->setText(QStringLiteral("a.html"));
            item->Command1->click();
            EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kDropdownItemNeedsText}));
            item->Command2->click();
        });
        // The item dialog refused the address without text and was then cancelled, so nothing was
        // added.
        dialog->cmdInsert->click();
        EXPECT_EQ(dialog->List1->topLevelItemCount(), 0);
        dialog->Option1->setChecked(true);
        // A menu holding only a separator is accepted, and with one item SIZE is 1 whichever
        // option is set.
        dialog->cmdSeparator->click();
        dialog->Command1->click();
    });
    RunCommand(Cmd::Pulldown, CommandArgs{});
    EXPECT_TRUE(form->RichTextBox1->Text().contains(QStringLiteral("<SELECT SIZE=\"1\"")));
}

TEST_F(PulldownTest, FieldsGivenToTheCommandPrefillIt)
{
    const DropdownMenuFields menu{{{"Home", "index.html"}}, true, "left"};
    AnswerNext<Pulldown>([&](Pulldown* dialog) {
        EXPECT_EQ(dialog->fields(), menu);
        dialog->Command2->click();
    });
    // Cancel after the prefill leaves the page unchanged.
    RunCommand(Cmd::Pulldown, CommandArgs{0, menu, nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<BODY></BODY>"));
}

} // namespace
