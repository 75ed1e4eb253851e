// A timeline of photographs in a match: each row waits its time after the one before, photographs when it has a
// name, then acts. The knife and the throws walk one each.
#pragma once

#include <cstddef>

namespace brn {

struct TimelineClock {
    size_t row = 0;
    double row_start = 0;  // when the previous row acted

    void reset(double now) {
        row = 0;
        row_start = now;
    }
    // True when the row's wait is over; the caller then acts and calls `advance`.
    bool due(double now, double wait) const { return now - row_start >= wait; }
    void advance(double now) {
        ++row;
        row_start = now;
    }
};

}  // namespace brn
