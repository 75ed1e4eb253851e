// A weapon as a shape. The same one is held in first person, carried by others and shown in the shop.
//
// The origin is the middle of the right fist. A gun's barrel runs along +z; a blade stands up along +y, edge forward.
#pragma once

#include <optional>
#include <string_view>

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

// Decides the hands and their motions.
enum class Handling { long_gun, pump_gun, bolt_gun, pistol, blade, grenade };

struct WeaponShape {
    Handling handling = Handling::long_gun;
    Mesh body;
    Mesh magazine;  // what the left hand changes
    Mesh action;    // what moves with a shot: a cocking handle, a slide or a pump; a grenade's pin

    Vec3 muzzle;
    Vec3 ejection_port;
    Vec3 support;                  // the middle of what the left hand holds
    Vec3 magazine_hold;            // where it takes the magazine
    Vec3 magazine_exit{0, -1, 0};  // the way that comes out

    Mesh whole() const { return body + magazine + action; }
};

// A special edition is the plain weapon with its metal and plastic in other colours.
struct Plating {
    Colour dark;
    Colour bright;

    Colour operator()(Colour plain) const;
};

struct WeaponDesign {
    WeaponShape shape;
    std::optional<Plating> plating;
};

// By the weapon's name key, such as "ak74".
std::optional<WeaponDesign> weapon_design(std::string_view name);

// The families that it chooses from.
std::optional<WeaponShape> long_gun_shape(std::string_view name);
std::optional<WeaponShape> pistol_shape(std::string_view name);
std::optional<WeaponShape> blade_shape(std::string_view name);
std::optional<WeaponShape> grenade_shape(std::string_view name);

// The materials that weapons are made of.
constexpr Colour blued_steel = rgb(0x565C66);
constexpr Colour dark_steel = rgb(0x41464E);
constexpr Colour bright_steel = rgb(0xA9B0B8);
constexpr Colour black_plastic = rgb(0x3E4045);
constexpr Colour recess = rgb(0x17181B);  // a slot, a vent or a bore
constexpr Colour walnut = rgb(0x7A4A2A);
constexpr Colour brass = rgb(0xCFA544);

// A gun's grip leans forward by this much.
constexpr Turn grip_rake{.pitch = -16};

// Grip, trigger and guard, hanging from a frame whose underside is 4.5 cm above the origin.
Mesh pistol_grip(Colour grip, Colour metal);

// The dark hole of a barrel that ends at `muzzle`.
Mesh bore(Vec3 muzzle, float radius);

}  // namespace sample::models
