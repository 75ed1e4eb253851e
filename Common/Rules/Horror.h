// The tables of the horror modes: the undead, their skills, and the items that both sides can bring.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brn {

enum class HorrorItemType : uint8_t {
    rebirth,
    rescue_kit,
    silver_bullet,
    blind_cleanse,
    blood_sucking,
    shout_of_anger,
    undead_speed_up,
};
constexpr size_t horror_item_count = 7;

struct HorrorItem {
    const char* name;
    const char* icon;  // in the menu archive
    const char* description;
    bool undead_only;
    uint32_t price;  // SP
    float seconds;   // how long it lasts; 0 when it acts at once
};

// An unknown type reads as the first.
const HorrorItem& horror_item(HorrorItemType type);

enum class Skill : uint8_t {
    none,
    super_speed,
    super_jump,
    black_fog,
    search,
    self_bomb,
    crush,
    drilling,
    throw_rock,
    snatch,
};
constexpr size_t skill_count = 10;

// However short a skill's cooldown is, the next use waits this long.
constexpr float min_skill_cooldown = 0.5f;

struct UndeadSkill {
    const char* name;
    float cooldown;  // seconds
    float duration;
};

// An unknown skill reads as the last.
const UndeadSkill& undead_skill(Skill skill);

// The two zombies are what an infected soldier becomes; the other four are chosen, in Horror Mode 2.
enum class Undead : uint8_t { none, zombie, zombie_woman, boss, driller, heavy, hunter };
constexpr size_t undead_count = 7;
constexpr size_t undead_skill_slots = 5;

constexpr bool is_choosable(Undead kind) {
    return kind >= Undead::boss && kind <= Undead::hunter;
}

struct UndeadKind {
    const char* name;
    const char* model;
    const char* second_model;
    std::array<float, 3> ratings;  // from 0 to 1; they do not enter the match's rules
    uint32_t health;               // at undead level 1
    uint32_t claw_damage;
    float speed;  // factor
    std::array<Skill, undead_skill_slots> skills;
    uint8_t level;  // the undead level needed to choose it
};

// An unknown kind reads as the last.
const UndeadKind& undead_kind(Undead kind);

// The zombie that a soldier of this force turns into.
Undead infected_kind(uint8_t force);

}  // namespace brn
