// Movement: four short matches that measure the own soldier. He climbs a ladder up and down, runs up stairs while
// the eye's and the feet's smoothness is measured, is heard or not when crouching, walking and running on snow, and,
// against a bot of the hosted server, hears the bot's steps, holds down a magazine and fires five single shots.
#pragma once

#include <array>
#include <span>
#include <string>

#include "Engine/Math/Vec3.h"
#include "Game/Autotest/TestRun.h"

namespace brn {

struct MovementRow;

// The largest change of the eye's and the feet's heights between two frames. A frame slower than 1/144 s has its
// change scaled down to such a frame's; a faster one's is taken as it is.
struct HeightTracker {
    float eye = 0;
    float feet = 0;
    double last_time = 0;
    float most_eye_change = 0;
    float most_feet_change = 0;

    void reset(float eye_now, float feet_now, double now);
    void track(float eye_now, float feet_now, double now);
};

struct ShotDeviation;

// The mean of one column of the shot log (0 off the aim, 1 off the crosshair) over the entries [first, end); 0 when
// there are none.
float autotest_mean_deviation(std::span<const ShotDeviation> log, size_t first, size_t end, int column);

class MovementSteps {
public:
    explicit MovementSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    enum class Stage {
        make_room,
        start,
        wait_for_match,
        climb_or_run,
        ladder_third,
        ladder_top,
        ladder_down,
        stairs,
        stairs_third,
        leave_match,
        leave_room,
        next_row,
        snow_run,
        steps_crouched,
        steps_walking,
        steps_running,
        bot_settle,
        bot_crouching,
        bot_running,
        magazine,
        single_shots,
    };

    void play(const MovementRow& row, int index);
    void in_match(const MovementRow& row, int index, GameWorld& world);
    void without_world(const MovementRow& row);
    void ladder(const MovementRow& row, int index, GameWorld& world);
    void footsteps(const MovementRow& row, int index, GameWorld& world);
    void bot_steps(GameWorld& world);
    void spread(GameWorld& world);
    void to(Stage stage);

    void autotest_place_soldier(const MovementRow& row, GameWorld& world, float pitch);
    void autotest_track_heights(const GameWorld& world);
    void reset_tracker(const GameWorld& world);
    float feet_up(const GameWorld& world) const;
    void third_person(GameWorld& world, bool on, float camera_yaw);
    void send_bots(const GameWorld& world, uint32_t mode) const;
    std::string shot_name(int index, const MovementRow& row, const char* suffix) const;

    TestRun& run_;
    Stage stage_ = Stage::make_room;
    HeightTracker heights_;
    float feet_start_ = 0;
    double placed_at_ = 0;
    bool down_shot_ = false;
    int remembered_steps_ = 0;
    std::array<int, 3> steps_heard_{};
    int singles_ = 0;
    size_t single_log_size_ = 0;
};

}  // namespace brn
