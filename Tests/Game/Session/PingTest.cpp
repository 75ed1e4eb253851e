// The answers to the servers screen's pings, from a stand-in server whose datagrams the test writes itself.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Common/Protocol/Query.h"
#include "Engine/Net/UdpSocket.h"
#include "Game/Session/Session.h"
#include "Tests/Support/WaitUntil.h"

namespace {

// Takes the queries as they come, and answers from its own port or from another.
class StandIn {
public:
    StandIn() {
        EXPECT_TRUE(socket.open(0, eng::net::loopback_ip));
        EXPECT_TRUE(other.open(0, eng::net::loopback_ip));
    }

    std::vector<uint64_t> take_queries(size_t count) {
        std::vector<uint64_t> nonces;
        EXPECT_TRUE(test::wait_until([&] {
            std::array<uint8_t, 512> buffer;
            for (int length; (length = socket.receive(asker, buffer)) >= 0;) {
                uint64_t nonce = 0;
                if (brn::proto::decode_query(eng::ByteSpan(buffer).first(length), nonce)) nonces.push_back(nonce);
            }
            return nonces.size() >= count;
        }));
        return nonces;
    }
    void answer(const eng::Bytes& datagram, bool from_other = false) {
        (from_other ? other : socket).send_to(asker, datagram);
    }

    eng::net::UdpSocket socket;
    eng::net::UdpSocket other;
    eng::net::Address asker;
};

brn::proto::QueryAnswer answer_to(uint64_t nonce, uint16_t players) {
    brn::proto::QueryAnswer answer;
    answer.nonce = nonce;
    answer.players = players;
    answer.slots = 24;
    answer.min_rank = 3;
    answer.pack_bytes = 4096;
    answer.locked = true;
    answer.busiest_map = "Harbour\x01";
    answer.name = "Night Range";
    return answer;
}

brn::ServerEntry entry(uint64_t id, uint16_t port, bool added) {
    brn::ServerEntry server;
    server.id = id;
    server.address = "127.0.0.1";
    server.port = port;
    server.added = added;
    server.name = "Listed";
    return server;
}

TEST(SessionPings, AnswersCountOnlyFromThePingedServerForItsNonceAndWhileTheyAreAwaited) {
    StandIn stand_in;
    brn::Session session;
    brn::ServerList& list = session.server_list;
    const uint16_t port = stand_in.socket.bound_port();
    brn::ServerEntry local = entry(0, port, false);
    local.local = true;
    // A listed server found by its id, and the same address added twice by hand, found by its text. This PC's own
    // entry has that text too, yet is neither pinged nor answered.
    brn::ServerEntry listed = entry(5, port, false);
    listed.address = "localhost";
    list.servers = {listed, entry(0, port, true), entry(0, port, true), local};
    list.ping_all(100);
    const std::vector<uint64_t> nonces = stand_in.take_queries(3);
    ASSERT_EQ(nonces.size(), 3u);

    // Applied in the order they are read: each good answer marks that the ones before it were passed over.
    const auto read_until = [&](double now, auto done) {
        return test::wait_until([&] {
            list.read_answers(now);
            return done();
        });
    };
    // A map name of the most bytes there may be, whose count then claims one more.
    const std::string map(32, 'M');
    brn::proto::QueryAnswer long_map = answer_to(nonces[0], 9);
    long_map.busiest_map = map;
    eng::Bytes claims_too_much = brn::proto::encode_query_answer(long_map);
    const auto length_at = std::string(claims_too_much.begin(), claims_too_much.end()).find(map) - 1;
    claims_too_much[length_at] = 33;

    stand_in.answer(brn::proto::encode_query_answer(answer_to(nonces[0], 1)), true);  // another port
    stand_in.answer(brn::proto::encode_query_answer(answer_to(nonces[0] + 1, 2)));    // no such nonce
    stand_in.answer(claims_too_much);
    stand_in.answer(brn::proto::encode_query_answer(answer_to(nonces[1], 7)));
    ASSERT_TRUE(read_until(100.25, [&] { return list.servers[1].answered; }));
    EXPECT_FALSE(list.servers[0].answered);
    EXPECT_EQ(list.servers[0].ping_ms, -1);
    for (const brn::ServerEntry& added : {list.servers[1], list.servers[2]}) {
        EXPECT_EQ(added.players, 7);
        EXPECT_EQ(added.ping_ms, 250);
        EXPECT_EQ(added.slots, 24);
        EXPECT_EQ(added.min_rank, 3);
        EXPECT_EQ(added.pack_bytes, 4096u);
        EXPECT_TRUE(added.locked);
        EXPECT_EQ(added.busiest_map, "Harbour");
        EXPECT_EQ(added.name, "Night Range");  // an added server takes the name it gives
    }
    EXPECT_FALSE(list.servers[3].answered);

    // The unreadable answer left the first ping waiting; the real one is taken, and the listed name stays.
    stand_in.answer(brn::proto::encode_query_answer(answer_to(nonces[0], 11)));
    ASSERT_TRUE(read_until(100.5, [&] { return list.servers[0].answered; }));
    EXPECT_EQ(list.servers[0].players, 11);
    EXPECT_EQ(list.servers[0].ping_ms, 500);
    EXPECT_EQ(list.servers[0].name, "Listed");

    // An answer to a ping that was answered already, or that waited more than 3 s, changes nothing.
    list.ping_all(200);
    const std::vector<uint64_t> again = stand_in.take_queries(3);
    ASSERT_EQ(again.size(), 3u);
    list.read_answers(203.5);
    stand_in.answer(brn::proto::encode_query_answer(answer_to(again[0], 40)));
    stand_in.answer(brn::proto::encode_query_answer(answer_to(nonces[1], 41)));
    list.ping_server(list.servers[1], 300);
    const uint64_t last = stand_in.take_queries(1).at(0);
    stand_in.answer(brn::proto::encode_query_answer(answer_to(last, 42)));
    ASSERT_TRUE(read_until(300, [&] { return list.servers[1].players == 42; }));
    EXPECT_EQ(list.servers[0].players, 11);
    EXPECT_EQ(list.servers[0].ping_ms, 500);
    EXPECT_EQ(list.servers[1].ping_ms, 0);
}

}  // namespace
