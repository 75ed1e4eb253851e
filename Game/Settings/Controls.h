// The actions that a key and a pad button can be bound to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brn {

enum class Action {
    go,
    back,
    strafe_left,
    strafe_right,
    jump,
    knee,
    walk,
    shoot,
    zoom,
    reload,
    last_weapon,
    weapon_1,
    weapon_2,
    weapon_3,
    weapon_4,
    camera,
    scores,
    radio_command,
    radio_general,
    radio_reply,
    next_weapon,
    prev_weapon,
    use,
    spray,
    drop_weapon,
    pick_up,
    objective,
    hide_hud,
    blood,
    center_view,
    turn_left,
    turn_right,
    look_up,
    look_down,
    item_1,
    item_2,
    item_3,
    push_to_talk,
};

constexpr size_t index_of(Action action) {
    return static_cast<size_t>(action);
}

constexpr size_t action_count = index_of(Action::push_to_talk) + 1;

struct KeyAction {
    const char* name;           // follows "bind_" and "pad_" in the settings file
    const char* quorvale_name;  // what the older game calls it
    const char* label;
    int default_key;
    uint32_t default_pad_button;
};

const KeyAction& key_action(Action action);  // clamped to the table

// By index_of(action); 0 is unbound. Two actions may share a key or button.
using KeyBindings = std::array<int, action_count>;       // eng::key codes
using PadBindings = std::array<uint32_t, action_count>;  // eng::pad bits

KeyBindings default_keys();
PadBindings default_pad_buttons();

}  // namespace brn
