/*
 * Maps the command line's switches to the step a run begins with. scenario_for() walks a fixed
 * table of option members and returns the first match, and choose_scenario() moves the run there
 * or leaves it where it is.
 */
#include "Game/Autotest/ScenarioChoice.h"

#include "Game/App/LaunchOptions.h"

namespace brn {
namespace {

// The order of the rows is the precedence: with both join and shop set, join wins because its row
// stands first. A new scenario needs only its own row here, placed accordingly.
constexpr struct {
    bool TestOptions::*flag;
    ScenarioStart start;
} scenarios[] = {
    {&TestOptions::join, {"join", Step::join_room}},        {&TestOptions::modes, {"modes", Step::modes}},
    {&TestOptions::movement, {"movement", Step::movement}}, {&TestOptions::killmarks, {"kill marks", Step::kill_marks}},
    {&TestOptions::social, {"social", Step::social}},       {&TestOptions::shop, {"shop", Step::shop_scenario}},
    {&TestOptions::knife, {"knife", Step::knife}},          {&TestOptions::hitreg, {"hitreg", Step::hitreg}},
    {&TestOptions::throws, {"throws", Step::throws}},       {&TestOptions::games, {"games", Step::games}},
    {&TestOptions::cannon, {"cannon", Step::cannon}},       {&TestOptions::wear, {"wear", Step::wear}},
    {&TestOptions::training, {"training", Step::training}},
};

}  // namespace

std::optional<ScenarioStart> scenario_for(const TestOptions& options) {
    for (const auto& scenario : scenarios) {
        if (options.*scenario.flag) return scenario.start;
    }
    return std::nullopt;
}

bool choose_scenario(TestRun& run) {
    const std::optional<ScenarioStart> chosen = scenario_for(run.options);
    if (!chosen) return false;
    run.autotest_next_step(chosen->first_step);
    return true;
}

}  // namespace brn
