/*
 * Tests what the service grants to game servers and refuses them, over HTTP with real signatures
 * and tickets. A server is registered either directly on the service, through registered_server,
 * or by a player with /v1/thispc, and then signs its requests with its own key. Asking for a
 * ticket is what ties an account to a server, so several tests try the same request before and
 * after a join. Effects are read back through another player's view or from the state file, since
 * a status alone would not show what was written. Time stands still unless a test moves the clock.
 */
#include <gtest/gtest.h>

#include "Common/Rules/Ranks.h"
#include "Common/Rules/Rewards/Boxes.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Tools/LocalPlas/RunningService.h"
#include "Tests/Tools/LocalPlas/SessionHelpers.h"

namespace {

using eng::json::object;

TEST(LocalPlasServers, SessionTakesTheSignedListOfLiveListedServers) {
    test::RunningService plas;
    test::GameServer listed = test::registered_server(plas, 5, 1);
    // The returned object can be dropped: the registration and the unlisted heartbeat already
    // stand in the service. This server and Ann's own PC below are the two that must stay out of
    // the list.
    test::registered_server(plas, 6, 0, false);
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    const std::uint64_t own = ann.post("/v1/thispc", object({{"pubkey", eng::to_hex(eng::make_key_pair().public_key)}}))
                                  .json.get("server_id")
                                  .as_uint64();
    ASSERT_NE(own, 0u);

    brn::Session session;
    session.set_plas(plas.url(), plas.folder / "session.dat");
    session.server_list.request_servers(test::seconds_now());
    // The request is answered while the session runs, so the list may be read only once
    // servers_busy has cleared.
    ASSERT_TRUE(test::run_until(session, [&] { return !session.server_list.servers_busy; }));
    EXPECT_EQ(session.server_list.servers_error, "");
    ASSERT_EQ(session.server_list.servers.size(), 1u);
    EXPECT_EQ(session.server_list.servers[0].id, 5u);
    EXPECT_EQ(session.server_list.servers[0].name, "Test Range");
    EXPECT_EQ(session.server_list.servers[0].port, 27240);
    EXPECT_EQ(static_cast<int>(session.server_list.servers[0].tier), 1);

    // One changed byte and the signature no longer holds.
    brn::PlReply reply = ann.get("/v1/servers");
    // The untouched reply must pass first, or the failure below would prove nothing about the
    // changed byte.
    ASSERT_TRUE(eng::check_signed_reply(eng::bytes_of(reply.body), reply.signature));
    // Turns "Test Range" into "Tast Range": the length stays the same and the body is still JSON,
    // so the signature is all that can tell.
    reply.body[reply.body.find("Test") + 1] = 'a';
    EXPECT_FALSE(eng::check_signed_reply(eng::bytes_of(reply.body), reply.signature));

    // A server that has stopped sending heartbeats leaves the list.
    plas.clock += 200;
    EXPECT_EQ(ann.get("/v1/servers").json.get("servers").size(), 0u);
    plas.clock += 0;
    // A new heartbeat is enough to come back; the silent server was dropped from the list but not
    // from the register.
    EXPECT_EQ(listed.send("POST", "/v1/server/heartbeat", test::heartbeat_body(true)).status, 200);
    EXPECT_EQ(ann.get("/v1/servers").json.get("servers").size(), 1u);
}

TEST(LocalPlasServers, SignedRequestsAreCheckedWhole) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 7, 0);
    const std::string path = "/v1/server/reach-results";
    const std::string body = R"({"results":[]})";
    const eng::SignedHeaders good = server.sign("POST", path, body, plas.clock);
    // Shows that this path and body pass when signed well, and uses up these headers for the "sent
    // again" case below.
    ASSERT_EQ(server.send_with("POST", path, body, good).status, 200);

    // These two split the identity: the first has a registered id with the wrong key, the second
    // the right key under an id that nobody registered.
    test::GameServer stranger(plas, 7, eng::make_key_pair());
    test::GameServer unknown(plas, 8, server.key);
    // Signed with the right key but 400 seconds behind the service's clock, so the time is the one
    // thing wrong with it.
    eng::SignedHeaders forged_time = server.sign("POST", path, body, plas.clock - 400);
    struct Case {
        const char* what;
        std::string body;
        eng::SignedHeaders headers;
        int status;
    };
    // Each case spoils one thing about a good request. Only the unknown id gets 403; the others
    // fail as signatures with 401. In "another body" the headers are signed for the old body while
    // a different one is sent.
    const Case cases[] = {
        {"sent again", body, good, 401},
        {"another body", R"({"results":[1]})", server.sign("POST", path, body, plas.clock), 401},
        {"another key", body, stranger.sign("POST", path, body, plas.clock), 401},
        {"an unknown server", body, unknown.sign("POST", path, body, plas.clock), 403},
        {"a clock far off", body, forged_time, 401},
        {"no signature", body, {}, 401},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server.send_with("POST", path, c.body, c.headers).status, c.status) << c.what;
    }
    // A player's token is no server's signature.
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    // The account exists, so the 401 is about the missing signature and not about whom she asks
    // for.
    EXPECT_EQ(ann.post("/v1/server/profile", object({{"account", ann.id}})).status, 401);
}

TEST(LocalPlasServers, TicketsAreForOneServerAndCheckOut) {
    test::RunningService plas;
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    const eng::KeyPair key = eng::make_key_pair();
    const brn::PlReply registered = ann.post("/v1/thispc", object({{"pubkey", eng::to_hex(key.public_key)}}));
    const std::uint64_t server = registered.json.get("server_id").as_uint64();
    ASSERT_NE(server, 0u);
    // The tickets are signed by this service, so its public keys must be in place before the first
    // check_ticket.
    ASSERT_TRUE(eng::use_local_ticket_keys(plas.url(), ann.get("/v1/status").json.get("keys")));

    const brn::PlReply first = ann.post("/v1/ticket", object({{"server", server}}));
    // Same account, same server and same second as the first ticket, so the nonce is what must
    // tell the two apart.
    const brn::PlReply second = ann.post("/v1/ticket", object({{"server", server}}));
    ASSERT_EQ(first.status, 200);
    EXPECT_TRUE(first.json.get("blocked_packs").is_array());
    eng::Ticket a;
    eng::Ticket b;
    std::string why;
    ASSERT_TRUE(eng::check_ticket(first.json.get("ticket").as_string(), a, &why)) << why;
    ASSERT_TRUE(eng::check_ticket(second.json.get("ticket").as_string(), b, &why)) << why;
    EXPECT_EQ(a.aid, ann.id);
    EXPECT_EQ(a.sid, server);
    EXPECT_EQ(a.cn, "Ann");
    // Exact equality holds because the test's clock has not moved since the ticket was made.
    EXPECT_EQ(a.iat, plas.clock.load());
    EXPECT_GT(a.exp, a.iat);
    EXPECT_GE(a.nonce.size(), 16u);
    EXPECT_NE(a.nonce, b.nonce);

    // Neither 0 nor the id after the one just registered is a server here, so both are not found.
    EXPECT_EQ(ann.post("/v1/ticket", object({{"server", 0}})).status, 404);
    EXPECT_EQ(ann.post("/v1/ticket", object({{"server", server + 1}})).status, 404);
    test::Player nameless(plas);
    // Without a code name the account exists and is signed in, yet gets no ticket. That is why
    // joined_player chooses the name before it joins.
    nameless.create("bob_2");
    EXPECT_EQ(nameless.post("/v1/ticket", object({{"server", server}})).status, 403);

    // The server registered on this PC signs with the key it gave and is never listed.
    test::GameServer own(plas, server, key);
    const brn::PlReply beat = own.send("POST", "/v1/server/heartbeat", test::heartbeat_body(false));
    ASSERT_EQ(beat.status, 200);
    EXPECT_EQ(beat.json.get("owner").as_uint64(), ann.id);
    EXPECT_FALSE(beat.json.get("listed").as_bool());
}

TEST(LocalPlasServers, ProfileIsTheWholeAccount) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    // The join is needed: a server may not read the profile of an account that never asked a
    // ticket for it.
    test::Player ann = test::joined_player(plas, server, "ann_1", "Ann");
    const brn::PlReply profile = server.send("POST", "/v1/server/profile", object({{"account", ann.id}}));
    ASSERT_EQ(profile.status, 200);
    EXPECT_EQ(profile.json.get("id").as_uint64(), ann.id);
    EXPECT_EQ(profile.json.get("code_name").as_string(), "Ann");
    EXPECT_FALSE(profile.json.get("banned").as_bool());
    // Nothing changes the account between the two requests, so the server and the player must see
    // the same revision.
    EXPECT_EQ(profile.json.get("rev").as_uint64(), ann.get("/v1/me").json.get("rev").as_uint64());
    const eng::json::Value& record = profile.json.get("record");
    for (const eng::json::Value& code : record.get("loadout").items) {
        // A loadout slot may be empty; each filled one must name a weapon that the record also
        // owns.
        if (code.as_string().empty()) continue;
        EXPECT_TRUE(record.get("weapons").has(code.as_string())) << code.as_string();
    }
    EXPECT_TRUE(record.get("forces").has("0"));
    EXPECT_EQ(record.get("horror").size(), 7u);
    // An account that does not exist is 404, unlike one that exists but never joined, which is 403
    // in the next test.
    EXPECT_EQ(server.send("POST", "/v1/server/profile", object({{"account", 999}})).status, 404);
}

// A key that any player can register must not reach the accounts of soldiers who never joined its server.
TEST(LocalPlasServers, AServerActsOnlyForSoldiersItHasHad) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    test::Player bob(plas);
    bob.create("bob_2", "Bob");
    const eng::KeyPair bob_key = eng::make_key_pair();
    const std::uint64_t own =
        bob.post("/v1/thispc", object({{"pubkey", eng::to_hex(bob_key.public_key)}})).json.get("server_id").as_uint64();
    test::GameServer bobs_pc(plas, own, bob_key);
    ASSERT_EQ(bobs_pc.send("POST", "/v1/server/heartbeat", test::heartbeat_body(false)).status, 200);
    const std::uint64_t sp = ann.get("/v1/me").json.get("sp").as_uint64();

    eng::json::Value presence;
    presence["players"].push_back(object({{"account", ann.id}, {"where", "Lobby"}}));
    // Asks as Bob for Ann's card, so it shows whether a server's word on where she is was taken.
    const auto where = [&] { return bob.post("/v1/idcard", object({{"name", "Ann"}})).json.get("where").as_string(); };
    // Tries three requests about Ann as one server; expected is the status of the profile request
    // and also picks the refusal code for the sale.
    const auto act = [&](test::GameServer& as, int expected) {
        EXPECT_EQ(as.send("POST", "/v1/server/profile", object({{"account", ann.id}})).status, expected);
        // One that may act for her still pays only for what she bought there, which is nothing yet.
        const brn::PlReply paid =
            as.send("POST", "/v1/server/sellback", object({{"account", ann.id}, {"item", "x:pk:gun"}, {"amount", 5}}));
        EXPECT_EQ(paid.status, 403) << paid.body;
        // The status is 403 either way, so the code is what tells a server with no right to her
        // from one that may act but sold her nothing.
        EXPECT_EQ(paid.json.get("code").as_string(), expected == 200 ? "not_owned" : "not_your_player");
        // Presence is answered with 200 even when the server may not speak for her, so callers
        // must look at where() to see the effect.
        EXPECT_EQ(as.send("POST", "/v1/server/presence", presence).status, 200);
    };
    for (test::GameServer* as : {&server, &bobs_pc}) {
        act(*as, 403);
        // Both servers have just named her as in the lobby, and neither was believed.
        EXPECT_EQ(where(), "") << as->id;
    }
    EXPECT_EQ(ann.get("/v1/me").json.get("sp").as_uint64(), sp);

    // Joining Bob's PC lets that server, and no other, act for her.
    ann.join(own);
    act(bobs_pc, 200);
    EXPECT_EQ(ann.get("/v1/me").json.get("sp").as_uint64(), sp);
    EXPECT_NE(where(), "");
    // The right belongs to the server joined: Ann's ticket for Bob's PC gives nothing to server 5
    // until she asks one for it.
    act(server, 403);
    ann.join(server.id);
    act(server, 200);

    // A report against a player names two soldiers, and the server must have had both.
    const auto report = [&](const test::Player& from, const test::Player& about) {
        return server
            .send("POST", "/v1/server/report-player",
                  object({{"reporter", from.id}, {"target", about.id}, {"reason", 1}, {"note", "aimbot"}}))
            .status;
    };
    // Ann has joined server 5 and Bob has not, so the report fails whichever of them is the
    // reporter.
    EXPECT_EQ(report(ann, bob), 403);
    EXPECT_EQ(report(bob, ann), 403);
    bob.join(server.id);
    EXPECT_EQ(report(ann, bob), 200);
}

TEST(LocalPlasServers, AMatchIsPaidOnceAndWearsTheWeaponsUsed) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    test::Player bob(plas);
    bob.create("bob_2", "Bob");
    const eng::json::Value before = ann.kept();
    // The gun in the first slot of Ann's loadout. Bob's new account has the same one, so it can
    // carry the wear in his entry too.
    const std::string gun = before.get("record").get("loadout").at(0).as_string();

    // Bob forfeited, came back and played to the end: he has an entry of each kind.
    eng::json::Value report = test::match_report(plas, 3, 5);
    report["players"].push_back(object({{"account", ann.id},
                                        {"won", true},
                                        {"kills", 4},
                                        {"bot_kills", 1},
                                        {"deaths", 2},
                                        {"wear", object({{gun, 10}})}}));
    report["players"].push_back(object({{"account", bob.id}, {"won", false}, {"kills", 1}}));
    report["players"].push_back(object({{"account", bob.id}, {"forfeit", true}, {"wear", object({{gun, 5}})}}));

    // Until Bob has joined this server, a report that names him pays nobody, and is not taken as paid either.
    ann.join(server.id);
    const brn::PlReply refused = server.send("POST", "/v1/server/report", report);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.json.get("code").as_string(), "not_your_player");
    // Compares the whole kept document, so even a raised revision would show that the refused
    // report had touched her account.
    EXPECT_EQ(ann.kept(), before);
    // Neither player has joined server 6, so it may not report them even after both have joined
    // server 5.
    test::GameServer other = test::registered_server(plas, 6, 1);
    bob.join(server.id);
    EXPECT_EQ(other.send("POST", "/v1/server/report", report).status, 403);
    EXPECT_EQ(ann.kept(), before);

    const brn::PlReply paid = server.send("POST", "/v1/server/report", report);
    ASSERT_EQ(paid.status, 200) << paid.body;
    const eng::json::Value& rewards = paid.json.get("rewards");
    // One reward for each entry, in the report's order, not one for each player: 0 is Ann, 1 Bob's
    // full play, 2 his forfeit.
    ASSERT_EQ(rewards.size(), 3u);
    const std::uint64_t sp = rewards.at(0).get("sp").as_uint64();
    EXPECT_GT(sp, 0u);
    EXPECT_TRUE(rewards.at(0).get("won").as_bool());
    EXPECT_TRUE(rewards.at(2).get("forfeit").as_bool());

    const eng::json::Value after = ann.kept();
    EXPECT_EQ(after.get("sp").as_uint64(), before.get("sp").as_uint64() + sp);
    // Kills of bots count too: 4 and 1 make 5.
    EXPECT_EQ(after.get("stats").get("kills").as_uint64(), 5u);
    EXPECT_EQ(after.get("stats").get("wins").as_uint64(), 1u);
    // A new gun stands at 100, so Ann's wear of 10 leaves 90, and Bob's 5, taken from his
    // forfeited entry, leaves 95 below.
    EXPECT_EQ(after.get("record").get("weapons").get(gun).get("dur").as_uint64(), 90u);
    EXPECT_GT(after.get("rev").as_uint64(), before.get("rev").as_uint64());
    const eng::json::Value bob_after = bob.kept();
    EXPECT_EQ(bob_after.get("stats").get("forfeits").as_uint64(), 1u);
    EXPECT_EQ(bob_after.get("record").get("weapons").get(gun).get("dur").as_uint64(), 95u);

    // The same match id, but signed anew, so it is not refused as a repeated request. The service
    // gives the first answer again and pays nothing more.
    const brn::PlReply again = server.send("POST", "/v1/server/report", report);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.json, paid.json);
    EXPECT_EQ(ann.get("/v1/me").json.get("sp").as_uint64(), after.get("sp").as_uint64());
}

TEST(LocalPlasServers, AServerSilentForSixtyDaysIsClosedUnlessKeptOpen) {
    test::RunningService plas;
    test::GameServer idle = test::registered_server(plas, 5, 1);
    test::GameServer kept = test::registered_server(plas, 6, 1);
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    // The staff requests below, keep_open and the list of servers, are made with this role.
    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 200);
    const eng::KeyPair own_key = eng::make_key_pair();
    const std::uint64_t own =
        ann.post("/v1/thispc", object({{"pubkey", eng::to_hex(own_key.public_key)}})).json.get("server_id").as_uint64();
    test::GameServer on_this_pc(plas, own, own_key);
    ASSERT_EQ(on_this_pc.send("POST", "/v1/server/heartbeat", test::heartbeat_body(false)).status, 200);
    ASSERT_EQ(
        ann.post("/v1/staff/server", object({{"server", 6}, {"op", "keep_open"}, {"tier", 1}, {"on", true}})).status,
        200);
    // A sign-in does not last that long.
    const auto state_of = [&](std::uint64_t id) {
        // Replaces Ann's token as a side effect, which the ticket requests at the end of the test
        // also rely on after the clock has jumped.
        ann.token = ann.post("/v1/session", object({{"username", "ann_1"}, {"password", "password1"}}))
                        .json.get("token")
                        .as_string();
        const brn::PlReply listed = ann.get("/v1/staff/servers");
        for (const eng::json::Value& row : listed.json.get("servers").items) {
            if (row.get("id").as_uint64() == id) return row.get("state").as_uint64();
        }
        // Stands for a server missing from the list, apart from the states 0 and 2 expected here.
        // The type is spelled out because both returns must deduce the same one.
        return std::uint64_t{99};
    };

    plas.clock += 59ull * 24 * 3600;
    EXPECT_EQ(state_of(5), 0u);
    // Now 61 days since the last heartbeat: server 5 passes from open (0) to closed (2), while
    // server 6 is held open by staff.
    plas.clock += 2ull * 24 * 3600;
    EXPECT_EQ(state_of(5), 2u);
    EXPECT_EQ(state_of(6), 0u);
    const brn::PlReply beat = idle.send("POST", "/v1/server/heartbeat", test::heartbeat_body(true));
    // A closed server's heartbeat is still accepted; it does not reopen the server, but the answer
    // says that it is not listed and why.
    ASSERT_EQ(beat.status, 200);
    EXPECT_FALSE(beat.json.get("listed").as_bool());
    EXPECT_EQ(beat.json.get("not_listed_why").as_string(), "Ploverkin has closed this server.");
    EXPECT_EQ(ann.post("/v1/ticket", object({{"server", 5}})).status, 403);
    EXPECT_TRUE(kept.send("POST", "/v1/server/heartbeat", test::heartbeat_body(true)).json.get("listed").as_bool());
    // A player's own PC is his to leave for as long as he likes.
    EXPECT_EQ(ann.post("/v1/ticket", object({{"server", own}})).status, 200);
}

TEST(LocalPlasServers, SigningKeyAndStateOutliveARestart) {
    test::RunningService plas;
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    const std::string key = ann.get("/v1/status").json.get("keys").get("1").as_string();
    EXPECT_EQ(key.size(), 64u);
    plas.restart();
    // A new player is needed, since the restart changed the port and ann still holds the old
    // address.
    test::Player again(plas);
    EXPECT_EQ(again.get("/v1/status").json.get("keys").get("1").as_string(), key);
    // The sign-in works with the password from before the restart, so the account was read back
    // from the state folder.
    EXPECT_EQ(again.post("/v1/session", object({{"username", "ann_1"}, {"password", "password1"}})).status, 200);
}

}  // namespace

TEST(LocalPlasServers, APromotionBringsTheDuffleBagOfTheRankReached) {
    test::RunningService plas;
    test::GameServer server = test::registered_server(plas, 5, 1);
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 200);
    // Ten XP short of the first Staff Sergeant: one minute of play promotes her into the sergeants' bag.
    ASSERT_EQ(ann.post("/v1/staff/edit", object({{"account", std::to_string(ann.id)},
                                                 {"field", "xp"},
                                                 {"value", brn::rank_min_xp(5) - 10},
                                                 {"text", ""}}))
                  .status,
              200);
    // One minute, a loss and no kills: even so small a match must pay at least the ten XP that are
    // missing.
    eng::json::Value report = test::match_report(plas, 4, 1);
    report["players"].push_back(object({{"account", ann.id}, {"won", false}, {"kills", 0}}));
    ann.join(server.id);
    const brn::PlReply paid = server.send("POST", "/v1/server/report", report);
    ASSERT_EQ(paid.status, 200) << paid.body;
    EXPECT_TRUE(paid.json.get("rewards").at(0).get("ranked_up").as_bool());
    EXPECT_EQ(paid.json.get("rewards").at(0).get("bags").as_uint64(), 1u);
    const eng::json::Value record = ann.kept().get("record");
    // The bag belongs to the rank reached, not to the one left, so the first kind stays at 0 and
    // the second goes to 1.
    EXPECT_EQ(record.get("boxes").at(brn::duffle_a_box).as_uint64(), 0u);
    EXPECT_EQ(record.get("boxes").at(brn::duffle_b_box).as_uint64(), 1u);
    EXPECT_EQ(record.get("bags").size(), 0u);
}
