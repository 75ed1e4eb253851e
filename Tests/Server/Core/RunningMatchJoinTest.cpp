// A player who comes into a room while its match runs is handed to the match, which then counts as his latest: a
// report he files afterwards can be tied to it.
#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/RoomSettings.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Server.h"
#include "Server/Match/Match.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

TEST_F(MembersWithClient, APlayerWhoJoinsARunningMatchHasItAsHisLatest) {
    members.recordings = RecordingIndex({}, 7, [] { return uint64_t{1700000000}; });
    members.clock.now = 10;
    Peer& ann = add(connection, "Ann");
    brn::proto::RoomSettings settings;
    settings.mode = brn::GameMode::team_deathmatch;
    settings.players = 8;
    Room& room = members.lobby.make_room(ann, settings);
    members.matches.start_room_match(room, "crossroad");
    const Match* match = members.matches.find(room.number);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(ann.last_match, match->match_id());

    Peer& bea = add(9001, "Bea");
    bea.last_match = 77;  // from a match before
    std::string reason;
    ASSERT_TRUE(members.lobby.join_room(bea, room, false, reason)) << reason;
    members.matches.join_in_progress(room, bea);
    EXPECT_EQ(bea.last_match, match->match_id());
}

TEST_F(MembersWithClient, EveryoneInTheLoadingMatchPlaysOnceItBegins) {
    members.clock.now = 10;
    Peer& ann = add(connection, "Ann");
    Peer& bea = add(9001, "Bea");
    Peer& cid = add(9002, "Cid");
    brn::proto::RoomSettings settings;
    settings.mode = brn::GameMode::team_deathmatch;
    settings.players = 8;
    Room& room = members.lobby.make_room(ann, settings);
    std::string reason;
    ASSERT_TRUE(members.lobby.join_room(bea, room, false, reason)) << reason;
    ASSERT_TRUE(members.lobby.join_room(cid, room, false, reason)) << reason;
    members.matches.start_room_match(room, "crossroad");
    Match* match = members.matches.find(room.number);
    ASSERT_NE(match, nullptr);

    // Cid leaves the match while it loads, and stays in the room.
    match->on_message(cid.id, brn::proto::encode_leave_match(), members.clock.now);
    for (const Peer* peer : {&ann, &bea}) {
        match->on_message(peer->id, brn::proto::encode_loaded(), members.clock.now);
    }
    members.clock.now += 0.1;
    members.matches.tick();
    ASSERT_EQ(room.state, brn::proto::RoomPhase::playing);
    EXPECT_EQ(room.find_member(ann.id)->state, brn::proto::MemberState::playing);
    EXPECT_EQ(room.find_member(bea.id)->state, brn::proto::MemberState::playing);
    EXPECT_EQ(room.find_member(cid.id)->state, brn::proto::MemberState::not_ready);
}

// Ann's room of Team Deathmatch with Bea in it, its match started.
class RunningRoom : public MembersWithClient {
protected:
    Room& start_match(Peer& host, Peer& guest, bool free_join) {
        brn::proto::RoomSettings settings;
        settings.mode = brn::GameMode::team_deathmatch;
        settings.players = 8;
        settings.join_in_progress = free_join;
        Room& room = members.lobby.make_room(host, settings);
        std::string reason;
        EXPECT_TRUE(members.lobby.join_room(guest, room, false, reason)) << reason;
        members.matches.start_room_match(room, "crossroad");
        EXPECT_NE(members.matches.find(room.number), nullptr);
        return room;
    }
};

// A soldier who left the match stays in its room, where his button reads "Join the game in progress": it takes him
// back in while the room allows joining mid-game, and tells him why not when it does not.
TEST_F(RunningRoom, JoinTheGameInProgressTakesBackAMemberWhoLeftTheMatch) {
    wire_members(members, [] { return int32_t{-1}; });
    for (const bool free_join : {true, false}) {
        SCOPED_TRACE(free_join ? "free join" : "no free join");
        members.clock.now = 10;
        Peer& ann = add(9001, "Ann");
        Peer& bea = add(connection, "Bea");  // the test's client hears her
        Room& room = start_match(ann, bea, free_join);
        Match* match = members.matches.find(room.number);
        ASSERT_NE(match, nullptr);
        const auto state_of = [&](const Peer& peer) { return room.find_member(peer.id)->state; };

        // While she is in the match the button asks for nothing.
        members.room_desk.handle(brn::proto::Msg::start_match, bea, brn::proto::encode_start_match());
        EXPECT_EQ(state_of(bea), brn::proto::MemberState::loading);

        match->on_message(bea.id, brn::proto::encode_leave_match(), members.clock.now);
        ASSERT_EQ(state_of(bea), brn::proto::MemberState::not_ready);
        members.room_desk.handle(brn::proto::Msg::start_match, bea, brn::proto::encode_start_match());
        if (free_join) {
            EXPECT_EQ(state_of(bea), brn::proto::MemberState::loading);
        } else {
            EXPECT_EQ(state_of(bea), brn::proto::MemberState::not_ready);
            poll_host();
            EXPECT_EQ(next_notice(), "That game is in progress and the host does not allow joining mid-game.");
        }
        EXPECT_EQ(room.state, brn::proto::RoomPhase::loading);
        members.matches.end(room.number);
        members.lobby.leave_room(bea, "");
        members.lobby.leave_room(ann, "");
    }
}

// A room whose channel was deleted during its match takes nobody, not even a member of its own back into the match;
// once the match is over it goes, and takes its members out of the channel that is no more.
TEST_F(RunningRoom, AClosingRoomSaysSoToAMemberWhoAsksBackIn) {
    wire_members(members, [] { return int32_t{-1}; });
    members.clock.now = 10;
    members.options.channels_file.clear();
    members.lobby.load_channels();  // the defaults, kept in memory only
    Peer& ann = add(9001, "Ann");
    Peer& bea = add(connection, "Bea");
    constexpr uint8_t channel = 1;
    for (Peer* peer : {&ann, &bea}) {
        members.lobby.enter_channel(*peer, channel);
        ASSERT_EQ(peer->channel, channel);
    }
    Room& room = start_match(ann, bea, true);
    Match* match = members.matches.find(room.number);
    ASSERT_NE(match, nullptr);
    match->on_message(bea.id, brn::proto::encode_leave_match(), members.clock.now);
    room.closing = true;  // as when the server's staff delete its channel

    members.room_desk.handle(brn::proto::Msg::start_match, bea, brn::proto::encode_start_match());
    EXPECT_EQ(room.find_member(bea.id)->state, brn::proto::MemberState::not_ready);
    EXPECT_FALSE(match->plays(bea.id));
    poll_host();
    EXPECT_EQ(next_notice(), "That room is closing.");

    const uint16_t number = room.number;
    members.matches.end(number);
    EXPECT_EQ(members.lobby.find_room(number), nullptr);
    for (const Peer* peer : {&ann, &bea}) {
        EXPECT_EQ(peer->room, 0);
        EXPECT_EQ(peer->channel, 0);
    }
}

// A member handed the room during its match is marked not ready while he still plays: his button's request leaves
// his soldier as it is.
TEST_F(RunningRoom, AHostHandedTheRoomInTheMatchIsNotEnlistedAgain) {
    wire_members(members, [] { return int32_t{-1}; });
    Peer& ann = add(9001, "Ann");
    Peer& bea = add(connection, "Bea");
    Room& room = start_match(ann, bea, true);
    Match* match = members.matches.find(room.number);
    ASSERT_NE(match, nullptr);
    members.lobby.leave_room(ann, "");
    ASSERT_EQ(room.host, bea.id);
    ASSERT_EQ(room.find_member(bea.id)->state, brn::proto::MemberState::not_ready);

    members.room_desk.handle(brn::proto::Msg::start_match, bea, brn::proto::encode_start_match());
    EXPECT_EQ(room.find_member(bea.id)->state, brn::proto::MemberState::not_ready) << "enlisted again";
    EXPECT_TRUE(match->plays(bea.id));
    members.matches.end(room.number);
    members.lobby.leave_room(bea, "");
}

}  // namespace
}  // namespace brns
