// One soldier of a match, player or bot: plain state that the match's members read and write.
// Times are seconds on the server's clock; a timer named "until" runs while it lies ahead.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Parts.h"
#include "Data/Movement/MoveState.h"
#include "Server/Base/ServerClock.h"
#include "Server/Match/SeenEnemies.h"

namespace brns {

struct BotBrain;

constexpr int full_health = 100;
constexpr double no_respawn = -1;

// Counters stop at the top of their range, where wrapping would turn a leader into the last.
constexpr void add_to(uint16_t& counter, int amount = 1) {
    counter = static_cast<uint16_t>(counter + amount < UINT16_MAX ? counter + amount : UINT16_MAX);
}

// A soldier as one snapshot showed him.
struct HistoryEntry {
    uint32_t tick = 0;
    double time = 0;
    eng::Vec3 position;
    eng::Vec3 velocity;
    float yaw = 0;
    float pitch = 0;
    uint16_t flags = 0;
    bool alive = false;
};

struct ViewSample {
    double time = 0;
    float yaw = 0;
    float pitch = 0;
};

// A grenade in flight, whose thrower has yet to say where it burst.
struct PendingThrow {
    uint16_t weapon = brn::no_weapon;
    double thrown_at = 0;
    eng::Vec3 position;
};

// The evidence that the anticheat summary weighs.
struct ShotRecord {
    uint32_t shots = 0;
    uint32_t hits = 0;            // one for each pellet
    uint32_t shots_that_hit = 0;  // at most one for each shot
    uint32_t shots_past_rate = 0;
    uint32_t swing_head_shots = 0;
    uint32_t impossible_moves = 0;
    uint32_t walled_hits = 0;  // through too much wall, or more of them than the weapon has pellets
    uint32_t hits_checked = 0;
    uint32_t hits_refused = 0;
    uint32_t zone_mismatches = 0;
    double rewind_total = 0;
    double rewind_max = 0;
    bool summary_done = false;
};

// A few shots may come faster than the gun fires, since the network bunches them.
constexpr double max_fire_credit = 3;

struct FireRate {
    double last_shot_in_slot = long_ago;
    double fire_credit = max_fire_credit;
};

// The feats of this round that earn special points.
struct RoundFeats {
    uint16_t round_kills = 0;
    uint16_t round_secondary_kills = 0;
    bool round_knife_kill = false;
    uint32_t killed_by = 0;
    double killed_at = long_ago;
};

// What an undead starts afresh with when he turns.
struct UndeadPowers {
    std::array<double, brn::undead_skill_slots> skill_ready_at{};
    bool self_bomb_used = false;
    double speed_until = 0;
    double jump_until = 0;
    double search_until = 0;
};

// What horror items and boxes give, for the rest of the round at most.
struct ItemEffects {
    double damage_boost_until = 0;
    float damage_factor = 1;
    double leech_until = 0;
    double cleanse_until = 0;
};

struct Rivalry {
    uint16_t kills = 0;
    uint16_t deaths = 0;
};

using HorrorItemCounts = std::array<uint16_t, brn::horror_item_count>;

struct Soldier {
    // What every pass over a match's soldiers looks at first, kept together at the front: beside the table's own
    // links to him, so that passing over one who is not concerned reads one line.
    uint32_t id = 0;
    bool loaded = false;
    bool left = false;  // he stays in the list, for the report
    bool alive = false;
    brn::Side side = brn::Side::red;
    double respawn_at = no_respawn;
    std::shared_ptr<BotBrain> bot;

    // Who he is.
    uint64_t account = 0;  // 0 for a bot
    std::string name;
    uint8_t seat = 0;
    uint8_t force = 0;
    brn::Loadout loadout = brn::empty_loadout;  // what he brought, given back at every spawn
    std::vector<uint16_t> parts;
    brn::PartSetId part_set = brn::PartSetId::none;
    uint16_t perks = 0;  // PerkBits
    uint8_t name_colour = 0;
    uint32_t shown_xp = 0;
    uint16_t spray = 0;
    bool holy_bless = false;
    bool prevent_team_kill = false;
    brn::MoveState bot_move;

    // This life.
    int health = 0;
    int max_health = full_health;
    brn::Loadout weapons = brn::empty_loadout;
    uint8_t slot = 0;  // in hand
    bool sprayed = false;
    std::map<uint32_t, uint32_t> damage_from;
    uint8_t spawns = 0;
    double spawned_at = 0;
    bool respawn_here = false;  // where he died, not at a spawn point
    eng::Vec3 death_position;
    float death_yaw = 0;

    // Where he is and what he is doing.
    eng::Vec3 position;  // his feet
    eng::Vec3 velocity;
    float yaw = 0;
    float pitch = 0;
    uint16_t move_flags = 0;    // SnapshotFlags
    uint16_t buttons = 0;       // InputBits, as his last state held them
    double state_at = 0;        // of his last state
    double use_held_since = 0;  // 0 while the use key is up
    bool airborne = false;
    float peak_height = 0;
    double last_move_at = 0;
    double snatched_at = long_ago;

    // Seeing and shooting.
    SeenEnemies seen;
    std::deque<HistoryEntry> history;
    std::deque<ViewSample> view_history;
    std::vector<PendingThrow> pending_throws;
    double last_shot_at = long_ago;
    std::array<FireRate, brn::weapon_slot_count> fire_rates;
    std::array<uint32_t, brn::loadout_size> shots_by_slot{};
    ShotRecord record;

    // Scores.
    uint16_t kills = 0;
    uint16_t deaths = 0;
    uint16_t assists = 0;
    uint16_t score = 0;
    uint16_t head_shots = 0;
    uint16_t bot_kills = 0;
    uint16_t bot_deaths = 0;
    uint16_t wall_kills = 0;
    uint16_t multi_kills = 0;
    uint16_t team_kills = 0;
    std::array<uint16_t, brn::weapon_class_count> class_kills{};
    uint16_t missions = 0;
    uint16_t special_points = 0;
    uint16_t rounds_played = 0;
    uint16_t rounds_survived = 0;
    uint16_t rounds_won = 0;                // in the horror modes, where sides change
    std::array<uint16_t, 3> mode_scores{};  // under the mode's score labels
    double last_kill_at = long_ago;
    uint32_t kill_chain = 0;
    uint32_t last_killed_by = 0;
    RoundFeats feats;

    // The horror modes. His chosen class, level and infections last the whole match.
    brn::ModeRole role = brn::ModeRole::human;
    brn::Undead undead_class = brn::Undead::none;
    brn::Undead chosen_class = brn::Undead::none;
    bool choosing_class = false;
    double class_deadline = 0;
    uint8_t undead_level = 1;
    uint16_t infections = 0;
    UndeadPowers powers;
    ItemEffects effects;
    HorrorItemCounts horror_items_used{};

    // Team Slayer.
    double protected_until = 0;
    double slayer_boost_until = 0;
    int deaths_in_row = 0;
    std::map<uint32_t, Rivalry> opponents;

    bool is_undead() const { return brn::is_undead(role); }
    bool is_spectator() const { return side == brn::Side::spectator; }
    // Loaded, still here and not watching; dead or alive.
    bool takes_part() const { return loaded && !left && !is_spectator(); }
    bool awaits_respawn() const { return !alive && respawn_at > 0; }

    // The middle of his body, at which blasts and skills aim.
    eng::Vec3 centre() const { return position + eng::Vec3{0, 90, 0}; }

    bool sees(uint32_t enemy, double now) const { return seen.sees(enemy, now); }

    bool holds_use() const { return use_held_since > 0; }
    void hold_use(bool held, double now) { use_held_since = !held ? 0 : holds_use() ? use_held_since : now; }
};

}  // namespace brns
