// Prices, a shop's entries and boxes, and the names of things.
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Shop/SupplyCrate.h"
#include "Tests/Common/Rules/Fixtures.h"

namespace brn {
namespace {

using Offers = std::vector<Offer>;

// Zero is a real weapon id, so an id of 0 cannot stand for "none" in these tests. An id means
// something only together with its ShopKind.
constexpr uint16_t ak74 = 0;
constexpr uint16_t gold_ak74 = 72;
constexpr uint16_t double_up = 1028;
constexpr uint16_t code_name_change = 1029;
constexpr uint16_t crosshair = 1036;

TEST(Prices, ComeOutExact) {
    // An offer is days, then price. Zero days means for good, and that offer comes last although
    // its number is the smallest.
    EXPECT_EQ(default_offers(ShopKind::weapon, ak74), (Offers{{7, 4000}, {30, 11600}, {90, 23100}, {0, 33000}}));
    // This throwing weapon has a single offer, for good, and no rentals.
    EXPECT_EQ(default_offers(ShopKind::weapon, weapon_id("m67")), (Offers{{0, 2000}}));
    EXPECT_EQ(rental_offers(100), (Offers{{7, 100}, {30, 100}, {90, 100}}));
    // The price is scaled by condition, then 30 percent of it is paid: 33000 * 0.73 * 0.3 = 7227.
    EXPECT_EQ(sell_back_price(33000, 73), 7227u);
    // A condition above 100 counts as 100, so 150 pays 300 and not 450.
    EXPECT_EQ(sell_back_price(1000, 150), 300u);
    // Fractions are dropped: 30 percent of 999 is 299.7, which pays 299.
    EXPECT_EQ(sell_back_price(999, 100), 299u);
    EXPECT_EQ(repair_price(1000, 100), 0u);
    EXPECT_EQ(repair_price(1000, 99), 2u);
    // Any wear costs at least 1, even on a weapon with a price of 0. Only full condition is
    // repaired for nothing.
    EXPECT_EQ(repair_price(0, 99), 1u);
}

TEST(Prices, GiftsAreDiscountedButNeverFree) {
    ShopConfig shop;
    // A discount of 200 acts as one of 90 percent, so a tenth of the price is left.
    shop.gift_discount = 200;
    EXPECT_EQ(shop.gift_price(10000), 1000u);
    // The exact tenth, rounded down. Multiplying a price this large in 32 bits would overflow
    // before the division.
    EXPECT_EQ(shop.gift_price(UINT32_MAX), 429'496'729u);
    // A tenth of 1 rounds down to 0 and is raised to 1. A price that was 0 to begin with stays 0.
    EXPECT_EQ(shop.gift_price(1), 1u);
    EXPECT_EQ(shop.gift_price(0), 0u);
}

TEST(Shop, NoEntryPutsOnSaleWhatTheCatalogDoesNotSell) {
    // Each row must be refused whatever an entry says about it, including the kind made from the
    // bare number 4.
    const std::pair<ShopKind, uint16_t> unsold[] = {
        {ShopKind::weapon, gold_ak74},
        {ShopKind::weapon, weapon_id("m9")},
        {ShopKind::force, 0},
        {ShopKind::force, 257},
        {ShopKind::item, crosshair},
        {ShopKind::spray, 17},
        {ShopKind{4}, 1},
    };
    for (const auto& [kind, id] : unsold) {
        ShopConfig shop;
        shop.set_sale(kind, id, true, {{0, 5}}, true);
        EXPECT_TRUE(shop.entries.empty());
        // Pushing the entry directly goes around the check in set_sale, as a list filled by other
        // means would. So sale_of has to refuse it by itself, and fix_up has to remove it.
        shop.entries.push_back({kind, id, true, {{0, 5}}});
        EXPECT_FALSE(shop.sale_of(kind, id).on_sale);
        shop.fix_up();
        EXPECT_TRUE(shop.entries.empty());
    }
}

TEST(Shop, AnEntryReplacesTheBuiltInSaleUntilItEqualsIt) {
    ShopConfig shop;
    // The for good offer stands first here on purpose: neither the cheapest offer nor the sell
    // price may depend on the order given.
    shop.set_sale(ShopKind::weapon, ak74, true, {{0, 1000}, {7, 50}, {1, 50}}, false);
    const SaleInfo sale = shop.sale_of(ShopKind::weapon, ak74);
    EXPECT_FALSE(sale.giftable);
    // Two offers cost 50, for 7 days and for 1 day. The longer one wins the tie.
    EXPECT_EQ(*sale.cheapest_offer(), (Offer{7, 50}));
    // The sell price follows the entry's own for good price: 30 percent of 1000, not of the
    // built-in 33000.
    EXPECT_EQ(shop.weapon_sell_price(*weapon_def(ak74), 100), 300u);

    shop.set_sale(ShopKind::weapon, ak74, true, {{7, 50}}, true);
    // The entry now holds only a rental, so the price for good falls back to the built-in one.
    // Selling back still has a price to work from.
    EXPECT_EQ(shop.price_for_good(ShopKind::weapon, ak74), 33000u);
    // An entry that is on sale but has no offers leaves the weapon unlisted.
    shop.set_sale(ShopKind::weapon, ak74, true, {}, true);
    EXPECT_FALSE(shop.sale_of(ShopKind::weapon, ak74).listed);
    // Setting exactly the built-in sale removes the entry, so the list holds only differences from
    // the catalog.
    shop.set_sale(ShopKind::weapon, ak74, true, default_offers(ShopKind::weapon, ak74), true);
    EXPECT_TRUE(shop.entries.empty());
}

TEST(Shop, FixingUpOrdersOffersAndKeepsTheFirstEntry) {
    ShopConfig shop;
    // The first entry loses its 1 day offer and the second price for 7 days, and 9000 days at the
    // largest price become 3650 days at max_price. The repeated ak74 entry goes. The item ends
    // with a single for good offer at the first price given, 100. Spray 1 leaves no entry, and
    // spray 2, which has no offers, is turned off.
    shop.entries = {
        {ShopKind::weapon, ak74, true, {{30, 900}, {7, 300}, {0, 5000}, {7, 200}, {9000, UINT32_MAX}, {1, 50}}},
        {ShopKind::weapon, ak74, false},
        {ShopKind::item, code_name_change, true, {{3, 100}, {0, 200}}},
        {ShopKind::spray, 1, true, {{30, 5000}, {7, 1500}, {1, 300}}},
        {ShopKind::spray, 2, true},
    };
    shop.fix_up();
    EXPECT_EQ(shop.entries, (std::vector<SaleEntry>{
                                {ShopKind::weapon, ak74, true, {{7, 300}, {30, 900}, {3650, max_price}, {0, 5000}}},
                                {ShopKind::item, code_name_change, true, {{0, 100}}},
                                {ShopKind::spray, 2, false},
                            }));
}

TEST(Shop, TheBuiltInMachinesNeedNoFixing) {
    const ShopConfig& shop = default_shop_config();
    EXPECT_EQ(shop, ShopConfig());
    // The capsules must be there before find_capsule is dereferenced below, hence an assertion
    // that stops the test.
    ASSERT_EQ(shop.capsules.size(), 12u);
    EXPECT_EQ(describe_prize(shop.find_capsule(4)->prizes.at(0)), "AK-74 for good");
    EXPECT_EQ(describe_prize(shop.find_capsule(4)->prizes.at(6)), "Double UP for a day");
    EXPECT_EQ(supply_crate_guns().size(), 11u);
    EXPECT_TRUE(supply_crate_parts(0).empty());
    EXPECT_EQ(part_def(supply_crate_parts(3).back())->force, 3);
}

TEST(PrizeBoxes, GetIdsOfTheirOwnEvenAtTheTopOfTheRange) {
    using Ids = std::vector<uint16_t>;
    // The first box with a number keeps it; repeats and zeros get new ones. In the last row 1 and
    // 65535 are used only by later boxes, yet the zeros become 2 and 3. So the numbers in use must
    // be known for the whole list before any is handed out.
    const std::pair<Ids, Ids> cases[] = {
        {{5, 5, 0}, {5, 6, 7}},
        // Past the top the numbers begin again at 1, passing over those in use and 0.
        {{0, 65535, 3}, {1, 65535, 3}},
        {{1, 65535, 0}, {1, 65535, 2}},
        {{65534, 65534, 65534}, {65534, 65535, 1}},
        {{65534, 0, 0, 1, 65535}, {65534, 2, 3, 1, 65535}},
    };
    for (const auto& [given, expected] : cases) {
        std::vector<PrizeBox> boxes;
        for (const uint16_t id : given)
            boxes.push_back({.id = id});
        clean_prize_boxes(boxes, false);
        Ids ids;
        for (const PrizeBox& box : boxes)
            ids.push_back(box.id);
        EXPECT_EQ(ids, expected);
    }
}

TEST(PrizeBoxes, KeepOnlyWhatCanBeGiven) {
    using enum PrizeKind;
    // The first five prizes cannot be given and are dropped. The others are brought within limits:
    // 999 days become 365, and the booster gets 1 day. The coins lose their 9 days, and their 0 to
    // 500 becomes 1 to 100. The SP range of 800 to 300 has its upper end raised to 800.
    std::vector<PrizeBox> bags{{.coins = 0,
                                .prizes = {
                                    {weapon, gold_ak74},
                                    {boost, code_name_change},
                                    {boost, crosshair},
                                    {spray, 17},
                                    {PrizeKind{5}},
                                    {weapon, ak74, 999, 0, 0, 0},
                                    {boost, double_up},
                                    {coins, 0, 9, 0, 500, 5000},
                                    {sp, 0, 0, 800, 300},
                                }}};
    clean_prize_boxes(bags, true);
    const std::vector<Prize> kept{
        {weapon, ak74, 365}, {boost, double_up, 1}, {coins, 0, 0, 1, 100, 1000}, {sp, 0, 0, 800, 800}};
    // Passing true also fills in what the box left out: its id, name and picture, and a price of 1
    // coin in place of 0.
    EXPECT_EQ(bags[0], (PrizeBox{1, "Duffle Bag", "dufflebag_a_lb.bmp", 1, true, kept, 1}));
}

TEST(ItemNames, PutPrizesAndRentalsInWords) {
    using enum PrizeKind;
    // An id outside the catalog is still put in words by its kind. A range whose ends are equal is
    // written as one number, with the singular for 1.
    const std::pair<Prize, const char*> cases[] = {
        {{weapon, 999, 1}, "a weapon for a day"},
        {{spray, any_spray, 7}, "a spray for 7 days"},
        {{spray, 3}, "Spray 03 for a day"},
        {{sp, 0, 0, 500, 1500}, "500 - 1,500 SP"},
        {{coins, 0, 0, 1, 1}, "1 coin"},
        {{coins, 0, 0, 5, 50}, "5 - 50 coins"},
        {{PrizeKind{9}}, "nothing"},
    };
    for (const auto& [prize, text] : cases)
        EXPECT_EQ(describe_prize(prize), text);
    // The 30 days are ignored, since this item is used once.
    EXPECT_EQ(rental_text(ShopKind::item, code_name_change, 30), "One use");
    EXPECT_EQ(rental_text(ShopKind::weapon, ak74, 0), "For good");
    EXPECT_EQ(rental_text(ShopKind::weapon, ak74, 1), "1 day");
}

TEST(ItemNames, CodesAndKeysNameOnlyWhatFits) {
    EXPECT_EQ(item_display_name(ShopKind::force, 257), "?");
    EXPECT_EQ(custom_item_name(ShopKind::weapon, ak74), "");
    EXPECT_EQ(parse_item_code(ShopKind::spray, "e131"), 1);
    EXPECT_EQ(parse_item_key(ShopKind::item, "0x10"), 16);
    // 70000 does not fit 16 bits. It must be refused, because cutting it down would name id 4464.
    for (const char* key : {"", "-1", "70000"})
        EXPECT_EQ(parse_item_key(ShopKind::item, key), std::nullopt);
}

}  // namespace
}  // namespace brn
