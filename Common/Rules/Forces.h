// The forces: the factions that a soldier can play as.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brn {

constexpr uint8_t first_pack_force = 0x80;
constexpr uint8_t any_force = 0xFF;

// Lookups take a wide id, since shops and inventories keep force ids in 16 bits.
constexpr bool is_pack_force(uint16_t id) {
    return id >= first_pack_force && id < any_force;
}

struct ForceDef {
    uint8_t id = 0;
    std::string key;  // "artc", which names its model folder; for a pack force the folder itself
    std::string display_name;
    std::string country;
    uint32_t price = 0;        // SP; 0 is free
    float speed = 1;           // run speed factor
    float upper_defense = 0;   // the fraction of damage avoided on the upper body
    float lower_defense = 0;   // and on the legs
    float avoid_headshot = 0;  // the chance of turning a head shot aside
    std::string art;           // for a pack force, the key of the base force whose pictures and voice it borrows

    // The base force's key under which its pictures are found.
    const std::string& art_key() const { return art.empty() ? key : art; }
};

// The built-in forces; a force's id is its place here.
std::span<const ForceDef> base_forces();

// A built-in or mounted force, or null. PackRegistry.h says how long a pack force's record lives.
const ForceDef* force_def(uint16_t id);

// The built-in force with this key, ignoring case, or null.
const ForceDef* force_by_code(std::string_view key);

}  // namespace brn
