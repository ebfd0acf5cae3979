// Writes cut short by a kill, for the tests of what the next start or open puts right: a child
// process writes and is killed at a chosen step, or at a random moment.
#pragma once

#include "platform/FileAccess.h"
#include "support/ChildProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process, which work may end with KillThisProcess(). Returns once the child
// is gone: true when it was killed.
inline bool RunInChild(const std::function<void()>& work)
{
    const std::optional<int> status = RunInChildProcess([&] {
        work();
        return 0;
    });
    return status && WIFSIGNALED(*status);
}

// What a kill -9 does, from inside the process.
inline void KillThisProcess() { ::kill(::getpid(), SIGKILL); }

// Runs work in a child process that is killed at the stop point (its occurrence-th passing), after
// whileStopped ran there (work that passes the point unstopped ends the child normally). Returns
// once the child is gone: true when it was killed.
inline bool RunKilledAt(WriteStopPoint at, const std::function<void()>& work, const std::function<void()>& whileStopped = {},
                        int occurrence = 1)
{
    return RunInChild([&] {
        int passed = 0;
        SetWriteStopHookForTesting([&](WriteStopPoint point) {
            if (point != at || ++passed < occurrence)
                return;
            if (whileStopped)
                whileStopped();
            KillThisProcess();
        });
        work();
    });
}

// Puts bytes as the whole content of a file where it is (the same file, its other names kept), as
// another program writing it does.
inline void RewriteInPlace(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Expects what recovery found to be file alone, left as it is for it was written to after the
// write, with its content from before the write, old, kept in a copy. Returns the copy's path.
inline QString ExpectLeftWithItsOldCopy(const QList<InterruptedWrite>& found, const QString& file, const QByteArray& old)
{
    EXPECT_EQ(found.size(), 1);
    if (found.size() != 1)
        return QString();
    EXPECT_EQ(found[0].path, file);
    EXPECT_FALSE(found[0].restored);
    EXPECT_TRUE(found[0].changedSince);
    QFile copy(found[0].keptCopy);
    EXPECT_TRUE(copy.open(QIODevice::ReadOnly)) << found[0].keptCopy.toStdString();
    EXPECT_EQ(copy.readAll(), old) << "the copy named holds the content from before the write";
    return found[0].keptCopy;
}

// Overwrites the start of a file where it is, as a write cut short leaves it.
inline void TearFile(const QString& file, const QByteArray& start)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, start.constData(), size_t(start.size()), 0), start.size());
    ::close(fd);
}

// Makes the records in a recovery folder name their files under another device number, as the same
// file system attached again under another device (a disk image on another loop device) shows them.
inline void ShiftRecordedDevices(const QString& recoveryFolder)
{
    for (const QString& name : QDir(recoveryFolder).entryList({QStringLiteral("write-*.journal")}, QDir::Files)) {
        QFile record(recoveryFolder + QLatin1Char('/') + name);
        ASSERT_TRUE(record.open(QIODevice::ReadWrite));
        QList<QByteArray> lines = record.readAll().split('\n');
        for (QByteArray& line : lines) {
            QList<QByteArray> fields = line.split(' ');
            if (fields.size() >= 6 && fields[0] == "C") {
                fields[3] = QByteArray::number(fields[3].toULongLong() + 1);
                line = fields.join(' ');
            }
        }
        ASSERT_TRUE(record.resize(0));
        ASSERT_TRUE(record.seek(0));
        const QByteArray text = lines.join('\n');
        ASSERT_EQ(record.write(text), text.size());
    }
}
