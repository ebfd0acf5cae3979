/*
 * Tests the date-and-time stamp at three levels. FormatDateTimeStamp renders one fixed moment in
 * each entry of DateTimeFormats, in English whatever the default locale. BuildDateTimeStamp joins
 * the preceding text to that stamp with one blank. The DateTime dialog, with the fake clock fixed
 * to the same moment, writes the stamp over the selection. The fixture selects the "x" inside
 * "<P>x</P>", so each written stamp can be checked in place along with the caret and the undo
 * snapshot.
 */
#include "commands/DateTime.h"
#include "documents/DocumentWindowFixture.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "support/TestPlatform.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// One fixed moment, shared by the formatting cases and the fake clock, so the expected strings can
// be written out in full.
const QDateTime kEvening(QDate(1998, 4, 1), QTime(21, 5, 9));

TEST(DateTimeStamp, EveryFormatInEnglishWhateverTheLocale)
{
    // The default locale is saved here and restored at the end, so later tests in the same process
    // do not inherit the German one.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* expected[] = {
        "April 1, 1998", "Wednesday, April 1, 1998", "April 1, 1998 9:05 PM", "1 April 1998", "4/1/1998",
        "1998-04-01",    "1998-04-01 21:05",         "9:05 PM",               "21:05",
    };
    // The expected list must match the format count, so an added format fails here instead of
    // going untested.
    ASSERT_EQ(DateTimeFormats().size(), int(std::size(expected)));
    for (int i = 0; i < DateTimeFormats().size(); ++i)
        EXPECT_EQ(FormatDateTimeStamp(kEvening, i), QString::fromLatin1(expected[i])) << i;
    QLocale::setDefault(saved);
}

TEST(DateTimeStamp, PrecedingTextIsJoinedByOneBlank)
{
    // A trailing blank in the text is not doubled, and empty text gives the bare stamp. An index
    // below 0 or past the format list gives an empty string.
    const std::pair<DateTimeFields, const char*> cases[] = {
        {DateTimeFields{}, "This page last updated April 1, 1998"},
        {DateTimeFields{"Updated:", 7}, "Updated: 9:05 PM"},
        {DateTimeFields{"Updated ", 5}, "Updated 1998-04-01"},
        {DateTimeFields{"", 4}, "4/1/1998"},
        {DateTimeFields{"<B>Last change</B>", 0}, "<B>Last change</B> April 1, 1998"},
        {DateTimeFields{"Updated", -1}, ""},
        {DateTimeFields{"Updated", 99}, ""},
    };
    for (const auto& [fields, text] : cases)
        EXPECT_EQ(BuildDateTimeStamp(fields, kEvening), QString::fromLatin1(text)) << text;
}

class DateTimeTest : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Fakes().clock->fixed = kEvening;
        form = NewDocument();
        form->RichTextBox1->setText(QStringLiteral("<P>x</P>"));
        // select(3, 1) covers the "x" between the paragraph tags.
        form->RichTextBox1->select(3, 1);
    }
    Form2* form = nullptr;
};

TEST_F(DateTimeTest, OpensWithTheDefaultTextAndEveryFormatAsItReadsNow)
{
    AnswerNext<DateTime>([](DateTime* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Insert Date and Time Stamp"));
        EXPECT_EQ(dialog->fields(), DateTimeFields{});
        ASSERT_EQ(dialog->List1->count(), DateTimeFormats().size());
        // The list shows each format as it reads at the clock's time; row 1 is the weekday form.
        EXPECT_EQ(dialog->List1->item(1)->text(), QStringLiteral("Wednesday, April 1, 1998"));
        dialog->Command2->click();
    });
    RunCommand(Cmd::DateTime);
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<P>x</P>")) << "Cancel writes nothing";
    EXPECT_FALSE(DefaultInstance<DateTime>::loaded());
}

TEST_F(DateTimeTest, OkWritesTheStampInPlaceOfTheSelectionAsTyped)
{
    gTagCaseUpper = 0; // the stamp is text, not a tag: never lower-cased
    AnswerNext<DateTime>([](DateTime* dialog) {
        dialog->Text1->setText(QStringLiteral("Changed"));
        dialog->List1->setCurrentRow(2);
        dialog->Command1->click();
    });
    QAction* item = form->findChild<QAction*>(QStringLiteral("mnuDate"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The stamp is written over the selected "x", between the paragraph tags.
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<P>Changed April 1, 1998 9:05 PM</P>"));
    // 32 is 3 for "<P>" plus the 29 characters of the stamp, so the caret ends right after the
    // stamp.
    EXPECT_EQ(form->RichTextBox1->SelStart(), 32);
    // The undo snapshot holds the text as it was before the stamp.
    EXPECT_EQ(gUndoText, QStringLiteral("<P>x</P>"));
}

TEST_F(DateTimeTest, FieldsGivenToTheCommandPrefillIt)
{
    AnswerNext<DateTime>([](DateTime* dialog) {
        EXPECT_EQ(dialog->fields(), (DateTimeFields{"Today", 8}));
        dialog->Command1->click();
    });
    // Index 8 is the last format, a 24-hour time, so only the time follows the prefilled text.
    RunCommand(Cmd::DateTime, CommandArgs{0, DateTimeFields{"Today", 8}, nullptr});
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("<P>Today 21:05</P>"));
}

} // namespace
