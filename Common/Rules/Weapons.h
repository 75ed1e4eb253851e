// The weapon catalog. Client and server read the same definitions, so they agree on every number.
// Lengths are centimetres, times seconds, spread and recoil degrees.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brn {

constexpr uint16_t no_weapon = 0xFFFF;
constexpr uint16_t first_pack_weapon = 0x8000;

constexpr bool is_pack_weapon(uint16_t id) {
    return id >= first_pack_weapon && id != no_weapon;
}

enum class WeaponClass : uint8_t { rifle, smg, sniper, machine_gun, shotgun, pistol, melee, throwing };
constexpr int weapon_class_count = 8;

enum class WeaponSlot : uint8_t { primary, secondary, melee, throwing };
constexpr int weapon_slot_count = 4;

enum class GrenadeKind : uint8_t { none, explosive, flash, smoke, gas };

constexpr uint8_t max_pellets = 16;

struct WeaponDef {
    uint16_t id = 0;
    std::string code;          // "A013"; for a pack weapon "x:<pack>:<name>"
    std::string name;          // "ak74": the name key, which is also the model's name in the weapon archives
    std::string display_name;  // "AK-74"
    WeaponClass weapon_class = WeaponClass::rifle;
    WeaponSlot slot = WeaponSlot::primary;  // follows from the class
    uint32_t price = 0;                     // SP to keep it for good; 0 when it has no price
    bool for_sale = true;                   // listed in the weapon shop
    bool special = false;                   // a staff edition: never sold, never wears
    std::string skin;                       // replaces the gun's textures with "bhw/qv_a_texture/<skin>.jpg"

    float damage = 32;
    float head = 4;  // damage factors
    float leg = 0.75f;
    float range = 9000;
    float falloff_start = 3000;
    float falloff_min = 0.7f;  // the damage factor at the end of the range
    float rpm = 700;
    bool automatic = true;
    uint16_t magazine = 30;
    uint16_t reserve = 90;
    float reload = 2.4f;
    float draw = 0.55f;

    float spread_stand = 0.32f;
    float spread_crouch = 0.2f;
    float spread_move = 2.4f;       // added by moving
    float spread_move_rate = 2.5f;  // degrees a second at which that builds up
    float spread_per_shot = 0.18f;
    float spread_max = 3.3f;
    float spread_recover = 7;  // degrees a second
    float spread_run = 1.5f;   // factors
    float spread_air = 2;
    float spread_walk = 1;

    float recoil_up = 0.38f;
    float recoil_up_max = 5.5f;
    float recoil_side = 0.22f;
    float recoil_recover = 14;  // degrees a second
    float recoil_side_max = 2.5f;

    float move_speed = 0.95f;  // factor while it is in hand
    uint8_t grip = 2;          // which set of arm motions holds it
    std::string carried;       // the model that others see in the soldier's hand; may be empty

    bool has_scope = false;
    float zoom = 0;
    bool two_step_zoom = false;  // a toggled scope stops at `first_zoom_step` before the full zoom
    std::string scope_image;
    float scope_look = 1.5f;  // look speed while scoped, before it is divided by the magnification

    uint8_t pellets = 1;
    GrenadeKind grenade = GrenadeKind::none;
    float fuse = 0;
    float blast_radius = 0;
    float melee_range = 0;
    std::string like;  // for a pack weapon, the name key of the base weapon whose sounds and pictures it borrows

    // Whether it wears with use and has to be mended.
    bool wears() const;
    // Half the zoom, but at least 2.
    float first_zoom_step() const;
};

namespace pack {

// The loadout slot of every weapon of a class. A pack's weapon that names a slot must name this one; the base weapons
// take theirs from here too.
constexpr WeaponSlot slot_of_class(WeaponClass weapon_class) {
    switch (weapon_class) {
        case WeaponClass::shotgun:
        case WeaponClass::pistol: return WeaponSlot::secondary;
        case WeaponClass::melee: return WeaponSlot::melee;
        case WeaponClass::throwing: return WeaponSlot::throwing;
        default: return WeaponSlot::primary;
    }
}

}  // namespace pack

// How a gun's spread grows, which the client draws from and the server bounds a shot by: above this speed (cm/s) the
// soldier counts as moving, and a scoped gun fired without its scope spreads this many degrees more.
constexpr float spread_moving_speed = 30;
constexpr float unscoped_spread_penalty = 4;

// The built-in weapons; a weapon's id is its place here.
std::span<const WeaponDef> base_weapons();

// A built-in or mounted weapon, or null. PackRegistry.h says how long a pack weapon's record lives.
const WeaponDef* weapon_def(uint16_t id);

// Built-in weapons only, ignoring case; null when there is none.
const WeaponDef* weapon_by_code(std::string_view code);
const WeaponDef* weapon_by_name(std::string_view name);

// Reads a built-in weapon's code ("A013"), or one of Quorvale's weapon codes or numbers. A name key is not accepted.
// Gives `no_weapon` when the text names none.
uint16_t parse_weapon_id(std::string_view text);

const char* weapon_class_name(WeaponClass weapon_class);
const char* weapon_slot_name(WeaponSlot slot);

// The name key of the weapon whose sounds stand in for a weapon of this class that has none.
const char* class_sound_name(WeaponClass weapon_class);

}  // namespace brn
