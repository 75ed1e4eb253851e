// Rifles, submachine guns, machine guns and shotguns are put together from one kit of parts.
#pragma once

#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

namespace sample::models {

enum class Receiver { stamped, split, tubular, moulded, bullpup, boxy, turned };
enum class Handguard { none, two_piece, ribbed, railed, smooth, vented, pump };
enum class Stock { none, solid, sloping, telescopic, skeleton, wire, marksman };
enum class Magazine { curved, straight, small, stick, curved_stick, in_grip, on_top, drum, belt_box, shells };
enum class Sight { bead, irons, flip_up, carry_handle, long_handle, red_dot, short_scope, scope };
enum class Muzzle { plain, flash_hider, brake, silencer, twin, rotary };

struct Fittings {
    bool bipod = false;
    bool bolt = false;  // worked by hand after every shot
};

struct Finish {
    Colour metal;
    Colour furniture;
    Colour magazine;
};

struct LongGun {
    Receiver receiver;
    Handguard handguard;
    float handguard_end;  // this and `muzzle_at` are centimetres ahead of the grip
    Muzzle muzzle;
    float muzzle_at;
    Stock stock;
    Magazine magazine;
    Sight sight;
    Finish finish;
    Fittings fittings{};
};

// All stocks end this far behind the grip.
constexpr float length_of_pull = 29;

WeaponShape assemble(const LongGun& gun);

}  // namespace sample::models
