/*
 * Moves one item through its states: at home, carried, dropped and delivered. tick() looks at the
 * state and lets either the carrier or the soldiers near the item decide what comes next, while
 * on_death() drops it as soon as its carrier is killed. A carrier who reaches a home of his side
 * delivers it and ends the round, after which tick() leaves it alone. A dropped item goes home
 * through a defender's work or when its time runs out.
 */
#include "Server/Match/Modes/CarriedItem.h"

#include <algorithm>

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

constexpr float usual_radius_cm = 150;
constexpr eng::Vec3 to_hands{0, 110, 0};
constexpr double lying_seconds = 40;
constexpr double return_seconds = 3;
constexpr size_t sample_score = 1;  // among Occupy's mode scores

// Occupy's maps list their consoles' screens among the mission objects.
bool can_be_carried(const qv::MapMissionObject& object) {
    return !eng::equal_nocase(object.type, "bomb") &&
           eng::lower_ascii(object.file).find("silolcd") == std::string::npos;
}

}  // namespace

void CarriedItem::place_item(const ServerMap& map) {
    // The first object that qualifies becomes the item; with none, the round simply has no item
    // and the other methods do nothing.
    const auto found = std::ranges::find_if(map.missions, can_be_carried);
    if (found == map.missions.end()) return;
    // It may stand on a table or in a niche, so it reaches out to the nearest floor.
    const float radius = std::max(usual_radius_cm, map.nav.reach_distance(found->position, match.reachable));
    // param keeps the radius used at home, in whole centimetres, because drop() overwrites radius
    // and return_home() needs the old value back.
    add_object(match, ObjectKind::item, found->position, radius).param = static_cast<uint16_t>(radius);
}

eng::Vec3 CarriedItem::fetch_point(const MatchObject& item) {
    // At home it may stand out of walking reach, so the nav point is given; once dropped, it lies
    // where its position says.
    return item.state == ObjectState::item_at_home ? item.nav_point : item.position;
}

bool CarriedItem::is_home_of(const MatchObject& object, Side side) {
    // A console serves either side, a zone just the team it belongs to.
    return object.kind == ObjectKind::console || (object.kind == ObjectKind::zone && object.team == side);
}

void CarriedItem::tick() {
    MatchObject* item = match.first_object(ObjectKind::item);
    if (!item || item->state == ObjectState::item_delivered) return;
    if (item->state == ObjectState::item_carried) return tick_carried(*item);
    tick_lying(*item);
}

void CarriedItem::tick_carried(MatchObject& item) {
    Soldier* carrier = match.find_soldier(item.holder);
    // Copied on each tick, so that the last known place is still there to drop it at when the
    // carrier can no longer be found.
    if (carrier) item.position = carrier->position;
    // Catches a carrier who has left the match. After an ordinary death on_death() has dropped the
    // item already, and this is not reached.
    if (!carrier || !carrier->alive) return drop(item, item.position);

    const auto has_arrived_at = [&](const MatchObject& place) {
        return is_home_of(place, carrier->side) && place.contains(carrier->position);
    };
    if (std::ranges::none_of(match.objects, has_arrived_at)) return;

    // Set before the round is ended; tick() stops at this state, so one delivery cannot win twice.
    item.state = ObjectState::item_delivered;
    if (match.mode() == brn::GameMode::occupy) add_to(carrier->mode_scores[sample_score]);
    announce(ModeEventType::item_home, carrier, carrier->position);
    eng::log_print(eng::LogLevel::info, "Match %u: %s brought the item home", match.match_id, carrier->name.c_str());
    rounds.end_round(carrier->side, brn::RoundEndReason::mission_done);
}

// The soldiers by it act in the order of their ids: an attacker (anyone on a dual map) takes it, a defender beside it
// while it lies dropped brings it back little by little, and an attacker after him may take it where it is then.
void CarriedItem::tick_lying(MatchObject& item) {
    const bool dual = match.mode() == brn::GameMode::team_battle && match.mission() == brn::MissionKind::dual;
    const auto reaches = [&](const Soldier& soldier) {
        // Measured from a point 110 above the soldier's position, so that an item on a table is no
        // farther off than one at his feet would be.
        return is_team(soldier.side) && distance(soldier.position + to_hands, item.position) <= item.radius;
    };

    bool returning = false;
    for (const Soldier& soldier : match.living()) {
        if (!reaches(soldier)) continue;
        if (dual || soldier.side == Side::red) return take(item, soldier);
        // A defender has nothing to do for an item that is at home.
        if (item.state != ObjectState::item_dropped) continue;
        returning = true;
        bring_back(item, soldier);
    }
    // Asked again because a defender in the loop may just have finished and sent it home.
    if (item.state != ObjectState::item_dropped) return;
    // No defender was beside it on this tick, so the attempt is given up. With the side cleared,
    // the next one starts from zero.
    if (!returning && item.acting_side == Side::blue) {
        item.acting_side = Side::none;
        end_attempt(match, item);
    }
    // Left alone, it goes back by itself.
    if (match.now >= item.deadline) return_home(item, nullptr);
}

void CarriedItem::take(MatchObject& item, const Soldier& taker) {
    item.state = ObjectState::item_carried;
    item.holder = taker.id;
    // Wipes what a defender had done, so that a half finished return does not stay with the
    // carried item.
    item.acting_side = Side::none;
    item.progress = 0;
    announce(ModeEventType::item_taken, &taker, taker.position);
}

// Progress follows the clock and not the number of defenders: two of them are no faster than one,
// and one may take over from another. After 1.5 of the 3 seconds it stands at 0.5.
void CarriedItem::bring_back(MatchObject& item, const Soldier& returner) {
    // The first tick of an attempt starts the clock, so progress begins at 0.
    if (item.acting_side != Side::blue) item.started_at = match.now;
    item.acting_side = Side::blue;
    item.progress = static_cast<float>(std::min(1.0, (match.now - item.started_at) / return_seconds));
    match.objects_changed = true;
    if (item.progress >= 1) return_home(item, &returner);
}

void CarriedItem::on_death(const Soldier& victim) {
    MatchObject* item = match.first_object(ObjectKind::item);
    // The holder's id counts only while the item is carried, hence the test of the state beside
    // it.
    if (item && item->state == ObjectState::item_carried && item->holder == victim.id)
        drop(*item, victim.death_position);
}

void CarriedItem::drop(MatchObject& item, const eng::Vec3& at) {
    item.state = ObjectState::item_dropped;
    item.position = at;
    // On the ground the wider reach that its home may have needed no longer applies.
    item.radius = usual_radius_cm;
    item.deadline = match.now + lying_seconds;
    end_attempt(match, item);
    announce(ModeEventType::item_dropped, nullptr, item.position);
}

// returner is null when the time ran out; the event then carries soldier 0 and no side.
void CarriedItem::return_home(MatchObject& item, const Soldier* returner) {
    item.state = ObjectState::item_at_home;
    item.position = item.home;
    item.radius = item.param;
    item.acting_side = Side::none;
    end_attempt(match, item);
    announce(ModeEventType::item_returned, returner, item.home);
}

void CarriedItem::announce(ModeEventType type, const Soldier* soldier, const eng::Vec3& at) {
    announcer.send_mode_event({.type = type,
                               .soldier = soldier ? soldier->id : 0,
                               .side = soldier ? soldier->side : Side::none,
                               .position = at});
}

}  // namespace brns
