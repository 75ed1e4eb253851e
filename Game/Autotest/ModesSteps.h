// The game modes: ten short matches with bots, one a row of game type and map. Each walks to the mode's objective
// where it has one, photographs the match and its score board and checks that the mode told the client something;
// the two horror modes also show the class choice, the hunter's skills, an undead in sight and the death view.
#pragma once

#include "Common/Rules/Horror.h"
#include "Game/Autotest/TestRun.h"

namespace brn {

struct ModesRow;

class ModesSteps {
public:
    explicit ModesSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    enum class Stage {
        make_room,
        start,
        wait_for_match,
        look,
        scores,
        leave_room,
        next_row,
        face_undead,
        choose_class,
        find_undead,
        undead_seen,
        death_view,
        skills,
    };

    void play(const ModesRow& row, int index);
    void without_world(const ModesRow& row, int index, double s);
    void to(Stage stage);
    void report(const ModesRow& row, const GameWorld& world);
    std::string shot_name(int index, const ModesRow& row, const char* suffix) const;
    // The HUD shows the own soldier as this undead class (none for off).
    void stand_in(GameWorld& world, Undead kind, bool choosing);
    void keep_bots_alive(const GameWorld& world);

    TestRun& run_;
    Stage stage_ = Stage::make_room;
    bool bots_kept_alive_ = false;
    bool hunter_rose_ = false;  // the own soldier was seen alive since his class was chosen
};

}  // namespace brn
