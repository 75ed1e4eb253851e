// What the options window and its dialogs remember.
#pragma once

#include "Game/Settings/Settings.h"

namespace brn {

enum class OptionsGroup { system, controls, macro };
constexpr int options_group_count = 3;

// The tabs of the system group, in their order on the tab row; Fidelity is there only once it has been found.
enum class SystemTab { display, graphics, sound, game, crosshair, fidelity };
enum class ControlsTab { keys, controller, radio, match, touch };

struct OptionsState {
    bool open = false;
    OptionsGroup group = OptionsGroup::system;
    int system_tab = 0;
    int controls_tab = 0;
    int key_capture = -1;  // the action whose plate waits for a key
    int pad_capture = -1;  // the action that waits for a pad button
    double capture_start = 0;
    Settings edited;         // the copy that the pages change; the settings in force change only on Confirm
    int heading_clicks = 0;  // on the Graphics heading, since the window opened or the tab changed
    std::string hint;        // what the control under the mouse does

    bool credits_open = false;
    double credits_opened_at = 0;
    float credits_scroll = 0;  // layout units
    bool credits_scrolled_by_hand = false;
    bool restart_open = false;
    bool confirm_saved = true;  // settings.cfg took the confirmed settings
    bool touch_editor_open = false;
    int touch_selected = 0;  // the control that the arrangement sizes

    bool mic_test = false;  // the player hears himself; not a setting
};

}  // namespace brn
