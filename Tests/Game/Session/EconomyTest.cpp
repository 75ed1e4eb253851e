// The economy seen from all three sides at once: a real Session buys, sends, mends, sells, turns and opens; the game
// server settles its sales and sends the player's profile and inventory again; the account service keeps the account.
// Every step is checked in the Session's view, in what the server sent, and in the service's stored account.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Packs/Pack.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Server/Shop/ShopDesk.h"
#include "Tests/Game/Session/SessionRig.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace {

using brn::ShopKind;
using brn::proto::AccountField;
using eng::json::object;

// Offers give their length in days, while time left and the stored "exp" are in seconds, so a
// 7-day offer is compared as 7 * 86,400 = 604,800.
constexpr uint32_t day = 24 * 3600;
// Seconds that may pass between a purchase and the look at what is left of it.
constexpr uint32_t slack = 120;

// Gives the position of the first offer that is for good (days == 0), or with for_good false the
// first that runs out. Buying and gift sending take this position, so it means something only for
// the sale it came from. When nothing fits, the test is marked as failed but goes on with offer 0,
// so later failures may come from this one.
uint8_t offer_index(const brn::SaleInfo& sale, bool for_good) {
    for (size_t i = 0; i < sale.offers.size(); ++i) {
        if ((sale.offers[i].days == 0) == for_good) return static_cast<uint8_t>(i);
    }
    ADD_FAILURE() << "no such offer";
    return 0;
}

// Googletest builds a fresh fixture for each test, so accounts and balances start anew every time.
// Ann joins the server and is the player under test. Sam only signs in: his staff edits go by
// account id and need no place on the server.
class SessionEconomy : public ::testing::Test {
protected:
    // A constructor cannot hold ASSERT_ checks, because they return from the function, so these
    // are EXPECT_ and a failed set-up still runs the test body. The last wait matters: the tests
    // read the profile's SP and loadout straight away.
    SessionEconomy() {
        ann = test::signed_in(plas, "ann_1", "Ann");
        sam = test::signed_in(plas, "sam_9", "Sam");
        test::make_game_master(plas, "sam_9");
        EXPECT_TRUE(test::join(*ann, server)) << ann->events.error_text;
        EXPECT_TRUE(test::run_until(*ann, [&] { return ann->joined.has_profile; }));
    }

    // The account as the service keeps it.
    eng::json::Value stored(const brn::Session& who) { return test::kept_account(plas, who.account.account_id); }

    // A weapon the account does not hold comes back as a null value, which the tests use to show
    // that a sale, a revocation or a refused purchase left nothing behind.
    eng::json::Value stored_weapon(const brn::Session& who, const char* code) {
        return stored(who).get("record").get("weapons").get(code);
    }

    // A staff edit of the player's account, as the staff editor makes it.
    void edit(const brn::Session& who, AccountField field, uint32_t value, const std::string& text = {}) {
        // Old results are cleared first, so the wait below ends on the answer to this edit and
        // front() is that answer. The ASSERT_ checks leave only this helper: after a failed edit
        // the test is marked as failed, but its caller goes on. Success here means the service
        // took the edit; callers still wait until the player's own view shows it.
        sam->events.staff_results.clear();
        sam->staff.global_staff_edit(std::to_string(who.account.account_id), field, value, text);
        ASSERT_TRUE(test::run_until(*sam, [&] { return !sam->events.staff_results.empty(); }));
        ASSERT_TRUE(sam->events.staff_results.front().ok) << sam->events.staff_results.front().text;
    }

    // The Session, the server's profile and the service agree on the SP.
    void expect_sp(brn::Session& who, uint32_t sp) {
        // The Session's account and the server's profile are two separate copies that may change
        // at different moments, so the wait asks for both at once. A check of one after the other
        // arrives could catch the second still on its old value.
        EXPECT_TRUE(test::run_until(who, [&] { return who.account.sp == sp && who.joined.profile.sp == sp; }))
            << "the Session holds " << who.account.sp << " SP, the server said " << who.joined.profile.sp << ", not "
            << sp;
        // The stored account is read once, without waiting, after both views have had their chance
        // to settle.
        EXPECT_EQ(stored(who).get("sp").as_uint64(), sp);
    }

    // Waits for one of the Session's event queues to fill, then takes the oldest entry off it, so
    // the next call sees the next answer. If the wait ends with nothing, a default Result is
    // returned, and front() is not called on an empty deque.
    template <class Result>
    Result next_result(brn::Session& who, std::deque<Result>& queue) {
        EXPECT_TRUE(test::run_until(who, [&] { return !queue.empty(); }));
        if (queue.empty()) return {};
        Result result = std::move(queue.front());
        queue.pop_front();
        return result;
    }
    brn::proto::ShopResult shop_result(brn::Session& who) { return next_result(who, who.events.shop_results); }
    // Mending, selling, buying coins or horror items and opening gifts all answer through this one
    // queue. Each answer has to be taken before the next request is judged, or the checks would
    // look at the wrong one.
    brn::proto::ServiceResult service_result(brn::Session& who) { return next_result(who, who.events.sell_results); }
    brn::proto::CapsuleResult capsule_result(brn::Session& who) { return next_result(who, who.events.capsule_results); }

    // The result is in seconds, counted from the present clock, or the marker kept_for_good for a
    // weapon that never runs out. Compare the marker exactly and real lengths with slack.
    uint32_t time_left(brn::Session& who, uint16_t weapon) {
        return who.inventory.weapon_time_left(weapon, eng::now_seconds());
    }

    // The order of these members matters. They are built from the top down and destroyed from the
    // bottom up, so the service exists before the server that is given it, and the Sessions are
    // gone before the server and the service they talk to.
    test::LocalService plas;
    test::LocalServer server{plas, 77};
    std::unique_ptr<brn::Session> ann;
    std::unique_ptr<brn::Session> sam;  // staff
    // Bound once for the whole test. The code A013 must be in the weapon table, since the pointer
    // is followed at once.
    const brn::WeaponDef& ak = *brn::weapon_by_code("A013");
};

// One weapon goes through a whole life: rented, rented again, bought, refused, worn and mended.
// The local sp is the expected balance, lowered by hand after each paid step, so a wrong charge
// shows at the step that made it.
TEST_F(SessionEconomy, RentingAgainAddsDaysBuyingMakesItForGoodAndMendingCostsWhatTheSessionSaid) {
    const brn::SaleInfo sale = ann->shop.sale_of(ShopKind::weapon, ak.id);
    ASSERT_TRUE(sale.on_sale);
    const uint8_t rent = offer_index(sale, false);
    const uint8_t keep = offer_index(sale, true);
    const uint32_t rent_days = sale.offers[rent].days;
    uint32_t sp = ann->account.sp;
    // The balance has to cover the two rentals and the purchase for good below, or a later refusal
    // would look like a fault in the shop.
    ASSERT_GT(sp, 2 * sale.offers[rent].price + sale.offers[keep].price);

    ann->shop.buy(ShopKind::weapon, ak.id, rent);
    brn::proto::ShopResult result = shop_result(*ann);
    EXPECT_TRUE(result.ok) << result.text;
    EXPECT_EQ(result.text, "Bought " + ak.display_name + " for " + std::to_string(rent_days) + " days.");
    sp -= sale.offers[rent].price;
    expect_sp(*ann, sp);
    // The shop's answer and the new inventory are separate news, so ownership is waited for and
    // not read straight after the answer.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->inventory.owns_weapon(ak.id); }));
    EXPECT_NEAR(time_left(*ann, ak.id), rent_days * day, slack);
    // The service stores the moment the rental ends, not its length, so the rental is added to the
    // service's own clock. For 7 days that is now + 604,800.
    EXPECT_NEAR(stored_weapon(*ann, "A013").get("exp").as_uint64(), plas.service().now() + rent_days * day, slack);

    // Renting again adds to what is left.
    ann->shop.buy(ShopKind::weapon, ak.id, rent);
    EXPECT_TRUE(shop_result(*ann).ok);
    sp -= sale.offers[rent].price;
    expect_sp(*ann, sp);
    // Owning the weapon would prove nothing here, since the first rental already does that. The
    // limit is one the first rental cannot reach: with 7 days, more than 604,800 + 120 seconds are
    // left only once the second rental has been added.
    ASSERT_TRUE(test::run_until(*ann, [&] { return time_left(*ann, ak.id) > rent_days * day + slack; }));
    EXPECT_NEAR(time_left(*ann, ak.id), 2 * rent_days * day, slack);
    EXPECT_NEAR(stored_weapon(*ann, "A013").get("exp").as_uint64(), plas.service().now() + 2 * rent_days * day, slack);

    ann->shop.buy(ShopKind::weapon, ak.id, keep);
    result = shop_result(*ann);
    EXPECT_EQ(result.text, "Bought " + ak.display_name + " for good.");
    sp -= sale.offers[keep].price;
    expect_sp(*ann, sp);
    ASSERT_TRUE(test::run_until(*ann, [&] { return time_left(*ann, ak.id) == brn::proto::kept_for_good; }));
    // The same fact has two forms: the inventory shows kept_for_good, while the service stores an
    // end of 0. Neither depends on the clock, so both are compared exactly.
    EXPECT_EQ(stored_weapon(*ann, "A013").get("exp").as_uint64(), 0u);

    // What he has for good cannot be bought again, and the refusal costs nothing.
    ann->shop.buy(ShopKind::weapon, ak.id, keep);
    result = shop_result(*ann);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "You own that for good already.");
    expect_sp(*ann, sp);

    // Worn by use, it is mended for what the Session showed, to full condition everywhere.
    edit(*ann, AccountField::durability, 40, "A013");
    // The price of mending follows the condition the Session holds. Asked before the edit arrives,
    // it would be the price for an unworn weapon, which the end of this test shows to be 0.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->inventory.weapon_condition(ak.id) == 40; }));
    // The price is taken before the mending, because afterwards it drops to 0 and could no longer
    // be compared with what was charged.
    const uint32_t cost = ann->shop.repair_cost(ak.id);
    ASSERT_GT(cost, 0u);
    ann->shop.repair_weapon(ak.id);
    brn::proto::ServiceResult mended = service_result(*ann);
    EXPECT_TRUE(mended.ok) << mended.text;
    EXPECT_EQ(mended.op, brn::proto::RequestOp::repair);
    EXPECT_EQ(mended.weapon, ak.id);
    sp -= cost;
    expect_sp(*ann, sp);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->inventory.weapon_condition(ak.id) == 100; }));
    EXPECT_EQ(stored_weapon(*ann, "A013").get("dur").as_uint64(), 100u);
    EXPECT_EQ(ann->shop.repair_cost(ak.id), 0u);

    // At full condition the request is still sent, and it comes back refused with its own text and
    // no charge.
    ann->shop.repair_weapon(ak.id);
    mended = service_result(*ann);
    EXPECT_FALSE(mended.ok);
    EXPECT_EQ(mended.text, "The " + ak.display_name + " needs no mending.");
    expect_sp(*ann, sp);
}

// Each kind of thing, bought through the server, is held the same way by the Session, the server and the service.
TEST_F(SessionEconomy, EachKindOfThingBoughtShowsTheSameEverywhere) {
    // Finds the first part that passes the given test, or gives 0 when none does. The cases below
    // therefore follow the parts table and name no fixed ids.
    const auto first_part = [](auto fits) {
        const auto part = std::ranges::find_if(brn::base_parts(), fits);
        return part == brn::base_parts().end() ? uint16_t{0} : part->id;
    };
    // Only a force with a price will do: joining one that costs nothing could not show that the SP
    // are taken.
    const auto priced_force =
        std::ranges::find_if(brn::base_forces(), [](const brn::ForceDef& f) { return f.price > 0; });
    // This has to come before the table of cases, which follows the iterator to read the id.
    ASSERT_NE(priced_force, brn::base_forces().end());
    struct Case {
        const char* what;
        ShopKind kind;
        uint16_t id;
        const char* list;  // of the stored record
    };
    const Case cases[] = {
        {"a force", ShopKind::force, priced_force->id, "forces"},
        {"a worn part", ShopKind::item, first_part([](const brn::PartDef& p) { return p.kind == brn::PartKind::worn; }),
         "items"},
        {"a boost", ShopKind::item, first_part([](const brn::PartDef& p) { return p.is_boost(); }), "items"},
        {"a one-use item", ShopKind::item, first_part([](const brn::PartDef& p) { return p.is_one_use(); }), "items"},
        {"a spray", ShopKind::spray, brn::sprays().front().id, "sprays"},
    };
    uint32_t sp = ann->account.sp;
    for (const Case& c : cases) {
        const brn::SaleInfo sale = ann->shop.sale_of(c.kind, c.id);
        ASSERT_TRUE(sale.on_sale) << c.what;
        // The offer read here and the 0 passed to buy are the same one: the first of the sale.
        // Price, text and time left are all judged by it.
        const brn::Offer offer = sale.offers.front();
        ann->shop.buy(c.kind, c.id, 0);
        const brn::proto::ShopResult bought = shop_result(*ann);
        EXPECT_TRUE(bought.ok) << c.what << ": " << bought.text;
        EXPECT_EQ(bought.text, std::string(c.kind == ShopKind::force ? "Joined " : "Bought ") +
                                   brn::item_display_name(c.kind, c.id) +
                                   brns::sale_period_text(c.kind, c.id, offer.days) + ".")
            << c.what;
        sp -= offer.price;
        expect_sp(*ann, sp);

        // A one-use item is limited by its uses and not by time, so it is expected to stay for
        // good even if its offer names a number of days. A timed offer of 7 days for anything else
        // gives 604,800 seconds.
        const bool one_use = c.kind == ShopKind::item && brn::part_def(c.id)->is_one_use();
        const uint32_t expected = offer.days == 0 || one_use ? brn::proto::kept_for_good : offer.days * day;
        // Each kind has its own question in the inventory, and forces take an 8-bit id, hence the
        // cast. The default branch stands for sprays, the one other kind in the table. The clock
        // is read on each call, so the lambda can be used inside a wait.
        const auto left = [&] {
            const double now = eng::now_seconds();
            switch (c.kind) {
                case ShopKind::force: return ann->inventory.force_time_left(static_cast<uint8_t>(c.id), now);
                case ShopKind::item: return ann->inventory.item_time_left(c.id, now);
                default: return ann->inventory.spray_time_left(c.id, now);
            }
        };
        // Zero means that nothing is held yet. Any other value, the marker for good included, ends
        // the wait, and the exact amount is judged on the next line.
        EXPECT_TRUE(test::run_until(*ann, [&] { return left() != 0; })) << c.what;
        EXPECT_NEAR(left(), expected, slack) << c.what;
        // The account is kept in a local of its own because list and held below are references
        // into it; they would dangle if it were a temporary.
        const eng::json::Value account = stored(*ann);
        const eng::json::Value& list = account.get("record").get(c.list);
        // The record keeps forces and the rest in different shapes. Forces are an object with the
        // id as key and the end time as value, so force 3 is found under "3". Items and sprays are
        // lists of entries, searched by their "id", with the end time in "exp".
        const eng::json::Value& held = c.kind == ShopKind::force
                                           ? list.get(std::to_string(c.id))
                                           : *std::ranges::find_if(list.items, [&](const eng::json::Value& entry) {
                                                 return entry.get("id").as_uint64() == c.id;
                                             });
        const uint64_t expires = c.kind == ShopKind::force ? held.as_uint64() : held.get("exp").as_uint64();
        // For good is stored as 0, so the marker has to be turned into 0 before comparing; a timed
        // purchase is compared with the service's clock plus its length.
        EXPECT_NEAR(expires, expected == brn::proto::kept_for_good ? 0 : plas.service().now() + expected, slack)
            << c.what;
        if (one_use) {
            EXPECT_EQ(held.get("uses").as_uint64(), 1u);
            EXPECT_EQ(ann->inventory.find_item(c.id)->uses, 1u);
        }
    }
    // A bought spray is the one he carries.
    EXPECT_TRUE(test::run_until(*ann, [&] { return ann->inventory.held.spray == brn::sprays().front().id; }));
    EXPECT_EQ(stored(*ann).get("record").get("spray").as_uint64(), brn::sprays().front().id);
}

// The issued rifle can be taken away by staff, rented back and bought for good; it is never sold.
TEST_F(SessionEconomy, TheIssuedRifleCanBeRevokedRentedAndBoughtButNotSold) {
    const uint16_t rifle = ann->joined.profile.loadout[0];
    // The code is copied into a string because it is used again after the revocation, both as the
    // edit's text and as the key into the stored record.
    const std::string code = brn::weapon_def(rifle)->code;
    edit(*ann, AccountField::revoke_weapon, 0, code);
    // The loss has to reach the Session before anything is bought: while the rifle is still held
    // for good, buying it is refused.
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->inventory.owns_weapon(rifle); }));
    EXPECT_TRUE(stored_weapon(*ann, code.c_str()).is_null());

    const brn::SaleInfo sale = ann->shop.sale_of(ShopKind::weapon, rifle);
    ASSERT_TRUE(sale.on_sale);
    // The rental has to come first. Once the weapon is held for good another purchase is refused,
    // so the other order would fail at its second step.
    for (const bool for_good : {false, true}) {
        ann->shop.buy(ShopKind::weapon, rifle, offer_index(sale, for_good));
        const brn::proto::ShopResult bought = shop_result(*ann);
        EXPECT_TRUE(bought.ok) << bought.text;
    }
    ASSERT_TRUE(test::run_until(*ann, [&] { return time_left(*ann, rifle) == brn::proto::kept_for_good; }));
    EXPECT_EQ(stored_weapon(*ann, code.c_str()).get("exp").as_uint64(), 0u);
    // By now he has paid for the rifle and holds it for good, and the sale is still refused: the
    // rule goes by which weapon it is, not by how he came to hold it.
    ann->shop.sell(ShopKind::weapon, rifle);
    const brn::proto::ServiceResult refused = service_result(*ann);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "Issued weapons cannot be sold.");
    EXPECT_TRUE(ann->inventory.owns_weapon(rifle));
}

// The refusals come from three causes: something not on sale, too few SP and a full limit. After
// them the weapon, the coins and the SP are looked up in the Session and in the stored account,
// because a refusal that still charged or gave something would show there.
TEST_F(SessionEconomy, APurchaseThePlayerCannotMakeChangesNothingAnywhere) {
    const brn::SaleInfo sale = ann->shop.sale_of(ShopKind::weapon, ak.id);
    const uint8_t keep = offer_index(sale, true);

    // Nothing by that id is sold: the Session says so itself.
    ann->shop.buy(ShopKind::weapon, 0x7FF0, 0);
    // The count of offers is the first position past the end: with 3 offers, 0 to 2 can be bought
    // and 3 cannot.
    ann->shop.buy(ShopKind::weapon, ak.id, static_cast<uint8_t>(sale.offers.size()));
    for (int i = 0; i < 2; ++i) {
        const brn::proto::ShopResult refused = shop_result(*ann);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.text, "That is not for sale.");
    }

    // One SP short is the closest a refusal can be: at a price of 9,000 he is left with 8,999. It
    // would catch a comparison that is off by one.
    edit(*ann, AccountField::sp, sale.offers[keep].price - 1);
    // The purchase goes through the server, so the server's profile has to show the lowered
    // balance before he tries to buy.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.profile.sp == sale.offers[keep].price - 1; }));
    ann->shop.buy(ShopKind::weapon, ak.id, keep);
    brn::proto::ShopResult refused = shop_result(*ann);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "You do not have enough SP.");
    // This refusal depends on prices: 99 coins have to cost more than the balance left above,
    // which is one SP below the weapon's price.
    ann->shop.buy_coins(99);
    const brn::proto::ServiceResult coins = service_result(*ann);
    EXPECT_FALSE(coins.ok);
    EXPECT_EQ(coins.text, "You do not have enough SP.");
    expect_sp(*ann, sale.offers[keep].price - 1);
    EXPECT_FALSE(ann->inventory.owns_weapon(ak.id));
    EXPECT_TRUE(stored_weapon(*ann, "A013").is_null());
    EXPECT_EQ(stored(*ann).get("coins").as_uint64(), 0u);
    EXPECT_EQ(ann->inventory.held.coins, 0u);

    // A soldier carries at most 99 of each horror item: the one too many is refused, and the 99 stay.
    edit(*ann, AccountField::sp, 10'000'000);
    const auto rebirth = brn::HorrorItemType::rebirth;
    // The first purchase fills the limit exactly and has to succeed; one more would make 100. Only
    // the first is paid for, so at a price of 100 each the balance would end at 10,000,000 - 9,900
    // = 9,990,100.
    ann->shop.buy_horror(rebirth, 99);
    EXPECT_TRUE(service_result(*ann).ok);
    ann->shop.buy_horror(rebirth, 1);
    const brn::proto::ServiceResult full = service_result(*ann);
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.text, "A soldier carries at most 99 of each.");
    // The first place in the list belongs to this item, both in the inventory and in the stored
    // "horror" list.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->inventory.held.horror_items[0] == 99; }));
    EXPECT_EQ(stored(*ann).get("record").get("horror").at(0).as_uint64(), 99u);
    expect_sp(*ann, 10'000'000 - 99 * brn::horror_item(rebirth).price);
}

TEST_F(SessionEconomy, SellingPaysExactlyTheSessionsPriceAndOnlyForWhatMayBeSold) {
    const brn::WeaponDef& rented = *brn::weapon_by_code("A014");
    // The number sent with a granted weapon is its length in days: 0 gives it for good, 7 rents it
    // for a week. The test needs one of each, because only the one held for good may be sold.
    edit(*ann, AccountField::grant_weapon, 0, "A013");
    edit(*ann, AccountField::durability, 55, "A013");
    edit(*ann, AccountField::grant_weapon, 7, "A014");
    ASSERT_TRUE(test::run_until(
        *ann, [&] { return ann->inventory.weapon_condition(ak.id) == 55 && ann->inventory.owns_weapon(rented.id); }));
    uint32_t sp = ann->account.sp;
    // The price is read while he still holds the weapon at condition 55, and it is the figure the
    // sale has to match to the last SP.
    const uint32_t price = ann->shop.sell_price(ShopKind::weapon, ak.id);
    ASSERT_GT(price, 0u);
    // The rented weapon has a sell price too, although its sale is refused below. A price above 0
    // therefore does not mean that the thing can be sold.
    ASSERT_LT(price, ann->shop.sell_price(ShopKind::weapon, rented.id));  // worn, it brings less

    ann->shop.sell(ShopKind::weapon, ak.id);
    const brn::proto::ServiceResult sold = service_result(*ann);
    EXPECT_TRUE(sold.ok) << sold.text;
    EXPECT_EQ(sold.op, brn::proto::RequestOp::sell);
    EXPECT_EQ(sold.weapon, ak.id);
    EXPECT_EQ(sold.text, "Sold for " + eng::group_digits(price) + " SP.");
    sp += price;
    expect_sp(*ann, sp);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->inventory.owns_weapon(ak.id); }));
    EXPECT_TRUE(stored_weapon(*ann, "A013").is_null());

    struct Refusal {
        uint16_t weapon;
        const char* text;
    };
    // The order of the test matters for the second row: "You do not own that." fits only because
    // that weapon was sold just above.
    const Refusal refusals[] = {
        {rented.id, "A rented thing cannot be sold."},
        {ak.id, "You do not own that."},
        {ann->joined.profile.loadout[0], "Issued weapons cannot be sold."},
    };
    for (const Refusal& refusal : refusals) {
        ann->shop.sell(ShopKind::weapon, refusal.weapon);
        const brn::proto::ServiceResult refused = service_result(*ann);
        EXPECT_FALSE(refused.ok) << refusal.text;
        EXPECT_EQ(refused.text, refusal.text);
    }
    expect_sp(*ann, sp);
    EXPECT_TRUE(ann->inventory.owns_weapon(rented.id));
}

// Sending takes three steps that can each go wrong: the sender's rank, the receiver's name and the
// payment. Two gifts then get through, one that Bob can use and one that he holds for good
// already.
TEST_F(SessionEconomy, AGiftIsPaidBySenderAndOpenedByTheReceiverOrComesAsSp) {
    std::unique_ptr<brn::Session> bob = test::signed_in(plas, "bob_2", "Bob");
    ASSERT_TRUE(test::join(*bob, server)) << bob->events.error_text;
    // It runs Sam as well as Ann and Bob. A Session takes in its news while it is being run, so
    // waiting on Ann alone would leave Bob's gift and notice unseen.
    const auto both = [&](auto done) { return test::run_until({ann.get(), bob.get(), sam.get()}, done); };
    const brn::SaleInfo sale = ann->shop.sale_of(ShopKind::weapon, ak.id);
    const uint8_t rent = offer_index(sale, false);
    // The price of a gift is worked out from the offer's price by the shop's settings, so it must
    // not be taken to equal what the buyer would pay for himself.
    const uint32_t gift_price = ann->shop.shop_config().gift_price(sale.offers[rent].price);

    ann->shop.send_gift(ShopKind::weapon, ak.id, rent, "Bob");
    brn::proto::ShopResult refused = shop_result(*ann);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "Sending gifts takes rank 15.");

    edit(*ann, AccountField::rank, 15);
    // A new account has no xp, so the first xp in the server's profile shows that the raised rank
    // has arrived there. Sent earlier, the gift could be refused for rank once more.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.profile.xp > 0; }));
    uint32_t sp = ann->account.sp;
    ann->shop.send_gift(ShopKind::weapon, ak.id, rent, "Nobody");
    refused = shop_result(*ann);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "There is no such soldier to send it to.");

    ann->shop.send_gift(ShopKind::weapon, ak.id, rent, "Bob");
    const brn::proto::ShopResult sent = shop_result(*ann);
    EXPECT_TRUE(sent.ok) << sent.text;
    EXPECT_EQ(sent.text, "You've successfully sent the gift: " + ak.display_name + " to Bob.");
    // One gift price is taken off after three tries, so this also shows that the two refused ones
    // cost nothing.
    sp -= gift_price;
    expect_sp(*ann, sp);

    // Bob is told, and the gift waits in his inventory until he opens it.
    ASSERT_TRUE(both([&] { return !bob->inventory.held.gifts.empty(); }));
    // The gift is copied, because opening it empties the list it came from and its id and item are
    // needed until then.
    const brn::proto::Gift gift = bob->inventory.held.gifts.front();
    EXPECT_EQ(gift.item, ak.id);
    EXPECT_EQ(gift.from, "Ann");
    ASSERT_TRUE(both([&] {
        return std::ranges::any_of(bob->events.notices, [](const brn::proto::Notice& notice) {
            return notice.text.starts_with("Ann sent you a gift: ");
        });
    }));
    EXPECT_FALSE(bob->inventory.owns_weapon(ak.id));
    // Bob's balance is noted before he opens the gift, to show that opening an ordinary gift
    // neither costs nor pays him anything.
    const uint32_t bob_sp = bob->account.sp;
    bob->shop.open_gift(gift.id);
    const brn::proto::ServiceResult opened = service_result(*bob);
    EXPECT_TRUE(opened.ok) << opened.text;
    EXPECT_EQ(opened.weapon, ak.id);
    // Both changes are waited for together: the weapon has come and the gift is gone. A gift that
    // stayed in the list could be opened twice.
    ASSERT_TRUE(both([&] { return bob->inventory.owns_weapon(ak.id) && bob->inventory.held.gifts.empty(); }));
    EXPECT_NEAR(time_left(*bob, ak.id), sale.offers[rent].days * day, slack);
    EXPECT_FALSE(stored_weapon(*bob, "A013").is_null());
    EXPECT_TRUE(stored(*bob).get("record").get("gifts").items.empty());
    expect_sp(*bob, bob_sp);

    // What he has for good already comes as the SP that was paid for it.
    const uint16_t issued = bob->joined.profile.loadout[0];
    const brn::SaleInfo issued_sale = ann->shop.sale_of(ShopKind::weapon, issued);
    ASSERT_TRUE(issued_sale.on_sale);
    const uint8_t issued_rent = offer_index(issued_sale, false);
    const uint32_t issued_price = ann->shop.shop_config().gift_price(issued_sale.offers[issued_rent].price);
    ann->shop.send_gift(ShopKind::weapon, issued, issued_rent, "Bob");
    EXPECT_TRUE(shop_result(*ann).ok);
    expect_sp(*ann, sp - issued_price);
    ASSERT_TRUE(both([&] { return !bob->inventory.held.gifts.empty(); }));
    bob->shop.open_gift(bob->inventory.held.gifts.front().id);
    const brn::proto::ServiceResult as_sp = service_result(*bob);
    EXPECT_TRUE(as_sp.ok);
    // Only the part with the amount is looked for, so the words around it may change without
    // breaking the test.
    EXPECT_NE(as_sp.text.find("the gift came as " + eng::group_digits(issued_price) + " SP"), std::string::npos)
        << as_sp.text;
    // Bob receives the gift's price, not the price of the offer behind it. If the offer cost 1,000
    // and the gift 1,100, he would get 1,100.
    expect_sp(*bob, bob_sp + issued_price);
    // The rental sent to him leaves the issued weapon as it was: still for good, not cut down to
    // the gift's days.
    EXPECT_EQ(time_left(*bob, issued), brn::proto::kept_for_good);
}

TEST_F(SessionEconomy, CoinsTurnACapsuleAndABoxOpensForWhatItHolds) {
    // Draws are random unless the roll is fixed, and it has to be fixed before the first turn.
    // With it set, the prize at the front of the machine's list is the one to expect.
    test::ask_service(plas, brn::PlasCall::dev_settings,
                      object({{"dev_shop_roll", 0}}));  // the first prize of every draw
    uint32_t sp = ann->account.sp;
    ann->shop.refresh_pl_shop();
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->shop.pl_shop.has_value(); }));
    const brn::PrizeBox* machine = ann->shop.find_capsule(1);
    ASSERT_NE(machine, nullptr);
    const brn::Prize first = machine->prizes.front();
    // The checks below look for a weapon in the inventory and in the record, so the test stops
    // here if the first prize is of another kind.
    ASSERT_EQ(first.kind, brn::PrizeKind::weapon);

    ann->shop.turn_capsule(machine->id);
    brn::proto::CapsuleResult turned = capsule_result(*ann);
    EXPECT_FALSE(turned.ok);
    EXPECT_EQ(turned.text, "You do not have enough capsule coins.");

    ann->shop.buy_coins(machine->coins);
    EXPECT_TRUE(service_result(*ann).ok);
    // Coins are paid for in SP at the shop's coin price: 3 coins at 500 would take 1,500. The turn
    // itself is paid in coins alone, which is why sp is checked again unchanged after it.
    sp -= machine->coins * ann->shop.pl_shop->coin_price;
    expect_sp(*ann, sp);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->inventory.held.coins == machine->coins; }));
    // The coins are held in two places in the Session, the inventory and the account, and both
    // have to follow the purchase and the turn.
    EXPECT_EQ(ann->account.coins, machine->coins);

    ann->shop.turn_capsule(machine->id);
    turned = capsule_result(*ann);
    EXPECT_TRUE(turned.ok) << turned.text;
    EXPECT_EQ(turned.item, machine->id);
    EXPECT_EQ(turned.prize.item, first.item);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->inventory.owns_weapon(first.item); }));
    EXPECT_EQ(ann->inventory.held.coins, 0u);
    EXPECT_EQ(ann->account.coins, 0u);
    EXPECT_EQ(stored(*ann).get("coins").as_uint64(), 0u);
    EXPECT_EQ(time_left(*ann, first.item), brn::proto::kept_for_good);
    EXPECT_EQ(stored_weapon(*ann, brn::weapon_def(first.item)->code.c_str()).get("exp").as_uint64(), 0u);
    expect_sp(*ann, sp);

    // A box from the rewards: the staff give one, and what comes out of it is paid everywhere.
    constexpr uint8_t box = 4;
    // He opens a box before he has one, so the refusal is seen first. The result is a single value
    // and not a queue, which is why it has to be reset before the second try.
    ann->rewards.open_box(box);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->rewards.box_result.has_value(); }));
    EXPECT_FALSE(ann->rewards.box_result->ok);
    EXPECT_EQ(ann->rewards.box_result->text, "You hold no such box.");
    edit(*ann, AccountField::grant_box, box);
    // The rewards are asked for after the staff's gift, and the count of 1 is waited for, so the
    // box is known to be there before it is opened.
    ann->rewards.request_rewards();
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->rewards.rewards && ann->rewards.rewards->boxes[box] == 1; }));
    // Without this reset the wait below would end at once on the earlier refusal.
    ann->rewards.box_result.reset();
    ann->rewards.open_box(box);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->rewards.box_result.has_value(); }));
    const brn::proto::BoxOpened found = *ann->rewards.box_result;
    EXPECT_TRUE(found.ok) << found.text;
    EXPECT_EQ(found.box, box);
    // The amount is added to the SP below, which is right only for a prize of this kind, so any
    // other stops the test.
    ASSERT_EQ(found.kind, brn::RewardKind::sp);
    EXPECT_GT(found.amount, 0u);
    EXPECT_EQ(found.text, eng::group_digits(found.amount) + " SP");  // the window puts "You got " before it
    expect_sp(*ann, sp + found.amount);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->rewards.rewards->boxes[box] == 0; }));
    EXPECT_EQ(stored(*ann).get("record").get("boxes").at(box).as_uint64(), 0u);
}

// A server may sell the game's own things dearer than the makers do; what the makers' service pays for them back, and
// charges to mend them, stays the makers' own, and the Session shows those figures.
TEST(SessionServerPrices, SellingAndMendingGoByTheMakersPricesOnADearerServer) {
    // The fixture is not used here, because its server is already running by the time a test body
    // starts, and this one needs its own shop file from the beginning.
    const brn::WeaponDef& ak = *brn::weapon_by_code("A013");
    const test::TempFolder folder;
    // The last number of the offer line is its price. If the makers ask 5,000, this server asks
    // 15,000, a gap wide enough to show which of the two prices a later figure was worked out
    // from.
    ASSERT_TRUE(eng::write_text_file(folder / "shop.cfg",
                                     eng::stringf("[entry]\nware = weapon A013\noffer = 0 %u\n", ak.price * 3)));
    test::LocalService plas;
    test::LocalServer dearer(plas, 77, 1, {},
                             [&](brns::ServerOptions& options) { options.shop_file = folder / "shop.cfg"; });
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    std::unique_ptr<brn::Session> sam = test::signed_in(plas, "sam_9", "Sam");
    test::make_game_master(plas, "sam_9");
    ASSERT_TRUE(test::join(*ann, dearer)) << ann->events.error_text;
    // The server's shop arrives after the join. The check that follows proves the dearer price is
    // in force; without it the test could pass while comparing the makers' prices with themselves.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->shop.server_shop.has_value(); }));
    ASSERT_EQ(ann->shop.sale_of(ShopKind::weapon, ak.id).offers.back().price, ak.price * 3);
    const std::string account = std::to_string(ann->account.account_id);
    sam->staff.global_staff_edit(account, AccountField::grant_weapon, 0, "A013");
    sam->staff.global_staff_edit(account, AccountField::durability, 60, "A013");
    // Sam is run along with Ann so that his two edits are carried out. The condition of 60 can
    // only show on a weapon she has, so it stands for both of them.
    ASSERT_TRUE(test::run_until({ann.get(), sam.get()}, [&] { return ann->inventory.weapon_condition(ak.id) == 60; }));

    const uint32_t cost = ann->shop.repair_cost(ak.id);
    uint32_t sp = ann->joined.profile.sp;
    ann->shop.repair_weapon(ak.id);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.sell_results.empty(); }));
    EXPECT_TRUE(ann->events.sell_results.front().ok) << ann->events.sell_results.front().text;
    // The queue is emptied here so that the front entry after the sale is the sale's own answer.
    ann->events.sell_results.clear();
    sp -= cost;
    // The message works out what was really taken. By now sp has the cost off already, so adding
    // it back gives the old balance: from 5,000 with a cost of 300, a profile at 4,100 reads 4,700
    // + 300 - 4,100 = 900.
    EXPECT_TRUE(test::run_until(*ann, [&] { return ann->joined.profile.sp == sp; }))
        << "mending showed " << cost << " and took " << (sp + cost - ann->joined.profile.sp);

    // The price is asked for after the mending, so it is that of the weapon as mended and not the
    // one at condition 60.
    const uint32_t price = ann->shop.sell_price(ShopKind::weapon, ak.id);
    ann->shop.sell(ShopKind::weapon, ak.id);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.sell_results.empty(); }));
    EXPECT_EQ(ann->events.sell_results.front().text, "Sold for " + eng::group_digits(price) + " SP.");
    sp += price;
    EXPECT_TRUE(test::run_until(*ann, [&] { return ann->joined.profile.sp == sp; }));
}

// An official server's staff set the makers' own shop: its duffle bags are then sold by the service, at most 99 of
// each to a soldier, and each opens once for what it holds.
TEST(SessionMakersShop, DuffleBagsFromAnOfficialServersShopAreBoughtAndOpened) {
    test::LocalService plas;
    test::LocalServer official(plas, 77, 2);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // Ann plays both parts here: she is made staff before she joins, because she saves the shop
    // herself further down.
    test::make_game_master(plas, "ann_1");
    test::ask_service(plas, brn::PlasCall::dev_settings, object({{"dev_shop_roll", 0}}));
    // A second client of the service, apart from the Session. It asks the service directly what
    // shop it holds, so the wait below does not depend on what Ann's Session has been told.
    brn::PlasClient asker;
    asker.set_base(plas.url());
    ASSERT_TRUE(test::join(*ann, official)) << ann->events.error_text;
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.has_profile && ann->shop.server_shop; }));

    // The rest of the test rests on this: on any other server the saved shop would not become the
    // makers' own.
    ASSERT_TRUE(ann->joined.on_official_server());
    // The settings are copied from the current shop and only the bags are replaced, so everything
    // else is saved as it stood.
    brn::ShopConfig config = ann->shop.shop_config();
    // One prize whose lowest and highest amounts are both 700 leaves nothing to chance: each
    // opened bag pays 700 SP.
    config.bags = {{.id = 1,
                    .name = "Range Bag",
                    .listed = true,
                    .prizes = {{.kind = brn::PrizeKind::sp, .item = 0, .days = 0, .lo = 700, .hi = 700, .weight = 1}},
                    .price = 100}};
    ann->shop.save_shop_config(config);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.staff_results.empty(); }));
    EXPECT_TRUE(ann->events.staff_results.front().ok) << ann->events.staff_results.front().text;
    // The server hands the shop on to the service on its own time.
    asker.token = ann->plas.token;
    ASSERT_TRUE(test::wait_until([&] {
        bool has_bag = false;
        // The reply writes to has_bag by reference, so drain has to run before the lambda returns;
        // a later reply would write to a variable that is gone. If no reply comes in time, has_bag
        // stays false and the wait tries again.
        asker.get(brn::PlasCall::pl_shop,
                  [&](const brn::PlReply& reply) { has_bag = !reply.json.get("config").get("bags").items.empty(); });
        asker.drain(30);
        return has_bag;
    }));
    // The Session fetches the makers' shop only after the service is known to have the bag;
    // fetched sooner, it could be the shop without it.
    ann->shop.refresh_pl_shop();
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->shop.pl_shop.has_value(); }));
    ASSERT_NE(ann->shop.find_bag(1), nullptr);

    uint32_t sp = ann->account.sp;
    // The first purchase reaches the limit of 99 exactly and costs 99 * 100 = 9,900 SP. The second
    // would make 100 and is refused, so only the first is taken off sp.
    ann->shop.buy_bag(1, 99);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.sell_results.empty(); }));
    EXPECT_TRUE(ann->events.sell_results.front().ok) << ann->events.sell_results.front().text;
    ann->events.sell_results.clear();
    ann->shop.buy_bag(1, 1);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.sell_results.empty(); }));
    EXPECT_FALSE(ann->events.sell_results.front().ok);
    EXPECT_EQ(ann->events.sell_results.front().text, "A soldier holds at most 99 of each bag.");
    sp -= 99 * 100;
    // Bags lie among the inventory's boxes, with their number kept in uses. A bag that is not in
    // the list counts as 0, so the waits can ask before the first one arrives.
    const auto bags_held = [&] {
        const auto bag = std::ranges::find(ann->inventory.held.boxes, 1, &brn::proto::TimedItem::id);
        return bag == ann->inventory.held.boxes.end() ? 0 : bag->uses;
    };
    EXPECT_TRUE(test::run_until(*ann, [&] { return bags_held() == 99 && ann->joined.profile.sp == sp; }))
        << bags_held() << " bags, " << ann->joined.profile.sp << " SP";

    ann->shop.open_bag(1);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.capsule_results.empty(); }));
    const brn::proto::CapsuleResult opened = ann->events.capsule_results.front();
    EXPECT_TRUE(opened.ok) << opened.text;
    EXPECT_EQ(opened.item, 1);
    EXPECT_EQ(opened.prize.kind, brn::PrizeKind::sp);
    EXPECT_EQ(opened.text, "You won 700 SP.");
    sp += 700;
    // Opening takes one bag and pays 700 in the same step, so the count, the server's profile and
    // the account are waited for together: 99 bags become 98, and the balance stands 9,200 below
    // where it began.
    EXPECT_TRUE(test::run_until(
        *ann, [&] { return bags_held() == 98 && ann->joined.profile.sp == sp && ann->account.sp == sp; }))
        << bags_held() << " bags, " << ann->joined.profile.sp << " SP";
    const eng::json::Value stored = test::kept_account(plas, ann->account.account_id);
    EXPECT_EQ(stored.get("sp").as_uint64(), sp);
    // Here the bags are an object with the id as a text key and the number left as its value.
    EXPECT_EQ(stored.get("record").get("bags").get("1").as_uint64(), 98u);
}

// A pack's gun is this server's to sell: the service charges and pays, the server keeps the gun in its own files.
TEST(SessionPackShop, APackGunIsBoughtSoldBackWonAndGivenOnThisServerAlone) {
    // These two ids tie the test to the files written below. The pack holds a single gun, which
    // takes the first id kept for pack weapons, and the machine's number has to match the id in
    // shop.cfg.
    constexpr uint16_t gun = brn::first_pack_weapon;
    constexpr uint16_t machine = 1000;
    const test::TempFolder folder;
    // The pack is built in memory and written to the folder before the server starts. The pack's
    // name and the gun's name together make "x:kit:gun", the name used by the shop file and later
    // by the account files.
    const eng::Bytes written = brn::pack::write_pack(
        {"kit",
         1,
         R"({"weapons": [{"name": "gun", "class": 0, "price": 9000, "model": "base:m4a1", "like": "m4a1"}]})",
         {}});
    std::filesystem::create_directory(folder / "packs");
    ASSERT_TRUE(eng::write_file_atomic(folder / "packs/kit.brnpack", written.data(), written.size()));
    // The machine costs 2 coins a turn and has one prize, so it can give nothing but the pack's
    // gun.
    ASSERT_TRUE(eng::write_text_file(folder / "shop.cfg",
                                     "[capsule]\nid = 1000\nname = Kit Capsule\ncoins = 2\n"
                                     "prize = weapon x:kit:gun 0 0 0 1\n"));

    test::LocalService plas;
    test::LocalServer server(plas, 77, 1, folder / "packs",
                             [&](brns::ServerOptions& options) { options.shop_file = folder / "shop.cfg"; });
    // This server draws the prizes of its own machines, so the roll is fixed on the server itself
    // and not through the service's settings.
    server.server().dev_shop_roll = 0;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // In this process the server's packs are mounted already, as they are for a player who hosts.
    ann->join.cache.content_folder = folder / "cache";
    ann->join.packs_callback = [](const std::vector<std::filesystem::path>&, const eng::json::Value&,
                                  const std::string&, std::string*) { return true; };
    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.has_profile && ann->shop.server_shop; }));
    // Later checks use the gun's number and its name in turn; this makes sure that they mean the
    // same gun.
    ASSERT_EQ(brn::custom_item_name(ShopKind::weapon, gun), "x:kit:gun");
    // Asks the service for the balance with a fresh client and Ann's token, past anything the
    // Session remembers. The reply writes to sp by reference, so drain has to come before the
    // return. Without a reply the result is 0.
    const auto service_sp = [&] {
        brn::PlasClient client;
        client.set_base(plas.url());
        client.token = ann->plas.token;
        uint64_t sp = 0;
        client.get(
            brn::PlasCall::me, [&](const brn::PlReply& reply) { sp = reply.json.get("sp").as_uint64(); }, 30);
        client.drain(30);
        return sp;
    };
    const auto sp_everywhere = [&](uint32_t sp) {
        EXPECT_TRUE(test::run_until(*ann, [&] { return ann->account.sp == sp && ann->joined.profile.sp == sp; }))
            << ann->account.sp << " and " << ann->joined.profile.sp << ", not " << sp;
        EXPECT_EQ(service_sp(), sp);
    };

    const brn::SaleInfo sale = ann->shop.sale_of(ShopKind::weapon, gun);
    ASSERT_TRUE(sale.on_sale);
    const uint8_t keep = offer_index(sale, true);
    uint32_t sp = ann->account.sp;
    ann->shop.buy(ShopKind::weapon, gun, keep);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.shop_results.empty(); }));
    EXPECT_TRUE(ann->events.shop_results.front().ok) << ann->events.shop_results.front().text;
    EXPECT_EQ(ann->events.shop_results.front().text, "Bought " + brn::weapon_def(gun)->display_name + " for good.");
    sp -= sale.offers[keep].price;
    sp_everywhere(sp);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->inventory.owns_weapon(gun); }));
    EXPECT_EQ(ann->inventory.weapon_time_left(gun, eng::now_seconds()), brn::proto::kept_for_good);
    // Bought, it is carried at once.
    EXPECT_NE(std::ranges::find(ann->joined.profile.loadout, gun), ann->joined.profile.loadout.end());

    const uint32_t price = ann->shop.sell_price(ShopKind::weapon, gun);
    ASSERT_GT(price, 0u);
    ann->shop.sell(ShopKind::weapon, gun);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.sell_results.empty(); }));
    EXPECT_TRUE(ann->events.sell_results.front().ok) << ann->events.sell_results.front().text;
    EXPECT_EQ(ann->events.sell_results.front().text, "Sold for " + eng::group_digits(price) + " SP.");
    EXPECT_EQ(ann->events.sell_results.front().weapon, gun);
    sp += price;
    sp_everywhere(sp);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->inventory.owns_weapon(gun); }));
    // Selling also takes the gun out of the loadout, so no place in it points to a weapon he no
    // longer has.
    EXPECT_EQ(std::ranges::find(ann->joined.profile.loadout, gun), ann->joined.profile.loadout.end());
    ann->events.sell_results.clear();
    ann->shop.sell(ShopKind::weapon, gun);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.sell_results.empty(); }));
    EXPECT_FALSE(ann->events.sell_results.front().ok);
    // The text ends in "here", unlike the refusal for the makers' weapons: the gun belongs to this
    // server, and the answer speaks for this server alone.
    EXPECT_EQ(ann->events.sell_results.front().text, "You do not own that here.");

    // The server's own machine takes the coins through the service and gives the gun from its own draw.
    const brn::PrizeBox* own = ann->shop.find_capsule(machine);
    ASSERT_NE(own, nullptr);
    ann->shop.buy_coins(own->coins);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->inventory.held.coins == own->coins; }));
    sp = ann->account.sp;
    ann->shop.turn_capsule(machine);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.capsule_results.empty(); }));
    const brn::proto::CapsuleResult turned = ann->events.capsule_results.front();
    EXPECT_TRUE(turned.ok) << turned.text;
    EXPECT_EQ(turned.item, machine);
    EXPECT_EQ(turned.prize.item, gun);
    // The account's own record follows with the next poll.
    EXPECT_TRUE(test::run_until(*ann, [&] {
        // Three things settle separately: the gun from the server, the coins in the inventory and
        // the coins in the account. All three have to be right before the SP are checked, and
        // those have not changed, since the turn costs only coins.
        return ann->inventory.owns_weapon(gun) && ann->inventory.held.coins == 0 && ann->account.coins == 0;
    }));
    sp_everywhere(sp);

    // Sent as a gift, it lands on the receiver's account here, and he is told at once.
    std::unique_ptr<brn::Session> bob = test::signed_in(plas, "bob_2", "Bob");
    // Bob gets a cache folder of his own, so the two Sessions do not write to the same one. Both
    // this and the callback have to be set before he joins.
    bob->join.cache.content_folder = folder / "cache_bob";
    bob->join.packs_callback = ann->join.packs_callback;
    ASSERT_TRUE(test::join(*bob, server)) << bob->events.error_text;
    test::make_game_master(plas, "ann_1");
    ann->staff.global_staff_edit(std::to_string(ann->account.account_id), AccountField::rank, 15, "");
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.profile.xp > 0; }));
    const uint8_t rent = offer_index(sale, false);
    const uint32_t gift_price = ann->shop.shop_config().gift_price(sale.offers[rent].price);
    sp = ann->joined.profile.sp;
    ann->events.shop_results.clear();
    ann->shop.send_gift(ShopKind::weapon, gun, rent, "Bob");
    ASSERT_TRUE(test::run_until({ann.get(), bob.get()}, [&] { return !ann->events.shop_results.empty(); }));
    EXPECT_TRUE(ann->events.shop_results.front().ok) << ann->events.shop_results.front().text;
    sp_everywhere(sp - gift_price);
    // Bob never opens anything. A pack gun sent as a gift is his at once, unlike a makers' weapon,
    // which waits among his gifts.
    ASSERT_TRUE(test::run_until({ann.get(), bob.get()}, [&] { return bob->inventory.owns_weapon(gun); }));
    EXPECT_NEAR(bob->inventory.weapon_time_left(gun, eng::now_seconds()), sale.offers[rent].days * day, slack);
    EXPECT_TRUE(std::ranges::any_of(bob->events.notices, [&](const brn::proto::Notice& notice) {
        return notice.text == "You received a gift on this server: " + brn::weapon_def(gun)->display_name + ".";
    }));

    // The ids are noted while the Sessions are still connected. The files are read only after both
    // have left and the server has stopped, so nothing is still writing them.
    const uint64_t account = ann->account.account_id;
    const uint64_t receiver = bob->account.account_id;
    ann->disconnect("bye");
    bob->disconnect("bye");
    server.server().stop();
    const std::optional<std::string> file = eng::read_text_file(server.account_file(account));
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("custom = x:kit:gun|0|0"), std::string::npos) << *file;
    const std::optional<std::string> received = eng::read_text_file(server.account_file(receiver));
    ASSERT_TRUE(received);
    // Ann's gun was won for good, so her line can be checked with its numbers. Bob's is a rental
    // whose end depends on the clock, so his is checked only up to the first bar.
    EXPECT_NE(received->find("custom = x:kit:gun|"), std::string::npos) << *received;
}

}  // namespace
