/*
 * Plays a player, a staff member and a game server against a running LocalPlas, and checks what
 * its reward, clan and rank answers say. A test usually reads the balance or state, sends a claim,
 * a staff change or a match report, and then reads again from the service to see what moved. Days
 * pass by moving the service's clock forward, so nothing waits in real time. Staff changes must
 * come before the claim or report that is meant to feel them.
 */
#include <gtest/gtest.h>

#include "Common/Rules/Account/ClanRecords.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Common/Rules/Rewards/RewardsState.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace {

using eng::json::object;

// Each test gets a new fixture object, so balances, claims and clock moves do not carry over from
// one to the next. Inside these tests plain Rewards names the fixture, which is why the wire type
// is written as brn::proto::Rewards.
class Rewards : public ::testing::Test {
protected:
    Rewards() : server(test::registered_server(plas, 5, 1)), ann(plas) {
        ann.create("ann_1", "Ann");
        ann.join(server.id);
    }

    // A snapshot: it does not follow later claims or matches, so a test has to call this again to
    // see their effect.
    brn::proto::Rewards state() { return brn::proto::Rewards::from_json(ann.get("/v1/rewards").json); }
    // Returns the whole reply because callers judge a claim by "ok" in the body. The index chooses
    // the step for "play", and "sign_in" leaves it at 0.
    brn::PlReply claim(const char* kind, int index = 0) {
        return ann.post("/v1/rewards/claim", object({{"kind", kind}, {"index", index}}));
    }
    std::uint64_t sp() { return ann.get("/v1/me").json.get("sp").as_uint64(); }
    // Returns void because ASSERT_EQ needs that. A failed assertion here ends only this helper,
    // and the calling test goes on.
    void play(std::uint64_t minutes, std::uint64_t match) {
        eng::json::Value report = test::match_report(plas, match, minutes);
        report["players"].push_back(object({{"account", ann.id}, {"won", true}, {"kills", 3}, {"headshots", 1}}));
        ASSERT_EQ(server.send("POST", "/v1/server/report", report).status, 200);
    }

    // Expected amounts are taken from these defaults, not written out as numbers, so they hold
    // only while the service pays by the same defaults.
    const brn::RewardsConfig config = brn::RewardsConfig::defaults();
    // Must stay above server and ann: members are built in this order and both are built from it.
    // They are also destroyed in reverse, so the service outlives them.
    test::RunningService plas;
    test::GameServer server;
    test::Player ann;
};

TEST_F(Rewards, TheSignInPaysOnceADayAndTheWeekMovesOn) {
    // Stops the test before week[0] would index an empty list.
    ASSERT_FALSE(config.week.empty());
    brn::proto::Rewards today = state();
    EXPECT_FALSE(today.signed_today);
    EXPECT_EQ(today.week_at, 0);
    EXPECT_EQ(today.quests.size(), config.quests_a_day);
    const std::uint64_t before = sp();
    ASSERT_TRUE(claim("sign_in").json.get("ok").as_bool());
    EXPECT_EQ(sp(), before + config.week[0].sp);
    // The clock has not moved since the first claim, so this one falls on the same day and is
    // refused.
    EXPECT_FALSE(claim("sign_in").json.get("ok").as_bool());
    EXPECT_TRUE(state().signed_today);

    // 24 * 3600 is 86,400 seconds, one full day, so the next day is reached whatever the hour the
    // test began.
    plas.clock += 24 * 3600;
    today = state();
    EXPECT_FALSE(today.signed_today);
    EXPECT_EQ(today.week_at, 1);
    // The same day draws the same quests.
    EXPECT_EQ(state().quests, today.quests);
}

// Two events running at once: the sign-in pays the larger bonus, the one the rewards window announces.
TEST_F(Rewards, TheSignInPaysTheLargestBonusOfTheRunningEvents) {
    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 200);
    // The whole config is fetched, added to and sent back, so the week's own amounts stay as they
    // were and week[0] is still the base of the sum below.
    eng::json::Value edited = ann.get("/v1/staff/rewards").json.get("config");
    // The larger bonus goes first on purpose: taking the last event would add 500 and adding both
    // would give 1500, so only the largest gives the 1000 expected.
    for (const auto& [id, bonus] : {std::pair{77, 1000}, std::pair{78, 500}}) {
        eng::json::Value event = test::box_week_event(plas);
        event["id"] = id;
        event["sign_in_sp"] = bonus;
        edited["events"].push_back(event);
    }
    ASSERT_EQ(ann.post("/v1/staff/rewards", object({{"config", edited}})).status, 200);
    const std::uint64_t before = sp();
    ASSERT_TRUE(claim("sign_in").json.get("ok").as_bool());
    EXPECT_EQ(sp(), before + config.week[0].sp + 1000);
}

TEST_F(Rewards, MatchesCountTowardPlayAndQuests) {
    ASSERT_FALSE(config.play.empty());
    EXPECT_FALSE(claim("play", 0).json.get("ok").as_bool());
    // Reports exactly the minutes the first step asks for, so reaching the bound has to be enough.
    play(config.play[0].minutes, 901);
    const brn::proto::Rewards today = state();
    EXPECT_EQ(today.minutes, config.play[0].minutes);
    // Read after the match, since a match pays sp of its own that would otherwise be counted into
    // the claim.
    const std::uint64_t before = sp();
    const brn::PlReply paid = claim("play", 0);
    ASSERT_TRUE(paid.json.get("ok").as_bool()) << paid.body;
    EXPECT_EQ(sp(), before + config.play[0].sp);
    // play_claimed is a set of bits, and bit 0 stands for step 0.
    EXPECT_EQ(state().play_claimed & 1, 1);
    // The quests are drawn by the service, so the test names none and asks only that one of them
    // moved.
    bool moved = false;
    for (const brn::proto::QuestState& quest : today.quests)
        moved = moved || quest.progress > 0;
    EXPECT_TRUE(moved);
}

TEST_F(Rewards, ABoxIsOpenedOnceForWhatItHolds) {
    // No box 4 is held yet, so opening one is refused. The same request is refused again at the
    // end, once the single granted box is gone.
    EXPECT_EQ(ann.post("/v1/rewards/box", object({{"box", 4}})).status, 403);
    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 200);
    ASSERT_EQ(
        ann.post("/v1/staff/edit",
                 object({{"account", std::to_string(ann.id)}, {"field", "grant_box"}, {"value", 4}, {"text", ""}}))
            .status,
        200);
    EXPECT_EQ(state().boxes[4], 1);
    const brn::PlReply opened = ann.post("/v1/rewards/box", object({{"box", 4}}));
    ASSERT_EQ(opened.status, 200) << opened.body;
    EXPECT_TRUE(opened.json.get("ok").as_bool());
    EXPECT_FALSE(opened.json.get("text").as_string().empty());
    EXPECT_EQ(state().boxes[4], 0);
    EXPECT_EQ(ann.post("/v1/rewards/box", object({{"box", 4}})).status, 403);
}

// As the staff panel sends it: the box by its key or number, and how many after it.
TEST_F(Rewards, AStaffGrantNamesTheBoxAndHowMany) {
    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 200);
    // Here text picks the box and value is the count, so 2 with "duffle_c" adds two. A count of 0
    // still grants one, "7" is taken as a box number, and an unknown key gets 404.
    const auto grant = [&](uint32_t value, const char* text) {
        return ann
            .post(
                "/v1/staff/edit",
                object({{"account", std::to_string(ann.id)}, {"field", "grant_box"}, {"value", value}, {"text", text}}))
            .status;
    };
    EXPECT_EQ(grant(2, "duffle_c"), 200);
    EXPECT_EQ(grant(0, "Gift"), 200);
    EXPECT_EQ(grant(3, "7"), 200);
    EXPECT_EQ(grant(1, "crate"), 404);
    const brn::proto::Rewards held = state();
    EXPECT_EQ(held.boxes[brn::duffle_c_box], 2);
    EXPECT_EQ(held.boxes[brn::gift_box], 1);
    EXPECT_EQ(held.boxes[brn::pirate_box], 3);
    EXPECT_EQ(held.boxes[brn::duffle_b_box], 0);
}

// Both clans of a battle count it, and a running event's box may drop for each player who finished.
TEST_F(Rewards, AMatchCountsItsClanBattleAndDropsTheEventsBox) {
    test::Player bob(plas);
    bob.create("bob_2", "Bob");
    test::Player cat(plas);
    cat.create("cat_3", "Cat");
    const auto found = [](test::Player& who, const char* name) {
        const brn::PlReply made = who.post("/v1/clan", object({{"op", "create"}, {"name", name}, {"text", "Hi."}}));
        EXPECT_EQ(made.status, 200) << made.body;
    };
    found(ann, "Reds");
    found(bob, "Blues");
    bob.join(server.id);
    cat.join(server.id);
    // Hands back the id as the JSON value the service gave, ready to be put into a report
    // unchanged.
    const auto clan_id = [&](const test::Player& who) {
        return server.send("POST", "/v1/server/profile", object({{"account", who.id}})).json.get("clan").get("id");
    };

    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 200);
    // Hides the fixture's config: this one is the service's JSON, to which an event is added.
    eng::json::Value config = ann.get("/v1/staff/rewards").json.get("config");
    config["events"].push_back(test::box_week_event(plas));
    ASSERT_EQ(ann.post("/v1/staff/rewards", object({{"config", config}})).status, 200);

    const auto report = [&](std::uint64_t match, std::uint64_t bots) {
        eng::json::Value body = test::match_report(plas, match, 3);
        body["clan_battle"] = object(
            {{"red", clan_id(ann)}, {"blue", clan_id(bob)}, {"red_score", 5}, {"blue_score", 2}, {"bots", bots}});
        for (const test::Player* who : {&ann, &bob, &cat})
            body["players"].push_back(object({{"account", who->id}, {"won", who == &ann}}));
        const brn::PlReply paid = server.send("POST", "/v1/server/report", body);
        EXPECT_EQ(paid.status, 200) << paid.body;
        return paid.json.get("rewards");
    };
    const eng::json::Value rewards = report(9001, 0);
    // The rows below rely on this size and on rewards coming in the order the players were
    // reported: ann, bob, cat.
    ASSERT_EQ(rewards.size(), 3u);
    struct Row {
        const char* who;
        std::uint64_t clan_points;
    };
    // Ann's clan won 5 to 2 and earns 3 points. Bob's lost and cat has no clan, so both get 0.
    const Row rows[] = {{"ann", 3}, {"bob", 0}, {"cat", 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rewards.at(i).get("clan_points").as_uint64(), rows[i].clan_points) << rows[i].who;
        EXPECT_EQ(rewards.at(i).get("dropped").as_uint64(), 4u) << rows[i].who;
    }
    EXPECT_EQ(state().boxes[4], 1);

    const brn::proto::ClanState red = brn::proto::ClanState::from_json(ann.get("/v1/clan").json);
    const brn::proto::ClanState blue = brn::proto::ClanState::from_json(bob.get("/v1/clan").json);
    EXPECT_EQ(red.wins, 1u);
    EXPECT_EQ(red.points, 3u);
    EXPECT_EQ(red.rank, 1);
    EXPECT_EQ(blue.losses, 1u);
    EXPECT_EQ(blue.points, 0u);
    EXPECT_EQ(blue.rank, 0);

    // With bots in it, a battle counts for neither clan.
    EXPECT_EQ(report(9002, 2).at(0).get("clan_points").as_uint64(), 0u);
    EXPECT_EQ(brn::proto::ClanState::from_json(ann.get("/v1/clan").json).wins, 1u);

    // A battle between clans that had nobody in the match settles nothing; its players are still paid.
    plas.clock += 3 * 60;
    eng::json::Value strangers = test::match_report(plas, 9003, 3);
    strangers["clan_battle"] =
        object({{"red", clan_id(ann)}, {"blue", clan_id(bob)}, {"red_score", 0}, {"blue_score", 9}, {"bots", 0}});
    // Cat is in neither clan, so a 0 to 9 score that would give red a loss and blue a win must
    // leave both records alone.
    strangers["players"].push_back(object({{"account", cat.id}}));
    const brn::PlReply paid = server.send("POST", "/v1/server/report", strangers);
    ASSERT_EQ(paid.status, 200) << paid.body;
    EXPECT_GT(paid.json.get("rewards").at(0).get("sp").as_uint64(), 0u);
    EXPECT_EQ(brn::proto::ClanState::from_json(ann.get("/v1/clan").json).losses, 0u);
    EXPECT_EQ(brn::proto::ClanState::from_json(bob.get("/v1/clan").json).wins, 0u);
}

TEST_F(Rewards, MatchesRaiseAtMostTwentyFiveRanksADay) {
    // Long matches full of kills, one after another, until the day's ranks are used up.
    brn::PlReply paid;
    // Stops at the first capped match. If 40 matches never reach the limit, the last reply fails
    // the check after the loop.
    for (std::uint64_t match = 950; match < 990; ++match) {
        eng::json::Value report = test::match_report(plas, match, test::longest_match_minutes);
        report["players"].push_back(object({{"account", ann.id}, {"kills", 3000}}));
        // Time moves on by the match's length before the report is sent, so it arrives after the
        // minutes it claims were played.
        plas.clock += test::longest_match_minutes * 60;
        paid = server.send("POST", "/v1/server/report", report);
        ASSERT_EQ(paid.status, 200) << paid.body;
        if (paid.json.get("rewards").at(0).get("xp_capped").as_bool()) break;
    }
    EXPECT_TRUE(paid.json.get("rewards").at(0).get("xp_capped").as_bool());
    EXPECT_EQ(paid.json.get("rewards").at(0).get("levels_left").as_uint64(), 0u);
    const eng::json::Value me = ann.get("/v1/me").json;
    // The xp ends exactly on the threshold of rank 25, so what the last match earned beyond it is
    // not kept.
    EXPECT_EQ(me.get("xp").as_uint64(), brn::rank_min_xp(25));
    EXPECT_TRUE(me.get("xp_limit").get("reached").as_bool());
    EXPECT_GT(me.get("sp").as_uint64(), 150000u);

    // A day later all 25 ranks are available again, with no new match needed to renew them.
    plas.clock += 24 * 3600;
    EXPECT_EQ(ann.get("/v1/me").json.get("xp_limit").get("levels_left").as_uint64(), 25u);
}

}  // namespace
