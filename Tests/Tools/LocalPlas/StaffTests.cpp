/*
 * Drives the staff requests of a running service with two players, Ann who acts and Bob who is
 * acted on. The fixture starts a service and creates both accounts, make() gives a role through a
 * development path, and edit() sends one change to an account. Tests that need a rank call make()
 * first and then check both what the answer says and what the service kept. Where a game server
 * takes part, commands for it wait at the service until its next heartbeat fetches them, so the
 * order of kick, broadcast and heartbeat matters there.
 */
#include <gtest/gtest.h>

#include "Engine/Core/JsonObject.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace {

using eng::json::object;

// The members are constructed in the order of their declaration, so the service runs before the
// players are built on it and is destroyed after them. GoogleTest makes a new fixture for each
// test, so roles and edits do not carry over.
class Staff : public ::testing::Test {
protected:
    Staff() : ann(plas), bob(plas) {
        ann.create("ann_1", "Ann");
        bob.create("bob_2", "Bob");
    }

    // Ann sends the request herself, whatever her role is at that moment. It names the account by
    // user name, not by code name. A failed ASSERT leaves this helper alone and not the test that
    // called it, so the test runs on with the old role.
    void make(const char* username, int role) {
        ASSERT_EQ(ann.post("/v1/dev/role", object({{"username", username}, {"role", role}})).status, 200);
    }
    // The staff requests here carry the account as text, while the game server's requests carry
    // the same id as a number.
    std::string id_of(const test::Player& who) const { return std::to_string(who.id); }
    // The reply comes back unchecked, so that a test can expect a refusal as well. Both `value`
    // and `text` go out with every edit, and the field decides which counts: "sp" takes the
    // number, "code_name" the text, and "grant_weapon" takes days and a weapon code.
    brn::PlReply edit(test::Player& who, const std::string& account, const char* field, std::uint64_t value,
                      const char* text = "") {
        return who.post("/v1/staff/edit",
                        object({{"account", account}, {"field", field}, {"value", value}, {"text", text}}));
    }

    test::RunningService plas;
    test::Player ann;
    test::Player bob;
};

TEST_F(Staff, APlainPlayerIsRefusedEveryStaffRequest) {
    const std::string bob_id = id_of(bob);
    // The bodies are filled in as a staff member would send them, so that the 403 speaks of Ann's
    // role and not of a missing member.
    const std::pair<const char*, eng::json::Value> posts[] = {
        {"/v1/staff/find", object({{"q", "bo"}})},
        {"/v1/staff/action", object({{"account", bob_id}, {"op", "ban"}, {"seconds", 0}, {"reason", "x"}})},
        {"/v1/staff/edit", object({{"account", bob_id}, {"field", "sp"}, {"value", 1}, {"text", ""}})},
        {"/v1/staff/password", object({{"account", bob_id}, {"checked", "I checked it all"}})},
        {"/v1/staff/server", object({{"server", 1}, {"op", "revoke"}})},
        {"/v1/staff/rewards", object({{"config", object({})}})},
    };
    for (const auto& [path, body] : posts)
        EXPECT_EQ(ann.post(path, body).status, 403) << path;
    EXPECT_EQ(ann.get("/v1/staff/servers").status, 403);
    EXPECT_EQ(ann.get("/v1/staff/rewards").status, 403);
    // The posts above included a ban of Bob. An end of 0 shows that the refusal also left his
    // account alone.
    EXPECT_EQ(bob.kept().get("banned_until").as_int64(), 0);
}

// Ann climbs through roles 1, 2 and 3. At 1 she finds players but may not edit, at 2 she edits and
// resets passwords but may not set roles, and at 3 she sets them.
TEST_F(Staff, EachRoleDoesWhatItMay) {
    make("ann_1", 1);
    // The search ignores case: "BO" finds Bob.
    const brn::PlReply found = ann.post("/v1/staff/find", object({{"q", "BO"}}));
    ASSERT_EQ(found.status, 200);
    ASSERT_EQ(found.json.get("results").size(), 1u);
    EXPECT_EQ(found.json.get("results").at(0).get("code_name").as_string(), "Bob");
    // In an SQL LIKE pattern "%" matches everything. No results shows that it is searched for as a
    // plain character; as a wildcard it would have found both accounts.
    EXPECT_EQ(ann.post("/v1/staff/find", object({{"q", "%"}})).json.get("results").size(), 0u);
    EXPECT_EQ(edit(ann, id_of(bob), "sp", 5).status, 403);

    make("ann_1", 2);
    const brn::PlReply edited = edit(ann, id_of(bob), "sp", 1234);
    ASSERT_EQ(edited.status, 200) << edited.body;
    EXPECT_EQ(edited.json.get("card").get("sp").as_uint64(), 1234u);
    EXPECT_EQ(edit(ann, id_of(ann), "coins", 7).status, 200);
    EXPECT_EQ(ann.get("/v1/me").json.get("coins").as_uint64(), 7u);
    EXPECT_EQ(ann.post("/v1/staff/action", object({{"account", id_of(bob)}, {"op", "set_role"}, {"role", 1}})).status,
              403);

    const brn::PlReply reset =
        ann.post("/v1/staff/password", object({{"account", id_of(bob)}, {"checked", "asked him his first map"}}));
    ASSERT_EQ(reset.status, 200);
    // The reset ends the session Bob had, so his old token is answered with "signed_out" before he
    // has tried any password.
    EXPECT_EQ(bob.get("/v1/me").code, "signed_out");
    const std::string temporary = reset.json.get("temporary_password").as_string();
    const brn::PlReply back = bob.post("/v1/session", object({{"username", "bob_2"}, {"password", temporary}}));
    ASSERT_EQ(back.status, 200);
    EXPECT_TRUE(back.json.get("must_change").as_bool());
    // He signs in here by a plain post, so the new token has to be put into the player by hand.
    // Without it his next requests would still carry the ended one.
    bob.token = back.json.get("token").as_string();
    EXPECT_TRUE(bob.get("/v1/mail").json.get("items").at(0).get("system").as_bool());

    make("ann_1", 3);
    // The same operation was refused at role 2 above. Bob gets role 2, one below Ann's 3, which
    // sets up the refusal that follows.
    ASSERT_EQ(ann.post("/v1/staff/action", object({{"account", id_of(bob)}, {"op", "set_role"}, {"role", 2}})).status,
              200);
    EXPECT_EQ(bob.get("/v1/me").json.get("global_role").as_uint64(), 2u);
    // Nobody acts on his equals or betters.
    EXPECT_EQ(bob.post("/v1/staff/action", object({{"account", id_of(ann)}, {"op", "mute"}, {"seconds", 60}})).status,
              403);
}

// A013 gets its condition before it is granted and A019 after. Both must end with the number that
// was set, so a grant may not put back the condition of a new weapon over the 40 kept earlier.
TEST_F(Staff, AConditionEditHoldsWhicheverOrderItCameIn) {
    make("ann_1", 2);
    ASSERT_EQ(edit(ann, id_of(bob), "durability", 40, "A013").status, 200);
    ASSERT_EQ(edit(ann, id_of(bob), "grant_weapon", 0, "A013").status, 200);
    ASSERT_EQ(edit(ann, id_of(bob), "grant_weapon", 0, "A019").status, 200);
    ASSERT_EQ(edit(ann, id_of(bob), "durability", 55, "A019").status, 200);
    const eng::json::Value weapons = bob.kept().get("record").get("weapons");
    EXPECT_EQ(weapons.get("A013").get("dur").as_uint64(), 40u);
    EXPECT_EQ(weapons.get("A019").get("dur").as_uint64(), 55u);
}

// The staff member reads what was done to whom, not the field's name on the wire.
TEST_F(Staff, AnEditIsToldInWords) {
    make("ann_1", 2);
    struct Case {
        const char* field;
        std::uint64_t value;
        const char* text;
        const char* told;
    };
    const Case cases[] = {
        {"sp", 1234, "", "Set Bob's SP to 1234."},
        {"grant_weapon", 30, "A013", "Granted AK-74 to Bob for 30 days."},
        {"durability", 250, "A013", "Bob's AK-74 is at 100% now."},
        {"revoke_weapon", 0, "A013", "Took AK-74 back from Bob."},
        {"code_name", 0, "Bobby", "Renamed Bob to Bobby."},
    };
    // The cases run in order on the same Bob and build on each other: the weapon is granted before
    // its condition is set and before it is taken back. The rename comes last because the
    // sentences before it call him Bob. The 250 is cut to 100, and the sentence tells the value
    // that was kept.
    for (const Case& each : cases) {
        const brn::PlReply edited = edit(ann, id_of(bob), each.field, each.value, each.text);
        ASSERT_EQ(edited.status, 200) << each.field << ": " << edited.body;
        EXPECT_EQ(edited.json.get("text").as_string(), each.told) << each.field;
    }
}

TEST_F(Staff, KicksAndBroadcastsTravelWithHeartbeatsAndRevokedKeysEndEverything) {
    test::GameServer server = test::registered_server(plas, 5, 1);
    bob.join(server.id);
    eng::json::Value presence;
    // The kick below names Bob's account and no server. This presence is how the service hears
    // that he is in the lobby of this one.
    presence["players"].push_back(object({{"account", bob.id}, {"where", "Lobby"}, {"channel", 1}, {"room", 0}}));
    ASSERT_EQ(server.send("POST", "/v1/server/presence", presence).status, 200);
    make("ann_1", 1);
    ASSERT_EQ(
        ann.post("/v1/staff/action", object({{"account", id_of(bob)}, {"op", "kick"}, {"reason", "Spam"}})).status,
        200);
    ASSERT_EQ(ann.post("/v1/staff/server", object({{"server", 5},
                                                   {"op", "command"},
                                                   {"cmd", "broadcast"},
                                                   {"text", "Restart soon"},
                                                   {"account", 0},
                                                   {"room", 0}}))
                  .status,
              200);
    EXPECT_EQ(ann.post("/v1/staff/server", object({{"server", 5}, {"op", "revoke"}})).status, 403);

    const eng::json::Value commands =
        server.send("POST", "/v1/server/heartbeat", test::heartbeat_body(true)).json.get("commands");
    // Both orders waited for the heartbeat and come in the order they were given, the kick first.
    // The size is asserted before the entries are read by index.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands.at(0).get("op").as_string(), "kick");
    EXPECT_EQ(commands.at(0).get("account").as_uint64(), bob.id);
    EXPECT_EQ(commands.at(1).get("text").as_string(), "Restart soon");
    // Commands are handed over once: the next heartbeat finds none.
    EXPECT_EQ(server.send("POST", "/v1/server/heartbeat", test::heartbeat_body(true)).json.get("commands").size(), 0u);

    make("ann_1", 3);
    ASSERT_EQ(ann.post("/v1/staff/server", object({{"server", 5}, {"op", "revoke"}})).status, 200);
    // A revoked key ends more than the server's own requests: players get no ticket for it any
    // more, and it is gone from the list.
    EXPECT_EQ(server.send("POST", "/v1/server/heartbeat", test::heartbeat_body(true)).status, 403);
    EXPECT_EQ(bob.post("/v1/ticket", object({{"server", 5}})).status, 403);
    EXPECT_EQ(bob.get("/v1/servers").json.get("servers").size(), 0u);
}

}  // namespace
