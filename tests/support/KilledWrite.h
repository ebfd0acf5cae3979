// Writes cut short by a kill, for the tests of what the next start or open puts right: a child
// process writes and is killed at a chosen step, or at a random moment.
#pragma once

#include "platform/FileAccess.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs work in a child process that is killed at the stop point, after whileStopped ran there
// (work that passes the point unstopped ends the child normally). Returns once the child is gone:
// true when it was killed.
inline bool RunKilledAt(WriteStopPoint at, const std::function<void()>& work, const std::function<void()>& whileStopped = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        SetWriteStopHookForTesting([&](WriteStopPoint point) {
            if (point != at)
                return;
            if (whileStopped)
                whileStopped();
            ::kill(::getpid(), SIGKILL);
        });
        work();
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFSIGNALED(status);
}

// Overwrites the start of a file where it is, as a write cut short leaves it.
inline void TearFile(const QString& file, const QByteArray& start)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, start.constData(), size_t(start.size()), 0), start.size());
    ::close(fd);
}
