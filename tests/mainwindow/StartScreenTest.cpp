#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/TipOfTheDay.h"
#include "mainwindow/mainmenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kMisc = QStringLiteral("Miscellaneous");

class StartScreenTest : public MainWindowFixture {};

TEST_F(StartScreenTest, CaptionsAsDesigned)
{
    // Built directly rather than through the modal runner, so its captions can be read without
    // running it.
    mainmenu screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Quorvan Main Menu"));
    EXPECT_EQ(screen.Command1->text(), QStringLiteral("HTML Tutorial"));
    EXPECT_EQ(screen.Command4->text(), QStringLiteral("How to use Quorvan"));
    EXPECT_EQ(screen.Command2->text(), QStringLiteral("Start Quorvan"));
    EXPECT_EQ(screen.Command3->text(), QStringLiteral("For beginners"));
    EXPECT_EQ(screen.Check1->text(), QStringLiteral("Don't show this screen again"));
    EXPECT_FALSE(screen.Check1->isChecked());
}

TEST_F(StartScreenTest, HelpButtonsOpenTheirTopicsAndLeaveTheScreenOpen)
{
    mainmenu screen;
    screen.show();
    screen.Command1->click();
    screen.Command4->click();
    // The help fake records topic numbers in click order: HTML Tutorial opens 10, How to use opens
    // 40. These are the pages checked in the data folder at the end.
    EXPECT_EQ(Fakes().help->topics, (QList<int>{10, 40}));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(gBeginnerStart, 0);
}

struct CloseCase {
    const char* how; // "start", "beginners" or "closebox"
    bool ticked;
    const char* stored; // nullptr: nothing stored
    int beginner;
};

TEST_F(StartScreenTest, EveryWayOfClosingStoresOffOnlyWhenTicked)
{
    // nullptr in stored means MainMenuBox stays unwritten. Only the beginners button sets
    // gBeginnerStart to 1.
    const CloseCase cases[] = {
        {"start", true, "off", 0},
        {"start", false, nullptr, 0},
        {"beginners", true, "off", 1},
        {"beginners", false, nullptr, 1},
        {"closebox", true, "off", 0},
        {"closebox", false, nullptr, 0},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << (c.ticked ? " ticked" : " not ticked"));
        // Resets the settings and gBeginnerStart, which a beginners row leaves at 1.
        restart();
        // c is captured by reference. The handler runs inside ShowStartScreen in this same
        // iteration, while c is still live.
        Fakes().modal->handlers.push_back([&c](QDialog* dialog) {
            auto* screen = static_cast<mainmenu*>(dialog);
            screen->Check1->setChecked(c.ticked);
            const QString how = QString::fromLatin1(c.how);
            if (how == QLatin1String("start"))
                screen->Command2->click();
            else if (how == QLatin1String("beginners"))
                screen->Command3->click();
            else {
                screen->show(); // the close box belongs to a shown window
                screen->close();
            }
            return screen->result();
        });
        ShowStartScreen();
        EXPECT_EQ(GetSetting(kMisc, QStringLiteral("MainMenuBox"), QStringLiteral("(none)")),
                  c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("(none)"));
        EXPECT_EQ(gBeginnerStart, c.beginner);
    }
}

TEST_F(StartScreenTest, UntickedBoxKeepsAStoredValue)
{
    // An unticked close must write nothing at all. Storing "on" would replace this upper-case
    // value.
    SaveSetting(kMisc, QStringLiteral("MainMenuBox"), QStringLiteral("ON"));
    ShowStartScreen(); // closed without a tick
    EXPECT_EQ(GetSetting(kMisc, QStringLiteral("MainMenuBox")), QStringLiteral("ON"));
}

TEST(TipOfTheDayRules, ParseTipsSkipsBlankAndCommentLines)
{
    // Both "\r\n" and "\n" end a line. Lines are trimmed, and those that are blank or start with
    // "#" are dropped. An empty text gives no tips.
    EXPECT_EQ(ParseTips(QStringLiteral("# heading\r\nFirst tip.\r\n\r\n  Second tip.  \n#another\nThird tip.")),
              (QStringList{QStringLiteral("First tip."), QStringLiteral("Second tip."), QStringLiteral("Third tip.")}));
    EXPECT_TRUE(ParseTips(QString()).isEmpty());
}

TEST(TipOfTheDayRules, NextTipNumberWrapsAndRecovers)
{
    // Each row gives the stored DailyTipNumber, the tip count and the 1-based tip expected. The
    // stored value is trimmed and read as a number, and the next number is that plus one when it
    // lies in 1..count, else 1. For example, "2" of 3 gives 3 and "3" of 3 gives 1; with no tips
    // the result is 0.
    const std::tuple<const char*, int, int> cases[] = {
        {"", 3, 1},     // never shown
        {"0", 3, 1},
        {"1", 3, 2},
        {"2", 3, 3},
        {"3", 3, 1},    // past the last: again from the first
        {"17", 3, 1},   // the file got shorter
        {"-4", 3, 1},
        {"abc", 3, 1},
        {" 2 ", 3, 3},
        {"1", 0, 0},    // no tips at all
    };
    for (const auto& [stored, count, expected] : cases)
        EXPECT_EQ(NextTipNumber(QString::fromLatin1(stored), count), expected) << stored << " of " << count;
}

class TipOfTheDayTest : public MainWindowFixture {
protected:
    // Shows the tip of one start and returns its text.
    static QString showOnce(bool tick = false)
    {
        QString shown;
        // shown is captured by reference. The handler runs inside ShowTipOfTheDay, before showOnce
        // returns.
        Fakes().modal->handlers.push_back([&shown, tick](QDialog* dialog) {
            auto* tip = static_cast<TipOfTheDay*>(dialog);
            shown = tip->lblTipText->text();
            tip->chkDontShowAgain->setChecked(tick);
            tip->cmdOK->click();
            return tip->result();
        });
        ShowTipOfTheDay();
        return shown;
    }
};

TEST_F(TipOfTheDayTest, EachStartShowsTheNextTipAndWrapsAround)
{
    // "# tips" and the blank line are dropped, leaving three tips. The fourth showing wraps to
    // "One." and stores 1. The unticked box leaves TipOfTheDay unwritten.
    writeFile(QStringLiteral("program/tips.txt"), "# tips\nOne.\nTwo.\n\nThree.\n");
    EXPECT_EQ(showOnce(), QStringLiteral("One."));
    EXPECT_EQ(showOnce(), QStringLiteral("Two."));
    EXPECT_EQ(showOnce(), QStringLiteral("Three."));
    EXPECT_EQ(showOnce(), QStringLiteral("One."));
    EXPECT_EQ(GetSetting(kMisc, QStringLiteral("DailyTipNumber")), QStringLiteral("1"));
    EXPECT_EQ(GetSetting(kMisc, QStringLiteral("TipOfTheDay"), QStringLiteral("(none)")), QStringLiteral("(none)"));
}

TEST_F(TipOfTheDayTest, TickedBoxTurnsTheTipOff)
{
    writeFile(QStringLiteral("program/tips.txt"), "One.\n");
    showOnce(true);
    EXPECT_EQ(GetSetting(kMisc, QStringLiteral("TipOfTheDay")), QStringLiteral("off"));
}

TEST_F(TipOfTheDayTest, DialogAsDesignedAndTipShownAsPlainText)
{
    // The tip holds tags. PlainText format shows them as typed instead of as bold.
    writeFile(QStringLiteral("program/tips.txt"), "Type <B>bold</B> tags.\n");
    QString title, ok, box;
    Qt::TextFormat format = Qt::AutoText;
    Fakes().modal->handlers.push_back([&](QDialog* dialog) {
        auto* tip = static_cast<TipOfTheDay*>(dialog);
        title = tip->windowTitle();
        ok = tip->cmdOK->text();
        box = tip->chkDontShowAgain->text();
        format = tip->lblTipText->textFormat();
        dialog->reject();
        return 0;
    });
    ShowTipOfTheDay();
    EXPECT_EQ(title, QStringLiteral("Tip Of The Day"));
    EXPECT_EQ(ok, QStringLiteral("&OK"));
    EXPECT_EQ(box, QStringLiteral("Don't show this screen again"));
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(TipOfTheDayTest, NoTipsFileShowsNothing)
{
    // No tips file is written in this fixture's program folder, so nothing is shown.
    ShowTipOfTheDay();
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
}

// The program's own data folder, beside the tests' data in the source tree.
const QString kShippedData = QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data"));

TEST(TipOfTheDayShipped, ProgramFolderHoldsTips)
{
    // Reads the real data folder, not the fixture's, and needs at least five tips after parsing.
    QFile file(kShippedData + QStringLiteral("/tips.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GE(ParseTips(QString::fromUtf8(file.readAll())).size(), 5);
}

TEST(StartScreenShipped, HelpTopicsOfTheStartScreenExist)
{
    // 10 and 40 are the topics the start screen's help buttons open. Each page must exist and have
    // an h1 heading.
    for (const int topic : {10, 40}) {
        QFile file(kShippedData + QStringLiteral("/help/%1.html").arg(topic));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << topic;
        EXPECT_TRUE(file.readAll().contains("<h1>")) << topic;
    }
}

} // namespace
