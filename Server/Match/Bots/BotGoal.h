// Where a bot goes next: to the mode's objective, after an enemy, to the enemy's spawn, or just somewhere.
#pragma once

#include <cstdint>

namespace brns {

class ModeRules;
struct MatchState;
struct Soldier;

// A navigation node, for a bot who stands on the node `start`.
int32_t bot_goal(const MatchState& match, const ModeRules& rules, Soldier& bot, int32_t start);

}  // namespace brns
