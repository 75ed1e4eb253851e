// Connection and Host over real sockets. The clock is the test's own, so no time-out is waited for.
#include "Engine/Net/Connection.h"

#include <deque>

#include "Engine/Net/Datagram.h"
#include "Engine/Net/Host.h"
#include "Tests/Engine/Net/Loopback.h"
#include "Tests/Support/LogCapture.h"

namespace eng::net {
namespace {

// Must stay below 256: one test below writes it into a datagram as a single byte inside braces,
// which would not compile for a larger constant. The tests also use the numbers on either side of
// it, 26 and 28, as an older and a newer game.
constexpr uint32_t version = 27;

using Story = std::vector<std::string>;

// Events as words, so that their order is compared at a glance.
Story story(const std::vector<Event>& events) {
    Story lines;
    for (const Event& event : events) {
        // A peer number of zero is left out, so a client's own events read "came" where the host's
        // read "1 came".
        std::string line = event.peer ? std::to_string(event.peer) + " " : "";
        if (event.kind == EventKind::connected) line += "came";
        if (event.kind == EventKind::message) line += "said " + std::string(text_of(event.bytes));
        if (event.kind == EventKind::disconnected) line += "went: " + event.reason;
        lines.push_back(line);
    }
    return lines;
}

Bytes message(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Client {
    Connection connection;
    std::vector<Event> events;
};

class ConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        set_loopback_only(true);
        // Port 0 lets the system pick a free one, so the tests ask the host for its port instead
        // of assuming it.
        ASSERT_TRUE(host.listen(0, 8, version));
    }

    Address host_address() const { return {loopback_ip, host.port()}; }

    // The host goes first, so what a client flushes here is read by the host in the next frame at
    // the earliest. The clock does not move: a test that wants time to pass changes now itself.
    void run_frame() {
        host.poll(now, host_events);
        host.flush(now);
        for (Client& client : clients) {
            client.connection.poll(now, client.events);
            client.connection.flush(now);
        }
    }

    // Runs frames until there are as many events as expected.
    void expect_story(const std::vector<Event>& events, const Story& expected) {
        // The frame runs before the count is looked at, so even a story that is already complete
        // gets one more frame. That is how repeating the same story after moving the clock shows
        // that nothing was added. The list is never cleared here, so the expected story starts at
        // the first event, and a surplus event fails the comparison.
        EXPECT_TRUE(test::wait_until([&] {
            run_frame();
            return events.size() >= expected.size();
        }));
        EXPECT_EQ(story(events), expected);
    }

    Client& start_client(const Address& server, uint32_t client_version = version) {
        Client& client = clients.emplace_back();
        EXPECT_TRUE(client.connection.connect(server, client_version, now));
        return client;
    }

    // Waits until the client has heard that it is in, so clients joining one after another get ids
    // in that order: in a fresh fixture clients[0] is peer 1, clients[5] is peer 6.
    Client& join() {
        Client& client = start_client(host_address());
        expect_story(client.events, {"came"});
        return client;
    }

    void expect_refusal(const std::string& reason, uint32_t client_version = version) {
        expect_story(start_client(host_address(), client_version).events, {"went: " + reason});
    }

    double now = 100;
    Host host;
    std::vector<Event> host_events;
    // A deque because start_client() and join() hand out references that tests keep while more
    // clients are added; a growing vector would move its elements and leave those references
    // dangling.
    std::deque<Client> clients;
};

TEST_F(ConnectionTest, TalksBothWaysAndLeaves) {
    Client& client = start_client(host_address());
    // No frame has run yet, so the connection is not up. Reliable messages wait for it and arrive
    // in order, while the unreliable one between them is dropped.
    client.connection.send(message("one"), true);
    client.connection.send(message("never"), false);
    client.connection.send(message("two"), true);
    expect_story(host_events, {"1 came", "1 said one", "1 said two"});
    EXPECT_TRUE(host.peer_address(1).is_loopback());

    host.send(1, message("three"), false);
    host.send(2, message("to nobody"), true);
    expect_story(client.events, {"came", "said three"});

    client.connection.disconnect("");
    expect_story(host_events, {"1 came", "1 said one", "1 said two", "1 went: left"});
    // Leaving by its own choice adds no event to the client's list; the host alone reports it.
    EXPECT_EQ(client.events.size(), 2u);
    EXPECT_FALSE(client.connection.rtt());
    EXPECT_FALSE(host.peer_rtt(1));
}

// Ids are never given twice, and the host looks peers up by id in a table that starts at the oldest still there.
TEST_F(ConnectionTest, AMessageByIdReachesItsPeerWhileOthersComeAndGo) {
    for (int joined = 0; joined < 6; ++joined)
        join();
    // Gaps open in the middle first, then the oldest goes, which leaves 4 and 6 and moves the
    // start of the table from 1 to 4. Kicking 4 later moves it on to 6.
    for (const uint32_t id : {2, 3, 5, 1})
        host.kick(id, "out");
    join();  // 7
    host.kick(4, "out");
    join();  // 8
    host.send(6, message("six"), true);
    host.send(8, message("eight"), true);
    // 1 and 4 were given and are gone, 9 has not been given yet: one id before the table, one that
    // just left it and one past its end.
    for (const uint32_t gone : {1, 4, 9})
        host.send(gone, message("to nobody"), true);
    expect_story(clients[5].events, {"came", "said six"});
    expect_story(clients[7].events, {"came", "said eight"});
    expect_story(clients[6].events, {"came"});
    expect_story(clients[3].events, {"came", "went: out"});
    EXPECT_TRUE(host.peer_address(7).is_loopback());
    EXPECT_EQ(host.peer_address(1), Address{});
    EXPECT_EQ(host.peer_count(), 3u);
}

// The index by id spans only a few times the places: one who stays while many more come and go is found outside it.
TEST_F(ConnectionTest, APeerWhoStaysWhileManyComeAndGoIsStillFound) {
    join();  // 1, who stays
    constexpr uint32_t last = 150;
    for (uint32_t id = 2; id <= last; ++id) {
        join();
        // Kicking each newcomer before the next joins keeps two peers at most, so 150 ids pass
        // through a host with 8 places.
        if (id < last) host.kick(id, "out");
    }
    host.send(1, message("first"), true);
    host.send(last, message("last"), true);
    for (const uint32_t gone : {2u, 70u, last - 1, last + 1})
        host.send(gone, message("to nobody"), true);
    expect_story(clients[0].events, {"came", "said first"});
    expect_story(clients[last - 1].events, {"came", "said last"});
    expect_story(clients[last - 2].events, {"came", "went: out"});
    EXPECT_TRUE(host.peer_address(1).is_loopback());
    EXPECT_EQ(host.peer_address(70), Address{});
    EXPECT_EQ(host.peer_count(), 2u);
}

TEST_F(ConnectionTest, RefusesOtherVersionsAndTooManyPeers) {
    expect_refusal("Your game is older than this server's: update the game.", version - 1);
    expect_refusal("This server is out of date (your game is newer): it cannot be joined until its owner updates it.",
                   version + 1);
    // The two refusals above took no place, so one client still fits. Refused clients do not show
    // up in the host's events either.
    host.max_peers = 1;
    join();
    expect_refusal("server is full");
    expect_story(host_events, {"1 came"});
}

TEST_F(ConnectionTest, LimitsOneAddress) {
    host.max_per_address = 1;
    host.max_connects_per_minute = 3;
    join();
    join();  // this machine is exempt

    // From here the two peers already present count against the limit of one per address.
    host.limit_loopback = true;
    expect_refusal("too many connections from your address");
    host.kick(1, "out");
    host.kick(2, "out");
    now += 30;
    join();
    // Frees the address's single place, so that the next refusal can come from the rate of
    // connecting and not from the number of peers.
    host.kick(3, "out");
    // The joins were at 100, 100 and 130. At 159 all three lie within the last minute and reach
    // the limit of 3; one second later the first two are a full minute old and joining works
    // again.
    now += 29;
    expect_refusal("connecting too often: wait a minute and try again");
    now += 1;
    join();
}

TEST_F(ConnectionTest, KickAndShutdownTellTheClientWhy) {
    Client& kicked = join();
    Client& ranted_at = join();
    Client& staying = join();
    host.kick(1, "banned");
    // A reason this long is not passed on: the client gets a general one, while the host's own
    // event keeps all 257 characters.
    host.kick(2, std::string(257, '!'));
    expect_story(kicked.events, {"came", "went: banned"});
    expect_story(ranted_at.events, {"came", "went: disconnected by server"});
    host.stop();
    expect_story(staying.events, {"came", "went: server shutting down"});

    // Stopping gave the owner no event for peer 3, and listening again carries on the numbering,
    // so the next client is 4.
    ASSERT_TRUE(host.listen(0, 8, version));
    join();
    EXPECT_EQ(story(host_events),
              (Story{"1 came", "2 came", "3 came", "1 went: banned", "2 went: " + std::string(257, '!'), "4 came"}));
}

TEST_F(ConnectionTest, ConnectingAgainEndsTheOldConnection) {
    Client& client = join();
    ASSERT_TRUE(client.connection.connect(host_address(), version, now));
    expect_story(client.events, {"came", "came"});
    // Destroying the connection is enough for the host to hear of it, as "2 went: closed".
    clients.clear();
    EXPECT_TRUE(test::wait_until([&] {
        run_frame();
        return host_events.size() == 4;
    }));
    // The host reports a close at the end of its poll, so the new connection may be told first.
    Story events = story(host_events);
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (Story{"1 came", "1 went: reconnecting", "2 came", "2 went: closed"}));
}

TEST_F(ConnectionTest, ConnectingToAnotherServerReachesIt) {
    RawPeer deaf;
    Client& client = start_client(deaf.address());
    // Runs frames until the first request has arrived, so the client is truly in the middle of
    // connecting when it turns to the other server.
    deaf.next_datagram([&] { run_frame(); });
    ASSERT_TRUE(client.connection.connect(host_address(), version, now));
    expect_story(client.events, {"came"});
    expect_story(host_events, {"1 came"});
}

TEST_F(ConnectionTest, TheHostGivesUpASilentPeer) {
    RawPeer silent;
    silent.socket.send_to(host_address(), connect_datagram(1, version));
    expect_story(host_events, {"1 came"});
    // The two steps bracket the time-out: 11.9 seconds of silence are borne, 12.1 are not.
    now += 11.9;
    expect_story(host_events, {"1 came"});
    now += 0.2;
    expect_story(host_events, {"1 came", "1 went: timed out"});
}

TEST_F(ConnectionTest, TheClientAsksAgainAndThenGivesUp) {
    RawPeer deaf;
    Client& client = start_client(deaf.address());
    const Bytes first = deaf.next_datagram([&] { run_frame(); });
    now += 5.9;
    // The repeated request is byte for byte the first, nonce included, so a server can tell it
    // from a new attempt.
    EXPECT_EQ(deaf.next_datagram([&] { run_frame(); }), first);
    expect_story(client.events, {});
    now += 0.2;
    expect_story(client.events, {"went: no response from server"});
}

TEST_F(ConnectionTest, TheClientHeedsOnlyItsServerAndGivesItUpWhenSilent) {
    RawPeer server;
    RawPeer stranger;
    Client& client = start_client(server.address());
    const Bytes connect = server.next_datagram([&] { run_frame(); });
    Reader reader(connect);
    ASSERT_EQ(read_datagram_type(reader), DatagramType::connect);
    const uint32_t nonce = reader.read_u32();
    EXPECT_EQ(reader.read_u32(), version);

    const Address to = server.last_sender;
    // Both refusals go out ahead of the accept, so "came" shows that neither a foreign sender nor
    // a foreign nonce ended the attempt. The two datagrams after it must not end the connection
    // once it stands: a refusal comes too late, and the close carries 79 where the accept gave 77.
    stranger.socket.send_to(to, refuse_datagram(nonce, "from a stranger"));
    server.socket.send_to(to, refuse_datagram(nonce + 2, "for somebody else"));
    server.socket.send_to(to, accept_datagram(nonce, 77));
    server.socket.send_to(to, refuse_datagram(nonce, "too late"));
    send_close(server.socket, to, 79, "with a wrong token");
    expect_story(client.events, {"came"});

    now += 11.9;
    expect_story(client.events, {"came"});
    now += 0.2;
    expect_story(client.events, {"came", "went: lost connection to server"});
}

TEST_F(ConnectionTest, ARepeatedConnectGetsTheSameAcceptAndANewNonceReplacesThePeer) {
    RawPeer client;
    const auto answer_to = [&](uint8_t nonce) {
        // A connect written out by hand: four bytes of magic, the type, then nonce and version as
        // four bytes each, lowest first. The accept has the same size and repeats the nonce behind
        // its own type, 2.
        client.socket.send_to(host_address(), Bytes{'B', 'R', 'N', '1', 1, nonce, 0, 0, 0, version, 0, 0, 0});
        return client.next_datagram([&] { host.poll(now, host_events); });
    };
    const Bytes accept = answer_to(5);
    ASSERT_EQ(accept.size(), 13u);
    EXPECT_EQ(Bytes(accept.begin(), accept.begin() + 9), (Bytes{'B', 'R', 'N', '1', 2, 5, 0, 0, 0}));
    EXPECT_EQ(answer_to(5), accept);

    send_close(client.socket, host_address(), 0, "with a wrong token");
    // Same address but another nonce, so the host takes it for a new attempt: peer 1 goes and peer
    // 2 comes. The close before it left no trace in the story.
    answer_to(7);
    EXPECT_EQ(story(host_events), (Story{"1 came", "1 went: reconnected", "2 came"}));
}

TEST_F(ConnectionTest, AFloodIsDroppedAndASteadyStreamIsNot) {
    const test::LogCapture log;
    Client& client = join();
    const auto send = [&](int count) {
        // Each batch is counted from nothing, so the expected story holds that batch alone.
        host_events.clear();
        for (int sent = 0; sent < count; ++sent) {
            client.connection.send(message("x"), true);
        }
    };
    for (int second = 0; second < 10; ++second) {
        now += 1;
        send(200);
        expect_story(host_events, Story(200, "1 said x"));
    }

    send(800);
    now += 3;
    expect_story(client.events, {"came", "went: flooding"});
    // At most 768 of the 800 messages get through, plus one event for the drop itself.
    EXPECT_LE(host_events.size(), 768u + 1);
    EXPECT_EQ(story(host_events).back(), "1 went: flooding");
    EXPECT_TRUE(log.contains("Peer 1 dropped: flooding"));
}

TEST_F(ConnectionTest, TooManyDatagramsOrTooLargeAMessageDropAPeer) {
    host.datagram_burst = 10;
    Client& chatty = join();
    // Far more than ten datagrams' worth, so the burst limit strikes before the message is whole.
    chatty.connection.send(Bytes(20'000), true);
    expect_story(chatty.events, {"came", "went: flooding"});

    // A rate of zero lifts the datagram limit. Otherwise this longer message would again end as
    // flooding, with the burst still at 10, before its size could matter.
    host.datagram_rate = 0;
    Client& wordy = join();
    wordy.connection.send(Bytes(70'000), true);
    expect_story(wordy.events, {"came", "went: message too large"});
}

TEST_F(ConnectionTest, ForeignDatagramsGoToTheRawCallback) {
    host.raw_callback = [&](const Address& from, ByteSpan datagram) { host.socket().send_to(from, datagram); };
    RawPeer asker;
    // The callback echoes whatever it is given, so the first datagram to come back tells which one
    // got there first. The four before "QQVQ" are too short or begin with the game's own magic,
    // and they are dropped without an echo or an event.
    for (const char* text : {"abc", "BRN1", "BRN1\x01short", "BRN1\x04 no peer's data", "QQVQ"}) {
        asker.socket.send_to(host_address(), bytes_of(text));
    }
    EXPECT_EQ(asker.next_datagram([&] { run_frame(); }), message("QQVQ"));
    EXPECT_TRUE(host_events.empty());
}

}  // namespace
}  // namespace eng::net
