// Makes chosen steps of the program's file writes fail, as a full or failing disk does, for as long
// as the object lives.
#pragma once

#include "platform/FileAccess.h"

#include <QString>

#include <functional>

#include <csignal>
#include <sys/resource.h>

class ScopedWriteFault {
public:
    // fault(point, path) returns the errno the step fails with, or 0 to let it run.
    explicit ScopedWriteFault(std::function<int(WriteFaultPoint, const QString& path)> fault)
    {
        SetWriteFaultHookForTesting(std::move(fault));
    }
    ~ScopedWriteFault() { SetWriteFaultHookForTesting({}); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

// A limit on file sizes makes writes fail part way, as a nearly full disk does, whatever the
// user's rights are; the signal the limit raises is ignored meanwhile, so the write fails instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = m_saved;
        tight.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
};

#include "platform/FileMoves.h"

// Makes chosen steps of a move or a copy fail, or notes their order, for as long as the object
// lives.
class ScopedMoveFault {
public:
    // fault(step, path) returns the errno the step fails with, or 0 to let it run.
    explicit ScopedMoveFault(std::function<int(MoveStep, const QString& path)> fault)
    {
        SetMoveStepHookForTesting(std::move(fault));
    }
    ~ScopedMoveFault() { SetMoveStepHookForTesting({}); }
    ScopedMoveFault(const ScopedMoveFault&) = delete;
    ScopedMoveFault& operator=(const ScopedMoveFault&) = delete;
};
