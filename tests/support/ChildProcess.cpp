#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::function<int()>& work)
{
    m_pid = ::fork();
    if (m_pid == 0) {
        int code = 255;
        try {
            code = work();
        } catch (...) {
        }
        ::_exit(code & 0xFF);
    }
    if (m_pid < 0) {
        const int error = errno;
        ADD_FAILURE() << "fork() failed: " << std::strerror(error) << "; no child process was started";
    }
}

ChildProcess::~ChildProcess()
{
    if (!started() || m_status)
        return;
    ::kill(m_pid, SIGKILL);
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void ChildProcess::signal(int signal)
{
    if (started() && !m_status)
        ::kill(m_pid, signal);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds limit)
{
    if (!started() || m_status)
        return m_status;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::microseconds pause(50);
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid) {
            m_status = status;
            return m_status;
        }
        if (ended < 0 && errno != EINTR) {
            const int error = errno;
            ADD_FAILURE() << "waiting for the child process " << m_pid << " failed: " << std::strerror(error);
            m_pid = -1; // gone, and its number may be another process's by now: never signalled
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
            m_status = status;
            ADD_FAILURE() << "the child process " << m_pid << " did not end within " << limit.count()
                          << " ms, so it was killed";
            return m_status;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(5));
    }
}

std::optional<int> RunInChildProcess(const std::function<int()>& work, std::chrono::milliseconds limit)
{
    ChildProcess child(work);
    return child.wait(limit);
}

std::string ChildEnd(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return "exited with status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) {
        const int signal = WTERMSIG(waitStatus);
        const char* name = ::sigabbrev_np(signal);
        return "was ended by signal " + std::to_string(signal) + (name ? " (" + std::string(name) + ")" : "");
    }
    return "ended with the wait status " + std::to_string(waitStatus);
}

// The test program's kill(), in place of the C library's: one process at a time. kill(-1) signals
// every process the user may signal (as root, every process on the machine), kill(0) and
// kill(-group) a whole process group (the shard, and the timeout above it); no test has cause to,
// so such a call is refused and fails the test.
extern "C" int kill(pid_t pid, int signal) noexcept
{
    if (pid <= 0) {
        ADD_FAILURE() << "kill(" << pid << ", " << signal
                      << ") refused: a test signals one process of its own, never every process or a group";
        errno = EPERM;
        return -1;
    }
    return int(::syscall(SYS_kill, pid, signal));
}
