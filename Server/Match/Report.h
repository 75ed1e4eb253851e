// A finished match's result: for the players, and for the account service, which pays for it.
#pragma once

#include "Common/Protocol/MatchFlow.h"
#include "Server/Match/MatchHost.h"

namespace brns {

struct MatchState;

// Marks the match finished and names its winner.
void settle_result(MatchState& match);

brn::proto::MatchResult make_result(const MatchState& match, bool recorded);

// Without the recording's hash, which is added once its file is closed (Recorder::finish). Making it charges the wear
// of the finishers' guns, whose shot counts start again from 0.
MatchReport make_report(MatchState& match, MatchHost& host);

}  // namespace brns
