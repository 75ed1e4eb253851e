// The calendar, and when events run.
#include "Common/Rules/Rewards/Events.h"

#include <gtest/gtest.h>

#include <chrono>

namespace brn {
namespace {

// Checks the conversion between dates and seconds since 1970, then uses it to state when events
// start and end. Dates are typed as text and parsed by the code under test, so the calendar tests
// come first and the event tests lean on them. Ends are exclusive, and a next start lies strictly
// after the time asked about.
uint64_t at(std::string_view text) {
    return parse_date_time(text).value();
}

TEST(Calendar, AgreesWithTheStandardCalendarForFiveCenturies) {
    for (int day = 0; day < 500 * 366; ++day) {
        const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
        const CivilTime expected{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), 23, 59};
        // Day 0 gives 86340, which is 23:59. Adding 59 reaches the day's last second, which must
        // still read as the same minute.
        const uint64_t last_minute = (day + 1) * seconds_a_day - 60;
        ASSERT_EQ(civil_time(last_minute + 59), expected);
        ASSERT_EQ(utc_seconds(expected.year, expected.month, expected.day, 23, 59), last_minute);
    }
    EXPECT_EQ(utc_seconds(1969, 12, 31), 0u);
}

TEST(Calendar, ReadsTypedDates) {
    EXPECT_EQ(format_utc_minutes(at(" 2026-12-20 18:30\n")), "2026-12-20 18:30");
    // A missing time means midnight, and a day past the month's end runs on: 31 February is three
    // days after the 28th.
    EXPECT_EQ(format_utc_minutes(at("2026-2-31")), "2026-03-03 00:00");
    // The last year is 2^32 + 2026, which would pass for 2026 if it were cut to 32 bits.
    for (const char* text :
         {"", "2026-12", "1969-12-31", "2201-01-01", "2026-13-01", "2026-12-20 24:00", "4294969322-1-1"}) {
        EXPECT_EQ(parse_date_time(text), std::nullopt) << text;
    }
}

TEST(Events, AYearlyOneRunsOnIntoJanuary) {
    const EventDef christmas = event_template(EventTheme::christmas, at("2026-06-01"));
    // The run seen in January 2031 began in 2030, so looking at the current year's start is not
    // enough.
    EXPECT_EQ(christmas.occurrence_at(at("2031-01-02")), (Occurrence{at("2030-12-20"), at("2031-01-03")}));
    EXPECT_EQ(christmas.occurrence_at(at("2031-01-03")), std::nullopt);
    EXPECT_EQ(christmas.next_start(at("2031-01-02")), at("2031-12-20"));
    EXPECT_EQ(christmas.next_start(at("2031-12-20")), at("2032-12-20"));

    const EventDef leap{.repeat = EventRepeat::yearly, .start = at("2028-02-29 06:00"), .end = at("2028-03-01")};
    // A start on 29 February moves to the 28th and keeps its hour, even though 2032 is a leap
    // year.
    EXPECT_EQ(leap.occurrence_in_year(2032).start, at("2032-02-28 06:00"));
}

TEST(Events, AWeeklyOneRunsFromItsFirstStart) {
    const uint64_t saturday = at("2026-10-10");
    // 4 October is a Sunday, so the template waits for the next Saturday. Made on a Saturday, it
    // starts at that day's midnight.
    const EventDef weekend = event_template(EventTheme::weekend, at("2026-10-04 12:00"));
    EXPECT_EQ(weekend.start, saturday);
    EXPECT_EQ(event_template(EventTheme::weekend, saturday + 500).start, saturday);

    EXPECT_EQ(weekend.occurrence_at(at("2026-10-04")), std::nullopt);
    EXPECT_EQ(weekend.next_start(at("2026-09-01")), saturday);
    EXPECT_EQ(weekend.occurrence_at(at("2026-10-25 23:59")), (Occurrence{at("2026-10-24"), at("2026-10-26")}));
    EXPECT_EQ(weekend.occurrence_at(at("2026-10-26")), std::nullopt);
    EXPECT_EQ(weekend.next_start(saturday), at("2026-10-17"));
}

TEST(Events, SomeNeverRun) {
    const EventDef once = event_template(EventTheme{12}, at("2026-10-01 15:00"));
    EXPECT_EQ(once.name, "Event");
    // An unknown theme runs once, for three days from the next midnight. Zero then stands for no
    // further start.
    EXPECT_EQ(once.occurrence_at(once.start), (Occurrence{at("2026-10-02"), at("2026-10-05")}));
    EXPECT_EQ(once.next_start(once.start), 0u);

    // Each is asked about second 10, its own start, so only its defect keeps it from running:
    // disabled, empty, one second longer than a week, or far longer than a year.
    const EventDef never[] = {
        {.start = 10, .end = 99, .enabled = false},
        {.start = 10, .end = 10},
        {.repeat = EventRepeat::weekly, .start = 10, .end = 11 + seconds_a_week},
        {.repeat = EventRepeat::yearly, .start = 10, .end = UINT64_MAX},
    };
    for (const EventDef& event : never)
        EXPECT_EQ(event.occurrence_at(10), std::nullopt);
}

}  // namespace
}  // namespace brn
