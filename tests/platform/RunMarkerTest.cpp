// The marker a run that puts many files in place keeps: what the next start finds of a run killed
// part way, the file it was putting in place at the kill counted only when that one has its new
// content, a counted file the report does not name listed, and a start killed while it tells of the
// run telling of it again with one ending in the report.
#include "platform/RunMarker.h"
#include "support/KilledWrite.h"
#include "support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// The closing lines a test's recovery adds: the count and the files the report misses.
QString closingOf(const CutShortRun& run)
{
    return QStringLiteral("UNLISTED: ") + run.changedUnlisted.join(QLatin1Char(',')) + QStringLiteral("\r\nCUT SHORT ")
        + QString::number(run.changed);
}

TEST(RunMarker, AKilledRunCountsTheFilesItNotedAndTheOneItWasPuttingInPlaceOnlyWhenThatOneIsNew)
{
    enum class Then { NothingYet, Renamed, WrittenInPlace, WrittenPartly };
    struct Row {
        const char* name;
        Then then; // what became of the second file before the kill
        qsizetype changed;
        bool unlisted; // the second file is counted, and the report has no line for it
    };
    const Row rows[] = {
        {"killed before the second file was touched", Then::NothingYet, 1, false},
        {"killed after the second file was renamed over", Then::Renamed, 2, true},
        {"killed after the second file was written in place", Then::WrittenInPlace, 2, true},
        {"killed while the second file was written in place", Then::WrittenPartly, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString recovery = dir.filePath("recovery");
        const QString first = writeFile(dir.filePath("first.htm"), "new");
        const QString second = writeFile(dir.filePath("second.htm"), "old");
        // A line of an earlier run names the second file too.
        const QByteArray earlier = "earlier run\r\n 1   " + second.toUtf8() + "\r\n";
        const QString report = writeFile(dir.filePath("report.txt"), earlier);
        const QString waiting = writeFile(dir.filePath(".second.htm.new"), "new!");
        ASSERT_TRUE(RunInChild([&] {
            RunMarker marker(recovery, dir.path(), report, readFile(report).size());
            QFile lines(report);
            lines.open(QIODevice::Append);
            lines.write("header\r\n");
            lines.flush();
            marker.notePlacing(first, dir.filePath(".first.htm.new"), " 1   " + first);
            lines.write(" 1   " + first.toUtf8() + "\r\n");
            lines.flush();
            marker.noteChanged(first);
            marker.notePlacing(second, waiting, " 1   " + second);
            if (row.then == Then::Renamed)
                QFile::rename(waiting, second) || (QFile::remove(second) && QFile::rename(waiting, second));
            if (row.then == Then::WrittenInPlace)
                writeFile(second, "new!");
            if (row.then == Then::WrittenPartly)
                writeFile(second, "ne");
            KillThisProcess();
        }));

        QStringList closed;
        const QList<CutShortRun> found = RecoverCutShortRuns(recovery, [&](const CutShortRun& run) {
            closed << run.folder;
            return closingOf(run);
        });
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(closed, QStringList{dir.path()});
        EXPECT_EQ(found[0].folder, dir.path());
        EXPECT_EQ(found[0].reportPath, report);
        EXPECT_EQ(found[0].changed, row.changed);
        EXPECT_EQ(found[0].changedUnlisted, row.unlisted ? QStringList{second} : QStringList());
        EXPECT_TRUE(found[0].closed);
        EXPECT_EQ(readFile(report),
                  earlier + "header\r\n 1   " + first.toUtf8() + "\r\n" + closingOf(found[0]).toUtf8() + "\r\n");
        EXPECT_EQ(filesIn(recovery).size(), 1) << "kept until the user has been told";
        ForgetCutShortRun(found[0]);
        EXPECT_EQ(filesIn(recovery), QStringList());
        EXPECT_TRUE(RecoverCutShortRuns(recovery, [](const CutShortRun&) { return QString(); }).isEmpty());
    }
}

TEST(RunMarker, ARunStillGoingOnIsLeftAloneAndItsMarkerGoesWhenItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString recovery = dir.filePath("recovery");
    {
        RunMarker marker(recovery, dir.path(), QString(), -1);
        ASSERT_TRUE(marker.isOpen());
        marker.noteChanged(dir.filePath("a.htm"));
        EXPECT_TRUE(RecoverCutShortRuns(recovery, [](const CutShortRun&) { return QString(); }).isEmpty());
        EXPECT_EQ(filesIn(recovery).size(), 1);
    }
    EXPECT_EQ(filesIn(recovery), QStringList());
}

// The start that tells of a cut-short run killed at each of its steps: the start after it tells of
// the run again, with what the first one found, until the user has been told; the report is ended
// once whatever the kill broke off.
TEST(RunMarker, AStartKilledWhileItTellsOfACutShortRunLeavesItToldOnceAndItsReportEndedOnce)
{
    enum class Kill { NotingTheEnding, SyncingTheReport, WritingTheEnding, BeforeTelling, AfterTelling };
    struct Row {
        const char* name;
        Kill kill;
        bool toldAgain;
    };
    const Row rows[] = {
        {"as it notes how it will end the report", Kill::NotingTheEnding, true},
        {"as the report's ending is synced", Kill::SyncingTheReport, true},
        {"with the report's ending written in part", Kill::WritingTheEnding, true},
        {"with the report ended, before the user is told", Kill::BeforeTelling, true},
        {"once the user was told", Kill::AfterTelling, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString recovery = dir.filePath("recovery");
        const QByteArray lines = "header\r\n 1   " + dir.filePath("first.htm").toUtf8() + "\r\n";
        const QString report = writeFile(dir.filePath("report.txt"), lines);
        const QString first = writeFile(dir.filePath("first.htm"), "new");
        const QString second = writeFile(dir.filePath("second.htm"), "old");
        const QString waiting = writeFile(dir.filePath(".second.htm.new"), "new!");
        ASSERT_TRUE(RunInChild([&] {
            RunMarker marker(recovery, dir.path(), report, 0);
            marker.notePlacing(first, dir.filePath(".first.htm.new"), " 1   " + first);
            marker.noteChanged(first);
            marker.notePlacing(second, waiting, " 1   " + second);
            KillThisProcess();
        }));

        // The start killed while it tells.
        ASSERT_TRUE(RunInChild([&] {
            const ScopedWriteFault kill([&](WriteFaultPoint point, const QString&) {
                if ((point == WriteFaultPoint::MarkerSync && row.kill == Kill::NotingTheEnding)
                    || (point == WriteFaultPoint::ReportSync && row.kill >= Kill::SyncingTheReport
                        && row.kill <= Kill::WritingTheEnding))
                    KillThisProcess();
                return 0;
            });
            const QList<CutShortRun> found = RecoverCutShortRuns(recovery, closingOf);
            if (row.kill == Kill::AfterTelling && found.size() == 1)
                ForgetCutShortRun(found[0]);
            KillThisProcess();
        }));
        const QByteArray ending = "UNLISTED: \r\nCUT SHORT 1\r\n";
        if (row.kill == Kill::WritingTheEnding) {
            ASSERT_EQ(readFile(report), lines + ending);
            QFile cut(report);
            ASSERT_TRUE(cut.resize(lines.size() + 5));
        }
        // The recovery of the writes that comes next removes the new content of the file that was
        // being put in place: the second file would now look changed.
        QFile::remove(waiting);

        const QList<CutShortRun> again = RecoverCutShortRuns(recovery, closingOf);
        ASSERT_EQ(again.size(), row.toldAgain ? 1 : 0);
        if (row.toldAgain) {
            EXPECT_EQ(again[0].folder, dir.path());
            EXPECT_EQ(again[0].changed, 1) << "what the first start found";
            EXPECT_TRUE(again[0].closed);
            ForgetCutShortRun(again[0]);
        }
        EXPECT_EQ(readFile(report), lines + ending) << "ended once";
        EXPECT_TRUE(RecoverCutShortRuns(recovery, closingOf).isEmpty());
        EXPECT_EQ(filesIn(recovery), QStringList());
    }
}

} // namespace
