/*
 * Checks how weapons lying on the ground are found, announced and drawn. The tests put objects
 * straight into the world's mode state and call free functions that read it, so no messages or
 * drawing are needed. The player stands at the origin, which makes an object's position its
 * distance.
 */
#include <gtest/gtest.h>

#include "Common/Rules/Weapons.h"
#include "Engine/Platform/KeyCodes.h"
#include "Game/Settings/Settings.h"
#include "Game/World/ModeDrawing.h"
#include "Game/World/OwnActions.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;

// The object's value holds the weapon id, which is how the tests tell which one was found.
proto::ModeObject lying_weapon(uint16_t weapon, eng::Vec3 at) {
    proto::ModeObject object;
    object.kind = ModeObjectKind::dropped_weapon;
    object.value = weapon;
    object.position = at;
    object.seconds_left = 20;
    return object;
}

TEST(GroundWeapons, ReachEndsAt140CentimetresAndTheLaterOfEqualOnesWins) {
    WorldState world;
    world.mode.state.objects = {lying_weapon(1, {140.01f, 0, 0}), lying_weapon(2, {0, 0, 140}),
                                lying_weapon(3, {140, 0, 0})};
    const proto::ModeObject* nearest = nearest_ground_weapon(world);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->value, 3u);
    // Removing the last two takes away both that lie at exactly 140; the one left is 0.01 too far.
    world.mode.state.objects.pop_back();
    world.mode.state.objects.pop_back();
    EXPECT_EQ(nearest_ground_weapon(world), nullptr);
}

TEST(GroundWeapons, ThePromptNamesTheKeyOrAsksForOneAndIsNotShownToTheUndead) {
    const WeaponDef& weapon = base_weapons().front();
    WorldState world;
    world.own_id = 1;
    world.own.own_alive = true;
    world.mode.state.objects = {lying_weapon(weapon.id, {20, 0, 0})};
    Settings settings;
    settings.keys[index_of(Action::pick_up)] = 'G';
    EXPECT_EQ(pick_up_prompt_text(world, settings), eng::key_name('G') + "   Pick up the " + weapon.display_name);
    // A key code of 0 means that no key is bound to the action.
    settings.keys[index_of(Action::pick_up)] = 0;
    EXPECT_EQ(pick_up_prompt_text(world, settings),
              "Bind a key to Pick up a weapon to take the " + weapon.display_name);
    world.test.undead = Undead::zombie;
    EXPECT_EQ(pick_up_prompt_text(world, settings), "");
    world.test.undead = Undead::none;
    world.mode.state.objects[0].value = 0xFFFE;
    EXPECT_EQ(pick_up_prompt_text(world, settings), "") << "an unknown weapon";
}

TEST(GroundWeapons, EachLiesAtAFixedHeadingAndBlinksBeforeItVanishes) {
    const eng::Vec3 spot{-120.7f, 5, 33.2f};
    EXPECT_EQ(ground_weapon_yaw(12, spot), ground_weapon_yaw(12, spot));
    EXPECT_NE(ground_weapon_yaw(12, spot), ground_weapon_yaw(13, spot));
    // This is 876 + 153 = 1029, and 1029 - 720 = 309 degrees. The heading comes from number and
    // place alone, so a weapon does not turn from frame to frame.
    EXPECT_EQ(ground_weapon_yaw(12, spot), (12u * 73u + 153u) % 360u);
    EXPECT_LT(ground_weapon_yaw(0xFFFFFFFF, spot), 360u) << "the product wraps in 32 bits";

    EXPECT_TRUE(ground_weapon_shown(5, 0.1));
    // With 4.9 s left it is hidden at time 0.05 and shown at 0.1, so the time given drives the
    // blinking.
    EXPECT_FALSE(ground_weapon_shown(4.9f, 0.05));
    EXPECT_TRUE(ground_weapon_shown(4.9f, 0.1));
}

}  // namespace
