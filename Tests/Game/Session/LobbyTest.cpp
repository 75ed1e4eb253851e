// Lobby messages applied one at a time, with no connection: what each changes, and what it must leave alone.
#include <gtest/gtest.h>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Game/Session/Session.h"

namespace {

using brn::proto::ResultRow;

TEST(SessionLobby, MatchRewardsMergeIntoTheResultAndSetTheXpLimit) {
    brn::Session session;
    session.joined.my_id = 7;
    session.on_message(brn::proto::encode_match_over(
        {.results = {{.soldier = 7, .xp = 1}, {.soldier = 9, .xp = 2}, {.soldier = 7, .xp = 3}}, .recording = 4}));
    session.on_message(brn::proto::encode_match_rewards(
        {.rows = {{.soldier = 7, .xp = 50, .pending = false, .xp_capped = true, .levels_left = 0},
                  {.soldier = 12, .xp = 60, .pending = false}},
         .text = "Paid."}));

    ASSERT_TRUE(session.match.match_result);
    const std::vector<ResultRow>& rows = session.match.match_result->results;
    ASSERT_EQ(rows.size(), 4u);
    // Every row of the soldier is replaced; one the result lacked is added at the end.
    EXPECT_EQ(rows[0].xp, 50u);
    EXPECT_EQ(rows[1].xp, 2u);
    EXPECT_EQ(rows[2].xp, 50u);
    EXPECT_EQ(rows[3].soldier, 12u);
    EXPECT_EQ(session.match.match_result->recording, 4u);
    EXPECT_EQ(session.account.xp_levels_left, 0);
    EXPECT_TRUE(session.account.xp_limit_reached);
    ASSERT_TRUE(session.match.match_rewards);
    EXPECT_EQ(session.match.match_rewards->text, "Paid.");

    // Another soldier's row leaves the player's limit alone; a later outcome replaces the earlier one whole.
    session.on_message(
        brn::proto::encode_match_rewards({.rows = {{.soldier = 9, .levels_left = 3}}, .text = "Again."}));
    EXPECT_TRUE(session.account.xp_limit_reached);
    EXPECT_EQ(session.match.match_rewards->rows.size(), 1u);
    EXPECT_EQ(session.match.match_rewards->text, "Again.");
}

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
    session.on_message(brn::proto::encode_room_state({.number = 4}));
    EXPECT_TRUE(session.events.room_event);
    session.events.room_event = false;
    session.on_message(brn::proto::encode_chat_line({.from = "Bob", .text = "ready?"}));
    ASSERT_EQ(session.chat_log.room_chat.size(), 1u);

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
    session.on_message(brn::proto::encode_server_info({.server_id = 5, .name = "After"}));
    EXPECT_FALSE(session.joined.server_info);
    EXPECT_EQ(session.joined.server_name, "Before");
    EXPECT_EQ(session.join.join_phase, brn::JoinPhase::none);
    EXPECT_FALSE(session.events.error_event);

    const struct {
        uint64_t listed;
        uint64_t answered;
        const char* text;
    } refusals[] = {
        {0, 0, "That server is not registered with Ploverkin."},
        {5, 6, "That address answered as another server than the one listed."},
    };
    for (const auto& refusal : refusals) {
        session.events.error_event = false;
        session.join.aim("127.0.0.1:1", refusal.listed, "");
        session.join.begin();
        session.on_message(brn::proto::encode_server_info({.server_id = refusal.answered, .name = "After"}));
        EXPECT_TRUE(session.events.error_event) << refusal.text;
        EXPECT_EQ(session.events.error_text, refusal.text);
        EXPECT_FALSE(session.joined.server_info) << refusal.text;
        EXPECT_EQ(session.link.conn_state, brn::ConnState::failed) << refusal.text;
    }
}

}  // namespace
