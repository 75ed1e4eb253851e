// Joining a real game server: the way to the lobby, a channel and a room; the failures on the way, each with its text;
// and what one connection must not hand on to the next.
#include <gtest/gtest.h>

#include "Common/Protocol/Msg.h"
#include "Common/Protocol/RecordingMessages.h"
#include "Engine/Net/UdpSocket.h"
#include "Tests/Game/Session/SessionRig.h"

namespace {

using brn::ConnState;

TEST(SessionJoin, ReachesTheLobbyAChannelAndARoomAndLeavesClean) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    std::vector<size_t> packs_given;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // The callback notes how many files it is handed at each call, which lets the test see both
    // when packs are set and when they are taken away again. Returning true reports success.
    ann->join.packs_callback = [&](const std::vector<std::filesystem::path>& files, const eng::json::Value&,
                                   const std::string& name, std::string*) {
        EXPECT_EQ(name, "");
        packs_given.push_back(files.size());
        return true;
    };

    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    EXPECT_EQ(ann->join.address_text, server.address());
    EXPECT_EQ(ann->join.join_phase, brn::JoinPhase::none);
    ASSERT_TRUE(ann->joined.server_info);
    EXPECT_EQ(ann->joined.server_info->server_id, 77u);
    EXPECT_NE(ann->joined.my_id, 0u);
    EXPECT_EQ(ann->joined.server_name, "Test Range");
    // The server's greeting is put in the lobby chat as a system line, with the server's name in
    // front.
    ASSERT_EQ(ann->chat_log.lobby_chat.size(), 1u);
    EXPECT_EQ(ann->chat_log.lobby_chat[0].text, "Test Range: Shoot straight.");
    EXPECT_EQ(ann->chat_log.lobby_chat[0].scope, brn::proto::ChatScope::system);
    // This server has no packs, and the callback is still called once, with an empty list.
    EXPECT_EQ(packs_given, std::vector<size_t>{0});

    // Being in the lobby does not mean that the profile and the channel list have come, so both
    // are waited for; front() below needs a list that is not empty.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->joined.has_profile && !ann->lobby.channels.empty(); }));
    EXPECT_EQ(ann->joined.profile.code_name, "Ann");
    ann->lobby.enter_channel(ann->lobby.channels.front().number);
    // Entering a channel is a request, and lobby.channel is checked after the event that reports
    // the outcome. The room below goes the same way.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->events.channel_event; }));
    EXPECT_EQ(ann->lobby.channel, ann->lobby.channels.front().number);
    ann->lobby.create_room({});
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->events.room_event; }));
    ASSERT_NE(ann->lobby.my_room_member(), nullptr);
    EXPECT_EQ(ann->lobby.my_room_member()->id, ann->joined.my_id);
    EXPECT_GE(ann->link.ping_ms(), 0);

    // Leaving has to clear what belonged to this server: its info, the room, the room list and the
    // ping, which reads -1 without a connection.
    ann->disconnect("bye");
    EXPECT_EQ(ann->link.conn_state, ConnState::idle);
    EXPECT_FALSE(ann->joined.server_info);
    EXPECT_FALSE(ann->lobby.room);
    EXPECT_TRUE(ann->lobby.rooms.empty());
    EXPECT_EQ(ann->link.ping_ms(), -1);
    // The disconnect hands the callback an empty list a second time.
    EXPECT_EQ(packs_given, (std::vector<size_t>{0, 0}));
    // With the link already idle, another disconnect must not call the callback again, so the
    // count stays at 2.
    ann->disconnect("again");
    EXPECT_EQ(packs_given.size(), 2u);
}

TEST(SessionJoin, EachFailureHasItsTextAndTheSessionJoinsAfterwards) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    // This socket stays open for the whole test but is never read, so whatever is sent to it gets
    // no answer.
    eng::net::UdpSocket silent;
    ASSERT_TRUE(silent.open(0, eng::net::loopback_ip));
    uint16_t dead_port = 0;
    {
        // The port number is read while the socket is open, and the socket ends with this block,
        // which leaves a port where nothing of this test listens.
        eng::net::UdpSocket closed;
        ASSERT_TRUE(closed.open(0, eng::net::loopback_ip));
        dead_port = closed.bound_port();
    }
    const std::string silent_address = "127.0.0.1:" + std::to_string(silent.bound_port());
    const std::string dead_address = "127.0.0.1:" + std::to_string(dead_port);

    brn::Session session;
    session.set_plas(plas.url(), plas.folder / "session.dat");
    struct Case {
        const char* what;
        std::string address;
        // The id the server was listed under is compared with the one that answers: 78 against the
        // real 77 must fail. The silent and dead addresses pass 0, as nobody answers there.
        uint64_t listed_id;
        std::string text;
    };
    const auto expect_failure = [&](const Case& c) {
        // The same session goes through all the cases, so the flag is cleared first; otherwise an
        // error left from the case before would satisfy the check.
        session.events.error_event = false;
        const bool started = session.connect(c.address, eng::now_seconds(), c.listed_id, "");
        // An attempt can fail within connect itself, which then returns false, or later while the
        // session is being run. Both ways must end in the same state with an event and a text, so
        // the checks below are shared.
        if (started) {
            EXPECT_TRUE(test::run_until(session, [&] { return session.link.conn_state == ConnState::failed; }))
                << c.what;
        }
        EXPECT_EQ(session.link.conn_state, ConnState::failed) << c.what;
        EXPECT_TRUE(session.events.error_event) << c.what;
        EXPECT_EQ(session.events.error_text, c.text) << c.what;
    };
    // The address is looked at before the sign-in.
    expect_failure({"no port", "127.0.0.1:0", 0, "The server's address could not be found."});
    expect_failure({"signed out", server.address(), 77, "Sign in to Ploverkin first."});

    session.account.pl_sign_in("ann_1", "password1", true, false);
    // The code name is set after the sign-in has finished, and the welcome event then shows that
    // the account is ready for joining.
    ASSERT_TRUE(test::run_until(session, [&] { return !session.account.signing_in; }));
    session.account.set_code_name("Ann", 0);
    ASSERT_TRUE(test::run_until(session, [&] { return session.events.welcome_event; }));

    const Case cases[] = {
        {"a silent server", silent_address, 0, "The server did not answer (no response from server)."},
        {"a dead port", dead_address, 0, "The server did not answer (no response from server)."},
        {"another server", server.address(), 78, "That address answered as another server than the one listed."},
    };
    for (const Case& c : cases) {
        expect_failure(c);
    }

    // The game server itself keeps running, so the failure comes from the account service alone.
    // The service has to be back before the join below can succeed.
    plas.stop();
    expect_failure(
        {"the service stopped", server.address(), 77, "Ploverkin's services cannot be reached; try again shortly."});
    plas.start_again();

    // After all these failures the same session, without being built anew, must still reach the
    // lobby.
    ASSERT_TRUE(test::join(session, server)) << session.events.error_text;
    EXPECT_TRUE(session.link.in_lobby());
}

// The two ways a stay ends from the server's side: a refusal that it explains before it closes, and a connection that
// goes away once the player is in the lobby.
TEST(SessionJoin, ARefusalEndsFailedWithTheServersTextAndALostLobbyEndsIdle) {
    test::LocalService plas;
    test::LocalServer private_server(plas, 79, 1, {},
                                     [](brns::ServerOptions& options) { options.password = "sesame"; });
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // No password and a wrong one are told apart by their texts.
    const std::pair<const char*, const char*> refusals[] = {
        {"", "This server is private: it needs its password."},
        {"guess", "That is not this server's password."},
    };
    for (const auto& [password, text] : refusals) {
        // The attempt must start in both cases, because the refusal comes from the server and not
        // from a check made beforehand.
        ASSERT_TRUE(ann->connect(private_server.address(), eng::now_seconds(), private_server.id, password));
        ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->link.active(); })) << text;
        EXPECT_EQ(ann->link.conn_state, ConnState::failed) << text;
        EXPECT_EQ(ann->events.error_text, text);
        // A refusal counts as an error and not as a lost connection; the second half of the test
        // expects exactly the opposite.
        EXPECT_FALSE(ann->events.lost_event) << text;
        // Cleared so that the check for no error after the lost lobby is not tripped by a refusal.
        ann->events.error_event = false;
    }

    auto server = std::make_unique<test::LocalServer>(plas, 77);
    ASSERT_TRUE(test::join(*ann, *server)) << ann->events.error_text;
    server->server().stop();
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->events.lost_event; }));
    EXPECT_EQ(ann->link.conn_state, ConnState::idle);
    EXPECT_FALSE(ann->events.lost_reason.empty());
    EXPECT_FALSE(ann->events.error_event);
    EXPECT_FALSE(ann->joined.server_info);
}

// With --lag, messages wait in the Session's queues; none that was meant for one server may reach the next.
TEST(SessionJoin, TheDelayQueuesEndWithTheirConnection) {
    test::LocalService plas;
    test::LocalServer first(plas, 77);
    test::LocalServer second(plas, 78);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // A short delay lets the join through quickly while messages still pass through the queues.
    ann->link.sim_delay = 0.05;
    ASSERT_TRUE(test::join(*ann, first)) << ann->events.error_text;

    ann->lobby.request_lobby();
    // The request has to leave before the delay is raised, so that something is on its way back
    // from the server to be held.
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->link.held_outgoing().empty(); }));
    // At 600 seconds nothing queued from here on comes due during the test: the channel request
    // stays in the outgoing queue and what arrives stays in the incoming one.
    ann->link.sim_delay = 600;
    ann->lobby.enter_channel(1);
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->link.held_incoming() > 0; }));
    ASSERT_EQ(ann->link.held_outgoing().size(), 1u);

    // The session goes straight to the second server without a disconnect, so connect itself has
    // to empty both queues.
    ASSERT_TRUE(ann->connect(second.address(), eng::now_seconds(), second.id, ""));
    ann->flush(eng::now_seconds());
    // One message is held as before, but it is now the new connection's hello. Two would mean that
    // the channel request for the first server had been kept.
    ASSERT_EQ(ann->link.held_outgoing().size(), 1u);
    EXPECT_EQ(brn::proto::msg_of(ann->link.held_outgoing().front()), brn::proto::Msg::hello);
    EXPECT_EQ(ann->link.held_incoming(), 0u);

    // What is held waits for the delay as it is now.
    ann->link.sim_delay = 0.05;
    // Waiting for either outcome lets a failed connection end the wait at once, with its error
    // text, instead of running into the time limit.
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->link.active() || ann->link.in_lobby(); }))
        << ann->events.error_text;
    ASSERT_TRUE(ann->link.in_lobby()) << ann->events.error_text;
    EXPECT_EQ(ann->joined.server_info->server_id, 78u);
    // The channel request made to the first server had no effect on the second: the player is in
    // no channel.
    EXPECT_EQ(ann->lobby.channel, 0);
}

TEST(SessionJoin, ARecordingTakesChunksInTurnAndEndsWithTheConnection) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    // Chunks are handed to on_message directly, as if the server had sent them, which gives the
    // test full control of their order. Each belongs to match 5, whose recording is 100 bytes
    // long.
    const auto chunk = [&](uint32_t offset, uint32_t count) {
        ann->on_message(brn::proto::encode_recording_chunk(
            {.match = 5, .size = 100, .offset = offset, .bytes = eng::Bytes(count, 7)}));
    };

    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    ann->recordings.recording = brn::proto::RecordingDownload{.match = 5};
    chunk(0, 40);
    // Asked for again: what is still on its way from the first sending does not count.
    ann->recordings.recording = brn::proto::RecordingDownload{.match = 5};
    // The new download has 0 bytes, so a chunk at offset 40 does not follow on and is dropped. It
    // would have fitted the first download, which had 40.
    chunk(40, 60);
    EXPECT_EQ(ann->recordings.recording->received, 0u);
    chunk(0, 40);
    EXPECT_EQ(ann->recordings.recording->received, 40u);
    EXPECT_FALSE(ann->recordings.recording->done);

    ann->disconnect("bye");
    // The unfinished download, 40 of 100 bytes, is not thrown away at the disconnect; it stays
    // with an error that can be shown.
    ASSERT_TRUE(ann->recordings.recording);
    EXPECT_FALSE(ann->recordings.recording->done);
    EXPECT_EQ(ann->recordings.recording->error, "The connection ended before the recording arrived.");

    // One that has arrived whole is kept as it is.
    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    ann->recordings.recording = brn::proto::RecordingDownload{.match = 5};
    chunk(0, 40);
    // 40 + 60 reaches the full 100, which marks the download as done, and the disconnect then
    // leaves its error empty.
    chunk(40, 60);
    ASSERT_TRUE(ann->recordings.recording->done);
    ann->disconnect("bye");
    EXPECT_EQ(ann->recordings.recording->error, "");
}

}  // namespace
