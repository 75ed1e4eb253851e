/*
 * Checks friendships, whispers, mail, presence, invitations and id cards between players of one
 * running service. The fixture gives each test a fresh service with Ann and Bob signed up but not
 * yet friends. Actions go in as posts, and their effect on the other player is read by polling. A
 * poll hands over waiting events once and also marks the player as online, so where a test polls
 * decides both what the next poll shows and whether a whisper arrives directly or as mail.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/JsonObject.h"
#include "Tests/Tools/LocalPlas/RunningService.h"
#include "Tools/LocalPlas/Service/Database.h"

namespace {

using eng::json::object;

class Social : public ::testing::Test {
protected:
    Social() : ann(plas), bob(plas) {
        ann.create("ann_1", "Ann");
        bob.create("bob_2", "Bob");
    }

    // Sends one friend operation from who about the soldier called name. The reply is returned
    // whole, since callers look at its status, code, message or entries.
    brn::PlReply befriend(test::Player& who, const char* op, const char* name) {
        return who.post("/v1/friends", object({{"op", op}, {"code_name", name}}));
    }

    // Takes the events waiting for who. Although the cursor is 0 each time, events already handed
    // over do not return, so tests also call this just to clear the queue or to put a player
    // online.
    eng::json::Value events(test::Player& who) {
        return who.post("/v1/poll", object({{"cursor", 0}})).json.get("events");
    }

    // Joins the kinds in order, each followed by a space, so that one comparison checks kind,
    // order and number: a single event gives "friends ", two would give "friends friends ", none
    // gives "".
    static std::string kinds(const eng::json::Value& events) {
        std::string out;
        for (const eng::json::Value& event : events.items)
            out += event.get("kind").as_string() + " ";
        return out;
    }

    // Must be declared before the players: members are built in this order and destroyed in
    // reverse, so the service is there for as long as ann and bob are.
    test::RunningService plas;
    test::Player ann;
    test::Player bob;
};

// Walks through the states of an entry as its owner sees it: 2 for a request sent, 1 for a request
// received, 0 for friends, 3 for blocked.
TEST_F(Social, FriendsAskAnswerAndBlock) {
    const brn::PlReply asked = befriend(ann, "add", "Bob");
    ASSERT_EQ(asked.status, 200) << asked.body;
    EXPECT_EQ(asked.json.get("entries").at(0).get("state").as_uint64(), 2u);
    EXPECT_EQ(bob.get("/v1/friends").json.get("entries").at(0).get("state").as_uint64(), 1u);
    EXPECT_EQ(kinds(events(bob)), "friends ");
    // Ann made the request, so she cannot also accept it; only Bob's answer makes them friends.
    EXPECT_EQ(befriend(ann, "accept", "Bob").status, 409);
    ASSERT_EQ(befriend(bob, "accept", "Ann").status, 200);
    EXPECT_EQ(ann.get("/v1/friends").json.get("entries").at(0).get("state").as_uint64(), 0u);

    ASSERT_EQ(befriend(ann, "block", "Bob").status, 200);
    EXPECT_EQ(ann.get("/v1/friends").json.get("entries").at(0).get("state").as_uint64(), 3u);
    // The block removes Ann from Bob's list altogether instead of showing him a state. It then
    // stops both his requests and his whispers until she lifts it.
    EXPECT_EQ(bob.get("/v1/friends").json.get("entries").size(), 0u);
    EXPECT_EQ(befriend(bob, "add", "Ann").status, 403);
    EXPECT_EQ(bob.post("/v1/whisper", object({{"to", "Ann"}, {"text", "hi"}})).status, 403);
    ASSERT_EQ(befriend(ann, "unblock", "Bob").status, 200);
    EXPECT_EQ(bob.post("/v1/whisper", object({{"to", "Ann"}, {"text", "hi"}})).status, 200);
    EXPECT_EQ(befriend(ann, "add", "Nobody").status, 404);
}

TEST_F(Social, NeitherSideGoesPastAHundredFriends) {
    ASSERT_EQ(befriend(ann, "add", "Bob").status, 200);
    // Ann's list fills up while her request waits.
    brn::localplas::Database db;
    std::string error;
    // Opens the running service's own database file, so rows can be put in directly instead of
    // signing up a hundred players.
    ASSERT_TRUE(db.open(plas.folder.path() / "plas.sqlite", error)) << error;
    // 1000 to 1099 makes exactly 100 rows in state 0, which fills Ann's list while her request to
    // Bob is still open.
    for (std::uint64_t other = 1000; other < 1100; ++other) {
        ASSERT_TRUE(db.prepare("INSERT INTO friendships (owner, other, state) VALUES (?, ?, 0)")
                        .bind_uint(ann.id)
                        .bind_uint(other)
                        .run());
    }
    // Ann has already asked, so "add" from Bob would complete the friendship just as "accept"
    // does, and it must meet the same limit.
    for (const char* op : {"accept", "add"}) {
        const brn::PlReply answered = befriend(bob, op, "Ann");
        EXPECT_EQ(answered.status, 409) << op;
        EXPECT_EQ(answered.code, "too_many") << op;
        EXPECT_EQ(answered.message(), "Ann has 100 friends: that is the most.") << op;
    }
    // The refusal leaves the request waiting, which lets Bob accept it below once there is room.
    EXPECT_EQ(bob.get("/v1/friends").json.get("entries").at(0).get("state").as_uint64(), 1u);

    // Removing one row leaves Ann 99 friends, so Bob becomes the hundredth.
    ASSERT_TRUE(db.prepare("DELETE FROM friendships WHERE owner = ? AND other = 1000").bind_uint(ann.id).run());
    ASSERT_EQ(befriend(bob, "accept", "Ann").status, 200);
    // Full again, Ann cannot take Bob back after a removal either.
    ASSERT_TRUE(
        db.prepare("INSERT INTO friendships (owner, other, state) VALUES (?, 1000, 0)").bind_uint(ann.id).run());
    // Ann now has 99 others, Bob, and 1000 put back: 101. Bob's removal brings her to 100, so she
    // is full without him.
    ASSERT_EQ(befriend(bob, "remove", "Ann").status, 200);
    // Asking a full soldier is allowed, as a request does not yet count as a friend. The limit is
    // met when Ann accepts, and the message then says "You" because the full list is her own.
    ASSERT_EQ(befriend(bob, "add", "Ann").status, 200);
    EXPECT_EQ(befriend(ann, "accept", "Bob").message(), "You have 100 friends: that is the most.");
}

TEST_F(Social, BlockingAnswersWithTheAccount) {
    // The order matters: unblock undoes the block of the first round, so the list goes from one
    // entry to none.
    for (const char* op : {"block", "unblock"}) {
        const brn::PlReply done = befriend(ann, op, "Bob");
        ASSERT_EQ(done.status, 200) << op;
        const eng::json::Value blocks = ann.kept().get("blocks");
        // After the unblock, blocks must still be there as an empty array; a missing field would
        // not tell the game that the list had been emptied.
        ASSERT_TRUE(blocks.is_array()) << op << " " << done.body;
        EXPECT_EQ(blocks.size(), std::string(op) == "block" ? 1u : 0u) << op;
        EXPECT_EQ(done.json.get("me").get("rev").as_uint64(), ann.get("/v1/me").json.get("rev").as_uint64()) << op;
    }
}

TEST_F(Social, AWhisperReachesAnOnlineSoldierOnceAndAnAbsentOneAsMail) {
    events(bob);  // he is on
    // Written as "bob" and answered with "Bob": the name is found whatever its case, and the reply
    // gives the proper spelling.
    const brn::PlReply said = ann.post("/v1/whisper", object({{"to", "bob"}, {"text", "over here"}}));
    ASSERT_EQ(said.status, 200);
    EXPECT_TRUE(said.json.get("ok").as_bool());
    EXPECT_EQ(said.json.get("to").as_string(), "Bob");
    const eng::json::Value first = events(bob);
    ASSERT_EQ(kinds(first), "whisper ");
    EXPECT_EQ(first.at(0).get("data").get("from").as_string(), "Ann");
    EXPECT_EQ(first.at(0).get("data").get("text").as_string(), "over here");
    // A new sign-in polls from 0 again and gets nothing twice.
    EXPECT_EQ(kinds(bob.post("/v1/poll", object({{"cursor", 0}, {"first", true}})).json.get("events")), "");

    // Saying he is away makes Bob absent at once, so the next whisper is kept as mail. His event
    // then says only that mail has come; the text is fetched from /v1/mail.
    bob.post("/v1/poll", object({{"away", true}}));
    ASSERT_EQ(ann.post("/v1/whisper", object({{"to", "Bob"}, {"text", "later then"}})).status, 200);
    EXPECT_EQ(kinds(events(bob)), "mail ");
    const eng::json::Value box = bob.get("/v1/mail").json;
    ASSERT_EQ(box.get("items").size(), 1u);
    EXPECT_EQ(box.get("items").at(0).get("from").as_string(), "Ann");
    EXPECT_EQ(box.get("items").at(0).get("text").as_string(), "later then");

    // Messages only from friends.
    ASSERT_EQ(bob.post("/v1/social/settings", object({{"presence", 0}, {"messages_from", 2}})).status, 200);
    // Ann and Bob have not become friends in this test, so the new setting shuts her out.
    EXPECT_EQ(ann.post("/v1/whisper", object({{"to", "Bob"}, {"text", "hello?"}})).status, 403);
}

TEST_F(Social, MailKeepsThirtyUnsavedForAWeekAndWhatIsSaved) {
    for (int line = 0; line < 31; ++line) {
        ASSERT_EQ(ann.post("/v1/whisper", object({{"to", "Bob"}, {"text", "line " + std::to_string(line)}})).status,
                  200);
    }
    eng::json::Value items = bob.get("/v1/mail").json.get("items");
    ASSERT_EQ(items.size(), 30u);
    EXPECT_EQ(items.at(0).get("text").as_string(), "line 30");
    const std::uint64_t kept = items.at(0).get("id").as_uint64();
    ASSERT_EQ(bob.post("/v1/mail", object({{"op", "save"}, {"id", kept}})).status, 200);
    ASSERT_EQ(bob.post("/v1/mail", object({{"op", "read"}, {"id", items.at(1).get("id")}})).status, 200);
    const brn::PlReply cleared = bob.post("/v1/mail", object({{"op", "delete_read"}, {"id", 0}}));
    EXPECT_EQ(cleared.json.get("items").size(), 29u);
    EXPECT_EQ(bob.post("/v1/mail", object({{"op", "read"}, {"id", 99999}})).status, 404);

    // The service goes by this clock, counted in seconds, so eight days pass at once. The 28
    // unsaved messages are then over a week old and vanish, while the saved one stays.
    plas.clock += 8 * 24 * 3600;
    items = bob.get("/v1/mail").json.get("items");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.at(0).get("id").as_uint64(), kept);
}

// Saved mail does not count towards the thirty, so taking the mark off can make thirty-one. The
// message just unsaved must not be the one dropped, even though it was sent first.
TEST_F(Social, UnsavingKeepsThirtyUnsavedAndTheOneUnsaved) {
    ASSERT_EQ(ann.post("/v1/whisper", object({{"to", "Bob"}, {"text", "keep me"}})).status, 200);
    const std::uint64_t kept = bob.get("/v1/mail").json.get("items").at(0).get("id").as_uint64();
    ASSERT_EQ(bob.post("/v1/mail", object({{"op", "save"}, {"id", kept}})).status, 200);
    for (int line = 0; line < 30; ++line) {
        // A minute between whispers gives each its own time, so which unsaved message is oldest is
        // never in doubt. All the steps together make 31 minutes, far from the week after which
        // mail expires.
        plas.clock += 60;
        ASSERT_EQ(ann.post("/v1/whisper", object({{"to", "Bob"}, {"text", "line " + std::to_string(line)}})).status,
                  200);
    }
    plas.clock += 60;
    const brn::PlReply unsaved = bob.post("/v1/mail", object({{"op", "unsave"}, {"id", kept}}));
    ASSERT_EQ(unsaved.status, 200);
    // Refers into unsaved, which therefore has to stay in a named variable while items is in use.
    const eng::json::Value& items = unsaved.json.get("items");
    ASSERT_EQ(items.size(), 30u);
    // Looks for the text anywhere in the list, because the test is about which messages remain and
    // not about their order.
    const auto has = [&](const std::string& text) {
        return std::ranges::any_of(items.items,
                                   [&](const eng::json::Value& m) { return m.get("text").as_string() == text; });
    };
    EXPECT_TRUE(has("keep me"));
    EXPECT_FALSE(has("line 0"));
    EXPECT_TRUE(has("line 1"));
}

TEST_F(Social, JoiningAFriendPutsHimIntoTheNextTicket) {
    test::GameServer server = test::registered_server(plas, 5, 1);
    ASSERT_EQ(befriend(ann, "add", "Bob").status, 200);
    ASSERT_EQ(befriend(bob, "accept", "Ann").status, 200);
    // Being friends is not enough: Bob is on no server yet, so there is nowhere to follow him.
    EXPECT_EQ(ann.post("/v1/join-friend", object({{"code_name", "Bob"}})).json.get("ok").as_bool(), false);

    // Bob has to join the server before it reports him. The report of where he is comes from the
    // game server, not from Bob himself.
    bob.join(server.id);
    eng::json::Value presence;
    presence["players"].push_back(
        object({{"account", bob.id}, {"where", "Room 3"}, {"channel", 2}, {"room", 3}, {"joinable", true}}));
    ASSERT_EQ(server.send("POST", "/v1/server/presence", presence).status, 200);
    const eng::json::Value entry = ann.get("/v1/friends").json.get("entries").at(0);
    EXPECT_TRUE(entry.get("online").as_bool());
    EXPECT_EQ(entry.get("server").as_uint64(), 5u);
    EXPECT_EQ(entry.get("where").as_string(), "Room 3");

    const brn::PlReply joined = ann.post("/v1/join-friend", object({{"code_name", "Bob"}}));
    ASSERT_TRUE(joined.json.get("ok").as_bool()) << joined.body;
    EXPECT_EQ(joined.json.get("server").get("id").as_uint64(), 5u);
    EXPECT_EQ(joined.json.get("room").as_uint64(), 3u);
    // Takes the public keys this service announces; check_ticket needs them to accept tickets
    // signed by a local service.
    ASSERT_TRUE(eng::use_local_ticket_keys(plas.url(), ann.get("/v1/status").json.get("keys")));
    eng::Ticket ticket;
    // The earlier join-friend call is remembered until a ticket is asked for. This first ticket
    // carries Bob's id and uses the memory up, so the next one, for the same server, has friend_id
    // 0.
    ASSERT_TRUE(
        eng::check_ticket(ann.post("/v1/ticket", object({{"server", 5}})).json.get("ticket").as_string(), ticket));
    EXPECT_EQ(ticket.friend_id, bob.id);
    eng::Ticket next;
    ASSERT_TRUE(
        eng::check_ticket(ann.post("/v1/ticket", object({{"server", 5}})).json.get("ticket").as_string(), next));
    EXPECT_EQ(next.friend_id, 0u);

    // Once he has gone, friends see him nowhere.
    presence["players"].items[0] = object({{"account", bob.id}, {"gone", true}});
    ASSERT_EQ(server.send("POST", "/v1/server/presence", presence).status, 200);
    // The entry itself remains, since they are still friends; only its server goes back to 0.
    EXPECT_EQ(ann.get("/v1/friends").json.get("entries").at(0).get("server").as_uint64(), 0u);
}

// A friend's list says where he is only once it is fetched again: each move, and only a move, asks for that.
TEST_F(Social, FriendsAreToldWhenASoldierMoves) {
    test::GameServer server = test::registered_server(plas, 5, 1);
    // Cid asks Bob but is never answered. He is here to show that an open request does not let
    // anyone follow a soldier's moves.
    test::Player cid(plas);
    cid.create("cid_3", "Cid");
    ASSERT_EQ(befriend(ann, "add", "Bob").status, 200);
    ASSERT_EQ(befriend(bob, "accept", "Ann").status, 200);
    ASSERT_EQ(befriend(cid, "add", "Bob").status, 200);
    // Clears what the requests and answers above left waiting, or the first step would count those
    // events as news of a move.
    events(ann);
    events(cid);
    bob.join(server.id);
    // Reports one entry for Bob as the game server would, and returns the status for the caller to
    // check.
    const auto place = [&](eng::json::Value entry) {
        eng::json::Value presence;
        presence["players"].push_back(std::move(entry));
        return server.send("POST", "/v1/server/presence", presence).status;
    };
    const eng::json::Value lobby =
        object({{"account", bob.id}, {"where", "Lobby, Free"}, {"channel", 2}, {"room", 0}, {"joinable", false}});
    const eng::json::Value room =
        object({{"account", bob.id}, {"where", "Room 3"}, {"channel", 2}, {"room", 3}, {"joinable", true}});
    const eng::json::Value gone = object({{"account", bob.id}, {"gone", true}});
    struct Step {
        const char* what;
        eng::json::Value entry;
        const char* told;
    };
    // The steps build on each other: each is compared with the place the one before it left. That
    // is why the second lobby report and the second "gone" tell Ann nothing.
    const Step steps[] = {
        {"comes to the lobby", lobby, "friends "},
        {"says the same again", lobby, ""},
        {"goes into a room", room, "friends "},
        {"leaves the server", gone, "friends "},
        {"is gone already", gone, ""},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(place(step.entry), 200) << step.what;
        EXPECT_EQ(kinds(events(ann)), step.told) << step.what;
        EXPECT_EQ(kinds(events(cid)), "") << step.what << ": only asked, not a friend";
    }
    // The last step left Bob gone, so he is put back in the lobby and that event is cleared. The
    // event checked below can then come only from his signing out.
    ASSERT_EQ(place(lobby), 200);
    events(ann);
    bob.post("/v1/session/end", object({}));
    EXPECT_EQ(kinds(events(ann)), "friends ") << "signed out";
}

// A room invitation reaches the friend with the room's members as the game sends them, and nothing else.
TEST_F(Social, ARoomInvitationCarriesOnlyTheRoomsMembers) {
    // The returned server is not needed, but number 5 has to be registered because the invitation
    // names it.
    test::registered_server(plas, 5, 1);
    ASSERT_EQ(befriend(ann, "add", "Bob").status, 200);
    ASSERT_EQ(befriend(bob, "accept", "Ann").status, 200);
    const eng::json::Value good = object({{"code_name", "Bob"},
                                          {"server", 5},
                                          {"room", 3},
                                          {"channel", 2},
                                          {"title", "Let's play!"},
                                          {"mode", 0},
                                          {"map", "crossroad"},
                                          {"players", 4},
                                          {"max_players", 16}});
    struct Case {
        const char* key;
        eng::json::Value value;
    };
    // Each case spoils one member of an otherwise good invitation, by type, length or range:
    // "room" as text, a title of 33 characters, or 17 players where good allows 16.
    const Case cases[] = {
        {"room", 70000}, {"room", "3"},       {"channel", 256},    {"title", std::string(33, 't')},
        {"title", 5},    {"mode", 12},        {"map", object({})}, {"map", std::string(2'000'000, 'm')},
        {"players", 17}, {"max_players", -1},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so the fault of one case is not carried into the next.
        eng::json::Value body = good;
        body[c.key] = c.value;
        const brn::PlReply refused = ann.post("/v1/invite", body);
        // The reply is cut to 200 characters to keep a failure readable, as one case sends a map
        // name of two million.
        EXPECT_EQ(refused.status, 400) << c.key << " " << refused.body.substr(0, 200);
        EXPECT_EQ(refused.json.get("code").as_string(), "bad_request") << c.key;
    }
    // Only the event of Ann's friend request is waiting, so none of the refused invitations
    // reached Bob. Reading it here also empties the queue for the check of the good one.
    EXPECT_EQ(kinds(events(bob)), "friends ");

    eng::json::Value body = good;
    // A member the service does not know is no reason to refuse; it is left out of what Bob
    // receives.
    body["secret"] = std::string(1000, 's');
    ASSERT_EQ(ann.post("/v1/invite", body).status, 200);
    const eng::json::Value sent = events(bob);
    ASSERT_EQ(kinds(sent), "room_invite ");
    const eng::json::Value& data = sent.at(0).get("data");
    EXPECT_FALSE(data.has("secret")) << data.dump();
    // "server" is missing from this list because it does not come through as sent: 5 goes in as a
    // number and arrives as an object with an id.
    for (const char* key : {"room", "channel", "title", "mode", "map", "players", "max_players"}) {
        EXPECT_EQ(data.get(key), good.get(key)) << key;
    }
    EXPECT_EQ(data.get("from").as_string(), "Ann");
    EXPECT_EQ(data.get("server").get("id").as_uint64(), 5u);
}

// The card line is set by its owner and read by another player, who need not be a friend. The name
// is matched whatever its case, and an unknown one is reported by found being false.
TEST_F(Social, TheIdCardShowsTheCardLine) {
    const brn::PlReply set = ann.post("/v1/card", object({{"text", "Hello there"}}));
    ASSERT_EQ(set.status, 200);
    EXPECT_TRUE(set.json.get("me").is_object());
    const eng::json::Value card = bob.post("/v1/idcard", object({{"name", "ann"}})).json;
    EXPECT_TRUE(card.get("found").as_bool());
    EXPECT_EQ(card.get("code_name").as_string(), "Ann");
    EXPECT_EQ(card.get("message").as_string(), "Hello there");
    EXPECT_FALSE(bob.post("/v1/idcard", object({{"name", "Zed"}})).json.get("found").as_bool());
}

}  // namespace
