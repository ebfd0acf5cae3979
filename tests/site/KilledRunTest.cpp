// Saves and global replaces killed at random moments, many rounds each: after every round each file
// is wholly old or wholly new, or is put back whole by the recovery the next start runs, what a file
// put back held is kept and named, and no temporary file or other copy is left behind. A file written
// to by another program after the kill keeps that later content, and its content from before the save
// is kept and named. A page that is away at the next start (its folder not mounted, the page moved)
// keeps its old copy, named, until a start finds it again. A global replace killed as it puts its
// files in place names every file it changed once in its report, and counts them. QV_KILL_ROUNDS
// sets the rounds of each kind for a longer run.
#include "documents/SaveDocument.h"
#include "platform/FileAccess.h"
#include "platform/RunMarker.h"
#include "site/ReplaceEngine.h"
#include "support/ChildProcess.h"
#include "support/KilledWrite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace {

// The rounds of each kind: fallback, or QV_KILL_ROUNDS.
int roundsOr(int fallback)
{
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("QV_KILL_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : fallback;
}

// What the rounds of a kill test came to.
struct Tally {
    int rounds = 0;
    int old = 0;      // a file found wholly old
    int written = 0;  // a file found wholly new
    int putBack = 0;  // a file found half written and put back whole, what it held kept and named
    QString text() const
    {
        return QStringLiteral("%1 rounds: %2 files wholly old, %3 wholly new, %4 put back by recovery")
            .arg(rounds)
            .arg(old)
            .arg(written)
            .arg(putBack);
    }
};

// What the rounds in which the page was away at the next start came to.
struct AwayTally {
    int rounds = 0;
    int nothingToKeep = 0; // killed before its old content was copied whole, or after the save was done
    int keptAndNamed = 0;  // its old copy kept and named, the record kept for a later start
    Tally back;            // the page as a later start found it
    Tally backAfterKept;   // the same, in the rounds whose old copy was kept and named
    int dropped = 0;       // the copy named was deleted by the user: nothing more is said
    QString text() const
    {
        QString out = QStringLiteral("%1 rounds: nothing to keep in %2, the old copy kept and named in %3")
                          .arg(rounds)
                          .arg(nothingToKeep)
                          .arg(keptAndNamed);
        if (back.rounds > 0)
            out += QStringLiteral("; back at a later start: %1 wholly old, %2 wholly new, %3 put back (of the rounds "
                                  "with a copy kept: %4 wholly old, %5 wholly new, %6 put back)")
                       .arg(back.old)
                       .arg(back.written)
                       .arg(back.putBack)
                       .arg(backAfterKept.old)
                       .arg(backAfterKept.written)
                       .arg(backAfterKept.putBack);
        if (dropped > 0)
            out += QStringLiteral("; the copy deleted by the user, then nothing said, in %1").arg(dropped);
        return out;
    }
};

// What the rounds in which another program wrote the file after the kill came to.
struct LaterTally {
    int rounds = 0;
    int keptWithCopy = 0; // the later content kept, the old content kept in a copy and named
    int keptAlone = 0;    // the later content kept, nothing of the save left to put right
    QString text() const
    {
        return QStringLiteral("%1 rounds: the later content kept in each; the old content kept and named in %2, "
                              "nothing of the save left in %3")
            .arg(rounds)
            .arg(keptWithCopy)
            .arg(keptAlone);
    }
};

// What the report of one replace run says: how often it names each file as changed (by a line with
// a count above 0, or by an ALSO CHANGED line), and the count its cut-short line gives, if any.
struct ReportSays {
    QHash<QString, int> named;
    int cutShortLines = 0;
    int cutShortCount = -1;
};

ReportSays readReport(const QByteArray& report)
{
    static const QRegularExpression fileLine(QStringLiteral("^ ?(\\d+)   (.*)$"));
    static const QString also = QStringLiteral("ALSO CHANGED:   ");
    static const QString cutShort = QStringLiteral("REPLACE CUT SHORT WHEN THE PROGRAM WAS STOPPED. FILES CHANGED:");
    ReportSays says;
    for (const QString& line : QString::fromUtf8(report).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(also)) {
            ++says.named[line.mid(also.size())];
        } else if (line.startsWith(cutShort)) {
            ++says.cutShortLines;
            says.cutShortCount = line.mid(cutShort.size()).trimmed().toInt();
        } else if (const QRegularExpressionMatch match = fileLine.match(line); match.hasMatch()) {
            if (match.captured(1).toInt() > 0)
                ++says.named[match.captured(2)];
        }
    }
    return says;
}

class KilledRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_site = m_dir.filePath("site");
        m_recovery = m_dir.filePath("recovery");
        QDir().mkpath(m_site);
        QDir().mkpath(m_recovery);
    }

    // Puts bytes into a file where it is, keeping its other names.
    static void reset(const QString& file, const QByteArray& bytes) { RewriteInPlace(file, bytes); }

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    // Runs work in a child process to its end; the microseconds it took.
    static qint64 timedInChild(const std::function<void()>& work)
    {
        QElapsedTimer clock;
        clock.start();
        const std::optional<int> status = RunInChildProcess([&] {
            work();
            return 0;
        });
        EXPECT_TRUE(status && WIFEXITED(*status)) << (status ? ChildEnd(*status) : "no child");
        return qMax<qint64>(clock.nsecsElapsed() / 1000, 1000);
    }

    // Starts work in a child process and kills it after a random time up to maxMicroseconds.
    static void killAtRandom(const std::function<void()>& work, qint64 maxMicroseconds)
    {
        ChildProcess child([&] {
            work();
            return 0;
        });
        ASSERT_TRUE(child.started());
        const qint64 wait = QRandomGenerator::global()->bounded(maxMicroseconds + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        child.signal(SIGKILL);
        ASSERT_TRUE(child.wait());
    }

    // Tells of a cut-short run as the next start does, then puts right what the writes left.
    QList<CutShortRun> recover() const
    {
        const QList<CutShortRun> cut = RecoverCutShortRuns(m_recovery, CutShortReportLines);
        for (const CutShortRun& run : cut)
            ForgetCutShortRun(run);
        return cut;
    }

    // After a replace run that was killed, and the next start: its report names each page changed
    // once, and no other, and the cut-short line, when there is one, counts them.
    static void expectEachChangedPageNamedOnce(const QString& report, const QStringList& pages,
                                               const QList<bool>& changed, const QList<CutShortRun>& cut)
    {
        const ReportSays says = readReport(read(report));
        int count = 0;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(says.named.value(pages[i]), changed[i] ? 1 : 0) << pages[i].toStdString();
            count += changed[i] ? 1 : 0;
        }
        EXPECT_LE(cut.size(), 1);
        EXPECT_EQ(says.cutShortLines, cut.size());
        if (cut.size() == 1) {
            EXPECT_EQ(cut[0].changed, count);
            EXPECT_EQ(says.cutShortCount, count);
        }
    }

    // Nothing of a write is left: no temporary file beside the pages, no record or copy.
    void expectNothingLeft() const
    {
        EXPECT_EQ(QDir(m_site).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".qv-")), QStringList());
        EXPECT_EQ(QDir(m_recovery).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Sorts a file after recovery ran into the tally; it must be wholly one or the other, and one
    // that was wholly new before recovery stays so. A file put back is named in found, with a copy of
    // what it held before, which is checked and removed.
    static void count(const QString& file, const QByteArray& before, const QByteArray& old, const QByteArray& fresh,
                      const QList<InterruptedWrite>& found, Tally* tally)
    {
        const QByteArray now = read(file);
        if (before == fresh && now != fresh)
            ADD_FAILURE() << "recovery undid a write that was whole";
        const auto named = std::find_if(found.cbegin(), found.cend(),
                                        [&](const InterruptedWrite& write) { return write.path == file; });
        if (now == fresh) {
            ++tally->written;
        } else if (now == old) {
            ++(before == old ? tally->old : tally->putBack);
        } else {
            ADD_FAILURE() << "a file is neither wholly old nor wholly new";
        }
        if (now == old && before != old) {
            if (named == found.cend() || !named->restored) {
                ADD_FAILURE() << "a file put back is not named";
            } else {
                EXPECT_EQ(read(named->foundCopy), before) << "what the file held is kept";
                QFile::remove(named->foundCopy);
            }
        } else {
            EXPECT_EQ(named, found.cend()) << "a file that needed nothing is not named";
        }
    }

    QTemporaryDir m_dir;
    QString m_site;
    QString m_recovery;
};

// A page with a second name, saved in place, the way that can leave it half written.
class KilledRunInPlaceTest : public KilledRunTest {
protected:
    void SetUp() override
    {
        KilledRunTest::SetUp();
        for (int line = 0; line < 60000; ++line) {
            m_old += "<P>old line " + QByteArray::number(line) + " of the page</P>\r\n";
            m_fresh += "<P>the new line " + QByteArray::number(line) + ", longer than the old one</P>\r\n";
        }
        m_page = m_site + "/page.htm";
        m_second = m_site + "/second name.htm";
        reset(m_page, m_old);
        ASSERT_EQ(::link(QFile::encodeName(m_page).constData(), QFile::encodeName(m_second).constData()), 0);

        // Kills fall anywhere in the time a whole save takes here.
        m_span = timedInChild([&] { save(); });
        ASSERT_EQ(read(m_page), m_fresh);
    }

    void save() const { WriteFileBytes(m_page, m_fresh, m_recovery); }

    // Kills a save at a random moment; or, aimed, part way through its write in place, its old
    // content waiting in its copy and the page holding a random length of its new content. Few kills
    // at a random moment fall there: about one in thirty on a busy machine, where a round of a
    // sanitized build takes two seconds, so rounds that went on until one did could run for most of
    // an hour and past the suite's time limit.
    void killSave(bool aimed) const
    {
        if (!aimed) {
            killAtRandom([&] { save(); }, m_span);
            return;
        }
        const qsizetype written = QRandomGenerator::global()->bounded(m_fresh.size() + 1);
        EXPECT_TRUE(RunKilledAt(WriteStopPoint::BeforeInPlaceWrite, [&] { save(); },
                                [&] { TearFile(m_page, m_fresh.left(written)); }));
    }

    QByteArray m_old;
    QByteArray m_fresh;
    QString m_page;
    QString m_second;
    qint64 m_span = 0;
};

TEST_F(KilledRunInPlaceTest, ASaveInPlaceKilledAtRandomIsWhollyOldOrNewOrPutBack)
{
    Tally tally;
    for (int round = 0; round < roundsOr(30); ++round) {
        SCOPED_TRACE(round);
        reset(m_page, m_old);
        killAtRandom([&] { save(); }, m_span);
        const QByteArray before = read(m_page);
        const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_recovery);
        ++tally.rounds;
        count(m_page, before, m_old, m_fresh, found, &tally);
        EXPECT_EQ(read(m_second), read(m_page)) << "the second name is the same file";
        expectNothingLeft();
    }
    std::cout << "[ figures  ] in-place save killed at random: " << tally.text().toStdString() << " (a whole save took "
              << m_span / 1000 << " ms)" << std::endl;
    RecordProperty("in_place_save", tally.text().toStdString());
}

TEST_F(KilledRunInPlaceTest, APageWrittenByAnotherProgramAfterAKilledSaveKeepsThatContent)
{
    QByteArray later;
    for (int line = 0; line < 20000; ++line)
        later += "<P>line " + QByteArray::number(line) + " as another program wrote it</P>\r\n";

    // Rounds go on until some killed the save while the old content waited in its copy, aimed there
    // past the first ones.
    LaterTally tally;
    const int rounds = roundsOr(30);
    while (tally.rounds < rounds || (tally.keptWithCopy == 0 && tally.rounds < 10 * rounds)) {
        SCOPED_TRACE(tally.rounds);
        reset(m_page, m_old);
        killSave(tally.rounds >= rounds);
        reset(m_page, later);
        const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_recovery);
        ++tally.rounds;
        EXPECT_EQ(read(m_page), later) << "the later content stays";
        EXPECT_EQ(read(m_second), later) << "the second name is the same file";
        QStringList waiting;
        if (found.isEmpty()) {
            ++tally.keptAlone;
        } else {
            ++tally.keptWithCopy;
            waiting << QFileInfo(ExpectLeftWithItsOldCopy(found, m_page, m_old)).fileName();
        }
        EXPECT_EQ(QDir(m_recovery).entryList(QDir::Files | QDir::Hidden), waiting);
        for (const QString& name : std::as_const(waiting))
            QFile::remove(m_recovery + "/" + name);
        expectNothingLeft();
    }
    EXPECT_GT(tally.keptWithCopy, 0);
    std::cout << "[ figures  ] in-place save killed at random, then written by another program: "
              << tally.text().toStdString() << std::endl;
    RecordProperty("written_after_the_kill", tally.text().toStdString());
}

// The page is away at the start after the kill: its folder not mounted yet, or the page moved to
// another folder. Its old copy is kept and named at each start until a start finds the page again and
// puts it right; a copy the user deletes meanwhile ends the wait without a word.
TEST_F(KilledRunInPlaceTest, APageAwayAtTheNextStartKeepsItsOldCopyNamedUntilItIsBack)
{
    enum class Away { FolderAway, PageMoved, PageMovedCopyDeleted };
    struct Kind {
        const char* name;
        Away away;
        int startsAway;
    };
    const Kind kinds[] = {
        {"its folder away at the next start", Away::FolderAway, 1},
        {"its folder away at the next two starts", Away::FolderAway, 2},
        {"the page moved to another folder at the next start", Away::PageMoved, 1},
        {"the page moved away, the copy named deleted by the user", Away::PageMovedCopyDeleted, 1},
    };
    const QString awayFolder = m_site + " away";
    const QString elsewhere = m_dir.filePath("elsewhere");
    QDir().mkpath(elsewhere);
    const QString moved = elsewhere + "/page.htm";
    const auto goAway = [&](Away away) {
        if (away == Away::FolderAway)
            ASSERT_TRUE(QDir().rename(m_site, awayFolder));
        else
            ASSERT_TRUE(QFile::rename(m_page, moved));
    };
    const auto comeBack = [&](Away away) {
        if (away == Away::FolderAway)
            ASSERT_TRUE(QDir().rename(awayFolder, m_site));
        else
            ASSERT_TRUE(QFile::rename(moved, m_page));
    };
    const auto pageAway = [&](Away away) { return away == Away::FolderAway ? awayFolder + "/page.htm" : moved; };

    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Rounds go on until some killed the save while the old content waited in its copy, aimed
        // there past the first ones.
        AwayTally tally;
        const int rounds = roundsOr(30);
        while (tally.rounds < rounds || (tally.keptAndNamed == 0 && tally.rounds < 10 * rounds)) {
            SCOPED_TRACE(tally.rounds);
            reset(m_page, m_old);
            killSave(tally.rounds >= rounds);
            const QByteArray before = read(m_page);
            ++tally.rounds;
            QStringList waiting;
            QString copy;
            for (int start = 0; start < kind.startsAway; ++start) {
                goAway(kind.away);
                const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_recovery);
                EXPECT_EQ(read(pageAway(kind.away)), before) << "nothing is done to the page away";
                if (start == 0) {
                    waiting = QDir(m_recovery).entryList(QDir::Files);
                    if (found.isEmpty())
                        ++tally.nothingToKeep;
                    else
                        ++tally.keptAndNamed;
                }
                if (found.isEmpty()) {
                    EXPECT_TRUE(before == m_old || before == m_fresh) << "only a whole page needs nothing";
                    EXPECT_EQ(waiting, QStringList());
                } else {
                    ASSERT_EQ(found.size(), 1);
                    EXPECT_EQ(found[0].path, m_page);
                    EXPECT_TRUE(found[0].notFound);
                    EXPECT_EQ(read(found[0].keptCopy), m_old) << "the copy named holds the old content";
                    EXPECT_TRUE(waiting.contains(QFileInfo(found[0].keptCopy).fileName()));
                    EXPECT_EQ(QDir(m_recovery).entryList(QDir::Files), waiting) << "kept for a later start";
                    copy = found[0].keptCopy;
                }
                if (kind.away == Away::PageMovedCopyDeleted) {
                    if (!copy.isEmpty()) {
                        ASSERT_TRUE(QFile::remove(copy));
                        EXPECT_TRUE(RecoverInterruptedWrites(m_recovery).isEmpty()) << "nothing more said";
                        ++tally.dropped;
                    }
                    expectNothingLeft();
                    EXPECT_EQ(read(moved), before) << "the page as the user left it";
                    comeBack(kind.away);
                    continue;
                }
                comeBack(kind.away);
            }
            if (kind.away == Away::PageMovedCopyDeleted)
                continue;
            const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_recovery);
            const Tally counted = tally.back;
            ++tally.back.rounds;
            count(m_page, before, m_old, m_fresh, found, &tally.back);
            if (!copy.isEmpty()) {
                ++tally.backAfterKept.rounds;
                tally.backAfterKept.old += tally.back.old - counted.old;
                tally.backAfterKept.written += tally.back.written - counted.written;
                tally.backAfterKept.putBack += tally.back.putBack - counted.putBack;
            }
            EXPECT_EQ(read(m_second), read(m_page)) << "the second name is the same file";
            expectNothingLeft();
        }
        EXPECT_GT(tally.keptAndNamed, 0) << "some kills came while the old content waited in its copy";
        std::cout << "[ figures  ] in-place save killed at random, " << kind.name << ": " << tally.text().toStdString()
                  << std::endl;
        RecordProperty(kind.name, tally.text().toStdString());
    }
}

TEST_F(KilledRunTest, AGlobalReplaceKilledAtRandomLeavesEachFileWhollyOldOrNewOrPutBack)
{
    // Pages of their own, replaced by a rename, and pages with a second name, replaced in place.
    constexpr int kPages = 80;
    QStringList pages;
    QList<QByteArray> olds;
    QList<QByteArray> freshes;
    for (int i = 0; i < kPages; ++i) {
        const QString page = m_site + QStringLiteral("/page%1.htm").arg(i, 3, 10, QLatin1Char('0'));
        QByteArray old;
        for (int line = 0; line < 400; ++line)
            old += "<P>page " + QByteArray::number(i) + " line " + QByteArray::number(line) + " FINDME</P>\r\n";
        QByteArray fresh = old;
        fresh.replace("FINDME", "FINDME-NEW");
        {
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        if (i % 4 == 0)
            ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(page + ".linked").constData()), 0);
        pages << page;
        olds << old;
        freshes << fresh;
    }
    const QString report = m_site + "/" + kReplaceReportName;
    const auto resetAll = [&] {
        for (int i = 0; i < kPages; ++i)
            reset(pages[i], olds[i]);
        QFile::remove(report);
    };
    const auto replaceAll = [&] {
        ReplaceRun run(ReplaceRequest{"FINDME", "FINDME-NEW", true, ReplaceMode::Replace}, pages, report, {});
        run.setRecoveryFolder(m_recovery);
        ReplaceRun::Hooks hooks;
        hooks.work.yield = [] {};
        run.run(hooks);
    };

    resetAll();
    const qint64 span = timedInChild(replaceAll);
    ASSERT_EQ(read(pages.last()), freshes.last());

    Tally tally;
    for (int round = 0; round < roundsOr(25); ++round) {
        SCOPED_TRACE(round);
        resetAll();
        killAtRandom(replaceAll, span);
        QList<QByteArray> before;
        for (const QString& page : pages)
            before << read(page);
        // The run's marker counts the files it put in place, the one it was putting in place at the
        // kill included when that one has its new content.
        const QList<CutShortRun> cut = recover();
        const QList<InterruptedWrite> found = RecoverInterruptedWrites(m_recovery);
        ++tally.rounds;
        QList<bool> changed;
        for (int i = 0; i < kPages; ++i) {
            count(pages[i], before[i], olds[i], freshes[i], found, &tally);
            changed << (read(pages[i]) == freshes[i]);
        }
        if (cut.size() == 1)
            EXPECT_EQ(cut[0].folder, m_site);
        expectEachChangedPageNamedOnce(report, pages, changed, cut);
        expectNothingLeft();
    }
    std::cout << "[ figures  ] global replace killed at random: " << tally.text().toStdString() << " (" << kPages
              << " pages a round; a whole run took " << span / 1000 << " ms)" << std::endl;
    RecordProperty("global_replace", tally.text().toStdString());
}

// A replace run killed at each step of putting one page in place, its pages renamed over or, with a
// second name each, written in place: at the next start each page changed is named once in the
// report, by its own line or by an ALSO CHANGED line, and the count said is the pages changed.
TEST_F(KilledRunTest, AReplaceKilledAtEachStepOfPuttingAPageInPlaceNamesEachChangedPageOnceAndCountsThem)
{
    struct Row {
        const char* name;
        PlacingStep killedAfter; // at the third page
        bool inPlace;
    };
    const Row rows[] = {
        {"renamed: after the marker notes the page", PlacingStep::Noted, false},
        {"renamed: after the page is renamed over", PlacingStep::Placed, false},
        {"renamed: after its line is in the report", PlacingStep::Listed, false},
        {"renamed: after the marker counts it", PlacingStep::Counted, false},
        {"in place: after the marker notes the page", PlacingStep::Noted, true},
        {"in place: after the page is written", PlacingStep::Placed, true},
        {"in place: after its line is in the report", PlacingStep::Listed, true},
        {"in place: after the marker counts it", PlacingStep::Counted, true},
    };
    constexpr int kPages = 5;
    constexpr int kKilledAt = 2;
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = m_site + QStringLiteral("/run%1").arg(++number);
        QDir().mkpath(folder);
        QStringList pages;
        for (int i = 0; i < kPages; ++i) {
            pages << folder + QStringLiteral("/page%1.htm").arg(i);
            {
                QFile f(pages.last());
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("<P>old</P>\r\n");
            }
            if (row.inPlace)
                ASSERT_EQ(::link(QFile::encodeName(pages.last()).constData(),
                                 QFile::encodeName(pages.last() + ".2").constData()),
                          0);
        }
        const QString report = folder + "/" + kReplaceReportName;
        ASSERT_TRUE(RunInChild([&] {
            SetPlacingHookForTesting([&](PlacingStep step, const QString& path) {
                if (step == row.killedAfter && path == pages[kKilledAt])
                    KillThisProcess();
            });
            ReplaceRun run(ReplaceRequest{"old", "new", true, ReplaceMode::Replace}, pages, report, {});
            run.setRecoveryFolder(m_recovery);
            ReplaceRun::Hooks hooks;
            hooks.work.yield = [] {};
            run.run(hooks);
        }));
        const QList<CutShortRun> cut = recover();
        RecoverInterruptedWrites(m_recovery);
        ASSERT_EQ(cut.size(), 1);
        const int changedPages = row.killedAfter == PlacingStep::Noted ? kKilledAt : kKilledAt + 1;
        QList<bool> changed;
        for (int i = 0; i < kPages; ++i) {
            EXPECT_EQ(read(pages[i]), i < changedPages ? "<P>new</P>\r\n" : "<P>old</P>\r\n") << i;
            changed << (i < changedPages);
        }
        expectEachChangedPageNamedOnce(report, pages, changed, cut);
        EXPECT_EQ(QDir(m_recovery).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace
