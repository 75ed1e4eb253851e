#include "Game/Autotest/ScenarioChoice.h"

#include "Game/App/LaunchOptions.h"

namespace brn {
namespace {

constexpr struct {
    bool TestOptions::*flag;
    ScenarioStart start;
} scenarios[] = {
    {&TestOptions::join, {"join", Step::join_room, true}},
    {&TestOptions::modes, {"modes", Step::modes, true}},
    {&TestOptions::movement, {"movement", Step::movement, true}},
    {&TestOptions::killmarks, {"kill marks", Step::kill_marks, true}},
    {&TestOptions::social, {"social", Step::social, true}},
    {&TestOptions::shop, {"shop", Step::shop_scenario, true}},
    {&TestOptions::knife, {"knife", Step::knife, true}},
    {&TestOptions::hitreg, {"hitreg", Step::hitreg, true}},
    {&TestOptions::throws, {"throws", Step::throws, true}},
    {&TestOptions::games, {"games", Step::games, true}},
    {&TestOptions::cannon, {"cannon", Step::cannon, true}},
    {&TestOptions::wear, {"wear", Step::wear, true}},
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
    if (!chosen->built) {
        run.check(false, Severity::error, "the %s scenario is not in this build", chosen->name);
        run.end_run();
        return true;
    }
    run.next(chosen->first_step);
    return true;
}

}  // namespace brn
