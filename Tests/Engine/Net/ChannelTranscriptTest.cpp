// The bytes that a channel puts on the wire over a long scripted exchange, held to those of a build that is known to
// speak to the game's peers: a faster channel must write exactly the same datagrams at exactly the same moments.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "Engine/Net/Channel.h"

namespace eng::net {
namespace {

constexpr uint32_t token = 0x0A0B0C0D;
constexpr size_t channel_section = 9;  // behind the magic, the type and the token

// FNV-1a, over everything that each end wrote and took, in order, each piece with its length and where it came from.
class Transcript {
public:
    void add(uint8_t tag, uint32_t tick, ByteSpan bytes) {
        add_word(tag);
        add_word(tick);
        add_word(static_cast<uint32_t>(bytes.size()));
        for (const uint8_t byte : bytes)
            add_byte(byte);
        ++pieces;
        if (tag == 1) ++server_datagrams;
    }

    uint64_t hash = 0xCBF29CE484222325;
    uint64_t pieces = 0;
    uint64_t server_datagrams = 0;
    bool drained = false;  // every reliable message acknowledged, both ways, by the end

private:
    void add_byte(uint8_t byte) { hash = (hash ^ byte) * 0x100000001B3; }
    void add_word(uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8)
            add_byte(static_cast<uint8_t>(word >> shift));
    }
};

// One end as the server's host drives it: a pool for its messages, buffers of sent datagrams written over, and no
// write before the time that the channel gives. The other as the client's connection: the heap, and a write every
// frame.
struct End {
    End(MessagePool* pool, bool skips_early_writes) : channel(token, 0, pool), pool(pool), skips(skips_early_writes) {}

    void send(Bytes message, bool reliable) {
        channel.send(std::move(message), reliable);
        write_due = -1e300;
    }

    std::vector<Bytes> write(double now) {
        std::vector<Bytes> datagrams;
        if (skips && now < write_due) return datagrams;
        channel.write_datagrams(now, datagrams, &spares);
        write_due = channel.next_write_at();
        return datagrams;
    }

    void receive(const Bytes& datagram, double now) {
        Reader reader(ByteSpan(datagram).subspan(channel_section));
        channel.receive(reader, now);
        write_due = channel.next_write_at();
    }

    Channel channel;
    MessagePool* pool;
    bool skips;
    double write_due = -1e300;
    std::vector<Bytes> spares;
};

// Each end sends a mix of small and long, reliable and unreliable messages, with bursts that fill the window and a
// long stream of whole fragments that takes the datagram numbers past their wrap; the network between loses,
// doubles, delays and reorders datagrams, and is cut off both ways for a second and a half.
Transcript run_exchange() {
    MessagePool pool;
    End server(&pool, true);
    End client(nullptr, false);
    std::mt19937 random(2718);
    std::multimap<double, std::pair<bool, Bytes>> under_way;  // to the client, or to the server, and what
    Transcript transcript;
    uint32_t numbered = 0;

    const auto message = [&](const End& to_send, size_t size) {
        Bytes bytes = take_from(to_send.pool);
        put_u32(bytes, numbered++);
        bytes.resize(std::max<size_t>(size, 4), static_cast<uint8_t>(numbered));
        return bytes;
    };
    constexpr int ticks = 70 * 120;
    for (int tick = 0; tick < ticks; ++tick) {
        const double now = tick / 120.0;
        // Quiet for the last ten seconds, so that everything gets through.
        const unsigned roll = tick < ticks - 1200 ? random() % 100 : 100;
        if (roll < 30) server.send(message(server, 10 + roll * 3), roll % 3 != 0);
        if (roll < 20) client.send(message(client, 5 + roll), roll % 2 == 0);
        if (roll == 7) server.send(message(server, 2500 + 97 * (tick % 50)), true);
        if (roll == 8) client.send(message(client, 4000), true);
        if (tick == 600 || tick == 2400) {
            for (int count = 0; count < 1500; ++count)
                server.send(message(server, 100), true);
        }
        // Long messages of whole fragments, one to a datagram, for three quarters of a minute.
        if (tick >= 600 && tick < 6000) server.send(message(server, 1000 * (8 + tick % 12)), true);

        const bool cut_off = tick >= 6100 && tick < 6280;
        for (const bool to_client : {true, false}) {
            End& from = to_client ? server : client;
            for (Bytes& datagram : from.write(now)) {
                transcript.add(to_client ? 1 : 2, static_cast<uint32_t>(tick), datagram);
                const unsigned fate = random() % 100;
                if (!cut_off && fate >= 8) {
                    // Little reordering under the long stream: acknowledgements cover only the last 33 datagrams.
                    const bool streaming = tick >= 600 && tick < 6100;
                    const double delay =
                        0.001 * static_cast<double>(streaming ? 10 + random() % 5 : 5 + random() % 120);
                    under_way.emplace(now + delay, std::pair{to_client, datagram});
                    if (fate < 12) under_way.emplace(now + delay + 0.01, std::pair{to_client, datagram});
                }
                from.spares.push_back(std::move(datagram));
            }
        }
        while (!under_way.empty() && under_way.begin()->first <= now) {
            const auto [to_client, datagram] = under_way.extract(under_way.begin()).mapped();
            (to_client ? client : server).receive(datagram, now);
        }
        for (const bool at_client : {true, false}) {
            End& end = at_client ? client : server;
            for (Bytes taken; end.channel.next_message(taken);) {
                transcript.add(at_client ? 3 : 4, static_cast<uint32_t>(tick), taken);
                if (end.pool) end.pool->give(std::move(taken));
            }
        }
    }
    transcript.drained = server.channel.queued_reliable() == 0 && client.channel.queued_reliable() == 0;
    return transcript;
}

TEST(ChannelTranscriptTest, AScriptedExchangeWritesTheBytesItAlwaysHas) {
    const Transcript transcript = run_exchange();
    ASSERT_GT(transcript.server_datagrams, 65536u) << "the datagram numbers did not wrap";
    ASSERT_TRUE(transcript.drained);
    EXPECT_EQ(transcript.pieces, 102444u);
    EXPECT_EQ(transcript.hash, 9512768622301066937u);
}

}  // namespace
}  // namespace eng::net
