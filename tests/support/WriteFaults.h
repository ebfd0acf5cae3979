// Makes chosen steps of the program's file writes fail, as a full or failing disk does, for as long
// as the object lives.
#pragma once

#include "platform/FileAccess.h"
#include "platform/FileMoves.h"

#include <QString>

#include <functional>

#include <csignal>
#include <sys/resource.h>

// Installs a fault hook for as long as the object lives: fault(step, path) returns the errno the
// step fails with, or 0 to let it run (a hook may also just note the order of the steps).
template <typename Step, void (*Install)(std::function<int(Step, const QString& path)>)>
class ScopedFaultHook {
public:
    explicit ScopedFaultHook(std::function<int(Step, const QString& path)> fault) { Install(std::move(fault)); }
    ~ScopedFaultHook() { Install({}); }
    ScopedFaultHook(const ScopedFaultHook&) = delete;
    ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;
};

// The program's file writes.
using ScopedWriteFault = ScopedFaultHook<WriteFaultPoint, SetWriteFaultHookForTesting>;
// A move or a copy of the file pane.
using ScopedMoveFault = ScopedFaultHook<MoveStep, SetMoveStepHookForTesting>;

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
