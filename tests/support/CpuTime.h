// The processor time this process has used, in all its threads. A bound on it holds where tests run
// side by side or under a sanitizer, and a bound on the time on the wall does not.
#pragma once

#include <QtGlobal>

#include <ctime>

inline qint64 ProcessCpuMs()
{
    timespec used{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}
