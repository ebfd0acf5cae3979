/*
 * Tests the main window's status bar through the shared main-window fixture. The tests cover panel
 * relayout, the date and time stamp texts, clicks on the time panel, the timer that keeps that
 * panel current, the insert/overwrite panel and the caps panel. Each test reaches the bar through
 * MainForm()->StatusBar1 and addresses panels by index: 2 holds the time, 3 a size text, 5 CAPS
 * and 6 INS or OVR. Documents come from NewDocument, with their text and selection set before the
 * action under test, so any write lands at a known offset.
 */
#include "mainwindow/MainWindowFixture.h"

#include "mainwindow/StatusBar.h"
#include "mainwindow/ToolbarCommands.h"
#include "pages/NewPage.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

class StatusBarTest : public MainWindowFixture {
protected:
    // Opens a new document, puts text in its box and selects selLength characters from selStart,
    // so a stamp or a key press lands at a known offset.
    static Form2* document(const QString& text, qint64 selStart, qint64 selLength)
    {
        Form2* form = NewDocument();
        form->RichTextBox1->setText(text);
        form->RichTextBox1->select(selStart, selLength);
        return form;
    }
};

// A panel's text that keeps its size repaints that panel alone; one that needs more room still
// gets it, and every panel keeps the whole height of the bar.
TEST_F(StatusBarTest, APanelsNewTextRelaysTheBarOnlyWhenItNeedsAnotherSize)
{
    StatusBar* bar = MainForm()->StatusBar1;
    // The window is shown wide so every panel has room, and the event loop is spun three times so
    // queued layout work settles before the panel's geometry is recorded.
    MainForm()->resize(1800, 600);
    MainForm()->show();
    bar->setPanelText(3, QStringLiteral("1,000 bytes"));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QLabel* size = bar->Panels(3);
    const QRect before = size->geometry();

    // Counts LayoutRequest events that reach the bar without consuming them (it returns false), so
    // the count shows whether a text change asked for a relayout.
    struct Watcher : QObject {
        int layouts = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            layouts += event->type() == QEvent::LayoutRequest;
            return false;
        }
    } watcher;
    bar->installEventFilter(&watcher);
    // Same number of characters as the text before, so the test expects no layout request and an
    // unchanged geometry, only a repaint with the new text.
    bar->setPanelText(3, QStringLiteral("1,001 bytes"));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(watcher.layouts, 0);
    EXPECT_EQ(size->text(), QStringLiteral("1,001 bytes"));
    EXPECT_EQ(size->geometry(), before);

    // Far wider than the panel was sized for, so the bar has to request a layout and grow the
    // panel to at least its size hint.
    const QString longer = QStringLiteral("12,345,678,901,234,567,890 bytes");
    bar->setPanelText(3, longer);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_GT(watcher.layouts, 0);
    EXPECT_GE(size->width(), size->sizeHint().width());
    // Panels 1 to 6 must all share the height of panel 3, so a relayout never shrinks a panel
    // below the bar's height.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(bar->Panels(i)->height(), size->height()) << i;
    bar->removeEventFilter(&watcher);
}

struct StampCase {
    QDateTime when;
    const char* stamp;
    const char* time;
};

TEST_F(StatusBarTest, DateAndTimeStampTexts)
{
    // Stamps are month name, two-digit day, year, three spaces, then 12-hour time with no leading
    // zero on the hour; hour 0 becomes 12 AM, hour 12 gives PM and seconds are dropped, so
    // 12:00:59 prints as 12:00 PM.
    const StampCase cases[] = {
        {QDateTime(QDate(2024, 12, 3), QTime(17, 8)), "December 03, 2024   5:08 PM", "5:08 PM"},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 5)), "January 01, 2000   12:05 AM", "12:05 AM"},
        {QDateTime(QDate(1998, 7, 31), QTime(12, 0, 59)), "July 31, 1998   12:00 PM", "12:00 PM"},
        {QDateTime(QDate(2001, 9, 9), QTime(9, 30)), "September 09, 2001   9:30 AM", "9:30 AM"},
        {QDateTime(QDate(2010, 5, 20), QTime(23, 59)), "May 20, 2010   11:59 PM", "11:59 PM"},
    };
    for (const StampCase& c : cases) {
        EXPECT_EQ(DateTimeStampText(c.when), QString::fromLatin1(c.stamp));
        EXPECT_EQ(TimePanelText(c.when), QString::fromLatin1(c.time));
    }
}

TEST_F(StatusBarTest, TheStampNamesTheMonthInTheUsersLanguageLikeThePageSkeleton)
{
    // Copies the current default locale so it can be restored before any expectation runs; a
    // failing check then cannot leave the German default in place for later tests.
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime when(QDate(2024, 12, 3), QTime(17, 8));
    const QString stamp = DateTimeStampText(when);
    const QString comment = CreatedCommentLine(when);
    QLocale::setDefault(kept);
    // Only the month name follows the locale; the day, year, spacing and the AM/PM time keep the
    // same form as in English.
    EXPECT_EQ(stamp, "Dezember 03, 2024   5:08 PM");
    EXPECT_TRUE(comment.contains("Dezember 03, 2024 ")) << comment.toStdString();
}

TEST_F(StatusBarTest, ClickOnTheTimePanelStampsTheSelectionAsWritten)
{
    // The fixed fake clock makes the stamp deterministic; its 30 seconds do not appear in the
    // text.
    Fakes().clock->fixed = QDateTime(QDate(2024, 12, 3), QTime(17, 8, 30));
    gTagCaseUpper = 0; // the stamp is no tag: "December" keeps its capital
    // Offsets 9 to 12 select "old"; the 27-character stamp replaces it, so the caret ends at 9 +
    // 27 = 36.
    Form2* form = document(QStringLiteral("Updated: old. Bye"), 9, 3);
    // Seeded so the test can see whether the click stored an undo snapshot; the text must still be
    // there afterwards.
    gUndoText = QStringLiteral("snapshot before");
    // Emits the panel-click signal directly, with no mouse involved, to reach the handler wired to
    // it.
    emit MainForm()->StatusBar1->PanelClick(2);
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("Updated: December 03, 2024   5:08 PM. Bye"));
    EXPECT_EQ(form->RichTextBox1->SelStart(), 36);
    EXPECT_EQ(gUndoText, QStringLiteral("snapshot before")) << "no undo snapshot";
}

// A real mouse click on the label of panel 2 must reach the same handler; the empty document then
// holds nothing but the stamp.
TEST_F(StatusBarTest, AMouseClickOnThePanelReachesTheHandler)
{
    Fakes().clock->fixed = QDateTime(QDate(2024, 12, 3), QTime(17, 8));
    Form2* form = document(QString(), 0, 0);
    QTest::mouseClick(MainForm()->StatusBar1->Panels(2), Qt::LeftButton);
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("December 03, 2024   5:08 PM"));
}

TEST_F(StatusBarTest, OtherPanelsAndNoDocumentDoNothing)
{
    MDIForm1* frame = MainForm();
    frame->StatusBar1_PanelClick(2); // no document: nothing to write into, nothing breaks
    Form2* form = document(QStringLiteral("text"), 0, 0);
    // Every panel but the time panel, including index 7 past the last panel, must leave the text
    // alone.
    for (int panel : {0, 1, 3, 4, 5, 6, 7})
        frame->StatusBar1_PanelClick(panel);
    EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("text"));
}

TEST_F(StatusBarTest, TimePanelKeepsItselfCurrent)
{
    Fakes().clock->fixed = QDateTime(QDate(2024, 12, 3), QTime(17, 8));
    MDIForm1* frame = MainForm();
    // The time panel already shows the fake clock's time once the frame is created, before any
    // timer tick.
    EXPECT_EQ(frame->StatusBar1->panelText(2), QStringLiteral("5:08 PM"));
    // The timer is found by object name; an interval of at most a second means a new minute shows
    // within about a second.
    auto* clock = frame->findChild<QTimer*>(QStringLiteral("StatusBar1_Clock"));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isActive());
    EXPECT_LE(clock->interval(), 1000);

    Fakes().clock->fixed = QDateTime(QDate(2024, 12, 3), QTime(17, 9));
    // Spins the event loop until a timer tick has refreshed the panel to the new minute, waiting
    // up to 60 seconds.
    QTest::qWaitFor([&] { return frame->StatusBar1->panelText(2) == QStringLiteral("5:09 PM"); }, 60000);
    EXPECT_EQ(frame->StatusBar1->panelText(2), QStringLiteral("5:09 PM"));
}

TEST_F(StatusBarTest, InsertPanelFollowsTheActiveDocumentsOverwriteMode)
{
    Form2* form = document(QStringLiteral("text"), 0, 0);
    MDIForm1* frame = MainForm();
    form->RichTextBox1->setOverwriteMode(true);
    // Called directly instead of waiting for the timer; the refresh reads the active document's
    // overwrite mode into panel 6.
    frame->refreshStatusClock();
    EXPECT_EQ(frame->StatusBar1->panelText(6), QStringLiteral("OVR"));
    form->RichTextBox1->setOverwriteMode(false);
    frame->refreshStatusClock();
    EXPECT_EQ(frame->StatusBar1->panelText(6), QStringLiteral("INS"));
}

TEST_F(StatusBarTest, InsertKeyTogglesOverwriteTypingAndThePanelFollowsAtOnce)
{
    Form2* form = document(QStringLiteral("abcdef"), 1, 0);
    RichTextBox* box = form->RichTextBox1;
    MDIForm1* frame = MainForm();
    frame->refreshStatusClock();
    ASSERT_EQ(frame->StatusBar1->panelText(6), QStringLiteral("INS"));

    // The Insert key toggles the mode, and panel 6 must change at once, without a
    // refreshStatusClock call.
    QTest::keyClick(box, Qt::Key_Insert);
    EXPECT_TRUE(box->overwriteMode());
    EXPECT_EQ(frame->StatusBar1->panelText(6), QStringLiteral("OVR"));
    QTest::keyClicks(box, QStringLiteral("XY"));
    // With the caret at offset 1, X overwrites "b" and Y overwrites "c", which gives aXYdef.
    EXPECT_EQ(box->Text(), QStringLiteral("aXYdef")) << "typing replaces the characters after the caret";

    QTest::keyClick(box, Qt::Key_Insert);
    EXPECT_FALSE(box->overwriteMode());
    EXPECT_EQ(frame->StatusBar1->panelText(6), QStringLiteral("INS"));
    QTest::keyClicks(box, QStringLiteral("z"));
    // Back in insert mode, z goes in at the caret (offset 3) and nothing is replaced.
    EXPECT_EQ(box->Text(), QStringLiteral("aXYzdef"));

    // Shift+Insert still pastes; it does not switch the mode.
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_FALSE(box->overwriteMode());
}

TEST_F(StatusBarTest, InsertPanelShowsTheModeOfTheWindowThatBecomesActive)
{
    Form2* first = document(QStringLiteral("one"), 0, 0);
    // The first document is switched to overwrite; the second, opened after it, becomes active and
    // shows INS.
    QTest::keyClick(first->RichTextBox1, Qt::Key_Insert);
    Form2* second = document(QStringLiteral("two"), 0, 0);
    MDIForm1* frame = MainForm();
    EXPECT_EQ(frame->StatusBar1->panelText(6), QStringLiteral("INS"));
    // Switching the active sub-window alone must update panel 6 to that window's mode.
    frame->mdiArea->setActiveSubWindow(first->subWindow());
    EXPECT_EQ(frame->StatusBar1->panelText(6), QStringLiteral("OVR"));
    frame->mdiArea->setActiveSubWindow(second->subWindow());
    EXPECT_EQ(frame->StatusBar1->panelText(6), QStringLiteral("INS"));
}

TEST_F(StatusBarTest, CapsPanelLightsWhileCapsLockIsOn)
{
    MDIForm1* frame = MainForm();
    QLabel* caps = frame->StatusBar1->Panels(5);
    EXPECT_EQ(caps->text(), QStringLiteral("CAPS"));
    EXPECT_EQ(caps->toolTip(), QStringLiteral("CapsLock"));
    // A disabled label stands for caps lock off; the panel starts off.
    EXPECT_FALSE(caps->isEnabledTo(frame));
    // Creating the native window makes windowHandle non-null, so key events can be sent to the
    // window itself.
    frame->winId();
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);

    QTest::keyClick(window, Qt::Key_CapsLock);
    EXPECT_TRUE(caps->isEnabledTo(frame));
    EXPECT_TRUE(frame->StatusBar1->capsLockOn());
    // An ordinary key and a clock refresh must not reset the lit panel; only a second CapsLock
    // press turns it off.
    QTest::keyClick(window, Qt::Key_A);
    frame->refreshStatusClock(); // the clock's refresh keeps it
    EXPECT_TRUE(caps->isEnabledTo(frame));
    QTest::keyClick(window, Qt::Key_CapsLock);
    EXPECT_FALSE(caps->isEnabledTo(frame));
    EXPECT_FALSE(frame->StatusBar1->capsLockOn());
}

} // namespace
