// A purchase over real sockets, from a player who came in through the whole join, settled by the stand-in service.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"

namespace brns {
namespace {

class ShopOverTheWire : public ServerWithService {
protected:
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

}  // namespace
}  // namespace brns
