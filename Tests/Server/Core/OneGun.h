// A pack of one weapon that the server keeps in its own files, for the tests of selling, gifting and selling back.
#pragma once

#include <cstdint>
#include <memory>

#include "Common/Rules/PackRegistry.h"

namespace brns {

constexpr uint16_t gun = 0x8001;
constexpr const char* gun_code = "x:p:gun";

inline brn::WeaponDef pack_weapon(uint16_t id, const char* code, const char* name, const char* display_name) {
    brn::WeaponDef weapon;
    weapon.id = id;
    weapon.code = code;
    weapon.name = name;
    weapon.display_name = display_name;
    weapon.price = 10000;
    return weapon;
}

inline brn::pack::Snapshot one_gun() {
    brn::pack::Mounted content;
    content.weapons.push_back(pack_weapon(gun, gun_code, "gun", "Gun"));
    return std::make_shared<const brn::pack::Mounted>(std::move(content));
}

// The packs as an earlier start mounted them: a pack that sorts before the gun's, since taken away, numbered its axe
// first, and the gun came second.
constexpr uint16_t axe_before = 0x8001;
constexpr uint16_t gun_before = 0x8002;
constexpr const char* axe_code = "x:a:axe";

inline brn::pack::Snapshot axe_and_gun() {
    brn::pack::Mounted content;
    content.weapons.push_back(pack_weapon(axe_before, axe_code, "axe", "Axe"));
    content.weapons.push_back(pack_weapon(gun_before, gun_code, "gun", "Gun"));
    return std::make_shared<const brn::pack::Mounted>(std::move(content));
}

}  // namespace brns
