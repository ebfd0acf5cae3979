// The processor time this process has spent in its own code, in all its threads. A bound on it
// holds where tests run side by side or under a sanitizer, and a bound on the time on the wall does
// not. The time the kernel spends for it is left out: with many sanitized shards at once, faulting
// in the sanitizer's shadow memory alone more than doubles it, whatever the code under test does.
#pragma once

#include <QtGlobal>

#include <sys/resource.h>

inline qint64 ProcessCpuMs()
{
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    return qint64(used.ru_utime.tv_sec) * 1000 + used.ru_utime.tv_usec / 1000;
}
