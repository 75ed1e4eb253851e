// Lobby messages applied one at a time, with no connection: what each changes, and what it must leave alone.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/RecordingMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Game/Session/Session.h"

namespace {

using brn::proto::ResultRow;

// The rewards are folded into the result the Session already holds, row by row and matched on the
// soldier's id, so the match over message has to come first.
TEST(SessionLobby, MatchRewardsMergeIntoTheResultAndSetTheXpLimit) {
    brn::Session session;
    // The account's limit follows only the row whose soldier is this id, so it must be set before
    // the rewards arrive.
    session.joined.my_id = 7;
    // Soldier 7 stands here twice, so that a merge stopping at the first match would show: the
    // third row would keep its 3.
    session.on_message(brn::proto::encode_match_over(
        {.results = {{.soldier = 7, .xp = 1}, {.soldier = 9, .xp = 2}, {.soldier = 7, .xp = 3}}, .recording = 4}));
    session.on_message(brn::proto::encode_match_rewards(
        {.rows = {{.soldier = 7, .xp = 50, .pending = false, .xp_capped = true, .levels_left = 0},
                  {.soldier = 12, .xp = 60, .pending = false}},
         .text = "Paid."}));

    ASSERT_TRUE(session.match.match_result);
    const std::vector<ResultRow>& rows = session.match.match_result->results;
    // Three rows of the result plus one for soldier 12. Both rows of soldier 7 are changed in
    // place, not added again.
    ASSERT_EQ(rows.size(), 4u);
    // Every row of the soldier is replaced; one the result lacked is added at the end.
    EXPECT_EQ(rows[0].xp, 50u);
    // Soldier 9 has no row in the rewards and keeps what the result gave him.
    EXPECT_EQ(rows[1].xp, 2u);
    EXPECT_EQ(rows[2].xp, 50u);
    EXPECT_EQ(rows[3].soldier, 12u);
    // The merge touches the rows alone; the recording number from the match over message stays.
    EXPECT_EQ(session.match.match_result->recording, 4u);
    EXPECT_EQ(session.account.xp_levels_left, 0);
    EXPECT_TRUE(session.account.xp_limit_reached);
    ASSERT_TRUE(session.match.match_rewards);
    EXPECT_EQ(session.match.match_rewards->text, "Paid.");

    // Another soldier's row leaves the player's limit alone; a later outcome replaces the earlier one whole.
    session.on_message(
        brn::proto::encode_match_rewards({.rows = {{.soldier = 9, .levels_left = 3}}, .text = "Again."}));
    EXPECT_TRUE(session.account.xp_limit_reached);
    // The two earlier rows are gone; had the new one been appended there would be 3.
    EXPECT_EQ(session.match.match_rewards->rows.size(), 1u);
    EXPECT_EQ(session.match.match_rewards->text, "Again.");
}

// Invitations are told apart by room, not by sender. Dave's for room 3 takes out Bob's and goes to
// the end, so Carol's moves up to the front.
TEST(SessionLobby, ASecondInvitationToARoomReplacesTheFirst) {
    brn::Session session;
    session.on_message(brn::proto::encode_invitation({.room = 3, .from = "Bob"}));
    session.on_message(brn::proto::encode_invitation({.room = 5, .from = "Carol"}));
    session.on_message(brn::proto::encode_invitation({.room = 3, .from = "Dave"}));
    ASSERT_EQ(session.lobby.invitations.size(), 2u);
    EXPECT_EQ(session.lobby.invitations[0].from, "Carol");
    EXPECT_EQ(session.lobby.invitations[1].from, "Dave");
}

TEST(SessionLobby, TheStateOfTheSameRoomKeepsItsChatAndRaisesNoEvent) {
    brn::Session session;
    // Going from no room to room 4 counts as entering one, which raises the event.
    session.on_message(brn::proto::encode_room_state({.number = 4}));
    EXPECT_TRUE(session.events.room_event);
    // Lowered by hand, so that a later true can only come from a later message.
    session.events.room_event = false;
    // The line names no scope and lands in the room's chat while a room is held; with no room, the
    // same kind of line goes to the lobby chat.
    session.on_message(brn::proto::encode_chat_line({.from = "Bob", .text = "ready?"}));
    ASSERT_EQ(session.chat_log.room_chat.size(), 1u);

    // The same number with another phase: the held state is replaced, while what belongs to the
    // stay in the room is left alone.
    session.on_message(brn::proto::encode_room_state({.number = 4, .phase = brn::proto::RoomPhase::playing}));
    EXPECT_FALSE(session.events.room_event);
    EXPECT_EQ(session.chat_log.room_chat.size(), 1u);
    ASSERT_TRUE(session.lobby.room);
    EXPECT_EQ(session.lobby.room->phase, brn::proto::RoomPhase::playing);

    // Another room is a new one.
    session.on_message(brn::proto::encode_room_state({.number = 6}));
    EXPECT_TRUE(session.events.room_event);
    EXPECT_TRUE(session.chat_log.room_chat.empty());
}

TEST(SessionLobby, AServerDescriptionCountsOnlyInTheHelloAndOnlyForARegisteredServer) {
    brn::Session session;
    session.joined.server_name = "Before";
    // No join is under way, so the description is dropped without a trace: nothing stored, no
    // phase entered and no error raised.
    session.on_message(brn::proto::encode_server_info({.server_id = 5, .name = "After"}));
    EXPECT_FALSE(session.joined.server_info);
    EXPECT_EQ(session.joined.server_name, "Before");
    EXPECT_EQ(session.join.join_phase, brn::JoinPhase::none);
    EXPECT_FALSE(session.events.error_event);

    // The id the player was shown against the id the server gives. In the first case the two
    // agree, yet 0 is refused because it stands for no registration; in the second both are
    // registered ids, but 5 is not 6.
    const struct {
        uint64_t listed;
        uint64_t answered;
        const char* text;
    } refusals[] = {
        {0, 0, "That server is not registered with Ploverkin."},
        {5, 6, "That address answered as another server than the one listed."},
    };
    for (const auto& refusal : refusals) {
        // Cleared for each case, or the second could pass on the flag the first one left.
        session.events.error_event = false;
        // This sets the id that the answer is compared with, and begin then opens the join,
        // without which the description would be ignored as above.
        session.join.aim("127.0.0.1:1", refusal.listed, "");
        session.join.begin();
        session.on_message(brn::proto::encode_server_info({.server_id = refusal.answered, .name = "After"}));
        EXPECT_TRUE(session.events.error_event) << refusal.text;
        EXPECT_EQ(session.events.error_text, refusal.text);
        EXPECT_FALSE(session.joined.server_info) << refusal.text;
        EXPECT_EQ(session.link.conn_state, brn::ConnState::failed) << refusal.text;
    }
}

// The game types a room may use: those of every entry of the current channel that names some, less those switched off.
TEST(SessionLobby, TheAllowedModesAreTheChannelsLessTheServersSwitchedOff) {
    // Modes are bits, and the entries of one channel narrow each other: 0x0F0 and 0x03C share only
    // 0x030. An entry with no bits narrows nothing, so the full 0xFFF remains, and less 0x800 that
    // is 0x7FF. Switched off bits go last: 0x0F0 less 0x010 is 0x0E0.
    const struct {
        const char* what;
        std::vector<std::pair<uint8_t, uint16_t>> entries;  // channel number, modes
        uint16_t off;
        uint16_t allowed;
    } cases[] = {
        {"no entry for the channel", {{2, 0x003}}, 0, 0xFFF},
        {"an entry without modes", {{1, 0}}, 0x800, 0x7FF},
        {"two entries of the channel", {{1, 0x0F0}, {2, 0x001}, {1, 0x03C}}, 0, 0x030},
        {"one of them switched off", {{1, 0x0F0}}, 0x010, 0x0E0},
    };
    for (const auto& c : cases) {
        brn::Session session;
        brn::proto::ChannelList list;
        for (const auto& [number, modes] : c.entries) {
            list.channels.push_back({.number = number, .modes = modes});
        }
        session.on_message(brn::proto::encode_channels(list));
        session.on_message(brn::proto::encode_games({.config = {.modes_off = c.off}}));
        // Channel 1 becomes the current one, which is why the entries for channel 2 in the table
        // have no effect.
        session.on_message(brn::proto::encode_channel_entered({.channel = 1, .name = "One"}));
        EXPECT_EQ(session.lobby.allowed_modes(), c.allowed) << c.what;
    }
}

// What a request changes in the Session happens at once, whether or not the message gets anywhere.
TEST(SessionLobby, ARequestChangesTheSessionBeforeAnyAnswer) {
    brn::Session session;
    session.on_message(brn::proto::encode_channel_entered({.channel = 3, .name = "Three"}));
    session.on_message(brn::proto::encode_channel_state({.rooms = {{.number = 1}}, .players = {{.id = 9}}}));
    ASSERT_EQ(session.lobby.rooms.size(), 1u);
    // No server is there to answer, so the emptied lists and the channel number 0 are the
    // Session's own doing.
    session.lobby.leave_channel();
    EXPECT_EQ(session.lobby.channel, 0);
    EXPECT_TRUE(session.lobby.rooms.empty());
    EXPECT_TRUE(session.lobby.players.empty());

    session.on_message(brn::proto::encode_vote_state({.active = true, .target = 9, .may_vote = true}));
    ASSERT_TRUE(session.moderation.vote);
    // The right to vote is used up on casting, while the vote itself stays held for display.
    session.moderation.cast_vote(true);
    EXPECT_FALSE(session.moderation.vote->may_vote);

    // The switch is kept for the next welcome, which sends it.
    session.social.set_global_chat(false);
    EXPECT_FALSE(session.social.global_chat);

    // A half-received recording is dropped when it, or another, is asked for again.
    for (const auto& ask : {std::function<void()>([&] { session.recordings.request_recording(5); }),
                            std::function<void()>([&] { session.recordings.server_staff_watch(5); })}) {
        // Asked for first, so that the chunk has a recording to go into; 4 of its 8 bytes then
        // arrive.
        session.recordings.request_recording(5);
        session.on_message(brn::proto::encode_recording_chunk({.match = 5, .size = 8, .bytes = {1, 2, 3, 4}}));
        ASSERT_EQ(session.recordings.recording->received, 4u);
        ask();
        ASSERT_TRUE(session.recordings.recording);
        EXPECT_EQ(session.recordings.recording->match, 5u);
        // The count and the bytes start over together; a count left at 4 would no longer match the
        // empty buffer.
        EXPECT_EQ(session.recordings.recording->received, 0u);
        EXPECT_TRUE(session.recordings.recording->bytes.empty());
    }
}

}  // namespace
