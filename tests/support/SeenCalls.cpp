#include "support/SeenCalls.h"

#include <QTextLayout>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::mutex syncMutex;
std::function<void(int, SyncCall)> syncSeen; // under syncMutex
std::atomic<bool> watchingSyncs{false};

// Made straight by the kernel, as the C library would make it.
int seenSync(int fd, SyncCall call, long number)
{
    if (watchingSyncs.load()) {
        const std::lock_guard<std::mutex> lock(syncMutex);
        if (syncSeen)
            syncSeen(fd, call);
    }
    return int(::syscall(number, fd));
}

std::atomic<bool> countingLayouts{false};
std::atomic<qint64> charactersSeen{0};

} // namespace

SeenSyncs::SeenSyncs(std::function<void(int fd, SyncCall call)> seen)
{
    const std::lock_guard<std::mutex> lock(syncMutex);
    syncSeen = std::move(seen);
    watchingSyncs = true;
}

SeenSyncs::~SeenSyncs()
{
    const std::lock_guard<std::mutex> lock(syncMutex);
    watchingSyncs = false;
    syncSeen = nullptr;
}

SeenLayouts::SeenLayouts()
{
    charactersSeen = 0;
    countingLayouts = true;
}

SeenLayouts::~SeenLayouts() { countingLayouts = false; }

qint64 SeenLayouts::characters() const { return charactersSeen; }

extern "C" int fsync(int fd) { return seenSync(fd, SyncCall::Fsync, SYS_fsync); }

extern "C" int fdatasync(int fd) { return seenSync(fd, SyncCall::Fdatasync, SYS_fdatasync); }

extern "C" int syncfs(int fd) noexcept { return seenSync(fd, SyncCall::Syncfs, SYS_syncfs); }

// The toolkit's own, found past this program's definition.
void QTextLayout::beginLayout()
{
    using BeginLayout = void (*)(QTextLayout*);
    static const auto toolkits = reinterpret_cast<BeginLayout>(::dlsym(RTLD_NEXT, "_ZN11QTextLayout11beginLayoutEv"));
    if (!toolkits)
        std::abort();
    if (countingLayouts.load())
        charactersSeen += text().size();
    toolkits(this);
}

// A line of a document has a layout that holds no text of its own (the toolkit reads its block's):
// its characters are counted as its lines take them, once they all have.
void QTextLayout::endLayout()
{
    using EndLayout = void (*)(QTextLayout*);
    static const auto toolkits = reinterpret_cast<EndLayout>(::dlsym(RTLD_NEXT, "_ZN11QTextLayout9endLayoutEv"));
    if (!toolkits)
        std::abort();
    toolkits(this);
    if (countingLayouts.load() && text().isEmpty()) {
        for (int i = 0; i < lineCount(); ++i)
            charactersSeen += lineAt(i).textLength();
    }
}
