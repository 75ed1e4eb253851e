#include "Game/Autotest/HitRegSteps.h"

#include "Data/Movement/Stance.h"
#include "Game/App/App.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/World/GameWorld.h"
#include "Game/World/RemoteSoldiers.h"
#include "Server/Core/Server.h"

namespace brn {
namespace {

enum class BotMove : uint32_t { still = 0, crouching = 1, running = 2 };
constexpr uint32_t bot_test_flag = 0x80;

struct HitPhase {
    const char* name;
    BotMove bot;
    float side;  // cm across his facing
    float up;    // share of his standing height
    float forward;
    bool forged;
    bool describe;
};

constexpr HitPhase hit_phases[] = {
    {"still, chest", BotMove::still, 4, 0.72f, 14, false, true},
    {"still, head", BotMove::still, 5, 0.92f, 30, false, true},
    {"still, stomach", BotMove::still, 0, 0.56f, 0, false, true},
    {"running, chest", BotMove::running, 4, 0.72f, 14, false, true},
    {"running, head", BotMove::running, 5, 0.92f, 30, false, true},
    {"running, stomach", BotMove::running, 0, 0.56f, 0, false, true},
    {"crouching, chest", BotMove::crouching, 4, 0.72f, 14, false, true},
    {"crouching, head", BotMove::crouching, 5, 0.92f, 30, false, true},
    {"running, forged 70 cm beside him", BotMove::running, 70, 0.7f, 0, true, false},
};
constexpr int phase_count = static_cast<int>(std::size(hit_phases));

constexpr float bot_distance = 700;
constexpr float nearer_distance = 420;
constexpr double room_timeout = 15;
constexpr double match_timeout = 60;

}  // namespace

bool HitRegSteps::run_step() {
    switch (run_.step) {
        case Step::hitreg: make_room(); break;
        case Step::hitreg_room: room(); break;
        case Step::hitreg_match: match(); break;
        case Step::hitreg_phases:
            if (GameWorld* world = run_.world()) phases(*world);
            break;
        default: return false;
    }
    return true;
}

void HitRegSteps::bots_ahead(float distance) {
    if (brns::Server* server = run_.app.local_host.local_server())
        server->queue_bots_ahead(run_.app.session.joined.my_id, distance);
}

void HitRegSteps::bot_mode(uint32_t mode) {
    if (brns::Server* server = run_.app.local_host.local_server())
        server->queue_bot_mode(run_.app.session.joined.my_id, mode);
}

void HitRegSteps::make_room() {
    if (run_.screen() != Screen::lobby || run_.t <= 1) return;
    run_.app.session.lobby.create_room(one_bot_room(run_, "Autotest hitreg", "killhouse", 232, 10));
    run_.autotest_next_step(Step::hitreg_room);
}

void HitRegSteps::room() {
    if (run_.screen() == Screen::room && run_.t > 1.5) {
        run_.app.session.lobby.start_game();
        wait_stage_ = -1;
        run_.autotest_next_step(Step::hitreg_match);
    } else if (run_.t > room_timeout) {
        run_.check(false, Severity::error, "hitreg: the room never opened");
        run_.end_run();
    }
}

// The match's loading may take longer than the stuck check waits: each stage reached starts the clock again. A stage
// once reached stays reached, so a soldier shot down meanwhile is taken as soon as he is back.
void HitRegSteps::match() {
    run_.long_wait = true;
    GameWorld* world = run_.world();
    const bool alive = world && world->state().own.own_alive;
    const int stage = run_.screen() != Screen::match ? 0 : !world ? 1 : alive ? 3 : 2;
    if (stage > wait_stage_) {
        wait_stage_ = stage;
        run_.restart_clock();
        return;
    }
    if (wait_stage_ < 3 || !alive) {
        if (run_.t > match_timeout) {
            run_.check(false, Severity::error, "hitreg: the match never began");
            run_.end_run();
        }
        return;
    }
    if (run_.t <= 3) return;
    world->face_open_view();
    world->switch_weapon_now(0);
    HitTest& test = world->test_state().hit_test;
    test = {.no_spread = true};
    if (run_.app.local_host.local_server()) {
        bots_ahead(bot_distance);
        bot_mode(static_cast<uint32_t>(BotMove::still) | bot_test_flag);
    } else {
        run_.check(false, Severity::error, "hitreg: not this PC's server: no bot to stand in front");
    }
    run_.say("hitreg: %d ms each way to the server", run_.app.options.lag_ms);
    phase_ = 0;
    phase_start_ = run_.now;
    bot_placed_ = put_nearer_ = described_ = phase_begun_ = false;
    at_phase_start_ = world->state().hit_counters;
    total_shots_ = total_seen_ = total_confirmed_ = 0;
    failed_ = 0;
    run_.autotest_next_step(Step::hitreg_phases);
}

void HitRegSteps::phases(GameWorld& world) {
    if (phase_ >= phase_count) return;
    const HitPhase& phase = hit_phases[phase_];
    const double lag = run_.app.options.lag_ms / 1000.0;
    const double s = run_.now - phase_start_;

    // On the phase's first frame, however late it comes: a window of time at its start can fall between two slow
    // frames, and the bot would keep the last phase's place and stance.
    if (!phase_begun_) {
        phase_begun_ = true;
        world.face_open_view();
        bot_placed_ = false;
        put_nearer_ = false;
        frames_ = 0;
        frames_began_ = last_frame_ = run_.now;
        longest_frame_ = 0;
        world.test_state().snapshot_waits = {};
    }
    count_frame();
    if (s >= 2 * lag + 0.25 && !bot_placed_) {
        bots_ahead(replays_ > 0 ? nearer_distance : bot_distance);
        bot_mode(static_cast<uint32_t>(phase.bot) | bot_test_flag);
        bot_placed_ = true;
    }
    const uint32_t target = world.nearest_soldier_id();
    if (bot_placed_ && !target && !put_nearer_ && s >= 3 * lag + 0.6) {
        bots_ahead(nearer_distance);
        run_.say("hitreg: %s: the bot was out of sight: put nearer", phase.name);
        put_nearer_ = true;
    }
    world.top_up_magazine();
    if (bot_placed_ && target && s >= 3 * lag + 0.8) world.aim_at_soldier(target, phase.side, phase.up, phase.forward);

    // A forged claim goes where the shots are aimed: the height share in cm of his stance as drawn.
    WorldState& state = world.test_state();
    const WorldSoldier* aimed_at = target ? state.find(target) : nullptr;
    const float up_cm = aimed_at ? phase.up * stance_height(state.move, aimed_at->flags) : 0;
    state.hit_test = {.no_spread = true,
                      .test_target = phase.forged ? target : 0,
                      .test_offset = {.side = phase.side, .up = up_cm, .forward = phase.forward}};
    state.test.test_forward = false;
    const double fire_ends = 3 * lag + 6.2;
    const bool fire_window = s >= 3 * lag + 1.2 && s < fire_ends;
    state.test.test_fire = bot_placed_ && target && fire_window;

    // A bot who goes out of sight while he is shot at takes the next shot with him: this client meets nothing, and the
    // server's own trace of that shot may still find him where he is. The phase is played again, nearer, once the
    // answers to its shots are in.
    constexpr int most_replays = 2;
    const bool shot_at = state.hit_counters.shots_sent > at_phase_start_.shots_sent;
    if (fire_window && bot_placed_ && !target && shot_at && lost_at_ == 0 && replays_ < most_replays) {
        lost_at_ = run_.now;
        run_.say("hitreg: %s: the bot went out of sight while shot at: the phase is played again", phase.name);
    }
    if (lost_at_ > 0) {
        state.test.test_fire = false;
        if (run_.now - lost_at_ < 2 * lag + 1) return;
        lost_at_ = 0;
        replays_ += 1;
        at_phase_start_ = state.hit_counters;
        phase_start_ = run_.now;
        phase_begun_ = described_ = false;
        run_.restart_clock();
        return;
    }

    // After the shots: the probes cast thousands of rays in one frame, and a shot in the frame after it would name a
    // view that much older.
    if (phase.describe && !described_ && s >= fire_ends && target) {
        described_ = true;
        run_.say("hitreg: %s: body: %s", phase.name, world.probe_hit_shapes(target).c_str());
        run_.say("hitreg: %s: the bot %s", phase.name, world.describe_soldier(target).c_str());
    }
    // The server's answers to the last shots come a round trip after them, which a loaded machine stretches: the
    // phase is judged once they have caught up with the hits seen, or a few seconds later.
    constexpr double longest_wait_for_answers = 6;
    const double judged_at = fire_ends + 2 * lag + 1;
    const HitCounters& counters = state.hit_counters;
    const bool answered =
        counters.confirmed - at_phase_start_.confirmed >= counters.shots_hitting - at_phase_start_.shots_hitting;
    if (s >= judged_at && (phase.forged || answered || s >= judged_at + longest_wait_for_answers)) judge_phase(world);
}

void HitRegSteps::count_frame() {
    if (run_.now <= last_frame_) return;
    frames_ += 1;
    longest_frame_ = std::max(longest_frame_, run_.now - last_frame_);
    last_frame_ = run_.now;
}

// What makes the view that a shot names older: the frames, and how long the snapshots waited for one to read them.
void HitRegSteps::report_timing(GameWorld& world, const char* phase) {
    const SnapshotWaits& waits = world.state().snapshot_waits;
    const double frame_ms = frames_ > 0 ? (last_frame_ - frames_began_) * 1000 / frames_ : 0;
    const double wait_ms = waits.count > 0 ? waits.total * 1000 / waits.count : 0;
    run_.say(
        "hitreg: %s: %d frames of %.0f ms on average, %.0f at most; the snapshots read %.0f ms after they came "
        "on average, %.0f at most; the others drawn %.0f ms back",
        phase, frames_, frame_ms, longest_frame_ * 1000, wait_ms, waits.longest * 1000, interpolation_delay * 1000);
}

void HitRegSteps::judge_phase(GameWorld& world) {
    const HitPhase& phase = hit_phases[phase_];
    report_timing(world, phase.name);
    const HitCounters& now = world.state().hit_counters;
    const uint32_t shots = now.shots_sent - at_phase_start_.shots_sent;
    const uint32_t seen = now.shots_hitting - at_phase_start_.shots_hitting;
    const uint32_t head_seen = now.head_shots - at_phase_start_.head_shots;
    const uint32_t confirmed = now.confirmed - at_phase_start_.confirmed;
    const uint32_t head_confirmed = now.head_confirmed - at_phase_start_.head_confirmed;
    const uint32_t forged = now.forced_hits - at_phase_start_.forced_hits;
    bool passed = false;
    char forged_text[48] = "";
    if (phase.forged) {
        passed = forged > 0 && confirmed == 0;
        std::snprintf(forged_text, sizeof forged_text, ", %u forged hits sent", forged);
    } else {
        passed = (seen > confirmed ? seen - confirmed : confirmed - seen) <= 1;
        total_shots_ += shots;
        total_seen_ += seen;
        total_confirmed_ += confirmed;
    }
    failed_ += !passed;
    run_.check(passed, Severity::noted,
               "hitreg: %s: %u shots, %u hits seen, %u confirmed by the server (%u and %u on "
               "the head)%s",
               phase.name, shots, seen, confirmed, head_seen, head_confirmed, forged_text);
    at_phase_start_ = now;
    replays_ = 0;
    ++phase_;
    phase_start_ = run_.now;
    described_ = phase_begun_ = false;
    run_.restart_clock();
    if (phase_ < phase_count) return;

    world.test_state().test.test_fire = false;
    world.test_state().hit_test = {};
    const bool enough = total_seen_ * 10 >= total_shots_ * 7;
    run_.say(
        "hitreg: done, %d of %zu phases failed; %u of %u shots aimed at him met his mesh%s; %u of those hits "
        "confirmed%s",
        failed_, std::size(hit_phases), total_seen_, total_shots_, enough ? "" : "  <-- FAILED (too few to judge)",
        total_confirmed_, TestRun::failed_mark(total_confirmed_ == total_seen_));
    run_.end_run();
}

}  // namespace brn
