// A finished match's result: for the players, and for the account service, which pays for it.
#pragma once

#include "Common/Protocol/MatchFlow.h"
#include "Server/Match/MatchHost.h"

namespace brns {

struct MatchState;

// Marks the match finished and names its winner.
void settle_result(MatchState& match);

brn::proto::MatchResult make_result(const MatchState& match, bool recorded);

// Call once the recording is closed: the report vouches for it with its hash.
MatchReport make_report(const MatchState& match, MatchHost& host);

}  // namespace brns
