// The on-screen controls of a touch screen: a movement stick that comes to where the left thumb lands, round buttons
// for the match's actions, and swipes anywhere else to look. The match world updates them with the window's touches
// every frame and asks them about actions before keys and pads; the HUD draws them.
#pragma once

#include <imgui.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Platform/InputState.h"
#include "Engine/Platform/TouchList.h"
#include "Game/Settings/Controls.h"
#include "Game/Settings/TouchSettings.h"

namespace brn {

enum class TouchButtonKind { hold, toggle, tap };

struct TouchButton {
    const char* label;
    int action;  // a key action's index, or action_count for none
    TouchButtonKind kind;
};

constexpr size_t touch_button_count = touch_control_count - 1;  // the stick is last
extern const std::array<TouchButton, touch_button_count> touch_buttons;

struct TouchColors {
    ImU32 fill, idle_fill, active, outline, label, faint;
};
TouchColors touch_colors(float opacity);

// The screen and the parts of its edges that the system keeps, in pixels.
struct TouchScreen {
    float width = 0;
    float height = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct PlacedTouchControl {
    float x = 0, y = 0;  // the centre, in pixels
    float radius = 0;
    bool shown = false;
};

// The eleven buttons, then the stick.
std::array<PlacedTouchControl, touch_control_count> touch_layout(const TouchScreen& screen,
                                                                 const TouchSettings& settings, bool aim_shown,
                                                                 bool aim_forced);
// One control at its saved place and size, or its default place.
PlacedTouchControl place_touch_control(const TouchPlace& saved, float width, float height, ImVec2 default_centre,
                                       float base_radius, float scale, bool shown);

// What the match world tells the controls each frame.
struct TouchFrame {
    bool may_act = false;      // no chat typing, text field, menu, overlay or ended match
    bool alive = false;        // the own soldier
    bool aim_shown = false;    // the weapon in hand has a scope
    bool other_input = false;  // a key other than Escape, or a pad, was used
};

// A keyboard key other than Escape went down this frame: it puts the controls away. Mouse buttons do not count.
bool key_hides_touch_controls(const eng::InputState& input);

class TouchControls {
public:
    struct TrackedTouch {
        enum class Kind : int32_t { stick, look, button };
        Kind kind = Kind::look;
        int32_t id = 0;
        int32_t button = -1;
        float x = 0, y = 0;  // last seen
        float anchor_x = 0, anchor_y = 0;
    };

    std::array<PlacedTouchControl, touch_button_count> buttons{};
    PlacedTouchControl stick{};
    std::array<bool, touch_button_count> held{};
    std::array<bool, touch_button_count> pressed{};
    std::array<bool, touch_button_count> toggled{};
    std::vector<TrackedTouch> touches;
    bool touched = false;  // the controls are in use and drawn
    bool moving = false;
    bool walking = false;
    float move_forward = 0, move_right = 0;
    float look_dx = 0, look_dy = 0;
    bool menu_tap = false;
    bool chat_tap = false;
    float stick_base_x = 0, stick_base_y = 0;
    float stick_knob_x = 0, stick_knob_y = 0;
    bool stick_active = false;
    float scale = 1;

    void update(float width, float height, const std::vector<eng::Touch>& window_touches, const TouchSettings& settings,
                const TouchFrame& frame);
    void reset();
    void draw(ImDrawList* list, const TouchSettings& settings) const;

private:
    void drop_all();
    void start(const eng::Touch& touch, float width, float height);
    void steer();
};

// Held or toggled on by a button with that action.
bool touch_action_shown(const TouchControls& controls, int action);
// Pressed this frame by a button with that action.
bool touch_action_held(const TouchControls& controls, int action);

void draw_touch_button(ImDrawList* list, ImVec2 centre, float radius, const char* label, bool highlighted,
                       bool fire_style, const TouchColors& colors, float scale);
void draw_touch_stick(ImDrawList* list, ImVec2 base, float radius, ImVec2 knob, bool active, bool walking,
                      const TouchColors& colors, float scale);

// The options page's arrangement of the controls, drawn over the whole screen every frame while it is open. False
// once "Done" is clicked or Escape pressed.
bool edit_touch_layout(TouchSettings& settings, const TouchScreen& screen, int& selected);

}  // namespace brn
