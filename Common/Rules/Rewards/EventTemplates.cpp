// The event that each theme starts out as.
#include "Common/Rules/Rewards/Events.h"

namespace brn {
namespace {

// 1970-01-01 was a Thursday.
constexpr uint64_t first_saturday = 2;

// The end is midnight after the last day: day 10 with a count of 2 runs from the start of day 10
// to the start of day 12.
Occurrence days_from(uint64_t day, uint64_t count) {
    return {day * seconds_a_day, (day + count) * seconds_a_day};
}

// The yearly themes take the calendar year of `now`, whether their days are ahead or already over.
// Asked in March, Valentine's gives the February just past, and Christmas the coming December.
Occurrence dates_of(EventTheme theme, uint64_t now) {
    const int year = civil_time(now).year;
    const uint64_t today = now / seconds_a_day;
    switch (theme) {
        // Christmas and the new year both end in January, hence `year + 1`. They overlap from
        // December 31 to January 3.
        case EventTheme::christmas: return {utc_seconds(year, 12, 20), utc_seconds(year + 1, 1, 3)};
        case EventTheme::halloween: return {utc_seconds(year, 10, 24), utc_seconds(year, 11, 2)};
        // Easter has fixed days in April; the moving feast is not worked out.
        case EventTheme::easter: return {utc_seconds(year, 4, 1), utc_seconds(year, 4, 15)};
        case EventTheme::valentines: return {utc_seconds(year, 2, 10), utc_seconds(year, 2, 17)};
        case EventTheme::summer: return {utc_seconds(year, 7, 1), utc_seconds(year, 8, 1)};
        case EventTheme::new_year: return {utc_seconds(year, 12, 31), utc_seconds(year + 1, 1, 8)};
        case EventTheme::anniversary: return days_from(today, 7);
        // Day 0 was a Thursday, so `today % 7` is 2 on a Saturday. That gives 0 days to wait, and
        // the event starts today; on a Sunday it is (2 + 7 - 3) % 7 = 6. The added 7 keeps the
        // unsigned subtraction from wrapping below zero.
        case EventTheme::weekend: return days_from(today + (first_saturday + 7 - today % 7) % 7, 2);
        // An event of the staff's own starts at the next midnight and lasts three days.
        default: return days_from(today + 1, 3);
    }
}

// Fields that a case leaves out keep the defaults of `EventDef`. `sp_pct` and `xp_pct` are
// percentages, so 150 means x1.5, while `drop_permille` counts in thousandths, so 150 is a chance
// of 15 percent. The banners repeat these numbers and the end dates from `dates_of` as plain text,
// so a change in either place needs the banner changed too.
EventDef bonuses_of(EventTheme theme) {
    switch (theme) {
        case EventTheme::christmas:
            return {.banner = "Merry Christmas, soldiers! SP x1.5 and a Gift Box chance every match, until January 3.",
                    .repeat = EventRepeat::yearly,
                    .sp_pct = 150,
                    .drop_box = gift_box,
                    .drop_permille = 150,
                    .sign_in_sp = 1000,
                    .quests = {
                        {.goal = QuestKind::kills, .target = 25, .sp = 1500, .text = "Get 25 kills for the holidays"}}};
        case EventTheme::halloween:
            return {.banner = "Halloween: XP x1.5, and a Horror Gift Box chance every match, until November 2.",
                    .repeat = EventRepeat::yearly,
                    .xp_pct = 150,
                    .drop_box = horror_box,
                    .drop_permille = 150,
                    .quests = {{.goal = QuestKind::knife_kills,
                                .target = 3,
                                .sp = 1200,
                                .text = "Get 3 knife kills in the dark"}}};
        case EventTheme::easter:
            return {.banner = "Easter: a Rabbit Gift Box chance every match for two weeks.",
                    .repeat = EventRepeat::yearly,
                    .drop_box = rabbit_box,
                    .drop_permille = 150,
                    .sign_in_sp = 500};
        case EventTheme::valentines:
            return {.banner = "Valentine's week: a Black Devil Gift Box chance every match.",
                    .repeat = EventRepeat::yearly,
                    .drop_box = devil_box,
                    .drop_permille = 120};
        case EventTheme::summer:
            return {.banner = "Summer: SP x1.25 and a Pirate Gift Box chance every match through July.",
                    .repeat = EventRepeat::yearly,
                    .sp_pct = 125,
                    .drop_box = pirate_box,
                    .drop_permille = 100};
        case EventTheme::new_year:
            return {.banner = "Happy New Year! A White Tiger Lucky Bag chance every match, and more for signing in.",
                    .repeat = EventRepeat::yearly,
                    .drop_box = tiger_box,
                    .drop_permille = 120,
                    .sign_in_sp = 1000};
        case EventTheme::anniversary:
            return {.banner = "Happy birthday, Brannoch: SP and XP x2 all week.",
                    .sp_pct = 200,
                    .xp_pct = 200,
                    .drop_box = gift_box,
                    .drop_permille = 100};
        case EventTheme::weekend:
            return {.banner = "Weekend: XP x1.5 until Monday.", .repeat = EventRepeat::weekly, .xp_pct = 150};
        default: return {};
    }
}

}  // namespace

// The bonuses come first because they make a whole new `EventDef`; name, theme and dates are then
// written over it.
EventDef event_template(EventTheme theme, uint64_t now) {
    EventDef event = bonuses_of(theme);
    // `weekend` is the upper bound for themes with a name, so a theme added after it would be left
    // unnamed. A value outside the enum also gets `unnamed_event`, along with the default dates
    // and bonuses.
    const bool has_name = theme != EventTheme::own && theme <= EventTheme::weekend;
    event.name = has_name ? event_theme_name(theme) : unnamed_event;
    event.theme = theme;
    const Occurrence dates = dates_of(theme, now);
    event.start = dates.start;
    event.end = dates.end;
    return event;
}

}  // namespace brn
