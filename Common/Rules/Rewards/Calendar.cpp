// Between seconds and dates. The arithmetic is our own, since a time from outside may lie far beyond the years that
// the standard calendar holds. Years are counted from March, so that the leap day closes them.
#include "Common/Rules/Rewards/Calendar.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Core/Text.h"

namespace brn {
namespace {

constexpr int64_t years_an_era = 400;
constexpr int64_t days_an_era = 146'097;
constexpr int64_t days_before_1970 = 719'468;  // since March 1 of the year 0

constexpr int first_year = 1970;
constexpr int last_typed_year = 2200;

// Later times read as this one, so that a year always fits an int.
constexpr uint64_t last_time = uint64_t{1} << 55;

int64_t days_before_year(int64_t year_of_era) {
    return year_of_era * 365 + year_of_era / 4 - year_of_era / 100;
}

// From March on, every five months have 153 days.
int64_t days_before_month(int64_t months_from_march) {
    return (153 * months_from_march + 2) / 5;
}

bool within(int value, int least, int most) {
    return value >= least && value <= most;
}

}  // namespace

uint64_t utc_seconds(int year, int month, int day, int hour, int minute) {
    const int64_t march_year = int64_t{year} - (month <= 2 ? 1 : 0);
    const int64_t days = march_year / years_an_era * days_an_era + days_before_year(march_year % years_an_era) +
                         days_before_month((int64_t{month} + 9) % 12) + day - 1 - days_before_1970;
    const int64_t seconds =
        days * int64_t{seconds_a_day} + hour * int64_t{seconds_an_hour} + minute * int64_t{seconds_a_minute};
    return static_cast<uint64_t>(std::max<int64_t>(seconds, 0));
}

CivilTime civil_time(uint64_t time) {
    time = std::min(time, last_time);
    const int64_t days = static_cast<int64_t>(time / seconds_a_day) + days_before_1970;
    const int64_t day_of_era = days % days_an_era;
    const int64_t leap_days = day_of_era / 1460 - day_of_era / 36'524 + day_of_era / (days_an_era - 1);
    const int64_t year_of_era = (day_of_era - leap_days) / 365;
    const int64_t day_of_year = day_of_era - days_before_year(year_of_era);
    const int64_t months_from_march = (5 * day_of_year + 2) / 153;

    CivilTime civil;
    civil.month = static_cast<int>((months_from_march + 2) % 12 + 1);
    civil.year = static_cast<int>(days / days_an_era * years_an_era + year_of_era + (civil.month <= 2 ? 1 : 0));
    civil.day = static_cast<int>(day_of_year - days_before_month(months_from_march) + 1);
    civil.hour = static_cast<int>(time % seconds_a_day / seconds_an_hour);
    civil.minute = static_cast<int>(time % seconds_an_hour / seconds_a_minute);
    return civil;
}

std::string format_utc_minutes(uint64_t time) {
    const CivilTime civil = civil_time(time);
    return eng::stringf("%04d-%02d-%02d %02d:%02d", civil.year, civil.month, civil.day, civil.hour, civil.minute);
}

std::optional<uint64_t> parse_date_time(std::string_view text) {
    CivilTime civil;
    // The widths keep a long run of digits from overflowing into a number that looks valid.
    const int numbers = std::sscanf(std::string(eng::trim_view(text)).c_str(), "%9d-%9d-%9d %9d:%9d", &civil.year,
                                    &civil.month, &civil.day, &civil.hour, &civil.minute);
    const bool has_date = numbers >= 3 && within(civil.year, first_year, last_typed_year) &&
                          within(civil.month, 1, 12) && within(civil.day, 1, 31);
    if (!has_date || !within(civil.hour, 0, 23) || !within(civil.minute, 0, 59)) return std::nullopt;
    return utc_seconds(civil.year, civil.month, civil.day, civil.hour, civil.minute);
}

}  // namespace brn
