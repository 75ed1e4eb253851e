// The sides of a room and of its match.
#pragma once

#include <cstdint>

namespace brn {

// In a mode without teams everybody who plays is on `none`.
enum class Side : uint8_t { red, blue, none, spectator };

// Check this before a side indexes an array of two.
constexpr bool is_team(Side side) {
    return side == Side::red || side == Side::blue;
}

// The other team; what is no team stays as it is.
constexpr Side other_side(Side side) {
    if (!is_team(side)) return side;
    return side == Side::red ? Side::blue : Side::red;
}

// "Red", "Blue", "Observer", or empty.
const char* side_name(Side side);

}  // namespace brn
