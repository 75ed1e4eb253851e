// A soldier's last moments as the snapshots showed them, so that a hit is judged where the shooter saw him.
#pragma once

#include "Common/Protocol/MatchActions.h"
#include "Server/Match/Soldier.h"

namespace brns {

struct MatchState;

// Its age is the match's `now` less its `time`.
using RewoundState = HistoryEntry;

HistoryEntry present_state(const MatchState& match, const Soldier& soldier);

// Adds the present state, and forgets what has grown too old.
void remember_state(const MatchState& match, Soldier& soldier);

// The victim as the shooter's screen showed him, but no further back than 0.6 s.
RewoundState rewind(const MatchState& match, const Soldier& victim, const brn::proto::HitClaim& claim);

}  // namespace brns
