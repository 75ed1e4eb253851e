#include "Game/Autotest/TrainingSteps.h"

#include <algorithm>

#include "Common/Protocol/RoomMessages.h"
#include "Game/App/App.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

// The shortest match a room can have: the clock ends it.
constexpr uint8_t room_minutes = 1;
// A target further than this, or out of sight, is walked towards rather than fired at.
constexpr float firing_range_cm = 2500;
// Without a kill for this long the soldier is lost among walls: he is put near the next target.
constexpr double hunt_seconds = 8;
constexpr float approach_cm = 600;
constexpr float approach_yaw = 30;
// From the start to the end of the match: the loading, on a slow software rasteriser, and its minute.
constexpr double longest_match_seconds = 240;

}  // namespace

bool TrainingSteps::run_step() {
    switch (run_.step) {
        case Step::training: make_room(); break;
        case Step::training_room: start(); break;
        case Step::training_match: match(); break;
        case Step::training_over: over(); break;
        default: return false;
    }
    return true;
}

void TrainingSteps::make_room() {
    if (run_.t <= 0.5) return;
    // The sample crossroad where Training plays it, else the first of Training's maps.
    std::string map = run_.options.map;
    if (map.empty()) {
        const std::vector<std::string> maps = run_.app.maps.maps_for_mode(GameMode::training);
        map = maps.empty() || std::ranges::find(maps, "crossroad") != maps.end() ? "crossroad" : maps.front();
    }
    proto::RoomSettings settings = scenario_room("Autotest training", GameMode::training, map);
    settings.minutes = room_minutes;
    run_.app.session.lobby.create_room(settings);
    run_.autotest_next_step(Step::training_room);
}

void TrainingSteps::start() {
    if (run_.screen() != Screen::room || run_.t <= 1.5) return;
    run_.shot("R1_training_room");
    run_.app.session.lobby.start_game();
    run_.autotest_next_step(Step::training_match);
}

void TrainingSteps::match() {
    // The loading and the whole minute are one step, which keeps its own time-out in place of the stuck check's.
    if (run_.entered) entered_ = run_.now;
    run_.restart_clock();
    if (run_.now - entered_ > longest_match_seconds) {
        run_.problem("training: the match was not over %.0f s after it was started", run_.now - entered_);
        run_.shot("stuck");
        run_.end_run();
        return;
    }
    GameWorld* world = run_.world();
    if (!world) {
        if (began_ == 0) return;
        run_.problem("training: the match world went before the match was over");
        run_.end_run();
        return;
    }
    const WorldState& state = world->state();
    TestControls& test = world->test_controls();
    if (began_ == 0) {
        began_ = run_.now;
        last_kill_ = run_.now;
    }
    // The result screen may follow in the very frame that the match ended.
    if (state.round.match_over) {
        test = TestControls{};
        tell_what_was_played(state);
        run_.autotest_next_step(Step::training_over);
        return;
    }
    if (run_.screen() != Screen::match) return;
    if (const WorldSoldier* own = state.find(state.own_id); own && own->scores[0] != own_kills_) {
        own_kills_ = own->scores[0];
        last_kill_ = run_.now;
        // A kill, with its mark on the HUD.
        if (!kill_shot_ && run_.now - began_ > 5) {
            kill_shot_ = true;
            run_.shot("R2_training_kill");
        }
    }
    if (!state.own.own_alive) return;

    if (run_.now - last_kill_ > hunt_seconds && world->step_near_soldier(approach_cm, approach_yaw)) {
        last_kill_ = run_.now;
    }
    const bool facing = world->face_nearest_soldier();
    const WorldSoldier* target = facing ? state.find(state.observed) : nullptr;
    const eng::Vec3 eye = state.camera.eye;
    const bool in_range = target && eng::length(target->position - eye) < firing_range_cm &&
                          world->point_visible(target->position + eng::Vec3{0, 100, 0});
    test.test_fire = in_range;
    test.test_forward = target && !in_range;
    world->top_up_magazine();

    // The score board towards the end of the minute.
    test.scores = state.round.round_clock > 0 && state.round.round_clock < 6;
    if (!board_shot_ && test.scores && state.round.round_clock < 4) {
        board_shot_ = true;
        run_.shot("R3_training_scores");
    }
}

void TrainingSteps::over() {
    if (run_.t <= 1.5) return;
    run_.shot("R4_training_over");
    run_.end_run();
}

void TrainingSteps::tell_what_was_played(const WorldState& state) {
    int players = 0;
    int bots = 0;
    int bot_kills = 0;
    const WorldSoldier* own = nullptr;
    for (const auto& [id, soldier] : state.soldiers) {
        if (proto::is_bot_id(id)) {
            ++bots;
            bot_kills += soldier.scores[0];
        } else {
            ++players;
        }
        if (state.is_own(id)) own = &soldier;
    }
    const int minutes = state.room.minutes;
    run_.say("training: played %s on %s (%d minute%s), %d player%s and %d bot%s", mode_info(state.room.mode).name,
             state.room.map.c_str(), minutes, minutes == 1 ? "" : "s", players, players == 1 ? "" : "s", bots,
             bots == 1 ? "" : "s");
    const int kills = own ? own->scores[0] : 0;
    run_.check(kills > 0, Severity::error, "training: kills: you %d (%d to the head), the bots %d; %u hits", kills,
               own ? own->head_shots : 0, bot_kills, state.round.hits_given);
    run_.say("training: the match is over after %.0f s of play", run_.now - began_);
}

}  // namespace brn
