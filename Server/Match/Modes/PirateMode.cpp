/*
 * Scores a round from three sources: strongholds held over time, a treasure that comes back after
 * each opening, and kills. The tick runs the cannons first, then moves every stronghold's progress
 * and ownership, then pays the owners if the interval has passed, and lastly steps the treasure
 * through its states. Kills arrive separately and read the owner and acting side that the
 * stronghold tick left behind. Side scores go through the match, while personal points are added
 * to each soldier's mode scores.
 */
#include "Server/Match/Modes/PirateMode.h"

#include <algorithm>

#include "Server/Maps/ServerMap.h"
#include "Server/Match/Announcer.h"
#include "Server/Match/Modes/Objectives.h"

namespace brns {
namespace {

using brn::ModeEventType;
using brn::Side;

// Among the mode scores.
constexpr size_t pirate_points = 0;
constexpr size_t save_score = 1;

constexpr float least_stronghold_radius_cm = 150;
// An enemy stronghold takes 16 seconds: 8 to drain it to neutral and 8 to fill it.
constexpr float capture_seconds = 8;  // and as long again to take one from the enemy first
constexpr float forgetting_seconds = 24;
constexpr double scoring_interval_seconds = 3;
constexpr int capture_points = 3;
constexpr int kill_points = 1;
constexpr int save_points = 2;

constexpr float treasure_radius_cm = 150;
constexpr double treasure_interval_seconds = 60;
constexpr double treasure_opening_seconds = 3;
constexpr int treasure_side_points = 10;
constexpr int treasure_opener_points = 5;
constexpr float treasure_lures_bots_cm = 2500;
constexpr uint8_t treasure_opened = 1;  // the event's index; 0 when it turns up

}  // namespace

int pirate_point_rank(std::string_view name) {
    // Red is looked for first, so a name that holds both words ranks 0.
    if (name.find("red") != std::string_view::npos) return 0;
    return name.find("blue") != std::string_view::npos ? 2 : 1;
}

void PirateMode::prepare_mode_round() {
    // make_objects copies this time into the treasure, so it has to be set before the objects are
    // made.
    treasure_at = match.now + treasure_interval_seconds;
}

void PirateMode::make_objects(const ServerMap& map) {
    std::vector<qv::MapWatermarkZone> zones = map.watermark_zones;
    // A stable sort keeps the map's own order among zones of equal rank, so a map gives the same
    // sequence every round.
    std::ranges::stable_sort(zones, {},
                             [](const qv::MapWatermarkZone& zone) { return pirate_point_rank(zone.location); });
    for (const qv::MapWatermarkZone& zone : zones) {
        // A zone with a smaller radius in the map is widened to 150 cm, so that it can be stood
        // in.
        add_object(match, ObjectKind::stronghold, zone.position, std::max(least_stronghold_radius_cm, zone.radius));
    }
    cannons_.place(map);
    // The treasure has no real position yet; tick_treasure finds it one when the deadline has
    // passed.
    add_object(match, ObjectKind::treasure, {}, treasure_radius_cm).deadline = treasure_at;
}

void PirateMode::tick_mode(float dt) {
    cannons_.update_cannons(dt);
    for (MatchObject& stronghold : match.objects_of(ObjectKind::stronghold)) {
        tick_stronghold(stronghold, dt);
    }
    // The next interval counts from the tick that paid, not from the ideal moment: a payment at
    // 3.02 seconds puts the next at 6.02 or later.
    if (match.now - mode_timer >= scoring_interval_seconds) score_strongholds();
    if (MatchObject* treasure = match.first_object(ObjectKind::treasure)) tick_treasure(*treasure);
}

// Progress means two things. On a neutral stronghold it climbs from 0 to 1 towards a capture; on
// an owned one it falls from 1 to 0 under the enemy, and at 0 the stronghold turns neutral.
void PirateMode::tick_stronghold(MatchObject& stronghold, float dt) {
    const Occupants inside = occupants_of(match, stronghold);
    const bool neutral = stronghold.team == Side::none;
    // With both sides inside, progress and acting side stay as they were.
    if (inside.red > 0 && inside.blue > 0) return;
    if (inside.red == 0 && inside.blue == 0) {
        // Only a neutral stronghold forgets: left at 0.5, it is back at 0 after 12 seconds. An
        // owned one that the enemy has half drained keeps its progress while empty.
        if (neutral) set_progress(match, stronghold, stronghold.progress - dt / forgetting_seconds);
        return;
    }

    const Side occupant = inside.red > 0 ? Side::red : Side::blue;
    // The acting side is the one working against the present state, so an owner at home counts as
    // none. on_mode_kill reads this to tell whether a victim was taking the place.
    stronghold.acting_side = stronghold.team == occupant ? Side::none : occupant;
    if (stronghold.team == occupant) {
        // An owner who is alone inside restores full progress in one tick, whatever the enemy had
        // drained.
        set_progress(match, stronghold, 1);
    } else if (neutral) {
        set_progress(match, stronghold, stronghold.progress + dt / capture_seconds);
        if (stronghold.progress >= 1) capture(stronghold, occupant);
    } else {
        set_progress(match, stronghold, stronghold.progress - dt / capture_seconds);
        if (stronghold.progress > 0) return;
        // The occupant does not get it yet: from the next tick he fills it as a neutral one.
        stronghold.team = Side::none;
        match.objects_changed = true;
    }
}

void PirateMode::capture(MatchObject& stronghold, Side side) {
    stronghold.team = side;
    // Everyone of the capturing side who is alive and inside gets the full points; they are not
    // shared out.
    for (Soldier& soldier : match.living()) {
        if (soldier.side == side && stronghold.contains(soldier.position)) {
            add_to(soldier.mode_scores[pirate_points], capture_points);
        }
    }
    announcer.send_mode_event({.type = ModeEventType::pirate_point_captured,
                               .side = side,
                               .index = stronghold.index,
                               .position = stronghold.position});
}

void PirateMode::score_strongholds() {
    mode_timer = match.now;
    bool any_owned = false;
    for (const MatchObject& stronghold : match.objects_of(ObjectKind::stronghold)) {
        match.add_score(stronghold.team, 1);
        any_owned |= is_team(stronghold.team);
    }
    // While every stronghold is neutral the timer still restarts, but no scores are sent.
    if (!any_owned) return;
    match.objects_changed = true;
    announcer.send_scores();
}

// The treasure goes from away to lying, to opening, and back to away. An attempt that is broken
// off returns it to lying.
void PirateMode::tick_treasure(MatchObject& treasure) {
    if (treasure.state == ObjectState::treasure_away) {
        // A spot is looked for only after the deadline. If none can be had, the treasure stays
        // away and the next tick tries again.
        if (match.now < treasure.deadline || !move_to_item_spot(match, treasure)) return;
        treasure.state = ObjectState::treasure_lying;
        announcer.send_mode_event({.type = ModeEventType::treasure, .position = treasure.position});
    }

    Soldier* opener = match.find_soldier(treasure.holder);
    // This runs before the search for an opener, so when one lets go another soldier can begin in
    // the same tick.
    if (treasure.state == ObjectState::treasure_opening && !is_using(opener, treasure, treasure.radius)) {
        treasure.state = ObjectState::treasure_lying;
        end_attempt(match, treasure);
    }
    if (treasure.state == ObjectState::treasure_lying) {
        opener =
            match.first_living([&](const Soldier& soldier) { return is_using(&soldier, treasure, treasure.radius); });
        // Beyond this block the treasure is being opened and opener is the man at it, which the
        // last line relies on.
        if (!opener) return;
        treasure.state = ObjectState::treasure_opening;
        begin_attempt(match, treasure, *opener);
    }
    if (continue_attempt(match, treasure, *opener, treasure_opening_seconds)) open_treasure(treasure, *opener);
}

void PirateMode::open_treasure(MatchObject& treasure, Soldier& opener) {
    match.add_score(opener.side, treasure_side_points);
    // The scores go out with the side's new score alone: the opener's own points travel with the next ones.
    announcer.send_scores();
    add_to(opener.mode_scores[pirate_points], treasure_opener_points);
    // Forgets since when he has held the use key, so this hold does not carry over into another
    // action.
    opener.use_held_since = 0;
    announcer.send_mode_event({.type = ModeEventType::treasure,
                               .soldier = opener.id,
                               .side = opener.side,
                               .index = treasure_opened,
                               .position = treasure.position});
    treasure.state = ObjectState::treasure_away;
    // The wait counts from the opening, so a treasure that lay untouched for long delays the next
    // by as much.
    treasure.deadline = match.now + treasure_interval_seconds;
    end_attempt(match, treasure);
}

void PirateMode::on_mode_kill(const Death& death) {
    if (!death.scores()) return;
    Soldier& killer = death.killer;
    match.add_score(killer.side, kill_points);
    add_to(killer.mode_scores[pirate_points], kill_points);

    // A kill saves a stronghold if the victim died inside it and it either belongs to the killer's
    // side or was being worked on by the victim's.
    const auto was_saved = [&](const MatchObject& stronghold) {
        return stronghold.contains(death.victim.death_position) &&
               (stronghold.team == killer.side || stronghold.acting_side == death.victim.side);
    };
    // Asks only whether there is such a stronghold, so a kill inside two of them is rewarded once.
    if (std::ranges::none_of(match.objects_of(ObjectKind::stronghold), was_saved)) return;
    add_to(killer.mode_scores[save_score]);
    // Comes on top of the point for the kill: a saving kill is worth 3 personal points, while the
    // side still gets 1.
    add_to(killer.mode_scores[pirate_points], save_points);
}

std::optional<BotObjective> PirateMode::bot_objective(const Soldier& bot) const {
    const MatchObject* treasure = match.first_object(ObjectKind::treasure);
    // A treasure within 25 metres goes before any stronghold, even one that the bot stands next
    // to.
    if (treasure && treasure->state != ObjectState::treasure_away &&
        distance(treasure->position, bot.position) < treasure_lures_bots_cm) {
        return BotObjective{treasure->position, is_well_inside(bot, *treasure)};
    }
    // Neutral strongholds count as targets too. When the bot's side owns them all it gets no
    // objective.
    const auto not_ours = [&](const MatchObject& stronghold) { return stronghold.team != bot.side; };
    const MatchObject* stronghold = nearest_object(match, ObjectKind::stronghold, bot.position, not_ours);
    if (!stronghold) return std::nullopt;
    return BotObjective{stronghold->nav_point};
}

}  // namespace brns
