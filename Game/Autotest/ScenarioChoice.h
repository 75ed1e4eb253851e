// Which scenario a run plays, chosen once in the lobby from the command line's switches.
#pragma once

#include <optional>

#include "Game/Autotest/TestRun.h"

namespace brn {

struct TestOptions;

struct ScenarioStart {
    const char* name;
    Step first_step;
};

// The first scenario whose switch is set, in the order in which they win over one another; none for the main walk.
std::optional<ScenarioStart> scenario_for(const TestOptions& options);

// Moves to the first step of that scenario; false leaves the main walk to go on.
bool choose_scenario(TestRun& run);

}  // namespace brn
