// The game server's shop against the local account service itself: a player signs in there, gets his approval there,
// joins the server over UDP and buys; the service charges him and the server relays its view of the account.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Tests/Tools/LocalPlas/ServerOnService.h"

namespace {

using brn::proto::Msg;
using eng::json::object;

class GameServerShop : public test::ServerOnService {
protected:
    GameServerShop() { ann.create("ann_1", "Ann"); }

    std::uint64_t sp() { return ann.get("/v1/me").json.get("sp").as_uint64(); }

    test::Player ann{plas};
};

TEST_F(GameServerShop, APurchaseIsChargedByTheServiceAndItsViewOfTheAccountReachesThePlayer) {
    start();
    test::TestClient client;
    join(client, ann);
    ASSERT_TRUE(client.wait_for(Msg::profile));

    const uint16_t weapon = brn::weapon_by_code("A013")->id;
    const brn::SaleInfo sale = brn::default_shop_config().sale_of(brn::ShopKind::weapon, weapon);
    const auto for_good = std::ranges::find(sale.offers, brn::for_good, &brn::Offer::days);
    ASSERT_NE(for_good, sale.offers.end());
    const std::uint64_t before = sp();
    ASSERT_GE(before, for_good->price);
    const brn::PlReply approval = ann.post("/v1/approval", object({{"server", test::game_server_id},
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
