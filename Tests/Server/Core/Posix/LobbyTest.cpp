// Two players in the lobby: the channel list, entering, the refusals and who hears of whom.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Files.h"
#include "Tests/Server/Core/Posix/ServerWithService.h"

namespace brns {
namespace {

constexpr uint64_t other_soldier = 1002;

// Gives the service a second profile, so that two accounts can sign in side by side. The tests
// that need both players in one channel share both_in_channel_ten().
class LobbyChannels : public ServerWithService {
protected:
    LobbyChannels() { service.set_profile(other_soldier, test::profile_json(other_soldier, "Plover")); }

    // Waiting for a notice passes over the other messages that arrive before it, and a later wait
    // does not find them again. The order of the waits in these tests therefore matters.
    std::string next_notice(test::TestClient& client) {
        return client.next(Msg::notice, brn::proto::decode_notice).text;
    }

    // The host signs in as the soldier and the guest as the other one; both end in the lobby's channel 10.
    void both_in_channel_ten(test::TestClient& host, test::TestClient& guest) {
        // The pairs hold pointers because the list copies its elements, and the callers' own
        // clients must be the ones signed in.
        for (auto [client, account] : {std::pair{&host, soldier}, std::pair{&guest, other_soldier}}) {
            sign_in(*client, ticket(account));
            enter_lobby(*client);
            client->send(brn::proto::encode_enter_channel({.channel = 10}));
            // A failed ASSERT returns from this helper only, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to end the test too. Waiting here also means that the host
            // is in the channel before the guest begins to sign in.
            ASSERT_TRUE(client->wait_for(Msg::channel_state));
        }
    }
};

TEST_F(LobbyChannels, PlayersEnterChannelsAndHearOfEachOther) {
    start();
    test::TestClient first;
    sign_in(first, ticket());
    enter_lobby(first);
    const auto list = first.next(Msg::channels, brn::proto::decode_channels);
    EXPECT_EQ(list.server_name, "Brannoch");
    ASSERT_EQ(list.channels.size(), 13u);
    EXPECT_FALSE(list.staff);
    EXPECT_TRUE(list.channels[0].maps.empty());
    first.send(brn::proto::encode_enter_channel({.channel = 10}));
    const auto entered = first.next(Msg::channel_entered, brn::proto::decode_channel_entered);
    EXPECT_EQ(entered.name, "Free Channel (ch 10)");
    // The list of players includes the one who asks: alone in the channel, he sees one entry, his
    // own.
    const auto alone = first.next(Msg::channel_state, brn::proto::decode_channel_state);
    ASSERT_EQ(alone.players.size(), 1u);
    EXPECT_EQ(alone.players[0].code_name, "Kestrel");

    test::TestClient second;
    sign_in(second, ticket(other_soldier));
    enter_lobby(second);
    second.send(brn::proto::encode_enter_channel({.channel = 10}));
    const auto both = second.next(Msg::channel_state, brn::proto::decode_channel_state);
    EXPECT_EQ(both.players.size(), 2u);
    // Those already in the channel hear of a newcomer through a single player_info. Its id is kept
    // to recognise the same player when he leaves.
    const auto arrived = first.next(Msg::player_info, brn::proto::decode_player_info);
    EXPECT_EQ(arrived.code_name, "Plover");

    // The control character and the outer spaces are gone from the line that comes back as "Hello
    // all". The space after \x01 also ends the escape: an "a" directly behind it would be read as
    // another hex digit.
    first.send(brn::proto::encode_chat({.scope = brn::proto::ChatScope::room, .to = "", .text = " Hello\x01 all "}));
    for (test::TestClient* client : {&first, &second}) {
        const auto line = client->next(Msg::chat_line, brn::proto::decode_chat_line);
        EXPECT_EQ(line.from, "Kestrel");
        EXPECT_EQ(line.text, "Hello all");
        EXPECT_EQ(line.scope, brn::proto::ChatScope::channel);  // outside a room a line goes to the channel
    }
    // Seven lines sent in one burst must bring the warning; the test does not fix at which of them
    // it comes.
    for (int line = 0; line < 7; ++line)
        second.send(brn::proto::encode_chat({.text = "spam"}));
    EXPECT_EQ(next_notice(second), "Slow down: you are chatting too fast.");

    second.send(brn::proto::encode_enter_channel({.channel = 7}));
    EXPECT_EQ(next_notice(second), "Only clan members are allowed to enter.");
    second.send(brn::proto::encode_enter_channel({.channel = 3}));
    // The sentence goes on with the name of a rank, which the test leaves open.
    EXPECT_TRUE(next_notice(second).starts_with("NCO & Officers Lounge (ch 3) is for soldiers above "));

    // Staff messages from a plain player change nothing. A malformed one is dropped unanswered: the first answer he
    // gets is the refusal of the whole one that follows, and the second that of the next.
    const auto spoilt = [](eng::Bytes message) {
        // One byte too many after an otherwise whole message is enough to make it malformed.
        message.push_back(0);
        return message;
    };
    second.send(spoilt(brn::proto::encode_set_motd({.text = "Free SP here"})));
    second.send(spoilt(brn::proto::encode_channel_edit({})));
    second.send(spoilt(brn::proto::encode_games_config({.modes_off = 1, .maps_off = {}})));
    second.send(brn::proto::encode_games_config({.modes_off = 1, .maps_off = {}}));
    // This first answer must be about the games. Had the spoilt set_motd been answered, the
    // sentence about the message of the day would have come first and failed the comparison.
    auto refused = second.next(Msg::staff_result, brn::proto::decode_staff_result);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "Only the server's Game Masters choose what it plays.");
    second.send(brn::proto::encode_set_motd({.text = "Free SP here"}));
    refused = second.next(Msg::staff_result, brn::proto::decode_staff_result);
    EXPECT_EQ(refused.text, "Only the Owner and Server Admins change the message of the day.");

    // The refusals left him where he was; leaving tells the others.
    second.send(brn::proto::encode_leave_channel());
    const auto gone = first.next(Msg::player_gone, brn::proto::decode_player_gone);
    // The departure carries only what is needed to match it with the earlier player_info, so the
    // ids are compared and not the names.
    EXPECT_EQ(gone.connection_id, arrived.id);
    EXPECT_TRUE(second.wait_for(Msg::channels));
}

TEST_F(LobbyChannels, TwoPlayersMakeJoinReadyAndLeaveARoom) {
    start();
    test::TestClient host;
    test::TestClient guest;
    ASSERT_NO_FATAL_FAILURE(both_in_channel_ten(host, guest));
    // Nobody has made a room yet, so quick join has nothing to offer and answers with a notice.
    guest.send(brn::proto::encode_quick_join());
    EXPECT_EQ(next_notice(guest), "No open room to join right now: make one!");

    brn::proto::RoomSettings settings;
    settings.title = "Dusk patrol";
    settings.password = "secret";
    host.send(brn::proto::encode_create_room(settings));
    // The password is dropped and the room is made all the same. The guest's room_info below
    // confirms it by showing the room as not locked.
    EXPECT_EQ(next_notice(host), "Only staff can lock a room with a password; your room is open.");
    auto state = host.next(Msg::room_state, brn::proto::decode_room_state);
    EXPECT_EQ(state.number, 1);
    ASSERT_EQ(state.members.size(), 1u);
    EXPECT_TRUE(state.members[0].host);
    const auto summary = guest.next(Msg::room_info, brn::proto::decode_room_info);
    EXPECT_EQ(summary.title, "Dusk patrol");
    EXPECT_FALSE(summary.locked);

    // The only room is number 1, so number 2 stands for a room that does not exist.
    guest.send(brn::proto::encode_join_room({.room = 2, .password = "", .watch = false}));
    EXPECT_EQ(next_notice(guest), "That room is gone.");
    guest.send(brn::proto::encode_join_room({.room = 1, .password = "", .watch = false}));
    state = guest.next(Msg::room_state, brn::proto::decode_room_state);
    ASSERT_EQ(state.members.size(), 2u);
    EXPECT_EQ(state.members[1].side, brn::Side::blue);  // red had more

    // The guest is the one who holds the start back. The host never sends encode_ready himself,
    // yet his second start goes through once the guest is ready.
    host.send(brn::proto::encode_start_match());
    EXPECT_EQ(next_notice(host), "Everyone must be READY before the game can start.");
    guest.send(brn::proto::encode_ready({.ready = true}));  // the wait for the notice passed over the join's 'L'
    state = host.next(Msg::room_state, brn::proto::decode_room_state);
    ASSERT_EQ(state.members.size(), 2u);
    EXPECT_EQ(state.members[1].ready, brn::proto::MemberState::ready);
    // Without map data the match runs on trust, on the map that the room asked for.
    host.send(brn::proto::encode_start_match());
    EXPECT_TRUE(host.wait_for(Msg::match_start));
    EXPECT_TRUE(guest.wait_for(Msg::match_start));
    // Waiting for match_start first passes over the room_state that announced the guest as ready,
    // so the next one read here shows the room loading.
    state = guest.next(Msg::room_state, brn::proto::decode_room_state);
    EXPECT_EQ(state.phase, brn::proto::RoomPhase::loading);
    EXPECT_EQ(state.members[0].ready, brn::proto::MemberState::loading);

    // The host leaves while the match is loading. The room lives on with the guest as its host,
    // and his state goes from loading back to not_ready.
    host.send(brn::proto::encode_leave_room());
    EXPECT_TRUE(host.wait_for(Msg::left_room));
    EXPECT_EQ(next_notice(guest), "You are the room's host now.");
    state = guest.next(Msg::room_state, brn::proto::decode_room_state);
    ASSERT_EQ(state.members.size(), 1u);
    EXPECT_TRUE(state.members[0].host);
    EXPECT_EQ(state.members[0].ready, brn::proto::MemberState::not_ready);

    // The last member's leaving closes the room. The former host left only the room and not the
    // channel, so he still hears of its end.
    guest.send(brn::proto::encode_leave_room());
    const auto gone = host.next(Msg::room_gone, brn::proto::decode_room_gone);
    EXPECT_EQ(gone.room, 1);
}

// The messages that come until one of that id, that one included.
std::vector<Msg> ids_until(test::TestClient& client, Msg last) {
    std::vector<Msg> ids;
    // The empty() test comes first because back() on an empty vector is undefined. The loop also
    // stops when no message comes, so the result may lack the id that was asked for: callers must
    // look for what they need in it.
    while (ids.empty() || ids.back() != last) {
        const std::optional<eng::Bytes> message = client.wait_for_any();
        if (!message) break;
        // The first byte of a message is its id, so an empty message has none and is skipped.
        if (!message->empty()) ids.push_back(static_cast<Msg>((*message)[0]));
    }
    return ids;
}

TEST_F(LobbyChannels, ARefreshedProfileReachesTheRoomAndLeavingTheChannelLeavesTheRoomFirst) {
    start();
    test::TestClient host;
    test::TestClient guest([&] { host.pump(); });  // the host's link stays alive while the guest waits
    ASSERT_NO_FATAL_FAILURE(both_in_channel_ten(host, guest));
    host.send(brn::proto::encode_create_room({}));
    ASSERT_TRUE(host.wait_for(Msg::room_state));
    guest.send(brn::proto::encode_join_room({.room = 1}));
    ASSERT_TRUE(guest.wait_for(Msg::room_state));
    // The host takes the state sent for the guest's join here. Otherwise the wait after the
    // refresh would be satisfied by this older message and prove nothing.
    ASSERT_TRUE(host.wait_for(Msg::room_state));

    // A refreshed profile (a new rank, a clan) shows in the room at once, for everyone in it. The channel list asked
    // for after the refresh comes after anything that the refresh sent.
    guest.send(brn::proto::encode_account_rev({.revision = 0}));
    // This wait passes over whatever the refresh sent before the inventory, so the room_state
    // searched for below has to come after it.
    ASSERT_TRUE(guest.wait_for(Msg::inventory));
    guest.send(brn::proto::encode_request_channels());
    const std::vector<Msg> refreshed = ids_until(guest, Msg::channels);
    EXPECT_NE(std::ranges::find(refreshed, Msg::room_state), refreshed.end());
    EXPECT_TRUE(host.wait_for(Msg::room_state));

    guest.send(brn::proto::encode_leave_channel());
    // Reading left_room first and the channel list second checks the order: a list sent before
    // left_room would be passed over, and the next wait would fail.
    const auto left = guest.next(Msg::left_room, brn::proto::decode_left_room);
    EXPECT_EQ(left.reason, "");
    EXPECT_TRUE(guest.wait_for(Msg::channels));
    const auto state = host.next(Msg::room_state, brn::proto::decode_room_state);
    EXPECT_EQ(state.members.size(), 1u);
}

TEST_F(LobbyChannels, AHostWhoKeepsAReadyRoomWaitingLosesIt) {
    // One second keeps the test short, and it is set before start(). The same number appears in
    // both sentences below, "within 1 seconds".
    options.ready_start_seconds = 1;
    start();
    test::TestClient host;
    test::TestClient guest;
    ASSERT_NO_FATAL_FAILURE(both_in_channel_ten(host, guest));
    host.send(brn::proto::encode_create_room({}));
    ASSERT_TRUE(guest.wait_for(Msg::room_info));
    guest.send(brn::proto::encode_join_room({.room = 1, .password = "", .watch = false}));
    ASSERT_TRUE(guest.wait_for(Msg::room_state));
    // The guest's READY is what completes the room, as the host needs none of his own. From here
    // the host does nothing, which is what the test is about.
    guest.send(brn::proto::encode_ready({.ready = true}));

    EXPECT_EQ(next_notice(host), "Everyone is ready: start the game within 1 seconds.");
    // The host sent no request to leave: the server puts him out when the time has passed, and the
    // room goes to the guest.
    const auto left = host.next(Msg::left_room, brn::proto::decode_left_room);
    EXPECT_EQ(left.reason,
              "You have been kicked for failing to start the game within 1 seconds after all Users were ready.");
    EXPECT_EQ(next_notice(guest), "You are the room's host now.");
}

TEST_F(LobbyChannels, AMemberRemovedByTheHostStaysOutForTenMinutes) {
    start();
    test::TestClient host;
    test::TestClient guest;
    ASSERT_NO_FATAL_FAILURE(both_in_channel_ten(host, guest));
    host.send(brn::proto::encode_create_room({}));
    ASSERT_TRUE(guest.wait_for(Msg::room_info));
    guest.send(brn::proto::encode_join_room({.room = 1, .password = "", .watch = false}));
    // The guest joined second, so he is members[1]. The host's kick names him by the id in this
    // state and not by his account number.
    const auto state = guest.next(Msg::room_state, brn::proto::decode_room_state);
    ASSERT_EQ(state.members.size(), 2u);

    host.send(brn::proto::encode_room_kick({.soldier = state.members[1].id}));
    const auto left = guest.next(Msg::left_room, brn::proto::decode_left_room);
    EXPECT_EQ(left.reason, "The host removed you from the room.");
    // The host is still inside, so room 1 still exists. The refusal is therefore about the removal
    // and not the "That room is gone." of a closed room.
    guest.send(brn::proto::encode_join_room({.room = 1, .password = "", .watch = false}));
    EXPECT_EQ(next_notice(guest), "You were removed from that room: you can join it again in 10 minute(s).");
}

TEST_F(LobbyChannels, AJoinFollowsTheFriendThatTheTicketNamesIntoHisRoom) {
    start();
    test::TestClient host;
    sign_in(host, ticket());
    enter_lobby(host);
    // The host must be in his room before the follower signs in, hence the two waits. The follower
    // himself asks for no channel and no room, so his arrival in channel 11 can only come from the
    // ticket.
    host.send(brn::proto::encode_enter_channel({.channel = 11}));
    ASSERT_TRUE(host.wait_for(Msg::channel_state));
    host.send(brn::proto::encode_create_room({}));
    ASSERT_TRUE(host.wait_for(Msg::room_state));

    test::TestClient follower;
    // follow holds the account number of the friend, here the host's, while account is the
    // follower's own.
    sign_in(follower, service.ticket({.account = other_soldier, .server = server_id, .follow = soldier}));
    enter_lobby(follower);
    const auto entered = follower.next(Msg::channel_entered, brn::proto::decode_channel_entered);
    EXPECT_EQ(entered.channel, 11);
    const auto state = follower.next(Msg::room_state, brn::proto::decode_room_state);
    EXPECT_EQ(state.members.size(), 2u);
}

// A room's password keeps out a friend who follows as it keeps out anyone who asks to join; only the account
// service's staff pass it, as they do at the door.
TEST_F(LobbyChannels, FollowingAFriendIsNoWayIntoHisLockedRoom) {
    constexpr uint64_t admin_here = 1003;
    service.set_profile(admin_here, test::profile_json(admin_here, "Tern"));
    // The role comes from a file in the server's folder, so it is written before start(). It makes
    // the account an admin of this server only; the ticket gives him no global_role.
    ASSERT_TRUE(eng::write_text_file(folder / "staff.cfg", "[staff]\naccount = 1003\nrole = admin\n"));
    start();
    test::TestClient host;
    // The host needs a global_role for his password to be kept: an ordinary player's room is
    // opened without it, as the test of two players in a room shows.
    sign_in(host, service.ticket({.account = soldier, .server = server_id, .global_role = 2}));
    enter_lobby(host);
    host.send(brn::proto::encode_enter_channel({.channel = 11}));
    ASSERT_TRUE(host.wait_for(Msg::channel_state));
    brn::proto::RoomSettings locked;
    locked.password = "secret";
    host.send(brn::proto::encode_create_room(locked));
    ASSERT_TRUE(host.wait_for(Msg::room_state));

    // Both followers are tried in turn, an ordinary player and the server's own admin, and both
    // must meet the same refusal. The host is pumped meanwhile so that his link, and with it the
    // room, lasts through both.
    for (const uint64_t account : {other_soldier, admin_here}) {
        test::TestClient follower([&] { host.pump(); });
        sign_in(follower, service.ticket({.account = account, .server = server_id, .follow = soldier}));
        enter_lobby(follower);
        const auto list = follower.next(Msg::channels, brn::proto::decode_channels);
        // Shows that the server did take the admin for staff. Without this check his refusal could
        // merely mean that staff.cfg had not been read.
        EXPECT_EQ(list.staff, account == admin_here);
        EXPECT_EQ(next_notice(follower), "Could not join Kestrel's room: Wrong room password.") << account;
    }
}

}  // namespace
}  // namespace brns
