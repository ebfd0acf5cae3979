/*
 * Checks the new-page text builders as plain functions against byte-for-byte expected pages, then
 * drives NewPageCommand and FramesetPageCommand on a shown main frame. The builders take the time
 * as a value, and the command tests pin the fake clock to the same kAfternoon, so one set of
 * expected strings serves both kinds of test. The command tests read the resulting window's text,
 * caret, caption, changed flag and Save button. They replace the page-properties command through
 * InstallCommand(Cmd::BGCOLOR) to watch when it runs. Tag case comes from the global
 * gTagCaseUpper, which the command fixture sets to upper before each test.
 */
#include "mainwindow/MainWindowFixture.h"
#include "platform/CommandTable.h"
#include "support/ScopedLocale.h"

#include <QLocale>

namespace {

// The time 13:05:09 appears in every expected page as 01:05 PM: the seconds are dropped and the
// hour is shown on a 12-hour clock.
const QDateTime kAfternoon(QDate(1998, 4, 1), QTime(13, 5, 9));

const QString kStartupUpper = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\">\r\n"
    "\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>Document Title should be typed here</TITLE>\r\n"
    "\r\n"
    "<META Name=\"Generator\" Value=\"Quorvan for Windows - https://quorvan.example.org/\">\r\n"
    "\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "<!-- Created on April 01, 1998  at 01:05 PM -->\r\n"
    "\r\n"
    "<BODY>\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</BODY>\r\n"
    "</HTML>");

const QString kStartupLower = QStringLiteral(
    "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\" \"http://www.w3.org/tr/rec-html40/loose.dtd\">\r\n"
    "\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<title>document title should be typed here</title>\r\n"
    "\r\n"
    "<meta name=\"generator\" value=\"quorvan for windows - https://quorvan.example.org/\">\r\n"
    "\r\n"
    "</head>\r\n"
    "\r\n"
    "<!-- created on april 01, 1998  at 01:05 pm -->\r\n"
    "\r\n"
    "<body>\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</body>\r\n"
    "</html>");

// Differs from kStartupUpper only by a second empty line between </HEAD> and the Created comment.
const QString kNewUpper = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\">\r\n"
    "\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>Document Title should be typed here</TITLE>\r\n"
    "\r\n"
    "<META Name=\"Generator\" Value=\"Quorvan for Windows - https://quorvan.example.org/\">\r\n"
    "\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "\r\n"
    "<!-- Created on April 01, 1998  at 01:05 PM -->\r\n"
    "\r\n"
    "<BODY>\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</BODY>\r\n"
    "</HTML>");

// Uses the Frameset DTD, has no Generator META and no BODY, and has four empty lines after the
// Created comment.
const QString kFrameset = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\" \"http://www.w3.org/TR/REC-html40/frameset.dtd\">\r\n"
    "\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>My Frames</TITLE>\r\n"
    "</HEAD>\r\n"
    "\r\n"
    "<!-- Created on April 01, 1998  at 01:05 PM -->\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "</HTML>");

// Under a German locale only the month name changes: 17:08 still reads 05:08 PM, with the English
// words around it.
TEST(NewPageSkeleton, MonthIsNamedInTheUsersLanguageWithDigitsAndTimeUnchanged)
{
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const QString line = CreatedCommentLine(QDateTime(QDate(2024, 12, 3), QTime(17, 8)));
    EXPECT_EQ(line, QStringLiteral("<!-- Created on Dezember 03, 2024  at 05:08 PM -->"));
}

TEST(NewPageSkeleton, StartupPageUpperCaseByteForByte)
{
    EnglishLocale english;
    EXPECT_EQ(StartupSkeleton(kAfternoon, QString(), true), kStartupUpper);
}

TEST(NewPageSkeleton, StartupPageLowerCaseLowersEveryLetter)
{
    EnglishLocale english;
    EXPECT_EQ(StartupSkeleton(kAfternoon, QString(), false), kStartupLower);
}

// The attributes are passed with their leading space and land inside the BODY tag; no locale is
// fixed here because only the BODY line is compared.
TEST(NewPageSkeleton, StartupPageCarriesBodyAttributesLoweredWithTheRest)
{
    const QString upper = StartupSkeleton(kAfternoon, QStringLiteral(" BGCOLOR=\"#FFFFFF\""), true);
    EXPECT_TRUE(upper.contains(QStringLiteral("\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n")));
    const QString lower = StartupSkeleton(kAfternoon, QStringLiteral(" BGCOLOR=\"#FFFFFF\""), false);
    EXPECT_TRUE(lower.contains(QStringLiteral("\r\n<body bgcolor=\"#ffffff\">\r\n")));
}

// The tail is 24 characters: four CRLFs, </BODY>, a CRLF and </HTML>. The command tests put the
// caret 22 back from the end, which is just after the first CRLF of the tail, on the empty line
// below <BODY>.
TEST(NewPageSkeleton, NewPageWithoutMetaHasTheSecondEmptyLineAfterHead)
{
    EnglishLocale english;
    const NewPageParts page = NewPageSkeleton(kAfternoon, kNewPageTitle, {}, {}, {}, true);
    EXPECT_EQ(page.head + page.tail, kNewUpper);
    EXPECT_TRUE(page.head.endsWith(QStringLiteral("\r\n<BODY>")));
    EXPECT_EQ(page.tail, QStringLiteral("\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>"));
}

TEST(NewPageSkeleton, NewPageLowerCaseLowersBothParts)
{
    const NewPageParts page = NewPageSkeleton(kAfternoon, kNewPageTitle, {}, {}, {}, false);
    EXPECT_EQ(page.head + page.tail, kNewUpper.toLower());
    EXPECT_EQ(page.tail, QStringLiteral("\r\n\r\n\r\n\r\n</body>\r\n</html>"));
}

// Each META text ends in its own CRLF but is joined straight onto </TITLE>, so the description
// shares the title's line and the keywords take the next one. Their two CRLFs push the Generator
// line from index 6 to index 8.
TEST(NewPageSkeleton, MetaTextsStandRightAfterTheTitleAndShiftTheRest)
{
    const QString description = QStringLiteral("<META Name=\"description\" Content=\"A page\">\r\n");
    const QString keywords = QStringLiteral("<META Name=\"keywords\" Content=\"one, two\">\r\n");
    const NewPageParts page = NewPageSkeleton(kAfternoon, QStringLiteral("T"), description, keywords, {}, true);
    const QStringList lines = (page.head + page.tail).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 21); // 19 lines and two META lines
    EXPECT_EQ(lines[4], QStringLiteral("<TITLE>T</TITLE><META Name=\"description\" Content=\"A page\">"));
    EXPECT_EQ(lines[5], QStringLiteral("<META Name=\"keywords\" Content=\"one, two\">"));
    EXPECT_EQ(lines[6], QString());
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(lines[8], GeneratorLine());
    EXPECT_EQ(lines[20], QStringLiteral("</HTML>"));
}

TEST(NewPageSkeleton, FramesetPageIsAlwaysUpperCase)
{
    EnglishLocale english;
    // gTagCaseUpper is set to 0 to show that the frameset builder takes no case choice and ignores
    // that global.
    gTagCaseUpper = 0;
    EXPECT_EQ(FramesetSkeleton(kAfternoon, QStringLiteral("My Frames")), kFrameset);
}

struct CommentCase {
    QDateTime when;
    const char* expected;
};

// Midnight shows as 12:00 AM and noon as 12:30 PM, and 09:09:59 stays 09:09 rather than rounding
// up; the day and hour are zero-padded, and two spaces stand before "at".
TEST(NewPageSkeleton, CommentLineDateAndTimeFormats)
{
    const CommentCase cases[] = {
        {QDateTime(QDate(1998, 4, 3), QTime(21, 5)), "<!-- Created on April 03, 1998  at 09:05 PM -->"},
        {QDateTime(QDate(2024, 12, 31), QTime(0, 0)), "<!-- Created on December 31, 2024  at 12:00 AM -->"},
        {QDateTime(QDate(2001, 1, 15), QTime(12, 30)), "<!-- Created on January 15, 2001  at 12:30 PM -->"},
        {QDateTime(QDate(1999, 9, 9), QTime(9, 9, 59)), "<!-- Created on September 09, 1999  at 09:09 AM -->"},
    };
    EnglishLocale english;
    for (const CommentCase& c : cases)
        EXPECT_EQ(CreatedCommentLine(c.when), QString::fromLatin1(c.expected)) << c.expected;
}

struct CaretCase {
    qint64 length;
    int back;
    qint64 expected;
};

// The cases give the rule: a length shorter than the step leaves the caret at the end, so 10 stays
// 10 and 3 stays 3. Otherwise the caret is the length minus the step, so 300 gives 278, and 100
// with the frameset step gives 85.
TEST(NewPageSkeleton, CaretCountsFromTheRealEnd)
{
    const CaretCase cases[] = {
        {0, kSkeletonCaretBack, 0},       // blank document: stays at 0
        {10, kSkeletonCaretBack, 10},     // shorter than the back step: the end
        {22, kSkeletonCaretBack, 0},
        {300, kSkeletonCaretBack, 278},
        {9000, kSkeletonCaretBack, 8978}, // longer than the old fixed 5000 step
        {100, kFramesetCaretBack, 85},
        {3, kFramesetCaretBack, 3},
    };
    for (const CaretCase& c : cases)
        EXPECT_EQ(SkeletonCaretPosition(c.length, c.back), c.expected) << c.length << " back " << c.back;
}

class NewPageCommandTest : public MainWindowFixture {
protected:
    // Sets upper-case tags and no tag colouring, shows the frame and pins the clock to kAfternoon,
    // so the window text can be compared with the constants.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gTagCaseUpper = 1;
        gColorTags = 0;
        MainForm()->show();
        Fakes().clock->fixed = kAfternoon;
    }
};

TEST_F(NewPageCommandTest, NewWritesTheSkeletonUnchangedWithTheCaretInTheBody)
{
    NewPageCommand();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    // The first new window is Untitled:1, and writing the skeleton leaves it unchanged with Save
    // disabled.
    EXPECT_EQ(form->Caption(), QStringLiteral("Untitled:1"));
    EXPECT_EQ(form->RichTextBox1->Text(), kNewUpper);
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(form->RichTextBox1->SelStart(), kNewUpper.size() - 22);
    EXPECT_EQ(gDocTitle, kNewPageTitle);
    EXPECT_EQ(gBuildingNewDoc, 0);
}

TEST_F(NewPageCommandTest, NewInLowerCase)
{
    gTagCaseUpper = 0;
    NewPageCommand();
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), kNewUpper.toLower());
}

TEST_F(NewPageCommandTest, LongMetaTextsCannotPullTheCaretIntoTheHead)
{
    // A description of over 6000 characters lengthens the head, but the caret is still 22 back
    // from the real end and so stays after <BODY>.
    gMetaDescription = QStringLiteral("<META Name=\"description\" Content=\"") + QString(6000, QLatin1Char('x'))
        + QStringLiteral("\">\r\n");
    NewPageCommand();
    RichTextBox* text = ActiveForm()->RichTextBox1;
    const QString all = text->Text();
    ASSERT_GT(all.size(), 6000);
    EXPECT_EQ(text->SelStart(), all.size() - 22);
    EXPECT_GT(text->SelStart(), all.indexOf(QStringLiteral("<BODY>")));
}

TEST_F(NewPageCommandTest, BlankNewDocumentStaysEmptyWithoutPageProperties)
{
    // A blank new document skips both the skeleton and the page-properties command, even though
    // gShowPageProps is set.
    gBlankNewDoc = 1;
    gShowPageProps = 1;
    int propertiesShown = 0;
    InstallCommand(Cmd::BGCOLOR, [&] { ++propertiesShown; });
    NewPageCommand();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RichTextBox1->Text(), QString());
    EXPECT_EQ(form->RichTextBox1->SelStart(), 0);
    EXPECT_EQ(propertiesShown, 0);
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
}

TEST_F(NewPageCommandTest, PagePropertiesRunWhileBuildingAndTheCaretStillEndsInTheBody)
{
    gShowPageProps = 1;
    int buildingSeen = -1;
    QString titleSeen;
    // The hook records gBuildingNewDoc and gDocTitle as they stand while the command runs it, then
    // inserts text at the very start.
    InstallCommand(Cmd::BGCOLOR, [&] {
        buildingSeen = gBuildingNewDoc;
        titleSeen = gDocTitle;
        // The dialog rewrites the head; the caret must still count from the end.
        RichTextBox* text = ActiveForm()->RichTextBox1;
        text->select(0, 0);
        text->setSelText(QStringLiteral("<!-- a longer head -->\r\n"));
    });
    NewPageCommand();
    EXPECT_EQ(buildingSeen, 1);
    EXPECT_EQ(titleSeen, kNewPageTitle);
    RichTextBox* text = ActiveForm()->RichTextBox1;
    // The caret is measured after the insertion, so it still lands 22 from the end.
    EXPECT_EQ(text->SelStart(), text->TextLength() - 22);
    // What page properties wrote is the user's own change: the page stays marked changed.
    EXPECT_TRUE(changed(ActiveForm()));
    EXPECT_TRUE(saveButtonEnabled());
}

TEST_F(NewPageCommandTest, PagePropertiesCancelledLeaveThePageUnchanged)
{
    gShowPageProps = 1;
    InstallCommand(Cmd::BGCOLOR, [] {});
    NewPageCommand();
    EXPECT_FALSE(changed(ActiveForm()));
    EXPECT_FALSE(saveButtonEnabled());
}

TEST_F(NewPageCommandTest, FramesAsFirstActionHasAnEmptyTitle)
{
    FramesetPageCommand();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    const QString text = form->RichTextBox1->Text();
    // With no earlier page, gDocTitle is empty, so the title is empty; the caret is 15 back, just
    // after the first CRLF that follows the Created comment.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n<TITLE></TITLE>\r\n")));
    EXPECT_EQ(form->RichTextBox1->SelStart(), text.size() - 15);
    EXPECT_FALSE(changed(form));
    EXPECT_TRUE(form->subWindow()->isMaximized());
}

TEST_F(NewPageCommandTest, FramesAfterNewTakesTheTitleNewLeft)
{
    // New leaves gDocTitle as kNewPageTitle, which the frameset then uses; both commands share one
    // Untitled count, so the second window is Untitled:2.
    NewPageCommand();
    FramesetPageCommand();
    EXPECT_EQ(ActiveForm()->Caption(), QStringLiteral("Untitled:2"));
    EXPECT_TRUE(ActiveForm()->RichTextBox1->Text().contains(
        QStringLiteral("<TITLE>Document Title should be typed here</TITLE>")));
}

TEST_F(NewPageCommandTest, FramesetIgnoresLowerTagCase)
{
    gTagCaseUpper = 0;
    // A title set directly in gDocTitle is used as it is, and the lower tag case is ignored.
    gDocTitle = QStringLiteral("My Frames");
    FramesetPageCommand();
    EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), kFrameset);
}

} // namespace
