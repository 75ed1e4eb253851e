// The bookkeeping behind the host's limits for one address.
#include "Engine/Net/AddressLedger.h"

#include <algorithm>

namespace eng::net {
namespace {

constexpr double remembered_seconds = 60.0;
constexpr double prune_interval_seconds = 10.0;

// A connection exactly 60 seconds old no longer counts.
bool is_recent(double time, double now) {
    return now - time < remembered_seconds;
}

}  // namespace

void AddressLedger::note_connect(uint32_t ip, double now) {
    Record& record = records_[ip];
    ++record.live;
    // Kept apart from the live count: a disconnect leaves the time in place, so quick reconnects
    // still add up.
    record.connect_times.push_back(now);
}

void AddressLedger::note_disconnect(uint32_t ip) {
    const auto found = records_.find(ip);
    // The test for 0 keeps the unsigned count from wrapping round on a disconnect too many.
    if (found != records_.end() && found->second.live > 0) --found->second.live;
}

uint32_t AddressLedger::live_connections(uint32_t ip) const {
    const auto found = records_.find(ip);
    return found == records_.end() ? 0 : found->second.live;
}

size_t AddressLedger::connects_in_last_minute(uint32_t ip, double now) const {
    const auto found = records_.find(ip);
    if (found == records_.end()) return 0;
    // Each time is tested again here, since expired ones stay in the list until the next prune.
    return std::ranges::count_if(found->second.connect_times, [now](double time) { return is_recent(time, now); });
}

void AddressLedger::prune(double now) {
    if (now - last_prune_ <= prune_interval_seconds) return;
    last_prune_ = now;
    for (auto& [ip, record] : records_) {
        std::erase_if(record.connect_times, [now](double time) { return !is_recent(time, now); });
    }
    // Must follow the trimming above, which empties the lists. An address with a live connection
    // stays, however old, so that its disconnect finds the record.
    std::erase_if(records_, [](const auto& entry) { return entry.second.connect_times.empty() && !entry.second.live; });
}

}  // namespace eng::net
