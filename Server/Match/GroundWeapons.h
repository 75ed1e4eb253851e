// Guns that were dropped, by hand or by dying, and lie for a while to be picked up.
#pragma once

#include "Common/Protocol/MatchActions.h"

namespace brns {

class Announcer;
struct MatchState;
struct Soldier;

class GroundWeapons {
public:
    GroundWeapons(MatchState& match, Announcer& announcer) : match_(match), announcer_(announcer) {}

    // Only primary and secondary weapons drop. The rounds are the client's word, held to what the gun can carry.
    void drop_weapon(Soldier& soldier, size_t slot, int magazine, int reserve, const eng::Vec3& at);
    void drop_at_death(Soldier& soldier);
    // Takes the nearest one in reach, and leaves the gun that it replaces in its place.
    void pick_up_weapon(Soldier& soldier, const brn::proto::PickUpWeapon& carried);
    void remove_expired();

private:
    MatchState& match_;
    Announcer& announcer_;
};

}  // namespace brns
