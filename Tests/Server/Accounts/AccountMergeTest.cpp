/*
 * Checks how an account comes out of the account service's profile together with what this server
 * grants and stores itself. Each fixture test applies one fixed profile and keeps a reference to
 * the account the store hands back. It then edits that account in place, and either applies the
 * profile again to merge the edits or calls the function under test directly. Grants and overrides
 * name pack content by code, while the merged lists hold ids, so the pack has to be mounted first.
 * The clock stands still, and expiry is tested by moving end times or passing a later time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Json.h"
#include "Server/Accounts/AccountRecords.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Accounts/Wardrobe.h"

namespace {

constexpr uint64_t now = 1'800'000'000;
constexpr uint16_t pack_knife = 0x8000;
constexpr uint16_t pack_rifle = 0x8001;
constexpr uint16_t pack_grenade = 0x8002;
constexpr uint8_t pack_hero = 128;
constexpr uint16_t pack_hat = 0xC000;
constexpr uint16_t pack_cap = 0xC001;

class AccountMerge : public testing::Test {
protected:
    void SetUp() override {
        brn::pack::Mounted content;
        brn::WeaponDef knife;
        knife.id = pack_knife;
        knife.code = "x:p:knife";
        knife.weapon_class = brn::WeaponClass::melee;
        knife.slot = brn::WeaponSlot::melee;
        // Class and slot stay at their defaults, which make this a primary weapon; the slot checks
        // below depend on that.
        brn::WeaponDef rifle;
        rifle.id = pack_rifle;
        rifle.code = "x:p:rifle";
        brn::WeaponDef grenade;
        grenade.id = pack_grenade;
        grenade.code = "x:p:grenade";
        grenade.weapon_class = brn::WeaponClass::throwing;
        grenade.slot = brn::WeaponSlot::throwing;
        content.weapons = {knife, rifle, grenade};
        brn::pack::PackCharacter hero;
        hero.id = pack_hero;
        hero.code = "x:p:hero";
        content.characters = {hero};
        brn::pack::PackPart hat;
        hat.id = pack_hat;
        hat.code = "x:p:hat";
        // Copied from the hat so that both share a slot, which the replacement test needs.
        brn::pack::PackPart cap = hat;
        cap.id = pack_cap;
        cap.code = "x:p:cap";
        content.parts = {hat, cap};
        brn::pack::mount(std::move(content));
    }
    // The mounted pack lives outside the fixture, so it would otherwise still be there for the
    // next test.
    void TearDown() override { brn::pack::unmount_all(); }

    // Mixes good entries with ones that are out of range, unknown or empty, so one profile
    // exercises both the limits and the dropping of entries.
    static eng::json::Value profile() {
        eng::json::Value json;
        const bool parsed = eng::json::parse(
            R"({"id": 42, "code_name": "Alpha", "global_role": 7, "sp": 5000000000, "sp_charge": 250,
                "clan": {"name": "Wolves", "id": 3, "rank": 9},
                "record": {"force": 2, "loadout": ["A013", "", "K001", "", "", ""],
                  "weapons": {"A013": {"exp": 0, "dur": 150}, "a019": {"dur": 40}, "ZZZZ": {}},
                  "forces": {"7": 1900000000, "200": 0, "-1": 0, "3": 0},
                  "items": [{"id": 70000, "exp": 5, "uses": 2}], "equipped": [12],
                  "bags": {"4": 2, "0": 1, "5": 0},
                  "gifts": [{"id": 1, "kind": 4, "item": 1}, {"id": 2, "kind": 0, "item": "A013", "from": "Bo"},
                            {"id": 3, "kind": 2, "item": 500, "days": 7}]}})",
            json);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this function
        // has to return one.
        EXPECT_TRUE(parsed);
        return json;
    }

    // Declared before the store, which is given it on construction: members are built in this
    // order and destroyed in reverse.
    brns::FileWriter writer;
    brns::AccountStore store{[] { return now; }, writer};
};

TEST_F(AccountMerge, TheServiceFieldsAreTakenWithinTheirLimits) {
    const brns::Account& account = *store.apply_profile(profile());
    EXPECT_EQ(account.global_role, 3);
    // 5000000000 does not fit in 32 bits and stops at the largest value; cut to 32 bits it would
    // be 705032704.
    EXPECT_EQ(account.sp, 4294967295u);
    EXPECT_EQ(account.sp_charge, 100);
    EXPECT_EQ(account.clan_rank, 4);
    EXPECT_EQ(account.fake_rank, brns::no_fake_rank);
    // ZZZZ is dropped, while a019 counts despite its small letter.
    ASSERT_EQ(account.weapons.size(), 2u);
    // Only a019 has a term. A013, with exp 0 and dur 150, is owned without one.
    ASSERT_EQ(account.weapon_terms.size(), 1u);
    EXPECT_EQ(account.weapon_terms.begin()->second.durability, 40);
    // 200 and -1 are dropped, and the rest keep the profile's order instead of being sorted.
    EXPECT_EQ(account.forces, (std::vector<uint8_t>{7, 3}));
    EXPECT_EQ(account.force_terms.at(7), 1900000000u);
    ASSERT_EQ(account.items.size(), 1u);
    // 70000 is held at 65535; cut to 16 bits it would become 4464, the id of some other item.
    EXPECT_EQ(account.items[0].id, 0xFFFF);
    EXPECT_EQ(account.items[0].uses, 2);
    // Id 0 and a count of 0 are both left out.
    EXPECT_EQ(account.bags, (std::map<uint16_t, uint16_t>{{4, 2}}));
    // The gift of kind 4 is dropped, so index 0 is gift 2 and index 1 is gift 3.
    ASSERT_EQ(account.gifts.size(), 2u);
    EXPECT_EQ(account.gifts[0].from, "Bo");
    EXPECT_EQ(account.gifts[1].item, 500);
    EXPECT_EQ(account.gifts[1].days, 7);
}

TEST_F(AccountMerge, PackOverridesApplyOnlyWhileTheGrantLasts) {
    brns::Account& account = *store.apply_profile(profile());
    const uint16_t service_knife = account.loadout[2];
    // Each grant is a code, an end time and a kind: 0 for a weapon, 1 for a character, 2 for a
    // part. An end time of 0 never runs out.
    account.custom = {{"x:p:knife", now + 60, 0}, {"x:p:rifle", 0, 0}, {"x:p:hero", 0, 1}, {"x:p:hat", 0, 2}};
    account.overrides[2] = "x:p:knife";
    account.overrides[1] = "x:p:rifle";  // a primary weapon does not go in the secondary slot
    account.force_override = "x:p:hero";
    // The second code has neither a grant nor a mounted part, so the merge must pass over it.
    account.parts = {"x:p:hat", "x:p:gone"};

    account.apply_overrides(now);
    EXPECT_EQ(account.loadout[2], pack_knife);
    EXPECT_EQ(account.loadout[1], account.service_loadout[1]);
    EXPECT_EQ(account.force, pack_hero);

    // The next profile merges the grants into what the account may use.
    store.apply_profile(profile());
    EXPECT_NE(std::ranges::find(account.weapons, pack_knife), account.weapons.end());
    EXPECT_NE(std::ranges::find(account.forces, pack_hero), account.forces.end());
    // Granted parts are added behind the service's own items.
    EXPECT_EQ(account.items.back().id, pack_hat);
    EXPECT_EQ(account.equipped, (std::vector<uint16_t>{12, pack_hat}));

    // Run out, or taken back: the service's knife and force come back, and the overrides stay stored.
    account.apply_overrides(now + 61);
    EXPECT_EQ(account.loadout[2], service_knife);
    // The third grant is the hero's. Erasing it stands for a grant taken back, as opposed to one
    // that ran out.
    account.custom.erase(account.custom.begin() + 2);
    account.apply_overrides(now);
    EXPECT_EQ(account.force, 2);
    EXPECT_EQ(account.force_override, "x:p:hero");
    account.force_override.clear();
    account.apply_overrides(now);
    EXPECT_EQ(account.force, 2);
}

// Slots 3 to 5 all ask for the same grenade; the lowest one gets it and the others fall back to
// the service's loadout.
TEST_F(AccountMerge, APackGrenadeIsCarriedInOneThrowingSlotOnly) {
    brns::Account& account = *store.apply_profile(profile());
    account.custom = {{"x:p:grenade", 0, 0}};
    account.overrides[3] = "x:p:grenade";
    account.overrides[4] = "x:p:grenade";
    account.overrides[5] = "x:p:grenade";
    account.apply_overrides(now);
    EXPECT_EQ(account.loadout[3], pack_grenade);
    EXPECT_EQ(account.loadout[4], account.service_loadout[4]);
    EXPECT_EQ(account.loadout[5], account.service_loadout[5]);
    EXPECT_EQ(account.overrides[4], "x:p:grenade") << "a repeat changes nothing and stays stored";
}

TEST_F(AccountMerge, ASecondProfileKeepsWhatThisServerSetInMemory) {
    brns::Account& account = *store.apply_profile(profile());
    account.banned_until = 99;
    // Ended a second ago. The merge is passed no time, so it has to judge this by the store's
    // clock.
    account.custom = {{"x:p:knife", now - 1, 0}};
    store.apply_profile(profile());
    EXPECT_EQ(account.banned_until, 99u);
    EXPECT_EQ(std::ranges::find(account.weapons, pack_knife), account.weapons.end());
}

TEST_F(AccountMerge, ALoadoutChoiceStoresOnlyPackThingsThePlayerHasHere) {
    brns::Account& account = *store.apply_profile(profile());
    account.custom = {{"x:p:knife", 0, 0}, {"x:p:hero", 0, 1}};
    store.apply_profile(profile());

    brn::Loadout weapons = brn::empty_loadout;
    weapons[0] = pack_knife;  // not a primary weapon
    weapons[1] = pack_rifle;  // not granted
    weapons[2] = pack_knife;
    // Slots 1 and 3 show the two outcomes for a stored override: a refused choice leaves it alone,
    // an empty choice clears it.
    account.overrides[1] = "x:p:kept";
    account.overrides[3] = "x:p:cleared";
    brns::choose_loadout(account, {.force = pack_hero, .weapons = weapons}, now);
    EXPECT_EQ(account.overrides, (std::array<std::string, 6>{"", "x:p:kept", "x:p:knife", "", "", ""}));
    EXPECT_EQ(account.loadout[2], pack_knife);
    EXPECT_EQ(account.force_override, "x:p:hero");
    EXPECT_EQ(account.force, pack_hero);

    // Neither the force nor the empty slots name pack content, so the stored overrides are cleared
    // and the service's choice shows again.
    brns::choose_loadout(account, {.force = 5, .weapons = brn::empty_loadout}, now);
    EXPECT_EQ(account.overrides[2], "");
    EXPECT_EQ(account.force_override, "");
    EXPECT_EQ(account.force, 2) << "the service's force, not the one chosen here";
}

TEST_F(AccountMerge, PackPartsOfOneSlotReplaceEachOther) {
    brns::Account& account = *store.apply_profile(profile());
    account.custom = {{"x:p:hat", 0, 2}, {"x:p:cap", now - 5, 2}};
    store.apply_profile(profile());
    const brn::proto::EquipItem hat{.kind = brn::ShopKind::item, .item = pack_hat};
    const brn::proto::EquipItem cap{.kind = brn::ShopKind::item, .item = pack_cap};
    EXPECT_FALSE(brns::toggle_pack_part(account, cap)) << "its grant ran out";
    // The toggle is given no time and goes by the account's items. The merge left the cap out
    // because its grant had ended; adding it by hand is enough to let it be worn.
    account.items.push_back({.id = pack_cap, .expires = 0, .uses = 0});

    ASSERT_TRUE(brns::toggle_pack_part(account, hat));
    ASSERT_TRUE(brns::toggle_pack_part(account, cap));
    EXPECT_EQ(account.parts, (std::vector<std::string>{"x:p:cap"}));
    // The service's own part 12 stays on throughout; only the pack part gives way.
    EXPECT_EQ(account.equipped, (std::vector<uint16_t>{12, pack_cap}));
    ASSERT_TRUE(brns::toggle_pack_part(account, cap));
    EXPECT_TRUE(account.parts.empty());
    EXPECT_EQ(account.equipped, (std::vector<uint16_t>{12}));

    // A rental that runs out while the account is loaded is still among its items: worn, it can be taken off.
    ASSERT_TRUE(brns::toggle_pack_part(account, hat));
    // The result is dereferenced unchecked, which relies on the merge having put the hat among the
    // items.
    std::ranges::find(account.items, pack_hat, &brns::OwnedItem::id)->expires = now - 1;
    ASSERT_TRUE(brns::toggle_pack_part(account, hat)) << "a worn part that ran out is taken off";
    EXPECT_TRUE(account.parts.empty());
    // Item 12 is worn, but it is not a pack part, so the toggle refuses it.
    EXPECT_FALSE(brns::toggle_pack_part(account, {.kind = brn::ShopKind::item, .item = 12}));
}

TEST_F(AccountMerge, TheInventoryListsOnlyWhatThePlayerMayUseHere) {
    brns::Account& account = *store.apply_profile(profile());
    account.custom = {{"x:p:knife", now + 60, 0}, {"x:p:rifle", 0, 0}};
    store.apply_profile(profile());
    brn::proto::Inventory inventory = brns::inventory_record(account, now);
    // One entry for a019's durability and one for the knife's end time. The rifle, granted without
    // an end, is not a rental.
    ASSERT_EQ(inventory.weapon_rentals.size(), 2u);
    EXPECT_EQ(inventory.weapon_rentals[0].condition, 40);
    EXPECT_EQ(inventory.weapon_rentals[1].id, pack_knife);
    EXPECT_EQ(inventory.weapon_rentals[1].seconds_left, 60u);
    EXPECT_NE(std::ranges::find(inventory.forces, 7), inventory.forces.end());

    // A weapon taken back keeps no term, whatever the service's terms still say.
    std::erase(account.weapons, account.weapon_terms.begin()->first);
    inventory = brns::inventory_record(account, now);
    ASSERT_EQ(inventory.weapon_rentals.size(), 1u);
    EXPECT_EQ(inventory.weapon_rentals[0].id, pack_knife);
}

TEST_F(AccountMerge, OthersSeeTheFakeRankAndTheWornPartsOnlyWhileTheirItemsLast) {
    const auto parts = brn::base_parts();
    // Looked up by effect so that the test does not depend on the item's id.
    const auto fake = std::ranges::find(parts, brn::ItemType::fake_rank, &brn::PartDef::effect);
    ASSERT_NE(fake, parts.end());
    brns::Account& account = *store.apply_profile(profile());
    account.xp = 5000;
    account.fake_rank = 10;
    EXPECT_EQ(account.shown_xp(now), 5000u) << "without the item";
    // The end time is exclusive: the item still counts at now, and no longer at now + 1.
    account.items.push_back({.id = fake->id, .expires = now + 1, .uses = 0});
    EXPECT_EQ(account.shown_xp(now), brn::rank_min_xp(10));
    EXPECT_EQ(account.shown_xp(now + 1), 5000u) << "once it ran out";
    account.fake_rank = brns::no_fake_rank;
    EXPECT_EQ(account.shown_xp(now), 5000u);

    account.items.push_back({.id = pack_hat, .expires = now + 1, .uses = 0});
    account.items.push_back({.id = pack_cap, .expires = 0, .uses = 0});
    // Item 12 is not among the account's items and the fake rank is not a part to be seen, so both
    // fall out below while the order of the others holds.
    account.equipped = {pack_cap, 12, pack_hat, fake->id};
    EXPECT_EQ(account.worn_parts(0, now), (std::vector<uint16_t>{pack_cap, pack_hat}));
    EXPECT_EQ(account.worn_parts(0, now + 1), (std::vector<uint16_t>{pack_cap}));
    EXPECT_TRUE(account.worn_parts(1, now).empty()) << "made for another force";
}

TEST(ParseU64, LeadingDigitsBetweenBlanks) {
    EXPECT_EQ(brns::parse_u64(" 42\t"), 42u);
    EXPECT_EQ(brns::parse_u64("12ab"), 12u);
    EXPECT_EQ(brns::parse_u64("18446744073709551615"), UINT64_MAX);
    // One above the largest value gives 0, the same answer as for text without leading digits, so
    // a caller cannot tell these from a written 0.
    EXPECT_EQ(brns::parse_u64("18446744073709551616"), 0u);
    EXPECT_EQ(brns::parse_u64("a1"), 0u);
}

}  // namespace
