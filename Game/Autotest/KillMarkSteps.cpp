/*
 * Hosts a team deathmatch, then photographs the kill marks by entering one step again and again.
 * In that step shown_ is the index of the current mark: the first frame sets the mark, a later one
 * saves the picture and moves the index on. The match is needed first because the marks are asked
 * of the world.
 */
#include "Game/Autotest/KillMarkSteps.h"

#include "Game/App/App.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/World/GameWorld.h"

namespace brn {
namespace {

constexpr uint8_t room_goal = 100;
constexpr uint8_t room_minutes = 10;
constexpr double mark_seconds = 0.75;

}  // namespace

bool KillMarkSteps::run_step() {
    switch (run_.step) {
        case Step::kill_marks: make_room(); break;
        case Step::kill_marks_room: start(); break;
        case Step::kill_marks_match: match(); break;
        case Step::kill_mark_shown: mark_shown(); break;
        default: return false;
    }
    return true;
}

void KillMarkSteps::make_room() {
    if (run_.t <= 0.5) return;
    const std::string map = run_.options.map.empty() ? "crossroad" : run_.options.map;
    proto::RoomSettings settings = scenario_room("Autotest kill marks", GameMode::team_deathmatch, map);
    settings.goal = room_goal;
    settings.minutes = room_minutes;
    run_.app.session.lobby.create_room(settings);
    run_.autotest_next_step(Step::kill_marks_room);
}

void KillMarkSteps::start() {
    if (run_.screen() != Screen::room || run_.t <= 1) return;
    run_.app.session.lobby.start_game();
    run_.autotest_next_step(Step::kill_marks_match);
}

void KillMarkSteps::match() {
    if (run_.screen() != Screen::match || !run_.world() || run_.t <= 3) return;
    run_.autotest_next_step(Step::kill_mark_shown);
}

// Null from test_kill_effect ends the loop, so no count of marks is kept here; a world that has
// gone away ends it in the same way. As shown_ rises only after a photograph, it is also the
// number taken.
void KillMarkSteps::mark_shown() {
    GameWorld* world = run_.world();
    if (run_.entered) {
        const char* name = world ? world->test_kill_effect(shown_) : nullptr;
        if (!name) {
            run_.say("kill marks: %d photographed", shown_);
            run_.end_run();
            return;
        }
        name_ = eng::lower_ascii(name);
        // Timed from here: the frame that set the mark has already drawn the HUD, and a slow frame before it (the
        // last photograph being saved) would otherwise photograph the mark before this one.
        run_.restart_clock();
        return;
    }
    if (run_.t <= mark_seconds) return;
    run_.shot(eng::stringf("K%02d_%s", shown_, name_.c_str()));
    ++shown_;
    // Entering the same step again makes run_.entered true once more, which sets the next mark.
    run_.autotest_next_step(Step::kill_mark_shown);
}

}  // namespace brn
