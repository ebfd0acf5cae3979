// How the C library's allocator treats blocks the size of a long page's text.
#pragma once

// Blocks of 4 MiB or more are mapped on their own and go back to the system when freed.
// Called once, first thing in main.
void ReturnLargeBlocksWhenFreed();

// While it lives, blocks of up to 32 MiB come from the heap, where one freed is taken again, instead
// of being mapped and unmapped each time: for work that takes and frees such blocks over and over
// (the print engine takes two of 10 MiB for every page). Afterwards the setting above holds again.
// Nothing changes where that setting was never made.
class ReuseLargeBlocks {
public:
    ReuseLargeBlocks();
    ~ReuseLargeBlocks();
    ReuseLargeBlocks(const ReuseLargeBlocks&) = delete;
    ReuseLargeBlocks& operator=(const ReuseLargeBlocks&) = delete;
};
