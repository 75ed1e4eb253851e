/*
 * Runs the bomb through its life as an object in the match's list: being planted, planted, being
 * defused, then defused or exploded. A tick takes these steps in order, so a planting that
 * completes can be followed by the start of a defuse in the same tick, and the fuse is looked at
 * last. The holder names the soldier at work, and his death breaks off the attempt. Bots are given
 * their goals from the same state.
 */
#include "Server/Match/Modes/Bomb.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Modes/Objectives.h"
#include "Server/Match/Rounds.h"

namespace brns {
namespace {

using brn::ModeEventType;
using brn::Side;

constexpr float site_radius_cm = 250;
constexpr float bomb_radius_cm = 200;
constexpr double plant_seconds = 5;
constexpr double defuse_seconds = 7;
constexpr double fuse_seconds = 35;
constexpr float blast_radius_cm = 1500;
constexpr float blast_damage = 200;

// Bots go well inside the circles before they stop.
constexpr float bot_plants_within_cm = 200;
constexpr float bot_defuses_within_cm = 160;

}  // namespace

void Bomb::make_sites(const ServerMap& map) {
    for (const qv::MapMissionObject& object : map.missions) {
        if (eng::equal_nocase(object.type, "bomb"))
            add_object(match, ObjectKind::bomb_site, object.position, site_radius_cm);
    }
}

// A bomb that is still being planted, or is already defused or exploded, gives null. The tick
// relies on this to keep a finished bomb from going off.
const MatchObject* Bomb::active() const {
    const MatchObject* bomb = match.first_object(ObjectKind::bomb);
    const bool counting =
        bomb && (bomb->state == ObjectState::bomb_planted || bomb->state == ObjectState::bomb_defusing);
    return counting ? bomb : nullptr;
}

void Bomb::tick() {
    // A bomb in whatever state blocks a new planting for as long as it stays in the list.
    if (!match.first_object(ObjectKind::bomb)) look_for_planter();
    MatchObject* bomb = match.first_object(ObjectKind::bomb);
    if (!bomb) return;
    if (bomb->state == ObjectState::bomb_planting) {
        tick_planting(*bomb);
        // Asked again because the call above may just have turned the bomb into a planted one.
        if (bomb->state == ObjectState::bomb_planting) {
            // Still being planted: called off once the planter no longer keeps at it where he began.
            if (!is_using(match.find_soldier(bomb->holder), *bomb, site_radius_cm)) call_off_planting();
            return;
        }
    }

    // Planted in this tick or before: a defuser may already be at it. A defuse that ends at the very last moment is
    // in time.
    tick_defusing(*bomb);
    // The state is read afresh, since the defuse may have succeeded a moment ago.
    if (active() && match.now >= bomb->deadline) go_off(*bomb);
}

// Only the first red soldier who holds the use key is tried, wherever he stands.
void Bomb::look_for_planter() {
    const Soldier* planter =
        match.first_living([](const Soldier& soldier) { return soldier.side == Side::red && soldier.holds_use(); });
    for (const MatchObject& site : match.objects_of(ObjectKind::bomb_site)) {
        if (!is_using(planter, site, site.radius)) continue;
        // The bomb lies at the planter's feet, not at the centre of the site, and takes over the
        // site's index.
        MatchObject bomb{.kind = ObjectKind::bomb,
                         .state = ObjectState::bomb_planting,
                         .index = site.index,
                         .position = planter->position,
                         .radius = bomb_radius_cm};
        // The attempt is begun on the local bomb before it is copied into the list; a change made
        // to the local afterwards would be lost.
        begin_attempt(match, bomb, *planter);
        announce(ModeEventType::bomb_planting, bomb, Side::red);
        match.objects.push_back(bomb);
        // Leaving at once matters: the push may move the list's memory, and the loop is still
        // walking over that list.
        return;
    }
}

// The planting goes on while its planter holds the use key on a site, wherever on it he stands.
void Bomb::tick_planting(MatchObject& bomb) {
    Soldier* planter = match.find_soldier(bomb.holder);
    // The early returns leave the state at planting. The tick then decides whether the attempt is
    // kept or called off.
    if (!planter || !planter->alive || planter->side != Side::red || !planter->holds_use()) return;
    const auto stands_on = [&](const MatchObject& site) { return site.contains(planter->position); };
    // The nearest site itself is not used; the question is whether he stands on one at all.
    if (!nearest_object(match, ObjectKind::bomb_site, planter->position, stands_on)) return;
    if (!continue_attempt(match, bomb, *planter, plant_seconds)) return;

    bomb.state = ObjectState::bomb_planted;
    // A bomb planted at 100 s goes off in the first tick at or after 135 s, unless it is defused.
    bomb.deadline = match.now + fuse_seconds;
    bomb.progress = 0;
    planter->use_held_since = 0;
    announce(ModeEventType::bomb_planted, bomb, Side::red);
    // Index 0 is logged as site A, index 1 as site B.
    eng::log_print(eng::LogLevel::info, "Match %u: %s planted the bomb at site %c", match.match_id,
                   planter->name.c_str(), 'A' + bomb.index);
}

void Bomb::tick_defusing(MatchObject& bomb) {
    const Soldier* defuser = match.find_soldier(bomb.holder);
    // Falling back to planted lets the next step look for another blue soldier in this same tick,
    // so a team mate can take over, though he begins an attempt of his own.
    if (bomb.state == ObjectState::bomb_defusing && !is_using(defuser, bomb, bomb.radius)) stop_defusing(bomb);
    if (bomb.state == ObjectState::bomb_planted) {
        defuser = match.first_living([&](const Soldier& soldier) {
            return soldier.side == Side::blue && is_using(&soldier, bomb, bomb.radius);
        });
        if (!defuser) return;
        bomb.state = ObjectState::bomb_defusing;
        begin_attempt(match, bomb, *defuser);
        announce(ModeEventType::defusing, bomb, Side::blue);
    }
    if (!continue_attempt(match, bomb, *defuser, defuse_seconds)) return;

    // Set before the round is ended, so that the fuse check at the end of the tick finds no active
    // bomb.
    bomb.state = ObjectState::bomb_defused;
    announce(ModeEventType::bomb_defused, bomb, Side::blue);
    eng::log_print(eng::LogLevel::info, "Match %u: %s defused the bomb", match.match_id, defuser->name.c_str());
    rounds.end_round(Side::blue, brn::RoundEndReason::mission_done);
}

// The round is given to red before the blast is dealt. By then the state is exploded, which
// on_death ignores.
void Bomb::go_off(MatchObject& bomb) {
    bomb.state = ObjectState::bomb_exploded;
    announce(ModeEventType::bomb_exploded, bomb, Side::red);
    eng::log_print(eng::LogLevel::info, "Match %u: the bomb went off", match.match_id);
    rounds.end_round(Side::red, brn::RoundEndReason::mission_done);

    // Its kills have to be somebody's.
    for (Soldier& soldier : match.present()) {
        // The red soldier with the lowest id who has not left gets the kills, dead or alive,
        // whoever planted. With no red present, the blast harms nobody.
        if (soldier.side == Side::red)
            return combat.area_damage(soldier, {bomb.position, blast_radius_cm, blast_damage});
    }
}

void Bomb::on_death(const Soldier& victim) {
    MatchObject* bomb = match.first_object(ObjectKind::bomb);
    // Once the bomb is merely planted, the death of its holder changes nothing.
    if (!bomb || bomb->holder != victim.id) return;
    if (bomb->state == ObjectState::bomb_defusing) {
        stop_defusing(*bomb);
    } else if (bomb->state == ObjectState::bomb_planting) {
        call_off_planting();
    }
}

void Bomb::call_off_planting() {
    // This erases the bomb, so a pointer or reference to it must not be used afterwards; both
    // callers are done with it by then.
    match.remove_objects(ObjectKind::bomb, [](const MatchObject&) { return true; });
}

void Bomb::stop_defusing(MatchObject& bomb) {
    // No new deadline is set here: breaking off a defuse does not restart the fuse.
    bomb.state = ObjectState::bomb_planted;
    end_attempt(match, bomb);
}

void Bomb::announce(ModeEventType type, const MatchObject& bomb, Side side) {
    announcer.send_mode_event(
        {.type = type, .soldier = bomb.holder, .side = side, .index = bomb.index, .position = bomb.position});
}

std::optional<BotObjective> Bomb::bot_objective(const Soldier& bot) const {
    return bot.side == Side::red ? attack(bot) : defend(bot);
}

// A bit of his id splits each side between the two sites.
std::optional<BotObjective> Bomb::attack(const Soldier& bot) const {
    if (const MatchObject* bomb = match.first_object(ObjectKind::bomb)) {
        // Just the bot who is planting is told to act; his red team mates are sent to the bomb.
        const bool planting = !active() && bomb->holder == bot.id;
        return BotObjective{bomb->position,
                            planting && within_zone(bot.position, bomb->position, bot_plants_within_cm)};
    }
    // The lowest bit of the id chooses: bot 6 goes to site 0, bot 7 to site 1. Where that index
    // does not exist, the nearest site will do.
    const auto is_his = [&](const MatchObject& site) { return site.index == (bot.id & 1); };
    const MatchObject* site = nearest_object(match, ObjectKind::bomb_site, bot.position, is_his);
    if (!site)
        site = nearest_object(match, ObjectKind::bomb_site, bot.position, [](const MatchObject&) { return true; });
    if (!site) return std::nullopt;
    return BotObjective{site->nav_point, within_zone(bot.position, site->position, bot_plants_within_cm)};
}

std::optional<BotObjective> Bomb::defend(const Soldier& bot) const {
    // A bomb still being planted is not active, so until then defenders keep to their sites.
    if (const MatchObject* bomb = active()) {
        return BotObjective{bomb->position, within_zone(bot.position, bomb->position, bot_defuses_within_cm)};
    }
    // Here the second bit chooses: bots 4 and 5 guard site 0, bots 6 and 7 site 1. Without a site
    // of that index the bot gets no objective.
    const auto is_his = [&](const MatchObject& site) { return site.index == (bot.id >> 1 & 1); };
    const MatchObject* site = nearest_object(match, ObjectKind::bomb_site, bot.position, is_his);
    if (!site) return std::nullopt;
    return BotObjective{site->nav_point};
}

}  // namespace brns
