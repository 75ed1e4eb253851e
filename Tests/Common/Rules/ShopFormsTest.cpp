// A shop as the text of shop.cfg, and as JSON.
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/ShopFile.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Tests/Common/Rules/Fixtures.h"

namespace brn {
namespace {

// Checks that a shop survives being written as shop.cfg text and as JSON, and how each reader
// treats missing or unusable values. small_shop supplies a shop with something in every section,
// and both forms are compared with it literally. read_file and read_json fill a copy of that shop
// instead of an empty one, so anything that a reader failed to reset would show up against the
// defaults.
ShopConfig small_shop() {
    ShopConfig shop;
    shop.marquee = "Sale #1";
    shop.gift_discount = 10;
    shop.entries = {{ShopKind::weapon, 0, true, {{7, 300}, {0, 900}}, false}, {ShopKind::force, 4, false, {{0, 5}}}};
    // A prize is kind, id, days, low, high and weight. The gun is won for 30 days with weight 4;
    // the spray leaves out the last three and gets weight 1.
    shop.capsules = {{7, "Gun", "gun.tga", 2, true, {{PrizeKind::weapon, 3, 30, 0, 0, 4}, {PrizeKind::spray, 0, 1}}}};
    shop.bags = {{1, "Bag", "bag.bmp", 1, false, {{PrizeKind::boost, 1028, 3}, {PrizeKind::coins, 0, 0, 2, 5}}, 800}};
    return shop;
}

ShopConfig read_file(std::string_view text) {
    ShopConfig shop = small_shop();
    EXPECT_TRUE(read_shop_cfg(text, shop));
    return shop;
}

ShopConfig read_json(std::string_view text) {
    ShopConfig shop = small_shop();
    EXPECT_TRUE(shop_config_from_json(json(text), shop));
    return shop;
}

TEST(ShopFile, IsWrittenInItsDocumentedFormAndReadBack) {
    const std::string text = write_shop_cfg(small_shop());
    EXPECT_TRUE(text.starts_with("# Brannoch shop."));
    // The comparison starts at the first "marquee", so the comment at the top may change as long
    // as it does not contain that word. Weapons and forces are written by code instead of number,
    // "giftable" appears only when it is false, and the lines end in CRLF.
    EXPECT_EQ(text.substr(text.find("marquee")),
              "marquee = \"Sale #1\"\r\ncoin_price = 3000\r\ngift_discount = 10\r\n"
              "\r\n[entry]\r\nware = weapon A013\r\nname = AK-74\r\nlisted = true\r\ngiftable = false\r\n"
              "offer = 7 300\r\noffer = 0 900\r\n"
              "\r\n[entry]\r\nware = force sas\r\nname = SAS\r\nlisted = false\r\noffer = 0 5\r\n"
              "\r\n[capsule]\r\nid = 7\r\nname = Gun\r\npicture = gun.tga\r\ncoins = 2\r\nlisted = true\r\n"
              "prize = weapon B101 30 0 0 4\r\nprize = spray - 1 0 0 1\r\n"
              "\r\n[bag]\r\nid = 1\r\nname = Bag\r\npicture = bag.bmp\r\nprice = 800\r\nlisted = false\r\n"
              "prize = boost E1028 3 0 0 1\r\nprize = coin - 0 2 5 1\r\n");
    EXPECT_EQ(read_file(text), small_shop());

    ShopConfig quoted;
    // The value has quotes of its own, which must not be mistaken for those that the writer puts
    // round it.
    quoted.marquee = "\"Quoted\"";
    EXPECT_EQ(read_file(write_shop_cfg(quoted)), quoted);
}

TEST(ShopFile, RepairsValuesAndSkipsWhatNamesNothing) {
    // Empty text is valid and replaces the shop with the defaults.
    EXPECT_EQ(read_file(""), default_shop_config());
    const ShopConfig shop = read_file(R"(
        coin_price = -5
        gift_discount = 256
        [Entry]
        ware = WEAPON a013
        offer = 65543
        [entry]
        ware = weapon
        [entry]
        ware = hat A013
        [bag]
        id = -4
        prize = spray
        prize = weapon - 0 0 0 5
        prize = coin junk 0 5 50 65537
        prize = gold - 1 1 1 1)");
    // A negative price ends at the upper limit, not at 0.
    EXPECT_EQ(shop.coin_price, max_price);
    EXPECT_EQ(shop.gift_discount, 90);
    // Section names and wares ignore case. 65543 is 65536 + 7 and would become 7 days if cut to 16
    // bits; it is held at max_offer_days instead, and the missing price reads as 0. The two
    // entries without a known ware are skipped.
    EXPECT_EQ(shop.entries, (std::vector<SaleEntry>{{ShopKind::weapon, 0, true, {{max_offer_days, 0}}}}));
    EXPECT_EQ(shop.capsules, default_capsules());
    ASSERT_EQ(shop.bags.size(), 1u);
    EXPECT_EQ(shop.bags[0].id, 1);
    // The weapon without a code and the unknown kind "gold" are dropped. Coins need no item, so
    // "junk" does no harm, and the weight 65537 is held at 1000 instead of wrapping round to 1.
    EXPECT_EQ(shop.bags[0].prizes,
              (std::vector<Prize>{{PrizeKind::spray, 0, 1}, {PrizeKind::coins, 0, 0, 5, 50, 1000}}));
}

// A machine's price is not read; a bag's coins are read, clamped as a machine's, but not written, so they come back
// as 1.
TEST(ShopFile, AMachineReadsNoPriceAndABagsCoinsAreNotKept) {
    const ShopConfig shop = read_file(
        "[capsule]\nid = 2\ncoins = 3\nprice = 900\n[bag]\nid = 1\ncoins = 9\nprice = 800\n"
        "[bag]\nid = 3\ncoins = 50\n");
    ASSERT_EQ(shop.capsules.size(), 1u);
    ASSERT_EQ(shop.bags.size(), 2u);
    EXPECT_EQ(shop.capsules[0].coins, 3);
    EXPECT_EQ(shop.capsules[0].price, 0u);
    EXPECT_EQ(shop.bags[0].price, 800u);
    EXPECT_EQ(shop.bags[0].coins, 9);
    EXPECT_EQ(shop.bags[1].coins, 20);
    const ShopConfig again = read_file(write_shop_cfg(shop));
    ASSERT_EQ(again.bags.size(), 2u);
    EXPECT_EQ(again.bags[0].coins, 1);
    EXPECT_EQ(again.bags[0].price, 800u);
    EXPECT_EQ(again.capsules, shop.capsules);
}

TEST(ShopFile, AMalformedLineLeavesTheShopAsItWas) {
    ShopConfig shop = small_shop();
    std::string error;
    EXPECT_FALSE(read_shop_cfg("coin_price = 1\n[entry\n", shop, &error));
    EXPECT_EQ(error, "line 2: missing ']'");
    EXPECT_EQ(shop, small_shop());
}

using ShopFileWithPack = WithPack;

TEST_F(ShopFileWithPack, KeepsPackThingsWhileTheyAreMounted) {
    ShopConfig shop;
    shop.set_sale(ShopKind::weapon, first_pack_weapon, true, {{0, 1}}, true);
    shop.set_sale(ShopKind::force, first_pack_force, true, {{0, 2}}, true);
    shop.set_sale(ShopKind::item, first_pack_part, true, {{0, 3}}, true);
    // Relies on a default shop having at least one machine.
    shop.capsules[0].prizes.push_back({PrizeKind::weapon, first_pack_weapon});
    ASSERT_EQ(shop.entries.size(), 3u);
    EXPECT_EQ(custom_item_name(ShopKind::force, first_pack_force), "x:abc:man");

    const std::string text = write_shop_cfg(shop);
    EXPECT_EQ(read_file(text), shop);
    // The same text is read again, but its pack codes now name nothing. The three entries and the
    // added prize fall away, which leaves exactly the default shop.
    pack::unmount_all();
    EXPECT_EQ(read_file(text), default_shop_config());
}

TEST(ShopJson, IsWrittenInItsAgreedFormAndReadBack) {
    const char* text =
        R"({"entries":[{"kind":0,"item":"A013","listed":true,"giftable":false,"offers":[[7,300],[0,900]]},)"
        R"({"kind":1,"item":"4","listed":false,"giftable":true,"offers":[[0,5]]}],)"
        R"("marquee":"Sale #1","coin_price":3000,"gift_discount":10,)"
        R"("capsules":[{"id":7,"name":"Gun","picture":"gun.tga","coins":2,"price":0,"listed":true,"prizes":[)"
        R"({"kind":0,"item":"B101","days":30,"lo":0,"hi":0,"weight":4},)"
        R"({"kind":2,"item":0,"days":1,"lo":0,"hi":0,"weight":1}]}],)"
        R"("bags":[{"id":1,"name":"Bag","picture":"bag.bmp","coins":1,"price":800,"listed":false,"prizes":[)"
        R"({"kind":1,"item":1028,"days":3,"lo":0,"hi":0,"weight":1},)"
        R"({"kind":4,"item":0,"days":0,"lo":2,"hi":5,"weight":1}]}]})";
    // Compares the dumped text, so the order of the keys counts too. Weapons go by their code and
    // a force by its number in a string, while prizes other than guns have plain numbers. Unlike
    // shop.cfg, machines and bags both write coins and price.
    EXPECT_EQ(shop_config_to_json(small_shop()).dump(), text);
    EXPECT_EQ(read_json(text), small_shop());
}

TEST(ShopJson, FillsWhatIsMissingAndSkipsWhatCannotBeUsed) {
    // A negative price or a marquee that is not a string counts as missing here, whereas shop.cfg
    // turns a negative price into the highest one.
    EXPECT_EQ(read_json(R"({"coin_price": -1, "marquee": 5})"), default_shop_config());
    // A weapon given by number and the unknown kind 7 are skipped, while "0x2" is read as
    // hexadecimal. Offers must be pairs, so [30] and [30, 900, 1] are dropped.
    const ShopConfig shop = read_json(R"({"capsules": [], "entries": [
        {"kind": 0, "item": 0}, {"kind": 7, "item": "1"},
        {"kind": 3, "item": "0x2", "offers": [[7, 300], [30], [30, 900, 1], [90, 2000], [1, 10], [2, 20], [3, 30]]}],
        "bags": [{"prizes": [{"kind": 0, "item": "nothing"}, {"kind": 3, "lo": 4}]}]})");
    // A list that is present but empty stays empty; only a missing one brings the defaults.
    EXPECT_TRUE(shop.capsules.empty());
    // Five usable offers remain, but only the first four are kept, which loses [3, 30]. They are
    // then sorted by days.
    EXPECT_EQ(shop.entries,
              (std::vector<SaleEntry>{{ShopKind::spray, 2, true, {{1, 10}, {2, 20}, {7, 300}, {90, 2000}}}}));
    // A weapon code that names nothing drops the prize. The SP prize gives only a low of 4, and
    // its high is raised to match.
    EXPECT_EQ(shop.bags.at(0).prizes, (std::vector<Prize>{{PrizeKind::sp, 0, 0, 4, 4}}));

    ShopConfig untouched = small_shop();
    EXPECT_FALSE(shop_config_from_json(json("[]"), untouched));
    EXPECT_EQ(untouched, small_shop());
}

}  // namespace
}  // namespace brn
