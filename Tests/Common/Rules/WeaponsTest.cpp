// The weapon catalog, weapon codes and loadouts.
#include "Common/Rules/Weapons.h"

#include "Common/Rules/Loadout.h"
#include "Tests/Common/Rules/Fixtures.h"

namespace brn {
namespace {

TEST(Weapons, EveryWeaponIsFoundByItsIdCodeAndName) {
    ASSERT_EQ(base_weapons().size(), 82u);
    // Must be a reference, since the lookups below are compared by address: they have to return
    // the catalog's own entry, not an equal one.
    for (const WeaponDef& weapon : base_weapons()) {
        EXPECT_EQ(weapon_def(weapon.id), &weapon);
        EXPECT_EQ(weapon_by_name(weapon.name), &weapon);
        EXPECT_EQ(parse_weapon_id(weapon.code), weapon.id);
        // Holds both ways: a zoom without a scope image is no scope, nor is an image without a
        // zoom.
        EXPECT_EQ(weapon.has_scope, weapon.zoom > 0 && !weapon.scope_image.empty()) << weapon.name;
    }
    EXPECT_EQ(weapon_def(81)->name, "limited_beretta");
    EXPECT_EQ(weapon_by_name("M4A1"), weapon_def(10));
    // The first id past the base weapons, then the values around the sign bit and the largest one,
    // which would slip past a bounds check made in signed 16 bits.
    for (const uint16_t id : {82, 0x7FFF, 0x8000, 0xFFFF})
        EXPECT_EQ(weapon_def(id), nullptr);
}

TEST(Weapons, TuningLiesOverTheClassAndGunsAreFivePercentLessSteady) {
    const WeaponDef& awp = *weapon_by_name("awp");
    EXPECT_EQ(awp.damage, 250);
    EXPECT_EQ(awp.leg, 0.35f);
    EXPECT_EQ(awp.rpm, 50);
    EXPECT_EQ(awp.zoom, 16);
    EXPECT_TRUE(awp.two_step_zoom);
    // Five percent over the tuned value: 0.05 * 1.05 = 0.0525. Products like this are compared
    // with EXPECT_FLOAT_EQ, which allows for rounding; values taken over unchanged use exact
    // equality.
    EXPECT_FLOAT_EQ(awp.spread_stand, 0.0525f);
    EXPECT_FLOAT_EQ(awp.spread_crouch, 0.03675f);
    EXPECT_FLOAT_EQ(awp.spread_recover, 4);
    EXPECT_FLOAT_EQ(awp.spread_move_rate, 10);
    EXPECT_FLOAT_EQ(awp.recoil_side, 0.315f);
    EXPECT_FLOAT_EQ(awp.recoil_side_max, 2.625f);
    EXPECT_FLOAT_EQ(awp.recoil_up_max, 8.4f);

    // 0.15 * 1.05 = 0.1575.
    EXPECT_FLOAT_EQ(weapon_by_name("dsr1")->spread_max, 0.1575f) << "never below the standing spread";
    EXPECT_FLOAT_EQ(weapon_by_name("m870")->recoil_up, 1.47f) << "a row without a kick keeps the class's";
    EXPECT_EQ(weapon_by_name("m9")->spread_stand, 0.32f);
    EXPECT_EQ(weapon_by_name("flintlock_sword_m")->move_speed, 1.15f);
}

TEST(Weapons, EditionsShareTheTraitsOfTheirFamily) {
    EXPECT_EQ(weapon_by_name("gold_m4a1")->rpm, 780);
    EXPECT_EQ(weapon_by_name("black_ak47s")->damage, 36);
    EXPECT_EQ(weapon_by_name("evl_scar_h")->damage, 36);
    EXPECT_EQ(weapon_by_name("engraving_psg1")->magazine, 5);
    // A skin is not among the shared traits: this edition has none, while ak47s names its own.
    EXPECT_EQ(weapon_by_name("black_ak47s")->skin, "");
    EXPECT_EQ(weapon_by_name("ak47s")->skin, "qv_a_gold_ak47s");
    EXPECT_EQ(weapon_by_name("vx")->grenade, GrenadeKind::gas);
    EXPECT_EQ(weapon_by_name("mp5")->carried, "qv_a_rifle_mp5");
    EXPECT_EQ(weapon_by_name("m67")->carried, "qv_a_hg_m67");
    EXPECT_EQ(weapon_by_name("m134")->carried, "");
}

TEST(Weapons, OnlyBoughtGunsWear) {
    for (const char* name : {"ak74", "deserteagle", "m870"})
        EXPECT_TRUE(weapon_by_name(name)->wears()) << name;
    // One of each exception: a gun from the default loadout, a gold edition, a blade and a
    // grenade.
    for (const char* name : {"m4a1", "gold_ak74", "machete", "rgd5"})
        EXPECT_FALSE(weapon_by_name(name)->wears()) << name;
}

TEST(Weapons, ReadsCodesAndNumbersButNoNames) {
    // Blanks around a code are trimmed and its case is ignored. A bare number is a code, not a
    // catalog id: 68 is limited_beretta, whose id is 81.
    const std::pair<const char*, const char*> known[] = {
        {" a013\t", "ak74"},       {"0", "ak74"},    {"010", "l85a2"},     {"15", "k1"},
        {"68", "limited_beretta"}, {"73", "colt45"}, {"288", "shark_m10"}, {"wrdg07", "awp"},
    };
    for (const auto& [text, name] : known)
        EXPECT_EQ(parse_weapon_id(text), weapon_id(name)) << text;
    // The long number is too big even for 64 bits and must be refused rather than wrapped. Failure
    // needs no_weapon as its own value, because 0 is the id of ak74.
    for (const char* text : {"", "-", "-1", "ak74", "69", "330", "09", "99999999999999999999", "WRD000"}) {
        EXPECT_EQ(parse_weapon_id(text), no_weapon) << text;
    }
}

TEST(Loadout, AThrowingWeaponKeepsItsPlaceOrTakesAFreeOne) {
    Loadout loadout = default_loadout();
    ASSERT_EQ(loadout, (Loadout{10, 41, 54, 51, no_weapon, no_weapon}));
    EXPECT_EQ(loadout_slot_for(loadout, *weapon_by_name("m870")), secondary_index);
    // Places 4 and 5 are both empty, and the first of them is taken.
    EXPECT_EQ(loadout_slot_for(loadout, *weapon_by_name("flashbang")), 4u);
    loadout[5] = weapon_id("flashbang");
    // The flashbang is already in place 5, so it stays there although place 4 is free. Otherwise
    // choosing it again would carry it twice.
    EXPECT_EQ(loadout_slot_for(loadout, *weapon_by_name("flashbang")), 5u);
    loadout[4] = weapon_id("m18");
    // With 4 and 5 both taken there is no free place left, and the newcomer replaces what is in
    // place 3.
    EXPECT_EQ(loadout_slot_for(loadout, *weapon_by_name("vx")), 3u);
}

TEST(Loadout, HoldsAWeaponButNeverTheEmptyPlace) {
    const Loadout loadout = default_loadout();
    EXPECT_TRUE(loadout_has(loadout, 54));
    EXPECT_FALSE(loadout_has(loadout, weapon_id("m18")));
    // The default loadout does contain no_weapon, in its two empty places, so a plain search would
    // find it. It needs a check of its own.
    EXPECT_FALSE(loadout_has(loadout, no_weapon));
    EXPECT_FALSE(loadout_has(empty_loadout, no_weapon));
}

TEST(Loadout, CleaningEmptiesWhatDoesNotBelong) {
    // The second 10 and the second 51 go, as does the unknown 999. Their places are emptied and
    // not closed up, because a weapon's index says which slot it is in.
    Loadout loadout{10, 10, 54, 51, 51, 999};
    clean_loadout(loadout);
    EXPECT_EQ(loadout, (Loadout{10, no_weapon, 54, 51, no_weapon, no_weapon}));
}

}  // namespace
}  // namespace brn
