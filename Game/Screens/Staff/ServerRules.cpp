/*
 * Rules that tell whether a server counts as running, and that hold tier names and tier picks to
 * the known range.
 */
#include "Game/Screens/Staff/ServerRules.h"

#include <algorithm>

namespace brn {

bool server_beating(const proto::StaffServer& server, uint64_t service_now) {
    // Added and not subtracted, so a beat ahead of service_now cannot wrap the difference: a beat
    // at 1000 counts up to 1119.
    return server.last_beat != 0 && service_now < server.last_beat + beating_seconds;
}

const char* server_tier_name(int tier) {
    constexpr const char* names[] = {"Unverified", "Verified", "Official"};
    return names[std::clamp(tier, 0, 2)];
}

int step_tier_pick(int pick, int step, GlobalRole role) {
    const int highest = role >= GlobalRole::admin ? 2 : 1;
    return std::clamp(pick + step, 0, highest);
}

}  // namespace brn
