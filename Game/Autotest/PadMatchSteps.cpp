/*
 * Plays a made-up controller against the running match and checks what the game does with it.
 * `run_step` is called frame by frame and passes the current step to a handler, which hands over a
 * stick, trigger or button, waits for its time, checks the world state and moves on to the next
 * step. The input last handed over is kept in `held_`, and the start values are taken on the frame
 * that enters a step. The checks are only noted, so a failed one does not stop the chain, which
 * ends by giving control back to the walk at `run_and_fire`.
 */
#include "Game/Autotest/PadMatchSteps.h"

#include <cmath>

#include "Engine/Core/Files.h"
#include "Engine/Math/Angles.h"
#include "Game/App/App.h"
#include "Game/Autotest/OwnSoldierReadings.h"
#include "Game/World/GameWorld.h"
#include "Game/World/OwnMovement.h"

namespace brn {
namespace {

constexpr uint32_t dpad_up = 0x0001;
constexpr uint32_t dpad_down = 0x0002;
constexpr uint32_t start_button = 0x0010;

// The least and most that one second of full stick may move the soldier, in cm: the starting rifle runs some 650.
constexpr float least_stick_run = 150;
// The distance is checked after a whole second, but the turn limits below apply to what half a
// second of stick has turned, not to degrees per second.
constexpr float most_stick_run = 800;
constexpr float least_stick_turn = 60;
constexpr float most_stick_turn = 180;

}  // namespace

bool PadMatchSteps::run_step() {
    // This relies on the order of the enum: any step placed between these two belongs to this
    // class, and one that the switch does not list runs `back_to_the_walk`.
    if (run_.step < Step::pad_forward || run_.step > Step::pad_menu_close) return false;
    GameWorld* world = run_.world();
    // The step is still one of these, so it is claimed and simply waits for a world.
    if (!world) return true;
    switch (run_.step) {
        case Step::pad_forward:
        case Step::pad_turn: move_and_turn(*world); break;
        case Step::pad_trigger: trigger(*world); break;
        case Step::pad_radio_open:
        case Step::pad_radio_open_release:
        case Step::pad_radio_down:
        case Step::pad_radio_down_release:
        case Step::pad_radio_say:
        case Step::pad_radio_said: radio(*world); break;
        case Step::pad_weapon_switch:
        case Step::pad_menu_open: buttons(*world); break;
        default: back_to_the_walk(*world); break;
    }
    return true;
}

void PadMatchSteps::hand(const eng::PadInput& input) {
    eng::PadInput handed = input;
    // The kind is set on the copy, so even the empty input of `clear` counts as an xbox pad with
    // nothing pressed.
    handed.kind = eng::PadKind::xbox;
    const bool changed = handed.buttons != held_.buttons || handed.lx != held_.lx || handed.ly != held_.ly ||
                         handed.rx != held_.rx || handed.ry != held_.ry || handed.lt != held_.lt ||
                         handed.rt != held_.rt;
    // The new input is stored before its address is passed on. The handlers can call this on every
    // frame, since an unchanged input is passed on only when a step begins.
    held_ = handed;
    if (changed || run_.entered) run_.app.controller.pads.set_test_state(&held_);
}

bool PadMatchSteps::press_between(uint32_t button, double from, double to) {
    // The flag is shared by the steps that press a button, so each has to start with it down.
    // Press and release sit in separate branches and cannot fall in one call: with 0.3 and 0.45, a
    // slow frame at 0.5 presses, and the next one releases.
    if (run_.entered) pressed_ = false;
    if (!pressed_ && run_.t >= from) {
        pressed_ = true;
        hand({.buttons = button});
    } else if (pressed_ && run_.t >= to && held_.buttons != 0) {
        clear();
    }
    // No button is held before the press either, so `pressed_` is needed to tell the two apart.
    return pressed_ && held_.buttons == 0;
}

// The time the world has lived through since the step began, counted in its own steps. A frame lives at most a tenth
// of a second, so on a slow machine this is less than the clock says, and a second of stick is a second of play.
double PadMatchSteps::world_seconds(const WorldState& state) const {
    return (state.own.step_count - start_steps_) * double{own_step_seconds};
}

void PadMatchSteps::move_and_turn(GameWorld& world) {
    const WorldState& state = world.state();
    if (run_.step == Step::pad_forward) {
        // Position and step count are taken before the stick is handed over, so distance and time
        // count from the same moment.
        if (run_.entered) {
            start_position_ = state.own.own_state.position;
            start_steps_ = state.own.step_count;
            world.face_open_view();
        }
        hand({.ly = 1});
        if (world_seconds(state) < 1) return;
        const eng::Vec3& now = state.own.own_state.position;
        // Height is left out, so a slope or a drop does not lengthen the run. A soldier stopped by
        // a wall after 90 cm fails the lower limit.
        const float moved = std::hypot(now.x - start_position_.x, now.z - start_position_.z);
        run_.check(moved > least_stick_run && moved < most_stick_run, Severity::noted,
                   "pad: the left stick forward for a second moved you %.0f cm", moved);
        clear();
        run_.autotest_next_step(Step::pad_turn);
        return;
    }
    if (run_.entered) {
        start_yaw_ = state.own.yaw;
        start_steps_ = state.own.step_count;
    }
    hand({.rx = 1});
    const double held = world_seconds(state);
    if (held < 0.5) return;
    // Signed: the right stick turns the yaw up, so a turn the wrong way fails the check.
    const float turned = eng::wrap_degrees(state.own.yaw - start_yaw_);
    run_.check(turned > least_stick_turn && turned < most_stick_turn, Severity::noted,
               "pad: the right stick hard over for %.2f s turned you %.0f degrees (%.0f a second)", held, turned,
               turned / held);
    clear();
    run_.autotest_next_step(Step::pad_trigger);
}

void PadMatchSteps::trigger(GameWorld& world) {
    if (run_.entered) {
        // `own_shots` counts over the whole match, so only the difference from this value belongs
        // to the trigger.
        start_shots_ = own_shots(world.state());
        start_steps_ = world.state().own.step_count;
        world.refill_weapon();
    }
    hand({.rt = 1});
    if (world_seconds(world.state()) < 0.6) return;
    const uint32_t fired = own_shots(world.state()) - start_shots_;
    // One shot would only show that the press arrived; a second shows that the trigger is read as
    // held.
    run_.check(fired >= 2, Severity::noted, "pad: the right trigger held 0.6 s fired %d shots",
               static_cast<int>(fired));
    clear();
    run_.autotest_next_step(Step::pad_radio_open);
}

void PadMatchSteps::radio(GameWorld& world) {
    const InputState& input = world.state().input;
    const double t = run_.t;
    // Presses and releases are steps of their own, and `t` starts anew with each. D-pad up is thus
    // held for over 0.12 s and let go for as long before d-pad down follows, which makes them two
    // separate presses.
    switch (run_.step) {
        case Step::pad_radio_open:
            if (t <= 0.3) return;
            hand({.buttons = dpad_up});
            run_.autotest_next_step(Step::pad_radio_open_release);
            return;
        case Step::pad_radio_open_release:
            if (t <= 0.12) return;
            clear();
            run_.autotest_next_step(Step::pad_radio_down);
            return;
        case Step::pad_radio_down:
            if (t <= 0.12) return;
            // The list is checked before d-pad down is handed over, so this result comes from
            // d-pad up alone.
            run_.check(input.radio_menu == 1, Severity::noted, "pad: d-pad up opened radio list %d", input.radio_menu);
            hand({.buttons = dpad_down});
            run_.autotest_next_step(Step::pad_radio_down_release);
            return;
        case Step::pad_radio_down_release:
            if (t <= 0.12) return;
            clear();
            run_.autotest_next_step(Step::pad_radio_say);
            return;
        case Step::pad_radio_say:
            if (t <= 0.3) return;
            run_.shot("pad_radio");
            // Both must be 1: the second comparison makes sure that d-pad down moved within list 1
            // and did not change the list.
            run_.check(input.radio_choice == 1 && input.radio_choice == input.radio_menu, Severity::noted,
                       "pad: d-pad down picked line %d of list %d", input.radio_choice, input.radio_menu);
            hand({.buttons = eng::pad::a});
            run_.autotest_next_step(Step::pad_radio_said);
            return;
        default: {
            if (t <= 0.25) return;
            // A is also the button that could make him jump, so a quarter of a second after the
            // press he must still be on the ground, with the list closed (-1).
            const bool down = world.state().own.own_state.on_ground;
            run_.check(input.radio_menu == -1 && down, Severity::noted, "pad: A said the line (list now %d) and you %s",
                       input.radio_menu, down ? "stayed down" : "jumped");
            clear();
            run_.autotest_next_step(Step::pad_weapon_switch);
            return;
        }
    }
}

void PadMatchSteps::buttons(GameWorld& world) {
    const WorldState& state = world.state();
    if (run_.step == Step::pad_weapon_switch) {
        if (run_.entered) start_slot_ = state.own.slot;
        const bool released = press_between(eng::pad::y, 0.3, 0.45);
        // The release normally comes at 0.45, which leaves the switch about a third of a second to
        // show. After a slow frame the release may come later, so both conditions are needed.
        if (!released || run_.t <= 0.8) return;
        // Slots count from 0 inside and from 1 in the message: slot 0 is told as slot 1.
        run_.check(state.own.slot != start_slot_, Severity::noted, "pad: Y took you from slot %d to slot %d",
                   start_slot_ + 1, state.own.slot + 1);
        run_.autotest_next_step(Step::pad_menu_open);
        return;
    }
    const bool released = press_between(start_button, 0.2, 0.35);
    if (!released || run_.t <= 0.8) return;
    run_.shot("pad_menu");
    const bool open = state.input.menu_open;
    run_.check(open, Severity::noted, "pad: Start: the menu is %s", open ? "open" : "NOT open");
    // The menu is left open on purpose, as the next step closes it with B.
    run_.autotest_next_step(Step::pad_menu_close);
}

void PadMatchSteps::back_to_the_walk(GameWorld& world) {
    const bool released = press_between(eng::pad::b, 0.2, 0.35);
    if (!released || run_.t <= 0.8) return;
    WorldState& state = world.test_state();
    const bool open = state.input.menu_open;
    run_.check(!open, Severity::noted, "pad: B: the menu is %s", open ? "still open" : "closed");
    // The menu is closed here even when B failed to do so, so that the walk does not go on behind
    // an open menu.
    state.input.menu_open = false;
    // The test input is withdrawn before the walk steers the soldier through `test_controls`.
    run_.app.controller.pads.set_test_state(nullptr);
    // Y has moved him to another slot, and the walk goes on with slot 0.
    world.switch_weapon_now(0);
    App& app = run_.app;
    // With --pad-test the match start turns off to these steps before it begins the recording and
    // sets him walking, so both are made up for here.
    app.mixer.start_capture(eng::path_from_utf8(app.options.autotest) / "match_audio.wav");
    float peak = 0;
    float rms = 0;
    app.mixer.take_levels(peak, rms);
    world.test_controls().test_forward = true;
    world.test_controls().test_fire = false;
    run_.autotest_next_step(Step::run_and_fire);
}

}  // namespace brn
