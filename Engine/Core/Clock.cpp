/*
 * Measures time as counts since a base that is fixed on first use, and sleeps by a coarse wait
 * followed by spinning on that same clock.
 */
#include "Engine/Core/Clock.h"

#include "Engine/Core/System.h"

namespace eng {

const ClockBase& clock_base() {
    static const ClockBase base{system::counter_frequency(), system::counter()};
    return base;
}

double now_seconds() {
    const std::int64_t count = system::counter();
    const ClockBase& base = clock_base();
    return static_cast<double>(count - base.start) / static_cast<double>(base.frequency);
}

void sleep_precise(double seconds) {
    // Written this way round so that a NaN returns at once too.
    if (!(seconds > 0)) return;
    const double deadline = now_seconds() + seconds;
    system::sleep_coarse(seconds);
    while (now_seconds() < deadline) {
        system::spin_pause();
    }
}

std::uint64_t unix_seconds() {
    return static_cast<std::uint64_t>(std::time(nullptr));
}

}  // namespace eng
