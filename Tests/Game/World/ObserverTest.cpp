/*
 * Checks whom a watching player sees and from where: stepping through the soldiers, the camera on
 * one of them, the view of a player who is down, and the clearing of the world before a replay
 * seek. Observer works on the fixture's WorldState and leaves its results in world.watch and
 * world.camera, where the tests read them. Successive calls build on the soldier chosen before, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Common/Protocol/Msg.h"
#include "Data/Models/Model.h"
#include "Engine/Platform/InputState.h"
#include "Game/World/Observer.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;

class ObserverTest : public testing::Test {
protected:
    // Soldiers 2 and 6 are living reds, 4 is dead and 8 is a spectator. The shared empty model
    // gives each a body, without which he would not be a candidate. Soldier 2 stands at x = 200.
    ObserverTest() {
        auto model = std::make_shared<const qv::Model>();
        for (uint32_t id : {2u, 4u, 6u, 8u}) {
            WorldSoldier& soldier = world.soldier(id);
            soldier.model = model;
            soldier.alive = id != 4;
            soldier.side = id == 8 ? Side::spectator : Side::red;
            soldier.position = {static_cast<float>(id) * 100, 0, 0};
        }
    }

    WorldState world;
    // Stays null in these tests, so the observer has to manage without a collision world.
    const eng::CollisionWorld* collision = nullptr;
    Observer observer{world, collision};
};

TEST_F(ObserverTest, CyclingPassesTheDeadAndTheSpectatorsAndWraps) {
    observer.cycle_observed(1);
    EXPECT_EQ(world.watch.observed, 6u) << "from the first candidate, one step on; 4 is down";
    observer.cycle_observed(1);
    EXPECT_EQ(world.watch.observed, 2u) << "8 only watches";
    observer.cycle_observed(-1);
    EXPECT_EQ(world.watch.observed, 6u);
}

TEST_F(ObserverTest, TheCameraLooksThroughHisEyesOrFromBehindHim) {
    WorldSoldier& soldier = *world.find(2);
    // At yaw 90 he looks along +x, so the view from behind must have a smaller x than his own 200.
    soldier.yaw = 90;
    ASSERT_TRUE(observer.follow_camera(2, false, 16.0f / 9));
    EXPECT_NEAR(world.camera.eye.x, 200, 1e-3f);
    EXPECT_GT(world.camera.eye.y, 100);
    ASSERT_TRUE(observer.follow_camera(2, true, 16.0f / 9));
    EXPECT_LT(world.camera.eye.x, 200 - 150) << "behind him, looking the way he looks";
    EXPECT_FALSE(observer.follow_camera(99, false, 16.0f / 9));
}

TEST_F(ObserverTest, ASeekEmptiesWhatWouldShowTwiceAndKeepsSprays) {
    world.effects.tracers.push_back({});
    world.effects.sprays.push_back({});
    world.round.match_over = true;
    world.round.banner = "YOU WIN";
    world.find(2)->history.push_back({});
    // Distinct values show which entries a seek clears: entry 3 goes from 2 to 0, while entry 4
    // keeps its 1.
    world.find(2)->scores = {5, 4, 3, 2, 1};
    reset_for_seek(world);
    EXPECT_TRUE(world.effects.tracers.empty());
    EXPECT_EQ(world.effects.sprays.size(), 1u);
    EXPECT_FALSE(world.round.match_over) << "a replay sought back is no longer over";
    EXPECT_TRUE(world.round.banner.empty());
    EXPECT_FALSE(world.find(2)->alive);
    EXPECT_TRUE(world.find(2)->history.empty());
    EXPECT_EQ(world.find(2)->scores[3], 0);
    EXPECT_EQ(world.find(2)->scores[4], 1);

    EXPECT_TRUE(skipped_while_seeking(static_cast<uint8_t>(proto::Msg::shot)));
    EXPECT_TRUE(skipped_while_seeking(static_cast<uint8_t>(proto::Msg::chat_line)));
    EXPECT_FALSE(skipped_while_seeking(static_cast<uint8_t>(proto::Msg::snapshot)));
}

TEST_F(ObserverTest, ADownSoldierFollowsALivingTeamMateOnlyWhereNobodyComesBack) {
    world.own_id = 1;
    world.own.own_alive = false;
    world.own.side = Side::red;
    // He died at 10, so at 11 only one second has passed, and at 13 three have. death_stage holds
    // the id of the soldier he watches, or 0 for none.
    world.own.death_time = 10;
    world.room.mode = GameMode::team_battle;
    const float aspect = 16.0f / 9;
    EXPECT_FALSE(observer.update_down_view(11, aspect, {})) << "not before 2.5 s";
    EXPECT_EQ(world.watch.death_stage, 0u);
    EXPECT_TRUE(observer.update_down_view(13, aspect, {}));
    EXPECT_EQ(world.watch.death_stage, 2u) << "the first candidate";
    EXPECT_TRUE(observer.update_down_view(13.1, aspect, {{1, 1}, 1}));
    EXPECT_EQ(world.watch.death_stage, 2u) << "two steps in one frame both apply and wrap: 2, 6, 2";
    EXPECT_TRUE(world.watch.behind);

    world.soldier(2).alive = false;
    EXPECT_TRUE(observer.update_down_view(13.2, aspect, {}));
    EXPECT_EQ(world.watch.death_stage, 6u) << "a spectated soldier who dies is replaced in the same frame";
    world.soldier(6).alive = false;
    EXPECT_FALSE(observer.update_down_view(13.3, aspect, {}));
    EXPECT_EQ(world.watch.death_stage, 0u) << "all team mates are down";

    // In this mode the dead return, so the view is refused even though soldier 2 lives again and
    // plenty of time has passed.
    world.room.mode = GameMode::team_deathmatch;
    world.soldier(2).alive = true;
    EXPECT_FALSE(observer.update_down_view(14, aspect, {})) << "he comes back soon enough";
}

TEST_F(ObserverTest, AFirstStepBackPicksTheLastCandidate) {
    world.own_id = 1;
    world.room.mode = GameMode::single_battle;
    // Sides do not matter in this mode, so the spectator 8 counts too and the candidates are 2, 6
    // and 8. With nobody watched yet, a step back enters the list at its end.
    observer.cycle_spectated(-1);
    EXPECT_EQ(world.watch.death_stage, 8u) << "without teams anybody alive with a body counts";
    observer.cycle_spectated(-1);
    EXPECT_EQ(world.watch.death_stage, 6u);
}

}  // namespace
