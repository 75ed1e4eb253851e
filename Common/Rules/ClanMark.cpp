// A clan mark's limits, and the text form of its emblem.
#include "Common/Rules/ClanMark.h"

#include <array>

#include "Common/Rules/Tables.h"
#include "Engine/Core/Encoding.h"

namespace brn {
namespace {

// Converts a clan's emblem to a string of hexadecimal digits and back, and holds marks to their
// limits. Writing goes from shape to twelve bytes to digits, and reading takes the same steps in
// reverse. Reading ends in `normalize`, so a parsed emblem is within its limits, while writing
// puts out the shapes just as they stand. Both directions share one byte order, so a change to it
// must be made in both helpers and makes stored texts read differently.
constexpr const char* shape_names[] = {"Circle",
                                       "Ring",
                                       "Half circle",
                                       "Quarter",
                                       "Square",
                                       "Rounded square",
                                       "Frame",
                                       "Triangle",
                                       "Right triangle",
                                       "Trapezoid",
                                       "Parallelogram",
                                       "Diamond",
                                       "Pentagon",
                                       "Hexagon",
                                       "Octagon",
                                       "Star",
                                       "Four-point star",
                                       "Burst",
                                       "Cross",
                                       "Line",
                                       "Chevron",
                                       "Arrow",
                                       "Crescent",
                                       "Shield",
                                       "Snowflake",
                                       "Bolt",
                                       "Heart",
                                       "Crown",
                                       "Gear",
                                       "Drop",
                                       "Skull",
                                       "Flame",
                                       "Bomb",
                                       "Knife",
                                       "Rifle",
                                       "Sniper rifle",
                                       "Pistol",
                                       "Shotgun",
                                       "Machine gun",
                                       "Grenade",
                                       "C4",
                                       "Crosshair",
                                       "Scope",
                                       "Explosion",
                                       "Helmet",
                                       "Vest",
                                       "Medal",
                                       "Trophy",
                                       "Flag",
                                       "Rocket",
                                       "Globe",
                                       "Sun",
                                       "Moon",
                                       "Cloud",
                                       "Tree",
                                       "Gem",
                                       "Key",
                                       "Eye",
                                       "Mask",
                                       "Compass"};
// A shape's type is its index here, so a new name needs a higher `emblem_shape_count`, which is
// also the bound that `normalize_shape` tests.
static_assert(std::size(shape_names) == emblem_shape_count);

constexpr uint16_t full_turn = 360;
// Together 0x1F; normalising clears the three bits above.
constexpr uint8_t known_flags = emblem_outline | emblem_weight_mask | emblem_mirrored;

// A shape in the text, two digits a byte:
//   type | x | y | scale x | scale y | turn, high byte | turn, low byte | r | g | b | alpha | flags
using ShapeBytes = std::array<uint8_t, 12>;
// 24 digits, since the array holds exactly twelve one-byte values.
constexpr size_t digits_a_shape = 2 * sizeof(ShapeBytes);

// The turn needs two bytes because it can pass 255: 300 is 0x012C, so it goes out as 0x01 and
// 0x2C.
ShapeBytes to_bytes(const EmblemShape& shape) {
    const auto turn_high = static_cast<uint8_t>(shape.turn >> 8);
    const auto turn_low = static_cast<uint8_t>(shape.turn);
    return {shape.type, shape.x, shape.y, shape.scale_x, shape.scale_y, turn_high,
            turn_low,   shape.r, shape.g, shape.b,       shape.alpha,   shape.flags};
}

// Checks nothing, so the caller must normalise the result. The values are given in the order of
// the struct's members, and the turn is rejoined high byte first: 1 and 44 give 1 * 256 + 44 =
// 300.
EmblemShape from_bytes(const ShapeBytes& bytes) {
    const auto [type, x, y, scale_x, scale_y, turn_high, turn_low, r, g, b, alpha, flags] = bytes;
    return {type, x, y, scale_x, scale_y, static_cast<uint16_t>(turn_high << 8 | turn_low), r, g, b, alpha, flags};
}

void normalize_shape(EmblemShape& shape) {
    // An unknown type becomes a circle rather than dropping the shape, so the number and order of
    // the layers stay the same.
    if (shape.type >= emblem_shape_count) shape.type = 0;
    shape.x = std::min(shape.x, emblem_canvas_size);
    shape.y = std::min(shape.y, emblem_canvas_size);
    shape.scale_x = std::clamp(shape.scale_x, min_emblem_scale, max_emblem_scale);
    shape.scale_y = std::clamp(shape.scale_y, min_emblem_scale, max_emblem_scale);
    // Whole turns are taken off instead of clamping, which keeps the direction: 725 becomes 5, and
    // 360 becomes 0.
    shape.turn %= full_turn;
    shape.alpha = std::max(shape.alpha, min_emblem_alpha);
    shape.flags &= known_flags;
}

}  // namespace

const char* emblem_shape_name(uint8_t type) {
    return row_or(shape_names, type, "?");
}

// Raises a background of 0 to 1 but leaves the frame and symbol alone. The emblem is cut before
// the loop, so only the shapes that stay are worked on.
void ClanMark::normalize() {
    background = std::max<uint8_t>(background, 1);
    keep_first(emblem, max_emblem_shapes);
    for (EmblemShape& shape : emblem)
        normalize_shape(shape);
}

std::string ClanMark::emblem_text() const {
    std::string text;
    for (const EmblemShape& shape : emblem)
        text += eng::to_hex(to_bytes(shape));
    return text;
}

void ClanMark::set_emblem_text(std::string_view text) {
    emblem.clear();
    ShapeBytes bytes{};
    // At the end of the text `substr` gives an empty piece, which ends the loop. With 30 digits
    // the first 24 make a shape and the last 6 are ignored. Shapes read before a bad one are kept.
    while (emblem.size() < max_emblem_shapes && eng::from_hex(text.substr(0, digits_a_shape), bytes)) {
        emblem.push_back(from_bytes(bytes));
        text.remove_prefix(digits_a_shape);
    }
    // Covers the whole mark, so the background is corrected here too.
    normalize();
}

}  // namespace brn
