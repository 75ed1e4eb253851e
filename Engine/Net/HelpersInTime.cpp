#include "Engine/Net/HelpersInTime.h"

namespace eng::net {
namespace {

// The weight of the newest pass in the smoothed lateness: one late pass among quick ones does not turn the helpers off.
constexpr double newest_weight = 0.25;

}  // namespace

bool HelpersInTime::use_helpers() {
    if (alone_left_ == 0) return true;
    --alone_left_;
    return false;
}

void HelpersInTime::record(double pass_seconds, double own_seconds, size_t own_pieces, size_t pieces) {
    if (own_pieces == 0 || own_seconds <= 0 || pieces == 0) return;
    const double alone_seconds = own_seconds * static_cast<double>(pieces) / static_cast<double>(own_pieces);
    const double lateness = pass_seconds / alone_seconds;
    lateness_ = lateness_ * (1 - newest_weight) + lateness * newest_weight;
    if (lateness_ > 1) alone_left_ = passes_alone_when_late;
}

}  // namespace eng::net
