// What the screens and the match world ask of the player's inventory: boosts that have run out or never were,
// worn parts of one force, and time that runs down from the inventory's arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Parts.h"
#include "Game/Session/PlayerInventory.h"

namespace {

using brn::ItemType;
using brn::PartDef;
using brn::proto::kept_for_good;

// Parts are picked by what they are rather than by a fixed id, so the tests go on working when ids
// in the table change. The first match in table order is taken.
const PartDef& first_part(const std::function<bool(const PartDef&)>& wanted) {
    const auto parts = brn::base_parts();
    const auto found = std::ranges::find_if(parts, wanted);
    EXPECT_NE(found, parts.end());
    return *found;
}

// Both conditions are needed: a part that is used up can carry an effect too, as used_once below
// shows, and it must not be picked as the boost.
const PartDef& boost_of(ItemType effect) {
    return first_part([=](const PartDef& part) { return part.is_boost() && part.effect == effect; });
}

TEST(SessionInventory, ABoostCountsOnlyForItsEffectAndWhileItsTimeLasts) {
    const PartDef& quick = boost_of(ItemType::quick_switch);
    const PartDef& package = boost_of(ItemType::special_package);
    // It is asked for with its own effect further down, so a false answer there comes from its
    // being a one-use item and not from a mismatch of effects.
    const PartDef& used_once = first_part([](const PartDef& part) { return part.is_one_use(); });
    const struct {
        const char* what;
        uint16_t item;
        uint32_t seconds;
        // What is left is the held seconds less the time since arrival. At 120 a boost of 100
        // seconds has 100 - 70 = 30 left and counts; at 149.5 it has 0.5 left, which becomes 0 and
        // no longer counts. The value kept_for_good is not run down, so it still holds at 1e9.
        double now;  // the inventory arrives at 50
        ItemType asked;
        bool expected;
    } cases[] = {
        {"a quick switch that lasts", quick.id, 100, 120, ItemType::quick_switch, true},
        {"kept for good", quick.id, kept_for_good, 1e9, ItemType::quick_switch, true},
        {"half a second left rounds down to none", quick.id, 100, 149.5, ItemType::quick_switch, false},
        {"run out", quick.id, 100, 151, ItemType::quick_switch, false},
        {"another effect", quick.id, 100, 60, ItemType::points_x2, false},
        {"the package covers the first four", package.id, 100, 60, ItemType::quick_switch, true},
        {"but not the others", package.id, 100, 60, ItemType::coloured_code_name, false},
        {"an item that is used up is no boost", used_once.id, kept_for_good, 60, used_once.effect, false},
        {"an unknown id", 0xBFFF, kept_for_good, 60, ItemType::quick_switch, false},
    };
    for (const auto& c : cases) {
        brn::PlayerInventory inventory{.held = {.items = {{.id = c.item, .seconds_left = c.seconds}}},
                                       .inventory_at = 50};
        EXPECT_EQ(inventory.has_part_for_class(c.asked, c.now), c.expected) << c.what;
    }
    // An inventory with nothing in it gives a plain no.
    EXPECT_FALSE(brn::PlayerInventory{}.has_part_for_class(ItemType::quick_switch, 0));
}

TEST(SessionInventory, TimeRunsDownFromTheInventorysArrival) {
    const PartDef& quick = boost_of(ItemType::quick_switch);
    // The item and the spray start with the same 100 seconds, so one row of expected values serves
    // for both.
    const brn::PlayerInventory inventory{
        .held = {.items = {{.id = quick.id, .seconds_left = 100}}, .sprays = {{.id = 3, .seconds_left = 100}}},
        .inventory_at = 50};
    // At 400, 350 seconds have gone from the 100 held; the answer must stop at 0 and not wrap
    // round to a huge unsigned number.
    for (const auto& [now, left] : {std::pair{50.0, 100u}, {120.0, 30u}, {149.5, 0u}, {400.0, 0u}}) {
        EXPECT_EQ(inventory.item_time_left(quick.id, now), left) << now;
        EXPECT_EQ(inventory.spray_time_left(3, now), left) << now;
    }
    // A spray that is not held has no time left, the same answer as for one that has run out.
    EXPECT_EQ(inventory.spray_time_left(4, 60), 0u);
}

TEST(SessionInventory, AFreeForceIsForGoodOwnedOrNotAndAPricedOneOnlyWhenHeld) {
    const auto forces = brn::base_forces();
    const auto free = std::ranges::find(forces, 0u, &brn::ForceDef::price);
    const auto priced = std::ranges::find_if(forces, [](const brn::ForceDef& force) { return force.price > 0; });
    // Both iterators are dereferenced below, so the test has to stop here if either search came to
    // the end.
    ASSERT_NE(free, forces.end());
    ASSERT_NE(priced, forces.end());

    brn::PlayerInventory inventory{.inventory_at = 10};
    EXPECT_EQ(inventory.force_time_left(free->id, 10), kept_for_good);
    EXPECT_EQ(inventory.force_time_left(priced->id, 10), 0u);
    // Holding the force without a rental means owning it for good.
    inventory.held.forces = {priced->id};
    EXPECT_EQ(inventory.force_time_left(priced->id, 10), kept_for_good);
    // The force stays in held.forces, yet the rental now decides: at 40 there are 60 - 30 = 30
    // seconds left, and at 100 there are none, with no falling back to kept_for_good.
    inventory.held.force_rentals = {{.id = priced->id, .seconds_left = 60}};
    EXPECT_EQ(inventory.force_time_left(priced->id, 40), 30u);
    EXPECT_EQ(inventory.force_time_left(priced->id, 100), 0u);
}

TEST(SessionInventory, WornPartsAreThoseOfTheForceThatAreStillOwned) {
    const PartDef& first = first_part([](const PartDef& part) { return part.kind == brn::PartKind::worn; });
    const uint8_t force = first.force;
    const auto parts = brn::base_parts();
    std::vector<uint16_t> own;
    for (const PartDef& part : parts) {
        // Two parts of one force are the least that can show an order; they are collected in table
        // order.
        if (part.kind == brn::PartKind::worn && part.force == force && own.size() < 2) own.push_back(part.id);
    }
    ASSERT_EQ(own.size(), 2u);
    const PartDef& other =
        first_part([=](const PartDef& part) { return part.kind == brn::PartKind::worn && part.force != force; });

    const brn::PlayerInventory inventory{.held = {.items = {{.id = own[1]}, {.id = other.id}, {.id = own[0]}},
                                                  // own[1] is worn first; 0xBFFF is no part at all
                                                  .worn = {own[1], other.id, 0xBFFF, own[0]}}};
    // The expected order is the reverse of the table's, so a result put together by walking the
    // table would fail. The other force's part and the unknown id drop out without disturbing it.
    EXPECT_EQ(inventory.worn_parts_of(force), (std::vector<uint16_t>{own[1], own[0]}));
    EXPECT_EQ(inventory.worn_parts_of(other.force), std::vector<uint16_t>{other.id});

    // A worn part he no longer owns is left out.
    brn::PlayerInventory sold = inventory;
    // The first item is own[1]. Its id stays in the worn list, so the answer must come from
    // checking that list against the items.
    sold.held.items.erase(sold.held.items.begin());
    EXPECT_EQ(sold.worn_parts_of(force), std::vector<uint16_t>{own[0]});
}

}  // namespace
