// The marker a run that puts many files in place keeps: what the next start finds of a run killed
// part way, the file it was putting in place at the kill counted only when that one has its new
// content.
#include "platform/RunMarker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

TEST(RunMarker, AKilledRunCountsTheFilesItNotedAndTheOneItWasPuttingInPlaceOnlyWhenThatOneIsNew)
{
    enum class Then { NothingYet, Renamed, WrittenInPlace, WrittenPartly };
    struct Row {
        const char* name;
        Then then; // what became of the second file before the kill
        qsizetype changed;
        bool unnoted;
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
        const QString waiting = writeFile(dir.filePath(".second.htm.new"), "new!");
        const pid_t child = ::fork();
        if (child == 0) {
            RunMarker marker(recovery, dir.path(), dir.filePath("report.txt"));
            marker.notePlacing(first, dir.filePath(".first.htm.new"));
            marker.noteChanged(first);
            marker.notePlacing(second, waiting);
            if (row.then == Then::Renamed)
                QFile::rename(waiting, second) || (QFile::remove(second) && QFile::rename(waiting, second));
            if (row.then == Then::WrittenInPlace)
                writeFile(second, "new!");
            if (row.then == Then::WrittenPartly)
                writeFile(second, "ne");
            ::kill(::getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        QStringList closed;
        const QList<CutShortRun> found = RecoverCutShortRuns(recovery, [&](const CutShortRun& run) {
            closed << run.folder;
            return QStringLiteral("CUT SHORT");
        });
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].folder, dir.path());
        EXPECT_EQ(found[0].reportPath, dir.filePath("report.txt"));
        EXPECT_EQ(found[0].changed, row.changed);
        EXPECT_EQ(found[0].changedUnnoted, row.unnoted ? second : QString());
        EXPECT_TRUE(found[0].closed);
        QFile report(dir.filePath("report.txt"));
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        EXPECT_EQ(report.readAll(), "CUT SHORT\r\n");
        EXPECT_EQ(QDir(recovery).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_TRUE(RecoverCutShortRuns(recovery, [](const CutShortRun&) { return QString(); }).isEmpty());
    }
}

TEST(RunMarker, ARunStillGoingOnIsLeftAloneAndItsMarkerGoesWhenItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString recovery = dir.filePath("recovery");
    {
        RunMarker marker(recovery, dir.path(), QString());
        ASSERT_TRUE(marker.isOpen());
        marker.noteChanged(dir.filePath("a.htm"));
        EXPECT_TRUE(RecoverCutShortRuns(recovery, [](const CutShortRun&) { return QString(); }).isEmpty());
        EXPECT_EQ(QDir(recovery).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    EXPECT_EQ(QDir(recovery).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
