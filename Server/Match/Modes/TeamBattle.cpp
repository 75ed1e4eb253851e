/*
 * Plays one of several missions, chosen by what the match reports, and hands most of the work to
 * the bomb or to the carried item. The escape mission is handled here: red soldiers who reach a
 * zone leave the round, and enough of them win it. The same mission switch decides which objects
 * are made, what is ticked and where bots go, so a new mission needs a case in each. The count of
 * escapes also feeds the test of whether red can still win.
 */
#include "Server/Match/Modes/TeamBattle.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Modes/Objectives.h"
#include "Server/Match/Rounds.h"

namespace brns {

using brn::MissionKind;
using brn::Side;

void TeamBattle::make_objects(const ServerMap& map) {
    switch (match.mission()) {
        case MissionKind::destroy: bomb_.make_sites(map); break;
        case MissionKind::takeback:
        case MissionKind::dual:
            item_.place_item(map);
            make_zones(map);
            break;
        case MissionKind::escape:
            make_zones(map);
            // Half of red rounded up, and at least one: 5 soldiers need 3 escapes, 4 need 2.
            // reset_mode_round sets this to zero, so the objects have to be made after it.
            escapes_needed =
                static_cast<uint16_t>(std::max<size_t>(1, (side_by_seat(match, Side::red).size() + 1) / 2));
            break;
        case MissionKind::none: break;
    }
}

void TeamBattle::make_zones(const ServerMap& map) {
    for (const qv::MapEvacuation& place : map.evacuations) {
        // Blue's zones matter only where both sides want the item; on other missions they are left
        // out.
        if (place.blue && match.mission() != MissionKind::dual) continue;
        MatchObject& zone = add_object(match, ObjectKind::zone, place.position, place.radius);
        zone.team = place.blue ? Side::blue : Side::red;
        zone.index = 0;
    }
}

void TeamBattle::tick_mode(float) {
    switch (match.mission()) {
        case MissionKind::destroy: return bomb_.tick();
        case MissionKind::takeback:
        case MissionKind::dual: return item_.tick();
        case MissionKind::escape: return tick_escapes();
        case MissionKind::none: return;
    }
}

void TeamBattle::tick_escapes() {
    for (Soldier& soldier : match.living()) {
        if (soldier.side != Side::red) continue;
        const auto holds_him = [&](const MatchObject& zone) { return zone.contains(soldier.position); };
        // One zone is enough, and a soldier standing in two that overlap is still counted once.
        if (std::ranges::none_of(match.objects_of(ObjectKind::zone), holds_him)) continue;

        // He is taken out of play directly, not through damage, so no one is credited with a kill.
        // Without no_respawn he could come back and escape again.
        soldier.alive = false;
        soldier.role = brn::ModeRole::escaped;
        soldier.respawn_at = no_respawn;
        ++escaped;
        // The event's index is a byte and carries the running count, held at 255 if there are
        // more.
        announcer.send_mode_event({.type = brn::ModeEventType::escaped,
                                   .soldier = soldier.id,
                                   .side = Side::red,
                                   .index = static_cast<uint8_t>(std::min<int>(escaped, UINT8_MAX)),
                                   .position = soldier.position});
        eng::log_print(eng::LogLevel::info, "Match %u: %s escaped (%u of %u)", match.match_id, soldier.name.c_str(),
                       unsigned{escaped}, unsigned{escapes_needed});
    }
    // A goal of zero means that none has been set; without the first test 0 of 0 would win at
    // once.
    if (escapes_needed > 0 && escaped >= escapes_needed) rounds.end_round(Side::red, brn::RoundEndReason::mission_done);
}

// A planted bomb fights on without its planters.
bool TeamBattle::attack_goes_on(int reds_alive) const {
    // The second test ends a round that red can no longer win: with 3 needed, 1 escaped and 1
    // alive, 2 is too few. On other missions the goal is 0, so it always passes.
    return (reds_alive > 0 || bomb_.active()) && escaped + reds_alive >= escapes_needed;
}

void TeamBattle::round_time_up() {
    constexpr double after_the_blast_seconds = 1;
    if (const MatchObject* bomb = bomb_.active()) {
        // An active bomb outlasts the clock: one due at 200 seconds moves the end of the round to
        // 201, which leaves the blast time to decide it.
        match.round_ends_at = bomb->deadline + after_the_blast_seconds;
        return;
    }
    // Running out of time is a win for blue as defender, but on a dual map both sides attack, so
    // no one wins.
    rounds.end_round(match.mission() == MissionKind::dual ? Side::none : Side::blue, brn::RoundEndReason::time_up);
}

void TeamBattle::on_mode_kill(const Death& death) {
    Assault::on_mode_kill(death);
    // The bomb hears of every death passed in here, whether or not the kill scores.
    bomb_.on_death(death.victim);
}

void TeamBattle::describe(brn::proto::ModeState& state) const {
    state.escaped = escaped;
    state.escape_goal = escapes_needed;
}

std::optional<BotObjective> TeamBattle::bot_objective(const Soldier& bot) const {
    switch (match.mission()) {
        case MissionKind::destroy: return bomb_.bot_objective(bot);
        case MissionKind::takeback:
        case MissionKind::dual: return item_objective(bot);
        case MissionKind::escape: return first_zone_of(Side::red);
        case MissionKind::none: break;
    }
    return std::nullopt;
}

std::optional<BotObjective> TeamBattle::first_zone_of(Side side) const {
    // Takes the first matching zone in object order, not the nearest, so bots of a side all head
    // for the same one.
    for (const MatchObject& object : match.objects) {
        if (CarriedItem::is_home_of(object, side)) return BotObjective{object.position};
    }
    return std::nullopt;
}

// Fetch it, bring it home, hunt its carrier or walk beside him.
std::optional<BotObjective> TeamBattle::item_objective(const Soldier& bot) const {
    constexpr eng::Vec3 beside{150, 0, 0};
    const MatchObject* item = item_.object();
    if (!item) return std::nullopt;
    const Soldier* carrier = item->state == ObjectState::item_carried ? match.find_soldier(item->holder) : nullptr;
    // Reached when the item is not carried, and also when its holder can no longer be found.
    if (!carrier) return BotObjective{CarriedItem::fetch_point(*item)};
    if (carrier == &bot) return first_zone_of(bot.side);
    // Enemies go straight for the carrier. A friend aims 150 cm to one side of him, so as not to
    // walk into him.
    return BotObjective{match.are_enemies(bot, *carrier) ? carrier->position : carrier->position + beside};
}

}  // namespace brns
