/*
 * Plays the movement matches as a state machine that does a little work per call: run_step picks
 * the row for the current step and play carries its stage on. Play itself handles the room, the
 * start and the leaving; once the own soldier lives, in_match passes control to the ladder,
 * stairs, footstep, bot or shooting code, and without_world takes over if the world goes. Stages
 * change through to(), since their waits count from the stage's start. Heights, start point and
 * footstep counts are shared between stages, and a test control stays as set until a later stage
 * changes it.
 */
#include "Game/Autotest/MovementSteps.h"

#include <algorithm>
#include <cmath>

#include "Game/App/App.h"
#include "Game/Autotest/OwnSoldierReadings.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/World/GameWorld.h"
#include "Server/Core/Server.h"

namespace brn {

// One match. Of ladder, snow_run and bot at most one is set in the table; a row with none of them
// is the stairs, which in_match handles as the remaining case.
struct MovementRow {
    const char* map;
    const char* label;
    bool has_spot;
    eng::Vec3 spot;
    float yaw;
    bool ladder;
    bool snow_run;
    bool bot;
};

namespace {

// A row's position is also the number in its picture names, so reordering the rows renames the
// pictures.
constexpr MovementRow movement_rows[] = {
    {"missile", "ladder", true, {-2519, 5, 163}, 0, true, false, false},
    {"nuclear", "stairs", true, {-2697, 5, 4498}, 0, false, false, false},
    {"snowcamp", "snow", false, {}, 0, false, true, false},
    {"snowcamp", "bot", false, {}, 0, false, false, true},
};
constexpr int movement_row_count = static_cast<int>(std::size(movement_rows));

constexpr uint8_t room_goal = 100;
constexpr uint8_t room_minutes = 10;
constexpr double longest_wait_for_match = 90;
// About 6.9 ms, the frame length to which HeightTracker scales the changes of slower frames.
constexpr double frame_of_reference = 1.0 / 144;

// The ladder: high enough to be on it, to have reached the top, and back down.
constexpr float climbed_cm = 300;
// Measured, like the other two heights, from where the feet were when the soldier was placed, not
// from the map's zero.
constexpr float top_cm = 600;
constexpr float down_cm = 60;
// The stairs: how far they must lift him, and how smoothly the eye must follow.
constexpr float stairs_rise_cm = 250;
// Compared with the scaled change from HeightTracker, so the limit means centimetres per 1/144 s
// on slow frames.
constexpr float smooth_eye_cm = 10;

// Where the bots go, and what the hosted server's bot brain makes of a behaviour.
constexpr float bots_ahead_cm = 450;
constexpr uint32_t bot_normal = 0;
constexpr uint32_t bot_crouch_walk = 1;
constexpr uint32_t bot_run = 2;

constexpr int single_shots = 5;

// The eye is read from the camera and the feet from the soldier's own movement state, so one can
// move smoothly while the other jumps.
float eye_height(const GameWorld& world) {
    return world.state().camera.eye.y;
}

float feet_height(const GameWorld& world) {
    return world.state().own.own_state.position.y;
}

// Says nothing about which end of the ladder he is at; callers add a height test to tell the top
// from the bottom.
bool on_ground_off_ladder(const GameWorld& world) {
    const MoveState& move = world.state().own.own_state;
    return move.on_ground && !move.on_ladder;
}

}  // namespace

// Takes the present heights as the new starting point, so that a jump made before the call, such
// as a teleport, does not count as a change.
void HeightTracker::reset(float eye_now, float feet_now, double now) {
    eye = eye_now;
    feet = feet_now;
    last_time = now;
    most_eye_change = 0;
    most_feet_change = 0;
}

// With the feet 6 cm higher after 1/72 s the scale is 0.5 and 3 cm counts; after 1/288 s the scale
// is capped at 1 and the full 6 cm counts.
void HeightTracker::track(float eye_now, float feet_now, double now) {
    // The lower bound keeps the division below valid when two calls carry the same time.
    const double dt = std::max(now - last_time, 0.0001);
    const auto scale = static_cast<float>(std::min(frame_of_reference / dt, 1.0));
    most_eye_change = std::max(most_eye_change, std::fabs(eye_now - eye) * scale);
    most_feet_change = std::max(most_feet_change, std::fabs(feet_now - feet) * scale);
    eye = eye_now;
    feet = feet_now;
    last_time = now;
}

// A range reaching past the log is cut short: with 12 entries, [5, 15) averages the seven from 5
// to 11, and [15, 30) gives 0 instead of dividing by zero.
float autotest_mean_deviation(std::span<const ShotDeviation> log, size_t first, size_t end, int column) {
    end = std::min(end, log.size());
    if (first >= end) return 0;
    double sum = 0;
    for (size_t index = first; index < end; ++index)
        sum += column == 0 ? log[index].from_aim : log[index].from_view;
    return static_cast<float>(sum / static_cast<double>(end - first));
}

// Returns false when the current step is not a movement row, so the caller can tell that nothing
// was done here.
bool MovementSteps::run_step() {
    if (rows_ended(run_, Step::movement_end)) return true;
    const int index = row_at_step(run_.step, Step::movement, movement_row_count);
    if (index < 0) return false;
    // A newly entered step starts from the room again, whatever stage the row before it ended in.
    if (run_.entered) stage_ = Stage::make_room;
    play(movement_rows[index], index);
    return true;
}

// The stage and its clock change together; setting stage_ alone would let the new stage's waits
// run on the old stage's time.
void MovementSteps::to(Stage stage) {
    stage_ = stage;
    restart_stage(run_);
}

// Row 0 with "_climb" gives "V0_ladder_climb".
std::string MovementSteps::shot_name(int index, const MovementRow& row, const char* suffix) const {
    return eng::stringf("V%d_%s%s", index, row.label, suffix);
}

// The teleport comes first, so that feet_start_ and the tracker take the new place. The height
// climbed and the time taken are both counted from this call.
void MovementSteps::autotest_place_soldier(const MovementRow& row, GameWorld& world, float pitch) {
    world.teleport_player(row.spot, row.yaw, pitch);
    feet_start_ = feet_height(world);
    heights_.reset(eye_height(world), feet_start_, run_.now);
    placed_at_ = run_.now;
}

void MovementSteps::autotest_track_heights(const GameWorld& world) {
    heights_.track(eye_height(world), feet_height(world), run_.now);
}

// Unlike placing the soldier, this leaves feet_start_ and placed_at_ alone: the smoothness is
// measured afresh while the rise and the time go on.
void MovementSteps::reset_tracker(const GameWorld& world) {
    heights_.reset(eye_height(world), feet_height(world), run_.now);
}

float MovementSteps::feet_up(const GameWorld& world) const {
    return feet_height(world) - feet_start_;
}

void MovementSteps::third_person(GameWorld& world, bool on, float camera_yaw) {
    world.test_state().third_person = on;
    TestControls& test = world.test_controls();
    test.test_camera_yaw = camera_yaw;
    test.test_camera_pitch = -12;
}

// Does nothing when this PC hosts no server. The own soldier's id goes along with the mode.
void MovementSteps::send_bots(const GameWorld& world, uint32_t mode) const {
    if (brns::Server* server = run_.app.local_host.local_server()) server->queue_bot_mode(world.state().own_id, mode);
}

// Stages that need no match world are dealt with first and return; the rest wait for a living
// soldier and then go to in_match or without_world.
void MovementSteps::play(const MovementRow& row, int index) {
    App& app = run_.app;
    const double s = run_.t;
    switch (stage_) {
        case Stage::make_room: {
            if (run_.screen() != Screen::lobby || s <= 0.8) return;
            proto::RoomSettings settings =
                scenario_room(std::string("Autotest ") + row.label, GameMode::team_deathmatch, row.map);
            settings.goal = room_goal;
            settings.minutes = room_minutes;
            // The bot row gets a single bot, so the footsteps it counts as others' have one source
            // among the bots.
            settings.bots = row.bot ? 1 : 0;
            app.session.lobby.create_room(settings);
            to(Stage::start);
            return;
        }
        case Stage::start:
            if (run_.screen() != Screen::room || s <= 1.2) return;
            app.session.lobby.start_game();
            to(Stage::wait_for_match);
            return;
        // Successful and failed rows both come through here, so a failure costs the row and not
        // the leaving of its room.
        case Stage::leave_match:
            app.match.leave_match();
            to(Stage::leave_room);
            return;
        case Stage::leave_room:
        // The shared helper gets to() as a callback, so its stage changes restart the clock too.
        case Stage::next_row: leave_row(run_, s, stage_, [this](Stage next) { to(next); }); return;
        default: break;
    }
    GameWorld* world = run_.world();
    // Placed before the server has spawned him, he would be put back at his spawn point.
    if (stage_ == Stage::wait_for_match &&
        !(run_.screen() == Screen::match && world && world->state().own.own_alive && s > 2)) {
        run_.long_wait = true;
        // The failure is recorded once, because the change of stage ends this wait.
        if (s > longest_wait_for_match) {
            run_.check(false, Severity::error, "movement: %s: the match never began", row.label);
            to(Stage::leave_match);
        }
        return;
    }
    if (world) {
        in_match(row, index, *world);
    } else {
        without_world(row);
    }
}

// Once the match world has gone (the match ended, or the client left it), the ladder's waits still count their limits
// and fail when they run out, with the height the feet last had; the row is then left. The other stages have nothing
// to wait for without a world, and the stuck check ends the run there.
void MovementSteps::without_world(const MovementRow& row) {
    if (!row.ladder) return;
    const double s = run_.played;
    // The feet can no longer be read, so the last height given to the tracker is used. This is why
    // the ladder stages track on every frame, though they report no smoothness.
    const float last_up = heights_.feet - feet_start_;
    switch (stage_) {
        // The limits here repeat those in ladder(), 8, 8 and 10 seconds; change them in both
        // places.
        case Stage::climb_or_run:
            if (s <= 8) return;
            run_.check(false, Severity::error, "movement: the ladder was not climbed (on it %d, %.0f cm up)", 0,
                       last_up);
            break;
        case Stage::ladder_top:
            if (s <= 8) return;
            run_.check(false, Severity::error, "movement: never off the top of the ladder (%.0f cm up)", last_up);
            break;
        case Stage::ladder_down:
            if (s <= 10) return;
            run_.check(false, Severity::error, "movement: the ladder was not climbed down (on it %d, %.0f cm up)", 0,
                       last_up);
            break;
        default: return;
    }
    to(Stage::leave_match);
}

void MovementSteps::in_match(const MovementRow& row, int index, GameWorld& world) {
    TestControls& test = world.test_controls();
    // Waits for so much play: a slow frame moves the soldier by a tenth of a second at most.
    const double s = run_.played;
    switch (stage_) {
        // The first frame with a living soldier: the row's kind decides the opening set-up and the
        // branch of stages that follows.
        case Stage::wait_for_match:
            if (row.snow_run) {
                world.face_open_view();
                test.test_forward = true;
                test.test_fire = false;
                world.test_state().third_person = true;
                test.test_camera_yaw = 115;
                test.test_camera_pitch = -32;
                to(Stage::snow_run);
            } else if (row.bot) {
                // Without a hosted server the error is recorded and the row still goes on through
                // its listening stages.
                if (brns::Server* server = run_.app.local_host.local_server()) {
                    server->queue_bots_ahead(world.state().own_id, bots_ahead_cm);
                    server->queue_bot_mode(world.state().own_id, bot_crouch_walk);
                } else {
                    run_.check(false, Severity::error, "movement: not this PC's server: no bot to listen to");
                }
                to(Stage::bot_settle);
            } else {
                // The two rows differ in the pitch, 40 degrees for the ladder and level for the
                // stairs; forward is then held for both.
                autotest_place_soldier(row, world, row.ladder ? 40 : 0);
                test.test_forward = true;
                test.test_fire = false;
                to(Stage::climb_or_run);
            }
            return;
        // The stairs row shares climb_or_run with the ladder, so the ladder is sent off first and
        // the code below it serves the stairs.
        case Stage::climb_or_run:
        case Stage::ladder_third:
        case Stage::ladder_top:
        case Stage::ladder_down:
            if (row.ladder) {
                ladder(row, index, world);
                return;
            }
            // Until 0.1 s the tracker is only reset, so the camera's settling after the teleport
            // stays out of the measurement.
            if (s < 0.1) {
                reset_tracker(world);
            } else {
                autotest_track_heights(world);
            }
            // A window of time acts on its first frame, so that a slow frame cannot skip it.
            if (s > 0.42) {
                run_.shot(shot_name(index, row, "_run"));
                to(Stage::stairs);
            }
            return;
        case Stage::stairs:
            // Begins the smoothness measurement again after the picture. The rise still counts
            // from the foot of the stairs, including the 0.42 s already run.
            if (s < 0.05) {
                reset_tracker(world);
            } else {
                autotest_track_heights(world);
            }
            if (s <= 1.6) return;
            {
                const float rise = feet_up(world);
                // Both parts are needed: a soldier who stood still would have a perfectly smooth
                // eye, but his rise of 0 cm fails the first. A rise of 300 cm with an eye change
                // of 4 cm passes.
                const bool smooth = rise > stairs_rise_cm && heights_.most_eye_change < smooth_eye_cm;
                run_.check(smooth, Severity::noted,
                           "movement: the stairs: %.0f cm up in %.1f s; the eye moved at most %.1f cm between "
                           "frames, the feet %.1f",
                           rise, run_.now - placed_at_, heights_.most_eye_change, heights_.most_feet_change);
            }
            // Placing him resets the heights and the start time, so it must follow the check
            // above. Forward is still held, and he runs up again for the side view.
            autotest_place_soldier(row, world, 0);
            third_person(world, true, 70);
            to(Stage::stairs_third);
            return;
        case Stage::stairs_third:
            if (s <= 0.6) return;
            // Read while he still runs and is seen from outside, before the lines below release
            // the controls.
            run_.say("movement: on the stairs your body plays %s", body_text(world.state()).c_str());
            run_.shot(shot_name(index, row, "_third"));
            third_person(world, false, 0);
            test.test_forward = false;
            test.test_fire = false;
            to(Stage::leave_match);
            return;
        case Stage::snow_run:
        case Stage::steps_crouched:
        case Stage::steps_walking:
        case Stage::steps_running: footsteps(row, index, world); return;
        case Stage::bot_settle:
        case Stage::bot_crouching:
        case Stage::bot_running: bot_steps(world); return;
        case Stage::magazine:
        case Stage::single_shots: spread(world); return;
        default: return;
    }
}

// Forward stays held from stage to stage, so he keeps climbing while pictures are taken. Each wait
// ends in success or in a recorded failure that leaves the match.
void MovementSteps::ladder(const MovementRow& row, int index, GameWorld& world) {
    TestControls& test = world.test_controls();
    WorldState& state = world.test_state();
    const MoveState& move = state.own.own_state;
    const double s = run_.played;
    switch (stage_) {
        case Stage::climb_or_run:
            if (s < 0.1) {
                reset_tracker(world);
            } else {
                autotest_track_heights(world);
            }
            // Height alone would not do: he must still be on the ladder, so that the next two
            // pictures show climbing.
            if (move.on_ladder && feet_up(world) > climbed_cm) {
                run_.shot(shot_name(index, row, "_climb"));
                third_person(world, true, 70);
                to(Stage::ladder_third);
            } else if (s > 8) {
                run_.check(false, Severity::error, "movement: the ladder was not climbed (on it %d, %.0f cm up)",
                           move.on_ladder ? 1 : 0, feet_up(world));
                to(Stage::leave_match);
            }
            return;
        case Stage::ladder_third:
            autotest_track_heights(world);
            if (s <= 0.35) return;
            run_.say("movement: on the ladder your body plays %s", body_text(state).c_str());
            run_.shot(shot_name(index, row, "_third"));
            third_person(world, false, 0);
            to(Stage::ladder_top);
            return;
        case Stage::ladder_top:
            autotest_track_heights(world);
            // Being off the ladder on some ledge at 400 cm does not count; the feet must also be
            // more than 600 cm up.
            if (on_ground_off_ladder(world) && feet_up(world) > top_cm) {
                run_.say("movement: the ladder climbed %.0f cm in %.1f s", feet_up(world), run_.now - placed_at_);
                run_.shot(shot_name(index, row, "_top"));
                // Turned round and looking down, he walks back towards the ladder, as forward is
                // still held.
                state.own.yaw = row.yaw + 180;
                state.own.pitch = -60;
                test.test_walk = true;
                test.test_forward = true;
                // Restarts the time for the descent. feet_start_ stays at the foot, so feet_up
                // falls back towards 0 as he climbs down.
                placed_at_ = run_.now;
                down_shot_ = false;
                to(Stage::ladder_down);
            } else if (s > 8) {
                run_.check(false, Severity::error, "movement: never off the top of the ladder (%.0f cm up)",
                           feet_up(world));
                to(Stage::leave_match);
            }
            return;
        case Stage::ladder_down: {
            autotest_track_heights(world);
            // down_shot_ limits this to one picture, since the condition stays true for many
            // frames.
            if (move.on_ladder && s > 1 && !down_shot_) {
                down_shot_ = true;
                run_.shot(shot_name(index, row, "_down"));
            }
            // He begins this stage on the ground and off the ladder too, but more than 600 cm up,
            // so the height keeps the stage from ending at once.
            const bool down = on_ground_off_ladder(world) && feet_up(world) < down_cm;
            if (down) {
                run_.say("movement: the ladder climbed down in %.1f s, the feet %.0f cm from where they began",
                         run_.now - placed_at_, feet_up(world));
            } else if (s > 10) {
                run_.check(false, Severity::error, "movement: the ladder was not climbed down (on it %d, %.0f cm up)",
                           move.on_ladder ? 1 : 0, feet_up(world));
            } else {
                return;
            }
            // Reached both on arrival and when time runs out, so the controls are released either
            // way.
            test.test_forward = false;
            test.test_fire = false;
            test.test_walk = false;
            to(Stage::leave_match);
            return;
        }
        default: return;
    }
}

// Crouched, walking and running on snow: only running may be heard.
void MovementSteps::footsteps(const MovementRow& row, int index, GameWorld& world) {
    TestControls& test = world.test_controls();
    const double s = run_.played;
    // A running total; what a stage heard is its difference from remembered_steps_.
    const int heard = world.state().own.own_footsteps;
    if (stage_ == Stage::snow_run) {
        if (s <= 1.1) return;
        run_.say("movement: running on %s: %s", world.state().room.map.c_str(), world.describe_effects().c_str());
        run_.shot(shot_name(index, row, "_steps"));
        third_person(world, false, 0);
        // From here he turns while moving forward, through the three listening stages, until the
        // turn is cleared at the end.
        test.test_turn = 40;
        test.test_jump = false;
        test.test_crouch = true;
        // Steps from the run before this point are taken out of the crouched count.
        remembered_steps_ = heard;
        to(Stage::steps_crouched);
        return;
    }
    if (s <= 1.5) return;
    // Relies on steps_crouched, steps_walking and steps_running standing together in this order in
    // Stage: they give slots 0, 1 and 2. A stage put between them would break this and the step to
    // the next stage below.
    const int slot = static_cast<int>(stage_) - static_cast<int>(Stage::steps_crouched);
    steps_heard_[static_cast<size_t>(slot)] = heard - remembered_steps_;
    remembered_steps_ = heard;
    test.test_jump = false;
    test.test_crouch = false;
    // Sets up the stage to come, not the one just ended: after crouching he walks, and after
    // walking both controls are off, so he runs.
    test.test_walk = stage_ == Stage::steps_crouched;
    if (stage_ != Stage::steps_running) {
        to(static_cast<Stage>(static_cast<int>(stage_) + 1));
        return;
    }
    test.test_turn = 0;
    test.test_walk = false;
    test.test_forward = false;
    test.test_fire = false;
    // The third part shows that steps can be heard at all; without it a silent game would pass.
    const bool right = steps_heard_[0] == 0 && steps_heard_[1] == 0 && steps_heard_[2] >= 1;
    run_.check_why(right, Severity::noted, "crouching and walking are silent; running is not",
                   "movement: footsteps heard in a second and a half: crouched %d, walking %d, running %d",
                   steps_heard_[0], steps_heard_[1], steps_heard_[2]);
    to(Stage::leave_match);
}

// A bot of the hosted server crouch-walks, then runs, a little ahead.
void MovementSteps::bot_steps(GameWorld& world) {
    const double s = run_.played;
    const int heard = world.state().own.others_footsteps;
    if (stage_ == Stage::bot_settle) {
        if (s <= 1.2) return;
        // The bot's steps while it was being placed and settling are left out of the crouching
        // count.
        remembered_steps_ = heard;
        to(Stage::bot_crouching);
        return;
    }
    if (s <= 2) return;
    const bool crouching = stage_ == Stage::bot_crouching;
    // Shares steps_heard_ with the snow row, but here slot 1 means running and slot 2 is not used.
    steps_heard_[crouching ? 0 : 1] = heard - remembered_steps_;
    remembered_steps_ = heard;
    // The order is for what comes next: run after the crouching window, normal after the running
    // one.
    send_bots(world, crouching ? bot_run : bot_normal);
    if (crouching) {
        to(Stage::bot_running);
        return;
    }
    const bool right = steps_heard_[0] == 0 && steps_heard_[1] >= 1;
    run_.check_why(right, Severity::noted, "a crouched soldier is silent; a running one is not",
                   "movement: a bot's footsteps heard in two seconds: crouch-walking %d, running %d", steps_heard_[0],
                   steps_heard_[1]);
    WorldState& state = world.test_state();
    // Turns him a quarter aside and levels his view before the burst.
    state.own.yaw += 90;
    state.own.pitch = 0;
    world.refill_weapon();
    // The averages pick shots by their place in the log, so it must be empty when the burst
    // begins.
    world.clear_shot_log();
    world.test_controls().test_fire = true;
    to(Stage::magazine);
}

// A magazine held down, then five single shots a third of a second apart.
void MovementSteps::spread(GameWorld& world) {
    TestControls& test = world.test_controls();
    const std::vector<ShotDeviation>& log = world.shot_log();
    const double s = run_.played;
    if (stage_ == Stage::magazine) {
        if (s <= 3) return;
        test.test_fire = false;
        float most_aim = 0;
        float most_view = 0;
        for (const ShotDeviation& shot : log) {
            most_aim = std::max(most_aim, shot.from_aim);
            most_view = std::max(most_view, shot.from_view);
        }
        const WeaponDef* weapon = world.weapon_in_slot(world.state().own.slot);
        // The ranges leave out their end, so [0, 5), [5, 15) and [15, 30) are printed as shots
        // 1-5, 6-15 and 16-30. A range the burst did not reach reads 0.00.
        run_.say(
            "movement: %s, a magazine held down: %zu shots, off the aim on average %.2f deg (shots 1-5), %.2f "
            "(6-15), %.2f (16-30), at most %.2f; off the crosshair %.2f, %.2f, %.2f, at most %.2f",
            weapon ? weapon->display_name.c_str() : "?", log.size(), autotest_mean_deviation(log, 0, 5, 0),
            autotest_mean_deviation(log, 5, 15, 0), autotest_mean_deviation(log, 15, 30, 0), most_aim,
            autotest_mean_deviation(log, 0, 5, 1), autotest_mean_deviation(log, 5, 15, 1),
            autotest_mean_deviation(log, 15, 30, 1), most_view);
        world.refill_weapon();
        world.clear_shot_log();
        singles_ = 0;
        single_log_size_ = 0;
        to(Stage::single_shots);
        return;
    }
    // Shots logged in the first 0.05 s raise the base size, so a late one from the burst is not
    // counted as a single shot.
    if (s < 0.05) {
        singles_ = 0;
        single_log_size_ = log.size();
    }
    if (singles_ < single_shots) {
        // The earliest times for the five shots are 0.8, 1.15, 1.5, 1.85 and 2.2 s.
        if (s <= 0.8 + 0.35 * singles_) return;
        // Fire is held until the log grows, then released and the shot counted. For the first,
        // fire goes on after 0.8 s; once the log is longer, it goes off and the next wait runs to
        // 1.15 s.
        if (log.size() > single_log_size_) {
            test.test_fire = false;
            single_log_size_ = log.size();
            ++singles_;
        } else {
            test.test_fire = true;
        }
        return;
    }
    if (s <= 3) return;
    test.test_fire = false;
    // A reading for the log without a pass or fail, like the burst's.
    run_.say("movement: five single shots a third of a second apart: %zu fired, off the aim on average %.2f deg",
             log.size(), autotest_mean_deviation(log, 0, log.size(), 0));
    to(Stage::leave_match);
}

}  // namespace brn
