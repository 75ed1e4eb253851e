/*
 * Builds the rooms for scenarios made of short matches and moves a run between those matches.
 * Steps are spaced so that a step's number alone tells its row, which next_row() and row_at_step()
 * both rely on.
 */
#include "Game/Autotest/ScenarioRooms.h"

#include "Common/Rules/MapCaps.h"
#include "Game/App/App.h"

namespace brn {
namespace {

constexpr double room_settle_seconds = 1;
constexpr double room_wait_seconds = 15;

}  // namespace

proto::RoomSettings scenario_room(const std::string& title, GameMode mode, const std::string& map) {
    const ModeInfo& info = mode_info(mode);
    proto::RoomSettings settings;
    settings.title = title;
    settings.mode = mode;
    settings.map = map;
    settings.goal = info.goal_default;
    settings.minutes = info.default_minutes;
    settings.time_of_day = is_horror_map(map) ? TimeOfDay::night : TimeOfDay::day;
    return settings;
}

bool leave_scenario_room(TestRun& run, double s) {
    if (run.screen() == Screen::room && s > room_settle_seconds) {
        run.app.session.lobby.leave_room();
        return true;
    }
    // Reached only while the room screen is absent, since a room shown for over a second has
    // returned above.
    if (s > room_wait_seconds) {
        run.app.navigation.go(Screen::lobby);
        return true;
    }
    return false;
}

bool lobby_settled(const TestRun& run, double s) {
    return run.screen() == Screen::lobby && s > room_settle_seconds;
}

void next_row(TestRun& run) {
    // Adds the spacing to the current step, so the row must still be at its first step: 40 leads
    // to 50, but 43 would lead to 53.
    run.autotest_next_step(static_cast<Step>(step_number(run.step) + row_step_spacing));
}

proto::RoomSettings one_bot_room(const TestRun& run, const std::string& title, const char* default_map, uint8_t goal,
                                 uint8_t minutes) {
    proto::RoomSettings settings;
    settings.title = title;
    settings.mode = GameMode::team_deathmatch;
    settings.map = run.options.map.empty() ? default_map : run.options.map;
    settings.goal = goal;
    settings.minutes = minutes;
    settings.bots = 1;
    return settings;
}

bool rows_ended(TestRun& run, Step end) {
    if (run.step != end) return false;
    run.end_run();
    return true;
}

int row_at_step(Step step, Step first, int row_count) {
    const int number = step_number(step);
    const int offset = number - step_number(first);
    // With first at 200 and three rows, 210 gives row 1, while 215 lies inside a row and 230 is
    // past the last, so both give -1.
    if (offset < 0 || offset >= row_count * row_step_spacing || offset % row_step_spacing != 0) return -1;
    return offset / row_step_spacing;
}

void restart_stage(TestRun& run) {
    run.restart_clock();
    run.long_wait = false;
}

}  // namespace brn
