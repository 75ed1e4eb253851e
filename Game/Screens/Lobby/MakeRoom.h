// The window that sets up a new room, and the question for a locked room's password.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Modes.h"
#include "Game/Ui/Pictures.h"

namespace brn {

namespace proto {
struct RoomSettings;
}

struct LobbyScreensState;
struct ScreenContext;

void make_room_window(ScreenContext& context);
void room_password_dialog(ScreenContext& context);

// Picks a map of the list for the room; a horror map brings the night unless the player has chosen the time.
struct MapChooser {
    const std::vector<std::string>& maps;
    int& index;  // -1 for none
    proto::RoomSettings& settings;
    const LobbyScreensState& state;

    // `step` from -1 to the list's size; it wraps.
    void select(int step);
};

// The first map that is not one of the two random ones, or the last when all are.
int first_real_map(const std::vector<std::string>& maps);

// Wrapped bold text from (x0, y); answers the y below it, 3 units on.
float text_block(float x0, float y, float x1, std::string_view text, unsigned colour);

// One step of the players selector: by two in a team mode, within 2..16.
int stepped_players(int players, int step, bool team);
// One step of the goal, within the mode's range.
int stepped_goal(int goal, int step, int lowest, int highest, int goal_step);
// The goal as the room's selectors show it: "-", "%u WIN" or "%u <LABEL>".
std::string goal_label(GameMode mode, unsigned goal);

}  // namespace brn
