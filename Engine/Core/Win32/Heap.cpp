#include "Engine/Core/Heap.h"

namespace eng {

// The Windows heap gives its largest blocks pages of their own and frees them whole, and that line never moves.
void hand_back_large_blocks() {}

}  // namespace eng
