// Which scenario a run plays, chosen once in the lobby from the command line's switches.
#pragma once

#include "Game/Autotest/TestRun.h"

namespace brn {

// Moves to the first step of the first scenario whose switch is set; false leaves the main walk to go on.
bool choose_scenario(TestRun& run);

}  // namespace brn
