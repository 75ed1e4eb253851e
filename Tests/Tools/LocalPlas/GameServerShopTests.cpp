// The game server's shop against the local account service itself: a player signs in there, gets his approval there,
// joins the server over UDP and buys; the service charges him and the server relays its view of the account.
#include <gtest/gtest.h>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Weapons.h"
#include "Tests/Tools/LocalPlas/ServerOnService.h"

namespace {

using brn::proto::Msg;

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

    brn::proto::Buy buy;
    ASSERT_NO_FATAL_FAILURE(test::approve_base_weapon(ann, "A013", buy));
    const std::uint64_t before = sp();
    ASSERT_GE(before, buy.price);
    client.send(brn::proto::encode_buy(buy));

    const auto profile = client.wait_for(Msg::profile);
    brn::proto::Profile after;
    ASSERT_TRUE(profile && brn::proto::decode_profile(*profile, after));
    EXPECT_EQ(after.sp, before - buy.price);
    brn::proto::ShopResult bought;
    const auto result = client.wait_for(Msg::shop_result);
    ASSERT_TRUE(result && brn::proto::decode_shop_result(*result, bought));
    EXPECT_TRUE(bought.ok) << bought.text;
    EXPECT_EQ(bought.text, "Bought " + brn::weapon_def(buy.item)->display_name + " for good.");
    EXPECT_EQ(sp(), before - buy.price);

    // The approval was for one sale only.
    client.send(brn::proto::encode_buy(buy));
    const auto again = client.wait_for(Msg::shop_result);
    ASSERT_TRUE(again && brn::proto::decode_shop_result(*again, bought));
    EXPECT_FALSE(bought.ok);
    EXPECT_EQ(sp(), before - buy.price);
}

}  // namespace
