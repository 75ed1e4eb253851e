// Character parts and items. A worn part is made for one force and gives it stats; an item is a boost that is rented,
// or a service that is used once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Offer.h"

namespace brn {

constexpr uint16_t first_pack_part = 0xC000;

constexpr bool is_pack_part(uint16_t id) {
    return id >= first_pack_part;
}

enum class PartKind : uint8_t { worn, item };

// What an item does.
enum class ItemType : uint8_t {
    none,
    points_x2,
    double_up,
    quick_switch,
    headshot_points,
    coloured_code_name,
    coloured_clan_name,
    fake_rank,
    crosshair,
    prevent_team_kill,
    holy_bless,
    code_name_change,
    reset_kill_death,
    reset_victories,
    reset_desertions,
    special_package,  // the first four together
};

// In percent. Each hit rolls a value from `low` to `high`; all worn parts together give at most their largest `cap`.
struct StatRange {
    float cap = 0;
    float low = 0;
    float high = 0;
};

struct PartDef {
    uint16_t id = 0;
    std::string code;  // "B3892", "E1029"; for a pack part "x:<pack>:<name>"
    std::string name;
    std::string description;
    PartKind kind = PartKind::worn;
    uint8_t force = 0;      // `any_force` for items
    uint16_t slot = 0;      // parts of one slot replace each other
    std::string slot_name;  // "Head", "Face", "Torso", "Arms", "Legs", "Feet" or "Accessory"; empty for items
    std::string model;
    std::string icon;  // in the lobby archive
    float speed = 0;   // ten times what it adds to the speed factor
    StatRange avoid_headshot;
    StatRange upper_defense;
    StatRange lower_defense;
    StatRange special_point;  // SP bonus
    int32_t fall_damage = 0;  // change in percent: -50 halves it
    ItemType effect = ItemType::none;
    std::array<Offer, max_offers> offers{};  // the first that is all zero ends the list
    int32_t needed_rank = 0;
    int32_t clan_points = 0;

    size_t offer_count() const;
    std::span<const Offer> built_in_offers() const { return {offers.data(), offer_count()}; }

    // An item that is used up, and an item that is rented.
    bool is_one_use() const { return kind == PartKind::item && offers[0].days == 0; }
    bool is_boost() const { return kind == PartKind::item && offers[0].days != 0; }
    // Neither sold nor given: every soldier can choose his crosshair.
    bool is_withdrawn() const { return kind == PartKind::item && effect == ItemType::crosshair; }
};

// Every design for every force, then the items.
std::span<const PartDef> base_parts();

// A built-in or mounted part, or null. PackRegistry.h says how long a pack part's record lives.
const PartDef* part_def(uint16_t id);

// Whether owning an item of type `owned` gives the effect `wanted`.
bool item_effect_covers(ItemType owned, ItemType wanted);

enum class PartSetId : uint8_t { none, viper, black_dragon, white_tiger, rabbit, santa };

struct PartSet {
    const char* name;
    int32_t bonus;  // special points, in percent, for wearing all of it
};

const PartSet& part_set(PartSetId set);
PartSetId part_set_of(const PartDef& part);

// The first set of which the soldier wears a part in every slot that the set has for his force.
PartSetId full_part_set(std::span<const uint16_t> worn, uint8_t force);

// What a soldier's worn parts give at best. Parts of another force count for nothing, here and in the roll.
struct PartStats {
    float speed = 0;
    float avoid_headshot = 0;  // percent
    float upper_defense = 0;
    float lower_defense = 0;
    float special_point = 0;
    int32_t fall_damage = 0;  // percent, 0 or below
};

PartStats worn_part_stats(std::span<const uint16_t> worn, uint8_t force);

enum class DefenseStat : uint8_t { avoid_headshot, upper_defense, lower_defense };

// The fraction of one hit, at most 0.9, that the worn parts take away. `random_unit` gives numbers from 0 to 1.
float worn_part_roll(std::span<const uint16_t> worn, uint8_t force, DefenseStat stat,
                     const std::function<float()>& random_unit);

}  // namespace brn
