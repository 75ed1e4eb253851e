// The game server's shop against the local account service itself: a player signs in there, gets his approval there,
// joins the server over UDP and buys; the service charges him and the server relays its view of the account.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/JsonObject.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace {

using brn::proto::Msg;
using eng::json::object;

constexpr std::uint64_t server_id = 5;

class GameServerShop : public ::testing::Test {
protected:
    GameServerShop() {
        // Tickets and signed requests are checked against the clocks on both sides.
        plas.clock = eng::unix_seconds();
        service_view = std::make_unique<test::GameServer>(test::registered_server(plas, server_id, 1));
        ann.create("ann_1", "Ann");
        options.plas_url = plas.url();
        options.server_id = server_id;
        options.server_key = service_view->key;
        options.local_only = true;
        options.port = 0;
        options.accounts_dir = folder / "accounts";
        options.recordings_dir = folder / "recordings";
        options.channels_file = folder / "channels.cfg";
        options.staff_file = folder / "staff.cfg";
        options.shop_file = folder / "shop.cfg";
    }

    std::uint64_t sp() { return ann.get("/v1/me").json.get("sp").as_uint64(); }

    test::RunningService plas;
    std::unique_ptr<test::GameServer> service_view;
    test::Player ann{plas};
    const test::TempFolder folder;
    brns::ServerOptions options;
    brns::Server server;
};

TEST_F(GameServerShop, APurchaseIsChargedByTheServiceAndItsViewOfTheAccountReachesThePlayer) {
    std::string error;
    ASSERT_TRUE(server.run(options, error)) << error;
    const brn::PlReply ticket = ann.post("/v1/ticket", object({{"server", server_id}}));
    ASSERT_EQ(ticket.status, 200) << ticket.body;

    test::TestClient client;
    ASSERT_TRUE(client.connect(server.port()));
    client.send(brn::proto::encode_hello({}));
    ASSERT_TRUE(client.wait_for(Msg::server_info));
    client.send(brn::proto::encode_ticket({.ticket = ticket.json.get("ticket").as_string(), .password = {}}));
    ASSERT_TRUE(client.wait_for(Msg::manifest));
    client.send(brn::proto::encode_packs_ready({.manifest = ""}));
    ASSERT_TRUE(client.wait_for(Msg::welcome));
    ASSERT_TRUE(client.wait_for(Msg::profile));

    const uint16_t weapon = brn::weapon_by_code("A013")->id;
    const brn::SaleInfo sale = brn::default_shop_config().sale_of(brn::ShopKind::weapon, weapon);
    const auto for_good = std::ranges::find(sale.offers, brn::for_good, &brn::Offer::days);
    ASSERT_NE(for_good, sale.offers.end());
    const std::uint64_t before = sp();
    ASSERT_GE(before, for_good->price);
    const brn::PlReply approval = ann.post("/v1/approval", object({{"server", server_id},
                                                                   {"amount", for_good->price},
                                                                   {"currency", 0},
                                                                   {"days", 0},
                                                                   {"kind", "ware"},
                                                                   {"ware", 0},
                                                                   {"item", "A013"}}));
    ASSERT_EQ(approval.status, 200) << approval.body;
    const brn::proto::Buy buy{.kind = brn::ShopKind::weapon,
                              .item = weapon,
                              .offer = static_cast<uint8_t>(for_good - sale.offers.begin()),
                              .approval = approval.json.get("approval").as_string(),
                              .price = for_good->price};
    client.send(brn::proto::encode_buy(buy));

    const auto profile = client.wait_for(Msg::profile);
    brn::proto::Profile after;
    ASSERT_TRUE(profile && brn::proto::decode_profile(*profile, after));
    EXPECT_EQ(after.sp, before - for_good->price);
    brn::proto::ShopResult bought;
    const auto result = client.wait_for(Msg::shop_result);
    ASSERT_TRUE(result && brn::proto::decode_shop_result(*result, bought));
    EXPECT_TRUE(bought.ok) << bought.text;
    EXPECT_EQ(bought.text, "Bought " + brn::weapon_def(weapon)->display_name + " for good.");
    EXPECT_EQ(sp(), before - for_good->price);

    // The approval was for one sale only.
    client.send(brn::proto::encode_buy(buy));
    const auto again = client.wait_for(Msg::shop_result);
    ASSERT_TRUE(again && brn::proto::decode_shop_result(*again, bought));
    EXPECT_FALSE(bought.ok);
    EXPECT_EQ(sp(), before - for_good->price);
}

}  // namespace
