/*
 * Helpers through which the rules of the modes add, move and work on match objects, count soldiers
 * and find built-in weapons. Work on an object runs from begin_attempt through repeated
 * continue_attempt calls to end_attempt, with the holder, start time and progress kept in the
 * object itself. Changes that players should see raise objects_changed, which brings the next
 * state message forward.
 */
#include "Server/Match/Modes/Objectives.h"

#include <algorithm>

#include "Server/Maps/ServerMap.h"

namespace brns {
namespace {

template <class Test>
uint16_t first_base_weapon(Test test) {
    const auto weapons = brn::base_weapons();
    const auto found = std::ranges::find_if(weapons, test);
    return found == weapons.end() ? brn::no_weapon : found->id;
}

// Tries the named knife, then a free melee weapon, then any melee weapon; no_weapon comes back
// only if there is no melee weapon at all.
uint16_t find_claws() {
    const auto is_melee = [](const brn::WeaponDef& weapon) { return weapon.weapon_class == brn::WeaponClass::melee; };
    const brn::WeaponDef* knife = brn::weapon_by_name("m9");
    if (knife && is_melee(*knife)) return knife->id;
    const uint16_t free = first_base_weapon([&](const auto& weapon) { return is_melee(weapon) && weapon.price == 0; });
    return free != brn::no_weapon ? free : first_base_weapon(is_melee);
}

}  // namespace

MatchObject& add_object(MatchState& match, ObjectKind kind, const eng::Vec3& position, float radius) {
    // Counted before the push, so the third object of a kind gets index 2.
    const auto index = static_cast<uint8_t>(std::ranges::count(match.objects, kind, &MatchObject::kind));
    match.objects.push_back({.kind = kind, .index = index, .position = position, .home = position, .radius = radius});
    match.objects_changed = true;
    // Points into match.objects, so it must not be kept past a round's reset, which clears the
    // list.
    return match.objects.back();
}

bool is_using(const Soldier* soldier, const MatchObject& object, float radius) {
    return soldier && soldier->alive && soldier->holds_use() && within_zone(soldier->position, object.position, radius);
}

void begin_attempt(MatchState& match, MatchObject& object, const Soldier& soldier) {
    object.holder = soldier.id;
    object.started_at = match.now;
}

void end_attempt(MatchState& match, MatchObject& object) {
    object.holder = 0;
    object.progress = 0;
    match.objects_changed = true;
}

bool continue_attempt(MatchState& match, MatchObject& object, const Soldier& soldier, double seconds) {
    // The later of the two times counts. Key down since 10, work begun at 12, now 15: 3 s are
    // spent, so of 5 s the progress is 0.6 and the work ends at 17.
    const double spent = match.now - std::max(soldier.use_held_since, object.started_at);
    object.progress = static_cast<float>(std::min(1.0, spent / seconds));
    match.objects_changed = true;
    return spent >= seconds;
}

void set_progress(MatchState& match, MatchObject& object, float progress) {
    // Reads the object afresh at each call, so it serves before and after the change. From 0.42 to
    // 0.48 nothing is flagged; from 0.48 to 0.52 it is.
    const auto tenths = [&] { return static_cast<int>(10 * object.progress); };
    const int before = tenths();
    object.progress = std::clamp(progress, 0.0f, 1.0f);
    if (tenths() != before) match.objects_changed = true;
}

Occupants occupants_of(const MatchState& match, const MatchObject& zone) {
    Occupants occupants;
    for (const Soldier& soldier : match.living()) {
        if (!zone.contains(soldier.position)) continue;
        if (soldier.side == brn::Side::blue) ++occupants.blue;
        // The id is taken only as the count reaches 1; it stays 0 when no red soldier is inside.
        if (soldier.side == brn::Side::red && ++occupants.red == 1) occupants.first_red = soldier.id;
    }
    return occupants;
}

SideCount count_side(const MatchState& match, brn::Side side) {
    SideCount count;
    for (const Soldier& soldier : match.present()) {
        if (!soldier.loaded || soldier.side != side) continue;
        ++count.soldiers;
        if (soldier.alive) ++count.alive;
    }
    return count;
}

// Unlike count_side, this includes soldiers who have not loaded yet.
std::vector<Soldier*> side_by_seat(MatchState& match, brn::Side side) {
    std::vector<Soldier*> soldiers;
    for (Soldier& soldier : match.present()) {
        if (soldier.side == side) soldiers.push_back(&soldier);
    }
    std::ranges::stable_sort(soldiers, {}, &Soldier::seat);
    return soldiers;
}

void find_nav_point(const MatchState& match, MatchObject& object) {
    constexpr float least_search_cm = 300;
    const NavGrid& nav = match.server_map->nav;
    // A radius of 120 still searches 300 cm, one of 500 searches 500. If no reachable node is
    // found, bots are given the object's own position.
    const int32_t node =
        nav.nearest_reachable(object.position, match.reachable, std::max(least_search_cm, object.radius));
    object.nav_point = node == no_node ? object.position : nav.node(node).position;
}

bool move_to_item_spot(MatchState& match, MatchObject& object) {
    const std::vector<eng::Vec3>& spots = match.server_map->npc_spawns;
    if (spots.empty()) return false;
    // The draw may give the same spot again. The nav point has to be found after the move, or bots
    // would walk to the old place.
    object.position = spots[match.random_below(spots.size())];
    find_nav_point(match, object);
    match.objects_changed = true;
    return true;
}

bool is_well_inside(const Soldier& bot, const MatchObject& object) {
    // For a radius of 200 the bot must be within 160, which leaves a margin before he drifts out
    // of reach.
    constexpr float share_of_radius = 0.8f;
    return within_zone(bot.position, object.position, share_of_radius * object.radius);
}

uint16_t claws_weapon() {
    // Looked up at the first call and then kept, so the base weapons must be in place by then.
    static const uint16_t claws = find_claws();
    return claws;
}

uint16_t first_grenade(brn::GrenadeKind kind) {
    return first_base_weapon([&](const brn::WeaponDef& weapon) { return weapon.grenade == kind; });
}

}  // namespace brns
