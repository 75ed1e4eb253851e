// What the options window and its dialogs remember.
#pragma once

#include "Game/Settings/Settings.h"

namespace brn {

struct OptionsState {
    bool open = false;
    Settings edited;
    bool credits_open = false;
    bool restart_open = false;
    bool touch_editor_open = false;
    int pad_capture = -1;  // the action that waits for a pad button
    bool mic_test = false;
};

}  // namespace brn
