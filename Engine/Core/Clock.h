// The process's monotonic clock, the calendar, and a sleep that wakes on time.
#pragma once

#include <cstdint>
#include <ctime>

namespace eng {

struct ClockBase {
    std::int64_t frequency = 0;  // counts a second
    std::int64_t start = 0;      // the count when the clock was first used
};

const ClockBase& clock_base();

// Seconds since the clock was first used.
double now_seconds();

// Returns no earlier than asked, and within a fraction of a millisecond of it.
void sleep_precise(double seconds);

// Hold the system's timer at 1 ms between these two calls.
void begin_timer_period();
void end_timer_period();

// Seconds since 1970-01-01 UTC.
std::uint64_t unix_seconds();

// Thread-safe calendar fields of a Unix time; all zero for a time that the system cannot convert.
std::tm local_time(std::int64_t unix_time);
std::tm utc_time(std::int64_t unix_time);

}  // namespace eng
