// A pack weapon in the game server's shop, paid for and paid back by the local account service over UDP: a buyer who
// leaves before the answer finds it his when he returns, and two sell-backs in one tick pay once.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Shop/Prices.h"
#include "Engine/Core/Files.h"
#include "Tests/Server/Core/OneGunPack.h"
#include "Tests/Tools/LocalPlas/ServerOnService.h"

namespace {

using brn::proto::Msg;
using eng::json::object;

constexpr uint32_t price = test::one_gun_price_sp;
constexpr const char* gun_code = "x:pak:gun";
constexpr uint16_t gun = brn::first_pack_weapon;

class GameServerPackShop : public test::ServerOnService {
protected:
    GameServerPackShop() {
        ann.create("ann_1", "Ann");
        options.packs_dir = folder / "packs";
        EXPECT_TRUE(test::write_one_gun_pack(options.packs_dir));
        offers = brn::rental_offers(price);
        offers.push_back({brn::for_good, price});
    }

    ~GameServerPackShop() override { brn::pack::unmount_all(); }

    void join_with_packs(test::TestClient& client) { test::join_with_packs(client, server.port(), ticket(ann)); }

    // The service's approval and the server's sale, for that many days.
    eng::Bytes buy(uint16_t days) {
        const auto offer = std::ranges::find(offers, days, &brn::Offer::days);
        EXPECT_NE(offer, offers.end());
        const brn::PlReply approval = ann.post("/v1/approval", object({{"server", test::game_server_id},
                                                                       {"kind", "custom"},
                                                                       {"item", gun_code},
                                                                       {"days", days},
                                                                       {"amount", offer->price},
                                                                       {"currency", 0}}));
        EXPECT_EQ(approval.status, 200) << approval.body;
        return brn::proto::encode_buy({.kind = brn::ShopKind::weapon,
                                       .item = gun,
                                       .offer = static_cast<uint8_t>(offer - offers.begin()),
                                       .approval = approval.json.get("approval").as_string(),
                                       .price = offer->price});
    }

    static brn::proto::ShopResult shop_result(test::TestClient& client) {
        return client.next(Msg::shop_result, brn::proto::decode_shop_result);
    }

    static brn::proto::ServiceResult sell_result(test::TestClient& client) {
        return client.next(Msg::sell_result, brn::proto::decode_sell_result);
    }

    uint64_t sp() { return ann.get("/v1/me").json.get("sp").as_uint64(); }

    test::Player ann{plas};
    std::vector<brn::Offer> offers;
};

TEST_F(GameServerPackShop, APurchaseWhoseBuyerLeftBeforeTheAnswerIsHisWhenHeReturns) {
    start();
    const uint64_t before = sp();
    {
        test::TestClient buyer;
        ASSERT_NO_FATAL_FAILURE(join_with_packs(buyer));
        // The goodbye leaves with the purchase, before the service has seen it.
        buyer.send(buy(7));
        buyer.disconnect();
    }
    const std::filesystem::path file = folder / "accounts" / (std::to_string(ann.id) + ".cfg");
    ASSERT_TRUE(test::wait_until(
        [&] { return eng::read_text_file(file).value_or("").find("x:pak:gun|") != std::string::npos; }));
    EXPECT_EQ(sp(), before - std::ranges::find(offers, uint16_t{7}, &brn::Offer::days)->price);

    test::TestClient back;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(back));
    test::expect_gun_rented_for_a_week(back);
}

// A server killed after the service charged and before its answer came leaves the sale kept in the buyer's file; the
// next start asks for it again and the service answers as it did, without charging twice.
TEST_F(GameServerPackShop, ASaleKeptByAServerKilledBeforeItsAnswerIsGrantedOnceAtTheNextStart) {
    const uint16_t days = 7;
    const uint32_t amount = std::ranges::find(offers, days, &brn::Offer::days)->price;
    const brn::PlReply approval = ann.post("/v1/approval", object({{"server", test::game_server_id},
                                                                   {"kind", "custom"},
                                                                   {"item", gun_code},
                                                                   {"days", days},
                                                                   {"amount", amount},
                                                                   {"currency", 0}}));
    ASSERT_EQ(approval.status, 200) << approval.body;
    const uint64_t before = sp();
    const eng::json::Value request = object({{"account", ann.id},
                                             {"approval", approval.json.get("approval")},
                                             {"amount", amount},
                                             {"currency", 0},
                                             {"days", days},
                                             {"kind", "custom"},
                                             {"item", gun_code},
                                             {"sale", "00112233445566778899aabbccddeeff"}});
    // The request that left before the kill, and the file as the server wrote it before sending it.
    ASSERT_EQ(service_view->send("POST", "/v1/server/sale", request).status, 200);
    EXPECT_EQ(sp(), before - amount);
    const std::filesystem::path file = folder / "accounts" / (std::to_string(ann.id) + ".cfg");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(eng::write_text_file(
        file, "code_name = Ann\n\n[sale]\nwhat = purchase\nbuyer = " + std::to_string(ann.id) + "\ncode = " + gun_code +
                  "\nkind = 0\nitem = " + std::to_string(gun) + "\ndays = 7\nrequest = " + request.dump() + "\n"));

    start();
    ASSERT_TRUE(test::wait_until([&] {
        const std::string text = eng::read_text_file(file).value_or("");
        return text.find("x:pak:gun|") != std::string::npos && text.find("[sale]") == std::string::npos;
    })) << eng::read_text_file(file).value_or("");
    EXPECT_EQ(sp(), before - amount);

    test::TestClient back;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(back));
    test::expect_gun_rented_for_a_week(back);
}

TEST_F(GameServerPackShop, TwoSellBacksInOneTickPayOnce) {
    start();
    test::TestClient seller;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(seller));
    ASSERT_TRUE(seller.wait_for(Msg::games));
    seller.send(buy(brn::for_good));
    ASSERT_TRUE(shop_result(seller).ok);
    const uint64_t bought = sp();

    const eng::Bytes sell = brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun, .arg = 0});
    seller.send_together({sell, sell});
    // The second is answered at once, the first when the service has paid.
    EXPECT_EQ(sell_result(seller).text, "You do not own that here.");
    const uint32_t paid = brn::sell_back_price(price, brn::full_condition);
    const brn::proto::ServiceResult sold = sell_result(seller);
    EXPECT_TRUE(sold.ok);
    EXPECT_EQ(sold.weapon, gun);
    EXPECT_EQ(sp(), bought + paid);

    seller.send(sell);
    EXPECT_EQ(sell_result(seller).text, "You do not own that here.");
    EXPECT_EQ(sp(), bought + paid);
    seller.disconnect();
    const std::filesystem::path file = folder / "accounts" / (std::to_string(ann.id) + ".cfg");
    EXPECT_TRUE(test::wait_until([&] {
        const std::optional<std::string> text = eng::read_text_file(file);
        return text && text->find(gun_code) == std::string::npos;
    }));
}

// A server killed after the service paid a sell-back and before its answer came leaves the sell-back kept in the
// seller's file, with the gun: the next start asks again, marked as a repeat, and is answered as the first time.
TEST_F(GameServerPackShop, ASellBackKeptByAServerKilledAfterThePaymentIsSettledOnceAtTheNextStart) {
    const std::string ann_ticket = ticket(ann);  // he has joined this server, as a seller must have
    const brn::PlReply approval = ann.post("/v1/approval", object({{"server", test::game_server_id},
                                                                   {"kind", "custom"},
                                                                   {"item", gun_code},
                                                                   {"days", 0},
                                                                   {"amount", price},
                                                                   {"currency", 0}}));
    ASSERT_EQ(approval.status, 200) << approval.body;
    ASSERT_EQ(service_view
                  ->send("POST", "/v1/server/sale",
                         object({{"account", ann.id},
                                 {"approval", approval.json.get("approval")},
                                 {"amount", price},
                                 {"currency", 0},
                                 {"days", 0},
                                 {"kind", "custom"},
                                 {"item", gun_code},
                                 {"sale", "ffeeddccbbaa99887766554433221100"}}))
                  .status,
              200);
    const uint64_t bought = sp();
    const uint32_t paid = brn::sell_back_price(price, brn::full_condition);
    const eng::json::Value request = object(
        {{"account", ann.id}, {"item", gun_code}, {"amount", paid}, {"sale", "00112233445566778899aabbccddeeff"}});
    // The request that left before the kill, and the file as the server wrote it before sending it.
    ASSERT_EQ(service_view->send("POST", "/v1/server/sellback", request).status, 200);
    EXPECT_EQ(sp(), bought + paid);
    // Sent again unmarked, the same number is a second sale of something sold.
    EXPECT_EQ(service_view->send("POST", "/v1/server/sellback", request).status, 403);
    const std::filesystem::path file = folder / "accounts" / (std::to_string(ann.id) + ".cfg");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(eng::write_text_file(
        file, std::string("code_name = Ann\ncustom = ") + gun_code + "|0|0\noverrides = " + gun_code +
                  ",,,,,\n\n[sale]\nwhat = sell_back\nbuyer = " + std::to_string(ann.id) + "\ncode = " + gun_code +
                  "\nkind = 0\nitem = " + std::to_string(gun) + "\ndays = 0\nrequest = " + request.dump() + "\n"));

    start();
    ASSERT_TRUE(test::wait_until([&] {
        const std::string text = eng::read_text_file(file).value_or("");
        return text.find(gun_code) == std::string::npos && text.find("[sale]") == std::string::npos;
    })) << eng::read_text_file(file).value_or("");
    EXPECT_EQ(sp(), bought + paid);

    test::TestClient back;
    ASSERT_NO_FATAL_FAILURE(test::join_with_packs(back, server.port(), ann_ticket));
    const brn::proto::Inventory held = back.next(Msg::inventory, brn::proto::decode_inventory);
    EXPECT_EQ(std::ranges::find(held.weapons, gun), held.weapons.end());
}

// The service refuses a gun it never sold here: the sell-back is let go and the gun stays his, in his file too.
TEST_F(GameServerPackShop, ARefusedSellBackKeepsTheThing) {
    const std::filesystem::path file = folder / "accounts" / (std::to_string(ann.id) + ".cfg");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(eng::write_text_file(file, std::string("code_name = Ann\ncustom = ") + gun_code + "|0|0\n"));
    start();
    test::TestClient seller;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(seller));
    ASSERT_TRUE(seller.wait_for(Msg::games));
    const uint64_t before = sp();

    seller.send(brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun, .arg = 0}));
    const brn::proto::ServiceResult refused = sell_result(seller);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "You do not own that here.");
    EXPECT_EQ(sp(), before);
    // His lists have it back.
    const brn::proto::Inventory held = seller.next(Msg::inventory, brn::proto::decode_inventory);
    EXPECT_NE(std::ranges::find(held.weapons, gun), held.weapons.end());
    ASSERT_TRUE(test::wait_until([&] {
        const std::string text = eng::read_text_file(file).value_or("");
        return text.find(gun_code) != std::string::npos && text.find("[sale]") == std::string::npos;
    })) << eng::read_text_file(file).value_or("");
}

}  // namespace
