// The reckoning of a player's shots and moves, when he leaves or the match ends.
#pragma once

#include <string>

namespace brns {

class MatchHost;
struct AnticheatLimits;
struct MatchState;
struct Soldier;

// What speaks against him, joined with "; ". Empty for a player who gives no cause.
std::string suspicions(const Soldier& soldier, const AnticheatLimits& limits);

// Logs how his hits were judged and, given cause, reports him to the staff. Acts once for each player.
void anticheat_summary(const MatchState& match, MatchHost& host, Soldier& soldier);

}  // namespace brns
