// What every HUD layer is handed: the world it reads, the App's clock and settings, and what the world works out for
// the frame. Layers keep nothing of their own but the net graph, whose samples it takes as it draws.
#pragma once

#include <imgui.h>

#include <array>
#include <deque>
#include <string>

#include "Common/Rules/Horror.h"
#include "Common/Rules/Modes.h"
#include "Engine/Platform/PadState.h"
#include "Game/Hud/NetGraph.h"
#include "Game/Settings/Settings.h"
#include "Game/World/WorldState.h"

namespace eng {
class InputState;
}

namespace qv {
struct MapName;
}

namespace brn {

class HudActions;
struct LoggedLine;

struct HudView {
    const WorldState& world;
    const Settings& settings;
    double now = 0;
    float spread = 0;                       // the weapon's aim spread in degrees, at the crosshair's recoil factor
    ImVec2 picture{1600, 900};              // the 3-D picture's size in pixels
    bool score_board_test = false;          // the built-in test run keeps the board up
    bool touch_controls = false;            // the on-screen controls are shown
    std::string map_title;                  // as the map list names it
    NetGraphSamples* net_graph = nullptr;   // the net graph's, which it samples as it draws
    float ping_ms = -1;                     // the link's round trip, -1 without a measure
    float frame_rate = 0;                   // the App's smoothed frames a second
    const eng::InputState* keys = nullptr;  // the App's keyboard and mouse this frame
    const std::deque<LoggedLine>* chat_lines = nullptr;  // the room's chat log, oldest first
    int staff_role = 0;                                  // on the connected server: 0 player, 1 moderator and up
    HudActions* actions = nullptr;
    const char* mode_description = nullptr;  // the mode's own mission, for the modes that have one
    const qv::MapName* map_entry = nullptr;  // the map's titles and the two sides' missions; null without one
    MissionKind mission_kind = MissionKind::none;
    bool pad_active = false;  // a game pad is in play
    eng::PadKind pad_kind = eng::PadKind::none;
    // The test run's stand-in for the own undead state: a kind (0 none), and whether it asks for a choice.
    uint8_t test_undead = 0;
    bool test_undead_choosing = false;
    const std::array<uint16_t, horror_item_count>* horror_items = nullptr;  // how many of each the player holds
    bool cannon_ball_model = false;  // the 3-D view draws the cannon balls itself
                                     // the chat and the menu ask of the screen
};

// The score board is up when its key is held, the match is over, or the test run asks for it.
inline bool score_board_up(const HudView& view) {
    return view.world.input.scores_shown || view.world.round.match_over || view.score_board_test;
}

// Held, the board lies over the UI's windows; after the match it lies beneath them.
inline bool score_board_held(const HudView& view) {
    return score_board_up(view) && !view.world.round.match_over;
}

inline const WorldSoldier* own_soldier(const WorldState& world) {
    return world.find(world.own_id);
}

// The mode's record of a soldier; null for a plain human or outside the modes that keep one.
inline const proto::ModeSoldier* mode_soldier(const WorldState& world, uint32_t id) {
    for (const proto::ModeSoldier& soldier : world.mode.state.soldiers) {
        if (soldier.soldier == id) return &soldier;
    }
    return nullptr;
}

// The name of the key bound to an action, or `unbound` when none is.
std::string bound_key_name(const Settings& settings, Action action, const char* unbound = "-");

inline bool own_is_undead_now(const WorldState& world) {
    const proto::ModeSoldier* own = mode_soldier(world, world.own_id);
    return own && is_undead(own->role);
}

}  // namespace brn
