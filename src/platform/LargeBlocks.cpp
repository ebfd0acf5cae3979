#include "platform/LargeBlocks.h"

#include <malloc.h>

namespace {

constexpr int kMappedFrom = 4 * 1024 * 1024;
constexpr int kReusedUpTo = 32 * 1024 * 1024; // the most the allocator takes
constexpr int kTrimmedFrom = 128 * 1024;       // the allocator's own
bool gMappedFromSet = false;

} // namespace

void ReturnLargeBlocksWhenFreed()
{
    // Left to itself the allocator raises its mapping threshold to the size of any large block
    // freed, up to 32 MiB: after the bytes of a 16 MB file are freed, the text control's tables
    // grow inside the heap instead, and the copies each growth leaves behind stay resident, some
    // 10% of the page's memory. A fixed threshold also keeps it from being raised. Below 4 MiB
    // (the text of a 2 MB page) blocks still come from the heap, so copying such a page for a
    // search does not map and fault in fresh pages each time.
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    gMappedFromSet = true;
}

ReuseLargeBlocks::ReuseLargeBlocks()
{
    if (!gMappedFromSet)
        return;
    mallopt(M_MMAP_THRESHOLD, kReusedUpTo);
    // Nor is the heap's free end given back and taken again between two uses.
    mallopt(M_TRIM_THRESHOLD, 2 * kReusedUpTo);
}

ReuseLargeBlocks::~ReuseLargeBlocks()
{
    if (!gMappedFromSet)
        return;
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kTrimmedFrom);
    malloc_trim(0);
}
