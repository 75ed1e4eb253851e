#include <gtest/gtest.h>

#include "Game/Screens/Context/SocialState.h"
#include "Game/Screens/Social/InviteCandidates.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

namespace c = social_colours;

TEST(SocialTexts, TimeSinceInEachUnit) {
    const uint64_t now = 1'000'000;
    const struct {
        uint64_t then;
        const char* text;
    } cases[] = {
        {0, "a while ago"},         {now - 59, "just now"},  {now + 500, "just now"},    {now - 60, "1 min ago"},
        {now - 3599, "59 min ago"}, {now - 3600, "1 h ago"}, {now - 86400, "1 day ago"}, {now - 172800, "2 days ago"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ago_text(now, each.then), each.text) << each.then;
    }
}

TEST(SocialTexts, WhenAMessageIsDeleted) {
    const uint64_t now = 5'000'000;
    const struct {
        proto::Mail mail;
        const char* text;
        ImU32 colour;
    } cases[] = {
        {{.expires = now + 90000}, "Deleted in 2 days", c::hint_grey},
        {{.expires = now + 5000}, "Deleted in 1 h", c::orange},
        {{.expires = now + 3599}, "Deleted within the hour", c::orange},
        {{.expires = now - 10}, "Deleted within the hour", c::orange},
        {{.saved = true, .expires = now + 10}, "Saved", c::lime},
        {{.expires = 0}, "", 0},
    };
    for (const auto& each : cases) {
        const Keeping keeping = mail_keeping(each.mail, now);
        EXPECT_EQ(keeping.text, each.text);
        EXPECT_EQ(keeping.colour, each.colour) << each.text;
    }
}

TEST(SocialRules, InvitingAndJoiningAFriend) {
    const proto::Friend away{.name = "a", .online = false};
    const proto::Friend free{.name = "b", .online = true, .room = 0};
    const proto::Friend busy{.name = "c", .online = true, .room = 12, .joinable = true};
    EXPECT_FALSE(invite_friend_rule(nullptr).enabled);
    EXPECT_STREQ(invite_friend_rule(&away).hint, "They are away");
    EXPECT_STREQ(invite_friend_rule(&busy).hint, "They are in a room already");
    EXPECT_TRUE(invite_friend_rule(&free).enabled);

    EXPECT_TRUE(join_friend_rule(&busy, false).enabled);
    EXPECT_FALSE(join_friend_rule(&free, false).enabled);
    EXPECT_TRUE(join_friend_rule(&free, true).enabled);
    EXPECT_STREQ(join_friend_rule(&free, true).label, "Join them there");

    JoinedServer joined;
    joined.server_info = proto::ServerInfo{};
    joined.server_info->server_id = 7;
    proto::Friend same = busy;
    same.server = 7;
    same.channel = 2;
    EXPECT_FALSE(on_other_server(same, joined));
    EXPECT_TRUE(joins_directly(same, false, 2));
    EXPECT_FALSE(joins_directly(same, false, 3));  // another channel: through the service
    same.server = 8;
    EXPECT_TRUE(on_other_server(same, joined));
    EXPECT_EQ(badge_text(9), "9");
    EXPECT_EQ(badge_text(10), "9+");
}

TEST(SocialRules, ATwoStepButtonArmsForOneTargetForThreeSeconds) {
    TwoStep step;
    EXPECT_FALSE(step.click(3, "ann", 10.0));
    EXPECT_TRUE(step.armed(3, "ann", 12.9));
    EXPECT_FALSE(step.armed(3, "ann", 13.0));
    EXPECT_FALSE(step.click(3, "bob", 11.0));  // another member: armed for him instead
    EXPECT_FALSE(step.armed(3, "ann", 11.0));
    EXPECT_TRUE(step.click(3, "bob", 12.0));
    EXPECT_FALSE(step.armed(3, "bob", 12.0));
}

TEST(SocialRules, WhoIsFreeToComeIntoTheRoom) {
    Session session;
    session.joined.my_id = 1;
    proto::RoomState room;
    room.members.push_back({.id = 1, .code_name = "me"});
    room.members.push_back({.id = 5, .code_name = "inside"});
    session.lobby.room = room;
    session.contacts.friends = proto::FriendList{{
        {.name = "pal", .online = true, .where = "Lobby 1"},
        {.name = "roomed", .online = true, .room = 3},
        {.name = "inside", .online = true},
        {.name = "asking", .state = proto::FriendState::incoming, .online = true},
    }};
    session.lobby.players[1] = {.id = 1, .code_name = "me"};
    session.lobby.players[2] = {.id = 2, .code_name = "pal"};
    session.lobby.players[3] = {.id = 3, .code_name = "stranger", .clan = "Wolves"};
    session.lobby.players[4] = {.id = 4, .code_name = "playing", .room = 9};

    const std::vector<InviteCandidate> free = invite_candidates(session);
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].name, "pal");
    EXPECT_TRUE(free[0].is_friend);
    EXPECT_EQ(free[0].where, "Lobby 1");
    EXPECT_EQ(free[1].name, "stranger");
    EXPECT_EQ(free[1].where, "Lobby");
    EXPECT_FALSE(free[1].is_friend);
}

}  // namespace
}  // namespace brn
