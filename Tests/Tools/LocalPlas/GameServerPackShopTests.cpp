// A pack weapon in the game server's shop, paid for and paid back by the local account service over UDP: a buyer who
// leaves before the answer finds it his when he returns, and two sell-backs in one tick pay once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/Prices.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Tests/Server/Core/OneGunPack.h"
#include "Tests/Support/LogCapture.h"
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
        bob.create("bob_2", "Bob");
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
        const brn::PlReply approval = test::approve_pack_weapon(ann, gun_code, days, offer->price);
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

    std::filesystem::path file_of(const test::Player& player) const {
        return folder / "accounts" / (std::to_string(player.id) + ".cfg");
    }
    std::string text_of(const test::Player& player) const { return eng::read_text_file(file_of(player)).value_or(""); }

    static size_t count(const std::string& text, const std::string& piece) {
        size_t found = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++found;
        return found;
    }

    // Ann reaches the rank that may send gifts, by a match long enough, and has the service's approval of a week of
    // the gun for Bob.
    std::string gift_approval() {
        if (!ranked) {
            ann.join(test::game_server_id);
            eng::json::Value report = test::match_report(plas, 90, brn::rank_min_xp(15) / 40 + 1);
            report["players"].push_back(object({{"account", ann.id}}));
            const brn::PlReply reported = service_view->send("POST", "/v1/server/report", report);
            EXPECT_EQ(reported.status, 200) << reported.body;
            ranked = true;
        }
        const brn::PlReply approval = test::approve_pack_gift(ann, gun_code, "Bob", 7, week_price());
        EXPECT_EQ(approval.status, 200) << approval.body;
        return approval.json.get("approval").as_string();
    }

    uint32_t week_price() const { return std::ranges::find(offers, uint16_t{7}, &brn::Offer::days)->price; }

    // A week of the gun for Bob, with that approval.
    eng::Bytes gift_for_bob(const std::string& approval) const {
        return brn::proto::encode_send_gift(
            {.kind = brn::ShopKind::weapon,
             .item = gun,
             .offer = static_cast<uint8_t>(std::ranges::find(offers, uint16_t{7}, &brn::Offer::days) - offers.begin()),
             .to = "Bob",
             .approval = approval,
             .price = week_price()});
    }

    // A folder where the file's write goes first: every write of it fails, as on a full disk.
    std::filesystem::path block_writes_of(const test::Player& player) const {
        std::filesystem::path blocked = file_of(player);
        blocked += ".tmp";
        std::filesystem::create_directories(blocked);
        return blocked;
    }

    test::Player ann{plas};
    test::Player bob{plas};
    std::vector<brn::Offer> offers;
    bool ranked = false;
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
    // Carried, as by a buyer who stayed: the write that holds the gun puts it in the slot it fits.
    const std::string text = eng::read_text_file(file).value_or("");
    EXPECT_NE(text.find("overrides = x:pak:gun"), std::string::npos) << text;

    test::TestClient back;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(back));
    const brn::proto::Profile profile = back.next(Msg::profile, brn::proto::decode_profile);
    EXPECT_EQ(profile.loadout[brn::primary_index], gun);
    test::expect_gun_rented_for_a_week(back);
}

// A server killed after the service charged and before its answer came leaves the sale kept in the buyer's file; the
// next start asks for it again and the service answers as it did, without charging twice.
TEST_F(GameServerPackShop, ASaleKeptByAServerKilledBeforeItsAnswerIsGrantedOnceAtTheNextStart) {
    const uint16_t days = 7;
    const uint32_t amount = std::ranges::find(offers, days, &brn::Offer::days)->price;
    const brn::PlReply approval = test::approve_pack_weapon(ann, gun_code, days, amount);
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

// A gift to a soldier with no file here is kept in the giver's file, granted in the receiver's first and let go in the
// giver's only then. A server killed between the two writes, or before the first, or started again under a new
// registration with the service, grants it once at its next start, and the service charges once.
TEST_F(GameServerPackShop, AGiftKeptInTheGiversFileIsGrantedOnceWhereverAKillLeftIt) {
    const struct {
        const char* left;
        bool receiver_written;  // the kill came between the two writes
        uint64_t server_id;     // the registration that the server starts again with
    } rows[] = {
        {"before the receiver's write", false, test::game_server_id},
        {"between the two writes", true, test::game_server_id},
        {"before the receiver's write, registered anew", false, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.left);
        std::filesystem::remove_all(folder / "accounts");
        std::filesystem::create_directories(folder / "accounts");
        const std::string number = eng::stringf("%032x", static_cast<unsigned>(&row - rows + 1));
        const eng::json::Value request = object({{"account", ann.id},
                                                 {"approval", gift_approval()},
                                                 {"amount", week_price()},
                                                 {"currency", 0},
                                                 {"days", 7},
                                                 {"to", "Bob"},
                                                 {"kind", "custom_gift"},
                                                 {"item", gun_code},
                                                 {"sale", number}});
        const uint64_t before = sp();
        // The request that left before the kill, and the files as the server had written them.
        const brn::PlReply settled = service_view->send("POST", "/v1/server/sale", request);
        ASSERT_EQ(settled.status, 200) << settled.body;
        ASSERT_EQ(settled.json.get("to").as_uint64(), bob.id);
        const uint64_t now = eng::unix_seconds();
        ASSERT_TRUE(eng::write_text_file(
            file_of(ann), "code_name = Ann\n\n[sale]\nwhat = gift\nbuyer = " + std::to_string(ann.id) +
                              "\ncode = " + gun_code + "\nkind = 0\nitem = " + std::to_string(gun) +
                              "\ndays = 7\nkept_at = " + std::to_string(now) + "\nrequest = " + request.dump() + "\n"));
        if (row.receiver_written) {
            ASSERT_TRUE(eng::write_text_file(file_of(bob), "code_name = Bob\ncustom = " + std::string(gun_code) + "|" +
                                                               std::to_string(now + 7 * 86400) + "|0\ngranted = " +
                                                               number + "|" + std::to_string(now) + "\n"));
        }
        brns::ServerOptions again = options;
        if (row.server_id != test::game_server_id) {
            const test::GameServer anew = test::registered_server(plas, row.server_id, 1);
            again.server_id = anew.id;
            again.server_key = anew.key;
        }

        brns::Server restarted;
        ASSERT_TRUE(test::started(restarted, again));
        ASSERT_TRUE(test::wait_until([&] {
            return text_of(bob).find("x:pak:gun|") != std::string::npos &&
                   text_of(ann).find("[sale]") == std::string::npos;
        })) << text_of(ann)
            << text_of(bob);
        restarted.stop();
        EXPECT_EQ(count(text_of(bob), "x:pak:gun|"), 1u) << text_of(bob);
        // One who had no file here gets it under the name the gift was sent to.
        EXPECT_NE(text_of(bob).find("code_name = Bob"), std::string::npos) << text_of(bob);
        EXPECT_EQ(sp(), before - week_price());
    }
}

// The receiver's file cannot be written when the service has charged: the giver's file keeps the gift, and it is let
// go there only once the receiver's file holds it, once.
TEST_F(GameServerPackShop, AGiftWhoseReceiversFileCannotBeWrittenStaysKeptAndIsGrantedOnceLater) {
    const std::string approval = gift_approval();
    start();
    test::TestClient giver;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(giver));
    const std::filesystem::path blocked = block_writes_of(bob);
    const uint64_t before = sp();
    giver.send(gift_for_bob(approval));
    const brn::proto::ShopResult told = shop_result(giver);
    EXPECT_TRUE(told.ok);
    EXPECT_EQ(told.text,
              "You've successfully sent the gift: gun to Bob. The change is in force, but it could not be saved.");
    EXPECT_EQ(sp(), before - week_price());
    EXPECT_NE(text_of(ann).find("[sale]"), std::string::npos) << text_of(ann);
    EXPECT_FALSE(std::filesystem::is_regular_file(file_of(bob)));

    std::filesystem::remove(blocked);
    ASSERT_TRUE(test::wait_until([&] { return text_of(ann).find("[sale]") == std::string::npos; })) << text_of(ann);
    EXPECT_EQ(count(text_of(bob), "x:pak:gun|"), 1u) << text_of(bob);
    EXPECT_EQ(sp(), before - week_price());
}

// The write that keeps a sale fails before its rename, as on a full disk, and so does every one after it. The file is
// as it was, without the sale: the buyer hears at once that nothing was bought, and the service is never asked.
TEST_F(GameServerPackShop, ASaleThatCouldNotBeKeptIsToldNothingWasBoughtWhileTheDiskStaysFull) {
    test::LogCapture log;
    start();
    test::TestClient buyer;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(buyer));
    ASSERT_TRUE(buyer.wait_for(Msg::games));
    const std::filesystem::path blocked = block_writes_of(ann);
    const uint64_t before = sp();
    buyer.send(buy(7));
    const brn::proto::ShopResult told = shop_result(buyer);
    EXPECT_FALSE(told.ok);
    EXPECT_EQ(told.text, "This server cannot save what it sells just now: nothing was bought.");
    EXPECT_TRUE(log.contains("could not be kept, so it was not asked for")) << log.text();
    EXPECT_EQ(text_of(ann).find("[sale]"), std::string::npos) << text_of(ann);
    EXPECT_EQ(sp(), before);

    std::filesystem::remove(blocked);
    ASSERT_TRUE(test::wait_until([&] {
        buyer.pump();
        return log.contains(".cfg is written again");
    })) << log.text();
    const std::string text = text_of(ann);
    EXPECT_NE(text.find("code_name = Ann"), std::string::npos) << text;
    EXPECT_EQ(text.find("[sale]"), std::string::npos) << text;
    EXPECT_EQ(sp(), before);
}

// A gift is kept in its giver's file until the service has charged for it: one that the service refuses, or that the
// server refuses first, leaves the file of its receiver, who has one here, as it was, and is told once the giver's
// file no longer keeps it.
TEST_F(GameServerPackShop, ARefusedGiftLeavesTheReceiversFileAsItWas) {
    gift_approval();  // Ann has the rank that gifts take
    const brn::PlReply for_good = test::approve_pack_gift(ann, gun_code, "Bob", 0, week_price());
    ASSERT_EQ(for_good.status, 200) << for_good.body;
    const struct {
        const char* gift;
        std::string approval;
        const char* text;
    } rows[] = {
        {"with an approval the service never gave", std::string(40, '0'), "That sale has no approval from Ploverkin."},
        {"with the approval of another sale", for_good.json.get("approval").as_string(),
         "That sale is not the one that was approved."},
        {"without an approval", "", "Every sale needs your own approval from Ploverkin."},
    };
    const std::string bobs = "code_name = Bob\ncustom = " + std::string(gun_code) + "|0|0\n";
    ASSERT_TRUE(eng::write_text_file(file_of(bob), bobs));
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file_of(bob));
    start();
    test::TestClient giver;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(giver));
    const uint64_t before = sp();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gift);
        giver.send(gift_for_bob(row.approval));
        const brn::proto::ShopResult told = shop_result(giver);
        EXPECT_FALSE(told.ok);
        EXPECT_EQ(told.text, row.text);
        EXPECT_EQ(text_of(ann).find("[sale]"), std::string::npos) << text_of(ann);
        EXPECT_EQ(text_of(bob), bobs);
        EXPECT_EQ(std::filesystem::last_write_time(file_of(bob)), written);
    }
    EXPECT_EQ(sp(), before);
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
    const brn::PlReply approval = test::approve_pack_weapon(ann, gun_code, 0, price);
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
