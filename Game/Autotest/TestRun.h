// What every step of the built-in test run shares: the step machine's clock, the one way to log a check, photographs,
// and the few things that the start and the scenarios all ask of the program.
#pragma once

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/Autotest/Steps.h"
#include "Game/Client/Screen.h"
#include "Game/Session/PlasCalls.h"

namespace brn {

class App;
class GameWorld;
struct TestOptions;

// Where a failed check is written: among the measurements, or as an error that the run could not get past.
enum class Severity { noted, error };

class TestRun {
public:
    explicit TestRun(App& app);

    App& app;
    const TestOptions& options;

    // The step machine. `now` and `t` are read once at the start of a frame.
    Step step = Step::boot;
    double step_start = 0;
    bool step_entered = true;
    double now = 0;
    double t = 0;  // seconds since the step began, without the part of a frame that held the program up
    // Seconds of play since the step began: the frames' time steps added up. A slow frame moves the world by at most
    // a tenth of a second, so a step that waits for the soldier to have run, climbed or fired for a while counts these.
    double played = 0;
    double play_time = 0;  // the same, since the run began
    bool entered = false;  // true in the step's first frame only
    // The current step keeps time-outs of its own, longer than the stuck check's; cleared by every change of step.
    bool long_wait = false;

    // Reads the clock for this frame.
    void begin_frame();
    // Every change of step goes through here: the step, its start time and its first frame.
    void autotest_next_step(Step to);
    // Makes the current step wait again from now.
    void restart_clock();

    // The picture of this frame, as "<name>.png" in the run's folder.
    void shot(const std::string& name);
    // The program ends after this frame, whose photograph is still written.
    void end_run();

    // "autotest: ..." at level info.
    void say(const char* format, ...) ENG_PRINTF(2, 3);
    // "autotest: ..." at level error: something that the run had to skip.
    void problem(const char* format, ...) ENG_PRINTF(2, 3);
    // Every check goes through here: the line, marked "  <-- FAILED" when it did not pass. Returns `passed`.
    bool check(bool passed, Severity severity, const char* format, ...) ENG_PRINTF(4, 5);
    // The same, with the reason in brackets after the mark: "  <-- FAILED (why)".
    bool check_why(bool passed, Severity severity, const char* why, const char* format, ...) ENG_PRINTF(5, 6);
    // The mark alone, for a line whose check is told in its middle: "  <-- FAILED", or nothing when it passed.
    static const char* failed_mark(bool passed);

    Screen screen() const;
    // The match world once it has loaded; null before, and outside a match.
    GameWorld* world() const;

    std::string account_name() const;
    std::string password() const;
    std::string code_name() const;
    // The account service runs on this machine, and so has the test mode's paths.
    bool local_service() const;
    // A request to the local service whose answer is not looked at.
    void tell_local_service(PlasCall call, const std::string& field, const std::string& text_value,
                            const std::string& number_field, int number);

    // Fixes the draw of the capsule machines (0 to 999; -1 lets chance decide again): at a local account service, and
    // in the server that this PC hosts.
    void set_dev_shop_roll(int roll);

    // Puts the UI's test pointer on a point of the 1024x768 layout, or takes it away.
    void point_at(float x, float y);
    void no_pointer();

private:
    double play_start_ = 0;
    bool clock_read_ = false;

    bool judge(bool passed, Severity severity, const char* why, const std::string& text);
};

}  // namespace brn
