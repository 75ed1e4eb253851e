// Kick votes in a room, seen by one real client over loopback; the other members are peers of the table alone.
#include <algorithm>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Server/Accounts/Account.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

using brn::GameMode;
using brn::Side;

// Each test seats the client and some table-only peers in one room, hands encoded vote messages to
// the dispatcher in a chosen peer's name, and checks both what the client is sent and what the
// lobby and the vote table then hold. The client's messages are taken in turn, so the state sent
// when a vote opens has to be read before the one sent when it closes. Time passes by changing
// members.clock.now, and a tick_votes call afterwards lets whatever has run out take effect.
class VoteRoom : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        // Ties leaving to voting: when a member goes, the room's running vote is counted again at
        // once. The tests in which the target or the host leaves depend on it, as they call
        // neither tally_vote nor tick_votes themselves.
        members.lobby.member_left = [this](uint16_t room) { members.votes.tally_vote(room, false); };
        // At 5 seconds, a last call remembered as time zero would look recent and fall inside the
        // two-minute wait, yet the first call of a test must be accepted.
        members.clock.now = 5;  // a server that has just started
    }

    // The client is the room's first member and maker; the others join in order.
    Room& room_of(GameMode mode, std::initializer_list<std::string> others) {
        brn::proto::RoomSettings settings;
        settings.mode = mode;
        settings.players = 16;
        Room& room = members.lobby.make_room(add(connection, "Ann"), settings);
        // Ids follow the order of the list, so {"Bea", "Cal"} makes Bea 9001 and Cal 9002. The
        // tests use these numbers directly.
        uint32_t id = 9001;
        for (const std::string& name : others) {
            std::string reason;
            // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(members.lobby.join_room(add(id++, name), room, false, reason)) << reason;
        }
        return room;
    }

    // Goes straight to the dispatcher, since the other members have no connection to send over.
    // The client's own calls take the same way in.
    void send_from(uint32_t peer, const eng::Bytes& message) { members.dispatch.dispatch(peer, message); }

    brn::proto::VoteState next_state() {
        brn::proto::VoteState state;
        const auto message = client.wait_for(brn::proto::Msg::vote_state);
        // A message that does not come or cannot be decoded fails the test here, but the state is
        // still returned, so later checks on it may fail as well.
        EXPECT_TRUE(message && brn::proto::decode_vote_state(*message, state));
        return state;
    }
};

TEST_F(VoteRoom, MoreThanHalfSayingYesRemovesTheTargetForTenMinutes) {
    Room& room = room_of(GameMode::single_battle, {"Bea", "Cal"});
    send_from(connection, brn::proto::encode_vote_call({.soldier = 9001}));
    brn::proto::VoteState state = next_state();
    EXPECT_TRUE(state.active);
    EXPECT_EQ(state.target_name, "Bea");
    EXPECT_EQ(state.caller_name, "Ann");
    // Three in the room less the target leaves 2 voters, and more than half of 2 is 2. The call
    // itself counts as Ann's yes, hence 1 yes and 0 no.
    EXPECT_EQ((std::array{state.yes, state.no, state.needed, state.voters}), (std::array<uint8_t, 4>{1, 0, 2, 2}));
    EXPECT_FALSE(state.may_vote);  // the caller has voted
    EXPECT_FLOAT_EQ(state.seconds_left, 30);

    // If this no counted, two yes votes out of two could no longer be reached and the vote would
    // end as failed, not with the outcome read below.
    send_from(9001, brn::proto::encode_vote({.yes = false}));  // the target has no say
    // The second yes reaches the 2 needed, and the vote closes on the message itself without a
    // tick.
    send_from(9002, brn::proto::encode_vote({.yes = true}));
    state = next_state();
    EXPECT_FALSE(state.active);
    EXPECT_EQ(state.outcome, "Bea was voted out of the room.");
    EXPECT_EQ(room.find_member(9001), nullptr);
    EXPECT_EQ(members.votes.find(room.number), nullptr);

    std::string reason;
    // Bea is out of the room but still in the peer table, so the same peer can try to come back
    // and is turned away.
    EXPECT_FALSE(members.lobby.join_room(*members.peers.find_peer(9001), room, false, reason));
    // Exactly 600 seconds is already enough: the tick removes the entry from kick_cooldowns and
    // the join goes through.
    members.clock.now += 600;
    members.votes.tick_votes();
    EXPECT_TRUE(room.kick_cooldowns.empty());
    EXPECT_TRUE(members.lobby.join_room(*members.peers.find_peer(9001), room, false, reason)) << reason;
}

TEST_F(VoteRoom, ANoThatLeavesTooFewForYesFailsAtOnce) {
    const Room& room = room_of(GameMode::single_battle, {"Bea", "Cal"});
    send_from(connection, brn::proto::encode_vote_call({.soldier = 9001}));
    next_state();
    // With 2 voters and 2 needed, one no leaves at most 1 yes, so the result is known before the
    // 30 seconds are up.
    send_from(9002, brn::proto::encode_vote({.yes = false}));
    EXPECT_EQ(next_state().outcome, "The vote to remove Bea failed.");
    EXPECT_NE(room.find_member(9001), nullptr);

    // The caller waits two minutes from his call, whatever became of it.
    members.clock.now += 100;
    send_from(connection, brn::proto::encode_vote_call({.soldier = 9001}));
    // 120 seconds of waiting less the 100 that have passed.
    EXPECT_EQ(next_notice(), "You can call another vote in 20 seconds.");
}

TEST_F(VoteRoom, OnlyTheCallersSideVotesInATeamGame) {
    Room& room = room_of(GameMode::team_deathmatch, {"Bea", "Cal", "Dan", "Eve"});
    // Everyone is put on red before Eve (9004) is moved to blue, so the sides do not depend on how
    // joining spread the members.
    for (Room::Member& member : room.members)
        ASSERT_TRUE(room.free_seat(member, Side::red));
    room.free_seat(*room.find_member(9004), Side::blue);
    send_from(connection, brn::proto::encode_vote_call({.soldier = 9001}));
    const brn::proto::VoteState state = next_state();
    // Red holds Ann, Bea, Cal and Dan. Without Bea that is 3 voters, and more than half of 3 is 2.
    EXPECT_EQ(state.voters, 3);
    EXPECT_EQ(state.needed, 2);

    send_from(9004, brn::proto::encode_vote({.yes = true}));  // blue: not his vote
    send_from(9002, brn::proto::encode_vote({.yes = true}));
    EXPECT_EQ(next_state().outcome, "Bea was voted out of the room.");
}

TEST_F(VoteRoom, EndsWhenTheTargetLeavesOrTheTimeIsUp) {
    const Room& room = room_of(GameMode::single_battle, {"Bea", "Cal", "Dan"});
    send_from(connection, brn::proto::encode_vote_call({.soldier = 9001}));
    next_state();
    // The departure reaches the vote through the member_left hook, so the end is announced without
    // a tick.
    members.lobby.leave_room(*members.peers.find_peer(9001), "");
    EXPECT_EQ(next_state().outcome, "The vote ended: they left.");

    // Ann called the last vote, so her full two minutes must pass before she can call this one.
    members.clock.now += 120;
    send_from(connection, brn::proto::encode_vote_call({.soldier = 9002}));
    next_state();
    // Checks both sides of the 30-second limit: at 29 the vote still stands, at 30 it is over.
    members.clock.now += 29;
    members.votes.tick_votes();
    EXPECT_NE(members.votes.find(room.number), nullptr);
    members.clock.now += 1;
    members.votes.tick_votes();
    // Ann's own yes is 1 of the 2 needed from Ann and Dan, so running out of time counts as a
    // failure.
    EXPECT_EQ(next_state().outcome, "The vote to remove Cal failed.");
}

TEST_F(VoteRoom, AHostLeavingCountsTheVoteBeforeHandingTheRoomOn) {
    // Zed makes the room; the client is next in line to be host and the target of the vote.
    brn::proto::RoomSettings settings;
    settings.mode = GameMode::single_battle;
    settings.players = 16;
    Room& room = members.lobby.make_room(add(9000, "Zed"), settings);
    uint32_t id = connection;
    for (const std::string name : {"Ann", "Cal", "Dan", "Eve"}) {
        std::string reason;
        ASSERT_TRUE(members.lobby.join_room(add(id, name), room, false, reason)) << reason;
        // The client joins under its connection id and the rest follow from 9002, so Cal is 9002,
        // Dan 9003 and Eve 9004.
        id = id == connection ? 9002 : id + 1;
    }
    send_from(9002, brn::proto::encode_vote_call({.soldier = connection}));
    // Five in the room less the target makes four voters, who need 3. Cal's call and Dan's vote
    // give 2.
    send_from(9003, brn::proto::encode_vote({.yes = true}));  // two of four: not yet
    ASSERT_NE(members.votes.find(room.number), nullptr);

    // With the host gone two of three carry it, and the room passes over the soldier voted out.
    members.lobby.leave_room(*members.peers.find_peer(9000), "");
    std::vector<std::string> notices;
    // Reads everything up to left_room, so that each notice sent before the client's removal is
    // collected. It also stops when no message comes.
    for (std::optional<eng::Bytes> message;
         (message = client.wait_for_any()) && (*message)[0] != static_cast<uint8_t>(brn::proto::Msg::left_room);) {
        brn::proto::Notice notice;
        if (brn::proto::decode_notice(*message, notice)) notices.push_back(notice.text);
    }
    // Had the room been handed on before the count, Ann would have been host for a moment and been
    // told so.
    EXPECT_EQ(std::ranges::count(notices, std::string("You are the room's host now.")), 0);
    EXPECT_EQ(room.host, 9002u);
    // Five less Zed, who left, and Ann, who was voted out.
    EXPECT_EQ(room.members.size(), 3u);
}

TEST_F(VoteRoom, RefusesACallThatCannotStand) {
    struct Case {
        const char* name;
        GameMode mode;
        std::function<void(Room&)> arrange;
        uint32_t target;
        const char* refusal;
    };
    // The case of the other side arranges nothing: it relies on joining a team game to seat Bea
    // opposite Ann.
    const std::vector<Case> cases{
        {"two alone", GameMode::single_battle, [](Room&) {}, 9001, "Not enough soldiers on your side to hold a vote."},
        {"staff", GameMode::single_battle, [this](Room&) { members.peers.find_peer(9001)->account->server_role = 1; },
         9001, "Staff cannot be voted out: report them instead."},
        {"himself", GameMode::single_battle, [](Room&) {}, 0, "Pick a soldier in your room."},
        {"the other side", GameMode::team_deathmatch, [](Room&) {}, 9001, "Only your own side can be voted out."},
        {"observer", GameMode::single_battle,
         [this](Room& room) { room.find_member(connection)->side = Side::spectator; }, 9001, "Observers do not vote."},
        {"running", GameMode::single_battle,
         [this](Room&) { send_from(9002, brn::proto::encode_vote_call({.soldier = 9001})); }, 9001,
         "A vote is already running in this room."},
    };
    for (const Case& test_case : cases) {
        SCOPED_TRACE(test_case.name);
        members.lobby.rooms.clear();
        // The refusal that begins with N needs a room of two, where only one voter is left beside
        // the target. The other cases get a third member, so that they are not refused for numbers
        // first.
        Room& room =
            test_case.refusal[0] == 'N' ? room_of(test_case.mode, {"Bea"}) : room_of(test_case.mode, {"Bea", "Cal"});
        test_case.arrange(room);
        send_from(connection,
                  brn::proto::encode_vote_call({.soldier = test_case.target ? test_case.target : connection}));
        EXPECT_EQ(next_notice(), test_case.refusal);
        // Only the refusal that begins with A is given while a vote is running, and that vote has
        // to survive the refused call. In the other cases no vote may have been opened.
        if (test_case.refusal[0] != 'A') {
            EXPECT_EQ(members.votes.find(room.number), nullptr);
        }
        members.votes.tick_votes();
    }
}

}  // namespace
}  // namespace brns
