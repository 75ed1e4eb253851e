// The table of actions. Some defaults are shared on purpose: a tap on F takes the last weapon and a hold drops the gun,
// and the pad's X both reloads and uses.
#include "Game/Settings/Controls.h"

#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/PadState.h"
#include "Game/Settings/Tables.h"

namespace brn {
namespace {

namespace key = eng::key;
namespace pad = eng::pad;

// Holds one row per action: its settings name, the older game's name, the label, and the default
// key and pad button. Rows are found by the number of the Action, so they must stand in the enum's
// order, and an action added to one must be added at the same place in the other. The first column
// is part of the settings file's keys, so renaming "go" would orphan a stored "bind_go". The two
// functions at the end copy the default columns into arrays with the same indexes, which then
// serve as a player's starting bindings.
constexpr KeyAction actions[] = {
    {"go", "GO", "Forward", 'W', pad::none},
    {"back", "BACK", "Back", 'S', pad::none},
    {"strafe_left", "STRAFT_LEFT", "Left", 'A', pad::none},
    {"strafe_right", "STRAFT_RIGHT", "Right", 'D', pad::none},
    {"jump", "JUMP", "Jump", key::space, pad::a},
    {"knee", "KNEE", "Crouch", key::left_shift, pad::b},
    {"walk", "WALK", "Walk", key::left_control, pad::left_stick},
    {"shoot", "SHOOT", "Fire", key::mouse_left, pad::right_trigger},
    {"zoom", "ZOOM_VIEW", "Scope", key::mouse_right, pad::left_trigger},
    {"reload", "RELOAD", "Reload", 'R', pad::x},
    {"last_weapon", "LAST_USED_WEAPON", "Last weapon", 'F', pad::right_shoulder},
    {"weapon_1", "WEAPON_1", "Primary", '1', pad::none},
    {"weapon_2", "WEAPON_2", "Sidearm", '2', pad::none},
    {"weapon_3", "WEAPON_3", "Melee", '3', pad::right_stick},
    {"weapon_4", "WEAPON_4", "Throwing", '4', pad::left_shoulder},
    {"camera", "CAMERA_MODE", "3rd person (room allowing)", 'Q', pad::dpad_down},
    {"scores", "SCORE_VIEW", "Scores", key::tab, pad::back},
    {"radio_command", "RADIOMESSAGE_COMMAND", "Radio: command", 'Z', pad::dpad_left},
    {"radio_general", "RADIOMESSAGE_GENERAL", "Radio: general", 'X', pad::dpad_up},
    {"radio_reply", "RADIOMESSAGE_REPLY", "Radio: reply", 'C', pad::dpad_right},
    {"next_weapon", "NEXT_WEAPON", "Next weapon", key::none, pad::y},
    {"prev_weapon", "PREV_WEAPON", "Previous weapon", key::none, pad::none},
    {"use", "USE", "Use (plant, defuse, open)", 'E', pad::x},
    {"spray", "SPRAY", "Spray", 'T', pad::none},
    {"drop_weapon", "WEAPON_DROP", "Drop the weapon (hold)", 'F', pad::none},
    {"pick_up", "ACQUIRE_WEAPON", "Pick up a weapon", 'G', pad::none},
    {"objective", "OBJECTIVE", "The mission (hold)", 'O', pad::none},
    {"hide_hud", "HIDE_HUD", "Hide the HUD", 'H', pad::none},
    {"blood", "BLOOD", "Blood on / off", 'B', pad::none},
    {"center_view", "CENTER_VIEW", "Level the view", key::end, pad::none},
    {"turn_left", "ROTATE_LEFT", "Turn left", key::left, pad::none},
    {"turn_right", "ROTATE_RIGHT", "Turn right", key::right, pad::none},
    {"look_up", "LOOK_UP", "Look up", key::up, pad::none},
    {"look_down", "LOOK_DOWN", "Look down", key::down, pad::none},
    {"item_1", "ITEM_1", "Horror item 1", '5', pad::none},
    {"item_2", "ITEM_2", "Horror item 2", '6', pad::none},
    {"item_3", "ITEM_3", "Horror item 3", '7', pad::none},
    {"push_to_talk", "PUSH_TO_TALK", "Push to talk (voice)", 'V', pad::none},
};
// Catches a missing or surplus row when compiling, but not two rows that have changed places:
// those would swap names, labels and defaults between two actions.
static_assert(std::size(actions) == action_count);

}  // namespace

const KeyAction& key_action(Action action) {
    return clamped_row(actions, action);
}

KeyBindings default_keys() {
    KeyBindings keys{};
    // Copies the key column row by row, so keys[index_of(action)] is that action's default. The
    // output array has action_count elements, and the assertion above guarantees that the table
    // fills it exactly.
    std::ranges::transform(actions, keys.begin(), &KeyAction::default_key);
    return keys;
}

PadBindings default_pad_buttons() {
    PadBindings buttons{};
    // Walks the same table as the keys, so both arrays share one index and an action's key and
    // button stay paired.
    std::ranges::transform(actions, buttons.begin(), &KeyAction::default_pad_button);
    return buttons;
}

}  // namespace brn
