// The Games tab: which game types and maps the server plays, for its Game Masters.
#include <algorithm>
#include <bit>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Names.h"
#include "Engine/Core/Text.h"
#include "Game/Client/MapList.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Staff/GameEdits.h"
#include "Game/Screens/Staff/StaffLook.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Hints.h"
#include "Game/Ui/Kit/Lists.h"
#include "Game/Ui/Kit/Text.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr float modes_width = 300;
constexpr float mode_pitch = 24;
constexpr float row_height = 26;
// The lowest game_mode_count bits; with 5 types it would be 31. Higher bits stand for no game
// type.
constexpr uint16_t every_mode = (1u << game_mode_count) - 1;
constexpr int filter_limit = 32;

// Each game type's checkbox takes mode_id plus its number, so more than 20 types would run into
// modes_on_id.
constexpr int mode_id = 7500;
constexpr int modes_on_id = 7520;
constexpr int filter_id = 7521;
constexpr int maps_on_id = 7522;
constexpr int map_list_id = 7523;
constexpr int save_id = 7524;
constexpr int revert_id = 7525;

constexpr ImU32 grey = staff_colours::label;
constexpr ImU32 white = staff_colours::text;

// Masks out the bits that stand for no game type, so a stray one can't lower the count: with 5
// types and modes_off 0x45, the masked 0x05 has two bits and 3 are played. The cast is needed
// because popcount takes only unsigned types and & yields int.
int modes_played(uint16_t modes_off) {
    return game_mode_count - std::popcount(static_cast<uint16_t>(modes_off & every_mode));
}

// Replaces the working copy with the lobby's config and rebuilds the map list. Unsaved edits are
// lost, so games_tab runs it only while staff_games_loaded is unset.
void load(ScreenContext& context, StaffState& staff) {
    staff.staff_games = context.session.lobby.games;
    staff.staff_all_maps.clear();
    for (std::string& name : context.maps.all_maps()) {
        // Names that is_random_map accepts get no row, and a name met twice gets one.
        if (!is_random_map(name) && std::ranges::find(staff.staff_all_maps, name) == staff.staff_all_maps.end()) {
            staff.staff_all_maps.push_back(std::move(name));
        }
    }
    staff.staff_games_loaded = true;
}

void mode_column(GamesConfig& working, Box area) {
    const float right = area.left + modes_width;
    // Counted once before the loop, so every checkbox of this frame judges by the same number.
    const int played = modes_played(working.modes_off);
    ui::kit::section_title(area.left, area.top, right - 12,
                           eng::stringf("GAME TYPES  %d of %d played", played, game_mode_count));
    float y = area.top + 26;
    for (int number = 0; number < game_mode_count; ++number) {
        const auto mode = static_cast<GameMode>(number);
        const uint16_t bit = mode_bit(mode);
        bool on = (working.modes_off & bit) == 0;
        // The last game type still on can't be unticked. With two on, either can be, and the other
        // locks on the next frame.
        const bool only_one = on && played == 1;
        if (ui::kit::checkbox(mode_id + number, area.left + 4, y, mode_info(mode).name, &on, !only_one,
                              only_one ? "A server plays at least one game type" : nullptr)) {
            // The mask holds what is off, so ticking clears the bit and unticking sets it: with
            // modes_off 6 and bit 2, ticking gives 4.
            working.modes_off = static_cast<uint16_t>(on ? working.modes_off & ~bit : working.modes_off | bit);
        }
        y += mode_pitch;
    }
    y += 8;
    // Goes by the raw mask and not by the count, so stray bits enable the button too and are
    // cleared by it.
    if (ui::kit::text_button(modes_on_id, {area.left, y, area.left + 90, y + 24}, "All on", working.modes_off != 0)) {
        working.modes_off = 0;
    }
    y += 36;
    draw_wrapped_lines(area.left, y, right - 12,
                       "Switched off: no room is made with it, changed to it or started with it. A room that already "
                       "has it picks another before it starts.",
                       grey, 4);
    draw_wrapped_lines(area.left, y + 76, right - 12,
                       "A map switched off is never chosen or drawn at random; a room that had it draws another when "
                       "it starts.",
                       grey, 4);
}

// Draws the heading, the filter and the rows, then applies a click. The rows are gathered anew
// each frame, while the heading counts the whole list and not just what the filter leaves.
void map_column(ScreenContext& context, StaffState& staff, Box area) {
    GamesConfig& working = staff.staff_games;
    const float left = area.left + modes_width;
    const int on_count = static_cast<int>(
        std::ranges::count_if(staff.staff_all_maps, [&](const std::string& name) { return working.map_on(name); }));
    ui::kit::section_title(left, area.top, area.right,
                           eng::stringf("MAPS  %d of %zu played", on_count, staff.staff_all_maps.size()));
    const float find_top = area.top + 24;
    ui::kit::text({left, find_top, left + 44, find_top + 22}, "Find", grey, ui::Align::left, true, 12);
    ui::kit::edit_box(filter_id, {area.left + 344, find_top, area.right - 130, find_top + 22}, staff.staff_map_filter,
                      filter_limit, "a map's name or id", false, true, staff_colours::field_back,
                      staff_colours::field_text);
    if (ui::kit::text_button(maps_on_id, {area.right - 124, find_top, area.right, find_top + 22}, "All on",
                             !working.maps_off.empty())) {
        working.maps_off.clear();
    }

    const std::string filter = eng::lower_ascii(eng::trim_view(staff.staff_map_filter));
    // The two lists run in step: titles[i] belongs to *shown[i]. The pointers go into
    // staff_all_maps, which must not grow or shrink until the click below is handled.
    std::vector<const std::string*> shown;
    std::vector<std::string> titles;
    for (const std::string& name : staff.staff_all_maps) {
        std::string title = context.maps.map_title(name);
        if (!map_matches(name, title, filter)) continue;
        shown.push_back(&name);
        titles.push_back(std::move(title));
    }
    // Ends 40 above the bottom to leave room for the buttons, which games_tab draws from 32 above
    // it.
    const Box list{left, area.top + 52, area.right, area.bottom - 40};
    const int clicked = ui::kit::row_list(
        map_list_id, list, static_cast<int>(shown.size()), row_height, -1, [&](int index, Box row, bool hovered, bool) {
            const bool on = working.map_on(*shown[index]);
            ui::kit::text({row.left + 8, row.top, row.left + 260, row.bottom}, titles[index], on ? white : grey,
                          ui::Align::left, true, 12);
            ui::kit::text({row.left + 264, row.top, row.right - 70, row.bottom}, *shown[index], grey, ui::Align::left,
                          false, 11);
            ui::kit::text({row.right - 66, row.top, row.right - 6, row.bottom}, on ? "ON" : "OFF",
                          on ? staff_colours::green : staff_colours::red, ui::Align::right, true, 12);
            if (hovered) ui::kit::hint(on ? "Click: switch it off" : "Click: switch it on");
        });
    // The index counts filtered rows, so it is looked up in shown. The name lives in
    // staff_all_maps and not in maps_off, so switch_map can erase from maps_off while still
    // comparing with it.
    if (clicked >= 0) switch_map(working, *shown[clicked]);
    if (shown.empty()) {
        ui::kit::text({left, area.top + 80, area.right, area.top + 100},
                      staff.staff_all_maps.empty() ? "No maps read." : "No map by that name.", grey, ui::Align::centre,
                      true, 12);
    }
}

}  // namespace

// Runs in a fixed order: check the right to edit, load once, complete the map list, edit through
// the two columns, then offer Save and Revert for the result.
void games_tab(ScreenContext& context, Box area) {
    StaffState& staff = context.state.staff;
    Lobby& lobby = context.session.lobby;
    if (!lobby.may_edit_games) {
        ui::kit::text({area.left, area.top + 70, area.right, area.top + 90},
                      "This server's Game Masters choose what it plays.", grey, ui::Align::centre, false, 12);
        return;
    }
    if (!staff.staff_games_loaded) load(context, staff);
    // Repeated every frame because the config can change after loading, as by Revert, and bring
    // names that the list lacks.
    list_maps_off(staff.staff_all_maps, staff.staff_games);
    mode_column(staff.staff_games, area);
    map_column(context, staff, area);

    // Taken after the columns, so a click made in this frame already counts.
    const bool differs = games_differ(staff.staff_games, lobby.games);
    const float y = area.bottom - 32;
    // The count also holds back a config that came from the lobby with every game type off, which
    // the checkboxes can't prevent.
    if (ui::kit::text_button(save_id, {area.right - 110, y, area.right, y + 26}, "Save",
                             differs && modes_played(staff.staff_games.modes_off) > 0,
                             "Everyone on this server sees the change at once")) {
        // The working copy is kept as it is, and the notice below lasts until games_differ finds
        // lobby.games in agreement with it.
        lobby.edit_games(staff.staff_games);
    }
    if (ui::kit::text_button(revert_id, {area.right - 220, y, area.right - 116, y + 26}, "Revert", differs)) {
        staff.staff_games = lobby.games;
    }
    if (differs) {
        ui::kit::text({area.left + modes_width, y, area.right - 230, y + 26}, "Not saved yet.", staff_colours::amber,
                      ui::Align::left, true, 12);
    }
}

}  // namespace brn
