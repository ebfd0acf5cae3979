/*
 * Drives the global find-and-replace window through its widgets as a user would, then checks what
 * reached the disk, the Results tab, the report file and the message boxes the fakes record. Each
 * test writes pages under the fixture's site folder, opens the window on a folder, selects files,
 * fills the find and replacement boxes and clicks Find or Replace; the click returns only once the
 * run has ended. EventLoopTurns and AtRunPoint act from inside a run that yields to the event
 * loop: they hook the write layer's fault and stop points so a test can open a page, press Stop or
 * close the window at a chosen step. The fixture pins an English locale so the report's dates read
 * as the expected strings.
 */
#include "documents/DocumentWindowFixture.h"

#include "common/FileListBoxes.h"
#include "documents/FindReplace.h"
#include "platform/CommandTable.h"
#include "platform/DefaultInstance.h"
#include "site/FileHelpers.h"
#include "site/GlobalReplace.h"
#include "site/GlobalReplaceModel.h"
#include "support/OddFiles.h"
#include "support/WriteFaults.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The rule of stars above and below each report section's heading, as headerOf builds it.
const QString kStars(82, QLatin1Char('*'));
// The closing message of a Find run; the closing messages of Replace runs are built in each test.
const QString kFindDone = "Search for text in all files is complete.\r\n\r\n"
                          "You can view the Find results by clicking on the 'Results' tab.";
const QString kNoFile = "Please select one or more files.";
const QString kConfirm = "Are you sure you want to replace the specified text in all selected files?";

// Notes every turn of the event loop while it lives, by a timer that fires at each turn, and runs
// atTurn there.
class EventLoopTurns {
public:
    // The clock starts before the first turn can be noted. A zero-interval timer fires each time
    // the loop has handled its waiting events, so each timestamp marks one turn of the loop.
    explicit EventLoopTurns(std::function<void()> atTurn = {}) : m_atTurn(std::move(atTurn))
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_turns.push_back(m_clock.nsecsElapsed());
            if (m_atTurn)
                m_atTurn();
        });
        m_timer.start(0);
    }
    // Read on the same clock as the turns, so a caller can bound a run by taking now() before and
    // after it.
    qint64 now() const { return m_clock.nsecsElapsed(); }
    void stop() { m_timer.stop(); }
    // The longest stretch between from and to (nanoseconds of this clock) without a turn.
    qint64 longestStretch(qint64 from, qint64 to) const
    {
        // Turns outside the open span (from, to) are skipped, and the last gap runs up to to, so
        // with no turn at all the result is to - from. For example, from 0 to 35 with turns at 10
        // and 30 gives gaps of 10, 20 and 5, so the result is 20.
        qint64 longest = 0;
        qint64 last = from;
        for (const qint64 turn : m_turns) {
            if (turn <= from || turn >= to)
                continue;
            longest = std::max(longest, turn - last);
            last = turn;
        }
        return std::max(longest, to - last);
    }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::function<void()> m_atTurn;
    // Nanosecond timestamps of the turns, in the order they came.
    std::vector<qint64> m_turns;
};

// Where a Replace run of the window, yielding after every file, may be met: once it has read two
// files, while the new contents are synced, once it has renamed the first file over its old self,
// while the renames are synced.
enum class RunPoint { TwoFilesRead, ContentsSync, FirstRename, RenamesSync };

// Does something once, from an event-loop turn, when the window's run reaches a point. A sync at that
// point waits for it, or for half a minute, however loaded the machine: a run that syncs without
// yielding lets no turn come.
class AtRunPoint {
public:
    // Only a sync point has to hold the writer, so for every other point m_released starts out
    // true. The atomics are declared before m_fault and m_turns, so they are set up before either
    // hook can run.
    AtRunPoint(const GlobalReplace* window, RunPoint point, std::function<void()> action)
        : m_released(point != RunPoint::ContentsSync && point != RunPoint::RenamesSync)
        , m_fault([this, point](WriteFaultPoint at, const QString&) {
            // A hook call at any other point passes at once. Returning 0 lets the write go on,
            // where other tests return an errno value to make it fail.
            if (at != (point == RunPoint::ContentsSync ? WriteFaultPoint::DataSync : WriteFaultPoint::ClosingSync))
                return 0;
            // m_held tells the event-loop side that the writer waits at the sync. The writer then
            // sleeps in 1 ms steps until the action has run or thirty seconds have passed.
            m_held = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!m_released && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_held = false;
            return 0;
        })
        , m_turns([this, window, point, action = std::move(action)] {
            // Acts at most once, and only while the window's run is going.
            if (m_reached || !window->running())
                return;
            // TwoFilesRead is seen once the progress bar reads 2, FirstRename at a turn where
            // exactly one rename has been counted, and a sync point while the writer is held
            // there.
            const bool now = point == RunPoint::TwoFilesRead ? window->ProgressBar1->value() == 2
                : point == RunPoint::FirstRename             ? m_renames == 1
                                                             : m_held.load();
            if (!now)
                return;
            m_reached = true;
            action();
            // The writer is released only after the action, so the action runs while the sync is
            // still held.
            m_released = true;
        })
    {
        // Counts each rename the writer is about to make; this is the count FirstRename waits for.
        SetWriteStopHookForTesting([this](WriteStopPoint at) {
            if (at == WriteStopPoint::BeforeRename)
                ++m_renames;
        });
    }
    // Releases a writer that is still held, so a point that was never reached can't keep it
    // waiting until the timeout. It also clears the stop hook, so later tests run without it.
    ~AtRunPoint()
    {
        m_released = true;
        SetWriteStopHookForTesting({});
    }
    // Not copyable, because the hooks capture this.
    AtRunPoint(const AtRunPoint&) = delete;
    AtRunPoint& operator=(const AtRunPoint&) = delete;

    bool reached() const { return m_reached; }

private:
    // Set by the fault hook while it holds the writer at the chosen sync.
    std::atomic<bool> m_held{false};
    // Lets the held writer go on.
    std::atomic<bool> m_released;
    // Renames begun so far, written by the stop hook and read at each turn.
    std::atomic<int> m_renames{0};
    // Set once the action has run; the test reads it after the run.
    bool m_reached = false;
    ScopedWriteFault m_fault;
    EventLoopTurns m_turns;
};

class GlobalReplaceTest : public DocumentWindowFixture {
protected:
    // The default locale is kept before the switch so that TearDown can put it back. US English
    // makes the dates in the report read as in the expected headers.
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        m_english = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The window opens on gWorkingDirectory, so pointing it at the site folder makes open()
        // list the pages each test writes there.
        QDir().mkpath(path("site"));
        gWorkingDirectory = path("site");
    }

    void TearDown() override
    {
        QLocale::setDefault(m_english);
        DocumentWindowFixture::TearDown();
    }

    // Full path of name in the site folder; site("") is the folder as gSiteFolder holds it after a
    // run.
    QString site(const QString& name) const { return path("site/" + name); }
    QString page(const QString& name, const QByteArray& bytes) const { return writeFile("site/" + name, bytes); }
    // The report is written in the folder of the run, which is the site folder here.
    QString reportPath() const { return site(kReplaceReportName); }
    QString report() const { return QString::fromUtf8(readFile(reportPath())); }

    // The window as the Edit menu opens it, with its file list read afresh.
    GlobalReplace* open()
    {
        RunCommand(Cmd::GlobalReplace);
        GlobalReplace* window = DefaultInstance<GlobalReplace>::ifLoaded();
        EXPECT_NE(window, nullptr);
        window->File1->Refresh();
        return window;
    }

    // The window opened afresh on another folder.
    GlobalReplace* openIn(const QString& folder)
    {
        // Unloading first makes the command build a new window, which then reads the new
        // gWorkingDirectory.
        DefaultInstance<GlobalReplace>::unload();
        gWorkingDirectory = folder;
        return open();
    }

    // The window opened afresh in a folder of the temporary folder, set to replace "old" with "new" in
    // names; the messages from then on are kept.
    GlobalReplace* readyToReplaceOldIn(const QString& folder, const QStringList& names)
    {
        GlobalReplace* window = openIn(path(folder));
        window->Text1->setPlainText("old");
        window->Text2->setPlainText("new");
        select(window, names);
        Fakes().messageBox->calls.clear();
        return window;
    }

    // Replaces "old" with "new" in names, in a folder of the temporary folder, through the window
    // opened afresh there; the messages from the question on are kept.
    GlobalReplace* replaceOldIn(const QString& folder, const QStringList& names)
    {
        GlobalReplace* window = readyToReplaceOldIn(folder, names);
        window->cmdReplace->click();
        return window;
    }

    // Clicked from the event loop, as a user clicks: a window closed meanwhile is deleted only once
    // the click is handled.
    static void clickFromTheEventLoop(QPushButton* button)
    {
        // The nested loop runs the click inside its own exec and quits when the click returns. The
        // tests call flushDeletes afterwards to carry out a deletion that a close asked for.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            button->click();
            loop.quit();
        });
        loop.exec();
    }

    // Pages of names in the site folder, each with one hit, ready to be replaced in a window that
    // turns its event loop after every step.
    GlobalReplace* readyToReplaceOldInPages(const QStringList& names)
    {
        for (const QString& name : names)
            page(name, "<P>old</P>");
        GlobalReplace* window = readyToReplaceOldIn("site/", names);
        window->yieldEveryMs = 0;
        return window;
    }

    // The message that closes a Replace run in folder that did not do every file.
    QString partlyDone(const QString& said, const QString& folder) const
    {
        // folder is relative to the temporary folder, as path takes it.
        return said + "\r\n\r\nYou can see which files and why on the 'Results' tab, or in the report file "
                      "'Global Replace Report.txt' in " + path(folder);
    }

    // Selects exactly the listed entries whose names are in names and leaves every other entry
    // unselected.
    static void select(GlobalReplace* window, const QStringList& names)
    {
        window->File1->clearSelection();
        for (int i = 0; i < window->File1->ListCount(); ++i)
            window->File1->item(i)->setSelected(names.contains(window->File1->List(i)));
    }

    static QStringList listed(const GlobalReplace* window)
    {
        QStringList names;
        for (int i = 0; i < window->File1->ListCount(); ++i)
            names << window->File1->List(i);
        return names;
    }

    // Gives one "name:count" string per Results row. CountText gives " 1" for a count and the
    // reason text for a file left as it was, so the rows read as "a.htm: 1" or "a.htm:Read only
    // file: not replaced".
    static QStringList rows(const GlobalReplace* window)
    {
        QStringList out;
        for (int row = 0; row < window->Results->rowCount(); ++row) {
            const FileResult& r = window->Results->result(row);
            out << QFileInfo(r.path).fileName() + ":" + CountText(r);
        }
        return out;
    }

    // The heading of column 1, which names what the last run counted.
    static QString heading(const GlobalReplace* window)
    {
        return window->Results->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    static QStringList messages() { return Fakes().messageBox->texts(); }

    // Each section starts with a blank line, so sections appended to the report join as in the
    // two-run test. The find and replacement texts appear as the report writes them, with CRLF
    // line breaks.
    QString headerOf(const QString& find, const QString& replacement, const QString& when) const
    {
        return "\r\n\r\n" + kStars + "\r\nGLOBAL REPLACE REPORT FOR " + when + "\r\n" + kStars
            + "\r\nREPLACE THIS TEXT: " + find + "\r\nWITH THIS TEXT: " + replacement + "\r\n\r\n";
    }

    static QTextCharFormat formatAt(Form2* form, qint64 position)
    {
        QTextCursor cursor(form->RichTextBox1->document());
        cursor.setPosition(form->RichTextBox1->toDocPosition(position) + 1);
        return cursor.charFormat();
    }

    // The default locale as it stood before SetUp.
    QLocale m_english;
};

// A second command while the window is open keeps the same window and its text. The modal way
// neither shows a modal window nor builds a new one, and Cancel unloads the window.
TEST_F(GlobalReplaceTest, TheCommandShowsOneModelessWindowAndBringsItForward)
{
    GlobalReplace* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    window->Text1->setPlainText("kept");
    RunCommand(Cmd::GlobalReplace);
    EXPECT_EQ(DefaultInstance<GlobalReplace>::ifLoaded(), window);
    EXPECT_EQ(window->Text1->toPlainText(), "kept");
    // The site manager's way, while it is open modeless: the same window comes forward.
    RunCommand(Cmd::GlobalReplace, kGlobalReplaceModal);
    EXPECT_TRUE(Fakes().modal->shown.isEmpty());
    window->cmdCancel->click();
    EXPECT_FALSE(DefaultInstance<GlobalReplace>::loaded());
}

// AnswerNext runs its function once the modal window is up with its pages listed. The click on
// Command4 ends the modal show, and the window is unloaded afterwards.
TEST_F(GlobalReplaceTest, TheSiteManagersWayShowsItModally)
{
    page("a.htm", "x");
    bool answered = false;
    AnswerNext<GlobalReplace>([&](GlobalReplace* window) {
        answered = true;
        EXPECT_EQ(listed(window), QStringList{"a.htm"});
        window->Command4->click();
    });
    RunCommand(Cmd::GlobalReplace, kGlobalReplaceModal);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Fakes().modal->shown, QStringList{"GlobalReplace"});
    EXPECT_FALSE(DefaultInstance<GlobalReplace>::loaded());
}

// Only pages are listed: names ending in htm, html, asp, js, cgi, pl or shtml, matched in any
// case. So b.HTML is listed, while the text, style and image files and the report are not.
TEST_F(GlobalReplaceTest, ListsThePagesOfTheWorkingFolder)
{
    for (const char* name : {"a.htm", "b.HTML", "c.asp", "d.js", "e.cgi", "f.pl", "g.shtml", "h.txt", "i.css",
                             "j.gif", "Global Replace Report.txt"})
        page(name, "x");
    GlobalReplace* window = open();
    EXPECT_EQ(window->Dir1->Path(), path("site"));
    EXPECT_EQ(listed(window), (QStringList{"a.htm", "b.HTML", "c.asp", "d.js", "e.cgi", "f.pl", "g.shtml"}));
    EXPECT_EQ(window->File1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(window->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(window->TabStrip1->tabText(0), "     Find and Replace     ");
    EXPECT_EQ(window->TabStrip1->tabText(1), "     Results     ");
    EXPECT_EQ(heading(window), "# of instances");
}

// With no document window the box stays empty, even though a last search is remembered, and a
// selection in the active document wins over the last search. The last search "last\r\nsearch"
// fills the box selected whole in 11 characters, so the CRLF stands as one break there, while
// findText gives it back with CRLF.
TEST_F(GlobalReplaceTest, TheFindBoxTakesTheSelectionOrTheLastTextSearched)
{
    gLastFindText = "last\r\nsearch";
    EXPECT_TRUE(open()->Text1->toPlainText().isEmpty()); // no document open
    DefaultInstance<GlobalReplace>::unload();

    Form2* form = NewDocument();
    form->RichTextBox1->setText("<P>some text</P>");
    form->RichTextBox1->select(3, 4);
    EXPECT_EQ(open()->findText(), "some");
    DefaultInstance<GlobalReplace>::unload();

    form->RichTextBox1->setText(QString());
    GlobalReplace* window = open();
    EXPECT_EQ(window->findText(), "last\r\nsearch");
    EXPECT_EQ(window->Text1->textCursor().selectedText().size(), 11);
}

// StartFindReplace refuses a Replace while the find box is empty, even with a replacement given,
// and leaves the page as it was.
TEST_F(GlobalReplaceTest, FindAndReplaceWaitForAFindText)
{
    page("a.htm", "text");
    GlobalReplace* window = open();
    select(window, {"a.htm"});
    EXPECT_FALSE(window->cmdFind->isEnabled());
    EXPECT_FALSE(window->cmdReplace->isEnabled());
    window->Text2->setPlainText("endless");
    EXPECT_FALSE(window->StartFindReplace(ReplaceMode::Replace));
    EXPECT_EQ(readFile(site("a.htm")), "text");
    window->Text1->setPlainText("t");
    EXPECT_TRUE(window->cmdFind->isEnabled());
    EXPECT_TRUE(window->cmdReplace->isEnabled());
    window->Text1->clear();
    EXPECT_FALSE(window->cmdFind->isEnabled());
}

// After a Find, Replace with nothing selected only says so. The Find's rows and heading stay, no
// file is written and no report is made, though the label already reads as for a replace.
TEST_F(GlobalReplaceTest, NoFileSelectedIsSaidAndChangesNothing)
{
    page("a.htm", "old");
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    select(window, {"a.htm"});
    window->cmdFind->click();
    ASSERT_EQ(rows(window), QStringList{"a.htm: 1"});
    Fakes().messageBox->calls.clear();

    select(window, {});
    window->cmdReplace->click();
    EXPECT_EQ(messages(), QStringList{kNoFile});
    EXPECT_EQ(rows(window), QStringList{"a.htm: 1"});
    EXPECT_EQ(heading(window), "# of Instances Found");
    EXPECT_EQ(readFile(site("a.htm")), "old");
    EXPECT_FALSE(QFileInfo::exists(reportPath()));
    EXPECT_EQ(window->Label4->text(), "Listed below are the results for your global replace.\r\n\r\n"
                                      "Doubleclick a file to open it in Quorvan.");
}

// Case-blind, "Cat cat" and "CAT" give 3 in a.htm and "cAt" gives 1 in b.html; with Match Case
// only the lower-case "cat" counts. A Find writes nothing and keeps the first tab shown. It stores
// its text as both the find and the last-find text and leaves gSiteFolder at the folder it
// searched.
TEST_F(GlobalReplaceTest, AFindRunCountsWithAndWithoutMatchCase)
{
    page("a.htm", "<P>Cat cat</P>\r\n<P>CAT</P>");
    page("b.html", "cAt and a dog");
    page("c.htm", "");
    GlobalReplace* window = open();
    window->Text1->setPlainText("cat");
    window->Text2->setPlainText("dog");
    select(window, {"a.htm", "b.html", "c.htm"});
    window->cmdFind->click();
    EXPECT_EQ(rows(window), (QStringList{"a.htm: 3", "b.html: 1", "c.htm: 0"}));
    EXPECT_EQ(heading(window), "# of Instances Found");
    EXPECT_EQ(messages(), QStringList{kFindDone});
    EXPECT_EQ(window->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(window->Label4->text(), "Listed below are the results for your global search.\r\n\r\n"
                                      "Doubleclick a file to open it and Quorvan will highlight the text you "
                                      "are searching for.");

    window->chkCase->setChecked(true);
    EXPECT_EQ(gFindMatchCase, 1);
    window->cmdFind->click();
    EXPECT_EQ(rows(window), (QStringList{"a.htm: 1", "b.html: 0", "c.htm: 0"}));

    // Nothing written, no report.
    EXPECT_EQ(readFile(site("a.htm")), "<P>Cat cat</P>\r\n<P>CAT</P>");
    EXPECT_FALSE(QFileInfo::exists(reportPath()));
    EXPECT_EQ(gFindText, "cat");
    EXPECT_EQ(gLastFindText, "cat");
    EXPECT_EQ(gSiteFolder, site(""));
    EXPECT_EQ(gFindEnded, 0);
    EXPECT_FALSE(window->Animation1->isVisible());
}

TEST_F(GlobalReplaceTest, TwoReplaceRunsAppendTwoReportSections)
{
    // The fixed clock gives each report section its date line.
    Fakes().clock->fixed = QDateTime(QDate(2026, 12, 13), QTime(21, 4, 5));
    const QString a = page("a.htm", "old old\r\n");
    const QString b = page("b.htm", "nothing");
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new");
    select(window, {"a.htm", "b.htm"});
    window->cmdReplace->click();
    EXPECT_EQ(Fakes().messageBox->calls.value(0).text, kConfirm);
    EXPECT_EQ(Fakes().messageBox->calls.value(0).buttons(), vbYesNo);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].contains("replaced")) << messages()[1].toStdString();
    EXPECT_TRUE(messages()[1].contains("'Results' tab"));
    EXPECT_TRUE(messages()[1].contains("Global Replace Report.txt"));
    EXPECT_EQ(rows(window), (QStringList{"a.htm: 2", "b.htm: 0"}));
    EXPECT_EQ(heading(window), "# of Instances Replaced");
    EXPECT_EQ(readFile(a), "new new\r\n");
    EXPECT_EQ(readFile(b), "nothing");

    Fakes().clock->fixed = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 1));
    // The second run's find text holds a line break and finds nothing. The report writes that text
    // with CRLF in a section after the first, with each page listed and a 0 count.
    window->Text1->setPlainText("new\nnew");
    window->Text2->setPlainText("x");
    window->cmdReplace->click();
    EXPECT_EQ(report(), headerOf("old", "new", "Sunday, Dec 13 2026 at 09:04:05 PM") + " 2   " + a + "\r\n 0   "
                            + b + "\r\n" + headerOf("new\r\nnew", "x", "Monday, Dec 14 2026 at 09:00:01 AM")
                            + " 0   " + a + "\r\n 0   " + b + "\r\n");
}

// The report path is a FIFO, and the watchdog fires if the FIFO is opened for writing. The pages
// are still replaced, and the closing message swaps the report sentence for one naming the FIFO as
// not written.
TEST_F(GlobalReplaceTest, AReportThatIsAPipeIsNotWrittenAndTheMessageSaysSo)
{
    const QString a = page("a.htm", "old");
    const QString fifo = MakeFifo(reportPath());
    FifoWatchdog watchdog(fifo);
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new");
    select(window, {"a.htm"});
    window->cmdReplace->click();
    EXPECT_FALSE(watchdog.fired()) << "the pipe was opened for writing";
    EXPECT_EQ(readFile(a), "new");
    EXPECT_EQ(rows(window), QStringList{"a.htm: 1"});
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], "The text has been replaced in all selected files.\r\n\r\n"
                             "You can view the results by clicking on the 'Results' tab.\r\n\r\n"
                             "The report " + fifo + " could not be written.\r\n"
                             "It is not a regular file (a device, a pipe or a socket).");
}

// Names that can't be shown as plain text are listed quoted, with escapes. All three pages are
// replaced, and each report line holds one file; the escaped names keep the newline out of the
// line, so splitting on CRLF finds exactly three lines with count 1.
TEST_F(GlobalReplaceTest, EveryPageIsListedWhateverItsNameAndTheReportKeepsOneFilePerLine)
{
    const QString plain = page("plain.htm", "old");
    const QByteArray folder = QFile::encodeName(site(""));
    const RawNamedFile odd(folder + "caf\xe9.htm", "old");
    const RawNamedFile twoLines(folder + "two\nlines.htm", "old");
    GlobalReplace* window = open();
    QStringList shown;
    for (int i = 0; i < window->File1->ListCount(); ++i)
        shown << window->File1->item(i)->text();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"\"caf\\xE9.htm\"", "\"two\\nlines.htm\"", "plain.htm"}));
    window->File1->selectAll();
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new");
    window->cmdReplace->click();
    EXPECT_EQ(window->Results->rowCount(), 3);
    for (const QByteArray& raw : {QByteArray("caf\xe9.htm"), QByteArray("two\nlines.htm"), QByteArray("plain.htm")}) {
        // The pages are opened by their raw byte names, so the check reads the very files that
        // were written.
        const int fd = ::open((folder + raw).constData(), O_RDONLY);
        ASSERT_GE(fd, 0) << raw.toStdString();
        // The zeroed buffer ends the three bytes read, so QByteArray(buffer) holds just those
        // bytes.
        char buffer[8] = {};
        EXPECT_EQ(::read(fd, buffer, sizeof buffer), 3);
        ::close(fd);
        EXPECT_EQ(QByteArray(buffer), "new") << raw.toStdString();
    }
    const QStringList lines = report().split("\r\n");
    EXPECT_EQ(lines.filter(QRegularExpression("^ 1   ")).size(), 3) << report().toStdString();
    EXPECT_TRUE(lines.contains(" 1   \"" + site("caf\\xE9.htm\"")));
    EXPECT_TRUE(lines.contains(" 1   \"" + site("two\\nlines.htm\"")));
    EXPECT_TRUE(lines.contains(" 1   " + plain));
}

// The queued vbNo answers the confirmation, so no file is written and no report or Results row
// follows.
TEST_F(GlobalReplaceTest, AnsweringNoToTheQuestionChangesNothing)
{
    const QString a = page("a.htm", "old");
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    select(window, {"a.htm"});
    Fakes().messageBox->answers.push_back(vbNo);
    window->cmdReplace->click();
    EXPECT_EQ(messages(), QStringList{kConfirm});
    EXPECT_EQ(readFile(a), "old");
    EXPECT_FALSE(QFileInfo::exists(reportPath()));
    EXPECT_EQ(window->Results->rowCount(), 0);
}

// Replace skips a page that is open in a document window and shows a message for it. Its row shows
// the reason, and the report gives it a 0 count with the reason, while the other page is replaced.
TEST_F(GlobalReplaceTest, AFileOpenInADocumentWindowIsRefusedByReplace)
{
    const QString a = page("a.htm", "old old");
    const QString b = page("b.htm", "old");
    ASSERT_TRUE(OpenDocumentFile(a));
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new");
    select(window, {"a.htm", "b.htm"});
    window->cmdReplace->click();
    EXPECT_EQ(messages().value(1),
              a + "  is already open in Quorvan.  Replace operation cannot be performed on this file.");
    EXPECT_EQ(rows(window), (QStringList{"a.htm:Open in Quorvan: not replaced", "b.htm: 1"}));
    EXPECT_TRUE(report().endsWith("\r\n 0   " + a + "   (open in Quorvan: not replaced)\r\n 1   " + b + "\r\n"));
    EXPECT_EQ(readFile(a), "old old");
    EXPECT_EQ(readFile(b), "new");

    // A Find run reads it from disk all the same.
    window->cmdFind->click();
    EXPECT_EQ(rows(window), (QStringList{"a.htm: 2", "b.htm: 0"}));
}

// Whatever name the page was opened by, it is the file the run would replace.
TEST_F(GlobalReplaceTest, APageOpenUnderAnotherNameIsLeftAsItWas)
{
    // openedAs makes the second name in elsewhere and returns it, for the open-dialog fake to hand
    // to File > Open.
    struct Row {
        const char* name;
        QString (*openedAs)(const QString& folder, const QString& elsewhere); // the name File > Open is given
    };
    const Row cases[] = {
        {"through a link to its folder",
         [](const QString& folder, const QString& elsewhere) {
             EXPECT_TRUE(QFile::link(folder, elsewhere + "folder"));
             return elsewhere + "folder/b.htm";
         }},
        {"through a link to the page",
         [](const QString& folder, const QString& elsewhere) {
             EXPECT_TRUE(QFile::link(folder + "b.htm", elsewhere + "b.htm"));
             return elsewhere + "b.htm";
         }},
        {"by a second hard link",
         [](const QString& folder, const QString& elsewhere) {
             EXPECT_EQ(::link(QFile::encodeName(folder + "b.htm").constData(),
                              QFile::encodeName(elsewhere + "b.htm").constData()),
                       0);
             return elsewhere + "b.htm";
         }},
    };
    int folders = 0;
    // Each row has its own folder and its own elsewhere folder, so one row's links and report
    // don't reach another row.
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        const QString folder = QStringLiteral("site/%1/").arg(++folders);
        const QString elsewhere = path(QStringLiteral("elsewhere%1/").arg(folders));
        QDir().mkpath(elsewhere);
        for (const QString& name : {"a.htm", "b.htm"})
            writeFile(folder + name, "old");
        // The queued answer is what the open dialog gives to FileOpenCommand.
        Fakes().fileDialogs->openAnswers.push_back(answer(row.openedAs(path(folder), elsewhere)));
        FileOpenCommand();
        ASSERT_NE(ActiveForm(), nullptr);
        const GlobalReplace* window = replaceOldIn(folder, {"a.htm", "b.htm"});
        EXPECT_EQ(readFile(path(folder + "b.htm")), "old");
        EXPECT_EQ(readFile(path(folder + "a.htm")), "new");
        EXPECT_EQ(rows(window), (QStringList{"a.htm: 1", "b.htm:Open in Quorvan: not replaced"}));
        const QString written = QString::fromUtf8(readFile(path(folder + kReplaceReportName)));
        EXPECT_TRUE(written.endsWith(" 0   " + path(folder + "b.htm") + "   (open in Quorvan: not replaced)\r\n"))
            << written.toStdString();
        EXPECT_EQ(messages().value(messages().size() - 1),
                  partlyDone("The text has been replaced in 1 file; 1 file could not be changed and was left as it "
                             "was.",
                             folder));
    }
}

// The window is not modal: a page may be opened after the run read it and before it replaces the
// files. It is left as it was, as a page open from the start is.
TEST_F(GlobalReplaceTest, APageOpenedDuringTheRunIsLeftAsItWas)
{
    struct Row {
        const char* name;
        RunPoint when;
        bool byLink; // opened through a link to its folder
    };
    const Row cases[] = {
        {"after the run read it", RunPoint::TwoFilesRead, false},
        {"while the new contents are synced", RunPoint::ContentsSync, false},
        {"while the files are replaced", RunPoint::FirstRename, false},
        {"by another name while the new contents are synced", RunPoint::ContentsSync, true},
    };
    const QStringList names{"a.htm", "b.htm", "c.htm"};
    int folders = 0;
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        const QString folder = QStringLiteral("site/%1/").arg(++folders);
        for (const QString& name : names)
            writeFile(folder + name, "old");
        const QString b = path(folder + "b.htm");
        QString opening = b;
        // Opened through a link to the whole folder, the page's path differs from the path the run
        // holds for it.
        if (row.byLink) {
            ASSERT_TRUE(QFile::link(path(folder), path(QStringLiteral("link%1").arg(folders))));
            opening = path(QStringLiteral("link%1/b.htm").arg(folders));
        }
        GlobalReplace* window = readyToReplaceOldIn(folder, names);
        window->yieldEveryMs = 0;
        // The action runs once, from the event loop, at the row's point; the run's own yields give
        // it the turn.
        const AtRunPoint open(window, row.when, [&] {
            Fakes().fileDialogs->openAnswers.push_back(answer(opening));
            FileOpenCommand(); // File > Open
        });
        window->cmdReplace->click();

        // If the point was never reached, every check below would fail for a different reason, so
        // the row ends here.
        EXPECT_TRUE(open.reached()) << "the window never turned at that point of the run";
        if (!open.reached())
            continue;
        ASSERT_NE(ActiveForm(), nullptr);
        EXPECT_EQ(ActiveForm()->RichTextBox1->Text(), "old");
        EXPECT_FALSE(changed(ActiveForm()));
        EXPECT_EQ(readFile(b), "old");
        EXPECT_EQ(readFile(path(folder + "a.htm")), "new");
        EXPECT_EQ(readFile(path(folder + "c.htm")), "new");
        // No file with ".qv-" in its name is left in the folder, hidden files included.
        EXPECT_EQ(QDir(path(folder)).entryList(QDir::Files | QDir::Hidden).filter(".qv-"), QStringList());
        EXPECT_EQ(rows(window), (QStringList{"a.htm: 1", "b.htm:Open in Quorvan: not replaced", "c.htm: 1"}));
        const QString written = QString::fromUtf8(readFile(path(folder + kReplaceReportName)));
        EXPECT_TRUE(written.endsWith("\r\n 1   " + path(folder + "a.htm") + "\r\n 0   " + b
                                     + "   (open in Quorvan: not replaced)\r\n 1   " + path(folder + "c.htm") + "\r\n"))
            << written.toStdString();
        EXPECT_TRUE(messages().contains(
            b + "  is already open in Quorvan.  Replace operation cannot be performed on this file."));
        EXPECT_EQ(messages().value(messages().size() - 1),
                  partlyDone("The text has been replaced in 2 files; 1 file could not be changed and was left as "
                             "it was.",
                             folder));
    }
}

// Two thousand pages, on a disk whose syncs each take as long as reading and writing the pages did
// (up to a second) and whose renames take a fifth of a millisecond: the window turns its event loop
// all through the run, its last steps included, shows them, and takes no second run meanwhile. The
// share of the run that the longest stretch without a turn may take does not depend on the number
// of pages.
TEST_F(GlobalReplaceTest, TheWindowStaysLiveToTheEndOfALongRun)
{
    // Names are padded to five digits, p00000.htm to p01999.htm, so their name order is their
    // number order.
    constexpr int kPages = 2000;
    const QString folder = "site/many/";
    QDir().mkpath(path(folder));
    for (int i = 0; i < kPages; ++i) {
        QFile file(path(folder + QStringLiteral("p%1.htm").arg(i, 5, 10, QLatin1Char('0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<P>old</P>\r\n");
    }
    GlobalReplace* window = openIn(path(folder));
    ASSERT_EQ(window->File1->ListCount(), kPages);
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new");
    window->File1->selectAll();
    Fakes().messageBox->calls.clear();

    QElapsedTimer sinceClick;
    std::atomic<qint64> readingNs{-1};
    std::atomic<int> syncing{0}; // 1 while the new contents are synced, 2 while the renames are
    // At the first sync, readingNs takes the time since the click, which is how long reading and
    // writing the pages took. Every sync then sleeps for that time, kept between 0.2 and 1 second,
    // and marks in syncing which kind of sync is running.
    const ScopedWriteFault slowDisk([&](WriteFaultPoint point, const QString&) {
        if (point != WriteFaultPoint::DataSync && point != WriteFaultPoint::ClosingSync)
            return 0;
        if (readingNs < 0)
            readingNs = sinceClick.nsecsElapsed();
        syncing = point == WriteFaultPoint::DataSync ? 1 : 2;
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::clamp<qint64>(readingNs, 200'000'000, 1'000'000'000)));
        syncing = 0;
        return 0;
    });
    // Each rename waits 200 microseconds, about 0.4 seconds over the 2000 pages.
    SetWriteStopHookForTesting([](WriteStopPoint point) {
        if (point == WriteStopPoint::BeforeRename)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    // Clears the rename delay when the test ends, including when an ASSERT fails early.
    const auto noSlowRenames = qScopeGuard([] { SetWriteStopHookForTesting({}); });

    // Indexed by syncing: turns in the last steps outside a sync, during the contents sync and
    // during the renames sync.
    int turnsWhileSyncing[3] = {};
    QList<int> renamesShown; // the progress bar's values while the files are renamed
    bool busyWhileSyncing = true;
    bool stopOffered = false;   // the Stop button took clicks in the last steps
    bool secondRun = false;     // a second run started meanwhile
    bool inputsOpen = false;    // the boxes or the file list took input meanwhile
    EventLoopTurns turns([&] {
        // Only the turns of the last steps count, that is, those after the first sync began.
        if (!window->running() || readingNs < 0)
            return;
        // The last steps: the new contents are all written.
        ++turnsWhileSyncing[syncing];
        // During a sync the bar must be in its busy form, with maximum 0, and the label must show
        // no page name. Outside a sync, a bar whose maximum is the page count shows how far the
        // renames have got.
        if (syncing != 0)
            busyWhileSyncing = busyWhileSyncing && window->ProgressBar1->maximum() == 0
                && !window->lblProgress->text().endsWith(".htm");
        else if (window->ProgressBar1->maximum() == kPages)
            renamesShown << window->ProgressBar1->value();
        stopOffered = stopOffered || window->cmdStop->isEnabled();
        inputsOpen = inputsOpen || window->Text1->isEnabled() || window->Text2->isEnabled()
            || window->File1->isEnabled() || window->cmdReplace->isEnabled();
        // A second Replace is tried at the first turn of the contents sync, and it must be
        // refused.
        if (syncing == 1 && turnsWhileSyncing[1] == 1)
            secondRun = window->StartFindReplace(ReplaceMode::Replace);
    });
    // The click returns when the run has ended, so start and end bound the whole run.
    const qint64 start = turns.now();
    sinceClick.start();
    window->cmdReplace->click();
    const qint64 end = turns.now();
    turns.stop();

    const qint64 longest = turns.longestStretch(start, end);
    // No stretch without a turn may exceed a quarter of the run, whatever the number of pages.
    EXPECT_LE(longest, (end - start) / 4) << "the window stood still for " << longest / 1000000 << " ms of a run of "
                                          << (end - start) / 1000000 << " ms";
    // Each sync ran while the window turned; the renames yielded as they went, and showed it.
    EXPECT_GE(turnsWhileSyncing[1], 5);
    EXPECT_GE(turnsWhileSyncing[2], 5);
    EXPECT_TRUE(busyWhileSyncing);
    EXPECT_GE(renamesShown.size(), 2);
    EXPECT_TRUE(std::is_sorted(renamesShown.cbegin(), renamesShown.cend()));
    EXPECT_TRUE(std::any_of(renamesShown.cbegin(), renamesShown.cend(), [](int v) { return v > 0 && v < kPages; }));
    EXPECT_FALSE(stopOffered);
    EXPECT_FALSE(secondRun);
    EXPECT_FALSE(inputsOpen);

    EXPECT_EQ(messages().value(messages().size() - 1),
              "The text has been replaced in all selected files.\r\n\r\nYou can view the results by clicking on the "
              "'Results' tab, or in the report file 'Global Replace Report.txt' in " + path(folder));
    EXPECT_EQ(window->Results->rowCount(), kPages);
    for (const int page : {0, kPages / 2, kPages - 1})
        EXPECT_EQ(readFile(path(folder + QStringLiteral("p%1.htm").arg(page, 5, 10, QLatin1Char('0')))),
                  "<P>new</P>\r\n")
            << page;
    // No file with ".qv-" in its name is left among the 2000 pages, hidden files included.
    EXPECT_EQ(QDir(path(folder)).entryList(QDir::Files | QDir::Hidden).filter(".qv-"), QStringList());
}

// A Stop, or closing the window, while the run still reads its pages leaves every page as it was:
// what was written aside goes, nothing is put in place, and the message, the report and the Results
// tab say so. Once the changed pages are being put in place, neither stops the run: it ends whole.
// The first page has a second name, so it is written in place; the third has no hit.
TEST_F(GlobalReplaceTest, AStopWhileThePagesAreReadChangesNoPageAndALaterOneLetsTheRunEndWhole)
{
    enum class Act { Stop, Close };
    struct Row {
        const char* name;
        RunPoint when;
        Act act;
        bool stopped; // every page is left as it was
    };
    const Row cases[] = {
        {"Stop while the pages are read", RunPoint::TwoFilesRead, Act::Stop, true},
        {"closed while the pages are read", RunPoint::TwoFilesRead, Act::Close, true},
        {"Stop while the new contents are synced", RunPoint::ContentsSync, Act::Stop, false},
        {"closed while the new contents are synced", RunPoint::ContentsSync, Act::Close, false},
        {"Stop while the files are replaced", RunPoint::FirstRename, Act::Stop, false},
        {"closed while the files are replaced", RunPoint::FirstRename, Act::Close, false},
        {"closed while the replaced files are synced", RunPoint::RenamesSync, Act::Close, false},
    };
    const QStringList names{"a.htm", "b.htm", "c.htm", "d.htm", "e.htm"};
    int folders = 0;
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        const QString folder = QStringLiteral("site/%1/").arg(++folders);
        QList<QByteArray> before;
        for (const QString& name : names) {
            // c.htm holds no hit. Each other page holds "old" once, next to its own name, so each
            // expected content differs.
            before << (name == "c.htm" ? "nothing here" : "<P>old " + name.toUtf8() + "</P>");
            writeFile(folder + name, before.last());
        }
        // second is a hard link to a.htm outside the folder, so it is not among the selected
        // files. It must end with a.htm's content, whichever content that is.
        const QString second = path(QStringLiteral("second%1.htm").arg(folders));
        ASSERT_EQ(::link(QFile::encodeName(path(folder + "a.htm")).constData(), QFile::encodeName(second).constData()),
                  0);
        GlobalReplace* window = readyToReplaceOldIn(folder, names);
        window->yieldEveryMs = 0;
        // The folder's names before the run, plus the report, which the run writes; after the run
        // the folder must list exactly these names.
        QStringList filesAfter = QDir(path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        filesAfter << kReplaceReportName;
        filesAfter.sort();
        // The user data folder must list the same files after the run.
        const QStringList recordsBefore = QDir(UserDataFolder()).entryList(QDir::Files | QDir::Hidden);
        bool stopOffered = false;
        const AtRunPoint act(window, row.when, [&] {
            // Notes whether Stop could be clicked at this point; the expectations allow that only
            // while the pages are read.
            stopOffered = window->cmdStop->isEnabled();
            if (row.act == Act::Close) {
                window->close();
                return;
            }
            window->cmdStop->click();
            window->cmdStop_Click(); // as if a click had come through regardless
        });
        // Clicked from the event loop, so a close during the run deletes the window only after the
        // click returns; flushDeletes then carries out that deletion.
        clickFromTheEventLoop(window->cmdReplace);
        flushDeletes();
        const bool open = DefaultInstance<GlobalReplace>::loaded();
        EXPECT_TRUE(act.reached()) << "the window never turned at that point of the run";
        // A window that was closed is gone, while a window that was only stopped stays.
        EXPECT_EQ(open, row.act == Act::Stop);
        if (row.act == Act::Stop)
            EXPECT_EQ(stopOffered, row.stopped);

        // The pages, byte for byte, and nothing left aside beside them or in the program's folder.
        for (int i = 0; i < names.size(); ++i) {
            QByteArray expected = before[i];
            // A run that ended whole changed "old" to "new" in every page that held it.
            if (!row.stopped)
                expected.replace("old", "new");
            EXPECT_EQ(readFile(path(folder + names[i])), expected) << names[i].toStdString();
        }
        EXPECT_EQ(readFile(second), readFile(path(folder + "a.htm")));
        EXPECT_EQ(QDir(path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), filesAfter);
        EXPECT_EQ(QDir(UserDataFolder()).entryList(QDir::Files | QDir::Hidden), recordsBefore);

        const QString report = QString::fromUtf8(readFile(path(folder + kReplaceReportName)));
        const QString last = messages().value(messages().size() - 1);
        // A stopped run lists the two pages read so far, each with a 0 count and the stop reason.
        // It then adds a line naming who stopped it and saying that no file changed.
        if (row.stopped) {
            const QString notReplaced = "   (run stopped: not replaced)\r\n";
            const QString byWhom = row.act == Act::Stop ? "BY THE USER" : "WHEN ITS WINDOW WAS CLOSED";
            EXPECT_TRUE(report.endsWith("\r\n\r\n 0   " + path(folder + "a.htm") + notReplaced + " 0   "
                                        + path(folder + "b.htm") + notReplaced + "REPLACE STOPPED " + byWhom
                                        + ". FILES CHANGED: 0\r\n"))
                << report.toStdString();
            // Only a stop from the button points to the Results tab; after a close, the message
            // points to the report alone.
            const QString noFile = "The text has not been replaced in any file.";
            EXPECT_EQ(last, row.act == Act::Stop
                                ? partlyDone("The replace was stopped. " + noFile, folder)
                                : "The replace was stopped when its window was closed. " + noFile
                                    + "\r\n\r\nYou can see which files and why in the report file "
                                      "'Global Replace Report.txt' in " + path(folder));
            if (open)
                EXPECT_EQ(rows(window),
                          (QStringList{"a.htm:Run stopped: not replaced", "b.htm:Run stopped: not replaced"}));
        } else {
            QString lines;
            for (const QString& name : names)
                lines += (name == "c.htm" ? " 0   " : " 1   ") + path(folder + name) + "\r\n";
            EXPECT_TRUE(report.endsWith("\r\n\r\n" + lines)) << report.toStdString();
            if (open) {
                EXPECT_EQ(last, "The text has been replaced in all selected files.\r\n\r\nYou can view the results by "
                                "clicking on the 'Results' tab, or in the report file 'Global Replace Report.txt' in "
                                    + path(folder));
                EXPECT_EQ(rows(window), (QStringList{"a.htm: 1", "b.htm: 1", "c.htm: 0", "d.htm: 1", "e.htm: 1"}));
            } else {
                EXPECT_EQ(last, kConfirm); // closed: as before, no closing message
            }
        }
        // Deletes the closed window before the next row begins.
        flushDeletes();
    }
}

// The replacement is not searched again: "xxx" with x made into xx gives 3 hits and "xxxxxx", not
// an endless chain. "xyxy" gives 2 hits and an empty file.
TEST_F(GlobalReplaceTest, AReplacementHoldingTheFindTextIsNotSearchedAgain)
{
    const QString a = page("a.htm", "xxx");
    const QString b = page("b.htm", "xyxy");
    GlobalReplace* window = open();
    window->Text1->setPlainText("x");
    window->Text2->setPlainText("xx");
    select(window, {"a.htm"});
    window->cmdReplace->click();
    EXPECT_EQ(rows(window), QStringList{"a.htm: 3"});
    EXPECT_EQ(readFile(a), "xxxxxx");

    // An empty replacement removes adjacent hits too.
    window->Text1->setPlainText("xy");
    window->Text2->clear();
    select(window, {"b.htm"});
    window->cmdReplace->click();
    EXPECT_EQ(rows(window), QStringList{"b.htm: 2"});
    EXPECT_EQ(readFile(b), "");
}

// A read-only page is reported by its path with a Save As hint, counted 0 with its reason, and
// left with its bytes unchanged.
TEST_F(GlobalReplaceTest, AReadOnlyFileIsReportedAndLeftWhole)
{
    const QString locked = page("locked.htm", "old text");
    const QString other = page("other.htm", "old");
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new");
    select(window, {"locked.htm", "other.htm"});
    window->cmdReplace->click();
    EXPECT_EQ(messages().value(1), locked + "\r\nRead only file.  Use Save As to save the file.");
    EXPECT_EQ(rows(window), (QStringList{"locked.htm:Read only file: not replaced", "other.htm: 1"}));
    EXPECT_EQ(readFile(locked), "old text");
    EXPECT_EQ(readFile(other), "new");
    EXPECT_TRUE(report().contains("\r\n 0   " + locked + "   (read only file: not replaced)\r\n"));
}

// The hits at 3, 17 and 24 count the CRLF as two characters: "<P>" comes before "Cat" at 3,
// "</P>\r\n<P>a " ends before "cat" at 17, and ", a " ends before "CAT" at 24. Each hit is shown
// red, bold and at size 12 with a document font of 10, while the text before it stays black. The
// marks are no edit: the document is unchanged, the save button is off and there is nothing to
// undo.
TEST_F(GlobalReplaceTest, OpeningAFindResultMarksEveryHitAndLeavesTheDocumentUnchanged)
{
    const QString a = page("a.htm", "<P>Cat</P>\r\n<P>a cat, a CAT</P>\r\n");
    gColorTags = 1;
    gDocFontSize = 10;
    GlobalReplace* window = open();
    window->Text1->setPlainText("cat");
    select(window, {"a.htm"});
    window->cmdFind->click();
    Fakes().messageBox->calls.clear();

    window->ListView1_ItemClick(0);
    EXPECT_EQ(gSitePath, a);
    window->ListView1_DblClick();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), a);
    EXPECT_EQ(form->RichTextBox1->Text(), "<P>Cat</P>\r\n<P>a cat, a CAT</P>");
    EXPECT_FALSE(changed(form));
    EXPECT_FALSE(saveButtonEnabled());
    EXPECT_EQ(gColorTags, 1);
    EXPECT_EQ(messages(), QStringList{kFinishedSearchingMessage});
    for (const qint64 hit : {3, 17, 24}) {
        const QTextCharFormat format = formatAt(form, hit);
        EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0)) << hit;
        EXPECT_EQ(format.fontWeight(), QFont::Bold) << hit;
        EXPECT_EQ(format.fontPointSize(), 12) << hit;
    }
    EXPECT_EQ(formatAt(form, 0).foreground().color(), QColor(0, 0, 0));
    EXPECT_NE(formatAt(form, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(form->RichTextBox1->SelStart(), 24); // the last hit stays selected
    EXPECT_EQ(form->RichTextBox1->SelLength(), 3);
    EXPECT_FALSE(form->RichTextBox1->document()->isUndoAvailable());

    // Opened once already: it is not opened again.
    window->ListView1_DblClick();
    EXPECT_EQ(messages().last(), "Document is already open in Quorvan.");
}

// Finding "<BODY" case-blind matches both "<BODY" and "<body". The second match, after
// "<HTML>\r\n<BODY>\r\n", starts at 16 and is marked, with no closing message and gFindEnded still
// 0.
TEST_F(GlobalReplaceTest, MarkingTheTagTextsEndsWithoutAMessage)
{
    const QString a = page("a.htm", "<HTML>\r\n<BODY>\r\n<body bgcolor=\"#FFFFFF\">\r\n</HTML>");
    GlobalReplace* window = open();
    window->Text1->setPlainText("<BODY");
    select(window, {"a.htm"});
    window->cmdFind->click();
    EXPECT_EQ(rows(window), QStringList{"a.htm: 2"});
    Fakes().messageBox->calls.clear();
    window->ListView1_ItemClick(0);
    window->ListView1_DblClick();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(formatAt(form, 16).foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(changed(form));
    EXPECT_EQ(gFindEnded, 0);
}

// After a Replace, a result opens with the replaced text and with no marks or message.
TEST_F(GlobalReplaceTest, OpeningAReplaceResultOpensItWithoutMarks)
{
    const QString a = page("a.htm", "old text");
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new");
    select(window, {"a.htm"});
    window->cmdReplace->click();
    Fakes().messageBox->calls.clear();
    window->ListView1_ItemClick(0);
    window->ListView1_DblClick();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RichTextBox1->Text(), "new text");
    EXPECT_NE(formatAt(form, 0).foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(messages().isEmpty());
}

// A result whose file was removed after the Find opens no document and only says so.
TEST_F(GlobalReplaceTest, OpeningAResultThatHasGoneIsSaid)
{
    const QString a = page("a.htm", "old");
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    select(window, {"a.htm"});
    window->cmdFind->click();
    QFile::remove(a);
    Fakes().messageBox->calls.clear();
    window->ListView1_ItemClick(0);
    window->ListView1_DblClick();
    EXPECT_EQ(messages(), QStringList{"File does not exist."});
    EXPECT_EQ(ActiveForm(), nullptr);
}

// Eight pages, yielding after every file, with a timer that fires at the first yield, after p0 is
// read. At that point the window shows busy, the bar reads 1 of 8, the label's tooltip names
// p1.htm, and Find and the file list are off. Stopping there leaves every page as it was, and p0's
// row says why.
TEST_F(GlobalReplaceTest, TheRunShowsItsProgressAndCanBeStopped)
{
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        names << QStringLiteral("p%1.htm").arg(i);
        page(names.last(), "old");
    }
    GlobalReplace* window = open();
    window->yieldEveryMs = 0;
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new");
    select(window, names);
    bool sawProgress = false;
    // Runs while the run yields after its first file.
    QTimer::singleShot(0, window, [&] {
        sawProgress = window->Animation1->isVisibleTo(window) && window->ProgressBar1->maximum() == 8
            && window->ProgressBar1->value() == 1 && window->lblProgress->toolTip() == site("p1.htm")
            && !window->cmdFind->isEnabled() && !window->File1->isEnabled();
        window->cmdStop->click();
    });
    window->cmdReplace->click();
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(rows(window), QStringList{"p0.htm:Run stopped: not replaced"});
    EXPECT_EQ(messages().size(), 2); // the question and the message that ends the run
    EXPECT_EQ(readFile(site("p0.htm")), "old");
    EXPECT_EQ(readFile(site("p1.htm")), "old");
    EXPECT_FALSE(window->running());
    EXPECT_FALSE(window->Animation1->isVisibleTo(window));
    EXPECT_TRUE(window->cmdReplace->isEnabled());
    EXPECT_TRUE(window->File1->isEnabled());
}

// A close from the event loop during a Find ends the run without a message and unloads the window.
TEST_F(GlobalReplaceTest, ClosingTheWindowStopsTheRun)
{
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        names << QStringLiteral("p%1.htm").arg(i);
        page(names.last(), "old");
    }
    GlobalReplace* window = open();
    window->yieldEveryMs = 0;
    window->Text1->setPlainText("old");
    select(window, names);
    QTimer::singleShot(0, window, [window] { window->close(); });
    window->cmdFind->click();
    EXPECT_FALSE(DefaultInstance<GlobalReplace>::loaded());
    EXPECT_EQ(messages(), QStringList{});
    // Carries out the deletion the close asked for before the next test.
    flushDeletes();
}

// A run that ends whole after its window was closed, the window not yet deleted, says nothing: the
// window's Results tab it would point to is gone.
TEST_F(GlobalReplaceTest, ARunEndingWholeAfterItsWindowWasClosedButNotYetDeletedPointsToNoResultsTab)
{
    const QStringList names{"a.htm", "b.htm", "c.htm"};
    GlobalReplace* window = readyToReplaceOldInPages(names);
    // The deletion the close asks for waits until the run has returned.
    struct HoldDeletion : QObject {
        bool held = false;
        // Swallows only the deferred deletion and marks that it came; every other event passes.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::DeferredDelete)
                return false;
            held = true;
            return true;
        }
    } hold;
    window->installEventFilter(&hold);
    // Tells whether the window object still exists.
    const QPointer<GlobalReplace> alive(window);
    const AtRunPoint act(window, RunPoint::FirstRename, [&] { window->close(); });
    window->cmdReplace->click();
    EXPECT_TRUE(act.reached());
    ASSERT_FALSE(alive.isNull()) << "the window is not deleted while the run lasts";
    for (const QString& name : names)
        EXPECT_EQ(readFile(site(name)), "<P>new</P>") << "the run ended whole";
    EXPECT_EQ(messages(), QStringList{kConfirm});
    window->removeEventFilter(&hold);
    EXPECT_TRUE(hold.held) << "the close asked for the window's deletion";
    // With the filter removed, a fresh deleteLater carries out the deletion the close asked for.
    window->deleteLater();
    flushDeletes();
}

// Stop, then closing the window before the run has stopped: the user stopped it, and the message and
// the report say so.
TEST_F(GlobalReplaceTest, StopThenClosingTheWindowIsReportedAsStoppedByTheUser)
{
    const QStringList names{"a.htm", "b.htm", "c.htm"};
    GlobalReplace* window = readyToReplaceOldInPages(names);
    // Stop comes first and the close second, both at the turn after the second file is read.
    const AtRunPoint act(window, RunPoint::TwoFilesRead, [&] {
        window->cmdStop->click();
        window->close();
    });
    clickFromTheEventLoop(window->cmdReplace);
    flushDeletes();
    EXPECT_TRUE(act.reached());
    for (const QString& name : names)
        EXPECT_EQ(readFile(site(name)), "<P>old</P>");
    EXPECT_EQ(messages().value(messages().size() - 1),
              "The replace was stopped. The text has not been replaced in any file.\r\n\r\nYou can see which files "
              "and why in the report file 'Global Replace Report.txt' in " + path("site/"));
    const QString report = QString::fromUtf8(readFile(site(kReplaceReportName)));
    EXPECT_TRUE(report.endsWith("REPLACE STOPPED BY THE USER. FILES CHANGED: 0\r\n")) << report.toStdString();
}

// --- What a Replace run says of its files --------------------------------------------------------

// Three pages with hits and one without, in a folder of their own for each row.
TEST_F(GlobalReplaceTest, TheClosingMessageSaysAllFilesOnlyWhenEveryFileWasDone)
{
    struct Row {
        const char* name;
        bool open;     // one.htm is open in a document window
        bool readOnly; // two.htm is read-only
        bool fullDisk; // no new content goes onto the disk
        QString said;  // the message's first paragraph
    };
    const Row cases[] = {
        {"every file done", false, false, false, "The text has been replaced in all selected files."},
        {"an open page", true, false, false,
         "The text has been replaced in 2 files; 1 file could not be changed and was left as it was."},
        {"an open and a read-only page", true, true, false,
         "The text has been replaced in 1 file; 2 files could not be changed and were left as they were."},
        {"a full disk", false, false, true,
         "The text has not been replaced in any file; 3 files could not be changed and were left as they were."},
    };
    const QStringList names{"one.htm", "two.htm", "three.htm", "none.htm"};
    int folders = 0;
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        const QString folder = QStringLiteral("site/%1/").arg(++folders);
        for (const QString& name : names)
            writeFile(folder + name, name == "none.htm" ? "nothing" : "old");
        if (row.open)
            ASSERT_TRUE(OpenDocumentFile(path(folder + "one.htm")));
        if (row.readOnly)
            QFile::setPermissions(path(folder + "two.htm"), QFileDevice::ReadOwner);
        // ENOSPC on each data write, in the full-disk row only.
        const ScopedWriteFault disk([&](WriteFaultPoint point, const QString&) {
            return row.fullDisk && point == WriteFaultPoint::Data ? ENOSPC : 0;
        });
        replaceOldIn(folder, names);
        const bool all = row.said.contains("all selected files");
        EXPECT_EQ(messages().value(messages().size() - 1),
                  all ? row.said + "\r\n\r\nYou can view the results by clicking on the 'Results' tab, or in the "
                                   "report file 'Global Replace Report.txt' in " + path(folder)
                      : partlyDone(row.said, folder));
    }
}

// One page for each way a Replace leaves a file, in the file list's order, which is also the order
// of the Results and the report: too large to read, a replacement its encoding can't hold, done,
// no space, read-only, no hit, and open in a window. Only the page that is done has count 1.
TEST_F(GlobalReplaceTest, EveryFileLeftAsItWasShowsWhyInTheResultsAndTheReport)
{
    struct Row {
        const char* name;
        QByteArray bytes;
        QString shown;  // its column on the Results tab
        QString reason; // what its report line adds after the path
        QByteArray after;
    };
    const QString tooLarge = "it is larger than 64 MB, the largest file the program reads";
    const QString noPlace = "the replacement holds characters that Windows-1252, the encoding of the file, has no "
                            "place for";
    // In the file list's order.
    const Row cases[] = {
        {"big.htm", "", "File could not be opened: " + tooLarge, "file could not be opened: " + tooLarge, ""},
        {"code.js", "var s = \"caf\xe9 old\";", "Not replaced: " + noPlace, "not replaced: " + noPlace,
         "var s = \"caf\xe9 old\";"},
        {"done.htm", "old", " 1", "", "new \xe2\x98\x83"},
        {"full.htm", "old", "File could not be saved: no space left on device",
         "file could not be saved: no space left on device", "old"},
        {"locked.htm", "old", "Read only file: not replaced", "read only file: not replaced", "old"},
        {"none.htm", "nothing", " 0", "", "nothing"},
        {"open.htm", "old", "Open in Quorvan: not replaced", "open in Quorvan: not replaced", "old"},
    };
    QStringList names;
    for (const Row& row : cases) {
        names << row.name;
        page(row.name, row.bytes);
    }
    // A sparse file one byte over the limit; its content is not compared after the run.
    MakeSparseFile(site("big.htm"), kMaxOpenFileBytes + 1);
    QFile::setPermissions(site("locked.htm"), QFileDevice::ReadOwner);
    ASSERT_TRUE(OpenDocumentFile(site("open.htm")));
    // Fails the data write of full.htm alone.
    const ScopedWriteFault disk([&](WriteFaultPoint point, const QString& file) {
        return point == WriteFaultPoint::Data && file == site("full.htm") ? ENOSPC : 0;
    });
    GlobalReplace* window = open();
    window->Text1->setPlainText("old");
    window->Text2->setPlainText("new \u2603");
    select(window, names);
    window->cmdReplace->click();

    QStringList shown;
    QString reported;
    for (const Row& row : cases) {
        shown << QString::fromUtf8(row.name) + ":" + row.shown;
        reported += (row.shown == " 1" ? " 1   " : " 0   ") + site(row.name)
            + (row.reason.isEmpty() ? QString() : "   (" + row.reason + ")") + "\r\n";
        if (QByteArrayView(row.name) != "big.htm")
            EXPECT_EQ(readFile(site(row.name)), row.after) << row.name;
    }
    EXPECT_EQ(rows(window), shown);
    // A reason the column cuts short is shown whole over it.
    EXPECT_EQ(window->Results->data(window->Results->index(6, 1), Qt::ToolTipRole).toString(),
              "Open in Quorvan: not replaced");
    EXPECT_TRUE(report().endsWith("\r\n\r\n" + reported)) << report().toStdString();
    // Each message names its file.
    EXPECT_TRUE(messages().contains(site("locked.htm") + "\r\nRead only file.  Use Save As to save the file."))
        << messages().join("\n").toStdString();
    // Each of these files is named in exactly one message.
    for (const QString& name : {"open.htm", "full.htm", "big.htm", "code.js"})
        EXPECT_EQ(messages().filter(site(name)).size(), 1) << name.toStdString();
}

// A failed sync after the renames leaves the new content in place, with count 1 and a note. A
// failed sync before the renames puts nothing in place, so both pages keep their old content and
// count 0.
TEST_F(GlobalReplaceTest, AFailedSyncIsReportedAsAFailure)
{
    struct Row {
        const char* name;
        WriteFaultPoint failing;
        QByteArray after;   // each page's content after the run
        QString shown;      // each page's column on the Results tab
        QString reason;     // what each page's report line adds after the path
        QString said;       // the closing message's first paragraph
    };
    const Row cases[] = {
        {"the closing sync", WriteFaultPoint::ClosingSync, "new", " 1 (not synced to the disk: input/output error)",
         "not synced to the disk: input/output error",
         "The text has been replaced in 2 files. The changes to 2 files could not be synced to the disk, so a power "
         "failure may undo them."},
        {"the sync before the files are replaced", WriteFaultPoint::DataSync, "old",
         "File could not be saved: input/output error", "file could not be saved: input/output error",
         "The text has not been replaced in any file; 2 files could not be changed and were left as they were."},
    };
    int folders = 0;
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        const QString folder = QStringLiteral("site/%1/").arg(++folders);
        writeFile(folder + "a.htm", "old");
        writeFile(folder + "b.htm", "old");
        // EIO at the row's sync point, for every file.
        const ScopedWriteFault disk([&](WriteFaultPoint point, const QString&) { return point == row.failing ? EIO : 0; });
        const GlobalReplace* window = replaceOldIn(folder, {"a.htm", "b.htm"});
        EXPECT_EQ(rows(window), (QStringList{"a.htm:" + row.shown, "b.htm:" + row.shown}));
        // The report's count follows from whether the content changed.
        const QString count = row.after == "new" ? " 1   " : " 0   ";
        const QString lines = count + path(folder + "a.htm") + "   (" + row.reason + ")\r\n" + count
            + path(folder + "b.htm") + "   (" + row.reason + ")\r\n";
        const QString written = QString::fromUtf8(readFile(path(folder + kReplaceReportName)));
        EXPECT_TRUE(written.endsWith("\r\n\r\n" + lines)) << written.toStdString();
        EXPECT_EQ(readFile(path(folder + "a.htm")), row.after);
        EXPECT_EQ(readFile(path(folder + "b.htm")), row.after);
        EXPECT_EQ(messages().value(messages().size() - 1), partlyDone(row.said, folder));
    }
}

// The Match Case box reaches the replacement as the window runs it.
TEST_F(GlobalReplaceTest, ReplaceFollowsTheMatchCaseBox)
{
    struct Row {
        bool matchCase;
        const char* count;
        QByteArray after;
    };
    const Row cases[] = {
        {true, " 1", "Cat dog CAT"},
        {false, " 3", "dog dog dog"},
    };
    // One window serves both rows. Each row writes a new page, so the list is refreshed before
    // that page is selected.
    GlobalReplace* window = open();
    window->Text1->setPlainText("cat");
    window->Text2->setPlainText("dog");
    for (const Row& row : cases) {
        SCOPED_TRACE(row.matchCase);
        const QString name = row.matchCase ? "case.htm" : "blind.htm";
        page(name, "Cat cat CAT");
        window->File1->Refresh();
        select(window, {name});
        window->chkCase->setChecked(row.matchCase);
        window->cmdReplace->click();
        EXPECT_EQ(rows(window), QStringList{name + ":" + row.count});
        EXPECT_EQ(readFile(site(name)), row.after);
    }
}

// With Match Case, only the lower-case "cat" at 17 counts and is marked, while "Cat" at 3 and
// "CAT" at 24 stay black.
TEST_F(GlobalReplaceTest, OpeningAFindResultWithMatchCaseMarksOnlyTheExactHits)
{
    page("a.htm", "<P>Cat</P>\r\n<P>a cat, a CAT</P>\r\n");
    GlobalReplace* window = open();
    window->Text1->setPlainText("cat");
    window->chkCase->setChecked(true);
    select(window, {"a.htm"});
    window->cmdFind->click();
    EXPECT_EQ(rows(window), QStringList{"a.htm: 1"});
    window->ListView1_ItemClick(0);
    window->ListView1_DblClick();
    Form2* form = ActiveForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(formatAt(form, 17).foreground().color(), QColor(255, 0, 0));
    for (const qint64 other : {3, 24})
        EXPECT_EQ(formatAt(form, other).foreground().color(), QColor(0, 0, 0)) << other;
}

} // namespace
