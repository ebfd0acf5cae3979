#include "platform/LargeBlocks.h"
#include "support/Sanitizers.h"
#include "support/TestPlatform.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <malloc.h>

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// In a child process, as the setting stays for the life of the process: a 16 MiB block (a file's
// bytes) is freed, then a 6 MiB block (a table the text control grows) is made. Exits 0 when the
// second block was mapped on its own rather than taken from the heap, where it would stay
// resident once freed.
[[noreturn]] void blockAfterAFreedFile(bool tuned)
{
    if (tuned)
        ReturnLargeBlocksWhenFreed();
    {
        QByteArray fileBytes(16 * kMiB, 'x');
    }
    const size_t mappedBefore = mallinfo2().hblkhd;
    QByteArray table(6 * kMiB, 'y');
    const size_t mappedAfter = mallinfo2().hblkhd;
    EndChildProcess(mappedAfter >= mappedBefore + size_t(table.size()) ? 0 : 1);
}

TEST(LargeBlocks, ABlockMadeAfterALargerOneWasFreedIsStillMappedOnItsOwn)
{
    if (!kOwnAllocator)
        GTEST_SKIP() << "a sanitizer's allocator";
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(blockAfterAFreedFile(true), testing::ExitedWithCode(0), "");
    // Without the setting the same steps take the block from the heap: the case above is a real one.
    EXPECT_EXIT(blockAfterAFreedFile(false), testing::ExitedWithCode(1), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// In a child process: while ReuseLargeBlocks lives, blocks of 10 MiB taken and freed one after the
// other (a print engine's page buffers) come from the heap, without a mapping each; afterwards a
// 6 MiB block is mapped on its own again. Exits 0 when both hold.
[[noreturn]] void blocksWhileReused()
{
    ReturnLargeBlocksWhenFreed();
    bool heap = true;
    {
        const ReuseLargeBlocks reuse;
        for (int page = 0; page < 3; ++page) {
            const size_t mappedBefore = mallinfo2().hblkhd;
            QByteArray buffer(10 * kMiB, 'p');
            heap = heap && mallinfo2().hblkhd == mappedBefore;
        }
    }
    const size_t mappedBefore = mallinfo2().hblkhd;
    QByteArray table(6 * kMiB, 'y');
    const bool mappedAgain = mallinfo2().hblkhd >= mappedBefore + size_t(table.size());
    EndChildProcess(heap && mappedAgain ? 0 : 1);
}

TEST(LargeBlocks, WhileReusedLargeBlocksComeFromTheHeapAndAfterwardsAreMappedAgain)
{
    if (!kOwnAllocator)
        GTEST_SKIP() << "a sanitizer's allocator";
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(blocksWhileReused(), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
