/*
 * Checks the rules behind the social screens without drawing a window or reaching a server. The
 * functions under test take plain protocol structs, or a Session filled in by hand, and return
 * texts, colours and button states that are compared directly. Where a rule has many cases, the
 * test walks a table whose rows sit close to the limits. The clan and friend buttons are judged by
 * label, enabled flag and hint together, because a disabled button has to say why.
 */
#include <gtest/gtest.h>

#include <array>

#include "Game/Screens/Context/SocialState.h"
#include "Game/Screens/Frame/PageBar.h"
#include "Game/Screens/Social/ClanMarkView.h"
#include "Game/Screens/Social/ClanViews.h"
#include "Game/Screens/Social/InviteCandidates.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

namespace c = social_colours;

// The rows sit on both sides of each unit's edge: 59 seconds is still "just now", 60 is a minute.
// A time of 0 is a case of its own, as plain subtraction would give 11 days here. A time 500
// seconds ahead must not wrap round in unsigned arithmetic.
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

// Days round up and hours round down: 90000 seconds is 25 hours and reads 2 days, while 5000
// seconds reads 1 h. A time already past counts as the last hour. Being saved outranks the expiry,
// and an expiry of 0 gives no text and no colour.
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

    // The second argument opens a way in for a friend who is in no room: with it, the disabled
    // button becomes "Join them there".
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
    // The count has room for one digit, so from 10 on it is cut to "9+".
    EXPECT_EQ(badge_text(9), "9");
    EXPECT_EQ(badge_text(10), "9+");
}

// Seven people, of whom two may be invited. The others each fail one condition: being oneself,
// being in another room, being in this room already, or having only asked for friendship. The
// friend "inside" is given no id here, so the name is what ties that entry to the room's member.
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
    // "pal" is both a friend and a lobby player but is listed once, with the place taken from the
    // friend entry. A plain lobby player gets the general "Lobby".
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].name, "pal");
    EXPECT_TRUE(free[0].is_friend);
    EXPECT_EQ(free[0].where, "Lobby 1");
    EXPECT_EQ(free[1].name, "stranger");
    EXPECT_EQ(free[1].where, "Lobby");
    EXPECT_FALSE(free[1].is_friend);
}

TEST(ClanRules, TheStarterEmblemFollowsItsSeed) {
    const ClanMark mark = starter_emblem(0);
    ASSERT_EQ(mark.emblem.size(), 3u);
    const EmblemShape& base = mark.emblem[0];
    EXPECT_EQ(base.type, 14);  // an octagon
    EXPECT_EQ((std::array{base.r, base.g, base.b}), (std::array<uint8_t, 3>{0x28, 0x82, 0x78}));
    EXPECT_EQ(base.scale_x, 190);
    EXPECT_EQ(mark.emblem[1].type, 14);
    EXPECT_EQ(mark.emblem[1].flags, 3);
    const EmblemShape& symbol = mark.emblem[2];
    EXPECT_EQ(symbol.type, 30);  // a skull
    EXPECT_EQ((std::array{symbol.r, symbol.g, symbol.b}), (std::array<uint8_t, 3>{0xF4, 0xE2, 0x50}));
    EXPECT_EQ(symbol.y, 100);
    // The emblem has to depend on the seed alone, so two calls with one seed agree.
    EXPECT_EQ(starter_emblem(12345), starter_emblem(12345));
    for (uint32_t seed = 0; seed < 64; ++seed) {
        const ClanMark other = starter_emblem(seed);
        // The symbol's height depends on the base under it: 92 on a base of type 23, otherwise
        // 100.
        EXPECT_EQ(other.emblem[2].y, other.emblem[0].type == 23 ? 92 : 100) << seed;
    }
}

// The order of the checks shows in the rows: no clan picked comes first, then an application
// already made, matched by the clan's name. An open clan keeps the label "Join" even when
// disabled, while a closed one turns from "Apply" to "Asked".
TEST(ClanRules, TheJoinButtonUnderTheClansList) {
    const proto::ClanListing open{.name = "Wolves", .members = 12, .open = true};
    const proto::ClanListing closed{.name = "Owls", .members = 12, .open = false};
    const proto::ClanListing full{.name = "Bears", .members = 60, .open = true};
    const struct {
        const proto::ClanListing* picked;
        const char* applied;
        const char* label;
        bool enabled;
        const char* hint;
    } cases[] = {
        {nullptr, "", "Join", false, "Pick a clan first"},
        {&open, "", "Join", true, nullptr},
        {&closed, "", "Apply", true, nullptr},
        {&closed, "Owls", "Asked", false, "You asked already: its officers will answer"},
        {&open, "Wolves", "Join", false, "You asked already: its officers will answer"},
        {&full, "", "Join", false, "That clan is full"},
    };
    for (const auto& each : cases) {
        const JoinButton button = clan_join_button(each.picked, each.applied);
        EXPECT_STREQ(button.label, each.label);
        EXPECT_EQ(button.enabled, each.enabled) << each.label;
        // A hint may be null, and building a std::string from null is undefined, so null is
        // compared as empty text.
        EXPECT_EQ(button.hint ? std::string(button.hint) : "", each.hint ? std::string(each.hint) : "");
    }
}

}  // namespace
}  // namespace brn
