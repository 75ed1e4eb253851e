/*
 * Turns keyboard, mouse, pad, touch and test controls into changes of the own soldier's view
 * angles and of the window flags, and into the MoveInput of a step. update first settles whether
 * the chat box, a menu or an overlay has the keys, then turns the view and runs the toggles and
 * radio menus; its result says whether play input was read. move_input changes nothing itself: it
 * reads the angles and the swallowed pad buttons that update left in world_, so it belongs after
 * update in a frame.
 */
#include "Game/World/LocalInput.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Radio.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/PadState.h"
#include "Game/Settings/Settings.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float mouse_degrees_per_count = 0.066f;
constexpr float pad_degrees_per_second = 220;
constexpr float key_turn_per_second = 140;
constexpr float key_look_per_second = 90;
constexpr float pitch_limit = 88;
constexpr float slowest_scoped_look = 0.05f;

// Gives a factor for x and y, not a length: multiplied by it, travel past the dead zone runs from
// 0 to 1 and keeps its direction. With dead 0.2 and a stick at (0.6, 0) it is (0.6 - 0.2) / 0.8 /
// 0.6 = 0.83, so x becomes 0.5. A stick at rest returns early, which avoids dividing by zero.
float stick_length(float x, float y, float dead) {
    const float length = std::sqrt(x * x + y * y);
    if (length < 0.0001f) return 0;
    return std::clamp((std::min(1.0f, length) - dead) / std::max(1 - dead, 0.05f), 0.0f, 1.0f) / length;
}

}  // namespace

// Brings an angle into the range from -180 up to but not including 180. fmod keeps the sign of its
// input, hence the correction: -190 gives -10, then 350, then 170.
float wrap_yaw(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0) wrapped += 360;
    return wrapped - 180;
}

float scope_look_factor(const WorldState& world, const Settings& settings) {
    const OwnSoldier& own = world.own;
    const WeaponDef* weapon = own.scoped ? slot_weapon(own, own.slot) : nullptr;
    if (!weapon) return 1;
    float zoom = weapon->zoom > 0 ? weapon->zoom : 1;
    if (own.scope_level == 1) zoom = weapon->first_zoom_step();
    // A scope_look of 1 at zoom 4 slows the look to 0.25. The limits apply before the player's
    // scope_speed, which can take the result outside them.
    return std::clamp(weapon->scope_look / std::max(zoom, 1.0f), slowest_scoped_look, 1.0f) * settings.scope_speed;
}

bool LocalInput::action_held(Action action) const {
    if (touch_action_shown(world_.touch, static_cast<int>(index_of(action)))) return true;
    const int key = settings_.key(action);
    if (key > 0 && keys_.is_down(key)) return true;
    const uint32_t bits = settings_.pad_button(action);
    // A button that pad_radio used is ignored here until update sees it released.
    return pad_active_ && bits && pad_.is_down(bits) && !(bits & world_.input.pad_swallowed);
}

bool LocalInput::action_pressed(Action action) const {
    if (touch_action_held(world_.touch, static_cast<int>(index_of(action)))) return true;
    const int key = settings_.key(action);
    if (key > 0 && keys_.was_pressed(key)) return true;
    const uint32_t bits = settings_.pad_button(action);
    return pad_active_ && bits && pad_.was_pressed(bits) && !(bits & world_.input.pad_swallowed);
}

bool LocalInput::update(float dt, double now, const InputFrame& frame) {
    InputState& input = world_.input;
    // A text field of the match's own windows has the keys as much as the chat box has them.
    const bool blocked = input.chat_open || frame.text_input;
    const bool menu_asked = keys_.was_pressed(eng::key::escape) || world_.touch.menu_tap;
    if (menu_asked && !input.chat_open) input.menu_open = !input.menu_open;
    if (world_.touch.chat_tap && !input.chat_open && !input.menu_open) {
        input.chat_open = true;
        input.chat_scope = 0;
    }
    if (!blocked && !input.menu_open) chat_keys();
    input.scores_shown = world_.test.scores || (!blocked && action_held(Action::scores));

    const bool reading = !blocked && !input.menu_open && !world_.round.match_over && !frame.overlay_open;
    input.mouse_captured = reading && frame.window_focused;
    if (!reading) {
        input.radio_menu = -1;
        input.radio_shown = false;
        // The scripted turn goes on with play input off. The branch returns right after it, so the
        // same step at the end of update is not added twice.
        if (world_.test.test_turn != 0) world_.own.yaw = wrap_yaw(world_.own.yaw + world_.test.test_turn * dt);
        return false;
    }

    OwnSoldier& own = world_.own;
    const float look_factor = scope_look_factor(world_, settings_);
    // Degrees per mouse count: sensitivity 2 without a scope gives 0.132, so 100 counts turn the
    // view 13.2 degrees. There is no dt, since the counts are already the travel of the frame.
    const float k = settings_.sensitivity * mouse_degrees_per_count * look_factor;
    const float invert = settings_.invert_mouse ? -1.0f : 1.0f;
    if (input.mouse_captured) {
        own.yaw = wrap_yaw(own.yaw + k * keys_.dx);
        own.pitch = std::clamp(own.pitch - k * keys_.dy * invert, -pitch_limit, pitch_limit);
    }
    // A swipe turns the view in degrees: a whole screen's height is some 140.
    const TouchControls& touch = world_.touch;
    own.yaw = wrap_yaw(own.yaw + touch.look_dx * look_factor);
    own.pitch = std::clamp(own.pitch - touch.look_dy * look_factor * invert, -pitch_limit, pitch_limit);
    if (pad_active_) {
        const float x = settings_.pad_swap_sticks ? pad_.lx : pad_.rx;
        const float y = settings_.pad_swap_sticks ? pad_.ly : pad_.ry;
        float scale = stick_length(x, y, settings_.pad_dead_look);
        // scale is s / length for a rescaled travel s, so this makes it s * s / length: half
        // travel gives a quarter of the speed, and full travel stays full.
        if (settings_.pad_curve) scale *= scale * std::sqrt(x * x + y * y);
        const float step = settings_.pad_look * pad_degrees_per_second * look_factor * dt;
        const float pad_invert = settings_.pad_invert ? -1.0f : 1.0f;
        own.yaw = wrap_yaw(own.yaw + step * x * scale);
        own.pitch = std::clamp(own.pitch + step * y * scale * settings_.pad_look_vertical * pad_invert, -pitch_limit,
                               pitch_limit);
    }
    // A swallowed bit is freed once its button is up. This stands before pad_radio, which marks
    // buttons, and pad_radio stands before the action_pressed calls below, so a button used in the
    // radio menu does not also fire its action in the same frame.
    for (uint32_t bit = 1; bit <= 0x20000; bit <<= 1) {
        if (!pad_active_ || !pad_.is_down(bit)) input.pad_swallowed &= ~bit;
    }
    if (pad_active_ && input.radio_menu >= 0) pad_radio();
    if (action_pressed(Action::camera) && world_.room.third_person) world_.third_person = !world_.third_person;
    if (action_pressed(Action::hide_hud)) {
        input.hud_hidden = !input.hud_hidden;
        input.notice = input.hud_hidden ? "[HUD off]   Press " + eng::key_name(settings_.key(Action::hide_hud)) +
                                              " to bring it back."
                                        : "[HUD on]";
        input.notice_time = now;
    }
    if (action_pressed(Action::blood)) {
        settings_.blood = !settings_.blood;
        if (save_settings) save_settings();
        input.notice = settings_.blood ? "[Blood effect on]" : "[Blood effect off]";
        input.notice_time = now;
    }
    input.objective_shown = action_held(Action::objective);
    if (action_pressed(Action::center_view)) own.pitch = 0;
    // While an undead kind is being chosen the arrow keys walk the choice.
    if (!choosing_undead(world_)) turn(dt);
    radio_keys();
    if (world_.test.test_turn != 0) own.yaw = wrap_yaw(own.yaw + world_.test.test_turn * dt);
    return true;
}

// Opposite keys held together cancel. Half a second of turning makes 70 degrees; the scope factor
// does not slow the keys.
void LocalInput::turn(float dt) {
    OwnSoldier& own = world_.own;
    const float t =
        static_cast<float>(action_held(Action::turn_right)) - static_cast<float>(action_held(Action::turn_left));
    const float l =
        static_cast<float>(action_held(Action::look_up)) - static_cast<float>(action_held(Action::look_down));
    if (t != 0) own.yaw = wrap_yaw(own.yaw + t * key_turn_per_second * dt);
    if (l != 0) own.pitch = std::clamp(own.pitch + l * key_look_per_second * dt, -pitch_limit, pitch_limit);
}

// The keys that open the chat box, each with the box's scope.
void LocalInput::chat_keys() {
    struct ChatKey {
        int key;
        int scope;
    };
    // The first pressed key in table order wins when several go down in one frame.
    static constexpr ChatKey chat_keys[] = {{eng::key::enter, 0}, {eng::key::f3, 0}, {'Y', 1},
                                            {eng::key::f4, 1},    {eng::key::f5, 2}, {eng::key::f6, 3}};
    for (const ChatKey& chat : chat_keys) {
        if (!keys_.was_pressed(chat.key)) continue;
        world_.input.chat_open = true;
        world_.input.chat_scope = chat.scope;
        return;
    }
}

void LocalInput::radio_keys() {
    InputState& input = world_.input;
    const Action menus[] = {Action::radio_command, Action::radio_general, Action::radio_reply};
    for (int menu = 0; menu < 3; ++menu) {
        if (!action_pressed(menus[menu])) continue;
        // The open menu's own key closes it, another menu's key switches to that menu, and the
        // highlight returns to the top line.
        input.radio_menu = input.radio_menu == menu ? -1 : menu;
        input.radio_choice = 0;
    }
    const bool alt = keys_.is_down(eng::key::alt);
    input.radio_shown = input.radio_menu >= 0 || alt;
    if (input.radio_menu < 0) {
        if (alt) macro_keys();
        return;
    }
    const int lines = radio_menu_size(static_cast<RadioMenu>(input.radio_menu));
    for (int digit = 0; digit <= 9; ++digit) {
        const int line = digit == 0 ? 9 : digit - 1;
        if (line >= lines || !keys_.was_pressed('0' + digit)) continue;
        if (radio) radio(input.radio_menu, line);
        input.radio_menu = -1;
        return;
    }
}

// Alt and a digit say that digit's chat macro to everyone in the match; an empty macro says nothing.
void LocalInput::macro_keys() {
    // Macros stay silent in a replay, and while no say_macro callback is set.
    if (world_.replay || !say_macro) return;
    for (size_t slot = 0; slot < chat_macro_count; ++slot) {
        const std::string& macro = settings_.macros[slot];
        const int digit = '0' + static_cast<int>(chat_macro_digit(slot));
        if (!macro.empty() && keys_.was_pressed(digit)) say_macro(macro);
    }
}

// With a radio menu open the d-pad walks its lines, A says the highlighted one and B closes it. The buttons that acted
// here count as up until released, so that they neither jump, crouch nor switch the camera.
void LocalInput::pad_radio() {
    InputState& input = world_.input;
    const int size = radio_menu_size(static_cast<RadioMenu>(input.radio_menu));
    // At least 1, so that clamp gets an upper limit no lower than 0 and the modulo below does not
    // divide by zero. At most 10, the number of lines the digit keys reach.
    const int lines = size < 2 ? 1 : std::min(size, 10);
    input.radio_choice = std::clamp(input.radio_choice, 0, lines - 1);
    const auto fresh = [this, &input](uint32_t bit) { return pad_.was_pressed(bit) && !(input.pad_swallowed & bit); };
    // All four presses are read before the loop that marks held buttons as swallowed; read after
    // it, fresh would refuse them.
    const bool down = fresh(eng::pad::dpad_down);
    const bool up = fresh(eng::pad::dpad_up);
    const bool say = fresh(eng::pad::a);
    const bool close = fresh(eng::pad::b);
    if (down) input.radio_choice = (input.radio_choice + 1) % lines;
    if (up) input.radio_choice = (input.radio_choice + lines - 1) % lines;
    for (const uint32_t bit : {eng::pad::dpad_up, eng::pad::dpad_down, eng::pad::a, eng::pad::b}) {
        if (pad_.is_down(bit)) input.pad_swallowed |= bit;
    }
    if (say) {
        if (radio) radio(input.radio_menu, input.radio_choice);
        input.radio_menu = -1;
    } else if (close) {
        input.radio_menu = -1;
    }
}

MoveInput LocalInput::move_input(bool reading) const {
    const OwnSoldier& own = world_.own;
    MoveInput input;
    // The view angles go in even when the soldier is dead or play input is off; movement and
    // buttons then keep their defaults unless the test controls below set them.
    input.yaw = own.yaw;
    input.pitch = own.pitch;
    if (reading && own.own_alive) {
        input.forward = static_cast<float>(action_held(Action::go)) - static_cast<float>(action_held(Action::back));
        input.right = static_cast<float>(action_held(Action::strafe_right)) -
                      static_cast<float>(action_held(Action::strafe_left));
        if (world_.touch.moving) {
            // Keys, touch and stick are summed and clamped after each addition, so that together
            // they push an axis no further than one of them at full.
            input.forward = std::clamp(input.forward + world_.touch.move_forward, -1.0f, 1.0f);
            input.right = std::clamp(input.right + world_.touch.move_right, -1.0f, 1.0f);
        }
        if (pad_active_) {
            const float x = settings_.pad_swap_sticks ? pad_.rx : pad_.lx;
            const float y = settings_.pad_swap_sticks ? pad_.ry : pad_.ly;
            const float scale = stick_length(x, y, settings_.pad_dead_move);
            input.forward = std::clamp(input.forward + y * scale, -1.0f, 1.0f);
            input.right = std::clamp(input.right + x * scale, -1.0f, 1.0f);
        }
        // A tap that began and ended within one long frame still jumps.
        if (action_held(Action::jump) || action_pressed(Action::jump)) input.buttons |= InputBits::jump;
        if (action_held(Action::knee)) input.buttons |= InputBits::crouch;
        if (action_held(Action::use)) input.buttons |= InputBits::use;
        const bool walk = action_held(Action::walk) || (world_.touch.moving && world_.touch.walking);
        // The walk key reverses the setting: with always_run on, holding it walks; with always_run
        // off, the soldier walks until it is held.
        if (walk == settings_.always_run) input.buttons |= InputBits::walk;
    }
    const TestControls& test = world_.test;
    // The test controls stand outside the check for play input, and replace the axis values
    // instead of adding to them.
    if (test.test_forward) input.forward = 1;
    if (test.test_strafe != 0) input.right = test.test_strafe;
    // A jump takes a fresh press on the ground, and a press made in the air is spent without one. The test run presses
    // as a player does: once he stands with the key still down from before, it lets go for a frame and presses again.
    const bool press_spent = own.own_state.on_ground && own.own_state.jump_held;
    if (test.test_jump && !press_spent) input.buttons |= InputBits::jump;
    if (test.test_crouch) input.buttons |= InputBits::crouch;
    if (test.test_walk) input.buttons |= InputBits::walk;
    return input;
}

}  // namespace brn
