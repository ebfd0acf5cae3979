// Makes chosen steps of the program's file writes fail, as a full or failing disk does, for as long
// as the object lives.
#pragma once

#include "platform/FileAccess.h"

#include <QString>

#include <functional>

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
