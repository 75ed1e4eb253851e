/*
 * Walks through a change to the games on offer: a configuration is built locally, sent to the
 * server with edit_games, and read back from session.lobby.games, which the later checks use. Each
 * step lets some time pass on the run's clock before it hands over to the next, so that the screen
 * can be photographed and the answer can arrive. The steps depend on their order: saved() fills in
 * the form that make_room() examines, and make_room() sends the empty configuration that back()
 * confirms.
 */
#include "Game/Autotest/GameTypeSteps.h"

#include <algorithm>
#include <bit>

#include "Game/App/App.h"
#include "Game/Screens/Staff/StaffRules.h"

namespace brn {
namespace {

// Horror Mode, Horror Mode 2 and Pirate Mode.
constexpr uint16_t modes_switched_off =
    mode_bit(GameMode::horror) | mode_bit(GameMode::horror2) | mode_bit(GameMode::pirate);
constexpr const char* map_switched_off = "killhouse";

GamesConfig games_change() {
    GamesConfig change;
    change.modes_off = modes_switched_off;
    change.maps_off = {map_switched_off};
    return change;
}

// A set bit means a mode is off, so the clear bits are counted: for modes_switched_off the result
// is game_mode_count less three.
int modes_played(uint16_t modes_off) {
    int played = 0;
    for (int mode = 0; mode < game_mode_count; ++mode)
        played += (modes_off & mode_bit(static_cast<GameMode>(mode))) == 0;
    return played;
}

}  // namespace

bool GameTypeSteps::run_step() {
    switch (run_.step) {
        case Step::games: open_tab(); break;
        case Step::games_changed: change(); break;
        case Step::games_saved: saved(); break;
        case Step::games_make_room: make_room(); break;
        case Step::games_back: back(); break;
        default: return false;
    }
    return true;
}

void GameTypeSteps::open_tab() {
    StaffState& staff = run_.app.state.staff;
    if (run_.entered) {
        staff.staff_open = true;
        staff.staff_tab = StaffTab::games;
        staff.staff_list_asked = false;
    }
    if (run_.t <= 1.2) return;
    run_.shot("G1_games_tab");
    const std::vector<StaffTab> tabs = shown_staff_tabs(staff_roles(run_.app.session));
    const bool offered = std::ranges::find(tabs, StaffTab::games) != tabs.end();
    run_.check(offered, Severity::noted, "games: the tab is %s", offered ? "offered" : "not offered");
    // Only the panel's copy changes here; change() sends it, once the altered tab has been
    // photographed.
    staff.staff_games = games_change();
    staff.staff_games_loaded = true;
    run_.autotest_next_step(Step::games_changed);
}

void GameTypeSteps::change() {
    if (run_.t <= 0.8) return;
    run_.shot("G2_games_changed");
    run_.app.session.lobby.edit_games(run_.app.state.staff.staff_games);
    run_.autotest_next_step(Step::games_saved);
}

void GameTypeSteps::saved() {
    if (run_.t <= 1.5) return;
    run_.shot("G3_games_saved");
    const GamesConfig& server = run_.app.session.lobby.games;
    // The mode mask must match in full, but of the maps only the killhouse is looked up.
    const bool taken =
        server.modes_off == run_.app.state.staff.staff_games.modes_off && !server.map_on(map_switched_off);
    run_.check(taken, Severity::noted, "games: the server plays %d game types, %zu map(s) off",
               modes_played(server.modes_off), server.maps_off.size());
    run_.app.state.staff.staff_open = false;

    LobbyScreensState& lobby = run_.app.state.lobby;
    // Fresh settings clear whatever the form held before. It is then opened on a mode just
    // switched off, so that make_room() can see whether the form moved to another one.
    lobby.new_room = proto::RoomSettings{};
    lobby.new_room.mode = GameMode::pirate;
    lobby.new_room.map = "pirate";
    lobby.make_room_open = true;
    run_.autotest_next_step(Step::games_make_room);
}

void GameTypeSteps::make_room() {
    if (run_.t <= 1.2) return;
    run_.shot("G4_make_room");
    App& app = run_.app;
    LobbyScreensState& lobby = app.state.lobby;
    const GameMode mode = lobby.new_room.mode;
    const bool mode_off = !app.session.lobby.games.mode_on(mode);
    const std::vector<std::string> maps = app.maps.maps_for_mode(mode);
    const bool killhouse_listed = std::ranges::find(maps, map_switched_off) != maps.end();
    run_.say("games: Make Room opened on %s%s; the killhouse %s", mode_info(mode).name, TestRun::failed_mark(!mode_off),
             killhouse_listed ? "is listed  <-- FAILED" : "is not listed");

    // Tried on a local RoomSettings, so neither the form nor the server is touched: one step
    // forward from occupy has to land on team_battle.
    proto::RoomSettings occupy;
    occupy.mode = GameMode::occupy;
    occupy.step_mode(1, app.session.lobby.allowed_modes());
    run_.check(occupy.mode == GameMode::team_battle, Severity::noted, "games: after Occupy the selector goes to %s",
               mode_info(occupy.mode).name);

    // Sent only after the checks above, which need the modes and the map still off.
    lobby.make_room_open = false;
    app.session.lobby.edit_games(GamesConfig{});
    run_.autotest_next_step(Step::games_back);
}

void GameTypeSteps::back() {
    if (run_.t <= 1.5) return;
    const GamesConfig& server = run_.app.session.lobby.games;
    // Everything on is what is expected here, whatever was switched off before the run.
    run_.check(server.modes_off == 0 && server.maps_off.empty(), Severity::noted,
               "games: back to every game type and map");
    run_.end_run();
}

}  // namespace brn
