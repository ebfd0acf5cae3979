// Saves and global replaces killed at random moments, many rounds each: after every round each file
// is wholly old or wholly new, or is put back whole by the recovery the next start runs, and no
// temporary file or copy is left behind.
#include "platform/FileAccess.h"
#include "site/ReplaceEngine.h"
#include "support/KilledWrite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace {

// What the rounds of a kill test came to.
struct Tally {
    int rounds = 0;
    int old = 0;      // a file found wholly old
    int written = 0;  // a file found wholly new
    int putBack = 0;  // a file found half written and put back whole
    QString text() const
    {
        return QStringLiteral("%1 rounds: %2 files wholly old, %3 wholly new, %4 put back by recovery")
            .arg(rounds)
            .arg(old)
            .arg(written)
            .arg(putBack);
    }
};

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
    static void reset(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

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
        const pid_t child = ::fork();
        if (child == 0) {
            work();
            ::_exit(0);
        }
        ::waitpid(child, nullptr, 0);
        return qMax<qint64>(clock.nsecsElapsed() / 1000, 1000);
    }

    // Starts work in a child process and kills it after a random time up to maxMicroseconds.
    static void killAtRandom(const std::function<void()>& work, qint64 maxMicroseconds)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            work();
            ::_exit(0);
        }
        const qint64 wait = QRandomGenerator::global()->bounded(maxMicroseconds + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }

    // Nothing of a write is left: no temporary file beside the pages, no record or copy.
    void expectNothingLeft() const
    {
        EXPECT_EQ(QDir(m_site).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".qv-")), QStringList());
        EXPECT_EQ(QDir(m_recovery).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Sorts a file after recovery ran into the tally; it must be wholly one or the other.
    static void count(const QByteArray& now, const QByteArray& before, const QByteArray& old,
                      const QByteArray& fresh, Tally* tally)
    {
        if (now == fresh) {
            ++tally->written;
        } else if (now == old) {
            ++(before == old ? tally->old : tally->putBack);
        } else {
            ADD_FAILURE() << "a file is neither wholly old nor wholly new";
        }
    }

    QTemporaryDir m_dir;
    QString m_site;
    QString m_recovery;
};

TEST_F(KilledRunTest, ASaveInPlaceKilledAtRandomIsWhollyOldOrNewOrPutBack)
{
    // A page with a second name is saved in place, the way that can leave it half written.
    QByteArray old;
    QByteArray fresh;
    for (int line = 0; line < 60000; ++line) {
        old += "<P>old line " + QByteArray::number(line) + " of the page</P>\r\n";
        fresh += "<P>the new line " + QByteArray::number(line) + ", longer than the old one</P>\r\n";
    }
    const QString page = m_site + "/page.htm";
    const QString second = m_site + "/second name.htm";
    reset(page, old);
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(second).constData()), 0);

    // Kills fall anywhere in the time a whole save takes here.
    const qint64 span = timedInChild([&] { WriteFileBytes(page, fresh, m_recovery); });
    ASSERT_EQ(read(page), fresh);

    Tally tally;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        reset(page, old);
        killAtRandom([&] { WriteFileBytes(page, fresh, m_recovery); }, span);
        const QByteArray before = read(page);
        RecoverInterruptedWrites(m_recovery);
        ++tally.rounds;
        count(read(page), before, old, fresh, &tally);
        EXPECT_EQ(read(second), read(page)) << "the second name is the same file";
        expectNothingLeft();
    }
    std::cout << "[ figures  ] in-place save killed at random: " << tally.text().toStdString() << " (a whole save took "
              << span / 1000 << " ms)" << std::endl;
    RecordProperty("in_place_save", tally.text().toStdString());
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
    const auto resetAll = [&] {
        for (int i = 0; i < kPages; ++i)
            reset(pages[i], olds[i]);
    };
    const auto replaceAll = [&] {
        ReplaceRun run(ReplaceRequest{"FINDME", "FINDME-NEW", true, ReplaceMode::Replace}, pages,
                       m_site + "/" + kReplaceReportName, {});
        run.setRecoveryFolder(m_recovery);
        ReplaceRun::Hooks hooks;
        hooks.work.yield = [] {};
        run.run(hooks);
    };

    resetAll();
    const qint64 span = timedInChild(replaceAll);
    ASSERT_EQ(read(pages.last()), freshes.last());

    Tally tally;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        resetAll();
        killAtRandom(replaceAll, span);
        QList<QByteArray> before;
        for (const QString& page : pages)
            before << read(page);
        RecoverInterruptedWrites(m_recovery);
        ++tally.rounds;
        for (int i = 0; i < kPages; ++i)
            count(read(pages[i]), before[i], olds[i], freshes[i], &tally);
        expectNothingLeft();
    }
    std::cout << "[ figures  ] global replace killed at random: " << tally.text().toStdString() << " (" << kPages
              << " pages a round; a whole run took " << span / 1000 << " ms)" << std::endl;
    RecordProperty("global_replace", tally.text().toStdString());
}

} // namespace
