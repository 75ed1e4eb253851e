/*
 * Checks when the first-person gun is posed and where it is placed, and how the boxes round its
 * hands and its gun are measured. The first test uses a real model from the sample data but no
 * graphics device, and goes through the conditions of `pose_view_model` on one ViewModel, so each
 * step builds on the state left by the one before. The second builds its meshes by hand, so the
 * expected boxes can be worked out from the numbers.
 */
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
    world.own.own_alive = true;
    world.own.loadout[0] = rifle->id;
    world.camera.eye = {100, 164, -300};
    world.camera.yaw = 30;
    world.camera.pitch = -10;
    world.camera.update(16.0f / 9);
    world.own.view_clip = "shoot";
    world.own.view_clip_time = 100;  // long over
    EXPECT_FALSE(view.pose_view_model(world, 56)) << "a gun that is not on the card is not posed";
    EXPECT_FALSE(view.muzzle_valid);
    // An empty GpuModel is enough here: posing asks that the gun has one, and nothing is drawn.
    view.guns.at(rifle->id).gpu = std::make_unique<GpuModel>();
    ASSERT_TRUE(view.pose_view_model(world, 56));
    EXPECT_EQ(world.own.view_clip, "idle");

    FirstPersonGun& gun = view.guns.at(rifle->id);
    // The point that must land on the camera is the model's own eye if it has one, else the gun's
    // camera point, else the model's origin.
    const eng::Vec3 eye = gun.model->has_eye ? gun.model->eye : gun.camera_point.value_or(eng::Vec3{});
    const eng::Vec3 placed = view.view_model_matrix.transform_point(eye);
    EXPECT_NEAR(placed.x, 100, 0.01f);
    EXPECT_NEAR(placed.y, 164, 0.01f);
    EXPECT_NEAR(placed.z, -300, 0.01f);
    EXPECT_FALSE(gun.bones.empty());

    world.third_person = true;
    EXPECT_FALSE(view.pose_view_model(world, 56)) << "no gun in front of the eyes in third person";
    // Back to first person, so that the next refusal can only come from the zombie role. The role
    // counts for the own soldier because `own_id` matches the row's soldier.
    world.third_person = false;
    world.own_id = 1;
    proto::ModeSoldier undead;
    undead.soldier = 1;
    undead.role = ModeRole::zombie;
    world.mode.state.soldiers.push_back(undead);
    EXPECT_FALSE(view.pose_view_model(world, 56)) << "nor in an undead's";
    EXPECT_FALSE(view.muzzle_valid);
}

TEST(ViewModel, AGunKeepsTheBoxesOfItsHandsAndOfItsGun) {
    auto mesh = [](const char* name, eng::Vec3 low, eng::Vec3 high) {
        qv::Model::Mesh made;
        made.name = name;
        made.bounds = {low, high};
        return made;
    };
    qv::Model model;
    // The part of the name before the colon decides the box: `hands` goes to the hands, `gun` and
    // `wr` to the gun. The plain `Body` belongs to neither, or its corners at -50 and 50 would
    // swallow both.
    model.meshes = {mesh("hands:Palm", {0, 0, 0}, {1, 1, 1}),    mesh("hands:Thumb", {-1, 0, 0}, {0, 2, 0}),
                    mesh("gun:Body", {5, 5, 5}, {6, 6, 6}),      mesh("wr:Sight", {4, 7, 5}, {5, 8, 5}),
                    mesh("Body", {-50, -50, -50}, {50, 50, 50}), mesh("gun:Empty", {}, {})};
    // The helper gave this mesh a box with both corners at the origin. Default bounds replace it,
    // since a point there would drag the gun's minimum from (4, 5, 5) to (0, 0, 0).
    model.meshes.back().bounds = {};
    FirstPersonGun gun{.model = std::make_shared<const qv::Model>(model)};
    measure_gun(gun);
    EXPECT_EQ(gun.hands_bounds.min, (eng::Vec3{-1, 0, 0}));
    EXPECT_EQ(gun.hands_bounds.max, (eng::Vec3{1, 2, 1}));
    EXPECT_EQ(gun.gun_bounds.min, (eng::Vec3{4, 5, 5}));
    EXPECT_EQ(gun.gun_bounds.max, (eng::Vec3{6, 8, 6}));

    // The same gun is measured again, so boxes left over from the first model would show up here.
    model.meshes = {mesh("Body", {0, 0, 0}, {1, 1, 1})};
    gun.model = std::make_shared<const qv::Model>(model);
    measure_gun(gun);
    EXPECT_FALSE(gun.hands_bounds.valid()) << "no hands, no box";
    EXPECT_FALSE(gun.gun_bounds.valid());
}

}  // namespace
