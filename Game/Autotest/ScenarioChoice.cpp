#include "Game/Autotest/ScenarioChoice.h"

#include "Game/App/LaunchOptions.h"

namespace brn {
namespace {

// In the order in which they win over one another.
constexpr struct {
    const char* name;
    bool TestOptions::*flag;
    Step first_step;
    bool built;
} scenarios[] = {
    {"join", &TestOptions::join, Step::join_room, true},
    {"modes", &TestOptions::modes, Step::modes, false},
    {"movement", &TestOptions::movement, Step::movement, false},
    {"kill marks", &TestOptions::killmarks, Step::kill_marks, false},
    {"social", &TestOptions::social, Step::social, false},
    {"shop", &TestOptions::shop, Step::shop_scenario, false},
    {"knife", &TestOptions::knife, Step::knife, false},
    {"hitreg", &TestOptions::hitreg, Step::hitreg, false},
    {"throws", &TestOptions::throws, Step::throws, false},
    {"games", &TestOptions::games, Step::games, false},
    {"cannon", &TestOptions::cannon, Step::cannon, false},
    {"wear", &TestOptions::wear, Step::wear, false},
};

}  // namespace

bool choose_scenario(TestRun& run) {
    for (const auto& scenario : scenarios) {
        if (!(run.options.*scenario.flag)) continue;
        if (!scenario.built) {
            run.check(false, Severity::error, "the %s scenario is not in this build", scenario.name);
            run.end_run();
            return true;
        }
        run.next(scenario.first_step);
        return true;
    }
    return false;
}

}  // namespace brn
