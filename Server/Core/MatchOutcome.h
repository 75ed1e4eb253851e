// What the account service's answer to a match report means for the match's players: their rows of earnings,
// notices of promotions, finds, quests and wear, and fresh profiles.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "Common/Protocol/MatchFlow.h"
#include "Engine/Core/Json.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"

namespace brns {

class JoinGate;
struct PlasReply;

class MatchOutcome {
public:
    MatchOutcome(Outbox& outbox, Peers& peers, JoinGate& join_gate);

    // `players` maps each account of the match to its connection, as it was when the report was made.
    void on_match_report(uint32_t match, const std::map<uint64_t, uint32_t>& players, const PlasReply& reply);

    // The match's recording waits for its report no longer.
    std::function<void(uint32_t match)> report_taken;

private:
    void tell_player(uint32_t peer, const eng::json::Value& reward, const brn::proto::ResultRow& row);

    Outbox& outbox_;
    Peers& peers_;
    JoinGate& join_gate_;
};

}  // namespace brns
