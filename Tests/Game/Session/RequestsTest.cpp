// Every request on the Session's list of account-service calls, made the way the game makes it, gets its answer from
// the local service: a call that is added to the list and not to this table fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "Common/Rules/Horror.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Game/Session/RecordingFront.h"
#include "Tests/Game/Session/SessionRig.h"

namespace {

using brn::PlasCall;
using brn::proto::AccountField;
using eng::json::object;

// One request and the outcome it must have. Without a refusal the status must be 200 to 299; with
// one it must be 400 to 499 and the error must match the sentence exactly.
struct Case {
    PlasCall call;
    std::function<void()> ask;
    const char* refusal = nullptr;  // when the service is expected to refuse, its sentence
};

// Finds a part by what it is, so the test doesn't depend on fixed ids. The effect is compared only
// for items, not for worn parts, and items good for one use are passed over.
uint16_t first_part(bool worn, brn::ItemType effect = {}) {
    for (const brn::PartDef& part : brn::base_parts()) {
        if (worn ? part.kind == brn::PartKind::worn
                 : part.kind == brn::PartKind::item && part.effect == effect && !part.is_one_use()) {
            return part.id;
        }
    }
    // Marks the test as failed without stopping it; the 0 only gives the caller something to go on
    // with.
    ADD_FAILURE() << "no such part";
    return 0;
}

// Works through one long story on Ann's account: each row makes one call, and later rows live on
// what earlier ones left behind, down to the last, which signs in with the password changed two
// rows before. Moving a row can therefore break others. After the rows, the list of routes is
// compared with the calls tried.
TEST(SessionRequests, EveryCallOnTheListIsAnsweredByTheService) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    test::LocalServer elsewhere(plas, 78);
    // Bob signs in before the front exists and talks to the service directly, so his requests
    // never appear among the recorded ones.
    std::unique_ptr<brn::Session> bob = test::signed_in(plas, "bob_2", "Bob");
    // Carl's Session ends with this statement. Only his account id is kept, as text, for the
    // password reset.
    const std::string carl = std::to_string(test::signed_in(plas, "carl_3", "Carl")->account.account_id);

    // Ann's requests come through a door of their own, which keeps the service's answers.
    test::RecordingFront front(plas.service());
    brn::Session ann;
    // Must come before Ann's first request, so that all of them pass the front and are recorded.
    ann.set_plas(front.url(), plas.folder / "ann.dat");
    // Read when a row runs, not when the table is built: Ann has no account until the first row
    // has been answered.
    const auto id_of = [](const brn::Session& who) { return std::to_string(who.account.account_id); };
    const auto edit = [&](AccountField field, uint32_t value, const std::string& text) {
        ann.staff.global_staff_edit(id_of(ann), field, value, text);
    };
    // A setting-up edit, answered before what needs it is asked: requests in flight together may arrive in any order.
    const auto edit_first = [&](AccountField field, uint32_t value, const std::string& text) {
        // Without this, the second of two edits in a row would be taken as answered at once, on
        // the strength of the first one's record.
        front.forget();
        edit(field, value, text);
        EXPECT_TRUE(test::answered(front, PlasCall::staff_edit, {&ann}));
    };
    const uint16_t part = first_part(true);
    const uint16_t fake_rank = first_part(false, brn::ItemType::fake_rank);
    const brn::WeaponDef& kept = *brn::weapon_by_code("A014");
    const uint16_t spray = brn::sprays().front().id;
    constexpr uint8_t box = 4;
    const eng::KeyPair this_pc = eng::make_key_pair();

    // In the order they are made; the rows before a call set up what it needs.
    const Case cases[] = {
        {PlasCall::create_account, [&] { ann.account.pl_sign_in("ann_1", "password1", true, false); }},
        {PlasCall::set_code_name, [&] { ann.account.set_code_name("Ann", 0); }},
        {PlasCall::status, [&] { ann.status.pl_status(); }},
        {PlasCall::me, [&] { ann.account.request_me(); }},
        {PlasCall::social_settings,
         [&] { ann.account.set_privacy(brn::Presence::show_where, brn::MessagesFrom::anyone); }},
        {PlasCall::poll, [&] { ann.poller.poll_soon(); }},
        {PlasCall::servers, [&] { ann.server_list.request_servers(ann.clock); }},
        {PlasCall::dev_role,
         [&] {
             // Posted straight through the client with an empty continuation, since only the
             // recorded answer matters. It stands ahead of the staff rows, which act under the
             // role it gives.
             ann.plas.post(PlasCall::dev_role, object({{"username", "ann_1"}, {"role", 3}}), {});
         }},
        {PlasCall::dev_settings,
         [&] {
             ann.plas.post(PlasCall::dev_settings, object({{"dev_shop_roll", 0}}), {});
         }},
        {PlasCall::staff_edit, [&] { edit(AccountField::grant_item, 7, std::to_string(part)); }},
        {PlasCall::staff_find, [&] { ann.staff.global_staff_find("Bo"); }},
        {PlasCall::staff_action,
         [&] { ann.staff.global_staff_action(id_of(*bob), brn::proto::StaffOp::mute, 60, "shouting", {}); }},
        {PlasCall::staff_password,
         [&] { ann.staff.global_staff_reset_password(carl, "asked by mail from his own address"); }},
        {PlasCall::staff_servers, [&] { ann.staff.global_staff_servers(); }},
        {PlasCall::staff_server, [&] { ann.staff.global_staff_command(server.id, "broadcast", "Hello.", 0, 0); }},
        {PlasCall::staff_rewards, [&] { ann.staff.staff_request_rewards(); }},
        {PlasCall::staff_save_rewards, [&] { ann.staff.staff_save_rewards(*ann.staff.staff_rewards); }},
        {PlasCall::this_pc,
         [&] {
             ann.plas.post(PlasCall::this_pc, object({{"pubkey", eng::to_hex(this_pc.public_key)}}), {});
         }},
        {PlasCall::ticket, [&] { ann.connect(server.address(), eng::now_seconds(), server.id, ""); }},
        {PlasCall::loadout,
         [&] {
             // The ticket row ends once the service has answered, while joining the server is
             // still going on. The loadout sent below is taken from the profile, so that must have
             // arrived first.
             EXPECT_TRUE(test::run_until(ann, [&] { return ann.joined.has_profile; })) << ann.events.error_text;
             ann.equipment.set_loadout(0, ann.joined.profile.loadout);
         }},
        {PlasCall::equip_item, [&] { ann.equipment.equip_item(part); }},
        {PlasCall::use_item,
         [&] {
             // Ann must hold the item before she can use it.
             edit_first(AccountField::grant_item, 7, std::to_string(fake_rank));
             ann.shop.use_item(fake_rank, 255, "");
         }},
        {PlasCall::pl_shop, [&] { ann.shop.refresh_pl_shop(); }},
        {PlasCall::approval,
         [&] {
             // Emptied so that the next row can tell this purchase's result from earlier ones.
             ann.events.shop_results.clear();
             ann.shop.buy(brn::ShopKind::spray, spray, 0);
         }},
        {PlasCall::carry_spray,
         [&] {
             // An answered approval doesn't yet mean that the purchase is finished. Its result is
             // awaited here, because the spray has to be bought before it can be carried.
             EXPECT_TRUE(test::run_until(ann, [&] { return !ann.events.shop_results.empty(); }));
             EXPECT_TRUE(ann.events.shop_results.front().ok) << ann.events.shop_results.front().text;
             ann.shop.carry_spray(spray);
         }},
        {PlasCall::repair,
         [&] {
             // The weapon is granted first and its durability set to 50 afterwards, so that there
             // is a weapon to wear down and something to repair. The sell row then disposes of the
             // same weapon.
             edit_first(AccountField::grant_weapon, 0, kept.code);
             edit_first(AccountField::durability, 50, kept.code);
             ann.shop.repair_weapon(kept.id);
         }},
        {PlasCall::sell, [&] { ann.shop.sell(brn::ShopKind::weapon, kept.id); }},
        {PlasCall::buy_coins, [&] { ann.shop.buy_coins(3); }},
        {PlasCall::turn_capsule, [&] { ann.shop.turn_capsule(1); }},
        {PlasCall::buy_horror, [&] { ann.shop.buy_horror(brn::HorrorItemType::rebirth, 1); }},
        {PlasCall::buy_bags, [&] { ann.shop.buy_bag(1, 1); }, "That bag is not for sale."},
        {PlasCall::open_bag, [&] { ann.shop.open_bag(1); }, "You hold no such bag."},
        {PlasCall::buy_crate, [&] { ann.shop.buy_crate(7); }},
        {PlasCall::open_gift, [&] { ann.shop.open_gift(1); }, "There is no such gift."},
        {PlasCall::recharge, [&] { ann.shop.recharge_sp(); }},
        {PlasCall::rewards, [&] { ann.rewards.request_rewards(); }},
        {PlasCall::claim_reward, [&] { ann.rewards.claim_reward(brn::proto::ClaimKind::sign_in, 0); }},
        {PlasCall::open_box,
         [&] {
             // Grants the very box that is opened next.
             edit_first(AccountField::grant_box, box, "");
             ann.rewards.open_box(box);
         }},
        {PlasCall::friends, [&] { ann.contacts.request_friends(); }},
        {PlasCall::friend_action, [&] { ann.contacts.friend_action(brn::proto::FriendOp::add, "Bob"); }},
        {PlasCall::mail, [&] { ann.contacts.request_mail(); }},
        {PlasCall::mail_action, [&] { ann.contacts.mail_action(brn::proto::MailOp::read, 9999); },
         "There is no such message."},
        {PlasCall::whisper, [&] { ann.social.chat(brn::proto::ChatScope::whisper, "hi", "Bob"); }},
        {PlasCall::invite,
         [&] {
             // Ann's request was made in the friend_action row, but Bob's Session learns of it
             // only through its own updates, and he can't accept it before then.
             EXPECT_TRUE(test::run_until(*bob, [&] { return bob->contacts.friend_requests_waiting() == 1; }));
             bob->contacts.friend_action(brn::proto::FriendOp::accept, "Ann");
             // A friend on another server is invited to the room through the service.
             EXPECT_TRUE(test::join(*bob, elsewhere)) << bob->events.error_text;
             ann.lobby.enter_channel(1);
             // A room is created in a channel, so entering it has to be finished first.
             EXPECT_TRUE(test::run_until(ann, [&] { return ann.lobby.channel == 1; }));
             ann.lobby.create_room({});
             // Both Sessions are updated, and the friends list is asked for again each time round,
             // because a list fetched earlier may predate Bob's joining. The wait ends when Ann
             // has her room and sees Bob online on the other server.
             EXPECT_TRUE(test::run_until({&ann, bob.get()}, [&] {
                 ann.contacts.request_friends();
                 return ann.lobby.room && ann.contacts.friends &&
                        std::ranges::any_of(ann.contacts.friends->entries, [&](const brn::proto::Friend& entry) {
                            return entry.name == "Bob" && entry.online && entry.server == elsewhere.id;
                        });
             }));
             ann.social.room_invite("Bob");
         }},
        {PlasCall::join_friend, [&] { ann.social.join_friend("Bob"); }},
        {PlasCall::id_card, [&] { ann.contacts.request_id_card("Bob"); }},
        {PlasCall::card_line, [&] { ann.contacts.set_card_message("Out on the range."); }},
        {PlasCall::clan, [&] { ann.clans.request_clan(); }},
        {PlasCall::clans, [&] { ann.clans.browse_clans(); }},
        {PlasCall::clan_action, [&] { ann.clans.found_clan("Owls", "Night flyers.", {}); }},
        {PlasCall::change_password, [&] { ann.account.pl_change_password("password1", "password2"); }},
        {PlasCall::sign_out, [&] { ann.sign_out(); }},
        {PlasCall::sign_in, [&] { ann.account.pl_sign_in("ann_1", "password2", false, false); }},
    };

    std::vector<PlasCall> tried;
    for (const Case& c : cases) {
        const char* path = brn::plas_route(c.call).path;
        // Each call has exactly one row, so a failure points to one place in the table.
        EXPECT_EQ(std::ranges::count(tried, c.call), 0) << path << " twice";
        tried.push_back(c.call);
        // Drops what earlier rows left, including requests their Sessions made along the way,
        // which might be of this row's call.
        front.forget();
        c.ask();
        // Ends the whole test on a failure, since the rows after it build on this one. Ann comes
        // first in the list because the first Session is the one drained; Bob is updated alongside
        // her.
        ASSERT_TRUE(test::answered(front, c.call, {&ann, bob.get()})) << path << " was never answered";
        // Held in a local because the reference below points into it.
        const std::vector<test::RecordingFront::Exchange> answers = front.answered();
        // Can be dereferenced because the wait above saw at least one such answer and nothing has
        // been forgotten since. If there are several, the first is judged.
        const test::RecordingFront::Exchange& answer =
            *std::ranges::find(answers, std::optional(c.call), &test::RecordingFront::Exchange::call);
        // The status alone wouldn't do for a row that expects a refusal: an unknown path could
        // also be answered with a status from 400 to 499.
        EXPECT_NE(answer.code, "unknown_path") << path;
        EXPECT_NE(answer.code, "bad_method") << path;
        if (c.refusal) {
            EXPECT_GE(answer.status, 400) << path;
            EXPECT_LE(answer.status, 499) << path;
            EXPECT_EQ(answer.error, c.refusal) << path;
        } else {
            EXPECT_GE(answer.status, 200) << path << ": " << answer.error;
            EXPECT_LE(answer.status, 299) << path << ": " << answer.error;
        }
    }
    // The check in the other direction: a route on the list that no row has tried fails here,
    // under its path.
    for (const brn::PlasRoute& route : brn::plas_routes) {
        EXPECT_NE(std::ranges::find(tried, route.call), tried.end()) << route.path << " is not asked here";
    }
}

}  // namespace
