// How the C library's allocator treats blocks the size of a long page's text.
#pragma once

// Blocks of 4 MiB or more are mapped on their own and go back to the system when freed.
// Called once, first thing in main.
void ReturnLargeBlocksWhenFreed();
