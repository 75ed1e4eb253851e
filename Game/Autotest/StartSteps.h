// The first steps of every run: the boot screen, signing in (the account is made on first use), a staff role from a
// local account service, joining a server and its packs, a channel, and the lobby. The main walk then tours the
// options page by page, scrolls the credits and finds the Fidelity page, by mouse or by the test controller.
#pragma once

#include "Game/Autotest/TestRun.h"

namespace brn {

class StartSteps {
public:
    explicit StartSteps(TestRun& run) : run_(run) {}

    // False when the step is not one of these.
    bool run_step();

private:
    void boot();
    void servers();
    void fill_sign_in();
    void sign_in();
    void join_server();
    void enter_channel();
    void lobby();

    void options_tour();
    void open_credits();
    void credits(Step step);
    void graphics_taps(Step step);
    void mouse_button(bool down, Step then);
    void seventh_tap();
    void fidelity_shown();

    void pad_to_options();
    void pad_release();
    void pad_options_open();

    void open_options_at(int group, int tab);
    bool fidelity_found() const;
    void hand_pad(uint32_t buttons);

    TestRun& run_;
    bool code_name_asked_ = false;
    bool role_asked_ = false;
    bool packs_asked_ = false;  // the question is photographed a moment before it is answered
    int tour_row_ = 0;
    int pad_taps_ = 0;
};

}  // namespace brn
