// Seasonal events: stretches of time in which matches pay more, boxes drop and further quests run.
// The account service applies the bonuses; the game carries, edits and shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Rewards/Calendar.h"
#include "Common/Rules/Rewards/Quests.h"

namespace brn {

enum class EventTheme : uint8_t {
    own,
    christmas,
    halloween,
    easter,
    valentines,
    summer,
    new_year,
    anniversary,
    weekend,
};
constexpr int event_theme_count = 9;
const char* event_theme_name(EventTheme theme);

enum class EventRepeat : uint8_t { once, weekly, yearly };
constexpr int event_repeat_count = 3;
const char* event_repeat_name(EventRepeat repeat);

constexpr const char* unnamed_event = "Event";
constexpr size_t max_event_name = 40;
constexpr size_t max_event_banner = 160;
constexpr size_t max_event_quests = 6;
constexpr uint16_t usual_pay_pct = 100;
constexpr uint16_t max_pay_pct = 500;
constexpr uint16_t max_drop_permille = 1000;
constexpr uint64_t max_yearly_length = 366 * seconds_a_day;

// One run of an event; `end` is the first second after it.
struct Occurrence {
    uint64_t start = 0;
    uint64_t end = 0;

    bool holds(uint64_t time) const { return start <= time && time < end; }
    bool operator==(const Occurrence&) const = default;
};

struct EventDef {
    uint32_t id = 0;  // 0 until the configuration numbers it
    std::string name;
    std::string banner;  // the lobby's line while it runs
    EventTheme theme = EventTheme::own;
    EventRepeat repeat = EventRepeat::once;
    uint64_t start = 0;  // of the first occurrence; all have its length
    uint64_t end = 0;
    uint16_t sp_pct = usual_pay_pct;
    uint16_t xp_pct = usual_pay_pct;
    uint8_t drop_box = no_box;   // may drop after each match
    uint16_t drop_permille = 0;  // with this chance
    uint32_t sign_in_sp = 0;     // added to the day's sign-in
    std::vector<Quest> quests;   // added to the day's
    bool enabled = true;

    // The occurrence that is running at this time, if one is.
    std::optional<Occurrence> occurrence_at(uint64_t time) const;
    // The start of the first occurrence that begins after this time, or 0.
    uint64_t next_start(uint64_t time) const;
    // A yearly event's dates in one year. February 29 always becomes February 28.
    Occurrence occurrence_in_year(int year) const;

    static EventDef from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const EventDef&) const = default;
};

// A new event with the theme's usual bonuses, dated around now.
EventDef event_template(EventTheme theme, uint64_t now);

}  // namespace brn
