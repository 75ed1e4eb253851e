// How the heap treats a program that loads much the same large data again and again, a match after another.
#pragma once

namespace eng {

// From now on a large block goes back to the system as soon as it is freed. Without this, the C library on Linux
// raises its line for such blocks to the largest one freed so far, then serves everything below it from the heap, where
// what a match loaded and freed leaves pages that stay in memory after the match, more of them with each match.
// Call once, before the threads start.
void hand_back_large_blocks();

}  // namespace eng
