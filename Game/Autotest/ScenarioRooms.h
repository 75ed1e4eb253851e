// What the scenarios that play a row of short matches share: the room each row makes, and the way back from its
// match to the lobby.
#pragma once

#include <string>

#include "Common/Rules/RoomSettings.h"
#include "Game/Autotest/TestRun.h"

namespace brn {

// A room of the run: the title, mode and map, the mode's own goal and minutes, and night on a horror map.
proto::RoomSettings scenario_room(const std::string& title, GameMode mode, const std::string& map);

// After the match was left: out of the room once its screen has shown for a second, or to the lobby when it has not
// come within 15 s. True when it has acted.
bool leave_scenario_room(TestRun& run, double s);

// Back in the lobby for a second, ready for the next room.
bool lobby_settled(const TestRun& run, double s);

}  // namespace brn
