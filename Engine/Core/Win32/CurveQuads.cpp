// MinGW's GCC keeps the stack aligned to 16 bytes only, and may spill 32-byte vectors to it with aligned moves: the
// check keeps to the plain code here.
#include "Engine/Core/CurveQuads.h"

namespace eng::curve {

bool quads_available() {
    return false;
}

void allow_quads(bool) {}

bool quad_combine(const std::int8_t*, const std::int8_t*, int, const QuadAddend*, const QuadAddend*, Quad&) {
    return false;
}

}  // namespace eng::curve
