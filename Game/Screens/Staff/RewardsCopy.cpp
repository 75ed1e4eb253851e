/*
 * Keeps an editable copy of the server's rewards, with the fields and the save bar to change it.
 * follow_staff_rewards requests the config, settles an answered save and refreshes the copy while
 * staff_rewards_dirty is unset; staff_save_bar sends the copy or drops it. The date field and the
 * pickers write straight into the value they are given and return true on a change. They leave
 * staff_rewards_dirty to the caller, and without it the next refresh overwrites the edit.
 */
#include "Game/Screens/Staff/RewardsCopy.h"

#include <imgui.h>

#include <algorithm>
#include <charconv>

#include "Common/Rules/Rewards/Boxes.h"
#include "Common/Rules/Rewards/Calendar.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using SaveOutcome = GlobalStaff::SaveOutcome;
using ui::kit::Box;

constexpr float field_height = 19;
// Exactly the 16 characters of YYYY-MM-DD HH:MM.
constexpr int date_limit = 16;
constexpr ImU32 bad_date_back = 0xc810145a;
constexpr ImU32 rule = 0xff4e5050;
constexpr ImU32 note = staff_colours::grey;
// Kinds run from 0 to 9, and any value from 10 up is treated as no box.
constexpr uint8_t box_kinds = 10;

constexpr int save_id = 7800;
constexpr int undo_id = 7801;

// Whether the field is typed in this frame, keeping the shared active id up to date.
bool track_active(StaffState& staff, int id) {
    // IsItemActive speaks of the last ImGui item, so this must run straight after the field is
    // drawn.
    if (ImGui::IsItemActive()) {
        staff.staff_active_field = id;
        return true;
    }
    // Only the field that holds the id gives it up, as another may already have taken it.
    if (staff.staff_active_field == id) staff.staff_active_field = -1;
    return false;
}

}  // namespace

RewardsConfig* follow_staff_rewards(StaffState& staff, GlobalStaff& desk) {
    if (!staff.staff_rewards_asked) {
        desk.staff_request_rewards();
        staff.staff_rewards_asked = true;
    }
    // Any outcome but waiting counts as the answer, so waiting must be set by the time this runs
    // after a save; none would be taken as a refusal.
    if (staff.staff_rewards_saving && desk.staff_rewards_save != SaveOutcome::waiting) {
        // Only an accepted save lets the copy follow the service's again.
        const bool accepted = desk.staff_rewards_save == SaveOutcome::accepted;
        staff.staff_rewards_saving = false;
        staff.staff_rewards_refused = !accepted;
        if (accepted) staff.staff_rewards_dirty = false;
        desk.staff_rewards_save = SaveOutcome::none;
    }
    // After a refusal the dirty flag is still set, so the edits stay in the copy.
    if (desk.staff_rewards && (!staff.staff_rewards || !staff.staff_rewards_dirty)) {
        staff.staff_rewards = desk.staff_rewards;
    }
    // Points into staff_rewards, which the undo button in staff_save_bar resets, so fetch it anew
    // each frame and don't use it after the bar.
    return staff.staff_rewards ? &*staff.staff_rewards : nullptr;
}

RewardsConfig* staff_rewards_copy(ScreenContext& context) {
    return follow_staff_rewards(context.state.staff, context.session.staff);
}

// Roles compare by order, so any ranked above game_master pass too. Without a profile the answer
// is no.
bool may_edit_rewards(const ScreenContext& context) {
    return context.session.joined.has_profile && context.session.joined.profile.role >= ServerRole::game_master;
}

void staff_save_bar(ScreenContext& context, float left, float top, float right, bool may_edit) {
    StaffState& staff = context.state.staff;
    ui::kit::fill_rect({left, top - 6, right, top - 5}, rule);
    if (!may_edit) {
        ui::kit::text({left, top, right, top + 26},
                      "Only a Game Master can change these. What you see is what the server uses.", note,
                      ui::Align::left, false, 12);
        return;
    }
    const bool dirty = staff.staff_rewards_dirty;
    const bool saving = staff.staff_rewards_saving;
    // The button is drawn whether or not there is a copy, and the second test keeps an empty one
    // from being read.
    if (ui::kit::text_button(save_id, {right - 170, top, right, top + 26}, "Save to the server", dirty && !saving,
                             saving ? "Waiting for the server's answer" : "Every player's from now on") &&
        staff.staff_rewards) {
        context.session.staff.staff_save_rewards(*staff.staff_rewards);
        staff.staff_rewards_saving = true;
        staff.staff_rewards_refused = false;
    }
    if (ui::kit::text_button(undo_id, {right - 300, top, right - 176, top + 26}, "Undo changes", dirty && !saving,
                             "Back to what the server has")) {
        // With the flag and the copy cleared, follow_staff_rewards fills the copy again from what
        // the desk holds. Giving up the active field lets staff_date_field rewrite its text from
        // the restored value.
        staff.staff_rewards_dirty = false;
        staff.staff_rewards_refused = false;
        staff.staff_rewards.reset();
        staff.staff_active_field = -1;
        context.session.staff.staff_request_rewards();
    }
    const char* line = "As the server has them. Times are UTC.";
    ImU32 colour = note;
    if (saving) {
        line = "Saving...";
        colour = staff_colours::amber;
    } else if (staff.staff_rewards_refused) {
        line = "Not saved: the server did not take them. Your changes are still here.";
        colour = staff_colours::red;
    } else if (dirty) {
        line = "Changes not saved yet.";
        colour = staff_colours::amber;
    }
    ui::kit::text({left, top, right - 310, top + 26}, line, colour, ui::Align::left, false, 12);
}

// Rounds down: 172800 seconds are 2 days, 172799 are 47 h 59 min and 3599 are 59 min.
std::string format_duration(uint64_t seconds) {
    const auto whole = [](uint64_t value) { return static_cast<unsigned>(value); };
    if (seconds >= 172800) return eng::stringf("%u days", whole(seconds / 86400));
    if (seconds < 3600) return eng::stringf("%u min", whole(seconds / 60));
    return eng::stringf("%u h %u min", whole(seconds / 3600), whole(seconds % 3600 / 60));
}

bool staff_number_field(StaffState& staff, int id, Box box, uint32_t& value, uint32_t min, uint32_t max, bool enabled) {
    return ui::kit::number_field(id, box, staff.staff_field_texts[id], staff.staff_active_field, value, min, max,
                                 enabled);
}

bool staff_number_field(StaffState& staff, int id, float left, float top, float right, uint32_t& value, uint32_t min,
                        uint32_t max, bool enabled) {
    return staff_number_field(staff, id, {left, top, right, top + field_height}, value, min, max, enabled);
}

bool staff_date_field(StaffState& staff, int id, float left, float top, float right, uint64_t& time, bool enabled) {
    std::string& text = staff.staff_field_texts[id];
    // The text follows the value unless this field is being typed in, where rewriting it would
    // destroy a half-typed date.
    if (staff.staff_active_field != id) text = format_utc_minutes(time);
    // Judges the text as it was before this frame's typing, for the background colour only; the
    // value is parsed again below.
    const std::optional<uint64_t> typed = parse_date_time(text);
    ui::kit::edit_box(id, {left, top, right, top + field_height}, text, date_limit, "YYYY-MM-DD HH:MM", false, enabled,
                      typed ? staff_colours::field_back : bad_date_back, staff_colours::field_text);
    if (!track_active(staff, id)) return false;
    const std::optional<uint64_t> now_typed = parse_date_time(text);
    // An unreadable or unchanged date leaves the time as it was.
    if (!now_typed || *now_typed == time) return false;
    time = *now_typed;
    return true;
}

uint8_t step_box_kind(uint8_t box, int step, bool none_allowed) {
    if (none_allowed) {
        // None stands first in the ring.
        const int place = box >= box_kinds ? 0 : box + 1;
        // Place 0 is none, and places 1 to 10 are kinds 0 to 9. From kind 9 a step of 1 gives 11 %
        // 11 = 0, which is none; from none a step of -1 gives 10, which is kind 9. The ring's size
        // is added because % keeps the sign of a negative number.
        const int next = ((place + step) % (box_kinds + 1) + box_kinds + 1) % (box_kinds + 1);
        return next == 0 ? no_box : static_cast<uint8_t>(next - 1);
    }
    if (box >= box_kinds) return step > 0 ? 1 : box_kinds - 1;
    // Kind 0 with a step of -1 gives -1 + 10 = 9.
    return static_cast<uint8_t>(((box + step) % box_kinds + box_kinds) % box_kinds);
}

bool staff_box_picker(int id, float left, float top, float right, uint8_t& box, bool none_allowed, bool enabled) {
    // The bound is tested first, so box_info is asked only about kinds 0 to 9.
    const char* name = box >= box_kinds ? "None" : box_info(box).name;
    const int step = ui::kit::arrow_selector(id, {left, top, right, top + field_height}, name, enabled);
    if (step == 0) return false;
    box = step_box_kind(box, step, none_allowed);
    return true;
}

bool staff_name_picker(int id, float left, float top, float right, uint8_t& value, int count,
                       const char* (*name_of)(uint8_t), bool enabled) {
    const int step = ui::kit::arrow_selector(id, {left, top, right, top + field_height}, name_of(value), enabled);
    // A count of 0 must return here, before it divides below.
    if (step == 0 || count <= 0) return false;
    // Wraps both ways: with a count of 5, value 0 and a step of -1 give 4.
    value = static_cast<uint8_t>(((value + step) % count + count) % count);
    return true;
}

}  // namespace brn
