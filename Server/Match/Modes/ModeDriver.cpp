/*
 * Runs the part of a round that is the same in every mode and calls the mode's rules at set points
 * in it. A round's start makes everyone plain, lets the rules hand out parts, then builds the
 * objects if the map is there; if not, the first playing tick that finds the map does so. A
 * playing tick then runs the rules, ends lapsed timers and sends the state when it is due. The
 * flag objects_changed links these steps: setting it shortens the wait for the next send, and
 * sending clears it.
 */
#include "Server/Match/Modes/ModeDriver.h"

#include <algorithm>
#include <map>

#include "Data/Movement/Movement.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Modes/ModeRules.h"
#include "Server/Match/Modes/Objectives.h"

namespace brns {
namespace {

namespace proto = brn::proto;
using brn::ModeStatus;

// After a stall of 2 s the rules are still told 0.25 s, so whatever they advance by dt takes a
// small step instead of a leap.
constexpr double longest_step_seconds = 0.25;
constexpr double least_state_interval_seconds = 0.1;
constexpr double greatest_state_interval_seconds = 1;
constexpr float longest_cooldown_shown = 9999;

// Leaves the side alone. Putting max_health back also takes him out of has_a_role, and clearing
// respawn_at is why a late map has to restore that time afterwards.
void make_plain(Soldier& soldier) {
    soldier.role = brn::ModeRole::human;
    soldier.undead_class = brn::Undead::none;
    soldier.choosing_class = false;
    soldier.powers = {};
    soldier.effects = {};
    soldier.use_held_since = 0;
    soldier.max_health = full_health;
    soldier.respawn_here = false;
    soldier.respawn_at = no_respawn;
}

// The attackers' spawn stands for "the part of the map that is played on".
std::vector<uint8_t> nodes_in_play(const ServerMap& map, const brn::MoveParams& move) {
    // The first spawn that is not blue will do. It is dropped to the ground before the nearest
    // node is looked up, so that a point placed in the air is matched from where a soldier would
    // stand.
    const auto spawn =
        std::ranges::find_if(map.spawns, [](const qv::MapSpawn& point) { return point.team != qv::SpawnTeam::blue; });
    if (spawn == map.spawns.end()) return map.nav.reachable_from(no_node);
    return map.nav.reachable_from(map.nav.nearest_node(brn::drop_to_ground(move, map.solid, spawn->position)));
}

// One value field serves several kinds: the param of a horror box, the acting side of a console or
// stronghold, and the holder's id for the rest. The side is likewise the acting side for an item
// and the team for others.
proto::ModeObject shown(const MatchState& match, const MatchObject& object) {
    uint32_t value = object.holder;
    if (object.kind == ObjectKind::horror_box) value = object.param;
    if (object.kind == ObjectKind::console || object.kind == ObjectKind::stronghold) {
        value = static_cast<uint32_t>(object.acting_side);
    }
    return {
        .kind = object.kind,
        .state = object.state,
        .side = object.kind == ObjectKind::item ? object.acting_side : object.team,
        .index = object.index,
        .value = value,
        .position = object.position,
        .reach = object.radius,
        .progress = object.progress,
        .seconds_left = match.seconds_until(object.deadline),
    };
}

proto::ModeSoldier shown(const Soldier& soldier) {
    return {.soldier = soldier.id,
            .role = soldier.role,
            .kind = soldier.undead_class,
            .rank = soldier.undead_level,
            .max_health = soldier.max_health};
}

bool has_a_role(const Soldier& soldier) {
    return soldier.role != brn::ModeRole::human || soldier.max_health != full_health;
}

// Nothing about him that the mode shows; a timer that only speeds him up or lets him jump does not count.
bool is_plain(const Soldier& soldier, double now) {
    return !has_a_role(soldier) && !soldier.choosing_class && soldier.protected_until <= now &&
           soldier.slayer_boost_until <= now && soldier.effects.cleanse_until <= now;
}

}  // namespace

void ModeDriver::prepare_mode_round() {
    mode_ticked_at = match_.now;
    rules_.prepare_mode_round();
}

void ModeDriver::start_round() {
    // Preparing comes before the reset, so reset_mode_round may rely on what prepare_mode_round
    // set up.
    if (match_.round == 1) prepare_mode_round();
    reset_round(RoundReset::start);
}

void ModeDriver::reset_round(RoundReset why) {
    match_.objects.clear();
    match_.objects_changed = true;
    for (auto& [id, soldier] : match_.soldiers) {
        make_plain(soldier);
    }
    // Must follow make_plain, which would wipe the roles and health that the rules hand out here.
    rules_.reset_mode_round(why);
    objects_built = false;
    build_objects();
}

void ModeDriver::build_objects() {
    // Without a map the flag stays false, and that is what later tells tick_mode to rebuild the
    // round.
    if (objects_built || !match_.server_map) return;
    objects_built = true;
    const ServerMap& map = *match_.server_map;
    // Worked out once and kept for later rounds, as long as the result is not empty.
    if (match_.reachable.empty()) match_.reachable = nodes_in_play(map, match_.move);

    rules_.make_objects(map);
    for (MatchObject& object : match_.objects) {
        find_nav_point(match_, object);
    }
}

// A map that comes in the middle of a round clears the round again so that its objects are made as at any start, but
// the parts that were handed out at the start (captains, zombies, sides) stay with the soldiers who got them. So does
// the time at which a fallen soldier comes back: nothing else would ever bring him back in this round, or in a mode
// without rounds for the rest of the match.
void ModeDriver::rebuild_round_for_the_late_map() {
    // After the rebuild objects_built is true, so this happens at most once in a round.
    if (objects_built || !match_.server_map) return;
    struct Kept {
        brn::ModeRole role;
        brn::Undead undead_class;
        brn::Side side;
        int max_health;
        bool choosing_class;
        double respawn_at;
    };
    std::map<uint32_t, Kept> kept;
    for (const auto& [id, soldier] : match_.soldiers) {
        kept[id] = {soldier.role,       soldier.undead_class,   soldier.side,
                    soldier.max_health, soldier.choosing_class, soldier.respawn_at};
    }
    // This wipes the soldiers and may hand out new parts, so the old ones are copied before it and
    // put back after it.
    reset_round(RoundReset::late_map);
    for (auto& [id, soldier] : match_.soldiers) {
        const auto was = kept.find(id);
        if (was == kept.end()) continue;
        soldier.role = was->second.role;
        soldier.undead_class = was->second.undead_class;
        soldier.side = was->second.side;
        soldier.max_health = was->second.max_health;
        soldier.choosing_class = was->second.choosing_class;
        // Only for the fallen who had a time pending; a living soldier keeps the cleared one.
        if (!soldier.alive && was->second.respawn_at > 0) soldier.respawn_at = was->second.respawn_at;
    }
}

void ModeDriver::tick_mode() {
    const double dt = std::clamp(match_.now - mode_ticked_at, 0.0, longest_step_seconds);
    // Taken even when no round is being played, so that idle ticks do not add up into the next
    // playing one.
    mode_ticked_at = match_.now;
    // A bot's shot may just have ended the round.
    if (!match_.is_playing()) return;

    rebuild_round_for_the_late_map();
    rules_.tick_mode(static_cast<float>(dt));
    end_lapsed_timers();

    // A change goes out once 0.1 s have passed since the last send; with no change the state is
    // repeated each second, which also renews the seconds left.
    const double interval = match_.objects_changed ? least_state_interval_seconds : greatest_state_interval_seconds;
    if (match_.now - mode_state_sent_at >= interval) send_mode_state();
}

void ModeDriver::end_lapsed_timers() {
    for (Soldier& soldier : match_.present()) {
        for (double* until : {&soldier.powers.speed_until, &soldier.powers.jump_until, &soldier.powers.search_until,
                              &soldier.slayer_boost_until, &soldier.protected_until, &soldier.effects.cleanse_until}) {
            // Zero means not running. A timer set to 12.0 is zeroed at 12.05 and raises the flag
            // once; later ticks skip it, so a lapse does not keep the fast interval going.
            if (*until <= 0 || *until > match_.now) continue;
            *until = 0;
            match_.objects_changed = true;
        }
    }
}

void ModeDriver::send_mode_state() {
    mode_state_sent_at = match_.now;
    match_.objects_changed = false;

    // Built once and copied for each human player, since the list of soldiers, cooldowns and
    // nemesis counts differ by receiver.
    proto::ModeState common = common_state();
    for (const Soldier& receiver : match_.present()) {
        if (receiver.bot) continue;
        proto::ModeState his_own = common;
        add_view_of(receiver, his_own);
        announcer_.send(receiver, proto::encode_mode_state(his_own));
    }

    // The recorded state has no receiver, so it lists those with a role, without status or
    // seconds. They are added only after the loop, or every player's copy would hold them twice.
    for (const Soldier& soldier : match_.present()) {
        if (has_a_role(soldier)) common.soldiers.push_back(shown(soldier));
    }
    announcer_.record(proto::encode_mode_state(common));
}

proto::ModeState ModeDriver::common_state() const {
    proto::ModeState state;
    rules_.describe(state);
    if (match_.mode_info.family == brn::ModeFamily::points || match_.mode_info.family == brn::ModeFamily::sniper) {
        state.red_score = match_.red_score;
        state.blue_score = match_.blue_score;
    }
    for (const MatchObject& object : match_.objects) {
        state.objects.push_back(shown(match_, object));
    }
    return state;
}

void ModeDriver::add_view_of(const Soldier& receiver, proto::ModeState& state) const {
    // An undead whose search is running gets an entry for everyone present, plain or not.
    const bool searching = receiver.is_undead() && receiver.powers.search_until > match_.now;
    const bool slayer = match_.mode() == brn::GameMode::team_slayer;
    for (const Soldier& soldier : match_.present()) {
        const bool his_killer = slayer && soldier.id == receiver.last_killed_by;
        if (is_plain(soldier, match_.now) && !searching && !his_killer) continue;
        proto::ModeSoldier entry = shown(soldier);
        entry.status = status_of(soldier, receiver);
        // A single number covers three timers: with 2 s of speed and 5 s of jump left, 5 is sent.
        entry.seconds = match_.seconds_until(
            std::max({soldier.powers.speed_until, soldier.powers.jump_until, soldier.slayer_boost_until}));
        state.soldiers.push_back(entry);
    }

    if (receiver.is_undead()) {
        const auto& skills = brn::undead_kind(receiver.undead_class).skills;
        for (size_t slot = 0; slot < skills.size(); ++slot) {
            if (skills[slot] == brn::Skill::none) continue;
            const float left = match_.seconds_until(receiver.powers.skill_ready_at[slot]);
            // Capped, so a skill that is blocked for very long still gives a bounded number.
            state.cooldowns[slot] = std::min(left, longest_cooldown_shown);
        }
    }

    state.deaths_in_row = receiver.deaths_in_row;
    // With no killer on record, or none among his opponents, the counts keep their defaults.
    if (const auto nemesis = receiver.opponents.find(receiver.last_killed_by); nemesis != receiver.opponents.end()) {
        state.nemesis_kills = nemesis->second.kills;
        state.nemesis_deaths = nemesis->second.deaths;
    }
}

// The bits depend on who is looking: revealed is set only for his enemies, and last_killer only
// for the soldier he killed.
uint8_t ModeDriver::status_of(const Soldier& soldier, const Soldier& receiver) const {
    const double now = match_.now;
    const bool slayer = match_.mode() == brn::GameMode::team_slayer;
    uint8_t status = 0;
    if (soldier.powers.speed_until > now) status |= ModeStatus::super_speed;
    if (soldier.powers.jump_until > now) status |= ModeStatus::super_jump;
    if (soldier.slayer_boost_until > now) status |= ModeStatus::slayer_boost;
    if (soldier.protected_until > now) status |= ModeStatus::spawn_protection;
    if (match_.are_enemies(receiver, soldier) && rules_.is_revealed(receiver, soldier)) status |= ModeStatus::revealed;
    if (slayer && receiver.last_killed_by == soldier.id) status |= ModeStatus::last_killer;
    if (soldier.choosing_class) status |= ModeStatus::choosing_class;
    if (soldier.effects.cleanse_until > now) status |= ModeStatus::blind_cleanse;
    return status;
}

}  // namespace brns
