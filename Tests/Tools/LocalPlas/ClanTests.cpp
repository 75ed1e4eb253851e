/*
 * Runs the clan rules against a live local service by posting as separate players and reading back
 * what each of them then sees. The fixture signs up three players who have no clan, and each test
 * founds what it needs through the found and act helpers. Most checks read the state again as the
 * player affected, not as the one who acted. The last test stands apart from the fixture and
 * checks the service's ready-made social data through the same endpoints.
 */
#include <gtest/gtest.h>

#include "Common/Rules/Account/ClanRecords.h"
#include "Common/Rules/Account/Friends.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace {

using eng::json::object;

class Clans : public ::testing::Test {
protected:
    Clans() : ann(plas), bob(plas), carol(plas) {
        ann.create("ann_1", "Ann");
        bob.create("bob_2", "Bob");
        carol.create("carol_3", "Carol");
    }

    // Every field is sent, empty where the operation has no use for it. A player is named in
    // code_name, while the clan applied to goes in text.
    brn::PlReply act(test::Player& who, const char* op, const char* name = "", const char* text = "") {
        return who.post("/v1/clan", object({{"op", op}, {"code_name", name}, {"text", text}}));
    }
    // Founding names the clan in a field of its own, so it cannot go through act.
    brn::PlReply found(test::Player& who, const char* name) {
        return who.post("/v1/clan", object({{"op", "create"}, {"name", name}, {"text", "We fly at night."}}));
    }
    // In these tests a founder has 4, a newly accepted member 0, and an owner who has handed the
    // clan over 3.
    std::uint64_t rank(test::Player& who) { return who.get("/v1/clan").json.get("my_rank").as_uint64(); }

    // Declared first because the players are constructed from it; they are also destroyed before
    // it.
    test::RunningService plas;
    test::Player ann;
    test::Player bob;
    test::Player carol;
};

// One clan is followed from founding to its end, with rank deciding at each step who may do what.
TEST_F(Clans, FoundedClosedRightsByRankAndTheNameFreedAtTheEnd) {
    const brn::PlReply made = found(ann, "Night Owls");
    ASSERT_EQ(made.status, 200) << made.body;
    EXPECT_TRUE(made.json.get("state").get("member").as_bool());
    EXPECT_FALSE(made.json.get("state").get("open").as_bool());
    EXPECT_EQ(rank(ann), 4u);
    // Names are compared without regard to case, so this one counts as taken.
    EXPECT_EQ(found(bob, "night owls").status, 409);

    // The clan is closed, so applying only leaves an application; Bob is a member after Ann
    // accepts him.
    ASSERT_EQ(act(bob, "apply", "", "Night Owls").status, 200);
    EXPECT_EQ(bob.get("/v1/clan").json.get("applied").as_string(), "Night Owls");
    ASSERT_EQ(act(ann, "accept", "Bob").status, 200);
    EXPECT_EQ(rank(bob), 0u);
    EXPECT_EQ(act(bob, "set_open", "", "open").status, 403);
    EXPECT_EQ(act(bob, "kick", "Ann").status, 403);

    // Bob does nothing himself here, yet his own rev must rise, because Ann's promotion changed
    // what he is.
    const std::uint64_t rev = bob.get("/v1/me").json.get("rev").as_uint64();
    ASSERT_EQ(act(ann, "promote", "Bob").status, 200);
    EXPECT_EQ(rank(bob), 1u);
    EXPECT_GT(bob.get("/v1/me").json.get("rev").as_uint64(), rev);
    // A transfer swaps no ranks: Bob goes from 1 to 4, and Ann drops from 4 to 3, not to Bob's old
    // 1.
    ASSERT_EQ(act(ann, "transfer", "Bob").status, 200);
    EXPECT_EQ(rank(bob), 4u);
    EXPECT_EQ(rank(ann), 3u);
    EXPECT_EQ(bob.get("/v1/clan").json.get("name").as_string(), "Night Owls");

    // The owner cannot leave while Ann is still a member. Once she has gone he is the last one,
    // and his leaving ends the clan, which frees its name for Carol.
    EXPECT_EQ(act(bob, "leave").status, 409);
    ASSERT_EQ(act(ann, "leave").status, 200);
    ASSERT_EQ(act(bob, "leave").status, 200);
    EXPECT_FALSE(bob.get("/v1/clan").json.get("member").as_bool());
    EXPECT_EQ(found(carol, "Night Owls").status, 200);
}

TEST_F(Clans, OpeningLetsTheWaitingInAndInvitationsAreAnswered) {
    ASSERT_EQ(found(ann, "Night Owls").status, 200);
    ASSERT_EQ(act(bob, "apply", "", "Night Owls").status, 200);
    // Bob applied while the clan was closed; opening it admits him without a separate accept.
    ASSERT_EQ(act(ann, "set_open", "", "open").status, 200);
    EXPECT_TRUE(bob.get("/v1/clan").json.get("member").as_bool());

    ASSERT_EQ(act(ann, "invite", "Carol").status, 200);
    const eng::json::Value events = carol.post("/v1/poll", object({{"cursor", 0}})).json.get("events");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.at(0).get("kind").as_string(), "clan_invite");
    EXPECT_EQ(events.at(0).get("data").get("clan").as_string(), "Night Owls");
    // An answer must name a clan that has invited her. The wrong name gives 404 and leaves the
    // real invitation to be accepted next.
    EXPECT_EQ(carol.post("/v1/clan", object({{"op", "answer"}, {"clan", "Day Owls"}, {"accept", true}})).status, 404);
    ASSERT_EQ(carol.post("/v1/clan", object({{"op", "answer"}, {"clan", "Night Owls"}, {"accept", true}})).status, 200);
    // Ann who founded it, Bob let in by the opening, and Carol by invitation.
    EXPECT_EQ(ann.get("/v1/clan").json.get("members").size(), 3u);
}

// Two clans invite Carol in turn, so that the order of the invitations can be seen in her state.
TEST_F(Clans, TheStateOfANonMemberCarriesTheLatestOpenInvitation) {
    ASSERT_EQ(found(ann, "Night Owls").status, 200);
    ASSERT_EQ(found(bob, "Day Larks").status, 200);
    EXPECT_FALSE(carol.get("/v1/clan").json.has("invite"));
    ASSERT_EQ(act(ann, "invite", "Carol").status, 200);
    ASSERT_EQ(act(bob, "invite", "Carol").status, 200);

    // Read again as after a restart, with the poll's events long gone.
    const eng::json::Value state = carol.get("/v1/clan").json;
    EXPECT_FALSE(state.get("member").as_bool());
    EXPECT_EQ(state.get("invite").get("clan").as_string(), "Day Larks");
    EXPECT_EQ(state.get("invite").get("from").as_string(), "Bob");
    // Bob founded this clan and nobody has joined, hence one member.
    EXPECT_EQ(state.get("invite").get("members").as_uint64(), 1u);

    // Declining the later invitation uncovers the earlier one, which was held all along.
    const brn::PlReply declined =
        carol.post("/v1/clan", object({{"op", "answer"}, {"clan", "Day Larks"}, {"accept", false}}));
    ASSERT_EQ(declined.status, 200) << declined.body;
    EXPECT_EQ(declined.json.get("state").get("invite").get("clan").as_string(), "Night Owls");
    const brn::PlReply joined =
        carol.post("/v1/clan", object({{"op", "answer"}, {"clan", "Night Owls"}, {"accept", true}}));
    ASSERT_EQ(joined.status, 200) << joined.body;
    EXPECT_TRUE(joined.json.get("state").get("member").as_bool());
    // Joining removes the key itself, so a member's state has no invite at all.
    EXPECT_FALSE(joined.json.get("state").has("invite"));
}

TEST_F(Clans, ChatGoesToEveryMemberAndTheSender) {
    ASSERT_EQ(found(ann, "Night Owls").status, 200);
    ASSERT_EQ(act(ann, "set_open", "", "open").status, 200);
    ASSERT_EQ(act(bob, "apply", "", "Night Owls").status, 200);
    // Founding, opening and joining may have queued events; reading them off first leaves the chat
    // as the single event counted below.
    ann.post("/v1/poll", object({{"cursor", 0}}));
    bob.post("/v1/poll", object({{"cursor", 0}}));
    ASSERT_EQ(act(bob, "chat", "", "Ready?").status, 200);
    for (test::Player* who : {&ann, &bob}) {
        const eng::json::Value events = who->post("/v1/poll", object({{"cursor", 0}})).json.get("events");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events.at(0).get("kind").as_string(), "clan_chat");
        EXPECT_EQ(events.at(0).get("data").get("from").as_string(), "Bob");
    }
    // Carol belongs to no clan, so she has nowhere to chat.
    EXPECT_EQ(act(carol, "chat", "", "Let me in").status, 403);
}

TEST(ClanFixtures, TheSocialTestRunFindsItsSoldiersClanAndMail) {
    test::RunningService plas;
    std::string error;
    ASSERT_TRUE(plas.service().make_social_fixtures("carols-password", error)) << error;
    // The second call shows that the fixtures can be made again over themselves; the exact counts
    // below would catch doubled mail, friends or members.
    ASSERT_TRUE(plas.service().make_social_fixtures("carols-password", error)) << error;
    // The tester's account is created after the fixtures, and still finds mail, friends and a clan
    // waiting.
    test::Player tester(plas);
    tester.create("tester", "Tester");
    const eng::json::Value mail = tester.get("/v1/mail").json.get("items");
    ASSERT_EQ(mail.size(), 2u);
    // Unequal flags mean that exactly one of the two is a system mail, whichever order they come
    // in.
    EXPECT_NE(mail.at(0).get("system").as_bool(), mail.at(1).get("system").as_bool());
    for (const char* name : {"Bob", "Carol", "Dave"}) {
        EXPECT_TRUE(tester.post("/v1/idcard", object({{"name", name}})).json.get("found").as_bool()) << name;
    }
    const brn::proto::FriendList friends = brn::proto::FriendList::from_json(tester.get("/v1/friends").json);
    ASSERT_EQ(friends.entries.size(), 2u);
    EXPECT_EQ(friends.entries[0].name, "Bob");
    EXPECT_EQ(friends.entries[0].state, brn::proto::FriendState::friends);
    EXPECT_EQ(friends.entries[1].name, "Carol");
    EXPECT_EQ(friends.entries[1].state, brn::proto::FriendState::incoming);

    // The soldier the run plays owns the clan, Dave serves in it and Carol has applied.
    const brn::proto::ClanState clan = brn::proto::ClanState::from_json(tester.get("/v1/clan").json);
    ASSERT_TRUE(clan.member);
    EXPECT_EQ(clan.name, "Night Owls");
    EXPECT_EQ(clan.my_rank, brn::ClanRank::owner);
    EXPECT_EQ(clan.members.size(), 2u);
    ASSERT_EQ(clan.applicants.size(), 1u);
    EXPECT_EQ(clan.applicants[0].name, "Carol");

    // Carol signs in with the password the fixtures were given; a second new soldier gets only the welcome.
    test::Player carol(plas);
    EXPECT_EQ(carol.post("/v1/session", object({{"username", "Carol"}, {"password", "carols-password"}})).status, 200);
    test::Player other(plas);
    other.create("other", "Other");
    EXPECT_EQ(other.get("/v1/mail").json.get("items").size(), 1u);
    EXPECT_FALSE(brn::proto::ClanState::from_json(other.get("/v1/clan").json).member);
}

}  // namespace
