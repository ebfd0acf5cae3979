// Odd things on disk for tests of file access: named pipes, huge sparse files, names that are not
// UTF-8, and a way to try access rights as an ordinary user also when the tests run as root.
#pragma once

#include "support/ChildProcess.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The user and group ids an ordinary user gets here: our own, or nobody's when we are root.
inline uid_t OrdinaryUserId() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }
inline gid_t OrdinaryGroupId() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

// Runs work with an ordinary user's rights and returns its result (0 to 255). As root, work runs in
// a child process that has given up root; it must use plain file functions only, no windows.
inline int RunAsOrdinaryUser(const std::function<int()>& work)
{
    if (::geteuid() != 0)
        return work();
    const std::optional<int> status = RunInChildProcess([&] {
        if (::setgid(OrdinaryGroupId()) != 0 || ::setuid(OrdinaryUserId()) != 0)
            return 254;
        return work();
    });
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : 255;
}

// Hands a path over to the ordinary user (nothing to do when that is us).
inline void GiveToOrdinaryUser(const QString& path)
{
    if (::geteuid() == 0)
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), OrdinaryUserId(), OrdinaryGroupId()), 0);
}

// A file or folder made immutable for as long as the object lives, where that can be done (by the
// superuser, on a file system that keeps the flag): not even the superuser may then remove it, or
// anything from the folder.
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        m_held = setFlag(true);
    }
    ~ImmutableFile()
    {
        if (m_held)
            setFlag(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool held() const { return m_held; }

private:
    bool setFlag(bool on) const
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    bool m_held = false;
};

inline QString MakeFifo(const QString& path)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

// A file of size bytes that takes no room on disk.
inline QString MakeSparseFile(const QString& path, qint64 size)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, off_t(size)), 0);
    ::close(fd);
    return path;
}

// Frees whatever blocks on opening, reading or writing a pipe after a minute, so a fault makes a
// test fail instead of hanging the suite: a test asserts that it never had to (fired()), which a
// loaded machine, however slow, still passes, as it would not a bound of a few seconds.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& fifo, std::chrono::seconds after = std::chrono::minutes(1))
        : m_thread([this, name = QFile::encodeName(fifo), after] {
            const auto until = std::chrono::steady_clock::now() + after;
            while (!m_done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (m_done)
                return;
            m_fired = true;
            // A reader that stays and takes whatever comes: a blocked writer's open returns and its
            // writes go somewhere.
            const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
            char buffer[4096];
            while (!m_done) {
                // A writer that goes away at once, again and again: every blocked open returns, the
                // next one too, and a read sees the end.
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                if (reader < 0 || ::read(reader, buffer, sizeof buffer) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (reader >= 0)
                ::close(reader);
        })
    {
    }
    ~FifoWatchdog()
    {
        m_done = true;
        m_thread.join();
    }

    // Whether the time ran out while the test still ran: something waited on the pipe.
    bool fired() const { return m_fired; }

private:
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

// A file made by the bytes of its path, which need not be UTF-8, and removed again by them: the
// toolkit's folder removal does not see a name that is not UTF-8.
class RawNamedFile {
public:
    RawNamedFile(const QByteArray& path, const QByteArray& content)
        : m_path(path)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(fd, 0) << path.toStdString();
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
            ::close(fd);
        }
    }
    ~RawNamedFile() { ::unlink(m_path.constData()); }
    RawNamedFile(const RawNamedFile&) = delete;
    RawNamedFile& operator=(const RawNamedFile&) = delete;

private:
    QByteArray m_path;
};
