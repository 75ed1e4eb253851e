/*
 * Keeps the clock that the steps wait by, writes their log lines and passes their requests on to
 * the App. begin_frame has to run before the step's code in a frame: it turns the App's clock into
 * now, t, played and entered, while autotest_next_step and restart_clock only move the marks that
 * these are measured from. Checks are formatted first and then meet in judge, which alone chooses
 * the level and the failure mark. The remaining methods supply account names, reach a local
 * account service and place the test pointer.
 */
#include "Game/Autotest/TestRun.h"

#include <cstdarg>

#include "Engine/Core/Json.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Url.h"
#include "Game/App/App.h"
#include "Game/Ui/Kit/LayoutSpace.h"
#include "Game/World/GameWorld.h"
#include "Server/Core/Server.h"

namespace brn {
namespace {

constexpr const char* failed_text = "  <-- FAILED";
constexpr const char* default_account = "autotest";
constexpr const char* default_code_name = "Autotest";
constexpr double service_timeout = 15;
// A frame longer than this held the whole program up, not the step: a software graphics card compiles each pipeline
// inside the first frame that draws with it, and on a crowded machine that one frame can take a minute. A step's
// clock counts this much of such a frame, so that the stuck check and the steps' own limits wait for the frame to
// end, and still count every frame that the step is given.
constexpr double longest_counted_frame = 1;

// Formats twice: once to measure, once to write. The first call uses up the argument list it is
// given, so it gets a copy. An empty result and a formatting error both return an empty string.
std::string format_text(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    // The size includes the terminator, which lands on the null that std::string keeps after its
    // last character.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

}  // namespace

TestRun::TestRun(App& app) : app(app), options(app.options.test) {}

void TestRun::begin_frame() {
    // Here now still holds the time of the previous frame, so this has to come before it is
    // overwritten.
    const double frame_seconds = app.clock.now - now;
    now = app.clock.now;
    // On the first call there is no earlier frame: now is still 0, and the difference would be the
    // whole reading of the clock.
    if (clock_read_ && frame_seconds > longest_counted_frame) {
        // Moving the start forward hides the excess. After a frame of 60 s step_start moves by 59,
        // so t grows by 1.
        step_start += frame_seconds - longest_counted_frame;
        say("the program was held up in the last frame, %.1f s long: the step's clock counted %.0f s of it",
            frame_seconds, longest_counted_frame);
    }
    clock_read_ = true;
    t = now - step_start;
    play_time += app.clock.frame_dt;
    played = play_time - play_start_;
    // A change of step sets step_entered during one frame and entered shows it in the next, the
    // first in which the new step's code runs. Clearing it here limits that to a single frame.
    entered = step_entered;
    step_entered = false;
}

// t and entered keep their values until the next begin_frame, so code that runs after this call in
// the same frame still sees the old step's time.
void TestRun::autotest_next_step(Step to) {
    step = to;
    step_start = now;
    play_start_ = play_time;
    played = 0;
    step_entered = true;
    long_wait = false;
}

// Leaves step_entered and long_wait alone, so entered does not become true again and a step with
// its own time-outs keeps them. As with a change of step, t follows only at the next begin_frame.
void TestRun::restart_clock() {
    step_start = now;
    play_start_ = play_time;
    played = 0;
}

void TestRun::shot(const std::string& name) {
    app.request_screenshot(name);
}

void TestRun::end_run() {
    // Returns to the caller like any other call, so a step that must do nothing more has to return
    // by itself.
    app.navigation.quit();
}

void TestRun::say(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = format_text(format, arguments);
    va_end(arguments);
    eng::log_print(eng::LogLevel::info, "autotest: %s", text.c_str());
}

void TestRun::problem(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = format_text(format, arguments);
    va_end(arguments);
    eng::log_print(eng::LogLevel::error, "autotest: %s", text.c_str());
}

bool TestRun::check(bool passed, Severity severity, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = format_text(format, arguments);
    va_end(arguments);
    return judge(passed, severity, nullptr, text);
}

bool TestRun::check_why(bool passed, Severity severity, const char* why, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = format_text(format, arguments);
    va_end(arguments);
    return judge(passed, severity, why, text);
}

bool TestRun::judge(bool passed, Severity severity, const char* why, const std::string& text) {
    // Only a failure of Severity::error is logged as an error. A failed noted check stays at info
    // and is told apart by its mark.
    const eng::LogLevel level = passed || severity == Severity::noted ? eng::LogLevel::info : eng::LogLevel::error;
    if (passed) {
        eng::log_print(level, "autotest: %s", text.c_str());
    } else if (why) {
        eng::log_print(level, "autotest: %s%s (%s)", text.c_str(), failed_text, why);
    } else {
        eng::log_print(level, "autotest: %s%s", text.c_str(), failed_text);
    }
    return passed;
}

const char* TestRun::failed_mark(bool passed) {
    return passed ? "" : failed_text;
}

Screen TestRun::screen() const {
    return app.navigation.screen();
}

GameWorld* TestRun::world() const {
    GameWorld* world = app.match.world();
    // A world that exists but is still loading counts as none, so a step can wait on this pointer
    // alone.
    return world && world->ready() ? world : nullptr;
}

std::string TestRun::account_name() const {
    return options.user.empty() ? default_account : options.user;
}

std::string TestRun::password() const {
    // Chosen apart from the name: a user given without a password still gets the one from the
    // settings.
    return options.pass.empty() ? app.settings.autotest_pass : options.pass;
}

std::string TestRun::code_name() const {
    return options.user.empty() ? default_code_name : options.user;
}

bool TestRun::local_service() const {
    return eng::is_local_url(app.session.plas.base());
}

// Does not test local_service itself, so the caller has to. An empty field name leaves the text
// out, and the body then holds the number alone, as in set_dev_shop_roll.
void TestRun::tell_local_service(PlasCall call, const std::string& field, const std::string& text_value,
                                 const std::string& number_field, int number) {
    eng::json::Value body = eng::json::object({{number_field, number}});
    if (!field.empty()) body[field] = text_value;
    app.session.plas.post(call, body, {}, service_timeout);
}

void TestRun::set_dev_shop_roll(int roll) {
    if (local_service()) tell_local_service(PlasCall::dev_settings, "", "", "dev_shop_roll", roll);
    // Independent of the line above: a server hosted here gets the roll even when the account
    // service is remote, and the service gets it when no server is hosted.
    if (brns::Server* server = app.local_host.local_server()) server->dev_shop_roll.store(roll);
}

void TestRun::point_at(float x, float y) {
    // Converted at the moment of the call, so steps can give layout points whatever the window's
    // size.
    app.display.ui_layer.test_pointer = ui::kit::to_screen(x, y);
}

void TestRun::no_pointer() {
    app.display.ui_layer.test_pointer = eng::UiLayer::no_pointer;
}

}  // namespace brn
