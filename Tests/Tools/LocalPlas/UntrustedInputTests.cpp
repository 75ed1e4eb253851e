// What a game server or a player may send that the service must refuse before it keeps or pays anything: members of
// the wrong kind or size, numbers with fractions, reports that claim more than their match held, and requests sent
// again.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "Common/Rules/Account/ClanRecords.h"
#include "Common/Rules/Rewards/Quests.h"
#include "Common/Rules/Rewards/RewardsState.h"
#include "Common/Rules/Shop/Prices.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Tools/LocalPlas/RunningService.h"
#include "Tests/Tools/LocalPlas/SessionHelpers.h"
#include "Tests/Tools/LocalPlas/StateFile.h"

namespace {

using eng::json::object;

// A refusal as the game and its servers read it: the status, a sentence under "error" and the code.
void expect_refused(const brn::PlReply& reply, int status, const char* code, const std::string& what) {
    // The checks are EXPECTs, so a loop over many cases goes on after a failure and reports each
    // case that was answered wrongly. `what` tells them apart.
    EXPECT_EQ(reply.status, status) << what << ": " << reply.body;
    EXPECT_FALSE(reply.json.get("error").as_string().empty()) << what;
    EXPECT_EQ(reply.json.get("code").as_string(), code) << what;
}

// Wraps the value in one list after another: nested(0, 7) is 7, nested(1, 7) is [7] and nested(2,
// 7) is [[7]]. `outside` is new in each round, so each list holds one item.
eng::json::Value nested(int depth, eng::json::Value inside) {
    for (int level = 0; level < depth; ++level) {
        eng::json::Value outside;
        outside.push_back(std::move(inside));
        inside = std::move(outside);
    }
    return inside;
}

eng::json::Value list_of(std::initializer_list<eng::json::Value> items) {
    eng::json::Value list;
    // Makes it a list even when there are no items, so that list_of({}) is [] and not an empty
    // value of no kind.
    list.make_array();
    for (const eng::json::Value& item : items)
        list.push_back(item);
    return list;
}

TEST(LocalPlasUntrusted, AHeartbeatOfTheWrongShapeIsRefusedAndTheListStaysReadable) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    struct Case {
        const char* what;
        const char* key;
        eng::json::Value value;
    };
    // The sizes lie just past their limits, such as 65 bytes where 64 are allowed and 513 where
    // 512 are. The others are of the wrong kind, negative or fractional.
    const Case cases[] = {
        {"a name nested 62 deep", "name", nested(62, "x")},
        {"a name that is a number", "name", 5},
        {"a name past 64 bytes", "name", std::string(65, 'n')},
        {"a message of the day past 512 bytes", "motd", std::string(513, 'm')},
        {"a negative count of players", "players", -1},
        {"a count with a fraction", "players", 1.5},
        {"a port past 65535", "port", 70000},
        {"a listing flag that is a text", "listed", "yes"},
        {"a pack list with a number in it", "packs", nested(1, 7)},
        {"a staff log entry that is no object", "staff_log", nested(1, 3)},
    };
    for (const Case& c : cases) {
        // Each case starts from a good heartbeat and changes one member, so the refusal can only
        // come from that member.
        eng::json::Value body = test::heartbeat_body(true);
        body[c.key] = c.value;
        expect_refused(server.send("POST", "/v1/server/heartbeat", body), 400, "bad_request", c.what);
    }

    // Members that a server does not send are passed over and never given back to players.
    eng::json::Value body = test::heartbeat_body(true);
    body["extra"] = nested(12, "deep");
    ASSERT_EQ(server.send("POST", "/v1/server/heartbeat", body).status, 200);
    test::Player ann(plas);
    // The list is asked for before any account is created with this player. Its one server shows
    // the good heartbeat, and nothing of the refused ones.
    const brn::PlReply list = ann.get("/v1/servers");
    ASSERT_EQ(list.status, 200);
    EXPECT_EQ(list.body.find("extra"), std::string::npos) << list.body;
    ASSERT_EQ(list.json.get("servers").size(), 1u);
    EXPECT_EQ(list.json.get("servers").at(0).get("name").as_string(), "Test Range");

    brn::Session session;
    session.set_plas(plas.url(), plas.folder / "session.dat");
    session.server_list.request_servers(test::seconds_now());
    // The game's own client reads the same list. The request is answered later, so the session is
    // run until it is no longer busy; an empty error then means that the client could read the
    // whole answer.
    ASSERT_TRUE(test::run_until(session, [&] { return !session.server_list.servers_busy; }));
    EXPECT_EQ(session.server_list.servers_error, "");
    EXPECT_EQ(session.server_list.servers.size(), 1u);
}

TEST(LocalPlasUntrusted, AMatchReportPaysNoMoreThanItsMatchHeld) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player ann = test::joined_player(plas, server, "ann_1", "Ann");
    // A report that would be paid, in which Ann has 4 kills. The number tells the matches apart,
    // so that no case is taken for a repeat of another.
    const auto report_of = [&](std::uint64_t number, std::uint64_t minutes) {
        eng::json::Value report = test::match_report(plas, number, minutes);
        report["players"].push_back(object({{"account", ann.id}, {"won", true}, {"kills", 4}}));
        return report;
    };
    const eng::json::Value before = ann.kept();

    struct Case {
        const char* what;
        eng::json::Value report;
    };
    // Each case is a good report that is spoiled after it is added, by way of cases.back(). Those
    // changes must stand directly below the push_back they belong to.
    std::vector<Case> cases;
    cases.push_back({"10^15 minutes", report_of(1, 5)});
    cases.back().report["minutes"] = 1'000'000'000'000'000ull;
    cases.push_back({"more minutes than since its start", report_of(2, 5)});
    // The report was built for a match of 5 minutes and now claims 30, so its length no longer
    // fits its own start and end.
    cases.back().report["minutes"] = 30;
    cases.push_back({"an end an hour ahead of the service's clock", report_of(3, 5)});
    cases.back().report["ended"] = plas.clock + 3600;
    cases.push_back({"a start long before the longest match of its mode", report_of(4, 5)});
    cases.back().report["match_id"] = 4;
    cases.back().report["minutes"] = test::longest_match_minutes + 1;
    cases.push_back({"one soldier paid twice", report_of(5, 5)});
    cases.back().report["players"].push_back(object({{"account", ann.id}, {"won", true}}));
    cases.push_back({"a billion kills in five minutes", report_of(6, 5)});
    cases.back().report["players"].items[0]["kills"] = 1'000'000'000;
    cases.push_back({"half a minute", report_of(7, 5)});
    cases.back().report["minutes"] = 0.5;
    cases.push_back({"kills that are a text", report_of(8, 5)});
    cases.back().report["players"].items[0]["kills"] = "4";
    cases.push_back({"special SP past what a match pays", report_of(11, 5)});
    // One past the 60000 that the good report further down is paid.
    cases.back().report["players"].items[0]["special_sp"] = 60001;
    cases.push_back({"the special SP of a long match in one minute", report_of(16, 1)});
    // 60000 is within the limit for a long match, but not for one minute: the bound grows with the
    // length of the match.
    cases.back().report["players"].items[0]["special_sp"] = 60000;
    cases.push_back({"missions past a 16-bit count", report_of(12, 5)});
    // A 16-bit count ends at 65535. Cut to 16 bits, 70000 would pass for 4464.
    cases.back().report["players"].items[0]["missions"] = 70000;
    cases.push_back({"more multi-kills than kills", report_of(13, 5)});
    // One more than her 4 kills.
    cases.back().report["players"].items[0]["multi_kills"] = 5;
    cases.push_back({"more kills by class than kills", report_of(14, 5)});
    // No entry is above her 4 kills, but 3 + 2 = 5 is, so the sum has to be checked and not the
    // entries one by one.
    cases.back().report["players"].items[0]["class_kills"] = list_of({3, 0, 2, 0, 0, 0, 0, 0});
    cases.push_back({"one forfeit listed twice", report_of(15, 5)});
    for (int twice = 0; twice < 2; ++twice) {
        cases.back().report["players"].push_back(object({{"account", ann.id}, {"forfeit", true}}));
    }
    for (const Case& c : cases) {
        expect_refused(server.send("POST", "/v1/server/report", c.report), 400, "bad_request", c.what);
    }
    // Compared once after all the cases: none of them may have paid a part before it was refused.
    EXPECT_EQ(ann.kept(), before);

    // A match long enough pays all the special SP a match may; the same match of the same server is paid once, also
    // when the server registers again with its own key.
    eng::json::Value good = report_of(9, 15);
    good["players"].items[0]["special_sp"] = 60000;
    const brn::PlReply paid = server.send("POST", "/v1/server/report", good);
    ASSERT_EQ(paid.status, 200) << paid.body;
    const std::uint64_t sp = ann.get("/v1/me").json.get("sp").as_uint64();
    // More than the 60000 alone, because the minutes and kills of the match are paid on top.
    EXPECT_GT(sp, before.get("sp").as_uint64() + 60000);
    const eng::KeyPair key = eng::make_key_pair();
    // Sends the same public key at each call. The service must answer with the id it gave that key
    // first; a new id would make the server a stranger to the matches it has already reported.
    const auto register_test_server = [&] {
        return ann.post("/v1/dev/server", object({{"pubkey", eng::to_hex(key.public_key)}}))
            .json.get("server_id")
            .as_uint64();
    };
    const std::uint64_t kept_id = register_test_server();
    ASSERT_NE(kept_id, 0u);
    EXPECT_EQ(register_test_server(), kept_id);
    // Built from the id and the key pair, as a server that comes back with what it had kept.
    test::GameServer restarted(plas, kept_id, key);
    // She joined the first server only, and a server's report is taken for players who joined that
    // server.
    ann.join(kept_id);
    // A match of its own, after the one paid above, so that its time is still unpaid.
    plas.clock += 5 * 60;
    eng::json::Value kept = report_of(10, 5);
    ASSERT_EQ(restarted.send("POST", "/v1/server/report", kept).status, 200);
    const std::uint64_t once = ann.get("/v1/me").json.get("sp").as_uint64();
    EXPECT_GT(once, sp);
    // The repeat is answered with 200 and not with an error, but her SP stay where they were.
    const brn::PlReply again = restarted.send("POST", "/v1/server/report", kept);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(ann.get("/v1/me").json.get("sp").as_uint64(), once);
}

// A soldier plays one match at a time: the same wall-clock hours reported by many matches are paid once, kills and
// special tasks included, while one who joins a running match is paid for the part he played.
TEST(LocalPlasUntrusted, TheSameHoursArePaidOnce) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player bob = test::joined_player(plas, server, "bob_2", "Bob");
    // Every match claims the same 3 kills and 300 special SP, so a difference in pay comes from
    // the time alone.
    const auto report = [&](std::uint64_t number, std::uint64_t minutes) {
        eng::json::Value body = test::match_report(plas, number, minutes);
        body["players"].push_back(object({{"account", bob.id}, {"kills", 3}, {"special_sp", 300}}));
        return body;
    };
    struct Step {
        const char* what;
        std::uint64_t later;  // seconds on the clock before the match ends
        std::uint64_t number;
        std::uint64_t minutes;
        std::uint64_t sp;
        std::uint64_t xp;
    };
    // 60 SP and 40 XP a minute, 12 SP and 8 XP a kill, and the special SP as reported.
    const Step steps[] = {
        {"the first hour, whole", 0, 2, 60, 60 * 60 + 3 * 12 + 300, 60 * 40 + 3 * 8},
        {"the same hour again", 0, 3, 60, 0, 0},
        {"the same hour a third time", 0, 4, 60, 0, 0},
        {"the last half of the same hour", 0, 5, 30, 0, 0},
        {"40 of its 60 minutes after the last paid", 40 * 60, 6, 60, 40 * 60 + 2 * 12 + 200, 40 * 40 + 2 * 8},
        {"a match after the last one ended, whole", 30 * 60, 7, 30, 30 * 60 + 3 * 12 + 300, 30 * 40 + 3 * 8},
    };
    // Kept, because the same report is sent again at the end. Built anew it would take its times
    // from a clock that has moved on, and would no longer be the same report.
    const eng::json::Value first = report(steps[0].number, steps[0].minutes);
    // The hour on its own pays 3600 + 36 + 300 = 3936 SP. The match that ends 40 minutes later
    // also claims 60 minutes, but 20 of them are paid already. It gets 40 / 60 of everything: 2 of
    // 3 kills, 200 of 300 special SP and 40 minutes, which makes 2400 + 24 + 200 = 2624 SP. The
    // last one starts where that ended and is paid whole, 1800 + 36 + 300 = 2136 SP.
    for (const Step& step : steps) {
        plas.clock += step.later;
        const brn::PlReply paid =
            server.send("POST", "/v1/server/report", &step == steps ? first : report(step.number, step.minutes));
        ASSERT_EQ(paid.status, 200) << step.what << ": " << paid.body;
        const eng::json::Value& reward = paid.json.get("rewards").at(0);
        EXPECT_EQ(reward.get("sp").as_uint64(), step.sp) << step.what;
        EXPECT_EQ(reward.get("xp").as_uint64(), step.xp) << step.what;
    }
    // The first report sent again is answered as it was, and pays nothing more.
    const std::uint64_t sp = bob.get("/v1/me").json.get("sp").as_uint64();
    const brn::PlReply again = server.send("POST", "/v1/server/report", first);
    // The repeat is told the 3936 SP of the first answer, while his balance does not move. The
    // server thus gets a proper answer to a report whose first answer was lost.
    EXPECT_EQ(again.json.get("rewards").at(0).get("sp").as_uint64(), steps[0].sp);
    EXPECT_EQ(bob.get("/v1/me").json.get("sp").as_uint64(), sp);
    // A match that ends as it begins may count the five minutes of its clock's slack, once: reports of the same moment
    // under new numbers pay nothing more, until the wall clock has passed those minutes.
    const auto instant = [&](std::uint64_t number) {
        // Built with no length, so that it ends as it begins, and then made to claim 5 minutes.
        eng::json::Value body = report(number, 0);
        body["minutes"] = 5;
        body["seconds"] = 300;
        return body;
    };
    // The first is paid 300 + 36 + 300 = 636 SP. The clock stands still in this loop, so the other
    // two find those minutes used up.
    const std::uint64_t paid_sp[] = {5 * 60 + 3 * 12 + 300, 0, 0};
    for (std::uint64_t number = 8; number < 11; ++number) {
        const brn::PlReply paid = server.send("POST", "/v1/server/report", instant(number));
        ASSERT_EQ(paid.status, 200) << paid.body;
        EXPECT_EQ(paid.json.get("rewards").at(0).get("sp").as_uint64(), paid_sp[number - 8]) << "match " << number;
    }
}

// What a match counts besides its pay is bound the same way: statistics, quests, an event's box and a clan battle
// count in the share of the match still unpaid, and a match that has one counts once among the matches and wins.
TEST(LocalPlasUntrusted, TheSameHoursCountOnceInStatisticsQuestsBoxesAndClans) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player chief(plas);
    chief.create("chief_1", "Chief");
    // Role 2 lets the chief read and change the rewards configuration. Bob and Cat stay plain
    // players.
    ASSERT_EQ(chief.post("/v1/dev/role", object({{"username", "chief_1"}, {"role", 2}})).status, 200);
    // Two quests a day, before anyone's day is drawn: five kills and two matches.
    eng::json::Value config = chief.get("/v1/staff/rewards").json.get("config");
    // The configuration was read whole and goes back whole, with just the quests and events
    // changed, so that all its other settings stay as the service had them.
    config["quests"] = list_of({brn::Quest{.id = 1, .goal = brn::QuestKind::kills, .target = 5}.to_json(),
                                brn::Quest{.id = 2, .goal = brn::QuestKind::matches, .target = 2}.to_json()});
    config["quests_a_day"] = 2;
    config["events"].push_back(test::box_week_event(plas));
    ASSERT_EQ(chief.post("/v1/staff/rewards", object({{"config", config}})).status, 200);
    test::Player bob(plas);
    bob.create("bob_2", "Bob");
    test::Player cat(plas);
    cat.create("cat_3", "Cat");
    // Each needs a clan before the battle can name it, and each has to join the server before its
    // reports about them are taken.
    for (auto [who, clan] : {std::pair{&bob, "Reds"}, std::pair{&cat, "Blues"}}) {
        const brn::PlReply made = who->post("/v1/clan", object({{"op", "create"}, {"name", clan}, {"text", "Hi."}}));
        ASSERT_EQ(made.status, 200) << made.body;
        who->join(server.id);
    }
    // Asks as the game server, which learns a player's clan from his profile. The id stays a JSON
    // value and goes into the report as it came.
    const auto clan_id = [&](const test::Player& who) {
        return server.send("POST", "/v1/server/profile", object({{"account", who.id}})).json.get("clan").get("id");
    };
    const eng::json::Value reds = clan_id(bob);
    const eng::json::Value blues = clan_id(cat);
    // Bob's side wins 5 to 2 in every match. His row comes first, so his reward is the first in
    // the answer.
    const auto report = [&](std::uint64_t number, std::uint64_t minutes) {
        eng::json::Value body = test::match_report(plas, number, minutes);
        body["clan_battle"] =
            object({{"red", reds}, {"blue", blues}, {"red_score", 5}, {"blue_score", 2}, {"bots", 0}});
        body["players"].push_back(object({{"account", bob.id}, {"won", true}, {"kills", 3}, {"deaths", 2}}));
        body["players"].push_back(object({{"account", cat.id}, {"team", 1}, {"kills", 0}, {"deaths", 3}}));
        return body;
    };
    // Fetches the rewards anew at each call, so a value taken before a report can be compared with
    // one taken after it.
    const auto rewards = [&] { return brn::proto::Rewards::from_json(bob.get("/v1/rewards").json); };
    const auto progress = [](const brn::proto::Rewards& day, brn::QuestKind goal) {
        for (const brn::proto::QuestState& quest : day.quests) {
            if (quest.def.goal == goal) return quest.progress;
        }
        // No step expects this number, so a quest that is missing fails the check and cannot pass
        // for one without progress.
        return ~0u;
    };
    // The columns are running totals after the match, except `boxes`, which is what this one match
    // dropped.
    struct Step {
        const char* what;
        std::uint64_t later;  // seconds on the clock before the match ends
        std::uint64_t number;
        std::uint64_t minutes;
        std::uint64_t kills, deaths, wins, matches;  // Bob's statistics after it
        std::uint32_t kill_quest, match_quest;       // and his quests
        int boxes;  // that it dropped him; -1 where the draw's chance is a share, and not looked at
        std::uint32_t red_points, red_wins, blue_losses;
    };
    // A won battle is 3 points to the clan.
    const Step steps[] = {
        {"the first hour, whole", 0, 2, 60, 3, 2, 1, 1, 3, 1, 1, 3, 1, 1},
        {"the same hour again", 0, 3, 60, 3, 2, 1, 1, 3, 1, 0, 3, 1, 1},
        {"the last half of the same hour", 0, 4, 30, 3, 2, 1, 1, 3, 1, 0, 3, 1, 1},
        {"40 of its 60 minutes after the last paid", 40 * 60, 5, 60, 5, 3, 2, 2, 5, 2, -1, 5, 2, 2},
        {"a match after the last one ended, whole", 30 * 60, 6, 30, 8, 5, 3, 3, 5, 2, 1, 8, 3, 3},
    };
    // In the step with 40 of 60 minutes unpaid, two thirds count, rounded down: 2 of 3 kills, 1 of
    // 2 deaths and 2 of 3 clan points, so the totals go from 3, 2 and 3 to 5, 3 and 5. The match
    // and the win are not divided and go from 1 to 2. The kill quest then stands at its target of
    // 5 and stays there, though the statistics go on to 8.
    for (const Step& step : steps) {
        plas.clock += step.later;
        // The boxes add up over the steps, so the count from before this match is needed to tell
        // what it dropped.
        const std::uint16_t boxes_before = rewards().boxes[4];
        const brn::PlReply paid = server.send("POST", "/v1/server/report", report(step.number, step.minutes));
        ASSERT_EQ(paid.status, 200) << step.what << ": " << paid.body;
        const eng::json::Value stats = bob.kept().get("stats");
        EXPECT_EQ(stats.get("kills").as_uint64(), step.kills) << step.what;
        EXPECT_EQ(stats.get("deaths").as_uint64(), step.deaths) << step.what;
        EXPECT_EQ(stats.get("wins").as_uint64(), step.wins) << step.what;
        EXPECT_EQ(stats.get("matches").as_uint64(), step.matches) << step.what;
        // Cat loses each match that counts, so her losses run level with Bob's matches.
        EXPECT_EQ(cat.kept().get("stats").get("losses").as_uint64(), step.matches) << step.what;
        const brn::proto::Rewards day = rewards();
        EXPECT_EQ(progress(day, brn::QuestKind::kills), step.kill_quest) << step.what;
        EXPECT_EQ(progress(day, brn::QuestKind::matches), step.match_quest) << step.what;
        if (step.boxes >= 0) {
            EXPECT_EQ(day.boxes[4] - boxes_before, step.boxes) << step.what;
        }
        const brn::proto::ClanState red = brn::proto::ClanState::from_json(bob.get("/v1/clan").json);
        EXPECT_EQ(red.points, step.red_points) << step.what;
        EXPECT_EQ(red.wins, step.red_wins) << step.what;
        EXPECT_EQ(brn::proto::ClanState::from_json(cat.get("/v1/clan").json).losses, step.blue_losses) << step.what;
        const std::uint64_t red_points_now = paid.json.get("rewards").at(0).get("clan_points").as_uint64();
        // The answer tells the points of this match and the table the clan's total, so the total
        // of the step before is taken off: 5 - 3 = 2 for the match that counted in part. The first
        // step has none before it.
        EXPECT_EQ(red_points_now, step.red_points - (&step == steps ? 0 : (&step - 1)->red_points)) << step.what;
    }
}

// Attendance counts the days a soldier played, not his matches: the second match of a day adds a game and no day, the
// first of the next day adds both.
TEST(LocalPlasUntrusted, AttendanceCountsTheDaysOfCountedMatches) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player bob = test::joined_player(plas, server, "bob_2", "Bob");
    struct Step {
        const char* what;
        std::uint64_t later;  // seconds on the clock before the match ends
        std::uint64_t matches, attended;
    };
    const Step steps[] = {
        {"the first match", 0, 1, 1},
        {"a second match an hour later", 3600, 2, 1},
        {"a match the next day", 24 * 3600, 3, 2},
    };
    // Each match gets a number of its own, or the later ones would be answered as repeats and
    // count nothing.
    std::uint64_t number = 2;
    for (const Step& step : steps) {
        // The matches last 20 minutes, so one that ends an hour later starts 40 minutes after the
        // first ended. They do not overlap, and the second counts as a whole game although it adds
        // no day.
        plas.clock += step.later;
        eng::json::Value body = test::match_report(plas, number++, 20);
        body["players"].push_back(object({{"account", bob.id}, {"won", true}, {"kills", 1}}));
        const brn::PlReply paid = server.send("POST", "/v1/server/report", body);
        ASSERT_EQ(paid.status, 200) << step.what << ": " << paid.body;
        const eng::json::Value stats = bob.kept().get("stats");
        EXPECT_EQ(stats.get("matches").as_uint64(), step.matches) << step.what;
        EXPECT_EQ(stats.get("attended").as_uint64(), step.attended) << step.what;
    }
}

// A server sends a kept player report again until it hears that it was filed, also while its first send is still out:
// the repeat is answered as the first was, so that the server lets go of its copy, and filed once.
TEST(LocalPlasUntrusted, APlayerReportSentAgainIsFiledOnce) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::GameServer other = test::registered_server(plas, 6, 1);
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    test::Player bob(plas);
    bob.create("bob_2", "Bob");
    // Both join both servers, so that either server can report either of them.
    for (test::Player* player : {&ann, &bob}) {
        player->join(server.id);
        player->join(other.id);
    }
    // Counts the rows through a connection of its own while the service runs, because the answer
    // to a repeat is meant to look like the first and cannot tell whether a row was added.
    test::StateFile state(plas.folder.path() / "plas.sqlite");
    const auto report = [](const test::Player& from, const test::Player& about, int reason, const char* note) {
        return object({{"reporter", from.id}, {"target", about.id}, {"reason", reason}, {"note", note}});
    };
    const eng::json::Value first = report(ann, bob, 1, "aimbot");
    // `filed` counts the rows of all the steps so far, so a repeat shows as the same number twice.
    struct Step {
        const char* what;
        test::GameServer* from;
        eng::json::Value body;
        std::uint64_t later;
        int filed;  // rows after it
    };
    // A report is the same when reporter, target, reason, note and server all match; a change in
    // one of them files another row. Time counts as well: a minute after the first send it is
    // still a repeat, but two hours after that it is filed as a new report.
    const Step steps[] = {
        {"the first send", &server, first, 0, 1},
        {"the same report at once", &server, first, 0, 1},
        {"the same report a minute later", &server, first, 60, 1},
        {"another reason", &server, report(ann, bob, 2, "aimbot"), 0, 2},
        {"another note", &server, report(ann, bob, 1, "wallhack"), 0, 3},
        {"the other way round", &server, report(bob, ann, 1, "aimbot"), 0, 4},
        {"the same report from another server", &other, first, 0, 5},
        {"the same report long after", &server, first, 2 * 3600, 6},
    };
    for (const Step& step : steps) {
        plas.clock += step.later;
        const brn::PlReply reply = step.from->send("POST", "/v1/server/report-player", step.body);
        EXPECT_EQ(reply.status, 200) << step.what << ": " << reply.body;
        EXPECT_EQ(state.count("SELECT count(*) FROM player_reports"), step.filed) << step.what;
    }
}

// What a server sends for a profile, a sale or a sell-back is of its kind before any account is looked up.
TEST(LocalPlasUntrusted, AServersShopMembersOfTheWrongKindAreRefused) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player bob = test::joined_player(plas, server, "bob_2", "Bob");
    const eng::json::Value before = bob.kept();
    struct Case {
        const char* path;
        const char* key;
        eng::json::Value value;
    };
    // An account is a number on these paths, so "7" as text is refused, although the staff
    // requests name accounts that way. The sizes are one past the end: max_price + 1 for an amount
    // and 256 for a ware that has to fit in a byte.
    const Case cases[] = {
        {"/v1/server/profile", "account", "7"},
        {"/v1/server/profile", "account", true},
        {"/v1/server/profile", "account", -1},
        {"/v1/server/profile", "account", object({})},
        {"/v1/server/sellback", "account", "7"},
        {"/v1/server/sellback", "amount", 0.5},
        {"/v1/server/sellback", "amount", brn::max_price + 1},
        {"/v1/server/sellback", "item", 7},
        {"/v1/server/sale", "account", -1},
        {"/v1/server/sale", "days", 1.5},
        {"/v1/server/sale", "approval", 12},
        {"/v1/server/sale", "amount", "100"},
        {"/v1/server/sale", "currency", true},
        {"/v1/server/sale", "kind", list_of({})},
        {"/v1/server/sale", "ware", 256},
        {"/v1/server/sale", "item", object({})},
        {"/v1/server/sale", "to", 5},
    };
    for (const Case& c : cases) {
        // The body names an account that exists, and one member is then replaced or added.
        // Whatever the path, the answer has to speak of the wrong member and not of an unknown
        // player.
        eng::json::Value body = object({{"account", bob.id}, {"item", "x:pk:gun"}, {"amount", 10}});
        body[c.key] = c.value;
        // The rows have no description, so path, member and value together name the case that
        // failed.
        expect_refused(server.send("POST", c.path, body), 400, "bad_request",
                       std::string(c.path) + " with " + c.key + " " + c.value.dump());
    }
    EXPECT_EQ(bob.kept(), before);
}

TEST(LocalPlasUntrusted, APlayersFractionsAndOverlongTextsAreRefused) {
    test::RunningService plas;
    // The approval below names server 5, so it has to exist, or the request could be refused for
    // that and not for the half SP.
    test::registered_server(plas, 5, 1);
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    const eng::json::Value before = ann.kept();
    expect_refused(ann.post("/v1/shop/coins", object({{"n", 1.5}})), 400, "bad_request", "a coin and a half");
    expect_refused(ann.post("/v1/approval", object({{"days", 0},
                                                    {"kind", "ware"},
                                                    {"ware", 0},
                                                    {"item", "A013"},
                                                    {"server", 5},
                                                    {"amount", 0.5},
                                                    {"currency", 0}})),
                   400, "bad_request", "half an SP");
    // Compared before the purchase below, which does change her balance.
    EXPECT_EQ(ann.get("/v1/me").json.get("coins"), before.get("coins"));
    EXPECT_EQ(ann.get("/v1/me").json.get("sp"), before.get("sp"));
    // Whole numbers still buy.
    EXPECT_EQ(ann.post("/v1/shop/coins", object({{"n", 1}})).status, 200);

    expect_refused(ann.post("/v1/card", object({{"text", std::string(2000, 'c')}})), 400, "bad_request",
                   "an ID card message of 2000 bytes");
    // The card alone is compared, because the coin she bought has changed the rest of her account
    // since `before` was taken.
    EXPECT_EQ(ann.kept().get("record").get("card"), before.get("record").get("card"));
}

// Every member a player sends is of its kind and size before anything of it is kept; nothing of a refused request is.
TEST(LocalPlasUntrusted, APlayersMembersOfTheWrongKindOrSizeAreRefused) {
    test::RunningService plas;
    test::registered_server(plas, 5, 1);
    test::Player ann(plas);
    test::Player bob(plas);
    ann.create("ann_1", "Ann");
    bob.create("bob_2", "Bob");
    // With role 3 the staff requests below get past the check of her rank, so what refuses them is
    // the member of the wrong kind and not a 403.
    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 3}})).status, 200);
    const std::string bob_id = std::to_string(bob.id);
    // Taken after the role was given, since the role is kept in the account too and would
    // otherwise show as a change.
    const eng::json::Value ann_before = ann.kept();
    const eng::json::Value bob_before = bob.kept();
    struct Case {
        const char* what;
        test::Player& who;
        const char* path;
        eng::json::Value body;
    };
    // Some numbers would turn into harmless ones if they were cut before the check: 256 is 0 in a
    // byte, and 4294967296 is 0 in 32 bits. 9223372036854775807 is the largest signed 64-bit
    // number, so any time added to it runs over. Each value must therefore be checked at its full
    // width.
    const Case cases[] = {
        {"a user name that is a list", ann, "/v1/session",
         object({{"username", nested(1, "ann_1")}, {"password", "x"}})},
        {"a user name past 64 bytes", ann, "/v1/account/create",
         object({{"username", std::string(65, 'u')}, {"password", "password1"}})},
        {"a code name that is a number", ann, "/v1/account/codename", object({{"name", 7}, {"force", 0}})},
        {"a force past 65535", ann, "/v1/loadout", object({{"weapons", nested(1, "")}, {"force", 70000}})},
        {"a loadout slot that is a number", ann, "/v1/loadout",
         object({{"weapons", list_of({"", "", 3, "", "", ""})}})},
        {"a loadout of seven slots", ann, "/v1/loadout", object({{"weapons", list_of({"", "", "", "", "", "", ""})}})},
        {"a presence choice that is a text", ann, "/v1/social/settings", object({{"presence", "all"}})},
        {"a friend named by an object", ann, "/v1/friends", object({{"op", "add"}, {"code_name", object({})}})},
        {"a mail numbered below 0", ann, "/v1/mail", object({{"op", "save"}, {"id", -1}})},
        {"a clan name past 64 bytes", ann, "/v1/clan",
         object({{"op", "create"}, {"name", std::string(65, 'c')}, {"text", ""}})},
        {"a clan mark that is a text", ann, "/v1/clan", object({{"op", "mark"}, {"mark", "ff"}})},
        {"an answer that is no flag", ann, "/v1/clan", object({{"op", "answer"}, {"clan", "X"}, {"accept", 1}})},
        {"a thousand coins at once", ann, "/v1/shop/coins", object({{"n", 1000}})},
        {"bags past what a soldier carries", ann, "/v1/shop/bag/buy", object({{"id", 1}, {"n", 100}})},
        {"a price past the dearest", ann, "/v1/approval",
         object({{"kind", "ware"}, {"ware", 0}, {"item", "A013"}, {"server", 5}, {"amount", 10'000'001}})},
        {"a gift to a list", ann, "/v1/approval", object({{"kind", "gift"}, {"to", nested(1, "Bob")}})},
        {"a claim index below 0", ann, "/v1/rewards/claim", object({{"kind", "quest"}, {"index", -3}})},
        {"a box that is a text", ann, "/v1/rewards/box", object({{"box", "0"}})},
        {"a mute past 32 bits of seconds", ann, "/v1/staff/action",
         object({{"account", bob_id}, {"op", "mute"}, {"seconds", 18446744073709551615ull}})},
        {"a ban of seconds that wrap", ann, "/v1/staff/action",
         object({{"account", bob_id}, {"op", "ban"}, {"seconds", 9223372036854775807ull}})},
        {"an account named by a list", ann, "/v1/staff/action",
         object({{"account", nested(1, bob_id)}, {"op", "mute"}, {"seconds", 60}})},
        {"an item that is an object", ann, "/v1/shop/sell", object({{"ware", 0}, {"item", object({})}})},
        {"a role past a byte", ann, "/v1/staff/action",
         object({{"account", bob_id}, {"op", "set_role"}, {"role", 256}})},
        {"an edit to a value past 32 bits", ann, "/v1/staff/edit",
         object({{"account", bob_id}, {"field", "sp"}, {"value", 4294967296ull}})},
        {"a rewards configuration that is a list", ann, "/v1/staff/rewards", object({{"config", nested(1, 1)}})},
    };
    for (const Case& c : cases)
        expect_refused(c.who.post(c.path, c.body), 400, "bad_request", c.what);
    // As text, the whole account is compared, so a part of a refused request that was kept
    // anywhere in it would show.
    EXPECT_EQ(ann.kept().dump(), ann_before.dump());
    EXPECT_EQ(bob.kept().dump(), bob_before.dump());

    // The longest mute the game can ask for is kept whole, its end well short of the largest time.
    const brn::PlReply muted =
        ann.post("/v1/staff/action", object({{"account", bob_id}, {"op", "mute"}, {"seconds", 4294967295ull}}));
    ASSERT_EQ(muted.status, 200) << muted.body;
    // The end is the present time plus the 4294967295 seconds, so it must be at least that many.
    // An end cut to 32 bits would be smaller.
    EXPECT_GE(muted.json.get("card").get("muted_until").as_uint64(), 4294967295ull);
}

// Whatever the state holds of an account, a player is given it only in the members and sizes that the game reads; a
// game server, which merges the record into its own, is given it whole.
TEST(LocalPlasUntrusted, APlayerIsGivenHisAccountOnlyAsTheGameReadsIt) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player ann = test::joined_player(plas, server, "ann_1", "Ann");
    // Takes the account as it is kept and spoils it: a name nested 60 lists deep, XP as text, a
    // role past a byte, a card of 100,000 bytes and a member the game does not know. It is then
    // put straight into the state, since the service would refuse such values in a request.
    eng::json::Value doc = ann.kept();
    doc["code_name"] = nested(60, "Ann");
    doc["xp"] = "lots";
    doc["global_role"] = 256;
    doc["record"]["card"] = std::string(100'000, 'c');
    doc["notes"] = nested(40, "kept by an older build");
    ann.keep(doc);

    // The members the game reads. The check below goes one way: a member outside this list is a
    // failure, while one that is absent is not, because a value that does not fit is left out.
    const std::set<std::string> read_by_the_game = {
        "id",          "code_name", "free_rename",   "global_role", "xp",       "sp",  "coins",
        "must_change", "presence",  "messages_from", "invites",     "xp_limit", "now", "rev"};
    // Used for both ways a player gets his account, the answer to "/v1/me" and the "me" inside
    // another answer, which must follow the same rule.
    const auto expect_as_read = [&](const eng::json::Value& me, const std::string& what) {
        ASSERT_TRUE(me.is_object()) << what;
        for (const eng::json::Member& member : me.members)
            EXPECT_TRUE(read_by_the_game.contains(member.key)) << what << ": " << member.key;
        EXPECT_EQ(me.get("id").as_uint64(), ann.id) << what;
        EXPECT_EQ(me.get("sp"), doc.get("sp")) << what;
        // Members that do not fit are left out of the answer, not sent with some other value in
        // their place.
        for (const char* misfit : {"code_name", "xp", "global_role"})
            EXPECT_FALSE(me.has(misfit)) << what << ": " << misfit;
        // This is still worked out and sent, although the XP it goes with cannot be read as a
        // number.
        EXPECT_EQ(me.get("xp_limit").get("levels_left").as_uint64(), 25u) << what;
        // The card alone has 100,000 bytes, so a short answer proves that it was not sent along.
        EXPECT_LT(me.dump().size(), 1000u) << what;
    };
    const brn::PlReply me = ann.get("/v1/me");
    ASSERT_EQ(me.status, 200);
    expect_as_read(me.json, "/v1/me");
    // A change still goes through on an account with misfits in it, and its answer carries the
    // account again.
    const brn::PlReply changed = ann.post("/v1/social/settings", object({{"presence", 1}}));
    ASSERT_EQ(changed.status, 200) << changed.body;
    expect_as_read(changed.json.get("me"), "the \"me\" of an answer");

    brn::Session session;
    session.set_plas(plas.url(), plas.folder / "session.dat");
    // The token is handed to the client directly, so that the test needs no sign-in of its own.
    session.plas.token = ann.token;
    session.account.request_me();
    ASSERT_TRUE(test::run_until(session, [&] { return session.account.account_id == ann.id; }));
    // The 1 was set through the settings request above, so the client has read the account as it
    // is now.
    EXPECT_EQ(session.account.presence, brn::Presence{1});

    // The game server gets the same account with the long card and the unknown member still in it.
    // That also shows that the change of settings above did not drop them from the state.
    const brn::PlReply profile = server.send("POST", "/v1/server/profile", object({{"account", ann.id}}));
    // Cuts the body in the failure message, which would otherwise print the whole card.
    ASSERT_EQ(profile.status, 200) << profile.body.substr(0, 200);
    EXPECT_EQ(profile.json.get("record").get("card").as_string().size(), 100'000u);
    EXPECT_TRUE(profile.json.has("notes"));
}

// The development settings are checked as every other path's members are.
TEST(LocalPlasUntrusted, TheDevelopmentShopRollIsAFixedDrawOrNone) {
    test::RunningService plas;
    test::Player ann(plas);
    struct Case {
        eng::json::Value roll;
        int status;
    };
    // The range runs from -1, which means no fixed draw, to 999. Both ends are taken, and the
    // numbers next to them, -2 and 1000, are refused. The rest are not whole numbers at all.
    const Case cases[] = {{0, 200},   {999, 200},  {-1, 200},  {1000, 400},        {-2, 400},
                          {"5", 400}, {true, 400}, {2.5, 400}, {nested(1, 5), 400}};
    for (const Case& c : cases) {
        const brn::PlReply reply = ann.post("/v1/dev/settings", object({{"dev_shop_roll", c.roll}}));
        if (c.status == 200) {
            EXPECT_EQ(reply.status, 200) << c.roll.dump() << ": " << reply.body;
        } else {
            expect_refused(reply, c.status, "bad_request", c.roll.dump());
        }
    }
}

// A signed request that was refused keeps its nonce: the same bytes are not taken later, when they would be.
TEST(LocalPlasUntrusted, ARefusedSignedRequestCannotBeSentAgain) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    eng::json::Value report = test::match_report(plas, 11, 5);
    report["players"].push_back(object({{"account", ann.id}, {"won", true}}));
    const std::string path = "/v1/server/report";
    // The signature covers these exact bytes, so the body is written out once and the same text is
    // sent both times.
    const std::string body = report.dump();
    // Signed once and kept, so that send_with() can send the same headers again. send() signs anew
    // for each request and could not show a replay.
    const eng::SignedHeaders headers = server.sign("POST", path, body, plas.clock);
    expect_refused(server.send_with("POST", path, body, headers), 403, "not_your_player", "before she joined");

    // This takes away the reason for the first refusal. What stands against the same bytes now is
    // that their nonce has been used.
    ann.join(server.id);
    const std::uint64_t sp = ann.get("/v1/me").json.get("sp").as_uint64();
    expect_refused(server.send_with("POST", path, body, headers), 401, "replayed", "the same bytes after she joined");
    // Her SP are compared too: a replay must be stopped before the report is paid, not just
    // answered with an error.
    EXPECT_EQ(ann.get("/v1/me").json.get("sp").as_uint64(), sp);
    // Signed afresh, the server's report is taken.
    EXPECT_EQ(server.send("POST", path, report).status, 200);
}

}  // namespace
