// The rewards configuration that the Events and Rewards tabs edit together: a working copy that follows the service's
// until the first change and keeps the changes until the service has taken them, the bar that saves it, and the small
// fields both tabs type into.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/StaffState.h"
#include "Game/Session/GlobalStaff.h"
#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn {

// The working copy, or null until the service has answered. Asks the service whenever the asked flag is clear.
RewardsConfig* follow_staff_rewards(StaffState& staff, GlobalStaff& desk);
RewardsConfig* staff_rewards_copy(ScreenContext& context);

// The service's clock: its time in the last answer, moved on by ours since it came; 0 before any answer.
uint64_t staff_server_time(const ScreenContext& context);

// The Game Master's right to change the configuration.
bool may_edit_rewards(const ScreenContext& context);

// Along the bottom of both editors.
void staff_save_bar(ScreenContext& context, float left, float top, float right, bool may_edit);

// "3 days" from two days up, "45 min" under an hour, else "2 h 5 min".
std::string format_duration(uint64_t seconds);

// Each answers true on the frame it changed the value. A number field is the kit's, keeping its text and the field
// being typed in with the panel.
bool staff_number_field(StaffState& staff, int id, ui::kit::Box box, uint32_t& value, uint32_t min, uint32_t max,
                        bool enabled);
bool staff_number_field(StaffState& staff, int id, float left, float top, float right, uint32_t& value, uint32_t min,
                        uint32_t max, bool enabled);
bool staff_date_field(StaffState& staff, int id, float left, float top, float right, uint64_t& time, bool enabled);
bool staff_box_picker(int id, float left, float top, float right, uint8_t& box, bool none_allowed, bool enabled);
bool staff_name_picker(int id, float left, float top, float right, uint8_t& value, int count,
                       const char* (*name_of)(uint8_t), bool enabled);

// The box picker's next kind: with none allowed a ring of None and 0-9, else of 0-9 alone.
uint8_t step_box_kind(uint8_t box, int step, bool none_allowed);

// The calendar's row of one event.
void draw_event_row(const std::vector<EventDef>& events, uint64_t now, int index, ui::kit::Box row);

}  // namespace brn
