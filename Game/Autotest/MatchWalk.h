// The main walk inside its match and after it: running and firing, the third-person body motions, firing at the
// floor, the match menu, the grenades, the scope, the death screens, the staff panel, a replay of a recording, and
// the sound of the match.
#pragma once

#include "Game/Autotest/TestRun.h"

namespace brn {

class MatchWalk {
public:
    explicit MatchWalk(TestRun& run) : run_(run) {}

    bool run_step();

private:
    using WorldPart = void (MatchWalk::*)(GameWorld&);
    static WorldPart world_part(Step step);

    bool shot_within(const GameWorld& world, double seconds) const;
    // With the fidelity renderer, how many lights the photographed frame drew.
    void say_lights(const char* frame) const;
    // The photograph of the own body in third person, and the motion that it plays.
    void body_shot(const char* name, const char* doing, const std::string& body);

    void opening(GameWorld& world);
    void air(GameWorld& world);
    void third_person(GameWorld& world);
    void floor_and_menu(GameWorld& world);
    void grenades(GameWorld& world);
    void smoke(GameWorld& world);
    void flash_bang(GameWorld& world);
    void scope(GameWorld& world);
    void watch_others(GameWorld& world);
    void glows(GameWorld& world);
    void death(GameWorld& world);
    void staff();
    void replay();
    void sound_measure();

    TestRun& run_;
    float air_yaw_ = 0;
    uint32_t air_shots_ = 0;
    int air_frames_ = 0;
    bool air_photographed_ = false;
    double blast_seen_ = -1;
    double smoke_seen_ = -1;
    bool smoke_building_shot_ = false;
    double replay_seen_ = -1;
    int remote_shots_ = 0;
};

}  // namespace brn
