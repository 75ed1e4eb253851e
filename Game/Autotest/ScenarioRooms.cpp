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
    if (s > room_wait_seconds) {
        run.app.navigation.go(Screen::lobby);
        return true;
    }
    return false;
}

bool lobby_settled(const TestRun& run, double s) {
    return run.screen() == Screen::lobby && s > room_settle_seconds;
}

}  // namespace brn
