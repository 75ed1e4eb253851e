// The whole join over UDP, against a stand-in account service over HTTP on this machine, and its refusals.
#include <gtest/gtest.h>

#include "Tests/Server/Core/Posix/ServerWithService.h"

namespace brns {
namespace {

// Adds nothing to its base: the name groups the tests, and start(), sign_in(), enter_lobby(),
// ticket(), service, server and options are inherited.
class Join : public ServerWithService {};

TEST_F(Join, TakesAPlayerFromHelloToTheLobbyWithSignedRequests) {
    start();
    test::TestClient client;
    sign_in(client, ticket());
    enter_lobby(client);

    // The ASSERT ends the test before an empty optional could be dereferenced on the lines below.
    const std::optional<eng::Bytes> message = client.wait_for(Msg::profile);
    ASSERT_TRUE(message);
    brn::proto::Profile profile;
    ASSERT_TRUE(brn::proto::decode_profile(*message, profile));
    EXPECT_EQ(profile.account_id, soldier);
    EXPECT_EQ(profile.code_name, "Kestrel");
    EXPECT_EQ(profile.stats.kills, 10u);
    EXPECT_TRUE(client.wait_for(Msg::inventory));

    // One join costs one profile request: a second fetch for the same sign-in would fail the size
    // check.
    const std::vector<test::ServiceRequest> asked = service.requests("/v1/server/profile");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, R"({"account":1001})");
    // The heartbeat comes in its own time, so it is polled for. Without this wait the loop below
    // could run over an empty list and pass with no signature checked.
    EXPECT_TRUE(test::wait_until([&] { return !service.requests("/v1/server/heartbeat").empty(); }));
    for (const char* path : {"/v1/server/profile", "/v1/server/heartbeat"}) {
        for (const test::ServiceRequest& request : service.requests(path))
            EXPECT_TRUE(request.signature_ok) << path;
    }

    // The presence requests are read straight after stop() with no polling, so the farewell must
    // have reached the service by the time stop() returns. Only the last request is compared,
    // since others may come before it.
    server.stop();
    const std::vector<test::ServiceRequest> gone = service.requests("/v1/server/presence");
    ASSERT_FALSE(gone.empty());
    EXPECT_EQ(gone.back().body, R"({"players":[{"account":1001,"gone":true}]})");
}

TEST_F(Join, RefusesWithASentence) {
    options.password = "sesame";
    options.min_rank = 0;
    service.set_profile(2002, test::profile_json(2002, "Banned"));
    eng::json::Value banned = test::profile_json(2002, "Banned");
    banned["banned"] = true;
    service.set_profile(2002, banned);
    start();

    // This ticket is spent by a complete join before the cases run, so its second use below meets
    // the refusal for a used ticket. The block ends that first client's life before the cases
    // begin.
    const std::string used = ticket();
    {
        test::TestClient first;
        sign_in(first, used, "sesame");
        enter_lobby(first);
    }
    struct Case {
        std::string ticket;
        std::string password;
        std::string refusal;
    };
    // Each row has one thing wrong. The bad tickets come with the right password, and the bad
    // passwords with a fresh ticket, so the sentence can only come from the fault being tried.
    // Account 3003 is given no profile in this test, while 2002 has the banned one set above.
    const Case cases[] = {
        {service.forged_ticket({.account = soldier, .server = server_id}), "sesame",
         "That ticket is not Ploverkin's (a ticket whose signature does not check out)."},
        {"rubbish", "sesame", "That ticket is not Ploverkin's (not a ticket)."},
        {service.ticket({.account = soldier, .server = 7}), "sesame", "That ticket is for another server."},
        {service.ticket({.account = soldier, .server = server_id, .expires_offset = -61}), "sesame",
         "That ticket has run out: join again."},
        {service.ticket({.account = soldier, .server = server_id, .issued_offset = 120}), "sesame",
         "That ticket is from the future: is this server's clock right?"},
        {used, "sesame", "That ticket has been used already."},
        {ticket(), "open", "That is not this server's password."},
        {ticket(), "", "This server is private: it needs its password."},
        {ticket(3003), "sesame", "No such soldier."},
        {ticket(2002), "sesame", "This account is banned by Brannoch Staff."},
    };
    for (const Case& refused : cases) {
        test::TestClient client;
        sign_in(client, refused.ticket, refused.password);
        // The whole sentence is compared, and the server must then close the connection itself:
        // the client does not hang up.
        EXPECT_EQ(client.refusal(), refused.refusal);
        EXPECT_TRUE(client.wait_closed());
    }

    // Staff of the account service need no password.
    test::TestClient staff;
    // The server still asks for "sesame" and sign_in is given no password here. The row with an
    // empty password shows an ordinary ticket for the same account turned away.
    sign_in(staff, service.ticket({.account = soldier, .server = server_id, .global_role = 1}));
    enter_lobby(staff);
}

TEST_F(Join, TellsThePlayerWhenTheServiceIsDown) {
    start();
    // Only the profile path is made to fail, and only after start(), so the server is already
    // running when the sign-in needs the profile.
    service.set_answer("/v1/server/profile", {.status = 503, .body = "{}"});
    test::TestClient client;
    sign_in(client, ticket());
    EXPECT_EQ(client.refusal(), "Ploverkin's services are down; try again shortly.");
}

TEST_F(Join, AppliesTheLimitsOfRankKillsPerDeathAndRoom) {
    // change alters one option, and refusal is only the start of the sentence that the alteration
    // must bring.
    struct Case {
        std::function<void(ServerOptions&)> change;
        std::string refusal;
    };
    // With no slots the server is full before anyone has joined, so that case needs no other
    // players. The first sentence is cut before the name of the rank.
    const Case cases[] = {
        {[](ServerOptions& o) { o.min_rank = 3; }, "This server is for soldiers of "},
        {[](ServerOptions& o) { o.min_kd = 2.5f; }, "This server needs a K/D of 2.5 or more."},
        {[](ServerOptions& o) { o.slots = 0; }, "This server is full."},
    };
    for (const Case& limit : cases) {
        // Each case changes its own copy and runs its own server, so one limit never carries over
        // into the next case.
        ServerOptions limited = options;
        limit.change(limited);
        Server limited_server;
        std::string error;
        ASSERT_TRUE(limited_server.run(limited, error)) << error;
        test::TestClient client;
        // The sign-in is done step by step against limited_server's port: hello, then server_info,
        // and only then the ticket.
        ASSERT_TRUE(client.connect(limited_server.port()));
        client.send(brn::proto::encode_hello({}));
        ASSERT_TRUE(client.wait_for(Msg::server_info));
        client.send(brn::proto::encode_ticket({.ticket = ticket(), .password = ""}));
        EXPECT_TRUE(client.refusal().starts_with(limit.refusal));
    }
}

TEST_F(Join, ASecondSignInDropsTheFirstAndAnotherHelloChangesNothing) {
    start();
    test::TestClient first;
    sign_in(first, ticket());
    enter_lobby(first);
    first.send(brn::proto::encode_hello({}));

    test::TestClient second;
    sign_in(second, ticket());
    // Whatever the first client gets before the notice, no second server_info is among it.
    brn::proto::Notice text;
    // The loop ends at the first message that decodes as a notice, or when no more messages come;
    // in that case the comparison below fails for want of the text.
    for (std::optional<eng::Bytes> message; (message = first.wait_for_any());) {
        EXPECT_NE((*message)[0], static_cast<uint8_t>(Msg::server_info));
        if (brn::proto::decode_notice(*message, text)) break;
    }
    EXPECT_EQ(text.text, "Your account joined this server somewhere else.");
    EXPECT_TRUE(first.wait_closed());
    // Dropping the first connection must leave the second one able to finish its own join.
    enter_lobby(second);
}

}  // namespace
}  // namespace brns
