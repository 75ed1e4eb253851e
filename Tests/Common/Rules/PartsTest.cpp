// Forces, the part table, and what worn parts give.
#include "Common/Rules/Parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace brn {
namespace {

// Checks the built-in forces and parts: how they are found, that the table agrees with itself, and
// what worn parts add up to. The tests take part ids from literals or from ids_of, then hand them
// with a force number to full_part_set, worn_part_stats or worn_part_roll. That number has to fit
// the ids, since parts of another force neither complete a set nor add to the stats.
constexpr uint8_t delta = 1;
constexpr uint8_t gsg9 = 5;
// From the Viper Helmet, 22795, to the Viper Boots, 22890; all five together make the full set.
const std::vector<uint16_t> gsg9_vipers{22795, 22814, 22852, 22871, 22890};

// The ids come in table order, not in the order of the names. The count check catches a name that
// the force lacks or has twice, but the test goes on with whatever was found.
std::vector<uint16_t> ids_of(std::initializer_list<std::string_view> names, uint8_t force) {
    std::vector<uint16_t> ids;
    for (const PartDef& part : base_parts()) {
        if (part.force == force && std::ranges::count(names, part.name) > 0) ids.push_back(part.id);
    }
    EXPECT_EQ(ids.size(), names.size());
    return ids;
}

TEST(Forces, AreFoundByIdAndByKey) {
    EXPECT_EQ(force_def(11)->display_name, "Mulan");
    EXPECT_EQ(force_by_code("GSG9"), force_def(gsg9));
    EXPECT_EQ(force_by_code("GSG-9"), nullptr);
    // 0x101 would turn into force 1 if the id were cut to eight bits, so it has to be refused at
    // its full width.
    for (const uint16_t id : {12, 0x80, 0xFF, 0x101})
        EXPECT_EQ(force_def(id), nullptr);
}

TEST(Parts, IdsAndCodesThatAccountsKeepStayAsTheyAre) {
    const struct {
        uint16_t id;
        const char *code, *name, *model;
    } rows[] = {
        {22795, "B3892", "Viper Helmet", "qv_o_gsg9_cap_viperset"},
        {22890, "B3987", "Viper Boots", "qv_c_gsg9_foot_viperset"},
        {20001, "B1098", "Viper Helmet", "qv_o_deltaforce_cap_viperset"},
        {22151, "B3248", "Urban Boots", "qv_c_mulan_foot_urban"},
        {1028, "E1028", "Double UP", ""},
    };
    for (const auto& row : rows) {
        const PartDef* part = part_def(row.id);
        // A missing part ends the test here, because the lines below read through the pointer.
        ASSERT_NE(part, nullptr) << row.id;
        EXPECT_EQ(part->code, row.code);
        EXPECT_EQ(part->name, row.name);
        EXPECT_EQ(part->model, row.model);
    }
    for (const uint16_t id : {0, 20005, 0xBFFF, 0xC000})
        EXPECT_EQ(part_def(id), nullptr);
}

TEST(Parts, EveryRowIsDistinctSoldAndOfSomeUse) {
    std::set<std::string> codes, models, slot_names;
    for (const PartDef& part : base_parts()) {
        SCOPED_TRACE(part.name);
        // Comparing addresses also catches a repeated id, since a lookup can return only one of
        // the two rows.
        EXPECT_EQ(part_def(part.id), &part);
        EXPECT_TRUE(codes.insert(part.code).second);
        EXPECT_GT(part.offer_count(), 0u);
        // Parts that are not worn may have no model, as Double UP has none, so the model must be
        // unique only among worn ones.
        if (part.kind != PartKind::worn) continue;
        EXPECT_TRUE(models.insert(part.model).second);
        slot_names.insert(part.slot_name);
        for (const StatRange& range : {part.avoid_headshot, part.upper_defense, part.lower_defense}) {
            EXPECT_LE(range.low, range.high);
            // A range that can give something needs a cap, and one that gives nothing must not
            // have one.
            EXPECT_EQ(range.high > 0, range.cap > 0);
        }
    }
    EXPECT_EQ(slot_names.size(), 7u);
    EXPECT_TRUE(
        std::ranges::any_of(base_parts(), [](auto& part) { return part.slot_name == "Torso" && part.speed > 0; }));
}

TEST(Parts, EveryForceCanWearEverySetAndNeedsAllOfIt) {
    for (uint8_t force = 1; force < base_forces().size(); ++force) {
        for (const PartSetId set :
             {PartSetId::viper, PartSetId::black_dragon, PartSetId::white_tiger, PartSetId::rabbit, PartSetId::santa}) {
            std::vector<uint16_t> worn;
            std::set<uint16_t> slots;
            for (const PartDef& part : base_parts()) {
                // The slot is claimed last, after force and set have matched; otherwise an
                // unrelated part could take it first. A second part for the same slot is left out,
                // so one piece per slot is worn.
                if (part.force == force && part_set_of(part) == set && slots.insert(part.slot).second)
                    worn.push_back(part.id);
            }
            EXPECT_EQ(full_part_set(worn, force), set);
            // One missing piece, whichever came last in the table, is enough to lose the set.
            worn.pop_back();
            EXPECT_EQ(full_part_set(worn, force), PartSetId::none);
        }
    }
    EXPECT_EQ(full_part_set(gsg9_vipers, gsg9), PartSetId::viper);
    EXPECT_EQ(full_part_set(gsg9_vipers, delta), PartSetId::none);
}

TEST(Parts, StatsAddUpToTheLargestCapForTheirOwnForce) {
    const PartStats legs = worn_part_stats(ids_of({"Viper Pants", "Viper Boots", "Angel Wings"}, gsg9), gsg9);
    EXPECT_FLOAT_EQ(legs.speed, 0.5f);
    EXPECT_EQ(legs.lower_defense, 15);
    EXPECT_EQ(legs.fall_damage, -50);

    EXPECT_EQ(worn_part_stats(ids_of({"Bulletproof Leg armor"}, delta), delta).lower_defense, 10);
    EXPECT_EQ(worn_part_stats(ids_of({"Bulletproof Leg armor", "Viper Pants"}, delta), delta).lower_defense, 24);
    // The same ids worn by another force give no speed at all.
    EXPECT_EQ(worn_part_stats(gsg9_vipers, delta).speed, 0);
}

TEST(Parts, ARollDrawsOnceForEachPartThatProtects) {
    int draws = 0;
    // Counts the call, then always yields 0.5, which makes the rolls repeatable.
    const auto half = [&draws] { return ++draws, 0.5f; };
    EXPECT_FLOAT_EQ(worn_part_roll(gsg9_vipers, gsg9, DefenseStat::lower_defense, half), 0.1f);
    EXPECT_EQ(worn_part_roll(gsg9_vipers, gsg9, DefenseStat::upper_defense, half), 0);
    // The count covers both rolls above: two draws for five worn pieces, so a piece without the
    // wanted stat must not draw.
    EXPECT_EQ(draws, 2);
    EXPECT_FLOAT_EQ(worn_part_roll(ids_of({"Bulletproof Leg armor"}, delta), delta, DefenseStat::lower_defense, half),
                    0.1f);
}

TEST(Parts, ThePackageCoversTheFirstFourBoosts) {
    EXPECT_TRUE(item_effect_covers(ItemType::special_package, ItemType::headshot_points));
    EXPECT_FALSE(item_effect_covers(ItemType::special_package, ItemType::coloured_code_name));
    EXPECT_FALSE(item_effect_covers(ItemType::points_x2, ItemType::double_up));
}

}  // namespace
}  // namespace brn
