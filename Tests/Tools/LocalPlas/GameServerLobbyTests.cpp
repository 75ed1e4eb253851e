// Soldiers of the local account service in the game server's lobby, over UDP: a room made, joined, readied and left,
// the host's timer, a kick vote, the chat's limit, a mute that silences voice as well, and two admins who edit the
// channels at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Tests/Tools/LocalPlas/ServerOnService.h"

namespace {

using brn::proto::Msg;
using eng::json::object;

// Each test plays out one scene of the lobby with several clients in a single thread, and checks
// both what every client is told and what state the server ends in. The constructor registers five
// soldiers with the account service and makes two of them admins, so a test sets its options,
// calls start() and only then connects its clients. Clients made after the first are given a
// callback that pumps an earlier one, so that one is still served while the test waits on another.
// The small helpers send or decode one kind of message, and the tests chain them: the answer to
// one step gives the room number, member id or revision that the next step sends.
class GameServerLobby : public test::ServerOnService {
protected:
    GameServerLobby() {
        // Pointers are paired with the names so that create() runs on the fixture's own members,
        // not on copies. The login is the name in lower case with a suffix: "Ann" becomes "ann_1".
        for (auto [player, name] : {std::pair{&ann, "Ann"}, std::pair{&bob, "Bob"}, std::pair{&cal, "Cal"},
                                    std::pair{&chief, "Chief"}, std::pair{&deputy, "Deputy"}}) {
            player->create(eng::lower_ascii(name) + "_1", name);
        }
        // These logins must match the ones built above: "Chief" gives "chief_1". Both requests go
        // through chief's own account, so he has to be created first.
        for (const char* admin : {"chief_1", "deputy_1"})
            EXPECT_EQ(chief.post("/v1/dev/role", object({{"username", admin}, {"role", 3}})).status, 200);
    }

    static std::string notice(test::TestClient& client) {
        return client.next(Msg::notice, brn::proto::decode_notice).text;
    }

    static brn::proto::RoomState room_state(test::TestClient& client) {
        return client.next(Msg::room_state, brn::proto::decode_room_state);
    }

    // Joins the server and enters channel 10.
    void into_channel(test::TestClient& client, test::Player& player) {
        join(client, player);
        client.send(brn::proto::encode_enter_channel({.channel = 10}));
        ASSERT_TRUE(client.wait_for(Msg::channel_state));
    }

    // The id that the room gives that soldier.
    static uint32_t member_id(const brn::proto::RoomState& state, const std::string& code_name) {
        // Returns 0 when nobody in the state has that name, so a caller should first check that
        // the member list is complete.
        const auto member = std::ranges::find(state.members, code_name, &brn::proto::RoomMember::code_name);
        return member == state.members.end() ? 0 : member->id;
    }

    // Every frame carries the same three bytes of data, so the sequence number is what tells one
    // frame from another at the listener.
    static eng::Bytes voice(uint16_t sequence) {
        return brn::proto::encode_voice(
            {.sequence = sequence, .codec = brn::proto::VoiceCodec::opus, .data = {1, 2, 3}});
    }

    test::Player ann{plas};
    test::Player bob{plas};
    test::Player cal{plas};
    test::Player chief{plas};  // admins of the service
    test::Player deputy{plas};
};

TEST_F(GameServerLobby, ARoomIsMadeJoinedReadiedAndLeftAndItsHostMustStartInTime) {
    // Set before start(). The value also shows up in the two texts expected below as "1 seconds",
    // so the three change together.
    options.ready_start_seconds = 1;
    start();
    test::TestClient host;
    test::TestClient guest([&] { host.pump(); });
    ASSERT_NO_FATAL_FAILURE(into_channel(host, ann));
    ASSERT_NO_FATAL_FAILURE(into_channel(guest, bob));

    brn::proto::RoomSettings settings;
    settings.title = "Dusk patrol";
    host.send(brn::proto::encode_create_room(settings));
    // at(0) throws on an empty list, which fails the test instead of reading past the end.
    EXPECT_TRUE(room_state(host).members.at(0).host);
    // The guest learns the room's number from what the channel is told, not from the host. The
    // same number is compared again when the room goes.
    const auto listed = guest.next(Msg::room_info, brn::proto::decode_room_info);
    EXPECT_EQ(listed.title, "Dusk patrol");
    guest.send(brn::proto::encode_join_room({.room = listed.number, .password = "", .watch = false}));
    EXPECT_EQ(room_state(guest).members.size(), 2u);

    // The guest is in the room but not ready yet, so this start must be refused.
    host.send(brn::proto::encode_start_match());
    EXPECT_EQ(notice(host), "Everyone must be READY before the game can start.");
    guest.send(brn::proto::encode_ready({.ready = true}));
    EXPECT_EQ(notice(host), "Everyone is ready: start the game within 1 seconds.");
    // The host sends nothing after the notice, so it is the timer running out that removes him and
    // hands the room to the guest.
    const auto left = host.next(Msg::left_room, brn::proto::decode_left_room);
    EXPECT_EQ(left.reason,
              "You have been kicked for failing to start the game within 1 seconds after all Users were ready.");
    EXPECT_EQ(notice(guest), "You are the room's host now.");

    guest.send(brn::proto::encode_leave_room());
    EXPECT_TRUE(guest.wait_for(Msg::left_room));
    // The guest was the last one inside. The former host, now outside the room, still hears that
    // it is gone.
    const auto gone = host.next(Msg::room_gone, brn::proto::decode_room_gone);
    EXPECT_EQ(gone.room, listed.number);
}

TEST_F(GameServerLobby, TwoOfThreeVoteTheThirdOutOfTheRoom) {
    start();
    test::TestClient caller;
    test::TestClient voter([&] { caller.pump(); });
    test::TestClient target([&] { caller.pump(); });
    ASSERT_NO_FATAL_FAILURE(into_channel(caller, ann));
    ASSERT_NO_FATAL_FAILURE(into_channel(voter, bob));
    ASSERT_NO_FATAL_FAILURE(into_channel(target, cal));
    brn::proto::RoomSettings settings;
    settings.mode = brn::GameMode::single_battle;
    caller.send(brn::proto::encode_create_room(settings));
    const uint16_t room = room_state(caller).number;
    // Both joins are sent without waiting, so the host's states may show two members before they
    // show three.
    for (test::TestClient* member : {&voter, &target})
        member->send(brn::proto::encode_join_room({.room = room}));
    // The host hears of each who comes.
    brn::proto::RoomState state = room_state(caller);
    // Reads at most two more states: normally the first shows 2 members and the next shows 3. The
    // bound lets the assertion below report a missing member instead of the loop going on.
    for (int heard = 1; heard < 3 && state.members.size() < 3; ++heard)
        state = room_state(caller);
    ASSERT_EQ(state.members.size(), 3u);

    caller.send(brn::proto::encode_vote_call({.soldier = member_id(state, "Cal")}));
    auto vote = voter.next(Msg::vote_state, brn::proto::decode_vote_state);
    EXPECT_TRUE(vote.active);
    EXPECT_TRUE(vote.may_vote);
    // Calling the vote already counts as a yes, and the target is not a voter: of 3 members 2 may
    // vote, both are needed, and 1 has said yes.
    EXPECT_EQ((std::array{vote.yes, vote.needed, vote.voters}), (std::array<uint8_t, 3>{1, 2, 2}));
    target.send(brn::proto::encode_vote({.yes = false}));  // he has no say
    voter.send(brn::proto::encode_vote({.yes = true}));
    vote = caller.next(Msg::vote_state, brn::proto::decode_vote_state);
    // The caller is also sent the states of the vote while it runs, so those are passed over until
    // the closing one, which carries the outcome.
    while (vote.active)
        vote = caller.next(Msg::vote_state, brn::proto::decode_vote_state);
    EXPECT_EQ(vote.outcome, "Cal was voted out of the room.");
    const auto left = target.next(Msg::left_room, brn::proto::decode_left_room);
    EXPECT_EQ(left.reason, "Your side voted you out of the room (for 10 minutes).");
    // Tried straight after the removal, so the whole ten minutes are still left.
    target.send(brn::proto::encode_join_room({.room = room}));
    EXPECT_EQ(notice(target), "You were removed from that room: you can join it again in 10 minute(s).");
}

TEST_F(GameServerLobby, AMuteSilencesVoiceTooAndChatKeepsItsPace) {
    start();
    test::TestClient listener;
    test::TestClient speaker([&] { listener.pump(); });
    test::TestClient staff([&] { listener.pump(); });
    ASSERT_NO_FATAL_FAILURE(into_channel(listener, ann));
    ASSERT_NO_FATAL_FAILURE(into_channel(speaker, bob));
    // The admin enters neither channel nor room: he acts on the soldier by code name alone.
    join(staff, chief);
    listener.send(brn::proto::encode_create_room({}));
    const uint16_t room = room_state(listener).number;
    speaker.send(brn::proto::encode_join_room({.room = room}));
    // The speaker must be in the room before his first frame, or there would be nobody to relay it
    // to.
    ASSERT_TRUE(speaker.wait_for(Msg::room_state));

    // Takes the next relayed frame whatever its number, so a frame that slipped through the mute
    // would come out here in place of the expected one.
    const auto heard = [&] { return listener.next(Msg::voice_relay, brn::proto::decode_voice_relay).sequence; };
    speaker.send(voice(1));
    EXPECT_EQ(heard(), 1);
    const auto act = [&](brn::proto::StaffOp op) {
        // 600 seconds is the 10 minutes named in the notices. The unmute sends the same value.
        staff.send(brn::proto::encode_staff_action({.code_name = "Bob", .action = op, .seconds = 600}));
        return staff.next(Msg::staff_result, brn::proto::decode_staff_result);
    };
    EXPECT_TRUE(act(brn::proto::StaffOp::mute).ok);
    // Waiting for this notice makes sure the mute is in force before the next frame and chat line
    // are sent.
    EXPECT_EQ(notice(speaker), "You have been muted on this server for 10 minute(s).");
    speaker.send(voice(2));
    speaker.send(brn::proto::encode_chat({.text = "still here"}));
    EXPECT_EQ(notice(speaker), "You are muted for another 10 minute(s).");
    EXPECT_TRUE(act(brn::proto::StaffOp::unmute).ok);
    EXPECT_EQ(notice(speaker), "You may chat again.");
    speaker.send(voice(3));
    // The frame sent while he was muted never came.
    EXPECT_EQ(heard(), 3);

    // Sent back to back with no wait between them, so that they come faster than the limit allows.
    for (int line = 0; line < 7; ++line)
        speaker.send(brn::proto::encode_chat({.text = "spam"}));
    EXPECT_EQ(notice(speaker), "Slow down: you are chatting too fast.");
}

TEST_F(GameServerLobby, TwoAdminsEditTheChannelsAtOnceAndOnlyTheFirstChangeIsTaken) {
    start();
    test::TestClient first;
    test::TestClient second([&] { first.pump(); });
    join(first, chief);
    join(second, deputy);
    const auto list = first.next(Msg::channels, brn::proto::decode_channels);
    EXPECT_TRUE(list.staff);
    EXPECT_EQ(second.next(Msg::channels, brn::proto::decode_channels).revision, list.revision);

    // Every edit made here carries the revision of the list read above, so once one of them is
    // taken the other is out of date.
    const auto edit = [&](const std::string& name) {
        brn::proto::ChannelEdit change;
        change.channel.number = 20;
        change.channel.name = name;
        change.channel.capacity = 50;
        change.revision = list.revision;
        return brn::proto::encode_channel_edit(change);
    };
    // Both were sent before either was answered.
    first.send(edit("Night shift"));
    second.send(edit("Day shift"));
    const auto result = [](test::TestClient& client) {
        return client.next(Msg::staff_result, brn::proto::decode_staff_result);
    };
    const brn::proto::StaffResult taken = result(first);
    EXPECT_TRUE(taken.ok);
    EXPECT_EQ(taken.text, "Channel Night shift saved.");
    const brn::proto::StaffResult refused = result(second);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, "The channels were changed by someone else meanwhile: look again and redo it.");

    second.send(brn::proto::encode_request_channels());
    const auto changed = second.next(Msg::channels, brn::proto::decode_channels);
    // Only the accepted edit moves the revision: with a refused one counted as well it would be
    // two higher.
    EXPECT_EQ(changed.revision, list.revision + 1);
    EXPECT_TRUE(std::ranges::any_of(changed.channels, [](const auto& entry) { return entry.name == "Night shift"; }));
    // The file must agree with what the clients were told: the accepted name is saved and the
    // refused one left no trace.
    const std::optional<std::string> file = eng::read_text_file(folder / "channels.cfg");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("Night shift"), std::string::npos);
    EXPECT_EQ(file->find("Day shift"), std::string::npos);
}

}  // namespace
