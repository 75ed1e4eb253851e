/*
 * Checks what the local service charges, pays and refuses when players and game servers trade
 * through it. A purchase takes two steps: the player posts the terms and gets an approval, then
 * the server sends the same terms with that approval to settle it. The fixture's helpers build
 * such terms, and tests alter copies of them to see which differences are refused. Balances and
 * holdings are read back from the service after each step, and time moves only when a test
 * advances the service's clock. Two tests also rewrite the closed service's database into an older
 * shape and start it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Rules/Loadout.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Tools/LocalPlas/RunningService.h"
#include "Tests/Tools/LocalPlas/StateFile.h"

namespace {

using eng::json::object;

using test::StateFile;

// In seconds, the unit of the service's clock and of rental ends.
constexpr std::uint64_t day = 24 * 3600;

// A soldier on server 5, who buys as the game does: an approval first, then the server settles it.
class Economy : public ::testing::Test {
protected:
    // Ann joins the server at once and Bob does not; a test that needs him there has to join him
    // itself.
    Economy() : server(test::registered_server(plas, 5, 1)), ann(plas), bob(plas) {
        ann.create("ann_1", "Ann");
        bob.create("bob_2", "Bob");
        ann.join(server.id);
    }

    // Zero days buys for good and currency 0 is SP. The item is the same A013 that ak reads and
    // price is taken from, and `to` is added only for a gift.
    eng::json::Value sale(std::uint16_t days, std::uint64_t amount, const char* kind = "ware",
                          const char* to = nullptr) {
        eng::json::Value body = object({{"days", days}, {"kind", kind}, {"ware", 0}, {"item", "A013"}});
        if (to) body["to"] = to;
        body["server"] = 5;
        body["amount"] = amount;
        body["currency"] = 0;
        return body;
    }

    // The server's form of a sale the client had approved.
    brn::PlReply settle(const eng::json::Value& approved, const std::string& approval, std::uint64_t account) {
        // Copies just the terms that are present, so a test can change one field of a copy and
        // settle it against an unchanged approval. The server number is not copied: the sending
        // server stands for it.
        eng::json::Value body = object({{"account", account}, {"approval", approval}});
        for (const char* key : {"amount", "currency", "days", "to", "kind", "ware", "item", "again", "sale"}) {
            if (approved.has(key)) body[key] = approved.get(key);
        }
        return server.send("POST", "/v1/server/sale", body);
    }

    // A refused approval is recorded as a failure but does not stop the settling, whose reply goes
    // back for the caller to judge.
    brn::PlReply buy(test::Player& who, const eng::json::Value& approved) {
        const brn::PlReply approval = who.post("/v1/approval", approved);
        EXPECT_EQ(approval.status, 200) << approval.body;
        return settle(approved, approval.json.get("approval").as_string(), who.id);
    }

    // A pack thing of the server's own, rented for 1,000 SP under the server's number for the sale.
    void rent(test::Player& who, const char* item, const std::string& number, std::uint16_t days) {
        eng::json::Value approved = object(
            {{"days", days}, {"kind", "custom"}, {"item", item}, {"server", 5}, {"amount", 1000}, {"currency", 0}});
        approved["sale"] = number;
        const brn::PlReply sold = buy(who, approved);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(sold.status, 200) << sold.body;
    }

    // The server's sell-back of the grant those sales paid for, at the most the game asks.
    brn::PlReply sell_grant(const test::Player& who, const char* item, const std::string& number,
                            const std::vector<std::string>& grants) {
        // Asking the highest price makes the amount paid show the service's own bound, not the
        // server's wish.
        eng::json::Value body =
            object({{"account", who.id}, {"item", item}, {"amount", brn::max_price}, {"sale", number}});
        eng::json::Value& named = body["grants"].make_array();
        for (const std::string& grant : grants)
            named.push_back(grant);
        return server.send("POST", "/v1/server/sellback", body);
    }

    std::uint64_t sp(test::Player& who) { return who.get("/v1/me").json.get("sp").as_uint64(); }
    // Null when the gun is not held. Otherwise exp is 0 for a gun owned for good, or the time at
    // which its rental ends.
    eng::json::Value ak(test::Player& who) { return who.kept().get("record").get("weapons").get("A013"); }

    // Declared first, since the server and the players are constructed from it.
    test::RunningService plas;
    test::GameServer server;
    test::Player ann;
    test::Player bob;
    // Read from the catalog, so the expected balances follow a change of price. The code must be a
    // known weapon, as the lookup is dereferenced unchecked.
    const std::uint32_t price =
        brn::default_shop_config().price_for_good(brn::ShopKind::weapon, brn::weapon_by_code("A013")->id);
};

TEST_F(Economy, AnApprovalWorksOnceAndOnlyForWhatItNames) {
    eng::json::Value approved = sale(0, price);
    const brn::PlReply approval = ann.post("/v1/approval", approved);
    ASSERT_EQ(approval.status, 200);
    const std::string token = approval.json.get("approval").as_string();
    EXPECT_LE(token.size(), 40u);
    const std::uint64_t before = sp(ann);

    // Each copy differs from the approval in one term. These refusals charge nothing and do not
    // use the approval up: it still settles further down.
    eng::json::Value cheaper = approved;
    cheaper["amount"] = price - 1;
    eng::json::Value rented = approved;
    rented["days"] = 7;
    EXPECT_EQ(settle(cheaper, token, ann.id).status, 403);
    EXPECT_EQ(settle(rented, token, ann.id).status, 403);
    EXPECT_EQ(settle(approved, token, bob.id).status, 403);
    EXPECT_EQ(settle(approved, "", ann.id).status, 403);
    EXPECT_EQ(sp(ann), before);

    // The number is added after the approval was given and is still accepted, so it is not one of
    // the approved terms.
    approved["sale"] = "00112233445566778899aabbccddeeff";  // the number the server gave its sale
    const brn::PlReply sold = settle(approved, token, ann.id);
    ASSERT_EQ(sold.status, 200) << sold.body;
    EXPECT_EQ(sold.json.get("me").get("sp").as_uint64(), before - price);
    EXPECT_EQ(ak(ann).get("exp").as_uint64(), 0u);
    // A server that lost the answer and asks again gets the same answer, and nothing is charged again; a repeat
    // that does not say so, with other terms, for another account or from another server is still refused.
    EXPECT_EQ(settle(approved, token, ann.id).status, 403);
    eng::json::Value retried = approved;
    retried["again"] = true;
    // This copy was taken before the sale got its number, so it has the wrong amount and no number
    // either.
    cheaper["again"] = true;
    const brn::PlReply again = settle(retried, token, ann.id);
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_TRUE(again.json.get("ok").as_bool());
    // The answer repeats the balance after a single charge, before - price.
    EXPECT_EQ(again.json.get("me").get("sp").as_uint64(), before - price);
    EXPECT_EQ(settle(cheaper, token, ann.id).status, 403);
    EXPECT_EQ(settle(retried, token, bob.id).status, 403);
    // A buyer who sends his spent approval again makes a sale of another number, or of none: refused. The refusal
    // of another number says that it was never settled, so that a server may let that sale go; one of none does not.
    for (const char* number : {"ffeeddccbbaa99887766554433221100", ""}) {
        eng::json::Value resent = retried;
        resent["sale"] = number;
        const brn::PlReply refused = settle(resent, token, ann.id);
        EXPECT_EQ(refused.status, 403) << number;
        // The code must be never_settled exactly when a number was sent: true for the first pass
        // of the loop, false for the empty one.
        EXPECT_EQ(refused.json.get("code").as_string() == "never_settled", *number != '\0') << refused.body;
    }
    EXPECT_EQ(sp(ann), before - price);
    // The server registered anew asks again by its number, and is answered as before.
    test::GameServer anew = test::registered_server(plas, 7, 1);
    // The approval was made for server 5, but this body carries the settled sale's number, and
    // that is enough for server 7 to be answered.
    eng::json::Value by_number = object({{"account", ann.id}, {"approval", token}});
    for (const char* key : {"amount", "currency", "days", "kind", "ware", "item", "again", "sale"})
        by_number[key] = retried.get(key);
    const brn::PlReply answered = anew.send("POST", "/v1/server/sale", by_number);
    EXPECT_EQ(answered.status, 200) << answered.body;
    EXPECT_EQ(sp(ann), before - price);
    // A retry of an approval the service never settled, nor holds any more, was never charged.
    eng::json::Value unknown = retried;
    unknown["sale"] = "0123456789abcdef0123456789abcdef";
    const brn::PlReply never = settle(unknown, "0000000000000000000000000000000000000000", ann.id);
    EXPECT_EQ(never.status, 403);
    EXPECT_EQ(never.json.get("code").as_string(), "never_settled") << never.body;

    // The ticket's server and none other may settle it.
    test::GameServer other = test::registered_server(plas, 6, 1);
    // Unlike the body sent by server 7, this one carries no sale number, so being a repeat does
    // not help server 6.
    eng::json::Value repeat = object({{"account", ann.id}, {"approval", token}, {"again", true}});
    for (const char* key : {"amount", "currency", "days", "kind", "ware", "item"})
        repeat[key] = approved.get(key);
    EXPECT_EQ(other.send("POST", "/v1/server/sale", repeat).status, 403);
    const brn::PlReply second = ann.post("/v1/approval", sale(7, 1000));
    eng::json::Value body = object({{"account", ann.id},
                                    {"approval", second.json.get("approval")},
                                    {"amount", 1000},
                                    {"currency", 0},
                                    {"days", 7},
                                    {"kind", "ware"},
                                    {"ware", 0},
                                    {"item", "A013"}});
    EXPECT_EQ(other.send("POST", "/v1/server/sale", body).status, 403);
}

// Rents the same gun twice, a day apart, then buys it, following its end time and the balance.
TEST_F(Economy, RentingAddsDaysAndBuyingMakesItForGood) {
    const std::vector<brn::Offer> rentals = brn::rental_offers(price);
    const std::uint64_t start = sp(ann);
    ASSERT_EQ(buy(ann, sale(7, rentals[0].price)).status, 200);
    plas.clock += day;
    ASSERT_EQ(buy(ann, sale(7, rentals[0].price)).status, 200);
    // The second rental counts from the end of the first. Rented at T, the gun runs to T + 7 days;
    // a day later 7 more make T + 14 days, where counting from the second purchase would give T +
    // 8.
    EXPECT_EQ(ak(ann).get("exp").as_uint64(), plas.clock - day + 14 * day);

    // A rented gun cannot be sold by its holder.
    EXPECT_EQ(ann.post("/v1/shop/sell", object({{"ware", 0}, {"item", "A013"}})).status, 403);
    ASSERT_EQ(buy(ann, sale(0, price)).status, 200);
    EXPECT_EQ(ak(ann).get("exp").as_uint64(), 0u);
    // Once it is owned for good there is nothing left to buy, so the offer conflicts and is not
    // charged.
    EXPECT_EQ(buy(ann, sale(0, price)).status, 409);
    // The full price is taken on top of both rentals; the days still unused earn no discount.
    EXPECT_EQ(sp(ann), start - 2 * rentals[0].price - price);
}

TEST_F(Economy, SellingAndMendingGoByTheCatalogAndTheCondition) {
    ASSERT_EQ(buy(ann, sale(0, price)).status, 200);
    eng::json::Value report = test::match_report(plas, 77, 1);
    // A wear of 30 takes the new gun from 100 to 70.
    report["players"].push_back(object({{"account", ann.id}, {"wear", object({{"A013", 30}})}}));
    ASSERT_EQ(server.send("POST", "/v1/server/report", report).status, 200);
    ASSERT_EQ(ak(ann).get("dur").as_uint64(), 70u);

    std::uint64_t before = sp(ann);
    const brn::PlReply mended = ann.post("/v1/shop/repair", object({{"weapon", "A013"}}));
    ASSERT_EQ(mended.status, 200) << mended.body;
    EXPECT_TRUE(mended.json.get("ok").as_bool());
    // The cost is worked out from the catalog price and the condition before the repair, 70.
    EXPECT_EQ(mended.json.get("me").get("sp").as_uint64(), before - brn::repair_price(price, 70));
    EXPECT_EQ(ak(ann).get("dur").as_uint64(), 100u);
    // At 100 there is nothing to mend, so a second repair is refused.
    EXPECT_EQ(ann.post("/v1/shop/repair", object({{"weapon", "A013"}})).status, 409);

    // Taken again because the repair has already lowered the balance.
    before = sp(ann);
    const brn::PlReply sold = ann.post("/v1/shop/sell", object({{"ware", 0}, {"item", "A013"}}));
    ASSERT_EQ(sold.status, 200) << sold.body;
    // The gun was mended first, so it sells at the price for condition 100, not 70.
    EXPECT_EQ(sold.json.get("me").get("sp").as_uint64(), before + brn::sell_back_price(price, 100));
    EXPECT_TRUE(ak(ann).is_null());
    // The issued guns stay, and so does the last one of its slot.
    const std::string issued = brn::weapon_def(brn::default_loadout()[0])->code;
    EXPECT_EQ(ann.post("/v1/shop/sell", object({{"ware", 0}, {"item", issued}})).status, 403);
    EXPECT_EQ(ann.post("/v1/shop/sell", object({{"ware", 0}, {"item", "A013"}})).status, 403);
}

TEST_F(Economy, AGiftTakesRankAndComesAsSpWhenAlreadyOwned) {
    // Ann's rank is too low for gifts, and that already stops the approval, before any server is
    // involved.
    EXPECT_EQ(ann.post("/v1/approval", sale(0, price, "gift", "Bob")).status, 403);
    // A match long enough to reach the rank that may send gifts.
    ASSERT_LT(brn::rank_min_xp(15) / 40, test::longest_match_minutes);
    // The extra minute makes up for the division rounding down. If the rank needed 1,010 XP, 1,010
    // / 40 gives 25 and one more makes 26 minutes, worth 1,040 XP at the 40 a minute assumed here.
    eng::json::Value report = test::match_report(plas, 78, brn::rank_min_xp(15) / 40 + 1);
    report["players"].push_back(object({{"account", ann.id}}));
    ASSERT_EQ(server.send("POST", "/v1/server/report", report).status, 200);

    const brn::PlReply sent = buy(ann, sale(0, price, "gift", "Bob"));
    ASSERT_EQ(sent.status, 200) << sent.body;
    // The gift was addressed by code name, and the reply resolves it to Bob's account id.
    EXPECT_EQ(sent.json.get("to").as_uint64(), bob.id);
    const eng::json::Value gifts = bob.kept().get("record").get("gifts");
    ASSERT_EQ(gifts.size(), 1u);
    const brn::PlReply polled = bob.post("/v1/poll", object({{"cursor", 0}, {"first", true}}));
    ASSERT_EQ(polled.json.get("events").size(), 1u);
    EXPECT_EQ(polled.json.get("events").at(0).get("kind").as_string(), "gift");
    // The event is handed out once. The gift itself stays in Bob's record until he opens it.
    EXPECT_EQ(bob.post("/v1/poll", object({{"cursor", 0}, {"first", true}})).json.get("events").size(), 0u);

    ASSERT_EQ(bob.post("/v1/gift/open", object({{"id", gifts.at(0).get("id")}})).status, 200);
    EXPECT_EQ(ak(bob).get("exp").as_uint64(), 0u);

    // Bob has the gun for good by now, and a second one can still be sent to him.
    ASSERT_EQ(buy(ann, sale(0, price, "gift", "Bob")).status, 200);
    const std::uint64_t before = sp(bob);
    // The opened gift has left the list, so the second one stands at index 0.
    const eng::json::Value second = bob.kept().get("record").get("gifts").at(0);
    ASSERT_EQ(bob.post("/v1/gift/open", object({{"id", second.get("id")}})).status, 200);
    // He gets the full price in SP, not the lower sell-back price.
    EXPECT_EQ(sp(bob), before + price);
}

TEST_F(Economy, CoinsCapsulesAndTheRecharge) {
    const std::uint32_t coin = brn::default_shop_config().coin_price;
    ASSERT_EQ(ann.post("/v1/shop/coins", object({{"n", 3}})).status, 200);
    EXPECT_EQ(ann.get("/v1/me").json.get("coins").as_uint64(), 3u);
    // A purchase of 100 at once is turned down as a bad request, whatever her balance.
    EXPECT_EQ(ann.post("/v1/shop/coins", object({{"n", 100}})).status, 400);

    // Fixing the roll at 0 makes the machine draw its first prize, which the check below compares
    // with.
    ASSERT_EQ(ann.post("/v1/dev/settings", object({{"dev_shop_roll", 0}})).status, 200);
    const brn::PrizeBox& machine = brn::default_shop_config().capsules.front();
    const brn::PlReply turned = ann.post("/v1/shop/capsule", object({{"id", machine.id}}));
    ASSERT_EQ(turned.status, 200) << turned.body;
    EXPECT_TRUE(turned.json.get("ok").as_bool());
    EXPECT_EQ(turned.json.get("prize").get("kind"), brn::prize_to_json(machine.prizes.front()).get("kind"));
    // Ann has 3 coins, so this relies on the machine costing no more than that.
    EXPECT_EQ(turned.json.get("me").get("coins").as_uint64(), 3u - machine.coins);

    // Her starting balance is too high for a recharge, so the reply says no.
    const brn::PlReply early = ann.post("/v1/recharge", object({}));
    EXPECT_FALSE(early.json.get("ok").as_bool());
    const std::uint64_t left = sp(ann);
    // Spends her down to just above 40,000. With 100,000 SP and coins at 1,000 that would be 60
    // coins and 40,000 left. The count must stay within what one purchase allows.
    ASSERT_EQ(ann.post("/v1/shop/coins", object({{"n", (left - 40000) / coin}})).status, 200);
    ASSERT_LT(sp(ann), 50000u);
    const brn::PlReply recharged = ann.post("/v1/recharge", object({}));
    EXPECT_TRUE(recharged.json.get("ok").as_bool());
    // A recharge fills the balance up to 50,000; it does not add 50,000 to what is left.
    EXPECT_EQ(sp(ann), 50000u);
    // One coin takes her below 50,000 again, yet the second recharge is refused: a low balance
    // alone is not enough so soon after the first.
    ASSERT_EQ(ann.post("/v1/shop/coins", object({{"n", 1}})).status, 200);
    EXPECT_FALSE(ann.post("/v1/recharge", object({})).json.get("ok").as_bool());
}

TEST_F(Economy, ACapsuleOfAnySprayNamesTheSprayGiven) {
    // Coins for the one turn of the machine made below.
    ASSERT_EQ(ann.post("/v1/shop/coins", object({{"n", 5}})).status, 200);
    const brn::PrizeBox& machine = brn::default_shop_config().capsules.front();
    // The draw that lands in the machine's first prize of any spray.
    std::uint32_t below = 0;
    std::uint32_t total = 0;
    for (const brn::Prize& prize : machine.prizes)
        total += prize.weight;
    // Adds up the weights that come before the wanted prize, which is where its share of the draw
    // begins.
    for (const brn::Prize& prize : machine.prizes) {
        if (prize.kind == brn::PrizeKind::spray && prize.item == brn::any_spray) break;
        below += prize.weight;
    }
    // Without such a prize the loop runs to the end and both sums are equal, so this stops the
    // test before it fixes a meaningless roll.
    ASSERT_LT(below, total);
    // The roll is in thousandths of the total weight and is rounded up. With 3 of 7 before the
    // prize, (3,000 + 6) / 7 gives 429, and 429 thousandths of 7 is just over 3; 428 would fall
    // just short and draw the prize before.
    const int roll = static_cast<int>((below * 1000 + total - 1) / total);
    ASSERT_EQ(ann.post("/v1/dev/settings", object({{"dev_shop_roll", roll}})).status, 200);
    const brn::PlReply turned = ann.post("/v1/shop/capsule", object({{"id", machine.id}}));
    ASSERT_EQ(turned.status, 200) << turned.body;
    const eng::json::Value& prize = turned.json.get("prize");
    // Compared through the JSON form, so the test does not depend on how a kind is written.
    EXPECT_EQ(prize.get("kind"), brn::prize_to_json({.kind = brn::PrizeKind::spray}).get("kind"));
    const std::uint64_t given = prize.get("item").as_uint64();
    // any_spray only stands for a choice; the reply has to name the spray that was chosen, and the
    // record must hold that same one.
    EXPECT_NE(given, brn::any_spray);
    const eng::json::Value sprays = ann.kept().get("record").get("sprays");
    EXPECT_TRUE(std::ranges::any_of(sprays.items, [&](const eng::json::Value& held) {
        return held.get("id").as_uint64() == given;
    })) << sprays.dump();
}

TEST_F(Economy, ServerSellBackPaysOnceForWhatWasBoughtThere) {
    // Names neither a sale nor any grants, so the service has to find the holding by server,
    // account and item.
    const auto sell_back = [&](const test::Player& who, test::GameServer& on) {
        return on.send("POST", "/v1/server/sellback",
                       object({{"account", who.id}, {"item", "x:pk:gun"}, {"amount", 1234}}));
    };
    // Nobody has bought it yet: a server's word that she owns it pays nothing.
    const brn::PlReply unowned = sell_back(ann, server);
    EXPECT_EQ(unowned.status, 403) << unowned.body;
    EXPECT_EQ(unowned.json.get("code").as_string(), "not_owned");
    // The refusal also has to carry a text, not just its code.
    EXPECT_NE(unowned.json.get("error").as_string(), "");

    const eng::json::Value pack_sale = object(
        {{"days", 0}, {"kind", "custom"}, {"item", "x:pk:gun"}, {"server", 5}, {"amount", 4000}, {"currency", 0}});
    ASSERT_EQ(buy(ann, pack_sale).status, 200);
    const std::uint64_t before = sp(ann);
    // Bought on server 5 is not bought on server 6, and Bob bought nothing.
    test::GameServer other = test::registered_server(plas, 6, 1);
    // Both are moved onto the server that will ask, so the refusals come from what was bought and
    // not from a player being absent.
    ann.join(other.id);
    bob.join(server.id);
    EXPECT_EQ(sell_back(ann, other).status, 403);
    EXPECT_EQ(sell_back(bob, server).status, 403);

    // The server asks 1,234 SP; what she paid gives back at most 30 % of 4,000.
    const brn::PlReply paid = sell_back(ann, server);
    ASSERT_EQ(paid.status, 200) << paid.body;
    // 30 % of 4,000 is 1,200, which is below the 1,234 asked, so the bound decides.
    EXPECT_EQ(paid.json.get("paid").as_uint64(), 1200u);
    EXPECT_EQ(paid.json.get("me").get("sp").as_uint64(), before + 1200);
    // The first sell-back took the holding away, so the same request now finds nothing to pay for.
    EXPECT_EQ(sell_back(ann, server).status, 403);
    EXPECT_EQ(sp(ann), before + 1200);
}

// Two grants of one thing are held apart, each with what it was paid: a sell-back that names the sales of one takes
// that one alone, paid at most a share of what those sales paid, however often it names them.
TEST_F(Economy, AServerSellBackTakesAndPaysForTheOneGrantItNames) {
    // Sale numbers of 32 characters, one for each grant, by which the sell-backs below refer to
    // them.
    const std::string bought(32, 'a');
    const std::string rented(32, 'b');
    // The same item is bought for good at 4,000 SP and then rented for a week at 1,000, which
    // leaves Ann with two separate grants.
    for (const auto& [number, days, amount] : {std::tuple{bought, 0, 4000}, std::tuple{rented, 7, 1000}}) {
        eng::json::Value approved = object({{"days", days},
                                            {"kind", "custom"},
                                            {"item", "x:pk:gun"},
                                            {"server", 5},
                                            {"amount", amount},
                                            {"currency", 0}});
        approved["sale"] = number;
        ASSERT_EQ(buy(ann, approved).status, 200);
    }
    // `sale` numbers the sell-back itself, while `grants` lists the purchases it gives back.
    // `again` marks a repeat of a sell-back already sent.
    const auto sell_back = [&](const std::string& sale, std::vector<std::string> grants, bool again = false) {
        eng::json::Value body =
            object({{"account", ann.id}, {"item", "x:pk:gun"}, {"amount", brn::max_price}, {"sale", sale}});
        eng::json::Value& named = body["grants"].make_array();
        for (const std::string& grant : grants)
            named.push_back(grant);
        if (again) body["again"] = true;
        return server.send("POST", "/v1/server/sellback", body);
    };
    const std::uint64_t before = sp(ann);
    const brn::PlReply first = sell_back(std::string(32, '1'), {rented, rented});
    ASSERT_EQ(first.status, 200) << first.body;
    // 30 % of the 1,000 paid is 300; naming the grant twice does not make it 600.
    EXPECT_EQ(first.json.get("paid").as_uint64(), 300u);
    // The same number marked as a repeat gets the first answer back, and the balance below shows
    // that nothing was paid again.
    EXPECT_EQ(sell_back(std::string(32, '1'), {rented, rented}, true).json.get("paid").as_uint64(), 300u);
    EXPECT_EQ(sp(ann), before + 300);
    // Under a new number it is a new sell-back, and the grant it names is already gone.
    EXPECT_EQ(sell_back(std::string(32, '2'), {rented}).status, 403);

    const brn::PlReply second = sell_back(std::string(32, '3'), {bought});
    ASSERT_EQ(second.status, 200) << second.body;
    // The grant bought for good was untouched by the first sell-back and brings 30 % of its own
    // 4,000.
    EXPECT_EQ(second.json.get("paid").as_uint64(), 1200u);
    EXPECT_EQ(sell_back(std::string(32, '4'), {bought}).status, 403);
    // 300 for the rented grant and 1,200 for the bought one.
    EXPECT_EQ(sp(ann), before + 1500);
}

// A rental is the player's for its days and no longer: a server that asks to sell one back after its term is refused,
// however it names the grant. One made longer runs on from the end of its term, as the server keeps it.
TEST_F(Economy, ARentalWhoseTermIsOverIsNotSoldBack) {
    const std::string once(32, 'a');
    const std::string first(32, 'b');
    const std::string longer(32, 'c');
    // The gun's term ends on day 1. The bow's first term would end on day 2, but renting it again
    // on day 1 for two more days moves the end to day 4.
    rent(ann, "x:pk:gun", once, 1);
    rent(ann, "x:pk:bow", first, 2);
    plas.clock += day;
    rent(ann, "x:pk:bow", longer, 2);
    // Three days and an hour after the first rentals: each sale alone is over, the bow's term of four days is not.
    plas.clock += 2 * day + 3600;
    // Taken after the rentals are paid for, so that only the sell-backs can move it.
    const std::uint64_t before = sp(ann);
    const brn::PlReply named = sell_grant(ann, "x:pk:gun", std::string(32, '1'), {once});
    EXPECT_EQ(named.status, 403) << named.body;
    EXPECT_EQ(named.json.get("code").as_string(), "not_owned");
    // A server from before names no grants.
    const brn::PlReply unnamed = server.send("POST", "/v1/server/sellback",
                                             object({{"account", ann.id}, {"item", "x:pk:gun"}, {"amount", 300}}));
    EXPECT_EQ(unnamed.status, 403) << unnamed.body;
    EXPECT_EQ(unnamed.json.get("code").as_string(), "not_owned");
    EXPECT_EQ(sp(ann), before);

    // Both sales make up the bow's single running term, so the server names both of them.
    const brn::PlReply held = sell_grant(ann, "x:pk:bow", std::string(32, '2'), {first, longer});
    ASSERT_EQ(held.status, 200) << held.body;
    // 30 % of the two payments together: 1,000 + 1,000 gives 600.
    EXPECT_EQ(held.json.get("paid").as_uint64(), 600u);
    EXPECT_EQ(sp(ann), before + 600);
}

// A state from before kept pack sales without their days: a sale whose settled answer is still kept reads as the
// rental it was, and one whose answer is gone as sold for good.
TEST_F(Economy, APackSaleKeptBeforeItsDaysWereReadsAsItWasSold) {
    const std::string known(32, 'a');
    const std::string forgotten(32, 'b');
    // Both are rented for one day at the same price, so only the answer deleted below can make
    // them differ.
    rent(ann, "x:pk:gun", known, 1);
    rent(ann, "x:pk:axe", forgotten, 1);
    // The database is edited directly, so the service must be closed before it is opened here.
    plas.close();
    {
        // The inner block ends the use of the file before the service starts on it again.
        StateFile state(plas.folder.path() / "plas.sqlite");
        // Copies the columns of the older shape into a new table and puts it in place of the
        // current one; the days are lost on the way.
        state.exec(
            "CREATE TABLE older AS SELECT server, account, item, paid, currency, sale FROM pack_holdings;"
            "DROP TABLE pack_holdings;"
            "ALTER TABLE older RENAME TO pack_holdings;");
        // Takes away the one other place from which this rental's days could still be read.
        state.exec("DELETE FROM settled_sales WHERE sale = '" + forgotten + "'");
    }
    // Two days is past the one-day term of both rentals.
    plas.clock += 2 * day;
    plas.restart();
    // The restarted service may have another address, so those who go on talking to it are pointed
    // there.
    server.base = ann.base = plas.url();
    // Its settled answer still tells of one day, so the term is known to be over.
    const brn::PlReply rented = sell_grant(ann, "x:pk:gun", std::string(32, '1'), {known});
    EXPECT_EQ(rented.status, 403) << rented.body;
    EXPECT_EQ(rented.json.get("code").as_string(), "not_owned");
    const brn::PlReply kept = sell_grant(ann, "x:pk:axe", std::string(32, '2'), {forgotten});
    ASSERT_EQ(kept.status, 200) << kept.body;
    // With no days to be found the sale counts as made for good, and it pays 30 % of its 1,000.
    EXPECT_EQ(kept.json.get("paid").as_uint64(), 300u);
}

// A server names the price of a sell-back; what the player paid bounds it, in what he paid with.
TEST_F(Economy, AServerSellBackPaysAtMostAShareOfWhatWasPaid) {
    // Only the amount asked varies between calls; no grants are named.
    const auto sell_back = [&](const char* item, std::uint64_t amount) {
        return server.send("POST", "/v1/server/sellback",
                           object({{"account", ann.id}, {"item", item}, {"amount", amount}}));
    };
    const auto coins = [&] { return ann.get("/v1/me").json.get("coins").as_uint64(); };
    // A pack thing approved for nothing is sold back for nothing, whatever the server asks.
    ASSERT_EQ(
        buy(ann,
            object(
                {{"days", 0}, {"kind", "custom"}, {"item", "x:pk:gun"}, {"server", 5}, {"amount", 0}, {"currency", 0}}))
            .status,
        200);
    const std::uint64_t before = sp(ann);
    const brn::PlReply free_one = sell_back("x:pk:gun", brn::max_price);
    ASSERT_EQ(free_one.status, 200) << free_one.body;
    // The request succeeds and the holding is taken back, but a share of nothing is nothing.
    EXPECT_EQ(free_one.json.get("paid").as_uint64(), 0u);
    EXPECT_EQ(sp(ann), before);

    // A prize of the server's own machine was drawn by the server, not bought: it does not sell back.
    ASSERT_EQ(ann.post("/v1/shop/coins", object({{"n", 10}})).status, 200);
    // Currency 1 is coins: the turn of the server's machine costs the ten bought just above.
    ASSERT_EQ(buy(ann, object({{"days", 0},
                               {"kind", "custom_capsule"},
                               {"item", "capsule:1000"},
                               {"server", 5},
                               {"amount", 10},
                               {"currency", 1}}))
                  .status,
              200);
    const std::uint64_t coins_before = coins();
    const std::uint64_t sp_before = sp(ann);
    // What was sold was the turn, under the name capsule:1000. No sale stands behind the prize's
    // own name, so there is nothing to give back.
    EXPECT_EQ(sell_back("x:pk:prize", brn::max_price).status, 403);
    // Neither balance may move, as the turn was paid in coins while other things here are paid in
    // SP.
    EXPECT_EQ(coins(), coins_before);
    EXPECT_EQ(sp(ann), sp_before);

    // A holding kept before prices were kept with it is taken back for nothing; settled sales kept before they had
    // the server's numbers for them do not stop the next sale.
    plas.close();
    {
        StateFile state(plas.folder.path() / "plas.sqlite");
        // Both tables are dropped and made anew in their older shape, with no price on a holding
        // and no sale number on a settled sale.
        state.exec("DROP TABLE pack_holdings");
        state.exec(
            "CREATE TABLE pack_holdings (server INTEGER NOT NULL, account INTEGER NOT NULL, item TEXT NOT NULL, "
            "PRIMARY KEY (server, account, item))");
        // A holding of Ann's on server 5, in a table that has no room for what she paid.
        state.exec("INSERT INTO pack_holdings VALUES (5, " + std::to_string(ann.id) + ", 'x:pk:old')");
        state.exec("DROP TABLE settled_sales");
        state.exec(
            "CREATE TABLE settled_sales (digest TEXT PRIMARY KEY, server INTEGER NOT NULL, account INTEGER NOT NULL, "
            "details TEXT NOT NULL, answer TEXT NOT NULL, expires INTEGER NOT NULL)");
    }
    plas.restart();
    // Ann and the server are given the address of the restarted service.
    server.base = ann.base = plas.url();
    const brn::PlReply old = sell_back("x:pk:old", 5000);
    ASSERT_EQ(old.status, 200) << old.body;
    EXPECT_EQ(old.json.get("paid").as_uint64(), 0u);
    // It was paid nothing but was still taken back, so it cannot be sold a second time.
    EXPECT_EQ(sell_back("x:pk:old", 5000).status, 403);
    // A new sale has to be written to both of the tables that were replaced, which shows that they
    // work after the restart.
    const brn::PlReply bought = buy(
        ann,
        object({{"days", 0}, {"kind", "custom"}, {"item", "x:pk:new"}, {"server", 5}, {"amount", 0}, {"currency", 0}}));
    EXPECT_EQ(bought.status, 200) << bought.body;
}

// Finds the first item part with this effect. It returns 0 when there is none, so callers check
// for that before they use the id.
std::uint16_t part_with(brn::ItemType effect) {
    for (const brn::PartDef& part : brn::base_parts()) {
        if (part.kind == brn::PartKind::item && part.effect == effect) return part.id;
    }
    return 0;
}

TEST_F(Economy, ItemsThatChangeTheSoldier) {
    const std::uint16_t colour = part_with(brn::ItemType::coloured_code_name);
    const std::uint16_t rename = part_with(brn::ItemType::code_name_change);
    ASSERT_NE(colour, 0);
    ASSERT_NE(rename, 0);
    // Ann does not have the item yet, so using it is refused.
    EXPECT_EQ(ann.post("/v1/item/use", object({{"item", colour}, {"value", 3}, {"text", ""}})).status, 403);
    // The role lets Ann make staff edits, and she uses it to grant the items to her own account.
    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 200);
    // The edit takes the item's id as text, as it does the account's.
    for (const std::uint16_t item : {colour, rename}) {
        const eng::json::Value edit = object({{"account", std::to_string(ann.id)},
                                              {"field", "grant_item"},
                                              {"value", 7},
                                              {"text", std::to_string(item)}});
        ASSERT_EQ(ann.post("/v1/staff/edit", edit).status, 200);
    }
    const brn::PlReply coloured = ann.post("/v1/item/use", object({{"item", colour}, {"value", 3}, {"text", ""}}));
    ASSERT_EQ(coloured.status, 200) << coloured.body;
    EXPECT_EQ(ann.kept().get("record").get("name_colour").as_uint64(), 3u);

    // Bob has that name already. The refusal does not use the item up, since the next line renames
    // her with it.
    EXPECT_EQ(ann.post("/v1/item/use", object({{"item", rename}, {"value", 0}, {"text", "Bob"}})).status, 409);
    const brn::PlReply renamed = ann.post("/v1/item/use", object({{"item", rename}, {"value", 0}, {"text", "Annie"}}));
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    EXPECT_EQ(renamed.json.get("me").get("code_name").as_string(), "Annie");
    // The rename was used up by the change that succeeded, so even a free name is refused.
    EXPECT_EQ(ann.post("/v1/item/use", object({{"item", rename}, {"value", 0}, {"text", "Anna"}})).status, 403);
}

TEST_F(Economy, TheLoadoutEmptiesKeepsAndRefusesSlots) {
    // Kept whole, because both the loadout and the rev are compared with it afterwards.
    const eng::json::Value before = ann.kept();
    const eng::json::Value held = before.get("record").get("loadout");
    eng::json::Value weapons;
    weapons.push_back(eng::json::Value());  // a pack weapon: kept as held
    weapons.push_back("");                  // emptied
    // The remaining slots are sent exactly as held, so that only the first two are put to the
    // test.
    for (std::size_t slot = 2; slot < 6; ++slot)
        weapons.push_back(held.at(slot));
    const brn::PlReply set = ann.post("/v1/loadout", object({{"weapons", weapons}}));
    ASSERT_EQ(set.status, 200) << set.body;
    EXPECT_TRUE(set.json.get("me").is_object());
    const eng::json::Value after = ann.kept();
    EXPECT_EQ(after.get("record").get("loadout").at(0), held.at(0));
    EXPECT_EQ(after.get("record").get("loadout").at(1).as_string(), "");
    // A changed loadout raises the rev of the record.
    EXPECT_GT(after.get("rev").as_uint64(), before.get("rev").as_uint64());

    weapons.items[0] = "A013";  // not owned
    EXPECT_EQ(ann.post("/v1/loadout", object({{"weapons", weapons}})).status, 403);
    // Taken from the loadout as it was before the second slot was emptied, so it is a gun she owns
    // in a slot it does not fit: 400, where one she does not own gives 403.
    weapons.items[0] = held.at(1);
    EXPECT_EQ(ann.post("/v1/loadout", object({{"weapons", weapons}})).status, 400);  // a sidearm in the first slot
    // The first slot is made valid again, which leaves the force as the reason for the refusal.
    weapons.items[0] = held.at(0);
    EXPECT_EQ(ann.post("/v1/loadout", object({{"force", 9}, {"weapons", weapons}})).status, 403);
}

TEST_F(Economy, TheMakersShopComesFromAnOfficialServerAndSellsBags) {
    // Registered with 2 where the fixture's server has 1; that is the difference between being
    // allowed to set the shop and being refused.
    test::GameServer official = test::registered_server(plas, 9, 2);
    brn::ShopConfig shop = brn::default_shop_config();
    brn::PrizeBox bag;
    bag.name = "Test Bag";
    bag.price = 2000;
    // The only prize, always 500 SP, so opening the bag has one possible outcome and the draw need
    // not be fixed.
    bag.prizes.push_back({brn::PrizeKind::sp, 0, 0, 500, 500, 1});
    shop.bags.push_back(bag);
    const eng::json::Value body = object({{"config", brn::shop_config_to_json(shop)}});
    EXPECT_EQ(server.send("POST", "/v1/server/plshop", body).status, 403);
    ASSERT_EQ(official.send("POST", "/v1/server/plshop", body).status, 200);
    // Setting the shop moved its revision on, and a heartbeat's reply is where a server learns of
    // it.
    EXPECT_EQ(
        official.send("POST", "/v1/server/heartbeat", test::heartbeat_body(true)).json.get("pl_shop_rev").as_uint64(),
        2u);

    brn::ShopConfig sold;
    ASSERT_TRUE(brn::shop_config_from_json(ann.get("/v1/plshop").json.get("config"), sold));
    ASSERT_EQ(sold.bags.size(), 1u);
    // The bag was published without an id of the test's choosing, so the id is read back from the
    // shop.
    const std::uint16_t id = sold.bags[0].id;
    const std::uint64_t start = sp(ann);
    ASSERT_EQ(ann.post("/v1/shop/bag/buy", object({{"id", id}, {"n", 2}})).status, 200);
    EXPECT_EQ(sp(ann), start - 4000);
    // With 2 bags held, 98 more would make 100, which is too many to keep. Her SP is not the
    // reason given.
    EXPECT_EQ(ann.post("/v1/shop/bag/buy", object({{"id", id}, {"n", 98}})).status, 409);
    const brn::PlReply opened = ann.post("/v1/shop/bag/open", object({{"id", id}}));
    ASSERT_EQ(opened.status, 200) << opened.body;
    EXPECT_EQ(opened.json.get("prize").get("kind"), brn::prize_to_json(bag.prizes[0]).get("kind"));
    // Two bags at 2,000 each, less the 500 won from the one opened.
    EXPECT_EQ(sp(ann), start - 4000 + 500);
    // Bags are counted under their id, and one of the two has been used.
    EXPECT_EQ(ann.kept().get("record").get("bags").get(std::to_string(id)).as_uint64(), 1u);
}

TEST_F(Economy, HorrorItemsAndCratesKeepTheirLimits) {
    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 200);
    // Ann is made rich through a staff edit, so that what stops her below is a limit and not her
    // balance.
    ASSERT_EQ(
        ann.post("/v1/staff/edit",
                 object({{"account", std::to_string(ann.id)}, {"field", "sp"}, {"value", 90'000'000}, {"text", ""}}))
            .status,
        200);
    ASSERT_EQ(ann.post("/v1/shop/horror", object({{"item", 0}, {"n", 99}})).status, 200);
    // 99 of an item is the most she can hold; one more conflicts.
    EXPECT_EQ(ann.post("/v1/shop/horror", object({{"item", 0}, {"n", 1}})).status, 409);
    EXPECT_EQ(ann.kept().get("record").get("horror").at(0).as_uint64(), 99u);
    // There is no such item, which is a bad request and not a limit reached.
    EXPECT_EQ(ann.post("/v1/shop/horror", object({{"item", 7}, {"n", 1}})).status, 400);

    // Crates are not sold for 8 days, so this fails before anything is drawn.
    EXPECT_EQ(ann.post("/v1/shop/crate", object({{"days", 8}})).status, 400);
    const eng::json::Value before = ann.kept();
    const brn::PlReply crate = ann.post("/v1/shop/crate", object({{"days", 7}}));
    ASSERT_EQ(crate.status, 200) << crate.body;
    const eng::json::Value after = ann.kept();
    const std::size_t guns = before.get("record").get("weapons").size();
    // The draw is not fixed here, so both outcomes are allowed for. An entry in equipped means an
    // item came out, and the 12,000 SP charge is checked along with it; otherwise there must be
    // one gun more than before.
    if (after.get("record").get("equipped").size() == 1) {
        EXPECT_EQ(after.get("sp").as_uint64(), before.get("sp").as_uint64() - 12000);
        EXPECT_EQ(after.get("record").get("items").size(), 1u);
    } else {
        EXPECT_EQ(after.get("record").get("weapons").size(), guns + 1) << crate.body;
    }
}

}  // namespace
