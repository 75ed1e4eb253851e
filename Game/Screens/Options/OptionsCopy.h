// The options window's copy of the settings: opening it, and putting a group's settings back to their defaults.
#pragma once

#include "Game/Screens/Context/OptionsState.h"

namespace brn {

// Copies the settings in force into the window's copy and opens it. A group or tab of -1 keeps the last one; a tab
// is the system group's or the controls group's, whichever group is then selected.
void open_options(OptionsState& options, const Settings& in_force, int group, int tab);

// Confirm: the copy becomes the settings in force. Answers whether the renderer has changed.
bool confirm_copy(const OptionsState& options, Settings& in_force);

// Puts the group's fields of the copy back to those of a new settings record; the rest stays as it is.
void reset_group_defaults(Settings& copy, OptionsGroup group);

// Five, and six once Fidelity has been found.
int system_tab_count(const Settings& copy);

// Ends any wait for a key or a pad button.
void end_captures(OptionsState& options);

}  // namespace brn
