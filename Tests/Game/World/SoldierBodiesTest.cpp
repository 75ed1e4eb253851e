#include <gtest/gtest.h>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Movement/MoveParams.h"
#include "Game/World/CarriedWeapons.h"
#include "Game/World/OwnMovement.h"
#include "Game/World/Shooter.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/WorldProbes.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/World/FakeHooks.h"

namespace {

using namespace brn;

class SoldierBodiesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        assets = new qv1::data::AssetManager;
        assets->set_client_folder(BRANNOCH_SAMPLE_DATA);
        WorldSoldier first;
        first.force = base_forces().front().id;
        first.model_key = soldier_model_key(first.force, {});
        WorldSoldier second = first;
        second.id = 7;
        bodies = new SoldierBodies;
        bodies->loaded = load_bodies(*assets, {&first, &second});
        load_motions(*assets, bodies->loaded);
    }
    static void TearDownTestSuite() {
        delete bodies;
        delete assets;
    }

    static WorldSoldier soldier_at(const eng::Vec3& position) {
        WorldSoldier soldier;
        soldier.id = 2;
        soldier.alive = true;
        soldier.side = Side::blue;
        soldier.force = base_forces().front().id;
        soldier.model_key = soldier_model_key(soldier.force, {});
        soldier.model = bodies->loaded.models.at(soldier.model_key);
        soldier.position = position;
        soldier.flags = SnapshotFlags::alive | SnapshotFlags::on_ground;
        return soldier;
    }

    static qv1::data::AssetManager* assets;
    static SoldierBodies* bodies;
};

qv1::data::AssetManager* SoldierBodiesTest::assets = nullptr;
SoldierBodies* SoldierBodiesTest::bodies = nullptr;

TEST_F(SoldierBodiesTest, OneLookIsOneModelWithItsMotions) {
    ASSERT_EQ(bodies->loaded.models.size(), 1u);
    EXPECT_FALSE(bodies->loaded.motions.empty());
}

TEST_F(SoldierBodiesTest, ARunningSoldierIsPosedByLegsAndUpperBodyAndStandsWhereHeIs) {
    WorldSoldier soldier = soldier_at({1000, 0, 2000});
    soldier.velocity = {0, 0, 500};
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 5);
    EXPECT_EQ(soldier.clip, "l_urf_01");
    EXPECT_FALSE(soldier.clip2.empty());
    ASSERT_FALSE(soldier.bones.empty());
    const std::vector<eng::Vec3> points = soldier_points(soldier);
    ASSERT_FALSE(points.empty());
    eng::Box box;
    for (const eng::Vec3& p : points)
        box.add(p);
    EXPECT_NEAR((box.min.x + box.max.x) / 2, 1000, 60);
    EXPECT_NEAR((box.min.z + box.max.z) / 2, 2000, 60);
    EXPECT_GT(box.max.y - box.min.y, 120) << "a standing man's height";

    soldier.alive = false;
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 6);
    EXPECT_EQ(soldier.death_clip.rfind("a_", 0), 0u);
}

// The arms play the motions of the grip he holds his weapon with: firing is no longer the idle pose.
TEST_F(SoldierBodiesTest, TheArmsFireReloadAndRestWithTheMotionsOfHisGrip) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    WorldSoldier soldier = soldier_at({0, 0, 0});
    soldier.weapon = soldier.weapon_seen = rifle->id;
    soldier.switch_time = -10;

    struct Case {
        const char* what;
        uint16_t flags;
        double last_shot;
        const char* starts;
    };
    const Case cases[] = {
        {"firing", SnapshotFlags::firing, 4.95, "_shoot"},
        {"just fired", 0, 4.9, "_shoot"},
        {"reloading", SnapshotFlags::reloading, -10, "_reload"},
        {"resting", 0, -10, "_wait"},
    };
    double now = 5;
    for (const Case& c : cases) {
        soldier.flags = SnapshotFlags::alive | SnapshotFlags::on_ground | c.flags;
        soldier.last_shot_time = c.last_shot;
        bodies->animate_soldier(soldier, MoveParams{}, 0.016f, now);
        EXPECT_EQ(soldier.clip2.rfind("u_", 0), 0u) << c.what << ": " << soldier.clip2;
        EXPECT_NE(soldier.clip2.find(c.starts), std::string::npos) << c.what << ": " << soldier.clip2;
        EXPECT_TRUE(bodies->loaded.motions.contains(soldier.clip2 + "|" + soldier.model_key))
            << c.what << ": " << soldier.clip2;
    }
    soldier.flags = SnapshotFlags::alive | SnapshotFlags::on_ground | SnapshotFlags::firing;
    bodies->animate_soldier(soldier, MoveParams{}, 0.016f, now);
    EXPECT_NE(soldier.clip2, "u_04_wait") << "firing leaves the idle pose";
}

TEST_F(SoldierBodiesTest, AShotIsJudgedByThePosedMesh) {
    WorldState world;
    world.own_id = 1;
    world.own.side = Side::red;
    world.room.mode = GameMode::team_battle;
    WorldSoldier& target = world.soldiers[2] = soldier_at({0, 0, 1000});
    bodies->animate_soldier(target, world.move, 0.1f, 5);
    test::FakeHooks hooks;
    const eng::CollisionWorld* collision = nullptr;
    Shooter shooter(world, hooks, collision);

    const auto centre = shooter.pick_soldier({0, 100, 0}, {0, 0, 1}, 5000);
    ASSERT_TRUE(centre);
    EXPECT_GT(centre->distance, 950);
    EXPECT_LT(centre->distance, 1000) << "on his front, not on his box";
    EXPECT_FALSE(shooter.pick_soldier({60, 100, 0}, {0, 0, 1}, 5000)) << "beside him the mesh has nothing";
}

TEST_F(SoldierBodiesTest, TheHitShapeReportComparesHisBodyWithBothKindsOfBoxes) {
    WorldState world;
    world.own_id = 1;
    world.camera.eye = {0, 120, 0};
    const qv::Map* level = nullptr;
    const eng::CollisionWorld* collision = nullptr;
    OwnMovement mover(world, level, collision);
    test::FakeHooks hooks;
    WorldProbes probes(world, mover, hooks, level, collision);
    EXPECT_EQ(probes.probe_hit_shapes(2), "nobody there");
    WorldSoldier& target = world.soldiers[2] = soldier_at({0, 0, 400});
    target.yaw = 180;
    EXPECT_EQ(probes.probe_hit_shapes(2), "no posed body");
    bodies->animate_soldier(target, world.move, 0.1f, 5);
    const std::string report = probes.probe_hit_shapes(2);
    int mesh = 0;
    int shapes = 0;
    int both = 0;
    ASSERT_EQ(
        std::sscanf(report.c_str(), "%*f cm off, facing %*f degrees from you; %d rays on the mesh; shapes: %d (%d",
                    &mesh, &shapes, &both),
        3)
        << report;
    EXPECT_GT(mesh, 100) << report;
    EXPECT_GT(both, mesh / 2) << "the tight boxes hold most of his body: " << report;
    EXPECT_NE(report.find("facing 0 degrees from you"), std::string::npos) << "he faces the eye: " << report;
    EXPECT_NE(report.find("; head x "), std::string::npos) << report;
    EXPECT_EQ(report.substr(report.size() - 1), ")") << report;
}

TEST_F(SoldierBodiesTest, HisGunLiesInHisRightHandWithItsFlameAhead) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    auto carried = load_carried(*assets, {rifle->id});
    ASSERT_TRUE(carried.at(rifle->carried));
    const PreparedCarried weapon = prepare_carried(carried.at(rifle->carried));
    WorldSoldier soldier = soldier_at({0, 0, 0});
    bodies->animate_soldier(soldier, MoveParams{}, 0.1f, 5);
    const auto place = weapon_in_hand_matrix(soldier, weapon);
    ASSERT_TRUE(place);
    const eng::Vec3 grip = place->row(3);
    EXPECT_GT(grip.y, 60);
    EXPECT_LT(grip.y, 170);
    EXPECT_LT(eng::length(eng::flat(grip)), 80) << "within his reach";
    ASSERT_TRUE(weapon.flame) << "the sample rifle has a muzzle point";
    EXPECT_GT(eng::length((*weapon.flame * *place).row(3) - grip), 10);
}

TEST(UndeadMotions, EachSoldierMotionHasItsUndeadCounterpartOrNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"l_uwf_01", "l_uwf01"},
        {"l_dwf_01", "l_dwf01"},
        {"l_us", "l_us"},
        {"a_dd_02", "a_dd_02"},
        {"u_04_wait", "u_01_wait"},
        {"u_12_take", "u_01_wait"},
        {"u_04_shoot_r", "u_01_shoot"},
        {"u_04_shoot01", "u_01_shoot01"},
        {"u_04_reload", ""},
        {"u_04", ""},
        {"wait", ""},
    };
    for (const auto& [soldier, undead] : cases)
        EXPECT_EQ(undead_motion_name(soldier), undead) << soldier;
}

}  // namespace
