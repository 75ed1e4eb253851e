// How the Servers tab reads a registered server, and how far a staff member may raise its tier.
#pragma once

#include <cstdint>

#include "Game/Session/GlobalStaff.h"

namespace brn {

// A heartbeat less than this old means the server is running now.
constexpr uint64_t beating_seconds = 120;
bool server_beating(const proto::StaffServer& server, uint64_t service_now);

// "Unverified", "Verified" or "Official"; anything above reads as the highest.
const char* server_tier_name(int tier);

// The next tier pick: a Game Master chooses up to Verified, an Admin up to Official.
int step_tier_pick(int pick, int step, GlobalRole role);

}  // namespace brn
