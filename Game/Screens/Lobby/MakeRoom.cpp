/*
 * Draws the form for a new room and the password prompt for a locked one, both rebuilt on each
 * frame from LobbyScreensState. The form edits state.new_room: it first brings the mode within the
 * allowed ones, then lists the maps for that mode, and then draws the sections that change the
 * rest. A change of map goes through MapChooser, which also sets the time of day until the player
 * picks one. Confirming normalizes the settings and passes them to create_room, while the prompt
 * passes its password to join_room with the room number stored by the lobby list.
 */
#include "Game/Screens/Lobby/MakeRoom.h"

#include <imgui.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <utility>

#include "Common/Rules/MapCaps.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/RoomSettings.h"
#include "Engine/Core/Text.h"
#include "Game/Client/MapList.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/Words.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Widgets.h"

namespace brn {
namespace {

using ui::kit::Box;

// Boxes are left, top, right, bottom in layout units. The other boxes here lie inside this one, so
// moving the window means moving them all.
constexpr Box window_box = {187, 112, 837, 652};
constexpr Box map_box = {199, 154, 469, 334};
constexpr Box map_picture_box = {201, 156, 467, 332};
// Lies over the lower edge of the map picture, so it has to be drawn after it.
constexpr Box daytime_box = {203, 312, 465, 330};
constexpr Box map_selector = {199, 340, 469, 359};
constexpr Box mission_label = {199, 362, 280, 380};
constexpr Box mission_text = {262, 362, 469, 380};
constexpr Box map_list = {199, 384, 469, 592};
constexpr Box mission_box = {489, 440, 825, 592};
constexpr Box confirm_box = {434, 602, 507, 643};
constexpr Box cancel_box = {517, 602, 590, 643};

constexpr float label_left = 489;
constexpr float label_right = 578;
constexpr float field_right = 825;
constexpr Box time_of_day_label = {label_left, 326, label_right, 344};  // a unit shorter than the rows above

constexpr ImU32 label_colour = ui::rgb(0xCECEC8);
constexpr ImU32 disabled_colour = ui::rgb(0x80807A);
constexpr ImU32 lime = ui::rgb(0xCAE450);
constexpr ImU32 body_colour = ui::rgb(0xE6E6E2);
constexpr ImU32 attack_colour = ui::rgb(0xEC6E5A);
constexpr ImU32 defend_colour = ui::rgb(0x6E96FF);
constexpr ImU32 night_tint = ui::rgb(0x6076B2);
constexpr ImU32 night_text = ui::rgb(0xAABEFF);
constexpr ImU32 day_text = ui::rgb(0xFFDE82);

// Both limits are even, so a team room that moves in steps of two always ends on equal sides.
constexpr int lowest_players = 2;
constexpr int highest_players = 16;
constexpr int longest_minutes = 30;
constexpr int longest_title = 30;  // characters, within the room message's bytes
constexpr size_t longest_password = 16;
constexpr float text_block_size = 12;

// These two names stand in the map list for a random choice, not for one particular map, so they
// have no mission of their own.
bool is_random_map(const std::string& name) {
    return name == "allrandom" || name == "hotrandom";
}

Box row_box(float top, float left, float right) {
    return {left, top, right, top + 19};
}

void label(float top, std::string_view text, ImU32 colour = label_colour) {
    ui::kit::text(row_box(top, label_left, label_right), text, colour, ui::Align::left, true, 12);
}

// Does nothing when the mode is allowed already, or when no known mode is, since there would be
// nothing to switch to.
void keep_mode_allowed(proto::RoomSettings& room, uint16_t allowed) {
    allowed &= all_modes;
    if (allowed == 0 || (allowed & mode_bit(room.mode)) != 0) return;
    // The lowest set bit gives the new mode, as a mode's value is its bit position: allowed bits
    // 0110 give mode 1. The zero case has to be gone by now, because countr_zero would return 16
    // for it.
    room.mode = static_cast<GameMode>(std::countr_zero(allowed));
    room.no_sniper = false;
    const ModeInfo& mode = mode_info(room.mode);
    room.goal = mode.goal_default;
    room.minutes = mode.default_minutes;
    // Teams need an even number: 7 players become 8. The highest count is even, so rounding up
    // cannot pass it.
    if (mode.team && room.players % 2 != 0) ++room.players;
}

void game_section(ScreenContext& context, proto::RoomSettings& room, LobbyScreensState& state) {
    ui::kit::section_title(label_left, 208, field_right, "GAME");
    const uint16_t allowed = context.session.lobby.allowed_modes();
    const ModeInfo& mode = mode_info(room.mode);
    char text[48];

    label(228, "Game type");
    // A selector returns 0 when it wasn't used and otherwise the direction. step_mode gets the
    // allowed modes as well, so that stepping can keep to them.
    if (const int step = ui::kit::arrow_selector(5, row_box(228, label_right, field_right), room_mode_title(room)))
        room.step_mode(step, allowed);

    // A highest goal of 0 marks a mode without a goal: the row then shows "-" and its selector is
    // disabled.
    const bool has_goal = mode.goal_max != 0;
    label(252, has_goal && mode.goal_label ? mode.goal_label : "Win condition");
    if (const int step = ui::kit::arrow_selector(6, row_box(252, label_right, field_right),
                                                 goal_label(room.mode, room.goal), has_goal))
        room.goal = static_cast<uint8_t>(stepped_goal(room.goal, step, mode.goal_min, mode.goal_max, mode.goal_step));

    label(276, mode.rounds ? "Round time" : "Time");
    std::snprintf(text, sizeof text, "%u MIN", room.minutes);
    // Stepping stops at 1 and at 30 minutes and does not wrap round.
    if (const int step = ui::kit::arrow_selector(7, row_box(276, label_right, field_right), text))
        room.minutes = static_cast<uint8_t>(std::clamp(room.minutes + step, 1, longest_minutes));

    label(300, "Players");
    // The count is stored as a total in both cases; 8 players read "4 vs 4" in a team mode and "8
    // players" otherwise.
    if (mode.team) {
        std::snprintf(text, sizeof text, "%u vs %u", room.players / 2, room.players / 2);
    } else {
        std::snprintf(text, sizeof text, "%u players", room.players);
    }
    if (const int step = ui::kit::arrow_selector(8, row_box(300, label_right, field_right), text))
        room.players = static_cast<uint8_t>(stepped_players(room.players, step, mode.team));

    ui::kit::text(time_of_day_label, "Time of day", label_colour, ui::Align::left, true, 12);
    const bool horror = is_horror_map(room.map);
    // The first index tells whether the map was made dark, the second is the time of day. This
    // relies on day being 0 and night 1, as the cast in the loop does.
    const char* hints[2][2] = {{"The map as it was made: daylight", "Moonlight"},
                               {"Daylight over the map's night", "The map as it was made: night"}};
    for (int k = 0; k < 2; ++k) {
        const auto time = static_cast<TimeOfDay>(k);
        if (ui::kit::radio(9 + k, 582.0f + 84 * k, 326, daytime_name(time), room.time_of_day == time, true,
                           hints[horror][k])) {
            room.time_of_day = time;
            // From now on a change of map leaves the time of day alone.
            state.time_chosen = true;
        }
    }
}

void options_section(proto::RoomSettings& room) {
    ui::kit::section_title(label_left, 352, field_right, "OPTIONS");
    const bool team = mode_info(room.mode).team;
    ui::kit::checkbox(20, 495, 372, "3rd person view (Q)", &room.third_person, true,
                      "Q switches to a camera behind your soldier");
    ui::kit::checkbox(21, 662, 372, "Join in progress", &room.join_in_progress, true,
                      "Others may join once the game has started");
    ui::kit::checkbox(22, 495, 394, "Observer seats", &room.observer_seats, true,
                      "Spectators may watch from the observer seats");
    // Balancing means something only with two sides, so the box is disabled in other modes while
    // its value is kept.
    ui::kit::checkbox(23, 662, 394, "Balance the teams", &room.balance_teams, team,
                      "New arrivals join the smaller side");
}

// The text comes from the first source that has one: the mode's own description, then the attack
// and defend lines of the map, then general lines for the map's kind of mission.
void mission_section(ScreenContext& context, const proto::RoomSettings& room) {
    ui::kit::section_title(label_left, 420, field_right, "MISSION");
    ui::kit::dark_box(mission_box);
    constexpr float left = 495;
    constexpr float right = 819;
    float y = 446;
    if (const char* description = mode_description(room.mode)) {
        y = text_block(left, y, right, mode_info(room.mode).name, lime);
        text_block(left, y, right, description, body_colour);
        return;
    }
    const qv::MapName* names = context.maps.find_map(room.map);
    std::string attack;
    std::string defend;
    if (names && !names->attack.empty()) {
        attack = names->attack;
        defend = names->defend;
    } else {
        const MissionKind kind = is_random_map(room.map) ? MissionKind::none : context.maps.map_mission(room.map);
        attack = mode_goal_attack(kind);
        defend = mode_goal_defend(kind);
    }
    // Each block returns where the next one starts, so longer wrapped text pushes the rest down.
    // The extra 4 units separate the two sides.
    y = text_block(left, y, right, "Attack", attack_colour);
    y = text_block(left, y, right, attack, body_colour) + 4;
    y = text_block(left, y, right, "Defend", defend_colour);
    text_block(left, y, right, defend, body_colour);
}

}  // namespace

void MapChooser::select(int step) {
    const int count = static_cast<int>(maps.size());
    if (count == 0) return;
    // Takes the wanted index, which may lie one step outside the list, and wraps it. With 5 maps,
    // -1 gives (5 - 1) % 5 = 4 and 5 gives 10 % 5 = 0. The empty list has to be ruled out first,
    // or this would divide by zero.
    index = (count + step) % count;
    settings.map = maps[index];
    if (!state.time_chosen) settings.time_of_day = is_horror_map(settings.map) ? TimeOfDay::night : TimeOfDay::day;
}

// Prefers a named map over a random choice, but takes the last entry whatever it is: "allrandom",
// "hotrandom" gives 1. Only an empty list gives -1.
int first_real_map(const std::vector<std::string>& maps) {
    for (size_t i = 0; i < maps.size(); ++i) {
        if (!is_random_map(maps[i]) || i + 1 == maps.size()) return static_cast<int>(i);
    }
    return -1;
}

float text_block(float x0, float y, float x1, std::string_view text, unsigned colour) {
    if (text.empty()) return y;
    ImFont* font = ui::font_tahoma_bold();
    const float size = ui::kit::scale_y(text_block_size);
    const float wrap = ui::kit::scale_x(x1 - x0);
    const ImVec2 measured = font->CalcTextSizeA(size, FLT_MAX, wrap, text.data(), text.data() + text.size());
    ui::add_text(ImGui::GetWindowDrawList(), font, size, ui::kit::to_screen(x0, y), colour, text, wrap);
    // The measured height is in pixels and is turned back into layout units. At a scale of 1.5,
    // text 36 pixels high takes 24 units, so a block at 446 returns 473 with the gap of 3. Empty
    // text draws nothing and returns y unchanged.
    return y + measured.y / ui::kit::scale_y(1) + 3;
}

// Teams grow by one soldier on each side: a step up from 8 gives 10. At the ends the count stays
// put, so 16 remains 16 and 2 remains 2.
int stepped_players(int players, int step, bool team) {
    return std::clamp(players + (team ? 2 * step : step), lowest_players, highest_players);
}

int stepped_goal(int goal, int step, int lowest, int highest, int goal_step) {
    // A goal step of 0 counts as 1, so the selector still moves. With a step of 10 and limits 10
    // to 100, one step down from 50 gives 40, and from 10 it stays at 10. The lowest value must
    // not exceed the highest, as clamp requires.
    return std::clamp(goal + step * std::max(goal_step, 1), lowest, highest);
}

std::string goal_label(GameMode mode, unsigned goal) {
    const ModeInfo& info = mode_info(mode);
    if (info.goal_max == 0) return "-";
    if (info.rounds) return eng::stringf("%u WIN", goal);
    // The upper-case text is a temporary that lives until the end of this statement, long enough
    // for the formatting. A mode without a label shows the bare number and a space.
    return eng::stringf("%u %s", goal, upper_case(info.goal_label ? info.goal_label : "").c_str());
}

void make_room_window(ScreenContext& context) {
    Session& session = context.session;
    LobbyScreensState& state = context.state.lobby;
    proto::RoomSettings& room = state.new_room;
    if (!ui::kit::begin_window("Make Room", window_box, "NEW ROOM", &state.make_room_open)) {
        state.make_room_open = false;
        return;
    }
    // Has to run before the maps are listed, because the list depends on the mode.
    keep_mode_allowed(room, session.lobby.allowed_modes());

    const std::vector<std::string> maps = context.maps.maps_for_mode(room.mode);
    std::vector<std::string> titles;
    for (const std::string& map : maps) {
        titles.push_back(context.maps.map_title(map));
    }
    const auto found = std::find(maps.begin(), maps.end(), room.map);
    int index = found == maps.end() ? -1 : static_cast<int>(found - maps.begin());
    MapChooser chooser{maps, index, room, state};
    // The room's map may be missing from the list, for instance after a change of mode. The
    // chooser then takes the first real map instead; with no maps the index stays -1, and the
    // picture and the confirm button depend on it.
    if (index < 0 && !maps.empty()) chooser.select(first_real_map(maps));

    ui::kit::section_title(199, 134, 469, "MAP");
    ui::kit::dark_box(map_box);
    if (index >= 0) {
        // The bluish tint suggests night on a picture taken by day. Maps made dark are shown
        // untinted.
        const bool night_tinted = room.time_of_day == TimeOfDay::night && !is_horror_map(room.map);
        ui::kit::image(context.images.map_picture(room.map), map_picture_box, night_tinted ? night_tint : ui::white());
        const bool night = room.time_of_day == TimeOfDay::night;
        ui::kit::text(daytime_box, daytime_name(room.time_of_day), night ? night_text : day_text, ui::Align::right);
    }
    if (const int step = ui::kit::arrow_selector(1, map_selector, index >= 0 ? titles[index] : "-", maps.size() > 1))
        chooser.select(index + step);
    if (index >= 0) {
        const qv::MapName* names = context.maps.find_map(room.map);
        if (names && !names->mission.empty()) {
            ui::kit::text(mission_label, "Mission :", label_colour);
            // The box holds one line.
            ui::kit::text(mission_text, names->mission.substr(0, names->mission.find('\n')), lime);
        }
    }
    // Titles were built in the order of the maps, so a picked row is also the index of its map.
    const int picked = ui::kit::pick_list(2, map_list, titles, index);
    if (picked >= 0) chooser.select(picked);

    ui::kit::section_title(label_left, 134, field_right, "ROOM");
    label(154, "Room name");
    const bool entered =
        ui::kit::edit_box(3, row_box(154, label_right, field_right), room.title, static_cast<int>(max_room_title),
                          "a name for the room", false, true, ui::black(0xAA), ui::white(), longest_title);
    const bool may_lock = session.joined.profile.role >= ServerRole::game_master;
    label(178, "Password", may_lock ? label_colour : disabled_colour);
    // Cleared on each frame for players below game_master, so the settings they send carry no
    // password.
    if (!may_lock) room.password.clear();
    const Box password_box = row_box(178, label_right, field_right);
    ui::kit::edit_box(4, password_box, room.password, static_cast<int>(longest_password),
                      may_lock ? "none: an open room" : "staff only", true, may_lock, ui::black(0xAA), ui::white());
    bool hovered = false;
    // The disabled box gets a region of its own to notice the mouse and explain why it can't be
    // used.
    if (!may_lock) {
        ui::kit::hit_region(40, password_box, &hovered);
        if (hovered) ui::kit::hint("Only staff can lock a room with a password.");
    }

    game_section(context, room, state);
    options_section(room);
    mission_section(context, room);

    // The map of the settings may suit no longer: only a map of the list makes a room.
    const bool has_map = index >= 0;
    // The button comes first in the condition because calling it also draws it; with the Enter
    // test in front, it would be skipped on the frame in which Enter is pressed.
    const bool make =
        ui::kit::sprite_button(30, "confirm_1", confirm_box, has_map, "Make the room") || (entered && has_map);
    const bool cancel = ui::kit::sprite_button(31, "cancel_1", cancel_box, true);
    if (make) {
        // The settings are normalized just before sending, after all the controls of this frame
        // have had their say.
        room.normalize();
        session.lobby.create_room(room);
    }
    // Either way the window closes, but end_window below still has to run to match begin_window.
    if (make || cancel) {
        state.make_room_open = false;
        ui::kit::close_window();
    }
    ui::kit::end_window();
}

void room_password_dialog(ScreenContext& context) {
    LobbyScreensState& state = context.state.lobby;
    constexpr const char* modal = "Room password";
    // Opened here rather than where the room was chosen: a popup opened inside the lobby's window would be named in
    // that window, and this one is drawn after it. Once it is open, whatever closes it closes the dialog.
    if (std::exchange(state.room_password_asked, false)) ui::open_modal(modal);
    // Dismissing the popup by other means ends up here and clears the flag, so the lobby stops
    // calling the dialog. end_modal belongs only to a begin_modal that returned true.
    if (!ui::begin_modal(modal, "ROOM PASSWORD", 420, 220)) {
        state.room_password_open = false;
        return;
    }
    ImGui::TextUnformatted("This room is locked.");
    const bool entered =
        ui::input_text("##rpw", "password", state.room_password, 388, true, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::Dummy({0, ui::scaled(10)});
    // Enter in the field works like the button, which is tested first so that it is drawn in
    // either case. The password is passed on before it is cleared.
    if (ui::button("Join", 180, 42, ui::ButtonStyle::gold) || entered) {
        context.session.lobby.join_room(state.password_room, state.room_password, false);
        state.room_password_open = false;
        state.room_password.clear();
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ui::button("Cancel", 180, 42, ui::ButtonStyle::plain)) {
        state.room_password_open = false;
        ImGui::CloseCurrentPopup();
    }
    ui::end_modal();
}

}  // namespace brn
