// The Session never touches the interface. Once a frame this turns what it has to tell into toasts and screen changes.
#pragma once

namespace brn {

class Joining;
class MatchControl;
struct ScreenContext;

class SessionWatcher {
public:
    SessionWatcher(ScreenContext& context, Joining& joining, MatchControl& match)
        : context_(context), joining_(joining), match_(match) {}

    void on_session_events();

private:
    void choose_poll_mode();
    void on_account_events();
    void on_server_events();
    void on_left_room();
    // The shops' and the notices' outcomes, before the finished recording is kept.
    void show_results();
    // The staff's answers and a finished vote's text, after it.
    void show_staff_results();

    ScreenContext& context_;
    Joining& joining_;
    MatchControl& match_;
    bool code_name_wanted_ = false;  // that screen waits while the boot screen is up
};

}  // namespace brn
