/*
 * Checks BuildMailTo as a pure function, then drives the MailToForm dialog through RunCommand on a
 * document whose first 7 characters, "Mail us", are selected. BuildMailTo turns an address, link
 * text and subject into a mailto anchor or a refusal. On OK the dialog writes the anchor over the
 * selection, keeps undo text, stores the address under Miscellaneous/EmailAddress and clears
 * gEditTagMode. The next opening prefills its address from that setting.
 */
#include "commands/MailToForm.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/SettingsStore.h"
#include "support/TestPlatform.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TEST(MailToBuilder, WritesTheMailtoLinkWithItsSubject)
{
    // Fields are address, link text and subject. The HTML starts with a blank, case affects tag
    // names only, and the address is copied as typed, so a typed mailto: appears twice. The
    // subject is trimmed at both ends and dropped if blank; &, #, % and double quotes are
    // percent-encoded while inner blanks stay. Missing text is reported before a missing address,
    // even when a subject is given.
    const struct {
        const char* name;
        MailToFields fields;
        bool upper;
        Markup markup;
    } cases[] = {
        {"no subject", {"me@a.example", "Write", ""}, true, {R"( <A HREF="mailto:me@a.example">Write</A>)", {}}},
        {"lower", {"Me@A.example", "Write", ""}, false, {R"( <a href="mailto:Me@A.example">Write</a>)", {}}},
        {"outer blanks dropped, inner kept", {"me@a.example", "Write", "  Hello there  "}, true,
         {R"( <A HREF="mailto:me@a.example?subject=Hello there">Write</A>)", {}}},
        {"blanks only", {"me@a.example", "Write", "   "}, true, {R"( <A HREF="mailto:me@a.example">Write</A>)", {}}},
        {"&, #, % and quotes encoded", {"me@a.example", "Write", R"(Q&A #1 at 5% "now")"}, true,
         {R"( <A HREF="mailto:me@a.example?subject=Q%26A %231 at 5%25 %22now%22">Write</A>)", {}}},
        {"mailto typed twice", {"mailto:me@a.example", "Write", ""}, true,
         {R"( <A HREF="mailto:mailto:me@a.example">Write</A>)", {}}},
        {"no text", {"me@a.example", "", "Hi"}, true, Markup::refuse(kMailToNoText)},
        {"no text before no address", {"", "", ""}, true, Markup::refuse(kMailToNoText)},
        {"no address", {"", "Write", ""}, true, Markup::refuse(kMailToNoAddress)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildMailTo(c.fields, c.upper), c.markup) << c.name;
}

class MailToFormTest : public DocumentWindowFixture {
protected:
    Form2* document()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("Mail us today"));
        form->RichTextBox1->select(0, 7);
        return form;
    }
    // The address the dialog stores after an OK that writes a link.
    static QString storedAddress() { return GetSetting(QStringLiteral("Miscellaneous"), QStringLiteral("EmailAddress")); }
};

TEST_F(MailToFormTest, OkWritesTheLinkAndTheNextOpeningOffersTheAddressSelected)
{
    Form2* form = document();
    gEditTagMode = 1;
    AnswerNext<MailToForm>([](MailToForm* dialog) {
        // The selection prefills the link text, and with no address stored yet, focus starts in
        // Email.
        EXPECT_EQ(dialog->fields(), (MailToFields{"", "Mail us", ""}));
        EXPECT_EQ(dialog->focusWidget(), dialog->Email);
        dialog->Email->setText(QStringLiteral("me@a.example"));
        dialog->txtSubject->setText(QStringLiteral("Hi"));
        dialog->Command1->click();
    });
    RunCommand(Cmd::MailToForm);
    // The link replaces the selection, so its leading blank now opens the text.
    EXPECT_EQ(form->RichTextBox1->Text(), R"( <A HREF="mailto:me@a.example?subject=Hi">Mail us</A> today)");
    EXPECT_EQ(gUndoText, "Mail us today");
    EXPECT_EQ(storedAddress(), "me@a.example");
    EXPECT_EQ(gEditTagMode, 0);

    AnswerNext<MailToForm>([](MailToForm* dialog) {
        // The stored address comes back fully selected, so typing replaces it.
        EXPECT_EQ(dialog->Email->text(), "me@a.example");
        EXPECT_EQ(dialog->Email->selectedText(), "me@a.example");
        dialog->Command2->click();
    });
    RunCommand(Cmd::MailToForm);
}

TEST_F(MailToFormTest, ARefusalKeepsItOpenAndTheStoredAddressUnchanged)
{
    Form2* form = document();
    SaveSetting(QStringLiteral("Miscellaneous"), QStringLiteral("EmailAddress"), QStringLiteral("old@a.example"));
    AnswerNext<MailToForm>([](MailToForm* dialog) {
        dialog->MailToText->clear();
        dialog->Email->setText(QStringLiteral("new@a.example"));
        dialog->Command1->click();
        // A refused OK leaves the dialog open, and the new address is not stored because no link
        // was written.
        EXPECT_EQ(dialog->result(), 0);
        dialog->MailToText->setText(QStringLiteral("x"));
        dialog->Email->clear();
        dialog->Command1->click();
        dialog->Command2->click();
    });
    RunCommand(Cmd::MailToForm);
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kMailToNoText, kMailToNoAddress}));
    EXPECT_EQ(form->RichTextBox1->Text(), "Mail us today");
    EXPECT_EQ(storedAddress(), "old@a.example");
}

TEST_F(MailToFormTest, CancelChangesNothingAndEndsEditTagMode)
{
    Form2* form = document();
    gEditTagMode = 1;
    AnswerNext<MailToForm>([](MailToForm* dialog) {
        dialog->Email->setText(QStringLiteral("me@a.example"));
        dialog->Command2->click();
    });
    // Cancel stores nothing, yet still resets gEditTagMode.
    RunCommand(Cmd::MailToForm);
    EXPECT_EQ(form->RichTextBox1->Text(), "Mail us today");
    EXPECT_EQ(storedAddress(), QString());
    EXPECT_EQ(gEditTagMode, 0);
}

TEST_F(MailToFormTest, FieldsGivenToTheCommandPrefillIt)
{
    Form2* form = document();
    const MailToFields old{"a@b.example", "Ask", "Q&A"};
    AnswerNext<MailToForm>([&](MailToForm* dialog) {
        // Fields from CommandArgs prefill every box in place of the selection.
        EXPECT_EQ(dialog->fields(), old);
        dialog->Command1->click();
    });
    RunCommand(Cmd::MailToForm, CommandArgs{0, old, nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), BuildMailTo(old, true).html + " today");
}

} // namespace
