// The main walk's middle: its room (or the first listed room, with --join), a tour of the shop and the inventory with
// a few purchases, the players it waits for, the match start, and the start-of-match probes.
#pragma once

#include "Common/Rules/RoomSettings.h"
#include "Game/Autotest/TestRun.h"

namespace brn {

struct WeaponDef;

class RoomSteps {
public:
    explicit RoomSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void make_room();
    void room();
    void shop_tour(Step step);
    void start_match();
    void loading();
    void match_start();
    void join_room();
    void joined_room();

    void choose_pack_content(proto::RoomSettings& settings, const WeaponDef*& gun);
    void carry_weapon(const WeaponDef& weapon, const char* bought_text);
    bool weapon_once_done();
    int buy_torso_part();
    int shown_force() const;
    void first_match_frames(GameWorld& world);
    bool at_spot(GameWorld& world);

    TestRun& run_;
    bool weapon_done_ = false;
    int weapon_purchases_ = 0;
    double stand_start_ = -1;
    double spot_start_ = -1;
    bool shadows_told_ = false;
    bool water_told_ = false;
    int pack_character_ = -1;  // the force id of the packs' first character
};

}  // namespace brn
