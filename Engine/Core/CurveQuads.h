// A signature check's loop in vectors of four 64-bit lanes: the four coordinates of a point side by side in one vector
// a limb, so that a doubling or an addition is two products of four lanes each and a few shuffles. Two forms: 52-bit
// multiply-adds on five limbs of 51 bits, and, on processors without them, 32-bit multiplies on ten limbs of 26 and 25
// bits. Elsewhere the check keeps to the plain code. Private to this folder.
#pragma once

#include <cstdint>

namespace eng::curve {

// Four field elements, limb l of lane j at limb[l][j]; each limb below 2^52, as `Field` keeps them.
struct Quad {
    alignas(32) std::uint64_t limb[5][4] = {};
};

enum class QuadForm { plain, multiplies_32, multiply_adds_52 };

// The fastest form that the processor and the build have.
QuadForm best_quad_form();
// The form that checks take: the best one, unless a test comparing the ways of a check chose another. A form that the
// processor or the build has not is taken as the plain code.
QuadForm quad_form();
void use_quad_form(QuadForm form);
// Whether the check takes either form; allowing them takes the best.
bool quads_available();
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
