// The Events tab: the calendar of seasonal events, their form and their quests, on the shared working copy.
#include <algorithm>
#include <cmath>

#include "Common/Rules/Rewards/Calendar.h"
#include "Common/Rules/Rewards/Events.h"
#include "Common/Rules/Rewards/Quests.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/RewardTexts.h"
#include "Game/Screens/Staff/RewardsCopy.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Odds.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr ImU32 label_grey = staff_colours::grey;
constexpr ImU32 running_green = staff_colours::green;
constexpr float field_height = 19;
constexpr float form_pitch = 24;
// The most bytes one character takes in UTF-8.
constexpr size_t utf8_bytes_per_character = 4;

constexpr int calendar_id = 8700;
constexpr int template_id = 8701;
constexpr int new_id = 8702;
constexpr int copy_id = 8703;
constexpr int delete_id = 8704;
constexpr int name_id = 8710;
constexpr int banner_id = 8711;
constexpr int theme_id = 8712;
constexpr int repeat_id = 8713;
constexpr int start_id = 8714;
constexpr int end_id = 8715;
constexpr int sp_id = 8716;
constexpr int xp_id = 8717;
constexpr int drop_box_id = 8718;
constexpr int drop_id = 8719;
constexpr int sign_in_id = 8720;
constexpr int enabled_id = 8721;
constexpr int add_quest_id = 8722;
// Each quest row takes a block of ten ids and uses five: the quest at index 2 has 8750 to 8754.
// Ids for other controls must stay clear of these blocks.
constexpr int quest_id = 8730;

constexpr const char* month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// This and the next two turn a plain byte into a name, the shape of function that
// staff_name_picker is handed for its labels.
const char* theme_label(uint8_t theme) {
    return event_theme_name(static_cast<EventTheme>(theme));
}
const char* repeat_label(uint8_t repeat) {
    return event_repeat_name(static_cast<EventRepeat>(repeat));
}
const char* goal_label(uint8_t goal) {
    return quest_kind_name(static_cast<QuestKind>(goal));
}

const char* month_name(int month) {
    // A month outside 1 to 12 takes the nearest name instead of reading past the table: 0 gives
    // Jan, 13 gives Dec.
    return month_names[std::clamp(month, 1, 12) - 1];
}

void label(float x, float y, std::string_view text, ImU32 colour = label_grey) {
    ui::kit::text({x, y, x + 600, y + field_height}, text, colour, ui::Align::left, false, 12);
}

// One above the highest id in use. Ids 1, 2 and 5 give 6, so the gap is not filled; an empty
// calendar gives 1.
uint32_t next_event_id(const std::vector<EventDef>& events) {
    uint32_t id = 0;
    for (const EventDef& event : events)
        id = std::max(id, event.id);
    return id + 1;
}

// Answers the line under the dates and sets its colour. The first test that fits wins: switched
// off, then dates the wrong way round, then running, then still to come. The dates are checked
// before the event is asked for an occurrence, so the later lines speak only of events with a real
// span.
std::string status_text(const EventDef& event, uint64_t now, ImU32& colour) {
    colour = label_grey;
    if (!event.enabled) return "Switched off.";
    if (event.start >= event.end) {
        colour = staff_colours::red;
        return "It ends before it starts.";
    }
    if (const std::optional<Occurrence> running = event.occurrence_at(now)) {
        colour = running_green;
        return "Running now: ends in " + format_duration(running->end - now) + ".";
    }
    // A next start of 0 means there is none, and the last line is used.
    if (const uint64_t next = event.next_start(now); next > 0) {
        return "Next runs " + format_utc_minutes(next) + " UTC, in " + format_duration(next - now) + ".";
    }
    colour = staff_colours::amber;
    return "It will not run again.";
}

// The seasons wear their own colours; an event of its own, an anniversary and any other theme the staff green.
ImU32 calendar_colour(EventTheme theme) {
    switch (theme) {
        case EventTheme::own:
        case EventTheme::anniversary: return running_green;
        // Rests on the order of the enum: a theme numbered after weekend gets green and isn't
        // passed to event_theme_colour. A new season placed after weekend would need this test
        // changed.
        default: return theme <= EventTheme::weekend ? event_theme_colour(theme) : running_green;
    }
}

}  // namespace

// Estimates the server's time between answers: the time it last sent plus the whole seconds passed
// on the frame clock since then. A service time of 1000 received at 50.0 reads 1002 when the clock
// shows 52.7. Before the first answer it gives 0, which callers must take as unknown.
uint64_t staff_server_time(const ScreenContext& context) {
    const GlobalStaff& desk = context.session.staff;
    if (!desk.staff_rewards) return 0;
    // Held at 0 or more, since a negative double has no valid conversion to the unsigned type
    // below.
    const double elapsed = std::max(0.0, context.clock.now - desk.staff_rewards_at);
    return desk.staff_rewards->service_time + static_cast<uint64_t>(std::floor(elapsed));
}

void draw_event_row(const std::vector<EventDef>& events, uint64_t now, int index, Box row) {
    const EventDef& event = events[static_cast<size_t>(index)];
    const bool running = event.occurrence_at(now).has_value();
    ui::kit::text({row.left + 8, row.top + 2, row.right - 60, row.top + 20}, event.name,
                  event.enabled ? calendar_colour(event.theme) : label_grey, ui::Align::left, true, 13);
    if (running || !event.enabled) {
        // RUNNING goes before OFF if both hold, and an event that is switched on but not running
        // shows neither.
        ui::kit::text({row.right - 70, row.top + 2, row.right - 6, row.top + 20}, running ? "RUNNING" : "OFF",
                      running ? running_green : label_grey, ui::Align::right, false, 10);
    }
    std::string when;
    if (event.repeat == EventRepeat::weekly) {
        // The times are unsigned, so an end before the start would wrap to a huge length; such an
        // event shows a length of 0 instead.
        when = "every week, " + format_duration(event.end > event.start ? event.end - event.start : 0);
    } else {
        const CivilTime start = civil_time(event.start);
        const CivilTime end = civil_time(event.end);
        when = eng::stringf("%s%d %s - %d %s", event.repeat == EventRepeat::yearly ? "every year, " : "", start.day,
                            month_name(start.month), end.day, month_name(end.month));
    }
    ui::kit::text({row.left + 8, row.top + 20, row.right - 6, row.top + 36}, when, label_grey, ui::Align::left, false,
                  11);
}

namespace {

// Carries what the form's fields share through one frame: the staff state, the right to edit, and
// one flag that gathers whether anything changed. staff_events_tab builds a new one each frame and
// reads the flag after the form is drawn.
struct EventForm {
    StaffState& staff;
    bool may_edit;
    bool changed = false;

    // The field's call is the argument, so it runs before the flag is looked at. Written as
    // changed || field() at the call, the first change would skip the drawing of the fields after
    // it.
    void mark(bool did) { changed = changed || did; }
    // Lets one 32-bit field serve numbers of smaller types. The range passed in must fit Small,
    // because the cast back would cut off higher bits.
    template <class Small>
    void number(int id, float left, float top, float right, Small& value, uint32_t min, uint32_t max) {
        uint32_t wide = value;
        mark(staff_number_field(staff, id, left, top, right, wide, min, max, may_edit));
        value = static_cast<Small>(wide);
    }
    // At most `characters` letters, whatever their length in UTF-8, as far as the box's bytes allow.
    void words(int id, Box box, std::string& text, size_t characters, const char* hint) {
        // A change is found by comparing the text before and after the box has run.
        const std::string before = text;
        const int bytes =
            static_cast<int>(std::min(characters * utf8_bytes_per_character, size_t{ui::kit::longest_edit_text}));
        ui::kit::edit_box(id, box, text, bytes, hint, false, may_edit, staff_colours::field_back,
                          staff_colours::field_text, static_cast<int>(characters));
        mark(text != before);
    }
};

// Draws a row for each quest and, while there is room, the button that adds one. The fields write
// straight into the event's quests.
void quest_rows(EventForm& form, EventDef& event, float b, float x1, float y) {
    for (size_t index = 0; index < event.quests.size(); ++index) {
        Quest& quest = event.quests[index];
        const int id = quest_id + static_cast<int>(index) * 10;
        // The picker works on a byte, so the goal is copied out and written back after it, as the
        // theme and repeat are in event_form.
        uint8_t goal = static_cast<uint8_t>(quest.goal);
        form.mark(staff_name_picker(id, b, y, b + 170, goal, quest_kind_count, goal_label, form.may_edit));
        quest.goal = static_cast<QuestKind>(goal);
        form.number(id + 1, b + 176, y, b + 230, quest.target, 1, 9999);
        form.number(id + 2, b + 236, y, b + 300, quest.sp, 0, max_reward_pay);
        label(b + 304, y, "SP");
        // The hint is made from a copy without its own text, so it shows what quest_text says for
        // the goal and numbers set in this row, and not the words being typed.
        Quest plain = quest;
        plain.text.clear();
        const std::string hint = quest_text(plain);
        form.words(id + 3, {b + 332, y, x1 - 30, y + field_height}, quest.text, max_quest_text, hint.c_str());
        if (ui::kit::text_button(id + 4, {x1 - 24, y, x1, y + field_height}, "x", form.may_edit, "Take it off")) {
            // Erasing shifts the later quests down by one, so the quest reference must not be used
            // after this. The ids go by index too: the next quest takes over this row's ids, which
            // is why the active field is cleared.
            event.quests.erase(event.quests.begin() + static_cast<std::ptrdiff_t>(index));
            form.changed = true;
            form.staff.staff_active_field = -1;
            break;  // the rows below have moved up; they are drawn next frame
        }
        y += form_pitch;
    }
    // At the limit the button isn't drawn at all.
    if (event.quests.size() < max_event_quests) {
        if (ui::kit::text_button(add_quest_id, {b, y, b + 130, y + 21}, "Add a quest", form.may_edit)) {
            // Done after the loop, when no reference into the vector is held; growing it may move
            // every quest.
            event.quests.push_back({0, QuestKind::kills, 20, 1000, 0, 10, {}});
            form.changed = true;
        }
        if (event.quests.empty()) label(b + 140, y, "none: the day's three as usual");
    }
}

// Lays out one event's fields in rows, with y as the running height, and writes edits straight
// into the working copy. The quests come last because their number of rows varies.
void event_form(EventForm& form, EventDef& event, uint64_t now, Box area) {
    const float b = area.left + 318;
    const float g = b + 92;
    const float x1 = area.right;
    const float m = (g + x1) / 2;
    float y = area.top;
    ui::kit::section_title(b, y, x1, "THE EVENT");
    y += 24;
    label(b, y, "Name");
    form.words(name_id, {g, y, x1, y + field_height}, event.name, max_event_name, "Christmas");
    y += form_pitch;
    label(b, y, "Banner");
    form.words(banner_id, {g, y, x1, y + field_height}, event.banner, max_event_banner,
               "the lobby's line while it runs");
    y += form_pitch;
    label(b, y, "Theme");
    uint8_t theme = static_cast<uint8_t>(event.theme);
    form.mark(staff_name_picker(theme_id, g, y, m - 8, theme, event_theme_count, theme_label, form.may_edit));
    event.theme = static_cast<EventTheme>(theme);
    label(m, y, "Repeats");
    uint8_t repeat = static_cast<uint8_t>(event.repeat);
    form.mark(staff_name_picker(repeat_id, m + 62, y, x1, repeat, event_repeat_count, repeat_label, form.may_edit));
    event.repeat = static_cast<EventRepeat>(repeat);
    y += form_pitch;
    label(b, y, "Starts");
    form.mark(staff_date_field(form.staff, start_id, g, y, m - 8, event.start, form.may_edit));
    label(m, y, "Ends");
    form.mark(staff_date_field(form.staff, end_id, m + 62, y, x1, event.end, form.may_edit));
    y += form_pitch;
    ImU32 status_colour = label_grey;
    // Worked out after the date fields have run, so it speaks of dates changed in this frame. The
    // switch is drawn further down, so a click on it shows here one frame later.
    const std::string status = status_text(event, now, status_colour);
    ui::kit::text({g, y, x1, y + field_height}, status, status_colour, ui::Align::left, false, 12);
    y += form_pitch;
    label(b, y, "SP %");
    // The lowest value is the usual pay, so an event can raise SP and XP from this form but not
    // cut them.
    form.number(sp_id, g, y, g + 70, event.sp_pct, usual_pay_pct, max_pay_pct);
    label(g + 80, y, "XP %");
    form.number(xp_id, g + 140, y, g + 210, event.xp_pct, usual_pay_pct, max_pay_pct);
    label(g + 220, y, "100: as usual; 200: double");
    y += form_pitch;
    label(b, y, "Drops");
    form.mark(staff_box_picker(drop_box_id, g, y, m + 30, event.drop_box, true, form.may_edit));
    form.number(drop_id, m + 40, y, m + 100, event.drop_permille, 0, max_drop_permille);
    // The chance is kept in thousandths: 25 is 25 in 1,000, or 2.5%.
    label(m + 106, y, ui::kit::odds_percent(event.drop_permille, 1000, "in 1,000 (", ")"));
    y += form_pitch;
    label(b, y, "Sign-in SP");
    form.number(sign_in_id, g, y, g + 90, event.sign_in_sp, 0, max_reward_pay);
    label(g + 100, y, "more for the day's sign-in");
    if (ui::kit::checkbox(enabled_id, m + 70, y, "Switched on", &event.enabled, form.may_edit)) form.changed = true;
    y += form_pitch + 30;
    ui::kit::section_title(b, y, x1, "ITS QUESTS  (added to the day's while it runs)");
    quest_rows(form, event, b, x1, y + 24);
}

}  // namespace

// Draws the tab once a frame over the shared copy of the rewards. The list and its buttons go
// first, as they can change which event is selected or how many there are; then the form edits the
// selected one, and last the save bar is drawn. Without a copy there is nothing to edit, and only
// the waiting line shows.
void staff_events_tab(ScreenContext& context, Box area) {
    StaffState& staff = context.state.staff;
    RewardsConfig* copy = staff_rewards_copy(context);
    if (!copy) {
        ui::kit::text({area.left, area.top + 80, area.right, area.top + 100}, "Asking the server...", label_grey,
                      ui::Align::centre, false, 12);
        return;
    }
    std::vector<EventDef>& events = copy->events;
    const bool may_edit = may_edit_rewards(context);
    const int count = static_cast<int>(events.size());
    // The selection is a row index, so it is brought back into range in case the list got shorter.
    // An empty list needs its own case, as clamp with an upper bound of -1 would be undefined.
    // Otherwise -1 becomes 0, the first event.
    staff.staff_event = count == 0 ? -1 : std::clamp(staff.staff_event, 0, count - 1);
    const uint64_t now = staff_server_time(context);
    bool changed = false;

    const float x0 = area.left;
    ui::kit::section_title(x0, area.top, x0 + 300, "CALENDAR");
    const int clicked =
        ui::kit::row_list(calendar_id, {x0, area.top + 22, x0 + 300, area.bottom - 104}, count, 38, staff.staff_event,
                          [&](int index, Box row, bool, bool) { draw_event_row(events, now, index, row); });
    if (clicked >= 0) {
        staff.staff_event = clicked;
        // The form uses the same ids for every event, so a field left active would carry over to
        // the one just picked.
        staff.staff_active_field = -1;
    }

    // The strips below the list, counted up from the area's bottom: the list ends at 104, the
    // template row spans 98 to 75, Copy and Delete 72 to 49, and the save bar starts at 28.
    const float tools = area.bottom - 98;
    staff.staff_template = std::clamp(staff.staff_template, 0, event_theme_count - 1);
    const int step = ui::kit::arrow_selector(
        template_id, {x0, tools, x0 + 190, tools + 23},
        std::string("Template: ") + event_theme_name(static_cast<EventTheme>(staff.staff_template)), may_edit);
    // Wraps both ways: a step back from template 0 gives -1, and adding the count turns that into
    // the last one.
    staff.staff_template = ((staff.staff_template + step) % event_theme_count + event_theme_count) % event_theme_count;
    const bool room = events.size() < max_events;
    if (ui::kit::text_button(new_id, {x0 + 196, tools, x0 + 300, tools + 23}, "New event", may_edit && room,
                             "From the template, dated for its next season")) {
        // The template is dated from the server's time; while that is unknown, a fixed date is
        // used so that it isn't reckoned from 0.
        EventDef made = event_template(static_cast<EventTheme>(staff.staff_template),
                                       now != 0 ? now : utc_seconds(2026, 10, 1, 0, 0));
        // Taken before the event joins the list, so the highest id is that of the others.
        made.id = next_event_id(events);
        events.push_back(std::move(made));
        staff.staff_event = static_cast<int>(events.size()) - 1;
        staff.staff_active_field = -1;
        changed = true;
    }
    const float second = area.bottom - 72;
    const bool chosen = staff.staff_event >= 0;
    if (ui::kit::text_button(copy_id, {x0, second, x0 + 145, second + 23}, "Copy", may_edit && chosen && room)) {
        // A full copy, quests included, made before the push, which may move the events in memory.
        // Only the id and the name differ from the source.
        EventDef copied = events[static_cast<size_t>(staff.staff_event)];
        copied.id = next_event_id(events);
        copied.name += " (copy)";
        events.push_back(std::move(copied));
        staff.staff_event = static_cast<int>(events.size()) - 1;
        staff.staff_active_field = -1;
        changed = true;
    }
    if (two_step_button(context, delete_id, {x0 + 155, second, x0 + 300, second + 23}, "Delete", "Sure? Delete",
                        may_edit && staff.staff_event >= 0, nullptr) &&
        staff.staff_event >= 0) {
        events.erase(events.begin() + staff.staff_event);
        // The row above becomes the selected one: deleting row 3 selects row 2. Deleting row 0
        // gives -1, so this frame shows the prompt in place of the form, and the clamp at the top
        // picks row 0 on the next frame if an event is left.
        --staff.staff_event;
        staff.staff_active_field = -1;
        changed = true;
    }

    const Box form_area{area.left, area.top, area.right, area.bottom - 34};
    if (staff.staff_event >= 0 && staff.staff_event < static_cast<int>(events.size())) {
        EventForm form{staff, may_edit};
        // The reference is taken only now, after New, Copy and Delete, each of which can move the
        // events in memory.
        event_form(form, events[static_cast<size_t>(staff.staff_event)], now, form_area);
        changed = changed || form.changed;
    } else {
        ui::kit::text({x0 + 318, area.top + 70, area.right, area.top + 90},
                      events.empty() ? "No events. Make one from a template." : "Pick an event to edit it.", label_grey,
                      ui::Align::centre, false, 12);
    }
    // This tab only sets the flag and doesn't clear it, since a frame without changes says nothing
    // about earlier edits still unsaved. It is set before the save bar runs, so the bar works with
    // this frame's state.
    if (changed) staff.staff_rewards_dirty = true;
    staff_save_bar(context, area.left, area.bottom - 28, area.right, may_edit);
}

}  // namespace brn
