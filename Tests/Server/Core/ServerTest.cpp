// The server's start, its answers to queries and what it does with a hello, over real loopback sockets. The server
// is ticked by the test, on the test's clock.
#include <gtest/gtest.h>

#include <array>

#include "Common/Protocol/Query.h"
#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Files.h"
#include "Engine/Net/UdpSocket.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/LoopbackServer.h"
#include "Tests/Server/Core/OneGunPack.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

// A server that needs no account service: it answers hellos and queries, and nobody can join it.
ServerOptions anonymous_options(const test::TempFolder& folder) {
    // The folder must outlive the server started with these options, since the files it reads and
    // writes lie in there.
    ServerOptions options = test::loopback_options(folder.path());
    // A start in a fresh folder is refused while this is true, as the first case of the next test
    // shows, so it has to be off for the servers that should run.
    options.needs_identity = false;
    options.plas_url.clear();
    return options;
}

// Each case spoils one setting of options that otherwise start, so the sentence it expects can
// only come from that change.
TEST(ServerStart, RefusesWhatItCannotRunWith) {
    const test::TempFolder folder;
    eng::net::UdpSocket taken;
    // Port 0 lets the system pick a free port, and bound_port() then tells which. The socket stays
    // open to the end of the test, so the last case finds its port in use.
    ASSERT_TRUE(taken.open(0, eng::net::loopback_ip));
    const uint16_t taken_port = taken.bound_port();

    const std::pair<std::function<void(ServerOptions&)>, std::string> cases[] = {
        {[](ServerOptions& options) { options.needs_identity = true; },
         "This server has no identity: run it once with --register <code> (from the account service) to make its key "
         "and get its id."},
        {[](ServerOptions& options) { options.plas_url = "http://192.168.0.5/"; },
         "Ploverkin's address in server.cfg is not usable: only https may be used off this machine: "
         "http://192.168.0.5/"},
        {[](ServerOptions& options) { options.bind_address = "no.such.host.invalid"; },
         "bind_address no.such.host.invalid is not an address of this machine."},
        {[taken_port](ServerOptions& options) {
             // This is the address that `taken` is bound to. Some systems let a wildcard bind and
             // one to a single address share a port, and then nothing would fail.
             options.bind_address = "127.0.0.1";
             options.port = taken_port;
         },
         "Cannot open UDP port " + std::to_string(taken_port) + " (another server running?)"},
    };
    for (const auto& [change, expected] : cases) {
        // Options and server are made anew for each case, so one case's change cannot reach the
        // next.
        ServerOptions options = anonymous_options(folder);
        change(options);
        Server server;
        std::string error;
        // The capture has to exist before start() runs, as the line checked below is written
        // during it.
        const test::LogCapture log;
        EXPECT_FALSE(server.start(options, error));
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(log.contains("Server: " + expected));
    }
}

// The start is given a valid pack and a port that is in use, so it gets as far as the port and has
// to undo what it did with the pack.
TEST(ServerStart, AStartThatFailsAfterItsPacksLeavesNoneMounted) {
    const test::TempFolder folder;
    eng::net::UdpSocket taken;
    ASSERT_TRUE(taken.open(0, eng::net::loopback_ip));
    ServerOptions options = anonymous_options(folder);
    options.bind_address = "127.0.0.1";
    options.port = taken.bound_port();
    options.packs_dir = folder / "packs";
    // The pack is written before start(), which is what looks into packs_dir.
    ASSERT_TRUE(test::write_one_gun_pack(options.packs_dir));
    Server server;
    std::string error;
    EXPECT_FALSE(server.start(options, error));
    // This sentence shows that the port stopped the start. A refusal over the pack itself would
    // also leave nothing mounted, and would prove nothing here.
    EXPECT_EQ(error, "Cannot open UDP port " + std::to_string(options.port) + " (another server running?)");
    // What is mounted is asked of the process and not of the server, so a pack left behind would
    // still be there for whatever runs next. An empty manifest stands for no pack.
    EXPECT_EQ(brn::pack::mounted()->manifest, "");
}

// Nothing here calls tick(), so the answers the clients get can only come from the thread that
// run() starts.
TEST(ServerStart, BindsTheNamedAddressOnTheChosenPortRunsOnItsThreadAndOnce) {
    const test::TempFolder folder;
    ServerOptions options = anonymous_options(folder);
    options.bind_address = "127.0.0.1";
    Server server;
    std::string error;
    ASSERT_TRUE(server.run(options, error)) << error;
    EXPECT_NE(server.port(), 0);
    EXPECT_TRUE(server.run(options, error));  // already running: nothing changes

    test::TestClient client;
    ASSERT_TRUE(client.connect(server.port()));
    client.send(brn::proto::encode_hello({}));
    EXPECT_TRUE(client.wait_for(brn::proto::Msg::server_info));
    server.stop();
    // stop() has to close the connections it holds: the client learns of the end without sending
    // anything.
    EXPECT_TRUE(client.wait_closed());
    eng::net::UdpSocket same_port;
    // port() still tells the port after the stop, and opening it shows that the server let go of
    // it.
    EXPECT_TRUE(same_port.open(server.port(), eng::net::loopback_ip));
    // Closed before the second run, so that this socket cannot hold a port the server may ask for
    // again.
    same_port.close();

    // A stopped server that is run again starts over, and stops again.
    ASSERT_TRUE(server.run(options, error)) << error;
    test::TestClient again;
    ASSERT_TRUE(again.connect(server.port()));
    again.send(brn::proto::encode_hello({}));
    EXPECT_TRUE(again.wait_for(brn::proto::Msg::server_info));
    server.stop();
    EXPECT_TRUE(again.wait_closed());
}

// The three files have to be in place before start(), which counts them. reports.cfg lies among
// the accounts and is not taken for a soldier, and two reports on the same target count as two.
TEST(ServerStart, CountsTheStaffReportsAndSoldiersItFound) {
    const test::TempFolder folder;
    ServerOptions options = anonymous_options(folder);
    ASSERT_TRUE(eng::write_text_file(options.staff_file, "[staff]\naccount = 5\nrole = admin\n"));
    ASSERT_TRUE(eng::write_text_file(options.accounts_dir / "42.cfg", "code_name = Alpha\n"));
    ASSERT_TRUE(eng::write_text_file(options.accounts_dir / "reports.cfg",
                                     "[report]\nid = 1\ntarget = 42\n[report]\nid = 2\ntarget = 42\n"));
    const test::LogCapture log;
    Server server;
    std::string error;
    ASSERT_TRUE(server.start(options, error)) << error;
    // The match ends at the bracket, so what the line says after it is left open.
    EXPECT_TRUE(log.contains("Accounts: 1 server staff, 2 reports, 1 soldiers with a record here (")) << log.text();
}

// The server is started with start() and not run(), so it has no thread of its own: it reads,
// answers and sees time pass only when a test calls tick().
class TickedServer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.start(anonymous_options(folder), error)) << error;
        ASSERT_TRUE(socket.open(0, eng::net::loopback_ip));
    }

    // Ticks until `expected` answers have come, then once more: what a tick answers is on the loopback before the
    // tick ends, so an answer beyond those expected shows up too.
    std::vector<eng::Bytes> ask(const std::vector<eng::Bytes>& datagrams, eng::net::UdpSocket& from, size_t expected) {
        // All the datagrams are sent before the first tick, so they meet the same reading of the
        // clock.
        for (const eng::Bytes& datagram : datagrams)
            from.send_to({eng::net::loopback_ip, server.port()}, datagram);
        std::vector<eng::Bytes> answers;
        const auto tick_and_read = [&] {
            // `now` stands still however many ticks the wait takes, so waiting never renews the
            // allowance of queries.
            server.tick(now);
            std::array<uint8_t, 2048> buffer;
            eng::net::Address sender;
            // Reads until the socket has nothing more, which a negative length tells. A length of
            // 0 is an empty datagram and counts as an answer.
            for (int length; (length = from.receive(sender, buffer)) >= 0;) {
                answers.emplace_back(buffer.begin(), buffer.begin() + length);
            }
            return answers.size() >= expected;
        };
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. Callers
        // compare the size themselves, which also catches an answer too many.
        EXPECT_TRUE(test::wait_until(tick_and_read)) << answers.size() << " of " << expected << " answers";
        tick_and_read();
        return answers;
    }

    // Resizing pads the encoded query with zeros or cuts it, and the nonce is what tells its
    // answer from another's.
    static eng::Bytes query_of(size_t size, uint64_t nonce = 7) {
        eng::Bytes query = brn::proto::encode_query(nonce);
        query.resize(size);
        return query;
    }

    // Declared before the server, so it is destroyed after it: the folder is still there while the
    // server shuts down.
    const test::TempFolder folder;
    Server server;
    eng::net::UdpSocket socket;
    double now = 1;
};

TEST_F(TickedServer, AnswersQueriesOfFullSizeWithTheSameSize) {
    // The short one is not answered: only the full one after it is.
    const std::vector<eng::Bytes> answers = ask({query_of(255, 98), query_of(1000, 99)}, socket, 1);
    ASSERT_EQ(answers.size(), 1u);
    // The query was 1000 bytes long, yet the answer has the fixed size: it does not grow with what
    // was sent.
    EXPECT_EQ(answers[0].size(), brn::proto::query_datagram_bytes);
    brn::proto::QueryAnswer answer;
    ASSERT_TRUE(brn::proto::decode_query_answer(answers[0], answer));
    // 99 is the nonce of the full query; 98 would mean that the one of 255 bytes was answered.
    EXPECT_EQ(answer.nonce, 99u);
    EXPECT_EQ(answer.name, "Brannoch");
    EXPECT_EQ(answer.slots, 512);
    EXPECT_EQ(answer.players, 0);
    EXPECT_TRUE(answer.busiest_map.empty());
    EXPECT_TRUE(answer.manifest.empty());
}

TEST_F(TickedServer, AnswersFiveQueriesASecondToOneAddressWhateverItsPort) {
    eng::net::UdpSocket other_port;
    ASSERT_TRUE(other_port.open(0, eng::net::loopback_ip));
    EXPECT_EQ(ask({query_of(256), query_of(256), query_of(256)}, socket, 3).size(), 3u);
    // The first socket used three of the five, so two of these three are answered and the sixth
    // query is dropped. Counted by port, all three would be.
    EXPECT_EQ(ask({query_of(256), query_of(256), query_of(256)}, other_port, 2).size(), 2u);
    // A little over a second, so that rounding cannot leave the clock just short of the renewal.
    now += 1.01;
    EXPECT_EQ(ask({query_of(256)}, socket, 1).size(), 1u);
}

TEST_F(TickedServer, RefusesAClientOfAnotherProtocolWithASentence) {
    // The two protocols on either side of the server's own, 27. The numbers are written out, so
    // they have to move when protocol_version does.
    const std::pair<uint32_t, const char*> cases[] = {
        {26, "Your game is older than this server's: update the game."},
        {28, "This server is out of date: it cannot be joined until its owner updates it."},
    };
    for (const auto& [protocol, expected] : cases) {
        // The client gets the tick to run while it waits, as nothing else drives the server. Each
        // one moves the clock by a millisecond.
        test::TestClient client([&] { server.tick(now += 0.001); });
        ASSERT_TRUE(client.connect(server.port()));
        client.send(brn::proto::encode_hello({.protocol = protocol}));
        EXPECT_EQ(client.refusal(), expected);
        EXPECT_TRUE(client.wait_closed());
    }
}

TEST_F(TickedServer, DescribesItselfToAHelloAndIgnoresAMalformedOne) {
    const eng::Bytes hello = brn::proto::encode_hello({});
    // Each short hello is followed by one of an old protocol, which is refused: an answer to the short one would
    // come first, as the connection keeps the order.
    for (const size_t length : {hello.size() - 1, size_t{15}, size_t{1}}) {
        // A length not below the hello's would give a whole hello, or a copy that reads past its
        // end.
        if (length >= hello.size()) continue;
        test::TestClient client([&] { server.tick(now += 0.001); });
        ASSERT_TRUE(client.connect(server.port()));
        client.send(eng::Bytes(hello.begin(), hello.begin() + static_cast<std::ptrdiff_t>(length)));
        client.send(brn::proto::encode_hello({.protocol = brn::proto::protocol_version - 1}));
        const std::optional<eng::Bytes> first = client.wait_for_any();
        ASSERT_TRUE(first) << length << " bytes";
        brn::proto::ServerError error;
        // Only an error decodes here, so a server info sent for the cut hello fails the test.
        ASSERT_TRUE(brn::proto::decode_error(*first, error)) << "a hello of " << length << " bytes was answered";
        EXPECT_EQ(error.text, "Your game is older than this server's: update the game.");
    }

    test::TestClient client([&] { server.tick(now += 0.001); });
    ASSERT_TRUE(client.connect(server.port()));
    client.send(eng::Bytes(hello.begin(), hello.end() - 1));
    // Sent on the connection that just carried a cut hello: the bad one neither closes it nor uses
    // up its chance to be answered.
    client.send(hello);
    const std::optional<eng::Bytes> message = client.wait_for_any();
    ASSERT_TRUE(message);
    brn::proto::ServerInfo info;
    ASSERT_TRUE(brn::proto::decode_server_info(*message, info));
    EXPECT_EQ(info.name, "Brannoch");
    EXPECT_EQ(info.max_rank, brn::proto::ServerInfo::any_rank);
    EXPECT_EQ(info.reserved, 1u);
    EXPECT_EQ(info.slots, 512);
}

}  // namespace
}  // namespace brns
