// The child processes of the tests: a fork that fails fails the test and signals nothing, a child
// that does not end is killed and named, and no test can signal every process or a process group.
#include "support/ChildProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether one failure was reported, and it says text.
bool OneFailureSaying(const testing::TestPartResultArray& failures, const char* text)
{
    return failures.size() == 1 && std::string(failures.GetTestPartResult(0).message()).find(text) != std::string::npos;
}

// In a process allowed no other (RLIMIT_NPROC 0, which binds the superuser only once he has given
// up root), the fork fails as it does on a machine out of processes: the test is failed by that
// alone, and neither the signal nor the wait after it reaches any process.
TEST(ChildProcess, AForkThatFailsFailsTheTestAndSignalsNothing)
{
    const std::optional<int> status = RunInChildProcess([] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 10;
        struct rlimit processes {};
        ::getrlimit(RLIMIT_NPROC, &processes);
        processes.rlim_cur = 0;
        if (::setrlimit(RLIMIT_NPROC, &processes) != 0)
            return 11;
        testing::TestPartResultArray failures;
        bool started = true;
        std::optional<int> waited;
        {
            const testing::ScopedFakeTestPartResultReporter seen(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            ChildProcess child([] { return 0; });
            started = child.started();
            child.signal(SIGKILL);
            waited = child.wait();
        }
        if (started || waited)
            return 1;
        if (OneFailureSaying(failures, "fork() failed"))
            return 0;
        for (int i = 0; i < failures.size(); ++i)
            std::cerr << "failure reported: " << failures.GetTestPartResult(i).message() << std::endl;
        return 2;
    });
    ASSERT_TRUE(status);
    EXPECT_EQ(ChildEnd(*status), "exited with status 0")
        << "1: a child was taken to be there; 2: not failed by the fork alone; 10, 11: no such process made";
}

TEST(ChildProcess, AChildThatDoesNotEndInTimeIsKilledAndNamed)
{
    ChildProcess child([] {
        ::pause();
        return 0;
    });
    ASSERT_TRUE(child.started());
    std::optional<int> status;
    EXPECT_NONFATAL_FAILURE(status = child.wait(std::chrono::milliseconds(200)), "did not end within 200 ms");
    ASSERT_TRUE(status);
    EXPECT_EQ(ChildEnd(*status), "was ended by signal 9 (KILL)");
    EXPECT_EQ(child.wait(), status) << "waited for once";

    EXPECT_EQ(ChildEnd(*RunInChildProcess([] { return 3; })), "exited with status 3");
}

// Signal 0 only asks whether the processes are there, so an unguarded call changes nothing here.
TEST(ChildProcess, NoTestSignalsEveryProcessOrAProcessGroup)
{
    for (const pid_t pid : {pid_t(-1), pid_t(0), pid_t(-::getpgrp())}) {
        SCOPED_TRACE(pid);
        int result = 0;
        int error = 0;
        EXPECT_NONFATAL_FAILURE(
            {
                result = ::kill(pid, 0);
                error = errno;
            },
            "refused");
        EXPECT_EQ(result, -1);
        EXPECT_EQ(error, EPERM);
    }
    EXPECT_EQ(::kill(::getpid(), 0), 0) << "one process is signalled as ever";
}

} // namespace
