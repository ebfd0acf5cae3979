// Child processes for the tests that must see a process end part way (killed at a step, at a random
// moment, or by a limit). Every test forks here: a fork that fails fails the test and starts
// nothing, where its -1 passed on to kill() would signal every process the user may signal (as root,
// the whole machine); a signal goes to the child alone; a child that does not end is killed and
// named; and one a test leaves running is killed and waited for when its object goes. Besides, the
// test program refuses kill() of anything but one process (ChildProcess.cpp), whoever asks.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

class ChildProcess {
public:
    // Far more than any child's work here takes, even sanitized on a busy machine: a child that
    // hangs (forked while another thread held a lock it then needs) fails its test by name instead
    // of holding the suite's shard until its time-out ends it without a word.
    static constexpr std::chrono::milliseconds kLongestRun{300'000};

    // Starts work in a child process, which ends with _exit() of what work returns (0 to 255; 255
    // when it throws, as it must never return into the tests). A fork that fails adds a failure
    // that names the cause, and there is no child.
    explicit ChildProcess(const std::function<int()>& work);
    ~ChildProcess(); // a child still running is killed and waited for
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Sends the signal to the child; nothing without one, or once it has been waited for.
    void signal(int signal);
    // Waits for the child to end and returns its wait status; after limit it kills the child first,
    // and the test fails. Nothing without a child.
    std::optional<int> wait(std::chrono::milliseconds limit = kLongestRun);

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// Runs work in a child process to its end; its wait status, or nothing when none was started.
std::optional<int> RunInChildProcess(const std::function<int()>& work,
                                     std::chrono::milliseconds limit = ChildProcess::kLongestRun);

// How a child ended, from its wait status: "exited with status 3", "was ended by signal 9 (KILL)".
std::string ChildEnd(int waitStatus);
