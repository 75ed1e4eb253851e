/*
 * Runs a clock over recorded messages: advance moves it, seek places it, and take_due hands out
 * what it has reached.
 */
#include "Game/Client/ReplayFeed.h"

#include <algorithm>

namespace brn {

void ReplayFeed::advance(float dt_seconds) {
    constexpr double milliseconds_per_second = 1000;
    if (paused) return;
    clock = std::min<double>(clock + dt_seconds * milliseconds_per_second * speed, replay_length());
}

bool ReplayFeed::seek(double milliseconds) {
    const double target = std::clamp<double>(milliseconds, 0, replay_length());
    // Compared with the target, not with the lead: seeking from 5000 to 5300 drops the clock to
    // 4700 but keeps next, so nothing is handed out twice.
    const bool back = clock > target;
    if (back) next = 0;
    clock = std::max(target - seek_lead_milliseconds, 0.0);
    return back;
}

std::span<const eng::Bytes> ReplayFeed::take_due() {
    const size_t first = next;
    // Stopping at the first later message relies on times being in ascending order.
    while (next < times.size() && times[next] <= clock) {
        ++next;
    }
    return std::span(messages).subspan(first, next - first);
}

}  // namespace brn
