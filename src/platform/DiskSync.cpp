/*
 * Routes every file and folder sync through a test hook for its kind of step, so a test can fail a
 * chosen sync with an errno or record the order in which the syncs are made. The two hooks live in
 * function-local statics and stay empty until a test sets them; an empty hook lets every sync run.
 */
#include "platform/DiskSync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::function<int(WriteFaultPoint, const QString&)>& writeFaultHook()
{
    static std::function<int(WriteFaultPoint, const QString&)> hook;
    return hook;
}

std::function<int(MoveStep, const QString&)>& moveStepHook()
{
    static std::function<int(MoveStep, const QString&)> hook;
    return hook;
}

template <typename Step>
int faultOf(const std::function<int(Step, const QString&)>& hook, Step step, const QByteArray& path)
{
    // A hook's nonzero answer is taken as the errno of the step; the path is decoded to a QString
    // for the hook.
    return hook ? hook(step, DecodeFileName(path)) : 0;
}

// The one sync call: a test's hook meets each sync exactly where it is made.
template <typename Step>
int syncWithHook(const std::function<int(Step, const QString&)>& hook, int fd, Step step, const QByteArray& path,
                 SyncReach reach)
{
    // When the hook fails the step, the real sync is not made at all.
    if (const int fault = faultOf(hook, step, path))
        return fault;
    // errno is read right after the failing call, before anything else can change it.
    return (reach == SyncReach::FileSystem ? ::syncfs(fd) : ::fsync(fd)) == 0 ? 0 : errno;
}

int syncFolder(const QByteArray& folder)
{
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return errno;
    // The result is taken before close, so close's own errno cannot replace it.
    const int failed = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return failed;
}

template <typename Step>
int syncFolderWithHook(const std::function<int(Step, const QString&)>& hook, const QByteArray& folder, Step step)
{
    if (const int fault = faultOf(hook, step, folder))
        return fault;
    return syncFolder(folder);
}

} // namespace

int SyncFolder(const QByteArray& folder) { return syncFolder(folder); }

int SyncToDisk(int fd, WriteFaultPoint step, const QByteArray& path, SyncReach reach)
{
    return syncWithHook(writeFaultHook(), fd, step, path, reach);
}

int SyncToDisk(int fd, MoveStep step, const QByteArray& path, SyncReach reach)
{
    return syncWithHook(moveStepHook(), fd, step, path, reach);
}

int SyncFolderToDisk(const QByteArray& folder, WriteFaultPoint step)
{
    return syncFolderWithHook(writeFaultHook(), folder, step);
}

int SyncFolderToDisk(const QByteArray& folder, MoveStep step)
{
    return syncFolderWithHook(moveStepHook(), folder, step);
}

int TestFaultAt(WriteFaultPoint step, const QByteArray& path) { return faultOf(writeFaultHook(), step, path); }

int TestFaultAt(MoveStep step, const QByteArray& path) { return faultOf(moveStepHook(), step, path); }

void SetWriteFaultHookForTesting(std::function<int(WriteFaultPoint, const QString&)> hook)
{
    // Setting an empty function turns the hook off.
    writeFaultHook() = std::move(hook);
}

void SetMoveStepHookForTesting(std::function<int(MoveStep, const QString& path)> hook)
{
    moveStepHook() = std::move(hook);
}
