// A purchase over real sockets, from a player who came in through the whole join, settled by the stand-in service.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Files.h"
#include "Tests/Server/Core/OneGunPack.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"
#include "Tests/Support/WaitUntil.h"

namespace brns {
namespace {

// Buys through a running server: the client sends an offer, the server asks the account service at
// the sale path, and that answer decides what the player is told. The first test walks one
// purchase through an acceptance, an outage and a refusal. The second lets the buyer leave while
// the sale is still open and looks for the weapon in his account file and then in a new session.
// Item, offer and price are taken from the game's own shop rules, so the request agrees with what
// the server works out.
class ShopOverTheWire : public ServerWithService {
protected:
    // Used in place of sign_in and enter_lobby where the server has packs. A ticket is made for
    // each call, so the same account can join again.
    void join_with_packs(test::TestClient& client) { test::join_with_packs(client, server.port(), ticket()); }

    static brn::proto::ShopResult result(test::TestClient& client) {
        return client.next(Msg::shop_result, brn::proto::decode_shop_result);
    }
};

TEST_F(ShopOverTheWire, ABaseWeaponIsSettledByTheServiceWhoseViewOfTheAccountIsRelayed) {
    start();
    test::TestClient player;
    sign_in(player, ticket());
    enter_lobby(player);
    // The join sends a profile of its own. It is taken off here, so that the wait after the
    // purchase gets the one that the sale brings.
    ASSERT_TRUE(player.wait_for(Msg::profile));

    const uint16_t weapon = brn::weapon_by_code("A013")->id;
    const brn::SaleInfo sale = brn::default_shop_config().sale_of(brn::ShopKind::weapon, weapon);
    // An offer is named by its index in the sale's list. If none were for good, find would give
    // the end and the index would equal the size, which the ASSERT catches before the list is
    // read.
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
    // A balance that nothing else in the test produces: seeing 4321 at the client proves that the
    // service's view was passed on, not one the server reckoned itself.
    answer["me"]["sp"] = 4321;
    service.set_answer("/v1/server/sale", {.status = 200, .body = answer.dump()});
    player.send(brn::proto::encode_buy(buy));
    // The new profile is read before the result, so the player's balance is up to date when he
    // hears that he bought something.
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
    // The service is told the weapon's code, A013, and not the number that the client sent.
    EXPECT_NE(asked[0].body.find(R"("kind":"ware","ware":0,"item":"A013")"), std::string::npos);

    // An outage gives the player the server's own sentence and the service's "down" stays hidden.
    // The 409 below is a decision, so its text is passed on word for word.
    service.set_answer("/v1/server/sale", {.status = 503, .body = R"({"error":"down"})"});
    player.send(brn::proto::encode_buy(buy));
    EXPECT_EQ(result(player).text, "Ploverkin's services are down: nothing was bought.");
    service.set_answer("/v1/server/sale", {.status = 409, .body = R"({"error":"You own that for good already."})"});
    player.send(brn::proto::encode_buy(buy));
    EXPECT_EQ(result(player).text, "You own that for good already.");
}

TEST_F(ShopOverTheWire, APackWeaponBoughtByAPlayerWhoLeftBeforeTheAnswerIsHisWhenHeReturns) {
    options.packs_dir = folder / "packs";
    ASSERT_TRUE(test::write_one_gun_pack(options.packs_dir));
    // An ASSERT inside a helper only leaves the helper; this wrapper makes the test stop as well.
    ASSERT_NO_FATAL_FAILURE(start());

    test::TestClient player;
    ASSERT_NO_FATAL_FAILURE(join_with_packs(player));
    const std::vector<brn::Offer> rentals = brn::rental_offers(test::one_gun_price_sp);
    // The week is looked up by its 7 days, and its place in the list becomes the offer's index.
    const auto week = std::ranges::find(rentals, uint16_t{7}, &brn::Offer::days);
    ASSERT_NE(week, rentals.end());
    const uint16_t gun = brn::first_pack_weapon;
    // Holds the answer back: the request is recorded, but the sale stays open until release, which
    // gives the player time to leave.
    service.hold("/v1/server/sale");
    player.send(brn::proto::encode_buy({.kind = brn::ShopKind::weapon,
                                        .item = gun,
                                        .offer = static_cast<uint8_t>(week - rentals.begin()),
                                        .approval = "approved",
                                        .price = week->price}));
    ASSERT_TRUE(test::wait_until([&] { return !service.requests("/v1/server/sale").empty(); }));
    // A pack's weapon goes out as "custom" under its full text name, where the base weapon above
    // was a "ware" with a code.
    EXPECT_NE(service.requests("/v1/server/sale")[0].body.find(R"("kind":"custom","item":"x:pak:gun")"),
              std::string::npos);

    // He is gone, and his account with him, before the service answers.
    player.disconnect();
    ASSERT_TRUE(test::wait_until([&] { return !service.requests("/v1/server/presence").empty(); }));
    service.release("/v1/server/sale");
    const std::filesystem::path file = folder / "accounts" / "1001.cfg";
    // The file is read again until the gun shows up; value_or turns a file that is not there yet
    // into an empty text, so the wait goes on.
    ASSERT_TRUE(test::wait_until(
        [&] { return eng::read_text_file(file).value_or("").find("x:pak:gun") != std::string::npos; }));

    // A new client for the same account: what it sees of the gun cannot come from the first
    // connection.
    test::TestClient back;
    join_with_packs(back);
    test::expect_gun_rented_for_a_week(back);
}

}  // namespace
}  // namespace brns
