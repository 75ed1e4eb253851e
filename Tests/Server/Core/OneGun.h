// A pack of one weapon that the server keeps in its own files, for the tests of selling, gifting and selling back.
#pragma once

#include <cstdint>
#include <memory>

#include "Common/Rules/PackRegistry.h"

namespace brns {

constexpr uint16_t gun = 0x8001;
constexpr const char* gun_code = "x:p:gun";

inline brn::pack::Snapshot one_gun() {
    brn::pack::Mounted content;
    brn::WeaponDef weapon;
    weapon.id = gun;
    weapon.code = gun_code;
    weapon.name = "gun";
    weapon.display_name = "Gun";
    weapon.price = 10000;
    content.weapons.push_back(weapon);
    return std::make_shared<const brn::pack::Mounted>(std::move(content));
}

}  // namespace brns
