// Dates in UTC. A time is a count of seconds since 1970-01-01 00:00.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brn {

constexpr uint64_t seconds_a_minute = 60;
constexpr uint64_t seconds_an_hour = 60 * seconds_a_minute;
constexpr uint64_t seconds_a_day = 24 * seconds_an_hour;
constexpr uint64_t seconds_a_week = 7 * seconds_a_day;

struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;

    bool operator==(const CivilTime&) const = default;
};

// Days past a month's end run on into the next month. Anything before 1970 gives 0.
uint64_t utc_seconds(int year, int month, int day, int hour = 0, int minute = 0);
CivilTime civil_time(uint64_t time);

// "2026-12-20 18:30". In reading, the time of day may be left out, and the year is at most 2200.
std::string format_utc_minutes(uint64_t time);
std::optional<uint64_t> parse_date_time(std::string_view text);

}  // namespace brn
