// Small things that the rules of several modes do with their objects and soldiers.
#pragma once

#include <vector>

#include "Server/Match/MatchState.h"

namespace brns {

// Adds an object that is at home at its position, numbered after those of its kind.
MatchObject& add_object(MatchState& match, ObjectKind kind, const eng::Vec3& position, float radius);

// The first of the nearest that pass the test, or null.
template <class Test>
const MatchObject* nearest_object(const MatchState& match, ObjectKind kind, const eng::Vec3& point, Test test) {
    const MatchObject* nearest = nullptr;
    for (const MatchObject& object : match.objects_of(kind)) {
        if (!test(object)) continue;
        if (!nearest || distance(object.position, point) < distance(nearest->position, point)) nearest = &object;
    }
    return nearest;
}

// He lives and holds the use key within the radius of the object.
bool is_using(const Soldier* soldier, const MatchObject& object, float radius);

// A soldier sets to work on an object, or stops.
void begin_attempt(MatchState& match, MatchObject& object, const Soldier& soldier);
void end_attempt(MatchState& match, MatchObject& object);
// Moves the progress on; true once he has kept at it for so long. Running up with the key already down saves no time.
bool continue_attempt(MatchState& match, MatchObject& object, const Soldier& soldier, double seconds);

// Sets a capture's progress, within 0 to 1. The players are told of every tenth.
void set_progress(MatchState& match, MatchObject& object, float progress);

struct Occupants {
    int red = 0;
    int blue = 0;
    uint32_t first_red = 0;
};
Occupants occupants_of(const MatchState& match, const MatchObject& zone);

// Of the loaded soldiers who are still here.
struct SideCount {
    int soldiers = 0;
    int alive = 0;
};
SideCount count_side(const MatchState& match, brn::Side side);

std::vector<Soldier*> side_by_seat(MatchState& match, brn::Side side);

// Tells the bots how to get to an object where it now is. Needs the map.
void find_nav_point(const MatchState& match, MatchObject& object);

// Puts a heal station or a treasure on one of the map's spots for them; false when it has none. Needs the map.
bool move_to_item_spot(MatchState& match, MatchObject& object);

// Near enough for a bot to stop and use it.
bool is_well_inside(const Soldier& bot, const MatchObject& object);

// Built-in weapons that the rules hand out or deal damage with; `no_weapon` when there is none of the kind.
uint16_t claws_weapon();
uint16_t first_grenade(brn::GrenadeKind kind);

}  // namespace brns
