// What a bot's mind may reach, and what its fighting half tells its walking half in each step.
#pragma once

#include <algorithm>

#include "Engine/Math/Angles.h"

namespace brns {

class Combat;
class ModeRules;
class Snapshots;
class Spawner;
struct MatchState;
struct Soldier;

struct BotContext {
    MatchState& match;
    Combat& combat;
    Snapshots& snapshots;
    ModeRules& rules;
    Spawner& spawner;
};

struct Engagement {
    Soldier* enemy = nullptr;  // the nearest whom he has seen in the last second
    float distance = 0;
    bool engaged = false;     // he means to fight him, which a practice target never does
    bool clear_shot = false;  // and nothing stands between them
};

// An angle, turned towards another the shorter way by at most so many degrees.
inline float turn_toward(float angle, float wanted, float most) {
    return eng::wrap_degrees(angle + std::clamp(eng::wrap_degrees(wanted - angle), -most, most));
}

}  // namespace brns
