// When an event runs, and its JSON form.
#include "Common/Rules/Rewards/Events.h"

#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// Works out when a dated event runs and turns it into JSON and back. Both occurrence_at and
// next_start refuse an event that cannot run, then derive the repeated dates from the first:
// weekly ones by adding whole weeks to `start`, yearly ones by moving `start` into the wanted
// year. Times are unsigned seconds, so each subtraction needs a comparison before it. One field
// list, event_fields, serves both directions of the JSON.
constexpr const char* theme_names[] = {"Its own", "Christmas", "Halloween",   "Easter", "Valentine's",
                                       "Summer",  "New Year",  "Anniversary", "Weekend"};
constexpr const char* repeat_names[] = {"Once", "Every week", "Every year"};

// The date arithmetic below takes end - start without checking; with `end` before `start` it would
// wrap round to a huge length.
bool can_run(const EventDef& event) {
    return event.enabled && event.start < event.end;
}

// The weekly occurrence that began last; `time` is not before the first.
Occurrence latest_week(const EventDef& event, uint64_t time) {
    // Whole-number division drops the part week: 10 days after the first start, 864000 / 604800 is
    // 1, so the occurrence began 604800 seconds after the first.
    const uint64_t later = (time - event.start) / seconds_a_week * seconds_a_week;
    return {event.start + later, event.end + later};
}

// The occurrence that began last may be over already, as a weekend event's is on a Wednesday.
std::optional<Occurrence> if_it_holds(Occurrence occurrence, uint64_t time) {
    if (!occurrence.holds(time)) return std::nullopt;
    return occurrence;
}

constexpr auto event_fields = [](auto& io, auto& event) {
    io.field("id", event.id);
    io.field("name", event.name);
    io.field("banner", event.banner);
    io.field("theme", event.theme);
    io.field("repeat", event.repeat);
    io.field("start", event.start);
    io.field("end", event.end);
    io.field("sp_pct", event.sp_pct);
    io.field("xp_pct", event.xp_pct);
    io.field("drop_box", event.drop_box);
    io.field("drop_permille", event.drop_permille);
    io.field("sign_in_sp", event.sign_in_sp);
    io.field("quests", event.quests);
    io.field("enabled", event.enabled);
};

}  // namespace

const char* event_theme_name(EventTheme theme) {
    return row_or(theme_names, theme, "?");
}

const char* event_repeat_name(EventRepeat repeat) {
    return row_or(repeat_names, repeat, "?");
}

std::optional<Occurrence> EventDef::occurrence_at(uint64_t time) const {
    if (!can_run(*this)) return std::nullopt;
    if (repeat == EventRepeat::weekly) {
        // latest_week subtracts `start` from `time`, so earlier times must leave here. Exactly a
        // week is accepted and runs without a gap; anything longer would overlap its own next
        // occurrence.
        if (time < start || end - start > seconds_a_week) return std::nullopt;
        return if_it_holds(latest_week(*this, time), time);
    }
    if (repeat == EventRepeat::yearly) {
        if (end - start > max_yearly_length) return std::nullopt;
        const int year = civil_time(time).year;
        // For an event from 20 December to 5 January, asked on 3 January 2025, this one starts in
        // December 2025 and does not hold the time, so 2024's is tried.
        const Occurrence this_year = occurrence_in_year(year);
        // Last year's may run on into January.
        return if_it_holds(this_year.holds(time) ? this_year : occurrence_in_year(year - 1), time);
    }
    return if_it_holds({start, end}, time);
}

uint64_t EventDef::next_start(uint64_t time) const {
    if (!can_run(*this)) return 0;
    uint64_t next = start;
    // Before the first start, `next` stays at `start`, which also keeps latest_week from wrapping.
    if (repeat == EventRepeat::weekly && time >= start) {
        next = latest_week(*this, time).start + seconds_a_week;
    } else if (repeat == EventRepeat::yearly) {
        const int year = civil_time(time).year;
        next = occurrence_in_year(year).start;
        // An occurrence that begins in this very second has begun, so the answer moves on a year.
        if (next <= time) next = occurrence_in_year(year + 1).start;
    }
    // A one-time event that has begun ends up here with `next` not after `time`, which gives 0.
    return next > time ? next : 0;
}

Occurrence EventDef::occurrence_in_year(int year) const {
    CivilTime first = civil_time(start);
    if (first.month == 2 && first.day == 29) first.day = 28;
    const uint64_t from = utc_seconds(year, first.month, first.day, first.hour, first.minute);
    // The length is carried over, not the end date: 20 February to 5 March in a leap year is 14
    // days, and ends on 6 March in a common year.
    return {from, from + (end - start)};
}

EventDef EventDef::from_json(const eng::json::Value& value) {
    return read_json_fields<EventDef>(value, event_fields);
}

eng::json::Value EventDef::to_json() const {
    return write_json_fields(*this, event_fields);
}

}  // namespace brn
