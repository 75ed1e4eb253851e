/*
 * Drives the test run one frame at a time by offering the current step to each group of steps
 * until one claims it. Whatever none claims goes to the match walk, and a step that waits too long
 * is reported, photographed and ended.
 */
#include "Game/Autotest/Autotest.h"

#include "Game/App/App.h"

namespace brn {
namespace {

// A step that has waited this long will wait for ever.
constexpr double stuck_seconds = 40;

}  // namespace

void Autotest::step() {
    run_.begin_frame();
    const double t = run_.t;
    // The chain stops at the first group that returns true, so a group must return false for steps
    // that are not its own.
    const bool ran = modes_.run_step() || movement_.run_step() || kill_marks_.run_step() || cannon_.run_step() ||
                     knife_.run_step() || throws_.run_step() || start_.run_step() || clan_.run_step() ||
                     emblem_.run_step() || rewards_.run_step() || room_.run_step() || pad_.run_step() ||
                     games_.run_step() || wear_.run_step() || hitreg_.run_step() || shop_.run_step() ||
                     social_.run_step() || training_.run_step();
    if (!ran) walk_.run_step();
    stuck_check(t);
}

void Autotest::stuck_check(double t) {
    if (t <= stuck_seconds || run_.long_wait) return;
    run_.problem("stuck at stage %d on %s", step_number(run_.step), screen_name(run_.screen()));
    run_.shot("stuck");
    if (!shop_.end_after_putting_back()) run_.end_run();
}

void attach_autotest(App& app, std::unique_ptr<Autotest>& holder) {
    if (!app.autotest()) return;
    holder = std::make_unique<Autotest>(app);
    app.autotest_step = [run = holder.get()] { run->step(); };
}

}  // namespace brn
