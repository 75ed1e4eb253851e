/*
 * Checks the logic of the shop editor: the working copy of the shop, the catalogue and its search,
 * the offers, and the prizes in bags and machines. The copy tests send encoded messages through
 * Session::on_message, then call follow_shop_config, which is the step that carries the session's
 * news into the tab. The tab's flags are therefore judged after a follow and not straight after a
 * message. The last test changes the pack registry, which the whole process shares, and empties it
 * before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Staff/ShopEdits.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit/Odds.h"

namespace brn {
namespace {

// Differs from the default shop in one field, so the coin price alone tells which shop a copy
// holds.
ShopConfig shop_with_coin_price(uint32_t price) {
    ShopConfig config = default_shop_config();
    config.coin_price = price;
    return config;
}

// Encodes the shop and lets the session decode it, so the test takes the same way in as a real
// message.
void server_sends(Session& session, const ShopConfig& config) {
    session.on_message(proto::encode_shop(config));
}

// The answer carries just a flag and a text. It does not name the save it belongs to, so the
// session has to judge that from the order in which messages arrive.
void server_answers(Session& session, bool ok) {
    session.on_message(proto::encode_staff_result({ok, ok ? "The shop is saved, and in use now." : "Only staff."}));
}

// Walks one tab through a whole life: following, edited, refused, accepted, cut off and undone.
// Each stage starts from the state the one before it left, so the blocks cannot be reordered.
// Before any shop has arrived, the copy holds the defaults.
TEST(StaffShopCopy, FollowsTheServerUntilChangedAndKeepsChangesTheServerDidNotTake) {
    Session session;
    StaffShopState tab;
    follow_shop_config(tab, session.shop);
    EXPECT_TRUE(tab.has_copy);
    EXPECT_EQ(tab.working, default_shop_config());

    server_sends(session, shop_with_coin_price(5000));
    follow_shop_config(tab, session.shop);
    EXPECT_EQ(tab.working.coin_price, 5000u);

    // The dirty flag is what shields the edit: the server's 6000 arrives, but the copy stays at 7.
    tab.working.coin_price = 7;
    tab.dirty = true;
    server_sends(session, shop_with_coin_price(6000));
    follow_shop_config(tab, session.shop);
    EXPECT_EQ(tab.working.coin_price, 7u);

    // Refused: the edit and its flag stay, and may be sent again.
    save_working_shop(tab, session.shop);
    // A follow before the answer must leave the save pending.
    follow_shop_config(tab, session.shop);
    EXPECT_TRUE(tab.saving);
    server_answers(session, false);
    follow_shop_config(tab, session.shop);
    EXPECT_FALSE(tab.saving);
    EXPECT_TRUE(tab.refused);
    EXPECT_TRUE(tab.dirty);
    EXPECT_EQ(tab.working.coin_price, 7u);

    // Taken: the server's shop comes first, then its answer; the copy follows the server again. Neither another
    // Game Master's shop nor a success before any shop settles the save on its own.
    save_working_shop(tab, session.shop);
    // Sending again clears the refusal of the earlier try at once, without a follow.
    EXPECT_FALSE(tab.refused);
    EXPECT_EQ(session.shop.config_save, Shop::SaveOutcome::waiting);
    server_answers(session, true);
    EXPECT_EQ(session.shop.config_save, Shop::SaveOutcome::waiting);
    // This shop has the very price that was sent, yet that proves nothing about whose save it was.
    // The session stores it as the server's shop, while the tab goes on saving and stays dirty.
    server_sends(session, shop_with_coin_price(7));
    follow_shop_config(tab, session.shop);
    EXPECT_EQ(session.shop.config_save, Shop::SaveOutcome::waiting);
    EXPECT_TRUE(tab.saving);
    EXPECT_TRUE(tab.dirty);
    EXPECT_EQ(session.shop.server_shop->coin_price, 7u);
    server_answers(session, true);
    EXPECT_EQ(session.shop.config_save, Shop::SaveOutcome::accepted);
    // The session knows of the success already, but the tab drops its dirty flag only in this
    // follow. After that the next shop, at 8, is taken over again.
    follow_shop_config(tab, session.shop);
    EXPECT_FALSE(tab.dirty);
    EXPECT_FALSE(tab.refused);
    server_sends(session, shop_with_coin_price(8));
    follow_shop_config(tab, session.shop);
    EXPECT_EQ(tab.working.coin_price, 8u);

    // A connection lost before the answer keeps the changes too.
    tab.working.coin_price = 9;
    tab.dirty = true;
    save_working_shop(tab, session.shop);
    // Losing the connection ends the wait as a refusal, so the tab is not left saving for an
    // answer that cannot come.
    session.shop.on_disconnected();
    follow_shop_config(tab, session.shop);
    EXPECT_TRUE(tab.refused);
    EXPECT_EQ(tab.working.coin_price, 9u);

    // The last shop served had a coin price of 8, yet the undo ends at the defaults: after the
    // disconnect there is no served shop left to go back to.
    undo_working_shop(tab, session.shop);
    follow_shop_config(tab, session.shop);
    EXPECT_FALSE(tab.dirty);
    EXPECT_EQ(tab.working, default_shop_config());
}

// Picks the first base weapon that has default offers and is not thrown, so the tests need no
// fixed id. If none fits, it falls back on the first weapon, which may meet neither condition.
const WeaponDef& priced_weapon() {
    for (const WeaponDef& weapon : base_weapons()) {
        if (!default_offers(ShopKind::weapon, weapon.id).empty() && weapon.weapon_class != WeaponClass::throwing)
            return weapon;
    }
    return base_weapons().front();
}

TEST(StaffShopCatalog, ListsOnlyWhatIsSoldAndFindsNamesOrWholeCodes) {
    for (int kind = 0; kind < shop_kind_count; ++kind) {
        const std::vector<CatalogRow> rows = catalog_list(static_cast<ShopKind>(kind), "");
        EXPECT_FALSE(rows.empty()) << kind;
        for (const CatalogRow& row : rows)
            EXPECT_FALSE(default_offers(static_cast<ShopKind>(kind), row.id).empty()) << row.name;
    }
    // Checking the rows alone would not notice a sold weapon missing from the list. The count
    // closes that gap: the rows must equal the base weapons less the unsold ones, and there must
    // be some unsold ones for the filter to drop.
    const size_t weapons_unsold = std::ranges::count_if(
        base_weapons(), [](const WeaponDef& weapon) { return default_offers(ShopKind::weapon, weapon.id).empty(); });
    EXPECT_GT(weapons_unsold, 0u);
    EXPECT_EQ(catalog_list(ShopKind::weapon, "").size(), base_weapons().size() - weapons_unsold);

    const WeaponDef& weapon = priced_weapon();
    // Looks for the weapon's id among the rows and not for a single hit, since a search may match
    // other weapons too.
    const auto finds = [&](std::string_view search) {
        const std::vector<CatalogRow> rows = catalog_list(ShopKind::weapon, search);
        return std::ranges::any_of(rows, [&](const CatalogRow& row) { return row.id == weapon.id; });
    };
    const std::string code = eng::lower_ascii(weapon.code);
    EXPECT_TRUE(finds(code));
    EXPECT_TRUE(finds(weapon.code));
    // A code has to be typed whole, in either case: without its last character it no longer finds
    // the weapon. Names match on a part, here the second to fourth letters.
    EXPECT_FALSE(finds(code.substr(0, code.size() - 1)));
    const std::string name = item_display_name(ShopKind::weapon, weapon.id);
    EXPECT_TRUE(finds(eng::lower_ascii(name.substr(1, 3))));
    EXPECT_TRUE(catalog_list(ShopKind::spray, "no such thing at all").empty());

    // The cache is made again for another search, and not for the same one.
    StaffShopState tab;
    EXPECT_GT(cached_catalog_list(tab, ShopKind::item).size(), 1000u);
    // Marks a row inside the cache. If the same search built the list again, the mark would be
    // gone; after the search text changes, it has to be.
    tab.catalog_rows.front().name = "marked";
    EXPECT_EQ(cached_catalog_list(tab, ShopKind::item).front().name, "marked");
    tab.search = "a";
    const std::vector<CatalogRow>& found = cached_catalog_list(tab, ShopKind::item);
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found.front().name, "marked");
    EXPECT_EQ(found, catalog_list(ShopKind::item, "a"));
}

TEST(StaffShopCatalog, OfferLengthsPricesAndTexts) {
    // The rents are shares of the full price: 12% for 7 days, 35% for 30 and 70% for 90. They land
    // on whole hundreds, so for 500 the shares 60, 175 and 350 become 100, 200 and 400.
    EXPECT_EQ(rentable_offers(10'000), (std::vector<Offer>{{7, 1200}, {30, 3500}, {90, 7000}, {for_good, 10'000}}));
    EXPECT_EQ(rentable_offers(500), (std::vector<Offer>{{7, 100}, {30, 200}, {90, 400}, {for_good, 500}}));

    struct Step {
        uint16_t days;
        int step;
        uint16_t to;
    };
    // The lengths form a ring in which for_good stands between 365 and 1. A length that is not in
    // the ring, such as 5, goes forward to 3 and not on to 7.
    for (const Step s :
         {Step{365, 1, for_good}, Step{for_good, 1, 1}, Step{1, -1, for_good}, Step{5, 1, 3}, Step{7, -1, 3}}) {
        EXPECT_EQ(step_offer_length(s.days, s.step), s.to) << s.days << " " << s.step;
    }
    // An empty list starts with 1 day at 1000. Otherwise the new offer takes the next length and
    // repeats the last price, so 3 days at 900 leads to 7 days at 900.
    EXPECT_EQ(next_offer({}), (Offer{1, 1000}));
    EXPECT_EQ(next_offer({{1, 500}, {3, 900}}), (Offer{7, 900}));

    const WeaponDef& weapon = priced_weapon();
    // With for_good offers of 5 and 9 the answer is 9. Without one, a weapon falls back on its own
    // price, while this part gives 0.
    EXPECT_EQ(for_good_price(ShopKind::weapon, weapon.id, {{for_good, 5}, {7, 1}, {for_good, 9}}), 9u);
    EXPECT_EQ(for_good_price(ShopKind::weapon, weapon.id, {{7, 1}}), weapon.price);
    EXPECT_EQ(for_good_price(ShopKind::item, base_parts().front().id, {{7, 1}}), 0u);

    SaleInfo sale;
    sale.offers = {{7, 1200}, {30, 3500}, {for_good, 10'000}};
    EXPECT_EQ(compact_offers_text(ShopKind::weapon, weapon.id, sale), "7d 1,200  30d 3,500  good 10,000");
    const auto one_use = std::ranges::find_if(base_parts(), [](const PartDef& part) { return part.is_one_use(); });
    // The part is searched for at run time, and this stops the test before an end iterator could
    // be read.
    ASSERT_NE(one_use, base_parts().end());
    EXPECT_TRUE(is_one_use_item(ShopKind::item, one_use->id));
    // For a one-use item the same for_good length is written "one" instead of "good".
    sale.offers = {{for_good, 2500}};
    EXPECT_EQ(compact_offers_text(ShopKind::item, one_use->id, sale), "one 2,500");
}

TEST(StaffShopPrizes, KindsCandidatesAndNewBoxes) {
    // Changing the kind also resets the fields that depend on it, or an SP range of 500 to 1500
    // would become as many coins. A weapon starts at the first candidate for good, a boost at 1
    // day.
    Prize prize{.kind = PrizeKind::sp, .lo = 500, .hi = 1500, .weight = 1};
    step_prize_kind(prize, 1);
    EXPECT_EQ(prize.kind, PrizeKind::coins);
    EXPECT_EQ(prize.lo, 1u);
    EXPECT_EQ(prize.hi, 2u);
    step_prize_kind(prize, 1);
    EXPECT_EQ(prize.kind, PrizeKind::weapon);
    EXPECT_EQ(prize.item, prize_candidates(PrizeKind::weapon).front());
    EXPECT_EQ(prize.days, for_good);
    step_prize_kind(prize, 1);
    EXPECT_EQ(prize.kind, PrizeKind::boost);
    EXPECT_EQ(prize.days, 1);
    step_prize_kind(prize, -2);
    EXPECT_EQ(prize.kind, PrizeKind::coins);

    for (const uint16_t id : prize_candidates(PrizeKind::weapon)) {
        EXPECT_NE(weapon_def(id)->price, 0u);
        EXPECT_FALSE(weapon_def(id)->special);
    }
    const std::vector<uint16_t> boosts = prize_candidates(PrizeKind::boost);
    EXPECT_FALSE(boosts.empty());
    for (const uint16_t id : boosts) {
        EXPECT_TRUE(part_def(id)->is_boost());
        EXPECT_NE(part_def(id)->effect, ItemType::crosshair);
    }
    const std::vector<uint16_t> sprays_offered = prize_candidates(PrizeKind::spray);
    // The first of the 17 entries is the one named "Any spray". SP has no candidates at all, as it
    // is an amount and not an item.
    ASSERT_EQ(sprays_offered.size(), 17u);
    EXPECT_EQ(prize_item_name({.kind = PrizeKind::spray, .item = sprays_offered.front()}), "Any spray");
    EXPECT_TRUE(prize_candidates(PrizeKind::sp).empty());

    // An item that is not among the candidates still steps onto the list: going back from 999
    // gives the last one.
    Prize wrapped{.kind = PrizeKind::spray, .item = 999};
    EXPECT_TRUE(step_prize_item(wrapped, -1, sprays_offered));
    EXPECT_EQ(wrapped.item, sprays_offered.back());

    const std::vector<Prize> prizes = {{.weight = 1}, {.weight = 3}};
    // The divisor is the sum of the weights, 1 + 3 = 4, so a weight of 1 is 25%.
    EXPECT_EQ(ui::kit::odds_percent(prizes[0].weight, ui::kit::odds_divisor(prizes)), "25.0%");
    EXPECT_EQ(ui::kit::odds_percent(prizes[1].weight, ui::kit::odds_divisor(prizes)), "75.0%");

    const PrizeBox bag = new_prize_box({}, true, fresh_prize(false, 1));
    EXPECT_EQ(bag.id, 1);
    EXPECT_EQ(bag.name, "New Duffle Bag");
    EXPECT_EQ(bag.price, 10'000u);
    EXPECT_EQ(bag.picture, "dufflebag_a_lb.bmp");
    EXPECT_EQ(bag.prizes, (std::vector<Prize>{{.kind = PrizeKind::sp, .lo = 500, .hi = 1500, .weight = 1}}));
    EXPECT_EQ(prize_box_summary(bag, true), "SP 10,000, 1 things");
    PrizeBox machine = new_prize_box({{.id = 3}, {.id = 1007}, {.id = 5}}, false, fresh_prize(false, 1));
    // The new id is one above the highest in use, 1007, wherever that stands in the list. Gaps
    // such as 1 or 4 are not filled.
    EXPECT_EQ(machine.id, 1008);
    EXPECT_EQ(machine.name, "New Capsule");
    EXPECT_TRUE(machine.picture.empty());
    // With coins set, the summary gives the price in coins instead of SP.
    machine.coins = 2;
    EXPECT_EQ(prize_box_summary(machine, false), "2 coins, 1 prizes");
}

// A server of its own keeps only pack guns in its machines: nothing else may be chosen there.
TEST(StaffShopPrizes, ElsewhereThanTheOfficialServerOnlyPackGuns) {
    // Packs left mounted would add candidates. With none mounted the list is empty, and
    // fresh_prize must answer with item 0 instead of reading the front of an empty list.
    pack::unmount_all();
    EXPECT_TRUE(prize_candidates(PrizeKind::weapon, true).empty());
    EXPECT_EQ(fresh_prize(true, 10).item, 0);

    pack::Mounted content;
    WeaponDef gun = priced_weapon();
    // The gun is a base weapon in everything but its id and code; the id is the first of the pack
    // range.
    gun.id = first_pack_weapon;
    gun.code = "x:test:gun";
    content.weapons.push_back(gun);
    pack::mount(std::move(content));
    EXPECT_EQ(prize_candidates(PrizeKind::weapon, true), std::vector<uint16_t>{first_pack_weapon});
    EXPECT_TRUE(prize_candidates(PrizeKind::boost, true).empty());
    EXPECT_TRUE(prize_candidates(PrizeKind::spray, true).empty());
    EXPECT_EQ(fresh_prize(true, 10), (Prize{.kind = PrizeKind::weapon, .item = first_pack_weapon, .weight = 10}));
    // The two lists do not mix: without the flag, the mounted gun is left out.
    EXPECT_EQ(std::ranges::count(prize_candidates(PrizeKind::weapon), first_pack_weapon), 0);
    pack::unmount_all();
}

}  // namespace
}  // namespace brn
