// The Servers tab: every game server registered with the account service, for the service's own staff.
#include <algorithm>

#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Recordings/LocalRecordings.h"
#include "Game/Screens/Staff/ServerRules.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Screens/Staff/StaffRules.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using proto::StaffServer;
using ui::kit::Box;

constexpr float list_width = 458;
constexpr float column_indent = 470;
constexpr float row_height = 36;
// The step between control rows in the right-hand column, 24 of control and 8 of gap. The list's
// own rows use row_height.
constexpr float row_pitch = 32;
constexpr float control_height = 24;
constexpr int reason_limit = 200;

constexpr int refresh_id = 7700;
constexpr int list_id = 7701;
constexpr int reason_id = 7702;
constexpr int tier_pick_id = 7703;
constexpr int set_tier_id = 7704;
constexpr int broadcast_id = 7705;
constexpr int unlist_id = 7706;
constexpr int keep_open_id = 7707;
constexpr int close_later_id = 7708;
constexpr int key_id = 7709;
constexpr int close_id = 7710;

constexpr ImU32 grey = staff_colours::label;
constexpr ImU32 white = staff_colours::text;

// Draws one server on two lines: its id, name and badge, then its owner, address, player count and
// heartbeat. now is the service's time, to match the clock of last_beat.
void server_row(const StaffServer& server, uint64_t now, Box row) {
    const float top = row.top + 2;
    const bool in_service = server.state == StaffServer::State::open;
    const bool beating = server_beating(server, now);
    // State outranks the heartbeat: a closed or revoked server is red even if it still beats.
    // Among open ones, white means running and grey silent.
    const ImU32 title_colour = !in_service ? staff_colours::red : beating ? white : grey;
    ui::kit::text({row.left + 6, top, row.right - 150, top + 16},
                  eng::stringf("#%llu  %s", static_cast<unsigned long long>(server.id), server.name.c_str()),
                  title_colour, ui::Align::left, true, 12);
    const int tier = static_cast<int>(server.tier);
    // The tier is named only for an open server; for the others the reason it is out of service
    // takes its place.
    const char* badge = server.state == StaffServer::State::revoked ? "revoked"
                        : !in_service                               ? "closed"
                                                                    : server_tier_name(tier);
    // A tier the client does not know reads as the highest, in the colour of the ones between.
    const ImU32 badge_colour = !in_service ? staff_colours::red
                               : tier == 2 ? staff_colours::green
                               : tier == 0 ? grey
                                           : staff_colours::amber;
    ui::kit::text({row.right - 150, top, row.right - 6, top + 16}, badge, badge_colour, ui::Align::right, true, 11);
    std::string second;
    if (!server.owner.empty()) second += "by " + server.owner + "  -  ";
    second += server.address + "  -  " + std::to_string(server.players) + " on  -  ";
    if (beating) {
        second += "beating";
    } else if (server.last_beat != 0) {
        // Reached when the last beat is too old to count as running; a last_beat of 0 stands for a
        // server that has never sent one.
        second += "last beat " + date_text(server.last_beat);
    } else {
        second += "never beat";
    }
    ui::kit::text({row.left + 6, top + 16, row.right - 6, top + 31}, second, grey, ui::Align::left, false, 11);
}

// Draws the controls for the picked server. A press only calls the desk with the server's id and
// the reason; the server given here is const and stays as it was, so the screen shows a new state
// once the list itself brings it.
void server_actions(ScreenContext& context, StaffState& staff, const StaffServer& server, GlobalRole role, Box column) {
    GlobalStaff& desk = context.session.staff;
    const float left = column.left;
    const float right = column.right;
    ui::kit::section_title(left, column.top, right, server.name);
    float y = column.top + 24;
    // The note takes at most two lines, and everything below moves down by 36 to make room.
    if (!server.reach_note.empty()) {
        draw_wrapped_lines(left, y, right, server.reach_note, staff_colours::amber, 2);
        y += 36;
    }
    ui::kit::text({left, y, right, y + 18}, "Why (logged; players are told on a close)", grey, ui::Align::left, true,
                  12);
    y += 20;
    ui::kit::edit_box(reason_id, {left, y, right, y + control_height}, staff.staff_server_reason, reason_limit,
                      "a reason, or the line to broadcast", false, true, staff_colours::field_back,
                      staff_colours::field_text);
    // Trimmed once for all the actions below, so a reason of spaces alone counts as empty and
    // keeps Broadcast and Close off.
    const std::string reason(eng::trim_view(staff.staff_server_reason));
    y += row_pitch + 4;

    // Roles are compared by their order in the enum, so an admin also passes as a Game Master.
    // Reordering GlobalRole would change who may press what.
    const bool game_master = role >= GlobalRole::game_master;
    const bool admin = role >= GlobalRole::admin;
    const int step = ui::kit::arrow_selector(tier_pick_id, {left, y, left + 200, y + control_height},
                                             server_tier_name(staff.staff_tier_pick), game_master);
    // Called only for a real step, because step_tier_pick also clamps to the role's limit. With a
    // step of 0, a Game Master looking at an Official server would see the pick fall from 2 to 1
    // untouched.
    if (step != 0) staff.staff_tier_pick = step_tier_pick(staff.staff_tier_pick, step, role);
    const int tier = static_cast<int>(server.tier);
    // A click in the list sets the pick to the server's own tier, so this button starts off and
    // comes on once the pick differs.
    if (ui::kit::text_button(set_tier_id, {left + 208, y, right, y + control_height}, "Set tier",
                             game_master && staff.staff_tier_pick != tier,
                             "Unverified, Verified (GM), Official (Admin)")) {
        desk.global_staff_server(server.id, "tier", reason, static_cast<uint32_t>(staff.staff_tier_pick));
    }
    y += row_pitch;

    // Two columns with a gap of 6 between them: a width of 206 gives 100, 6 and 100.
    const float half = (right - left) / 2 - 3;
    const Box first{left, y, left + half, y + control_height};
    const Box second{right - half, y, right, y + control_height};
    // Here the reason is itself the line that players read, so there must be one.
    if (ui::kit::text_button(broadcast_id, first, "Broadcast the line", !reason.empty(),
                             "Shown on that server to everyone, with its next heartbeat")) {
        desk.global_staff_command(server.id, "broadcast", reason);
    }
    if (ui::kit::text_button(unlist_id, second, "Take off the list", true, "The server stops listing itself (EN-3)")) {
        desk.global_staff_command(server.id, "unlist", reason);
    }
    const auto next_row = [](Box box) { return Box{box.left, box.top + row_pitch, box.right, box.bottom + row_pitch}; };
    const Box third = next_row(first);
    const Box fourth = next_row(second);
    // This button and the next send the same keep_open action; the last number tells them apart, 1
    // to keep open and 0 to close later.
    if (ui::kit::text_button(keep_open_id, third, "Keep open past 60 days", game_master)) {
        desk.global_staff_server(server.id, "keep_open", reason, 1);
    }
    if (ui::kit::text_button(close_later_id, fourth, "Close after 60 days", game_master)) {
        desk.global_staff_server(server.id, "keep_open", reason, 0);
    }
    const Box fifth = next_row(third);
    const Box sixth = next_row(fourth);
    // One place and one id serve both key buttons, and the state picks which is drawn. A closed
    // server gets Revoke, switched off, since only an open one can be revoked.
    if (server.state == StaffServer::State::revoked) {
        if (ui::kit::text_button(key_id, fifth, "Restore its key", admin)) {
            desk.global_staff_server(server.id, "restore", reason, 0);
        }
    } else if (ui::kit::text_button(key_id, fifth, "Revoke its key", admin && server.state == StaffServer::State::open,
                                    "No tickets, no listing, no reports (EN-2)")) {
        desk.global_staff_server(server.id, "revoke", reason, 0);
    }
    // A revoked server can still be closed; one already closed cannot be closed again.
    const bool may_close = game_master && server.state != StaffServer::State::closed && !reason.empty();
    if (two_step_button(context, close_id, sixth, "Close the server", "Sure? Close it", may_close,
                        reason.empty() ? "Say why first: its players are told"
                                       : "For good: its custom items and capsules are refunded (MN-6)")) {
        desk.global_staff_server(server.id, "close", reason, 0);
    }
}

}  // namespace

// Asks for the list when needed, draws it on the left and the picked server's actions on the
// right. The click is handled before the right side looks up its server, so a new pick shows in
// the same frame.
void servers_tab(ScreenContext& context, Box area) {
    StaffState& staff = context.state.staff;
    const GlobalRole role = staff_roles(context.session).global_role;
    if (role == GlobalRole::player) {
        ui::kit::text({area.left, area.top + 70, area.right, area.top + 90}, "Brannoch Staff see every server here.",
                      grey, ui::Align::centre, true, 12);
        return;
    }
    GlobalStaff& desk = context.session.staff;
    // The flag keeps the request from going out every frame. Refresh clears it after this test, so
    // the new request leaves on the next frame.
    if (!staff.staff_list_asked) {
        desk.global_staff_servers();
        staff.staff_list_asked = true;
    }
    if (ui::kit::text_button(refresh_id, {area.right - 90, area.top, area.right, area.top + 20}, "Refresh")) {
        staff.staff_list_asked = false;
    }
    // A named object and not a temporary, so the conditional below yields a reference; with a
    // temporary it would copy the whole list each frame.
    static const std::vector<StaffServer> none;
    const std::vector<StaffServer>& servers = desk.staff_servers ? *desk.staff_servers : none;
    ui::kit::text({area.left, area.top, area.left + 300, area.top + 20},
                  eng::stringf("%zu servers registered", servers.size()), grey, ui::Align::left, true, 12);

    const uint64_t now = context.session.status.service_time();
    // The pick is kept as an id and its row is found anew each frame, so it stays on the same
    // server when a new list has another order. An id not in the list highlights no row.
    const auto picked = std::ranges::find(servers, staff.staff_server, &StaffServer::id);
    const Box list{area.left, area.top + 26, area.left + list_width, area.bottom};
    const int clicked =
        ui::kit::row_list(list_id, list, static_cast<int>(servers.size()), row_height,
                          picked == servers.end() ? -1 : static_cast<int>(picked - servers.begin()),
                          [&](int index, Box row, bool, bool) { server_row(servers[index], now, row); });
    if (clicked >= 0) {
        staff.staff_server = servers[clicked].id;
        staff.staff_tier_pick = static_cast<int>(servers[clicked].tier);
    }
    // An empty list has two meanings: with an answer there are no servers, and without one the
    // service is still being asked.
    if (servers.empty()) {
        ui::kit::text({list.left, list.top + 50, list.right, list.top + 70},
                      desk.staff_servers ? "No servers." : "Asking Ploverkin...", grey, ui::Align::centre, true, 12);
    }

    const Box column{area.left + column_indent, area.top + 26, area.right, area.bottom};
    // Searched again, because the click above may have changed the pick since picked was found.
    const auto shown = std::ranges::find(servers, staff.staff_server, &StaffServer::id);
    if (shown == servers.end()) {
        ui::kit::text({column.left, area.top + 60, column.right, area.top + 80}, "Pick a server.", grey,
                      ui::Align::centre, true, 12);
        return;
    }
    // A copy: an answer may replace the list.
    const StaffServer server = *shown;  // NOLINT(performance-unnecessary-copy-initialization)
    server_actions(context, staff, server, role, column);
}

}  // namespace brn
