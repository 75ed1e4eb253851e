// What the account service last told this server about itself, read by the join, the queries and the match.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Protocol/JoinMessages.h"

namespace brns {

struct ServiceState {
    brn::proto::ServerTier tier = brn::proto::ServerTier::unverified;
    uint16_t event_sp_pct = 100;
    uint16_t event_xp_pct = 100;
    bool listed_now = false;
    std::string not_listed_why;
};

}  // namespace brns
