// Quests: the small goals that the account service draws for each soldier each day.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Core/Json.h"

namespace brn {

enum class QuestKind : uint8_t {
    kills,
    head_shots,
    wins,
    matches,
    minutes_played,
    sp_earned,
    multi_kills,
    knife_kills,
    grenade_kills,
    pistol_kills,
    rifle_kills,
    smg_kills,
    sniper_kills,
    shotgun_kills,
    machine_gun_kills,
};
constexpr int quest_kind_count = 15;

const char* quest_kind_name(QuestKind kind);

constexpr size_t max_quest_text = 80;

struct Quest {
    uint16_t id = 0;  // unique in the pool; an event's quests keep 0
    QuestKind goal = QuestKind::kills;
    uint16_t target = 1;
    uint32_t sp = 0;
    uint32_t xp = 0;
    uint16_t weight = 10;  // its chance of being drawn
    std::string text;      // its own words; empty for the goal's

    static Quest from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const Quest&) const = default;
};

// "Win 2 matches"
std::string quest_text(const Quest& quest);

}  // namespace brn
