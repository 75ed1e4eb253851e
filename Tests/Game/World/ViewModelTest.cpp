#include <gtest/gtest.h>

#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Game/World/ViewModel.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;

TEST(ViewModel, TheGunInHandSitsOnTheEyeAndFallsBackToIdleAfterAShot) {
    qv1::data::AssetManager assets;
    assets.set_client_folder(BRANNOCH_SAMPLE_DATA);
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    ViewModel view;
    for (auto& [id, model] : load_guns(assets, {rifle->id, no_weapon}))
        view.guns[id].model = model;
    ASSERT_TRUE(view.view_model_of(rifle->id));

    WorldState world;
    world.own.alive = true;
    world.own.loadout[0] = rifle->id;
    world.camera.eye = {100, 164, -300};
    world.camera.yaw = 30;
    world.camera.pitch = -10;
    world.camera.update(16.0f / 9);
    world.own.view_clip = "shoot";
    world.own.view_clip_time = 100;  // long over
    ASSERT_TRUE(view.pose_view_model(world, 56));
    EXPECT_EQ(world.own.view_clip, "idle");

    FirstPersonGun& gun = view.guns.at(rifle->id);
    const eng::Vec3 eye = gun.model->has_eye ? gun.model->eye : gun.camera_point.value_or(eng::Vec3{});
    const eng::Vec3 placed = view.matrix.transform_point(eye);
    EXPECT_NEAR(placed.x, 100, 0.01f);
    EXPECT_NEAR(placed.y, 164, 0.01f);
    EXPECT_NEAR(placed.z, -300, 0.01f);
    EXPECT_FALSE(gun.bones.empty());

    world.third_person = true;
    EXPECT_FALSE(view.pose_view_model(world, 56)) << "no gun in front of the eyes in third person";
    world.third_person = false;
    world.own_id = 1;
    proto::ModeSoldier undead;
    undead.soldier = 1;
    undead.role = ModeRole::zombie;
    world.mode.state.soldiers.push_back(undead);
    EXPECT_FALSE(view.pose_view_model(world, 56)) << "nor in an undead's";
    EXPECT_FALSE(view.muzzle_valid);
}

}  // namespace
