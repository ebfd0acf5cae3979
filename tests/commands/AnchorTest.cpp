/*
 * Tests the anchor command at two levels. BuildAnchor turns name and text fields into anchor
 * markup in upper or lower case, or into a refusal. The Anchor1 dialog, opened by RunCommand,
 * writes that markup over the selection. AnswerNext must queue each scripted answer before
 * RunCommand opens the dialog. The fixture's document() selects the first eleven characters, so
 * they become the anchored text. The tests also check the undo snapshot, the unloading of the
 * default instance, gEditTagMode and prefilling from CommandArgs.
 */
#include "commands/Anchor1.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TEST(AnchorBuilder, NamesTheAnchoredTextOrRefusesWithoutAName)
{
    // Each case pairs the fields and the tag-case flag with the expected markup. A blank name
    // still counts as a name; only an empty name is refused with kAnchorNoName.
    const struct {
        AnchorFields fields;
        bool upper;
        Markup markup;
    } cases[] = {
        {{"top", "Welcome"}, true, {R"(<A NAME="top">Welcome</A>)", {}}},
        {{"Top", "Welcome"}, false, {R"(<a name="Top">Welcome</a>)", {}}},
        {{"end", ""}, true, {R"(<A NAME="end"></A>)", {}}},
        {{" ", "x"}, true, {R"(<A NAME=" ">x</A>)", {}}},
        {{"", "Welcome"}, true, Markup::refuse(kAnchorNoName)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildAnchor(c.fields, c.upper), c.markup) << c.fields.name.toStdString();
}

class Anchor1Test : public DocumentWindowFixture {
protected:
    Form2* document()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("Chapter One begins"));
        // select(0, 11) covers "Chapter One", which the dialog must show as its text field while
        // its name stays empty.
        form->RichTextBox1->select(0, 11);
        return form;
    }
};

TEST_F(Anchor1Test, TheSelectionIsTheAnchoredTextAndOkWrapsItInTheAnchor)
{
    Form2* form = document();
    AnswerNext<Anchor1>([](Anchor1* dialog) {
        EXPECT_EQ(dialog->fields(), (AnchorFields{"", "Chapter One"}));
        EXPECT_EQ(dialog->focusWidget(), dialog->Target);
        dialog->Target->setText(QStringLiteral("ch1"));
        dialog->Command1->click();
    });
    RunCommand(Cmd::Anchor1);
    EXPECT_EQ(form->RichTextBox1->Text(), R"(<A NAME="ch1">Chapter One</A> begins)");
    // The undo snapshot holds the text as it was before the anchor was written.
    EXPECT_EQ(gUndoText, "Chapter One begins");
    EXPECT_FALSE(DefaultInstance<Anchor1>::loaded());
}

TEST_F(Anchor1Test, WithoutANameItRefusesAndStaysOpen)
{
    Form2* form = document();
    AnswerNext<Anchor1>([](Anchor1* dialog) {
        dialog->Command1->click();
        // A result of 0 means the dialog was not accepted: the refusal keeps it open and puts
        // focus back on Target.
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->Target);
        dialog->Command2->click();
    });
    RunCommand(Cmd::Anchor1);
    // The refusal is shown exactly once, and Command2 afterwards writes nothing.
    EXPECT_EQ(Fakes().messageBox->texts(), QStringList({kAnchorNoName}));
    EXPECT_EQ(form->RichTextBox1->Text(), "Chapter One begins");
}

TEST_F(Anchor1Test, OnlyCancelEndsEditTagMode)
{
    Form2* form = document();
    gEditTagMode = 1;
    AnswerNext<Anchor1>([](Anchor1* dialog) { dialog->reject(); }); // the close box
    RunCommand(Cmd::Anchor1);
    // Closing through the close box leaves gEditTagMode set; only Command2 clears it.
    EXPECT_EQ(gEditTagMode, 1);
    AnswerNext<Anchor1>([](Anchor1* dialog) { dialog->Command2->click(); });
    RunCommand(Cmd::Anchor1);
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_EQ(form->RichTextBox1->Text(), "Chapter One begins");
}

TEST_F(Anchor1Test, FieldsGivenToTheCommandPrefillIt)
{
    Form2* form = document();
    const AnchorFields old{"n2", "Two"};
    AnswerNext<Anchor1>([&](Anchor1* dialog) {
        EXPECT_EQ(dialog->fields(), old);
        dialog->Command1->click();
    });
    // gTagCaseUpper is cleared after document() and before the command runs, so the prefilled
    // anchor is written in lower case.
    gTagCaseUpper = 0;
    RunCommand(Cmd::Anchor1, CommandArgs{0, old, nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), R"(<a name="n2">Two</a> begins)");
}

} // namespace
