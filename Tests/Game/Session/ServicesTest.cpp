// The account service's other desks through real Sessions: a purchase that the game server settles, the loadout, two
// players who befriend, write and found a clan, and staff requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/Msg.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Game/Session/RecordingFront.h"
#include "Tests/Game/Session/SessionRig.h"

namespace {

// Drives real Sessions against a local account service, and in some tests a local game server, and
// checks what comes back. A test signs players in, calls one part of a Session, then runs updates
// until the awaited state or event shows up. Results are read from the Session's event queues,
// which a test clears before an ask whose answer it waits for, since a leftover entry would end
// the wait at once. The Session's own figures are then compared with the service's, fetched by the
// two helpers below through a separate client. A RecordingFront between Session and service shows
// which calls really went out, and a delayed link holds messages to the game server so that they
// can be decoded.
eng::json::Value service_me(const test::LocalService& plas, const std::string& token) {
    brn::PlasClient client;
    client.set_base(plas.url());
    client.token = token;
    eng::json::Value me;
    client.get(
        brn::PlasCall::me, [&](const brn::PlReply& reply) { me = reply.json; }, 30);
    // The reply handler writes into a local of this function, so the request has to be finished
    // before the return.
    client.drain(30);
    return me;
}

// The balance as the service keeps it. Comparing it with account.sp shows whether the Session's
// copy has drifted from the real one.
uint32_t service_sp(const test::LocalService& plas, const std::string& token) {
    return static_cast<uint32_t>(service_me(plas, token).get("sp").as_uint64());
}

// The refusals that the Session makes itself, each to the queue that the screen reads, and none of them asks anybody.
TEST(SessionShop, ItsOwnRefusalsAreQueuedWithoutARequest) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // From here on her requests come through a door that keeps what the service answered.
    test::RecordingFront front(plas.service());
    // Switched only after the sign-in, so the front's counts hold nothing from signing in.
    ann->plas.set_base(front.url());
    const uint16_t weapon = brn::weapon_by_code("A013")->id;
    const brn::SaleInfo sale = ann->shop.sale_of(brn::ShopKind::weapon, weapon);
    ASSERT_TRUE(sale.on_sale);
    // Offers are numbered from 0, so the size is the first number that is out of range: with three
    // offers, 0 to 2 exist and 3 must be refused.
    const auto past_offers = static_cast<uint8_t>(sale.offers.size());
    // The joined server's own machine 1000; 1001 is not in it.
    brn::ShopConfig config = brn::default_shop_config();
    ASSERT_FALSE(config.capsules.empty());
    // A copy of a real machine under another id, so its contents stay valid and only the id tells
    // it apart. The check above keeps front() off an empty list.
    brn::PrizeBox machine = config.capsules.front();
    machine.id = 1000;
    config.capsules.push_back(machine);
    ann->shop.server_shop = config;
    // And a gun of the server's packs, as if its packs were mounted.
    brn::pack::Mounted mounted;
    // Copied from a base weapon so that every other field is plausible. Only the id and the code
    // mark it as a pack gun.
    mounted.weapons.push_back(*brn::weapon_by_code("A013"));
    mounted.weapons.back().id = brn::first_pack_weapon;
    mounted.weapons.back().code = "x:pk:gun";
    brn::pack::mount(std::move(mounted));
    // Mounted packs belong to no object of this test and would outlast it. The destructor unmounts
    // them even when an ASSERT returns early.
    struct Unmount {
        ~Unmount() { brn::pack::unmount_all(); }
    } unmount;

    // The order matters: the values are used as indexes into the counts array in the loop below,
    // which lists the queues in the same order.
    enum class Queue { shop, sell, capsule };
    struct Case {
        const char* what;
        std::function<void()> ask;
        Queue queue;
        const char* text;
    };
    // The asks run later, inside the loop, and capture by reference, so everything they name has
    // to outlive it.
    const Case cases[] = {
        {"a thing nobody sells", [&] { ann->shop.buy(brn::ShopKind::weapon, 0x7FF0, 0); }, Queue::shop,
         "That is not for sale."},
        {"an offer past the last", [&] { ann->shop.buy(brn::ShopKind::weapon, weapon, past_offers); }, Queue::shop,
         "That is not for sale."},
        {"a purchase off a server", [&] { ann->shop.buy(brn::ShopKind::weapon, weapon, 0); }, Queue::shop,
         "You are not on a server."},
        {"a gift off a server", [&] { ann->shop.send_gift(brn::ShopKind::weapon, weapon, 0, "Bob"); }, Queue::shop,
         "You are not on a server."},
        {"a machine the server lacks", [&] { ann->shop.turn_capsule(1001); }, Queue::capsule,
         "That capsule is not in the machine."},
        {"the server's machine off a server", [&] { ann->shop.turn_capsule(1000); }, Queue::capsule,
         "You are not on a server."},
        {"mending a gun that does not exist", [&] { ann->shop.repair_weapon(0x7FF0); }, Queue::sell,
         "You do not own that weapon."},
        {"mending a pack gun", [&] { ann->shop.repair_weapon(brn::first_pack_weapon); }, Queue::sell,
         "Ploverkin mends only its own guns: this server's are its own."},
    };
    brn::SessionEvents& events = ann->events;
    for (const Case& c : cases) {
        // All three are emptied for each case, so the counts belong to this ask alone.
        events.shop_results.clear();
        events.sell_results.clear();
        events.capsule_results.clear();
        // No update runs between the ask and the count, so the refusal must be queued by the call
        // itself, not by a later answer.
        c.ask();
        const size_t counts[] = {events.shop_results.size(), events.sell_results.size(), events.capsule_results.size()};
        // Checks the wrong queues too: a refused capsule must give counts of 0, 0 and 1, so a
        // refusal sent to two queues fails.
        for (const Queue queue : {Queue::shop, Queue::sell, Queue::capsule}) {
            EXPECT_EQ(counts[static_cast<int>(queue)], queue == c.queue ? 1u : 0u) << c.what;
        }
        // EXPECT does not stop the test, so without this a missing result would lead to front() on
        // an empty queue.
        if (counts[static_cast<int>(c.queue)] != 1) continue;
        // The queues are read one by one because their results differ: the sell queue serves
        // several operations, so its result must also say that it is about a repair.
        switch (c.queue) {
            case Queue::shop:
                EXPECT_FALSE(events.shop_results.front().ok) << c.what;
                EXPECT_EQ(events.shop_results.front().text, c.text) << c.what;
                break;
            case Queue::sell:
                EXPECT_FALSE(events.sell_results.front().ok) << c.what;
                EXPECT_EQ(events.sell_results.front().op, brn::proto::RequestOp::repair) << c.what;
                EXPECT_EQ(events.sell_results.front().text, c.text) << c.what;
                break;
            case Queue::capsule:
                EXPECT_FALSE(events.capsule_results.front().ok) << c.what;
                EXPECT_EQ(events.capsule_results.front().text, c.text) << c.what;
                break;
        }
    }
    // One request that does go out, answered after anything that the refusals might have sent.
    ann->account.request_me();
    ASSERT_TRUE(test::answered(front, brn::PlasCall::me, {ann.get()}));
    for (const brn::PlasCall refused : {brn::PlasCall::approval, brn::PlasCall::repair, brn::PlasCall::turn_capsule}) {
        EXPECT_EQ(front.count(refused), 0u) << static_cast<int>(refused);
    }
}

// Follows one purchase up to the message for the game server, then buys coins and tries a sale,
// which the account service settles itself.
TEST(SessionShop, ASaleGoesToTheServerApprovedAndAServicePaysExactly) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    const uint16_t weapon = brn::weapon_by_code("A013")->id;

    // Not on a server, nothing is asked.
    ann->shop.buy(brn::ShopKind::weapon, weapon, 0);
    ASSERT_EQ(ann->events.shop_results.size(), 1u);
    EXPECT_FALSE(ann->events.shop_results.front().ok);
    EXPECT_EQ(ann->events.shop_results.front().text, "You are not on a server.");
    // Emptied so that the later check for no result at all speaks of the real purchase only.
    ann->events.shop_results.clear();

    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    const brn::SaleInfo sale = ann->shop.sale_of(brn::ShopKind::weapon, weapon);
    ASSERT_TRUE(sale.on_sale);
    // Picks the first offer whose days are not 0: with days of 0, 0 and 7 it stops at index 2. If
    // there is none, offer ends at the size, and the ASSERT stops the test before the list is
    // indexed with it.
    size_t offer = 0;
    while (offer < sale.offers.size() && sale.offers[offer].days == 0)
        ++offer;
    ASSERT_LT(offer, sale.offers.size());
    ann->link.sim_delay = 600;  // holds what is sent, to be looked at
    ann->shop.buy(brn::ShopKind::weapon, weapon, static_cast<uint8_t>(offer));
    brn::proto::Buy buy;
    // The message carries an approval, so it is not there right after buy() and updates must run
    // first. Other messages may be held as well; those that do not decode as a purchase are passed
    // over.
    ASSERT_TRUE(test::run_until(*ann, [&] {
        for (const eng::Bytes& message : ann->link.held_outgoing()) {
            if (brn::proto::decode_buy(message, buy)) return true;
        }
        return false;
    }));
    EXPECT_EQ(buy.item, weapon);
    EXPECT_EQ(buy.offer, offer);
    // The price sent is the one that the shop showed for this offer, not a figure worked out anew.
    EXPECT_EQ(buy.price, sale.offers[offer].price);
    EXPECT_FALSE(buy.approval.empty());
    // The approval has to stay within 40 bytes in the message.
    EXPECT_LE(buy.approval.size(), 40u);
    // The purchase is still held on the link, so the game server cannot have settled it, and the
    // player must not be told of a result yet.
    EXPECT_TRUE(ann->events.shop_results.empty());

    // Read just before the coins are bought, so the differences below come from that purchase
    // alone.
    const uint32_t sp = ann->account.sp;
    const uint32_t coins = ann->account.coins;
    ann->shop.buy_coins(5);
    // Bought coins report to the sell queue, not to the shop queue.
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.sell_results.empty(); }));
    EXPECT_TRUE(ann->events.sell_results.front().ok) << ann->events.sell_results.front().text;
    EXPECT_EQ(ann->account.coins, coins + 5);
    // Only a drop is asked for here. That the amount is right follows from the next line, where
    // the service must hold the same balance.
    EXPECT_LT(ann->account.sp, sp);
    EXPECT_EQ(service_sp(plas, ann->plas.token), ann->account.sp);

    // What he does not own cannot be sold back: the refusal is the service's sentence, and nothing moves.
    ann->events.sell_results.clear();
    ann->shop.sell(brn::ShopKind::weapon, weapon);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.sell_results.empty(); }));
    EXPECT_FALSE(ann->events.sell_results.front().ok);
    // The wording is the service's own, so the test asks only that there is some.
    EXPECT_NE(ann->events.sell_results.front().text, "");
    // The balance is still the one left after the coins, both at the service and in the Session.
    EXPECT_EQ(service_sp(plas, ann->plas.token), ann->account.sp);
}

// Between the server's description and its welcome the player sees a server but is not on it. The welcome comes only
// after the ticket, and the ticket goes out from a later update than the one that takes the description, so a buy made
// right after that update always meets a Session that is still joining.
TEST(SessionShop, BeforeTheWelcomeTheShopRefusesAndTheJoinGoesOn) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // From here on her requests come through a door that keeps what the service answered.
    test::RecordingFront front(plas.service());
    ann->plas.set_base(front.url());
    const uint16_t weapon = brn::weapon_by_code("A013")->id;
    const uint32_t sp = ann->account.sp;

    // Connects by hand, because the test has to stop halfway through the joining.
    ASSERT_TRUE(ann->connect(server.address(), eng::now_seconds(), server.id, ""));
    // The condition is looked at between updates, so the run ends with the description taken and
    // the welcome still to come.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.server_info.has_value(); }));
    // Guards the premise: if she were already in the lobby, the refusals below would prove
    // nothing.
    ASSERT_NE(ann->link.conn_state, brn::ConnState::in_lobby);
    ann->shop.buy(brn::ShopKind::weapon, weapon, 0);
    ann->shop.send_gift(brn::ShopKind::weapon, weapon, 0, "Bob");
    // Both refusals are there without another update, so neither waited for an answer.
    ASSERT_EQ(ann->events.shop_results.size(), 2u);
    for (const auto& result : ann->events.shop_results) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, "You are not on a server.");
    }

    // Waits for any state past the two joining ones, so a failed join ends the wait too. The next
    // check tells the lobby from a failure and prints the error.
    ASSERT_TRUE(test::run_until(*ann, [&] {
        return ann->link.conn_state != brn::ConnState::connecting && ann->link.conn_state != brn::ConnState::connected;
    }));
    ASSERT_TRUE(ann->link.in_lobby()) << ann->events.error_text;
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.has_profile; }));
    // Checked only after the join is complete, so a request kept back until the welcome would have
    // shown up as well.
    EXPECT_EQ(front.count(brn::PlasCall::approval), 0u);
    EXPECT_EQ(ann->events.shop_results.size(), 2u);
    EXPECT_EQ(ann->account.sp, sp);
    EXPECT_EQ(service_sp(plas, ann->plas.token), sp);
}

// A refusal by the account service does not keep the choice from the game server: it gets the
// loadout and then the account revision.
TEST(SessionEquipment, ARefusedLoadoutWarnsAndTheServerStillHearsOfIt) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    // The loadout and the force below are taken from the profile, so it must have arrived first.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.has_profile; }));
    // A revision of 0 would make the comparison at the end of this test say little.
    ASSERT_NE(ann->account.account_rev, 0u);

    brn::Loadout loadout = ann->joined.profile.loadout;
    // Only the first slot changes. The others keep what the profile holds, so the refusal can be
    // about this gun alone.
    loadout[0] = brn::weapon_by_code("A013")->id;  // not owned
    // Set after the join, which would otherwise be held up by the delay too.
    ann->link.sim_delay = 600;                     // holds what is sent, to be looked at
    ann->events.notices.clear();
    ann->equipment.set_loadout(ann->joined.profile.force, loadout);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.notices.empty(); }));
    // The player is told why, in the service's words.
    ASSERT_EQ(ann->events.notices.size(), 1u);
    EXPECT_EQ(ann->events.notices.front().kind, brn::proto::NoticeKind::warning);
    EXPECT_EQ(ann->events.notices.front().text, "You do not own the AK-74.");
    EXPECT_TRUE(ann->events.shop_results.empty());
    // The game server still hears of the loadout as it was chosen, and of the revision to look for.
    std::vector<brn::proto::Msg> sent;
    const std::vector<eng::Bytes> held = ann->link.held_outgoing();
    for (const eng::Bytes& message : held)
        sent.push_back(brn::proto::msg_of(message));
    // The account revision may also be going out on its own.
    std::erase(sent, brn::proto::Msg::account_rev);
    // With the revisions taken out, exactly one loadout message must be left: held messages of
    // loadout and account_rev reduce to loadout alone, while a loadout sent twice would fail.
    EXPECT_EQ(sent, std::vector{brn::proto::Msg::loadout});
    for (const eng::Bytes& message : held) {
        if (brn::proto::msg_of(message) != brn::proto::Msg::loadout) continue;
        brn::proto::LoadoutChoice choice;
        ASSERT_TRUE(brn::proto::decode_loadout(message, choice));
        EXPECT_EQ(choice.force, ann->joined.profile.force);
        // The weapon that the service refused is still in the list that goes to the game server.
        EXPECT_EQ(choice.weapons, loadout);
    }
    brn::proto::AccountRev revision;
    // The revision must be the last message held, so the game server gets the choice before the
    // revision that goes with it.
    ASSERT_TRUE(brn::proto::decode_account_rev(held.back(), revision));
    EXPECT_EQ(revision.revision, ann->account.account_rev);
}

// A base part is put on or taken off at once, and the service follows; a pack part is the game server's to change.
TEST(SessionEquipment, EquippingTogglesThePartAtOnceAndTheServiceFollows) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // From here on her requests come through a door that keeps what the service answered.
    test::RecordingFront front(plas.service());
    ann->plas.set_base(front.url());
    const auto answered = [&](brn::PlasCall call) { return test::answered(front, call, {ann.get()}); };
    std::vector<uint16_t> worn_parts;
    // The ids come from the part table, so the test does not depend on particular parts. It needs
    // three different worn ones, and the ASSERT below guards the indexing.
    for (const brn::PartDef& part : brn::base_parts()) {
        if (part.kind == brn::PartKind::worn) worn_parts.push_back(part.id);
    }
    ASSERT_GE(worn_parts.size(), 3u);
    const uint16_t part = worn_parts[0];
    const uint16_t other = worn_parts[1];
    const uint16_t unowned = worn_parts[2];
    // The grant below is a staff edit, which a plain player is refused, so Ann is given a role
    // first. Both calls go through her own client and can therefore be awaited at the front.
    ann->plas.post(brn::PlasCall::dev_role, eng::json::object({{"username", "ann_1"}, {"role", 2}}), {});
    ASSERT_TRUE(answered(brn::PlasCall::dev_role));
    ann->staff.global_staff_edit(std::to_string(ann->account.account_id), brn::proto::AccountField::grant_item, 7,
                                 std::to_string(part));
    // The part must be hers at the service before she puts it on, or the first equip would be
    // refused.
    ASSERT_TRUE(answered(brn::PlasCall::staff_edit));
    // Reads the record that the service keeps, so a change made only in the Session cannot pass
    // for a stored one.
    const auto equipped_there = [&] {
        std::vector<uint16_t> ids;
        const eng::json::Value kept = test::kept_account(plas, ann->account.account_id);
        for (const eng::json::Value& id : kept.get("record").get("equipped").items)
            ids.push_back(static_cast<uint16_t>(id.as_uint64()));
        return ids;
    };
    // A reference to the Session's live list: the test sets its starting state through it and sees
    // each change at once.
    std::vector<uint16_t>& worn = ann->inventory.held.worn;
    const auto equip = [&](uint16_t id) {
        // Calls from before must be forgotten, or waiting for an equip_item answer would be
        // satisfied by an older one.
        front.forget();
        ann->events.notices.clear();
        ann->equipment.equip_item(id);
    };

    worn = {other};
    equip(part);
    // Checked before any update runs: the list changes in the call itself, and the new part goes
    // to the end.
    EXPECT_EQ(worn, (std::vector<uint16_t>{other, part}));
    ASSERT_TRUE(answered(brn::PlasCall::equip_item));
    EXPECT_TRUE(ann->events.notices.empty());
    EXPECT_EQ(std::ranges::count(equipped_there(), part), 1);

    // Every copy goes, as an inventory message may hold one twice.
    worn = {part, other, part};
    equip(part);
    // From part, other, part only other is left. Removing just the first match would leave the
    // part worn.
    EXPECT_EQ(worn, std::vector<uint16_t>{other});
    ASSERT_TRUE(answered(brn::PlasCall::equip_item));
    EXPECT_TRUE(ann->events.notices.empty());
    EXPECT_EQ(std::ranges::count(equipped_there(), part), 0);

    // A pack part goes to the game server alone; the refusal of an unowned one warns but leaves the list as changed,
    // until the game server's next inventory.
    worn = {other};
    equip(0xC000);
    EXPECT_EQ(worn, std::vector<uint16_t>{other});
    // Called directly, not through equip(), so the front keeps its record from the pack part on.
    // The single equip_item found below is then this one; had the pack part also asked the
    // service, there would be two.
    ann->equipment.equip_item(unowned);
    EXPECT_EQ(worn, (std::vector<uint16_t>{other, unowned}));
    ASSERT_TRUE(answered(brn::PlasCall::equip_item));
    EXPECT_EQ(front.calls(), std::vector{brn::PlasCall::equip_item});
    ASSERT_EQ(ann->events.notices.size(), 1u);
    EXPECT_EQ(ann->events.notices.front().kind, brn::proto::NoticeKind::warning);
    EXPECT_EQ(ann->events.notices.front().text, "You do not own that.");
    // Looked at again after the refusal has been handled, to show that the handling does not take
    // the part off.
    EXPECT_EQ(worn, (std::vector<uint16_t>{other, unowned}));
}

// Gives the highest bonus among running events, or 0 if none runs. With running events of 100 and
// 300 and an ended one of 777, the result is 300.
uint32_t largest_sign_in_bonus(const std::vector<brn::proto::RunningEvent>& events) {
    uint32_t largest = 0;
    for (const brn::proto::RunningEvent& event : events) {
        if (event.running) largest = std::max(largest, event.sign_in_sp);
    }
    return largest;
}

TEST(SessionRewards, TheDaysSignInIsPaidOnceAndTheRecordFollows) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    ann->rewards.request_rewards();
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->rewards.rewards.has_value(); }));
    // The first day's pay is read below, so an empty week has to stop the test.
    ASSERT_FALSE(ann->rewards.rewards->week.empty());
    EXPECT_FALSE(ann->rewards.rewards->signed_today);
    // The largest sign-in bonus of the running events adds to the day's SP: events do not add up.
    const uint32_t pay = ann->rewards.rewards->week[0].sp + largest_sign_in_bonus(ann->rewards.rewards->events);
    const uint32_t sp = ann->account.sp;

    ann->rewards.claim_reward(brn::proto::ClaimKind::sign_in, 0);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->rewards.rewards->signed_today; }));
    EXPECT_EQ(ann->account.sp, sp + pay);
    EXPECT_EQ(service_sp(plas, ann->plas.token), sp + pay);
    ASSERT_FALSE(ann->events.notices.empty());
    EXPECT_EQ(ann->events.notices.back().kind, brn::proto::NoticeKind::success);

    ann->events.notices.clear();
    ann->rewards.claim_reward(brn::proto::ClaimKind::sign_in, 0);
    // signed_today is already true from the first claim, so the second can only be awaited by its
    // notice.
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.notices.empty(); }));
    EXPECT_EQ(ann->events.notices.back().kind, brn::proto::NoticeKind::warning);
    // The same total as after the first claim: the repeat paid nothing.
    EXPECT_EQ(service_sp(plas, ann->plas.token), sp + pay);
}

TEST(SessionSocial, TwoPlayersBefriendWriteAndShareAClan) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> carl = test::signed_in(plas, "carl_3", "Carl");
    // His account stays at the service while he is away, which the whisper further down needs.
    carl->sign_out();
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    std::unique_ptr<brn::Session> bob = test::signed_in(plas, "bob_2", "Bob");
    // Each player learns of the other's doings by polling, so short intervals keep the waits below
    // short.
    for (brn::Session* session : {ann.get(), bob.get()})
        session->status.poll_intervals = {1, 1, 1};
    // Updates both Sessions in turn, since what one does shows up in the other only if that one
    // keeps running too.
    const auto both = [&](auto done) { return test::run_until({ann.get(), bob.get()}, done); };

    ann->contacts.friend_action(brn::proto::FriendOp::add, "Bob");
    ASSERT_TRUE(both([&] { return bob->contacts.friend_requests_waiting() == 1; }));
    bob->contacts.friend_action(brn::proto::FriendOp::accept, "Ann");
    ASSERT_TRUE(both([&] {
        // The list is empty-handed until the first answer, so its presence is tested before its
        // entries.
        return ann->contacts.friends && ann->contacts.friends->entries.size() == 1 &&
               ann->contacts.friends->entries[0].state == brn::proto::FriendState::friends;
    }));
    EXPECT_EQ(ann->contacts.friends->entries[0].name, "Bob");
    EXPECT_EQ(bob->contacts.friend_requests_waiting(), 0u);

    // A whisper to someone who is away becomes his mail.
    ann->social.chat(brn::proto::ChatScope::whisper, "see you tonight", "Carl");
    // Ann's notice is awaited before Carl signs in, so that he is still away when the service
    // deals with the whisper.
    ASSERT_TRUE(both([&] { return !ann->events.notices.empty(); }));
    carl->account.pl_sign_in("carl_3", "password1", false, false);
    ASSERT_TRUE(test::run_until(*carl, [&] { return carl->contacts.unread_mail_count() > 0; }));
    bool from_ann = false;
    // Looks through all his mail and for the words anywhere in the text, so neither other mail nor
    // wording added around the message breaks the test.
    for (const brn::proto::Mail& mail : carl->contacts.mail->items)
        from_ann = from_ann || (mail.from == "Ann" && mail.text.find("see you tonight") != std::string::npos);
    EXPECT_TRUE(from_ann);

    ann->clans.found_clan("Owls", "Night flyers.", {});
    ASSERT_TRUE(both([&] { return ann->clans.clan && ann->clans.clan->member; }));
    EXPECT_EQ(ann->clans.clan->name, "Owls");
    ann->clans.clan_invite("Bob");
    ASSERT_TRUE(both([&] { return !bob->clans.clan_invites.empty(); }));
    EXPECT_EQ(bob->clans.clan_invites.front().clan, "Owls");
    EXPECT_EQ(bob->clans.clan_invites.front().from, "Ann");
    bob->clans.answer_clan_invite("Owls", true);
    ASSERT_TRUE(both([&] { return bob->clans.clan && bob->clans.clan->member; }));
    EXPECT_EQ(bob->clans.clan->name, "Owls");
    EXPECT_TRUE(bob->clans.clan_invites.empty());
    // Ann's own copy of the clan has to catch up as well: the founder and Bob make two.
    ASSERT_TRUE(both([&] { return ann->clans.clan->members.size() == 2; }));

    // Blocked, Ann is off Bob's friends and her whispers no longer reach him.
    bob->contacts.friend_action(brn::proto::FriendOp::block, "Ann");
    ASSERT_TRUE(both([&] {
        // Bob still has one entry for Ann, but its state has gone from friends to blocked.
        return bob->contacts.friends && bob->contacts.friends->entries.size() == 1 &&
               bob->contacts.friends->entries[0].state == brn::proto::FriendState::blocked;
    }));
    // Asks outright for a fresh list. On Ann's side the block leaves no entry at all, unlike on
    // Bob's.
    ann->contacts.request_friends();
    ASSERT_TRUE(both([&] { return ann->contacts.friends && ann->contacts.friends->entries.empty(); }));
    ann->events.notices.clear();
    ann->social.chat(brn::proto::ChatScope::whisper, "still there?", "Bob");
    ASSERT_TRUE(both([&] { return !ann->events.notices.empty(); }));
    // The test leaves the kind of refusal open and rules out only the two kinds that would tell
    // her the whisper went through.
    EXPECT_NE(ann->events.notices.back().kind, brn::proto::NoticeKind::info);
    EXPECT_NE(ann->events.notices.back().kind, brn::proto::NoticeKind::success);
}

TEST(SessionStaff, APlainPlayerIsRefusedAndStaffFindByCodeName) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    std::unique_ptr<brn::Session> cara = test::signed_in(plas, "cara_2", "Cara");
    std::unique_ptr<brn::Session> carl = test::signed_in(plas, "carl_3", "Carl");
    // Staff calls name an account by its id written as text.
    const std::string cara_id = std::to_string(cara->account.account_id);

    ann->staff.global_staff_find("Ca");
    ann->staff.global_staff_action(cara_id, brn::proto::StaffOp::ban, 3600, "cheating", {});
    ann->staff.global_staff_edit(cara_id, brn::proto::AccountField::sp, 1'000'000, "");
    ann->staff.global_staff_reset_password(cara_id, "asked by mail from her address");
    ann->staff.global_staff_servers();
    ann->staff.staff_request_rewards();
    // Six requests went out above, so six results must come back. Adding a request there means
    // changing this count.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->events.staff_results.size() == 6; }));
    for (const brn::proto::StaffResult& result : ann->events.staff_results) {
        EXPECT_FALSE(result.ok) << result.text;
        EXPECT_NE(result.text, "");
    }
    // A refusal must not leave a list behind, not even an empty one, as a present list would look
    // like an answer.
    EXPECT_FALSE(ann->staff.staff_servers);
    EXPECT_FALSE(ann->staff.staff_rewards);
    ann->events.staff_results.clear();

    // Ann stays signed in while her role changes at the service, and her next request already
    // counts as staff.
    test::make_game_master(plas, "ann_1");
    ann->staff.global_staff_find("ca");
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.staff_results.empty(); }));
    EXPECT_TRUE(ann->events.staff_results.front().ok);
    // The search for ca finds names starting with Ca, so case does not matter. Ann's own account
    // does not match.
    EXPECT_EQ(ann->events.staff_results.front().text, "2 accounts start so: Cara, Carl");
    ASSERT_TRUE(ann->moderation.staff_account);
    // Of several matches the first becomes the account being worked on. Were Cara's id 5, the
    // label would read #5 cara_2.
    EXPECT_EQ(ann->moderation.staff_account->label, "#" + cara_id + " cara_2");

    ann->events.staff_results.clear();
    ann->staff.global_staff_find("nobody");
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.staff_results.empty(); }));
    EXPECT_FALSE(ann->events.staff_results.front().ok);
    EXPECT_EQ(ann->events.staff_results.front().text, "No account by that name.");
    // A search that finds nobody also clears the account found before, so later staff actions
    // cannot fall on the earlier one by mistake.
    EXPECT_FALSE(ann->moderation.staff_account);
}

}  // namespace

namespace {

using SaveOutcome = brn::Shop::SaveOutcome;

// A Game Master's shop edit over a real server: refused for a plain player, taken and sent to every player for staff.
TEST(SessionStaff, AShopEditIsTakenOnlyFromStaffAndReachesEveryShop) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    std::unique_ptr<brn::Session> bob = test::signed_in(plas, "bob_2", "Bob");
    // Ann gets her role before she joins, so she enters the server as staff.
    test::make_game_master(plas, "ann_1");
    test::LocalServer server(plas, 78, 2);
    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    ASSERT_TRUE(test::join(*bob, server)) << bob->events.error_text;
    // The shops are dereferenced below, so both players must have received the server's first.
    ASSERT_TRUE(
        test::run_until({ann.get(), bob.get()}, [&] { return ann->shop.server_shop && bob->shop.server_shop; }));

    const uint16_t weapon = brn::weapon_by_code("A013")->id;
    // Edited as a copy: the Session's own shop must change only when the server sends a new one,
    // which is what the test watches for.
    brn::ShopConfig edit = *bob->shop.server_shop;
    edit.set_sale(brn::ShopKind::weapon, weapon, false, brn::default_offers(brn::ShopKind::weapon, weapon), true);
    // A price that is easy to recognise, used below to tell whether the edit has reached a player.
    edit.coin_price = 4321;
    bob->shop.save_shop_config(edit);
    // The save must be marked as waiting within the call, or the next wait, which ends on any
    // other state, would end at once.
    EXPECT_EQ(bob->shop.config_save, SaveOutcome::waiting);
    ASSERT_TRUE(test::run_until(*bob, [&] { return bob->shop.config_save != SaveOutcome::waiting; }));
    EXPECT_EQ(bob->shop.config_save, SaveOutcome::refused);
    ASSERT_FALSE(bob->events.staff_results.empty());
    EXPECT_FALSE(bob->events.staff_results.back().ok);
    // Bob's own shop must not have taken on the edit that was refused.
    EXPECT_NE(bob->shop.server_shop->coin_price, 4321u);

    ann->shop.save_shop_config(edit);
    // The answer to Ann and the new shop for Bob may arrive in different updates, so both are
    // awaited together.
    ASSERT_TRUE(test::run_until({ann.get(), bob.get()}, [&] {
        return ann->shop.config_save != SaveOutcome::waiting && bob->shop.server_shop->coin_price == 4321;
    }));
    EXPECT_EQ(ann->shop.config_save, SaveOutcome::accepted);
    EXPECT_FALSE(bob->shop.sale_of(brn::ShopKind::weapon, weapon).listed);
    // The staff result may come after the save's outcome, so it gets a wait of its own.
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->events.staff_results.empty(); }));
    EXPECT_TRUE(ann->events.staff_results.back().ok) << ann->events.staff_results.back().text;

    // Leaving the server forgets a save that waits, so that no answer is looked for from the next one.
    ann->shop.save_shop_config(edit);
    ann->disconnect("bye");
    EXPECT_EQ(ann->shop.config_save, SaveOutcome::none);
}

TEST(SessionStaff, AnEventAGameMasterSavesRunsForEveryoneAndPaysTheirNextSignIn) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    std::unique_ptr<brn::Session> bob = test::signed_in(plas, "bob_2", "Bob");
    test::make_game_master(plas, "ann_1");
    const auto harvest = [](const brn::proto::RunningEvent& event) { return event.name == "Harvest"; };

    ann->staff.staff_request_rewards();
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->staff.staff_rewards.has_value(); }));
    // Starts from the service's present settings, so saving the edit adds one event and keeps the
    // rest.
    brn::RewardsConfig edit = *ann->staff.staff_rewards;
    // The event starts a minute ago and ends in an hour, so a small difference between clocks or a
    // slow test does not put it outside its time.
    const uint64_t now = eng::unix_seconds();
    edit.events.push_back({.name = "Harvest",
                           .banner = "Harvest week: more SP for signing in.",
                           .start = now - 60,
                           .end = now + 3600,
                           .sign_in_sp = 777});
    // A plain player may not save rewards: his refusal changes nothing.
    bob->staff.staff_save_rewards(edit);
    ASSERT_TRUE(
        test::run_until(*bob, [&] { return bob->staff.staff_rewards_save != brn::GlobalStaff::SaveOutcome::waiting; }));
    EXPECT_EQ(bob->staff.staff_rewards_save, brn::GlobalStaff::SaveOutcome::refused);
    // Bob asks for the players' view of the rewards, which shows what was really stored, whatever
    // the save reported.
    bob->rewards.request_rewards();
    ASSERT_TRUE(test::run_until(*bob, [&] { return bob->rewards.rewards.has_value(); }));
    EXPECT_TRUE(std::ranges::none_of(bob->rewards.rewards->events, harvest));

    ann->staff.staff_save_rewards(edit);
    ASSERT_TRUE(
        test::run_until(*ann, [&] { return ann->staff.staff_rewards_save != brn::GlobalStaff::SaveOutcome::waiting; }));
    EXPECT_EQ(ann->staff.staff_rewards_save, brn::GlobalStaff::SaveOutcome::accepted);

    // The earlier answer is dropped first. Otherwise the wait for a value would end at once and
    // the check would read events from before the save.
    bob->rewards.rewards.reset();
    bob->rewards.request_rewards();
    ASSERT_TRUE(test::run_until(*bob, [&] { return bob->rewards.rewards.has_value(); }));
    const auto& events = bob->rewards.rewards->events;
    const auto running = std::ranges::find_if(events, harvest);
    // Stops the test if the event is missing, as the iterator is dereferenced next.
    ASSERT_NE(running, events.end());
    EXPECT_TRUE(running->running);
    EXPECT_EQ(running->banner, "Harvest week: more SP for signing in.");
    // Harvest is running, so the largest bonus is at least 777, even if other events run beside
    // it.
    const uint32_t pay = bob->rewards.rewards->week[0].sp + largest_sign_in_bonus(events);
    const uint32_t sp = bob->account.sp;
    bob->rewards.claim_reward(brn::proto::ClaimKind::sign_in, 0);
    ASSERT_TRUE(test::run_until(*bob, [&] { return bob->rewards.rewards->signed_today; }));
    EXPECT_EQ(bob->account.sp, sp + pay);
    // At least, not exactly: with 100 for the day the pay is 877, but another running event with a
    // bonus of 900 would win and make it 1000.
    EXPECT_GE(pay, bob->rewards.rewards->week[0].sp + 777);
}

}  // namespace
