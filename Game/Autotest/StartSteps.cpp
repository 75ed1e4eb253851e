/*
 * Walks a test run from the boot screen through sign-in, a server and a channel to the lobby, then
 * through the option pages, the credits and the Fidelity taps. run_step picks one method by
 * run_.step, and most of them return until the awaited screen is up and run_.t has passed a
 * threshold; then they photograph, change the App's state and name the next step. The asked flags,
 * tour_row_ and pad_taps_ outlive a step and keep a request or a row from being repeated. In the
 * lobby another scenario may take over, and the test controller may stand in for opening the
 * options directly. The last step here hands over to Step::clan_open, for which run_step returns
 * false.
 */
#include "Game/Autotest/StartSteps.h"

#include <imgui.h>

#include <algorithm>

#include "Game/App/App.h"
#include "Game/Autotest/ScenarioChoice.h"
#include "Game/Screens/Options/Credits.h"
#include "Game/Screens/Options/OptionsCopy.h"
#include "Game/Screens/Servers/DialogRules.h"
#include "Game/Ui/Widgets.h"

namespace brn {
namespace {

// Marks a row without a hover point. options_tour compares only hover_x with it, so a real hover
// point needs an x other than 0.
constexpr float no_point = 0;

// One page of the options tour: the photograph, the group, its tab, and where the mouse hovers in the layout.
struct TourRow {
    const char* photograph;
    // Cast straight to OptionsGroup in options_tour, so these numbers have to follow that enum's
    // values.
    int group;
    // Goes to system_tab in the system group and to controls_tab in any other, so the macro row
    // {2, 0} also writes 0 to controls_tab.
    int tab;
    float hover_x;
    float hover_y;
};

// clang-format off
constexpr TourRow options_tour_rows[] = {
    {"06b_options_display", 0, 0, no_point, no_point},
    {"06b2_options_graphics", 0, 1, 250, 315},
    {"06b3_options_sound", 0, 2, no_point, no_point},
    {"06b4_options_game", 0, 3, 250, 320},
    {"06b5_options_crosshair", 0, 4, no_point, no_point},
    {"06c_options_controls", 1, 0, no_point, no_point},
    {"06c2_options_controller", 1, 1, no_point, no_point},
    {"06d_options_radio", 1, 2, no_point, no_point},
    {"06e_options_macro", 2, 0, no_point, no_point},
};
// clang-format on
constexpr int tour_rows = static_cast<int>(std::size(options_tour_rows));

// Layout points of the 1024x768 menus.
constexpr float options_plate_x = 792, options_plate_y = 43;
// Both the mouse and the test controller aim here, so a moved heading needs a change in this one
// place.
constexpr float graphics_heading_x = 232, graphics_heading_y = 246;

constexpr float credits_first_scroll = 470;
constexpr float credits_end_scroll = 1000000;
// Written straight into heading_clicks, so that the one real click makes 6 + 1 = 7.
constexpr int taps_before_the_click = 6;
// Compared with >, so a series of controller taps ends once the eleventh has been released.
constexpr int most_pad_taps = 10;

constexpr const char* sign_in_modal = "Sign in";
constexpr int staff_role = 2;

}  // namespace

// A method may change run_.step while it runs; the new step's own method is first reached on the
// next call. Where several steps share a method, the step is passed in to tell it which part to
// do.
bool StartSteps::run_step() {
    switch (run_.step) {
        case Step::boot: boot(); break;
        case Step::servers: servers(); break;
        case Step::fill_sign_in: fill_sign_in(); break;
        case Step::sign_in: sign_in(); break;
        case Step::join_server: join_server(); break;
        case Step::enter_channel: enter_channel(); break;
        case Step::lobby: lobby(); break;
        case Step::options_tour: options_tour(); break;
        case Step::credits:
        case Step::credits_names:
        case Step::credits_end: credits(run_.step); break;
        case Step::graphics_taps:
        case Step::graphics_tap_release: graphics_taps(run_.step); break;
        case Step::mouse_down: mouse_button(true, Step::mouse_up); break;
        case Step::mouse_up: mouse_button(false, Step::seventh_tap); break;
        case Step::seventh_tap: seventh_tap(); break;
        case Step::fidelity_shown: fidelity_shown(); break;
        case Step::pad_to_options: pad_to_options(); break;
        case Step::pad_release: pad_release(); break;
        case Step::pad_options_open: pad_options_open(); break;
        default: return false;
    }
    return true;
}

// ---- Boot to lobby

void StartSteps::boot() {
    // On a loaded machine the loading can end within one slow frame, and the servers screen comes first.
    if (run_.screen() == Screen::servers) {
        run_.say("the archives were open before the boot screen could be photographed");
        run_.autotest_next_step(Step::servers);
        return;
    }
    // Returning keeps the step open. If loading gets to the servers screen before both thresholds
    // are met, the branch above ends the step without the photograph.
    if (run_.screen() != Screen::boot || run_.app.loading_status().progress <= 0.3f || run_.t <= 0.4) return;
    run_.shot("01_boot");
    run_.autotest_next_step(Step::servers);
}

void StartSteps::servers() {
    if (run_.screen() != Screen::servers || run_.t <= 1.2) return;
    run_.shot("02_servers");
    run_.autotest_next_step(Step::fill_sign_in);
}

// Waits for nothing: the form is filled at once, and the 0.8 s in sign_in give the modal time to
// be drawn before its photograph.
void StartSteps::fill_sign_in() {
    SignInForm& form = run_.app.state.sign_in;
    form.name = run_.account_name();
    form.password = run_.password();
    form.password_again = form.password;
    // The run first asks for a new account. When the name exists already, join_server meets the
    // "taken" error and signs in to it instead.
    form.signin_create = true;
    form.signin_open = true;
    ui::open_modal(sign_in_modal);
    run_.autotest_next_step(Step::sign_in);
}

void StartSteps::sign_in() {
    if (run_.t <= 0.8) return;
    run_.shot("03_sign_in");
    run_.app.joining.sign_in(true);
    run_.autotest_next_step(Step::join_server);
}

// Runs each frame until a join has been started. It first deals with the answer to the sign-in,
// then with the code name, then waits until nothing is in progress, and only then asks for the
// role and picks a server.
void StartSteps::join_server() {
    App& app = run_.app;
    SignInForm& form = app.state.sign_in;
    if (!form.error.empty()) {
        if (form.error.find("taken") != std::string::npos) {
            // Cleared before the second attempt, since an error left in place would start another
            // sign-in on every frame.
            form.error.clear();
            form.signin_create = false;
            app.joining.sign_in(false);
        } else {
            // Any other failure is logged once, because the text is cleared, and the step does not
            // change.
            run_.check(false, Severity::error, "signing in failed: %s", form.error.c_str());
            form.error.clear();
        }
    }

    if (run_.screen() == Screen::codename && run_.t > 1 && !code_name_asked_) {
        // Set before the request, so that the frames spent waiting for the answer do not send it
        // again.
        code_name_asked_ = true;
        run_.shot("04_code_name");
        app.session.account.set_code_name(run_.code_name(), 0);
    }

    // A join or a pack download that is still in progress holds the step back, so that a second
    // join is not started on top of it.
    const bool joining_shown = app.state.join.joining || app.session.join.download.has_value();
    if (!app.session.account.signed_in || run_.screen() != Screen::servers || joining_shown ||
        app.session.link.active() || run_.t <= 0.5)
        return;

    if (run_.local_service() && !role_asked_) {
        role_asked_ = true;
        run_.tell_local_service(PlasCall::dev_role, "username", form.name, "role", staff_role);
        // The answer is not looked at, so the restarted clock puts more than 0.5 s between this
        // request and the join. On the later pass role_asked_ is true and one of the branches
        // below picks the server.
        run_.restart_clock();
    } else if (!run_.options.server.empty()) {
        ServerEntry server = ServerEntry::from_saved({"Test server", run_.options.server});
        app.joining.join_server(server, "");
        run_.autotest_next_step(Step::enter_channel);
    } else {
        const std::vector<ServerEntry> list = app.joining.server_list();
        if (list.empty()) {
            run_.check(false, Severity::error, "no server to join (this game hosts none: name one with --server)");
            run_.end_run();
            // end_run does not leave this function, and front() of an empty list would be
            // undefined behaviour.
            return;
        }
        app.joining.join_server(list.front(), "");
        run_.autotest_next_step(Step::enter_channel);
    }
}

void StartSteps::enter_channel() {
    Session& session = run_.app.session;
    const std::optional<PackDownload>& download = session.join.download;
    if (download && download->asking && !packs_asked_) {
        packs_asked_ = true;
        // The 0.5 s before the photograph then count from the question's appearance and not from
        // the start of the step.
        run_.restart_clock();
    } else if (download && download->asking && run_.t > 0.5) {
        run_.shot("04b_packs_asked");
        run_.say("the server's packs: %zu, %llu bytes to download", packs_to_fetch(*download),
                 static_cast<unsigned long long>(download->missing_bytes));
        session.join.accept_packs();
        run_.restart_clock();
    }
    const JoinPhase phase = session.join.join_phase;
    // Restarted on every frame of the download and the mounting, so that their length does not
    // count as time spent in this step and the channels screen still gets its 1.2 s afterwards.
    if (phase == JoinPhase::downloading || phase == JoinPhase::mounting) run_.restart_clock();

    if (run_.screen() != Screen::channels || run_.t <= 1.2) return;
    run_.shot("05_channels");
    session.lobby.enter_channel(10);
    run_.autotest_next_step(Step::lobby);
}

void StartSteps::lobby() {
    if (run_.screen() != Screen::lobby || run_.t <= 1.2) return;
    // True ends the method before the lobby photograph and the options, which belong to the main
    // walk.
    if (choose_scenario(run_)) return;
    run_.shot("06_lobby");
    if (run_.options.pad_test) {
        run_.autotest_next_step(Step::pad_to_options);
        return;
    }
    // Opens the page of the tour's first row, which options_tour photographs without setting it up
    // itself.
    open_options_at(0, 0);
    run_.autotest_next_step(Step::options_tour);
}

// ---- The options, the credits and Fidelity

void StartSteps::open_options_at(int group, int tab) {
    open_options(run_.app.state.options, run_.app.settings, group, tab);
}

bool StartSteps::fidelity_found() const {
    return run_.app.state.options.edited.fidelity_found;
}

// Stays in one step for the whole table. Each pass photographs the page that the pass before it
// set up, then sets up the next: with tour_row_ at 0 it takes 06b_options_display, moves to row 1,
// opens tab 1 and restarts the clock. After the ninth row it goes on to the credits.
void StartSteps::options_tour() {
    const TourRow& row = options_tour_rows[tour_row_];
    // The pointer is placed before the time check, so it has rested on its point for the whole
    // wait when the photograph is taken.
    if (row.hover_x == no_point) {
        run_.no_pointer();
    } else {
        run_.point_at(row.hover_x, row.hover_y);
    }
    if (run_.t <= 0.7) return;
    run_.shot(row.photograph);
    if (++tour_row_ >= tour_rows) {
        // Keeps the index inside the table, as 9 would be past its last row.
        tour_row_ = tour_rows - 1;  // the tour runs once
        run_.no_pointer();
        open_credits();
        run_.autotest_next_step(Step::credits);
        return;
    }
    OptionsState& options = run_.app.state.options;
    const TourRow& coming = options_tour_rows[tour_row_];
    options.group = static_cast<OptionsGroup>(coming.group);
    if (options.group == OptionsGroup::system) {
        options.system_tab = coming.tab;
    } else {
        options.controls_tab = coming.tab;
    }
    TouchPlace& first_control = options.edited.touch.touch_layout[0];
    first_control = {.x = -1, .y = -1, .scale = 1};
    options.touch_editor_open = false;
    run_.restart_clock();
}

void StartSteps::open_credits() {
    OptionsState& options = run_.app.state.options;
    options.credits_open = true;
    options.credits_opened_at = run_.now;
    options.credits_scroll = 0;
    // Held still until the tour moves it: the photographs are of set places, not of where the roll has got to.
    options.credits_scrolled_by_hand = true;
}

// Three steps in one method, each photographing the place that the step before it scrolled to and
// then setting the next one.
void StartSteps::credits(Step step) {
    OptionsState& options = run_.app.state.options;
    if (step == Step::credits && run_.t > 0.8) {
        run_.shot("06h_credits");
        run_.say("the credits name %d who donated and %d beta testers",
                 static_cast<int>(credits_count("DONATED DURING DEVELOPMENT")),
                 static_cast<int>(credits_count("BETA TESTERS")));
        options.credits_scroll = credits_first_scroll;
        options.credits_scrolled_by_hand = false;
        run_.autotest_next_step(Step::credits_names);
    } else if (step == Step::credits_names && run_.t > 0.5) {
        run_.shot("06i_credits_names");
        options.credits_scroll = credits_end_scroll;
        run_.autotest_next_step(Step::credits_end);
    } else if (step == Step::credits_end && run_.t > 0.5) {
        run_.shot("06j_credits_end");
        options.credits_open = false;
        options.group = OptionsGroup::system;
        options.system_tab = static_cast<int>(SystemTab::graphics);
        // The options are left on the graphics page with the count at zero, so that the taps which
        // follow start from a known state.
        options.heading_clicks = 0;
        run_.autotest_next_step(Step::graphics_taps);
    }
}

void StartSteps::graphics_taps(Step step) {
    // With the controller every press and release changes the step and so starts t again. The 12 s
    // therefore limit one half of a tap, while pad_taps_ limits the whole series.
    if (fidelity_found() || pad_taps_ > most_pad_taps || run_.t > 12) {
        run_.check(fidelity_found(), Severity::noted, "seven taps on GRAPHICS: Fidelity is %s",
                   fidelity_found() ? "found" : "NOT found");
        // Fidelity may be found while A is still held, so the button is let go before the run
        // moves on.
        hand_pad(0);
        run_.autotest_next_step(Step::fidelity_shown);
        return;
    }
    App& app = run_.app;
    // By mouse the tap is spread over mouse_down, mouse_up and seventh_tap, so this method only
    // prepares it. The controller makes each tap in full, alternating between the two steps below.
    if (!run_.options.pad_test) {
        if (run_.t <= 0.4) return;
        app.state.options.heading_clicks = taps_before_the_click;
        run_.point_at(graphics_heading_x, graphics_heading_y);
        run_.autotest_next_step(Step::mouse_down);
        return;
    }
    if (step == Step::graphics_taps) {
        // Called on every frame until it reports that the pointer has arrived. A is pressed only
        // there, and not before 0.12 s after the last release.
        const bool there = app.pad_pointer.steer_test_pad(graphics_heading_x, graphics_heading_y);
        if (there && run_.t > 0.12) {
            hand_pad(eng::pad::a);
            run_.autotest_next_step(Step::graphics_tap_release);
        }
    } else if (run_.t > 0.08) {
        hand_pad(0);
        // Counted on the release, so a press that is still held is not yet a tap.
        ++pad_taps_;
        run_.autotest_next_step(Step::graphics_taps);
    }
}

// Press and release are separate steps at least 0.1 s apart, and the same wait lets the pointer
// settle on the heading before the press.
void StartSteps::mouse_button(bool down, Step then) {
    if (run_.t <= 0.1) return;
    ImGui::GetIO().AddMouseButtonEvent(0, down);
    run_.autotest_next_step(then);
}

void StartSteps::seventh_tap() {
    if (run_.t <= 0.3) return;
    // Severity::noted: a miss is marked in the log, and the run still goes on to the next
    // photograph.
    run_.check(fidelity_found(), Severity::noted, "the seventh tap on GRAPHICS: Fidelity is %s",
               fidelity_found() ? "found" : "NOT found");
    run_.autotest_next_step(Step::fidelity_shown);
}

void StartSteps::fidelity_shown() {
    if (run_.t <= 0.6) return;
    run_.shot("06k_options_fidelity");
    run_.no_pointer();
    run_.app.state.options.open = false;
    run_.autotest_next_step(Step::clan_open);
}

// ---- The test controller on the options plate

void StartSteps::hand_pad(uint32_t buttons) {
    eng::PadInput& pad = run_.app.pad_pointer.test_pad;
    // The whole record is replaced, so each field not named here returns to its initial value and
    // nothing of the last input lingers.
    pad = {.buttons = buttons, .kind = eng::PadKind::xbox};
    run_.app.controller.pads.set_test_state(&pad);
}

void StartSteps::pad_to_options() {
    // After 8 s the options are opened directly, so a failed controller costs one error and not
    // the tour.
    if (run_.t > 8) {
        run_.check(false, Severity::error, "the pad's pointer never reached the Options plate");
        open_options_at(0, 0);
        run_.autotest_next_step(Step::options_tour);
        return;
    }
    if (!run_.app.pad_pointer.steer_test_pad(options_plate_x, options_plate_y)) return;
    hand_pad(eng::pad::a);
    run_.autotest_next_step(Step::pad_release);
}

void StartSteps::pad_release() {
    // A stays down for at least 0.15 s, so that the press lasts over some time before the release.
    if (run_.t <= 0.15) return;
    hand_pad(0);
    run_.autotest_next_step(Step::pad_options_open);
}

void StartSteps::pad_options_open() {
    if (run_.t <= 0.4) return;
    const bool open = run_.app.state.options.open;
    run_.check(open, Severity::noted, "the pad's pointer and A (Cross) on the Options plate: the options are %s",
               open ? "open" : "NOT open");
    if (!open) open_options_at(0, 0);
    OptionsState& options = run_.app.state.options;
    // The tour's first photograph expects this page, whichever one the plate opened.
    options.group = OptionsGroup::system;
    options.system_tab = 0;
    run_.autotest_next_step(Step::options_tour);
}

}  // namespace brn
