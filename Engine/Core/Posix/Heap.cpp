#include "Engine/Core/Heap.h"

#include <malloc.h>

namespace eng {
namespace {

// The C library's own starting line. Naming it fixes it, so that it no longer rises.
constexpr int large_block_bytes = 128 << 10;

}  // namespace

void hand_back_large_blocks() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, large_block_bytes);
#endif
}

}  // namespace eng
