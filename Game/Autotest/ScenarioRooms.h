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

// On from a row whose room is left, to the next row's first step.
void next_row(TestRun& run);

// A row's last two stages, for a steps class whose `Stage` has `leave_room` and `next_row`: out of the room, then,
// once the lobby has settled, on to the next row. `to` moves the class to a stage of its own.
template <class Stage, class To>
void leave_row(TestRun& run, double s, Stage stage, To&& to) {
    if (stage == Stage::leave_room && leave_scenario_room(run, s)) to(Stage::next_row);
    if (stage == Stage::next_row && lobby_settled(run, s)) next_row(run);
}

// A room of one bot and team deathmatch, on the map asked for on the command line or else on `default_map`.
proto::RoomSettings one_bot_room(const TestRun& run, const std::string& title, const char* default_map, uint8_t goal,
                                 uint8_t minutes);

// Each row of a scenario starts at a step this far from the previous row's; the steps between are the row's own.
constexpr int row_step_spacing = 10;

// At the step `end`, after the last row: ends the run and is true.
bool rows_ended(TestRun& run, Step end);

// The row whose first step is the current one, of `row_count` rows from `first`; -1 when it starts none of them.
int row_at_step(Step step, Step first, int row_count);

// A new stage of a row starts its clock, which is also the step's, so that the stuck check measures each stage alone.
void restart_stage(TestRun& run);

}  // namespace brn
