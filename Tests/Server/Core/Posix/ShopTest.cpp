// A purchase over real sockets, from a player who came in through the whole join, settled by the stand-in service.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Files.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"
#include "Tests/Support/WaitUntil.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace brns {
namespace {

class ShopOverTheWire : public ServerWithService {
protected:
    // The whole join to a server with packs: the client says it has them.
    void join_with_packs(test::TestClient& client) {
        ASSERT_TRUE(client.connect(server.port()));
        client.send(brn::proto::encode_hello({}));
        const auto info = client.wait_for(Msg::server_info);
        brn::proto::ServerInfo described;
        ASSERT_TRUE(info && brn::proto::decode_server_info(*info, described));
        ASSERT_FALSE(described.manifest.empty());
        client.send(brn::proto::encode_ticket({.ticket = ticket(), .password = {}}));
        ASSERT_TRUE(client.wait_for(Msg::manifest));
        client.send(brn::proto::encode_packs_ready({.manifest = described.manifest}));
        ASSERT_TRUE(client.wait_for(Msg::welcome));
    }

    brn::proto::ShopResult result(test::TestClient& client) {
        brn::proto::ShopResult answer;
        const auto message = client.wait_for(Msg::shop_result);
        EXPECT_TRUE(message && brn::proto::decode_shop_result(*message, answer));
        return answer;
    }
};

TEST_F(ShopOverTheWire, ABaseWeaponIsSettledByTheServiceWhoseViewOfTheAccountIsRelayed) {
    options.shop_file = folder / "shop.cfg";
    start();
    test::TestClient player;
    sign_in(player, ticket());
    enter_lobby(player);
    ASSERT_TRUE(player.wait_for(Msg::profile));

    const uint16_t weapon = brn::weapon_by_code("A013")->id;
    const brn::SaleInfo sale = brn::default_shop_config().sale_of(brn::ShopKind::weapon, weapon);
    const uint8_t for_good =
        static_cast<uint8_t>(std::ranges::find(sale.offers, brn::for_good, &brn::Offer::days) - sale.offers.begin());
    ASSERT_LT(for_good, sale.offers.size());
    const brn::proto::Buy buy{.kind = brn::ShopKind::weapon,
                              .item = weapon,
                              .offer = for_good,
                              .approval = "approved",
                              .price = sale.offers[for_good].price};

    eng::json::Value answer;
    answer["me"] = test::profile_json(soldier, "Kestrel");
    answer["me"]["sp"] = 4321;
    service.set_answer("/v1/server/sale", {.status = 200, .body = answer.dump()});
    player.send(brn::proto::encode_buy(buy));
    const auto profile = player.wait_for(Msg::profile);
    brn::proto::Profile after;
    ASSERT_TRUE(profile && brn::proto::decode_profile(*profile, after));
    EXPECT_EQ(after.sp, 4321u);
    const brn::proto::ShopResult bought = result(player);
    EXPECT_TRUE(bought.ok);
    EXPECT_EQ(bought.text, "Bought " + brn::weapon_def(weapon)->display_name + " for good.");

    const std::vector<test::ServiceRequest> asked = service.requests("/v1/server/sale");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].signature_ok);
    EXPECT_NE(asked[0].body.find(R"("kind":"ware","ware":0,"item":"A013")"), std::string::npos);

    service.set_answer("/v1/server/sale", {.status = 503, .body = R"({"error":"down"})"});
    player.send(brn::proto::encode_buy(buy));
    EXPECT_EQ(result(player).text, "Ploverkin's services are down: nothing was bought.");
    service.set_answer("/v1/server/sale", {.status = 409, .body = R"({"error":"You own that for good already."})"});
    player.send(brn::proto::encode_buy(buy));
    EXPECT_EQ(result(player).text, "You own that for good already.");
}

TEST_F(ShopOverTheWire, APackWeaponBoughtByAPlayerWhoLeftBeforeTheAnswerIsHisWhenHeReturns) {
    constexpr uint32_t price = 10000;
    const std::filesystem::path packs = folder / "packs";
    std::filesystem::create_directories(packs);
    const eng::Bytes pack = brn::pack::write_pack(
        {"pak",
         1,
         R"({"weapons": [{"name": "gun", "class": 0, "price": 10000, "model": "base:m4a1", "like": "m4a1"}]})",
         {}});
    ASSERT_TRUE(eng::write_file_atomic(packs / "pak.brnpack", pack.data(), pack.size()));
    options.packs_dir = packs;
    options.shop_file = folder / "shop.cfg";
    ASSERT_NO_FATAL_FAILURE(start());

    test::TestClient player;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(player));
    const std::vector<brn::Offer> rentals = brn::rental_offers(price);
    const auto week = std::ranges::find(rentals, uint16_t{7}, &brn::Offer::days);
    ASSERT_NE(week, rentals.end());
    const uint16_t gun = brn::first_pack_weapon;
    service.hold("/v1/server/sale");
    player.send(brn::proto::encode_buy({.kind = brn::ShopKind::weapon,
                                        .item = gun,
                                        .offer = static_cast<uint8_t>(week - rentals.begin()),
                                        .approval = "approved",
                                        .price = week->price}));
    ASSERT_TRUE(test::wait_until([&] { return !service.requests("/v1/server/sale").empty(); }));
    EXPECT_NE(service.requests("/v1/server/sale")[0].body.find(R"("kind":"custom","item":"x:pak:gun")"),
              std::string::npos);

    // He is gone, and his account with him, before the service answers.
    player.disconnect();
    ASSERT_TRUE(test::wait_until([&] { return !service.requests("/v1/server/presence").empty(); }));
    service.release("/v1/server/sale");
    const std::filesystem::path file = folder / "accounts" / "1001.cfg";
    ASSERT_TRUE(test::wait_until(
        [&] { return eng::read_text_file(file).value_or("").find("x:pak:gun") != std::string::npos; }));

    test::TestClient back;
    join_with_packs(back);
    const auto inventory = back.wait_for(Msg::inventory);
    brn::proto::Inventory held;
    ASSERT_TRUE(inventory && brn::proto::decode_inventory(*inventory, held));
    EXPECT_NE(std::ranges::find(held.weapons, gun), held.weapons.end());
    ASSERT_EQ(held.weapon_rentals.size(), 1u);
    EXPECT_GT(held.weapon_rentals[0].seconds_left, 6u * 86400);
}

}  // namespace
}  // namespace brns
