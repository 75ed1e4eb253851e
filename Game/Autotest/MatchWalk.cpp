/*
 * Plays a scripted walk through a running match and leaves photographs and log lines behind.
 * run_step is called again and again and sends the current step to one part, which returns early
 * until enough time has passed or an event is seen, then photographs, sets the scene for the next
 * step and names it. So a picture usually shows what the step before it arranged, and the order of
 * the steps matters. The parts share the TestRun and a few members that keep moments and counts
 * between frames. The routes of the main walk end at the sound measurement.
 */
#include "Game/Autotest/MatchWalk.h"

#include <cmath>

#include "Engine/Math/Angles.h"
#include "Game/App/App.h"
#include "Game/Autotest/OwnSoldierReadings.h"
#include "Game/Render/FramePipe.h"
#include "Game/World/GameWorld.h"

namespace brn {

// Returns true when the step belongs to this walk, even if it is still waiting and nothing was
// done in this frame, so true does not mean that the step has finished. False means that the step
// is none of the walk's.
bool MatchWalk::run_step() {
    const Step step = run_.step;
    // These steps are sorted out before a world is asked for, because they can also run without
    // one: the staff part leaves the match, the replay part begins in the room, and the sound is
    // measured wherever the walk ends.
    switch (step) {
        case Step::sound_measure: sound_measure(); return true;
        case Step::staff_reports:
        case Step::staff_accounts:
        case Step::staff_channels:
        case Step::staff_service_account:
        case Step::staff_account_card:
        case Step::staff_servers:
        case Step::leave_for_replay: staff(); return true;
        case Step::recordings_tab:
        case Step::watch_recording:
        case Step::replay_chase:
        case Step::replay_eyes:
        case Step::replay_free_seek:
        case Step::after_replay: replay(); return true;
        default: break;
    }

    const WorldPart part = world_part(step);
    if (!part) return false;
    // Without a world the step is kept and tried again on the next call. The parts take a
    // reference, so none of them has to test for null.
    if (GameWorld* world = run_.world()) (this->*part)(*world);
    return true;
}

// The part of the walk that plays the step in the match world; null for a step outside it.
MatchWalk::WorldPart MatchWalk::world_part(Step step) {
    // Steps that share a part are told apart again inside it, where the last of them is often the
    // default branch. A step added here without a case of its own there would run that default,
    // which in opening refills the weapon and starts the jump.
    switch (step) {
        case Step::run_and_fire:
        case Step::match_look_back:
        case Step::match_sky:
        case Step::headshot_feed:
        case Step::streak_feed: return &MatchWalk::opening;
        case Step::jump:
        case Step::in_the_air: return &MatchWalk::air;
        case Step::muzzle_flash:
        case Step::third_run:
        case Step::third_strafe:
        case Step::third_fire:
        case Step::third_crouch_walk:
        case Step::third_jump:
        case Step::third_stand: return &MatchWalk::third_person;
        case Step::fire_at_floor:
        case Step::marks_left:
        case Step::match_menu: return &MatchWalk::floor_and_menu;
        case Step::grenade_flight:
        case Step::grenade_blast:
        case Step::grenade_plume:
        case Step::blood: return &MatchWalk::grenades;
        case Step::smoke:
        case Step::turn_for_flash: return &MatchWalk::smoke;
        case Step::throw_flash:
        case Step::flash_bang: return &MatchWalk::flash_bang;
        case Step::scope_off:
        case Step::scope_half:
        case Step::scope_full: return &MatchWalk::scope;
        case Step::death_report:
        case Step::death_shown:
        case Step::death_respawning:
        case Step::round_summary: return &MatchWalk::death;
        case Step::watch_others: return &MatchWalk::watch_others;
        case Step::glow_first:
        case Step::glow_second:
        case Step::glow_third: return &MatchWalk::glows;
        default: return nullptr;
    }
}

// True when the own soldier's last shot is younger than the given seconds. The limits in use are
// about one frame long: at 60 frames a second a shot from the frame before is 0.0167 s old, which
// fails the 0.012 used for muzzle flashes but passes the 0.03 used at the floor.
bool MatchWalk::shot_within(const GameWorld& world, double seconds) const {
    return run_.now - world.state().own.last_shot_time < seconds;
}

void MatchWalk::say_lights(const char* frame) const {
    if (!run_.app.settings.fidelity) return;
    const FramePipe& pipe = run_.app.display.frame_pipe;
    run_.say("Fidelity: %d lights on the %s's frame (the most so far %d)", pipe.lights_drawn(), frame,
             pipe.most_lights_drawn());
}

// The motion is logged beside the photograph so that the two can be compared: what the controls
// asked for, what the body says it plays, and what the picture shows.
void MatchWalk::body_shot(const char* name, const char* doing, const std::string& body) {
    run_.shot(name);
    run_.say("%s, your body plays %s", doing, body.c_str());
}

// ---- Running, firing, the sky and the kill feed

void MatchWalk::opening(GameWorld& world) {
    TestControls& test = world.test_controls();
    WorldState& state = world.test_state();
    const double t = run_.t;
    switch (run_.step) {
        case Step::run_and_fire:
            if (t <= 1.5) return;
            // The test controls hold what was last set, so the soldier goes on running and firing
            // through the pictures that follow, until a later step changes them.
            test.test_forward = true;
            test.test_fire = true;
            run_.autotest_next_step(Step::match_look_back);
            return;
        case Step::match_look_back:
            if (run_.screen() != Screen::match || t <= 3) return;
            run_.shot("12_match_2");
            // Sets the scene for 13_match_sky: nearly an about-turn, with the view raised and the
            // radio menu up. Negative pitch looks down elsewhere in the walk (-35 for the floor),
            // so 14 looks up.
            state.own.yaw += 160;
            state.own.pitch = 14;
            state.input.radio_menu = 1;
            run_.autotest_next_step(Step::match_sky);
            return;
        case Step::match_sky:
            if (run_.screen() != Screen::match || t <= 0.5) return;
            run_.shot("13_match_sky");
            // A quick run takes no more photographs after this one, but it still goes through the
            // sound measurement, because that is also what ends the run.
            if (run_.options.quick) {
                run_.autotest_next_step(Step::sound_measure);
                return;
            }
            // The feed is filled with a sample, so the pictures do not depend on a real kill
            // during the run. The call with false is for the headshot picture, the one with true
            // for the streak picture.
            world.sample_kill_feed(false);
            run_.autotest_next_step(Step::headshot_feed);
            return;
        case Step::headshot_feed:
            if (run_.screen() != Screen::match || t <= 0.3) return;
            run_.shot("14_hud_headshot");
            world.sample_kill_feed(true);
            run_.autotest_next_step(Step::streak_feed);
            return;
        default:
            if (run_.screen() != Screen::match || t <= 0.3) return;
            run_.shot("15_hud_streak");
            // Jump, turn and fire are switched on together, because air() measures turning and
            // firing within one jump. The weapon is refilled first: the soldier has been firing
            // since the walk began, and an empty weapon would leave no shots to count.
            world.refill_weapon();
            state.own.pitch = 0;
            test.test_forward = true;
            test.test_fire = true;
            test.test_jump = true;
            test.test_crouch = false;
            test.test_turn = 90;
            run_.autotest_next_step(Step::jump);
            return;
    }
}

// ---- A jump, turning and firing in the air

void MatchWalk::air(GameWorld& world) {
    const WorldState& state = world.state();
    TestControls& test = world.test_controls();
    const bool on_ground = state.own.own_state.on_ground;
    if (run_.step == Step::jump) {
        // The yaw and the shot count are taken in the first frame off the ground and not when the
        // jump is asked for, so what was turned and fired on the ground does not count.
        if (on_ground) return;
        air_yaw_ = state.own.yaw;
        air_shots_ = own_shots(state);
        air_frames_ = 0;
        run_.autotest_next_step(Step::in_the_air);
        return;
    }
    ++air_frames_;
    // The condition stays true for the rest of the flight, so the flag keeps it to one picture. A
    // hop that ends within 0.15 s gets none.
    if (run_.t > 0.15 && !air_photographed_) {
        air_photographed_ = true;
        run_.shot("16_air_fire");
    }
    if (!on_ground) return;
    // The difference is wrapped so that crossing the end of the circle does not look like a big
    // turn: from 350 to 10 degrees the plain difference is -340, which wraps to 20. The check
    // needs more than 5 degrees and at least one shot.
    const float turned = std::fabs(eng::wrap_degrees(state.own.yaw - air_yaw_));
    const uint32_t fired = own_shots(state) - air_shots_;
    run_.check(turned > 5 && fired >= 1, Severity::noted,
               "in the air %.2f s (%d frames): turned %.1f degrees, fired %d shots", run_.t, air_frames_, turned,
               static_cast<int>(fired));
    // Jumping, turning and running end with the landing, but the trigger stays held, since the
    // next step waits for a fresh shot.
    test.test_jump = false;
    test.test_crouch = false;
    test.test_turn = 0;
    test.test_forward = false;
    test.test_fire = true;
    run_.autotest_next_step(Step::muzzle_flash);
}

// ---- The body in third person

void MatchWalk::third_person(GameWorld& world) {
    TestControls& test = world.test_controls();
    WorldState& state = world.test_state();
    const double t = run_.t;
    // Read before any control is changed, so that the text tells the motion in the photograph and
    // not the one being set up for the next step.
    const std::string body = body_text(state);
    switch (run_.step) {
        case Step::muzzle_flash: {
            // After the first 0.4 s the step waits for a frame with a shot less than 12 ms old.
            // When 6 s pass without one, it logs a problem and lets the walk go on.
            const bool flash = t > 0.4 && shot_within(world, 0.012);
            if (!flash && t <= 6) return;
            if (flash) {
                run_.shot("17_muzzle_flash");
                // The light count and the barrel gap belong to the photographed view, so they are
                // logged before the soldier is turned and the camera moves out to third person.
                say_lights("muzzle flash");
                run_.say("barrel drawn and tracer start %.1f px apart (0 = from the muzzle)", world.barrel_gap_px());
                world.face_open_view();
                test.test_forward = true;
                test.test_fire = false;
                state.third_person = true;
                test.test_camera_yaw = 65;
                test.test_camera_pitch = -12;
            } else {
                run_.problem("no shot left the gun to photograph");
            }
            run_.autotest_next_step(Step::third_run);
            return;
        }
        case Step::third_run:
            // The wait gives the body time to get into the run before it is photographed. The
            // other motions below are given between 1 and 1.5 s in the same way, except for firing
            // and jumping, which wait for an event.
            if (t <= 1.2) return;
            body_shot("18_third_run", "running", body);
            test.test_forward = false;
            test.test_fire = false;
            test.test_strafe = 1;
            run_.autotest_next_step(Step::third_strafe);
            return;
        case Step::third_strafe:
            if (t <= 1) return;
            body_shot("19_third_strafe", "strafing", body);
            test.test_fire = true;
            run_.autotest_next_step(Step::third_fire);
            return;
        case Step::third_fire:
            // Firing has to be caught in the frame of a shot here too. After 6 s the walk goes on
            // without this picture, so that a weapon that does not fire cannot hold it up.
            if (t > 0.5 && shot_within(world, 0.012)) {
                body_shot("20_third_fire", "strafing and firing", body);
                world.face_open_view();
                test.test_forward = true;
                test.test_fire = false;
                test.test_strafe = 0;
                test.test_jump = false;
                test.test_crouch = true;
                run_.autotest_next_step(Step::third_crouch_walk);
            } else if (t > 6) {
                run_.autotest_next_step(Step::third_crouch_walk);
            }
            return;
        case Step::third_crouch_walk:
            if (t <= 1.2) return;
            body_shot("21_third_crouch_walk", "crouch-walking", body);
            test.test_jump = true;
            test.test_crouch = false;
            run_.autotest_next_step(Step::third_jump);
            return;
        case Step::third_jump:
            // Being off the ground is what makes this picture, so the step waits for that and not
            // just for time. The 5 s limit lets the walk go on when no jump comes.
            if (!state.own.own_state.on_ground && t > 0.1) {
                body_shot("22_third_jump", "jumping", body);
                test.test_jump = false;
                test.test_crouch = false;
                test.test_forward = false;
                test.test_fire = false;
                run_.autotest_next_step(Step::third_stand);
            } else if (t > 5) {
                run_.autotest_next_step(Step::third_stand);
            }
            return;
        default:
            if (t <= 1.5) return;
            body_shot("23_third_stand", "standing", body);
            // The view goes back to the soldier's own eyes for the rest of the walk. It is tipped
            // 35 degrees down and the refilled weapon fires, so that the cases and marks land in
            // front of the camera.
            test.test_camera_yaw = 0;
            test.test_camera_pitch = -12;
            state.third_person = false;
            world.refill_weapon();
            state.own.pitch = -35;
            test.test_fire = true;
            run_.autotest_next_step(Step::fire_at_floor);
            return;
    }
}

// ---- Firing at the floor, and the match menu

void MatchWalk::floor_and_menu(GameWorld& world) {
    TestControls& test = world.test_controls();
    WorldState& state = world.test_state();
    const double t = run_.t;
    switch (run_.step) {
        case Step::fire_at_floor:
            // The limit of 0.03 s is looser than for the muzzle flash, because the picture is
            // about cases and marks, which outlast the flash itself.
            if (t > 0.35 && shot_within(world, 0.03)) {
                run_.shot("24_cases_marks");
                run_.say("firing at the floor: %s", world.describe_effects().c_str());
                run_.say("a burst in: %s", world.view_kick_text().c_str());
                run_.autotest_next_step(Step::marks_left);
            } else if (t > 6) {
                run_.autotest_next_step(Step::marks_left);
            }
            return;
        case Step::marks_left:
            if (t <= 0.8) return;
            run_.shot("25_marks_left");
            test.test_forward = false;
            test.test_fire = false;
            run_.say("trigger let go 0.8 s: %s", world.view_kick_text().c_str());
            run_.say("after firing: %s", world.describe_effects().c_str());
            // The menu is opened here, photographed by the next step half a second later, and
            // closed again before a grenade is taken in hand.
            state.input.menu_open = true;
            run_.autotest_next_step(Step::match_menu);
            return;
        default:
            if (t <= 0.5) return;
            run_.shot("26_menu");
            state.input.menu_open = false;
            world.face_open_view();
            state.own.pitch = -18;
            // This decides about more than the frag: without a grenade the walk leaves out
            // everything between here and the sound measurement, the scope, staff and replay steps
            // included.
            if (world.hold_grenade()) {
                run_.autotest_next_step(Step::grenade_flight);
            } else {
                run_.problem("no grenade in the loadout to throw");
                run_.autotest_next_step(Step::sound_measure);
            }
            return;
    }
}

// ---- The frag grenade and the blood; reached once a grenade can be held

void MatchWalk::grenades(GameWorld& world) {
    const WorldState& state = world.state();
    const double t = run_.t;
    switch (run_.step) {
        case Step::grenade_flight:
            // A grenade among the world's effects is what proves the throw. The failure limit of 4
            // s uses played and not t, so slow frames do not use it up, and a failure goes
            // straight to the sound measurement.
            if (!state.effects.grenades.empty() && t > 0.35) {
                run_.shot("27_grenade_flight");
                run_.say("thrown: %s", world.describe_effects().c_str());
                blast_seen_ = -1;
                run_.autotest_next_step(Step::grenade_blast);
            } else if (run_.played > 4) {
                run_.check(false, Severity::error, "the grenade never left the hand");
                run_.autotest_next_step(Step::sound_measure);
            }
            return;
        case Step::grenade_blast:
            // The fuse burns in play, which a slow frame cuts short: the wait has its own limit, counted in play.
            run_.long_wait = true;
            // blast_seen_ is the moment the blast was first noticed, and -1 before that. The
            // picture follows 0.18 s later: a blast noticed at 50.00 is photographed in the first
            // frame from 50.18 on. Once it is noticed the 8 s limit no longer applies, so a late
            // blast still gets its picture.
            if (blast_seen_ < 0 && !state.effects.blasts.empty() && t > 0.1) blast_seen_ = run_.now;
            if (blast_seen_ >= 0 && run_.now - blast_seen_ >= 0.18) {
                run_.shot("28_grenade_blast");
                say_lights("blast");
                run_.say("went off: %s", world.describe_effects().c_str());
                run_.autotest_next_step(Step::grenade_plume);
            } else if (blast_seen_ < 0 && run_.played > 8) {
                run_.check(false, Severity::error, "the grenade never went off");
                run_.autotest_next_step(Step::sound_measure);
            }
            return;
        case Step::grenade_plume:
            if (t <= 0.7) return;
            run_.shot("29_grenade_plume");
            // The view is levelled first, because the blood needs a wall ahead of the soldier.
            // Without a wall a problem is logged, and the next step still takes its picture.
            world.test_state().own.pitch = 0;
            if (!world.test_blood()) run_.problem("no wall ahead for the blood");
            run_.autotest_next_step(Step::blood);
            return;
        default:
            if (t <= 0.12) return;
            run_.shot("30_blood");
            run_.say("blood: %s", world.describe_effects().c_str());
            world.test_state().own.pitch = -18;
            // smoke_seen_ is cleared before the smoke step, so that a time left from earlier
            // cannot set off its pictures. Without a smoke grenade only the smoke is left out, and
            // the walk goes on with the turn for the flash-bang.
            if (world.test_throw(GrenadeKind::smoke)) {
                smoke_seen_ = -1;
                run_.autotest_next_step(Step::smoke);
            } else {
                run_.check(false, Severity::error, "no smoke grenade to throw");
                run_.autotest_next_step(Step::turn_for_flash);
            }
            return;
    }
}

// Plays two steps: the wait for the smoke, and the turn away from it before the flash-bang. The
// turn is tested first and returns, so the long wait and the limits of the smoke do not apply to
// it.
void MatchWalk::smoke(GameWorld& world) {
    const double t = run_.t;
    if (run_.step == Step::turn_for_flash) {
        if (t <= 0.3) return;
        // A quarter round from the smoke, and on round while the throw would meet a wall, a post or a cart and go
        // off behind the thrower or behind what it met, where it rightly blinds nobody.
        world.face_flash_throw(world.test_state().own.yaw + 90, -18);
        run_.autotest_next_step(Step::throw_flash);
        return;
    }
    const WorldState& state = world.state();
    run_.long_wait = true;  // the fuse burns in play: see the frag's blast
    // The first sight of smoke starts a clock of its own, by which both pictures are timed: with
    // smoke seen at 60.0, the building cloud is taken from 61.0 on and the full one after 64.0.
    if (smoke_seen_ < 0 && !state.effects.smokes.empty()) {
        smoke_seen_ = run_.now;
        smoke_building_shot_ = false;
        run_.say("smoke went off: %s", world.describe_effects().c_str());
    }
    // As long as no smoke has been seen, smoke_seen_ is -1 and this difference means nothing,
    // which is why smoke_seen_ is tested beside each use of it.
    const double since = run_.now - smoke_seen_;
    if (smoke_seen_ >= 0 && since >= 1 && !smoke_building_shot_) {
        smoke_building_shot_ = true;
        run_.shot("31_smoke_building");
    }
    if (smoke_seen_ >= 0 && since > 4) {
        run_.shot("32_smoke_full");
        smoke_seen_ = -1;
        run_.autotest_next_step(Step::turn_for_flash);
    } else if (smoke_seen_ < 0 && run_.played > 10) {
        run_.check(false, Severity::error, "the smoke grenade never went off");
        run_.autotest_next_step(Step::turn_for_flash);
    }
}

void MatchWalk::flash_bang(GameWorld& world) {
    // Seconds from noticing the blast to its picture, and also how long after the blast the
    // blindness must last to count.
    constexpr double flash_look_after = 0.06;
    if (run_.step == Step::throw_flash) {
        if (run_.t <= 0.3) return;
        if (world.test_throw(GrenadeKind::flash)) {
            blast_seen_ = -1;
            run_.autotest_next_step(Step::flash_bang);
        } else {
            run_.check(false, Severity::error, "no flash-bang to throw");
            run_.autotest_next_step(Step::scope_off);
        }
        return;
    }
    const WorldState& state = world.state();
    run_.long_wait = true;  // the fuse burns in play: see the frag's blast
    // -1 until the blast is seen, -10 once it has been reported.
    if (blast_seen_ == -1 && !state.effects.blasts.empty()) blast_seen_ = run_.now;
    const double since = run_.now - blast_seen_;
    if (blast_seen_ >= 0 && since >= flash_look_after) {
        run_.shot("33_flash_bang");
        // Whether he was blind that long after the blast: on a loaded machine this frame can come a second later,
        // when the white-out of a distant flash has already faded.
        const bool blinded = state.effects.flashed_until > blast_seen_ + flash_look_after;
        run_.check(blinded, Severity::noted, "flash-bang: %s; you are %s", world.describe_effects().c_str(),
                   blinded ? "blinded" : "NOT blinded");
        blast_seen_ = -10;
        // The fading white-out is photographed in a later frame, never in this one: a frame keeps one photograph,
        // and a blast seen late on a slow machine would put both requests into it.
        return;
    }
    // The 2.2 s are counted from the start of the step and so include the fuse. The failure limit
    // below holds only until the blast has been reported.
    if (blast_seen_ == -10 && run_.t > 2.2) {
        run_.shot("34_flash_fading");
        run_.autotest_next_step(Step::scope_off);
    } else if (blast_seen_ != -10 && run_.played > 10) {
        run_.check(false, Severity::error, "the flash-bang never went off");
        run_.autotest_next_step(Step::scope_off);
    }
}

void MatchWalk::scope(GameWorld& world) {
    // The clock is put back in each frame in which the soldier is still blinded, so the 0.6 s
    // start when his sight is clear and the white-out does not get into the scope pictures.
    if (world.is_flashed()) run_.restart_clock();
    if (run_.t <= 0.6) return;
    const int slot = world.first_scoped_slot();
    if (slot < 0) {
        run_.say("nothing scoped carried (--weapon A009 brings the PSG-1)");
        run_.autotest_next_step(Step::death_report);
        return;
    }
    // The level is the distance from scope_off, so the three scope steps must stay neighbours in
    // the enum. Each step photographs the level set before it and sets the next: scope_off is
    // level 0, takes no picture and sets 1; scope_half photographs 1 and sets 2; scope_full
    // photographs 2 and sets 0 again.
    const int level = static_cast<int>(run_.step) - static_cast<int>(Step::scope_off);
    if (level > 0) {
        run_.shot(level == 1 ? "35_scope_first" : "36_scope_full");
        run_.say("scope step %d: field of view %.1f degrees", level, world.state().camera.fov);
    }
    if (run_.step == Step::scope_full) {
        world.set_scope(slot, 0);
        run_.autotest_next_step(Step::death_report);
        return;
    }
    world.test_state().own.pitch = 0;
    world.set_scope(slot, level + 1);
    run_.autotest_next_step(run_.step == Step::scope_off ? Step::scope_half : Step::scope_full);
}

// ---- The other soldiers, photographed from near by (--watch)

void MatchWalk::watch_others(GameWorld& world) {
    constexpr int photographs = 12;
    if (run_.entered) remote_shots_ = 0;
    // Asked for in each frame and not only when a picture is due, so that the viewpoint keeps up
    // with a soldier who moves.
    const bool found = world.step_near_soldier(650, 75);
    if (found && run_.t > 1) {
        const std::string name = eng::stringf("remote_%02d", remote_shots_);
        run_.shot(name);
        run_.say("%s: %s", name.c_str(), world.describe_observed().c_str());
        // Restarting the clock keeps the pictures more than a second apart. It also renews the 30
        // s limit, which therefore counts from the last picture. The twelve pictures are named
        // remote_00 to remote_11.
        run_.restart_clock();
        if (++remote_shots_ >= photographs) {
            run_.say("the others' tracers: %d from their drawn muzzles, %d from their eyes",
                     static_cast<int>(world.state().effects.tracers_from_muzzle),
                     static_cast<int>(world.state().effects.tracers_unplaced));
            run_.end_run();
        }
    } else if (run_.t > 30) {
        run_.problem("nobody else to watch");
        run_.end_run();
    }
}

// ---- The death screens and the round summary

void MatchWalk::death(GameWorld& world) {
    const double t = run_.t;
    switch (run_.step) {
        case Step::death_report:
            if (t <= 0.4) return;
            // The death report, like the round win further down, is a sample, so these screens do
            // not have to wait for a real death or a real end of the round.
            world.sample_death_report();
            run_.autotest_next_step(Step::death_shown);
            return;
        case Step::death_shown:
            if (t <= 0.6) return;
            run_.shot("45_death");
            run_.autotest_next_step(Step::death_respawning);
            return;
        case Step::death_respawning:
            if (t <= 2.6) return;
            run_.shot("46_death_respawning");
            world.sample_round_win();
            run_.autotest_next_step(Step::round_summary);
            return;
        default:
            if (t <= 1.2) return;
            run_.shot("47_round_summary");
            // Opened for the staff part, whose first step photographs this menu as 37_menu_staff
            // and then closes it.
            world.test_state().input.menu_open = true;
            run_.autotest_next_step(Step::staff_reports);
            return;
    }
}

// ---- The map's glows, one after another (--view-glow)

void MatchWalk::glows(GameWorld& world) {
    // The glow's number is the distance from glow_first, counted from 0, so the three glow steps
    // must be neighbours in the enum. When number 2 cannot be reached, numbers 0 and 1 could, and
    // the log says that the map has 2 glows.
    const int glow = static_cast<int>(run_.step) - static_cast<int>(Step::glow_first);
    if (!world.stand_by_glow(static_cast<size_t>(glow))) {
        run_.say("the map has %d glow%s", glow, glow == 1 ? "" : "s");
        run_.end_run();
        return;
    }
    if (run_.t <= 1.5) return;
    run_.shot(eng::stringf("glow_%d", glow));
    if (run_.app.settings.fidelity) run_.say("Fidelity: glow %d: %s", glow, world.describe_lamps().c_str());
    if (run_.step == Step::glow_third) {
        run_.end_run();
    } else {
        // Only the first two glow steps come here, so adding one cannot lead out of the three.
        run_.autotest_next_step(static_cast<Step>(static_cast<int>(run_.step) + 1));
    }
}

// ---- The staff panel

void MatchWalk::staff() {
    App& app = run_.app;
    StaffState& panel = app.state.staff;
    const double t = run_.t;
    // Each step photographs the tab that the step before it opened and then opens the next. The
    // reports tab, for example, is set in staff_reports but photographed in staff_accounts.
    switch (run_.step) {
        case Step::staff_reports:
            if (t <= 0.5) return;
            run_.shot("37_menu_staff");
            if (GameWorld* world = run_.world()) world->test_state().input.menu_open = false;
            panel.staff_open = true;
            panel.staff_tab = StaffTab::reports;
            // Cleared whenever a tab with a list is opened (reports, servers and recordings), so
            // that its list counts as not yet asked for.
            panel.staff_list_asked = false;
            run_.autotest_next_step(Step::staff_accounts);
            return;
        case Step::staff_accounts:
            if (t <= 1) return;
            run_.shot("38_staff_reports");
            panel.staff_tab = StaffTab::accounts;
            panel.staff_every_server = false;
            // The text is put into the field as if it had been typed, while the search itself is
            // sent by the call below, so the next picture can show both the field and what was
            // found.
            panel.staff_find_text = app.state.sign_in.name;
            app.session.moderation.server_staff_find(app.state.sign_in.name);
            run_.autotest_next_step(Step::staff_channels);
            return;
        case Step::staff_channels:
            if (t <= 1) return;
            run_.shot("39_staff_account");
            panel.staff_tab = StaffTab::channels;
            // The search finds one account at most, which the tab shows as its pick; picking it empties its field
            // box.
            if (app.session.moderation.staff_account) panel.staff_field_text.clear();
            run_.autotest_next_step(Step::staff_service_account);
            return;
        case Step::staff_service_account:
            if (t <= 1) return;
            run_.shot("39b_staff_channels");
            panel.staff_tab = StaffTab::accounts;
            panel.staff_every_server = true;
            // The earlier search may have left its account here. It is cleared before asking
            // again, so that the next step does not log that old card as the answer to this
            // search.
            app.session.moderation.staff_account.reset();
            app.session.staff.global_staff_find(app.state.sign_in.name);
            run_.autotest_next_step(Step::staff_account_card);
            return;
        case Step::staff_account_card:
            if (t <= 1.2) return;
            run_.shot("39c_staff_account_pl");
            {
                const std::optional<proto::StaffAccount>& found = app.session.moderation.staff_account;
                const std::string card = found ? found->label + " " + found->code_name : "(none)";
                run_.say("staff: Ploverkin's card %s", card.c_str());
            }
            panel.staff_every_server = false;
            panel.staff_tab = StaffTab::servers;
            panel.staff_list_asked = false;
            run_.autotest_next_step(Step::staff_servers);
            return;
        case Step::staff_servers: {
            if (t <= 1.2) return;
            run_.shot("39d_staff_servers");
            const auto& servers = app.session.staff.staff_servers;
            // A server list that has not arrived is logged as 0, just like an empty one.
            run_.say("staff: %zu servers registered", servers ? servers->size() : 0);
            panel.staff_tab = StaffTab::recordings;
            panel.staff_list_asked = false;
            run_.autotest_next_step(Step::leave_for_replay);
            return;
        }
        default:
            if (t <= 1) return;
            run_.shot("40_staff_recordings");
            panel.staff_open = false;
            app.match.leave_match();
            run_.autotest_next_step(Step::recordings_tab);
            return;
    }
}

// ---- A recording, watched

void MatchWalk::replay() {
    App& app = run_.app;
    const double t = run_.t;
    // The feed can be null, so each use has a fallback: 0.0 in the first log line, and -1.0 after
    // the seek, where 0 could be taken for a real position.
    const ReplayFeed* feed = app.match.replay();
    switch (run_.step) {
        case Step::recordings_tab:
            if (run_.screen() != Screen::room || t <= 1.5) return;
            app.state.staff.staff_open = true;
            app.state.staff.staff_tab = StaffTab::recordings;
            app.state.staff.staff_list_asked = false;
            // The old list is dropped, so that the next step waits for the new answer and does not
            // pick a recording from what was there before.
            app.session.recordings.staff_recordings.reset();
            run_.autotest_next_step(Step::watch_recording);
            return;
        case Step::watch_recording: {
            const auto& list = app.session.recordings.staff_recordings;
            // An empty list keeps the step waiting just as a missing one does, which is what makes
            // front() below valid.
            if (t <= 1 || !list || list->empty()) return;
            const proto::StaffRecordingRow& first = list->front();
            app.state.staff.staff_recording = first.match;
            app.session.recordings.server_staff_watch(first.match);
            run_.say("watching match %u (%s)", first.match, first.names.c_str());
            replay_seen_ = -1;
            run_.autotest_next_step(Step::replay_chase);
            return;
        }
        case Step::replay_chase:
            if (run_.screen() != Screen::replay || !run_.world()) return;
            // The 2.5 s start with the first frame that has both the replay screen and its world,
            // because loading already uses up t. If loading takes 6 s, the picture comes at about
            // 8.5 s.
            if (replay_seen_ < 0) replay_seen_ = run_.now;
            if (run_.now - replay_seen_ < 2.5) return;
            run_.shot("41_replay_chase");
            run_.say("replay at %.1f of %.1f s, following %u", feed ? feed->clock / 1000 : 0.0,
                     feed ? feed->replay_length() / 1000.0 : 0.0, run_.world()->observed_soldier());
            // The view mode is set one step ahead of its picture: 0 is for 42_replay_eyes, and 2,
            // set in the next step, is for 43_replay_free_seek.
            if (GameWorld* world = run_.world()) world->test_state().watch.view_mode = 0;
            run_.autotest_next_step(Step::replay_eyes);
            return;
        case Step::replay_eyes:
            if (t <= 1.5) return;
            run_.shot("42_replay_eyes");
            // The feed counts in milliseconds, hence the divisions by 1000 in the log lines. A
            // recording 180000 long is moved to 90000, which is 90 s.
            if (feed) app.match.seek_replay(feed->replay_length() / 2.0);
            if (GameWorld* world = run_.world()) world->test_state().watch.view_mode = 2;
            run_.autotest_next_step(Step::replay_free_seek);
            return;
        case Step::replay_free_seek:
            if (t <= 1.5) return;
            run_.shot("43_replay_free_seek");
            // Logged before the replay is stopped, because feed was fetched at the top of this
            // call and may not outlive the replay.
            run_.say("after the seek, the replay is at %.1f s", feed ? feed->clock / 1000 : -1.0);
            app.match.stop_replay();
            run_.autotest_next_step(Step::after_replay);
            return;
        default:
            if (run_.screen() == Screen::replay || t <= 1) return;
            run_.shot("44_after_replay");
            run_.say("back on %s", screen_name(run_.screen()));
            run_.autotest_next_step(Step::sound_measure);
            return;
    }
}

// ---- The end: what the match sounded like

void MatchWalk::sound_measure() {
    if (run_.t <= 0.5) return;
    App& app = run_.app;
    // Some routes come here from the middle of the match with the controls still on: a quick run
    // arrives running and firing. After the replay there may be no world, and then there is
    // nothing to let go.
    if (GameWorld* world = run_.world()) {
        world->test_controls().test_forward = false;
        world->test_controls().test_fire = false;
    }
    float peak = 0;
    float rms = 0;
    // The levels are taken before the capture is stopped, and the run is ended last, once they
    // have been logged.
    app.mixer.take_levels(peak, rms);
    app.mixer.stop_capture();
    run_.say("match sound peak %.2f, rms %.3f (%d voices at the end)", peak, rms, app.mixer.voice_count());
    run_.end_run();
}

}  // namespace brn
