// What decides the staff panel's frame: the player's roles, the tabs they show, the shared two-step clock, and the
// small texts the tabs share. Nothing here draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Roles.h"
#include "Game/Screens/Context/StaffState.h"

namespace brn {

class Session;

struct StaffRoles {
    ServerRole server_role = ServerRole::player;
    GlobalRole global_role = GlobalRole::player;  // the higher of the profile's and the service's own
    ServerRole staff_level = ServerRole::player;  // what the server lets him do here; player means no staff
    bool may_edit_channels = false;
    bool may_edit_games = false;
};

StaffRoles staff_roles(const Session& session);

// In the order the tab row shows them; Reports, Accounts and Recordings always.
std::vector<StaffTab> shown_staff_tabs(const StaffRoles& roles);
const char* staff_tab_label(StaffTab tab);
// Each tab's width in layout units when this many are shown.
float staff_tab_width(size_t shown);
std::string staff_title(const StaffRoles& roles);

// Switches the shown tab and forgets what the old one had loaded; unsaved rewards edits stay.
void switch_staff_tab(StaffState& staff, StaffTab tab);

// What an account is called in a staff request: at the service "#42 ann" is the number 42.
std::string staff_account_key(std::string_view label, bool every_server);

// An account field's edit as the value box gives it.
struct FieldEdit {
    uint32_t value = 0;
    std::string text;
};
// Grants take "what days" (or "what how-many"); `number_row` reads the whole box as the value.
FieldEdit staff_field_edit(proto::AccountField field, bool number_row, std::string_view typed);

// "3d 4h", "2h 5m" or "4m 09s".
std::string format_span(uint64_t seconds);

// Cuts a text into lines of at most (right - left) / 6.5 characters (10 at least), at a space where there is one.
std::vector<std::string_view> wrap_by_characters(std::string_view text, float left, float right);

}  // namespace brn
