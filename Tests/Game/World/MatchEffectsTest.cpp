// The match's effects on a floor at height 0 with a wall across at z = 100, and how they look as they age.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Game/Render/TextureCache.h"
#include "Game/Settings/Settings.h"
#include "Game/World/EffectDrawing.h"
#include "Game/World/MatchEffects.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;

// Spawns effects through MatchEffects against a small collision world and reads the results from
// the lists in world.effects, which the fixture's object shares with every other MatchEffects made
// on the same world. The clock is an argument of each call, so a test picks an age by choosing
// numbers and never waits. Spawning adds records, and update then moves, trims and removes them,
// so several tests check a list both before and after an update. The last two tests need no world:
// they fill a record by hand and ask case_alpha, puff_look or blast_look how it looks at a given
// time.
const WeaponDef* first_weapon(bool (*wanted)(const WeaponDef&)) {
    for (const WeaponDef& weapon : base_weapons()) {
        if (wanted(weapon)) return &weapon;
    }
    return nullptr;
}

// The class is tested along with the kind, so a weapon that is not thrown cannot match by its
// grenade field alone. The result is null when nothing matches, so callers assert it before
// reading an id or a radius.
const WeaponDef* grenade_of(GrenadeKind kind) {
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class == WeaponClass::throwing && weapon.grenade == kind) return &weapon;
    }
    return nullptr;
}

class MatchEffectsTest : public testing::Test {
protected:
    MatchEffectsTest() {
        const float far = 5000;
        // The first four corners are the floor at y = 0, the last four the wall at z = 100, rising
        // from the floor to 5000.
        const std::vector<eng::Vec3> corners = {{-far, 0, -far}, {far, 0, -far}, {far, 0, far},   {-far, 0, far},
                                                {-far, 0, 100},  {far, 0, 100},  {far, far, 100}, {-far, far, 100}};
        // Two triangles for each quad: corners 0 to 3 for the floor, 4 to 7 for the wall.
        const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
        room.build(corners, indices);
        for (auto* slots : {&effects.textures.bullet_marks, &effects.textures.dust}) {
            for (EffectTextures::Ref& slot : *slots)
                slot = &picture;
        }
        for (EffectTextures::Ref& slot : effects.textures.blood_marks)
            slot = &picture;
        effects.textures.scorch = &scorch;
        effects.textures.impact_smoke = &picture;
        // The first entry stands for the rifle's case and the second for the shotgun's, as the
        // table in the magazine test shows.
        effects.case_models = {true, true};
        world.camera.eye = {0, 170, 0};
    }

    // Place and directions are the same for each case, so thrown_at is what tells one case from
    // another.
    void fire_case(const WeaponDef& weapon, double now) {
        effects.spawn_case({0, 150, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}, weapon.id, now);
    }

    TextureEntry picture;
    TextureEntry scorch;
    WorldState world;
    Settings settings;
    eng::CollisionWorld room;
    const eng::CollisionWorld* collision = &room;
    // Declared last because members are initialised in order and this one takes the three before
    // it. It is built while room is still empty; the constructor's body fills room afterwards, at
    // the same address that collision already holds.
    MatchEffects effects{world, settings, collision};
};

TEST_F(MatchEffectsTest, EachListKeepsItsNewestWithinItsCeiling) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    ASSERT_TRUE(rifle);
    // The bound is inclusive on purpose: 0 to 96 makes 97 cases, one more than the list keeps.
    for (int i = 0; i <= 96; ++i)
        fire_case(*rifle, i * 0.01);
    ASSERT_EQ(world.effects.cases.size(), 96u);
    EXPECT_DOUBLE_EQ(world.effects.cases.front().thrown_at, 0.01) << "the 97th case pushed out the first";

    for (int i = 0; i <= 220; ++i)
        effects.spawn_impact({static_cast<float>(i), 50, 100}, {0, 0, -1}, 1);
    ASSERT_EQ(world.effects.marks.size(), 220u);
    EXPECT_EQ(world.effects.marks.front().point.x, 1) << "the 221st mark pushed out the oldest";

    // The marks loop has left puffs of its own here, which would spoil the count. From empty, 250
    // impacts at two puffs each make 500.
    world.effects.puffs.clear();
    for (int i = 0; i < 250; ++i)
        effects.spawn_impact({0, 50, 100}, {0, 0, -1}, 1);
    EXPECT_EQ(world.effects.puffs.size(), 500u) << "impacts add their puffs; the update trims them";
    // The puffs are only 0.01 s old at this update, so the fall to exactly 400 is the ceiling at
    // work and not their age.
    effects.update(0.01f, 1.01);
    EXPECT_EQ(world.effects.puffs.size(), 400u);
}

// Blood looks 170 cm on for a surface, else 260 cm down from 40 cm on; the puffs come either way.
TEST_F(MatchEffectsTest, BloodMarksTheWallBehindOrTheFloorBelow) {
    struct Case {
        eng::Vec3 point;
        eng::Vec3 direction;
        bool marked;
        eng::Vec3 mark;
    };
    // The first direction has length 3, so it need not be a unit vector. In the third case the way
    // down starts 40 cm along, at z = -40, and meets the floor there. In the last it starts at y =
    // 400 and ends 260 cm lower, at 140, short of the floor.
    const Case cases[] = {
        {{0, 100, 0}, {0, 0, 3}, true, {0, 100, 100}},
        {{0, 100, 0}, {0, 0, 0}, true, {0, 100, 100}},  // no direction: along +z
        {{0, 100, 0}, {0, 0, -1}, true, {0, 0, -40}},   // no wall near: on the floor
        {{0, 400, 0}, {0, 0, -1}, false, {}},           // the floor too far below
    };
    for (const Case& c : cases) {
        world.effects.marks.clear();
        world.effects.puffs.clear();
        effects.spawn_blood(c.point, c.direction, true, 1);
        EXPECT_EQ(world.effects.puffs.size(), 2u);
        ASSERT_EQ(world.effects.marks.size(), c.marked ? 1u : 0u) << c.point.y << " " << c.direction.z;
        if (!c.marked) continue;
        const SurfaceMark& mark = world.effects.marks.front();
        EXPECT_NEAR(mark.point.y, c.mark.y, 0.1f);
        EXPECT_NEAR(mark.point.z, c.mark.z, 0.1f);
        // An expected height above 0 means the wall, where a mark is at least 50 across; on the
        // floor the least is 40.
        EXPECT_GE(mark.size, c.mark.y > 0 ? 50 : 40);
    }
}

TEST_F(MatchEffectsTest, OnlyAGunWithAMagazineAndItsOwnCaseOnTheCardThrowsOne) {
    const WeaponDef* rifle = weapon_by_name("ak74");
    const WeaponDef* knife = first_weapon([](const WeaponDef& w) { return w.weapon_class == WeaponClass::melee; });
    const WeaponDef* grenade = grenade_of(GrenadeKind::explosive);
    const WeaponDef* shotgun = first_weapon([](const WeaponDef& w) { return w.weapon_class == WeaponClass::shotgun; });
    ASSERT_TRUE(rifle && knife && grenade && shotgun);
    // A copy of the rifle that does throw a case, with the magazine taken away, so its row in the
    // table tests the magazine and nothing else about the gun.
    WeaponDef empty = *rifle;
    empty.id = first_pack_weapon;
    empty.code = "x:test:empty";
    empty.magazine = 0;
    // Mounting lets spawn_case find the weapon by its id, as it does the built-in ones.
    pack::mount({.weapons = {empty}});
    struct Case {
        uint16_t weapon;
        std::array<bool, 2> models;
        bool thrown;
    };
    // The shotgun's first row has only the rifle's model loaded and must throw nothing: one kind
    // of case never stands in for the other.
    const Case cases[] = {
        {rifle->id, {true, false}, true}, {shotgun->id, {true, false}, false}, {shotgun->id, {false, true}, true},
        {knife->id, {true, true}, false}, {grenade->id, {true, true}, false},  {first_pack_weapon, {true, true}, false},
        {no_weapon, {true, true}, false},
    };
    for (const Case& c : cases) {
        world.effects.cases.clear();
        effects.case_models = c.models;
        effects.spawn_case({0, 150, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}, c.weapon, 1);
        EXPECT_EQ(world.effects.cases.size(), c.thrown ? 1u : 0u) << c.weapon;
    }
    // Mounted packs are not part of the fixture, so they would outlast this test. Keep to EXPECT
    // between mount and here, since a failed ASSERT returns at once and would skip this line.
    pack::unmount_all();
}

// The eye stands 300 cm from each burst, on the floor's level.
TEST_F(MatchEffectsTest, SmokeOnlyBillowsAndAFlashOnlyFlashesAndShakesAtTwoFifths) {
    struct Case {
        GrenadeKind kind;
        size_t blasts, clouds, puffs, marks;
        float shake;  // of the most, as a share of 1 - distance / reach
    };
    const Case cases[] = {
        {GrenadeKind::smoke, 0, 1, 0, 0, 0},
        {GrenadeKind::flash, 1, 0, 0, 0, 0.4f},
        {GrenadeKind::explosive, 1, 0, 10, 1, 1},
    };
    for (const Case& c : cases) {
        const WeaponDef* grenade = grenade_of(c.kind);
        ASSERT_TRUE(grenade);
        // Clears the shake as well as the lists, so each grenade's shake is measured from zero.
        world.effects = {};
        world.camera.eye = {300, 20, 0};
        const float rumble = effects.spawn_explosion({0, 20, 0}, grenade->id, 5);
        // A grenade without a blast radius reaches 1200 cm. At 300 cm that leaves 1 - 300 / 1200 =
        // 0.75, so a flash with that reach would shake 0.4 * 0.75 = 0.3.
        const float reach = grenade->blast_radius > 0 ? grenade->blast_radius * 2.5f : 1200;
        const float expected = c.shake * std::max(0.0f, 1 - 300 / reach);
        EXPECT_EQ(world.effects.blasts.size(), c.blasts);
        EXPECT_EQ(world.effects.smokes.size(), c.clouds);
        EXPECT_EQ(world.effects.puffs.size(), c.puffs);
        EXPECT_EQ(world.effects.marks.size(), c.marks);
        EXPECT_NEAR(world.effects.shake, expected, 1e-5f);
        EXPECT_NEAR(rumble, expected, 1e-5f);
        if (c.blasts) {
            EXPECT_EQ(world.effects.blasts[0].full, c.kind != GrenadeKind::flash);
        }
        if (c.clouds) {
            // Spawned at 5, the cloud lasts 16 s.
            EXPECT_DOUBLE_EQ(world.effects.smokes[0].end, 21);
        }
    }
}

// A scorch lies whole on open floor, shrinks on a crate's top until the top is under its edges, and goes when not
// even a small one fits on a post.
TEST_F(MatchEffectsTest, AScorchNeverHangsOverTheEdgeOfWhatItLiesOn) {
    const WeaponDef* grenade = grenade_of(GrenadeKind::explosive);
    ASSERT_TRUE(grenade);
    struct Case {
        float half_width;  // of a box top 80 cm above the floor; 0 for the open floor
        float least, most;
    };
    // The box is 120 cm across and the post 20. A most of 0 means that no mark at all is expected.
    const Case cases[] = {{0, 200, 260}, {60, 40, 130}, {10, 0, 0}};
    for (const Case& c : cases) {
        const float h = c.half_width;
        const float top = 80;
        eng::CollisionWorld crate;
        // Only the top face is built, with no sides and no floor, so there is nothing under a
        // scorch that reaches past the edge.
        const std::vector<eng::Vec3> corners = {{-h, top, -h}, {h, top, -h}, {h, top, h}, {-h, top, h}};
        const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
        crate.build(corners, indices);
        const eng::CollisionWorld* where = h > 0 ? &crate : &room;
        // Each case needs its own MatchEffects for its own collision world. It writes to the same
        // world.effects, but its textures start out unset, so the scorch has to be given again.
        MatchEffects on_it{world, settings, where};
        on_it.textures.scorch = &scorch;
        world.effects = {};
        on_it.spawn_explosion({0, h > 0 ? top : 0, 0}, grenade->id, 5);
        if (c.most == 0) {
            EXPECT_TRUE(world.effects.marks.empty()) << h;
            continue;
        }
        ASSERT_EQ(world.effects.marks.size(), 1u) << h;
        EXPECT_GE(world.effects.marks.front().size, c.least) << h;
        EXPECT_LE(world.effects.marks.front().size, c.most) << h;
    }
}

TEST_F(MatchEffectsTest, DebrisWaitsForItsBirthAndTheShakeDiesAway) {
    const WeaponDef* grenade = grenade_of(GrenadeKind::explosive);
    ASSERT_TRUE(grenade);
    // The eye is exactly where the grenade bursts, so the distance is 0 and the shake starts at
    // its full 1.
    world.camera.eye = {0, 20, 0};
    effects.spawn_explosion({0, 20, 0}, grenade->id, 5);
    EXPECT_FLOAT_EQ(world.effects.shake, 1);
    std::vector<eng::Vec3> before;
    for (const Puff& puff : world.effects.puffs) {
        EXPECT_GE(puff.birth, 5);
        EXPECT_LE(puff.birth, 5.08);
        before.push_back(puff.position);
    }
    // Half a second of movement is applied while the clock stays at 5, so a puff born at, say,
    // 5.04 is still unborn and must not move however long the step is.
    effects.update(0.5f, 5);
    for (size_t i = 0; i < before.size(); ++i) {
        if (world.effects.puffs[i].birth > 5) {
            EXPECT_EQ(world.effects.puffs[i].position.y, before[i].y);
        }
    }
    EXPECT_FLOAT_EQ(world.effects.shake, 0.2f);
    // The blast is 1 s old here and stays, while the shake has run out and stops at 0 instead of
    // going negative.
    effects.update(1, 6);
    EXPECT_EQ(world.effects.shake, 0);
    ASSERT_EQ(world.effects.blasts.size(), 1u);
    effects.update(0.01f, 6.41);
    EXPECT_TRUE(world.effects.blasts.empty()) << "a blast goes 1.4 s after it went off";
}

TEST_F(MatchEffectsTest, StepsAreCountedOnlyWithTheSettingAndWaterSplashesBesideTheFeet) {
    settings.step_effects = false;
    effects.spawn_step_dust({0, 0, 0}, 3, false, 1);
    EXPECT_EQ(world.effects.footsteps_seen[3], 0u);
    EXPECT_TRUE(world.effects.puffs.empty());
    settings.step_effects = true;
    bool beside = false;
    // Where the splash lands differs from call to call, so each round checks the 7 cm limit, and
    // one round off the centre line is enough to show that it lies beside the feet.
    for (int i = 0; i < 20; ++i) {
        world.effects.puffs.clear();
        effects.spawn_step_dust({0, 0, 0}, 3, true, 1);
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(world.effects.puffs.size(), 7u) << "a splash and six drops for a landing";
        const Puff& splash = world.effects.puffs.front();
        EXPECT_LE(std::fabs(splash.position.x), 7);
        EXPECT_LE(std::fabs(splash.position.z), 7);
        EXPECT_EQ(splash.position.y, 2);
        beside = beside || splash.position.x != 0;
    }
    EXPECT_TRUE(beside);
    EXPECT_EQ(world.effects.footsteps_seen[3], 20u);
    world.camera.eye = {4100, 0, 0};
    effects.spawn_step_dust({0, 0, 0}, 3, false, 1);
    // Still 20: neither the step made with the setting off nor this one, from 41 m away, was
    // counted.
    EXPECT_EQ(world.effects.footsteps_seen[3], 20u) << "farther than 40 m nothing is made or counted";
}

TEST(EffectLooks, CasesFadeInTheirSixthSecondAndPuffsEndAtTheirEndSizeUnseen) {
    SpentCase spent;
    spent.thrown_at = 10;
    EXPECT_EQ(case_alpha(spent, 15), 1);
    EXPECT_NEAR(case_alpha(spent, 15.5), 0.5f, 1e-4f);
    EXPECT_EQ(case_alpha(spent, 16), 0);

    Puff puff;
    puff.birth = 10;
    puff.life = 2;
    puff.start_size = 10;
    puff.end_size = 50;
    puff.colour = {255, 255, 255, 200};
    EXPECT_FALSE(puff_look(puff, 9.99)) << "not before it is born";
    EXPECT_EQ(puff_look(puff, 10)->size, 10);
    EXPECT_EQ(puff_look(puff, 10)->alpha, 200);
    // 10 + 0.75 * (50 - 10) = 40, where even growth would give 30. The puff swells fast at first
    // and slows towards its end.
    EXPECT_FLOAT_EQ(puff_look(puff, 11)->size, 40) << "three quarters grown at half its life";
    EXPECT_EQ(puff_look(puff, 12)->size, 50);
    // At the very end of its life a puff still has a look, with alpha 0, so dereferencing the
    // result is valid here, unlike before its birth.
    EXPECT_EQ(puff_look(puff, 12)->alpha, 0);
}

TEST(EffectLooks, AFlashGrenadeFlashesForAThirdOfASecondAndABlastAnimatesForOnePointThree) {
    using Kind = BlastSprite::Kind;
    struct Case {
        bool full;
        double age;
        std::vector<Kind> kinds;
        // Compared only for a sprite of kind frame; the zeros in the other rows are not read. Ages
        // 0.1, 0.5 and 1.29 show frames 1, 5 and 12, about ten frames a second.
        int frame;
    };
    const Case cases[] = {
        {false, 0.1, {Kind::flash}, 0},
        {false, 0.29, {Kind::flash}, 0},
        {false, 0.31, {}, 0},
        {true, 0.1, {Kind::flash, Kind::fireball, Kind::frame}, 1},
        {true, 0.5, {Kind::fireball, Kind::frame}, 5},
        {true, 1.29, {Kind::frame}, 12},
        {true, 1.31, {}, 0},
        {true, -0.01, {}, 0},
    };
    for (const Case& c : cases) {
        Blast blast;
        blast.time = 10;
        blast.full = c.full;
        const BlastLook look = blast_look(blast, 10 + c.age);
        // An ASSERT, because the loop below indexes c.kinds by look.count. The order of the
        // sprites counts too, as they are compared one by one.
        ASSERT_EQ(look.count, c.kinds.size()) << c.full << " at " << c.age;
        for (size_t i = 0; i < look.count; ++i) {
            EXPECT_EQ(look.sprites[i].kind, c.kinds[i]);
            EXPECT_GT(look.sprites[i].alpha, 0);
            if (look.sprites[i].kind == Kind::frame) {
                EXPECT_EQ(look.sprites[i].frame, c.frame);
            }
        }
    }
}

}  // namespace
