// A signature check's loop on processors with 52-bit multiply-add vector instructions: the four coordinates of a point
// side by side in one vector a limb, so that a doubling or an addition is two products of four lanes each and a few
// shuffles. Elsewhere the check keeps to the plain code. Private to this folder.
#pragma once

#include <cstdint>

namespace eng::curve {

// Four field elements, limb l of lane j at limb[l][j]; each limb below 2^52, as `Field` keeps them.
struct Quad {
    alignas(32) std::uint64_t limb[5][4] = {};
};

// Whether the processor has the instructions, and they are allowed.
bool quads_available();
// They are unless a test, comparing the two ways of a check, says otherwise.
void allow_quads(bool allowed);

// `Quad`s of an addend as the check adds it: y - x, y + x, 2d t and 2z. Negated, the first two change places and 2d t
// is negated.
struct QuadAddend {
    Quad plus;
    Quad minus;
};

// The point, as x, y, z and t, after the doublings and additions that the signed digits (least significant first,
// odd, their halves indexing the tables) of the two scalars call for, from `top` down; `point` comes in as the neutral
// point. False, and nothing done, where the processor or the build has not the instructions.
bool quad_combine(const std::int8_t* s_digits, const std::int8_t* k_digits, int top, const QuadAddend* base_table,
                  const QuadAddend* key_table, Quad& point);

}  // namespace eng::curve
