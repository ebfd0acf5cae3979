/*
 * Tests the horizontal-line command: `BuildHorizontalLine` is checked against a table of fields
 * and tag case, and the `HRForm` dialog is driven through the document-window fixture by
 * registering an `AnswerNext` callback before `RunCommand`. The dialog tests check the written
 * tag, undo steps, Edit Tag mode being cleared and the thickness spinner's limits.
 */
#include "commands/HRForm.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "settings/UpDown.h"
#include "support/TestPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct LineCase {
    const char* name;
    HorizontalLineFields fields;
    // Chooses upper- or lower-case tag and attribute names.
    bool upper;
    const char* html;
};

// Attributes come in the order `SIZE`, `WIDTH`, `ALIGN`, `NOSHADE`, and empty fields are left out.
// Default fields give `SIZE="1"`. The alignment is trimmed and, in lower case, lower-cased, while
// sizes are written untrimmed. A `WrittenAttribute` read from a tag writes `NOSHADE` with its own
// value, keeping the value's case, but only while the box is ticked.
TEST(HorizontalLineBuilder, WritesEachFieldAsTyped)
{
    const LineCase cases[] = {
        {"defaults", {}, true, R"(<HR SIZE="1">)"},
        {"defaults lower", {}, false, R"(<hr size="1">)"},
        {"every field", {"2", "50%", true, "Center"}, true, R"(<HR SIZE="2" WIDTH="50%" ALIGN="Center" NOSHADE>)"},
        {"every field lower", {"2", "50%", true, "Center"}, false, R"(<hr size="2" width="50%" align="center" noshade>)"},
        {"empty thickness", {"", "80%", false, ""}, true, R"(<HR WIDTH="80%">)"},
        {"align trimmed, not checked", {"1", "", false, "  justify "}, true, R"(<HR SIZE="1" ALIGN="justify">)"},
        {"sizes untrimmed", {" 3", "", false, ""}, true, R"(<HR SIZE=" 3">)"},
        {"nothing at all", {"", "", false, ""}, true, "<HR>"},
        // A NOSHADE read from the tag: its value as written while the box stays ticked.
        {"NOSHADE with a value", {"", "", true, "", WrittenAttribute{"noshade", "noshade"}}, false,
         R"(<hr noshade="noshade">)"},
        {"NOSHADE with a value, upper", {"2", "", true, "Left", WrittenAttribute{"noshade", "NoShade"}}, true,
         R"(<HR SIZE="2" ALIGN="Left" NOSHADE="NoShade">)"},
        {"NOSHADE with a value, lower", {"2", "", true, "Left", WrittenAttribute{"NOSHADE", "NoShade"}}, false,
         R"(<hr size="2" align="left" noshade="NoShade">)"},
        {"NOSHADE unticked", {"", "", false, "", WrittenAttribute{"noshade", "noshade"}}, false, "<hr>"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(BuildHorizontalLine(c.fields, c.upper), QString::fromLatin1(c.html)) << c.name;
}

class HRFormTest : public DocumentWindowFixture {
protected:
    // Selects "two", so OK replaces it after "one ".
    Form2* document()
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("one two"));
        form->RichTextBox1->select(4, 3);
        return form;
    }
};

// OK writes the tag, records the old text for undo, clears `gEditTagMode` and unloads the dialog.
TEST_F(HRFormTest, OkReplacesTheSelectionWithTheTagAndCanBeUndone)
{
    Form2* form = document();
    gEditTagMode = 1;
    AnswerNext<HRForm>([](HRForm* dialog) {
        EXPECT_EQ(dialog->fields(), HorizontalLineFields{});
        dialog->Text2->setText(QStringLiteral("50%"));
        dialog->cmbAlign->setEditText(QStringLiteral("Center"));
        dialog->Check1->setChecked(true);
        dialog->Command1->click();
    });
    RunCommand(Cmd::HRForm);
    EXPECT_EQ(form->RichTextBox1->Text(), R"(one <HR SIZE="1" WIDTH="50%" ALIGN="Center" NOSHADE>)");
    EXPECT_EQ(gUndoText, "one two");
    EXPECT_EQ(gEditTagMode, 0);
    EXPECT_FALSE(DefaultInstance<HRForm>::loaded());
}

// Text typed after OK forms its own undo step, so the first undo removes only "ab" and the second
// restores the selected word.
TEST_F(HRFormTest, TypingRightAfterOkIsUndoneAloneThenTheLine)
{
    Form2* form = document();
    RichTextBox* box = form->RichTextBox1;
    AnswerNext<HRForm>([](HRForm* dialog) { dialog->Command1->click(); });
    RunCommand(Cmd::HRForm);
    ASSERT_EQ(box->Text(), R"(one <HR SIZE="1">)");
    QTest::keyClicks(box, "ab");
    box->Undo();
    EXPECT_EQ(box->Text(), R"(one <HR SIZE="1">)");
    box->Undo();
    EXPECT_EQ(box->Text(), "one two");
}

TEST_F(HRFormTest, CancelWritesNothingAndEndsEditTagMode)
{
    Form2* form = document();
    gEditTagMode = 1;
    AnswerNext<HRForm>([](HRForm* dialog) { dialog->Command2->click(); });
    RunCommand(Cmd::HRForm);
    EXPECT_EQ(form->RichTextBox1->Text(), "one two");
    EXPECT_EQ(gEditTagMode, 0);
}

// Fields passed as the second `CommandArgs` value prefill the dialog, and the empty thickness then
// writes no `SIZE`.
TEST_F(HRFormTest, FieldsGivenToTheCommandPrefillItAndOkWritesThemBack)
{
    Form2* form = document();
    const HorizontalLineFields old{"", "80%", true, "Left"};
    AnswerNext<HRForm>([&](HRForm* dialog) {
        EXPECT_EQ(dialog->fields(), old);
        dialog->Command1->click();
    });
    RunCommand(Cmd::HRForm, CommandArgs{0, old, nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), R"(one <HR WIDTH="80%" ALIGN="Left" NOSHADE>)");
}

// `UpDown1` stays within 1 to 50: stepping down 3 from 1 stays at 1, and 49 stepped up 5 stops at
// 50.
TEST_F(HRFormTest, ThicknessStepsBetweenOneAndFifty)
{
    document();
    AnswerNext<HRForm>([](HRForm* dialog) {
        dialog->UpDown1->stepBy(-3);
        EXPECT_EQ(dialog->Text1->text(), "1");
        dialog->Text1->setText(QStringLiteral("49"));
        dialog->UpDown1->stepBy(5);
        EXPECT_EQ(dialog->Text1->text(), "50");
        dialog->Command2->click();
    });
    RunCommand(Cmd::HRForm);
}

} // namespace
