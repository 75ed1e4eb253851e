// What players send during a match. A message that is unsound, out of turn or not possible is dropped without a word.
#pragma once

#include "Common/Protocol/MatchActions.h"

namespace brns {

class Announcer;
class Combat;
class GroundWeapons;
class HitCheck;
class MatchHost;
class ModeRules;
class Roster;
struct MatchState;
struct Soldier;

struct PlayerMessages {
    MatchState& match;
    MatchHost& host;
    Announcer& announcer;
    Roster& roster;
    Combat& combat;
    HitCheck& hit_check;
    GroundWeapons& ground_weapons;
    ModeRules& rules;

    void on_message(Soldier& sender, eng::ByteSpan message);

private:
    void on_action(Soldier& sender, eng::ByteSpan message);
    void on_soldier_state(Soldier& soldier, const brn::proto::SoldierState& state);
    void on_throw(Soldier& thrower, const brn::proto::Throw& thrown);
    void on_radio(const Soldier& caller, const brn::proto::RadioCall& call);
    void on_spray(Soldier& soldier, const brn::proto::PlaceSpray& spray);
    void on_drop_weapon(Soldier& soldier, const brn::proto::DropWeapon& drop);
};

}  // namespace brns
