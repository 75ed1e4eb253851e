// A host that writes its peers' datagrams and sends a list of messages beside helper threads must put on the wire,
// for every peer, the very datagrams that a host doing it all on one thread does, in the same order. Two hosts on a
// fixed clock are sent the same messages, and bare sockets that never acknowledge anything read what each peer got:
// the fragments of long messages, the unreliable ones packed behind them, and the resends. A crowd large enough has
// its passes written beside the helpers however little was sent, and is held to the same.
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Net/Channel.h"
#include "Engine/Net/Datagram.h"
#include "Engine/Net/Host.h"
#include "Tests/Engine/Net/Loopback.h"

namespace eng::net {
namespace {

constexpr uint32_t version = 27;
constexpr size_t crowd = 80;         // past the least that the host writes side by side
constexpr size_t large_crowd = 400;  // past the most that it writes alone, whatever was sent
constexpr size_t token_at = datagram_magic_bytes + 1;

using Heard = std::vector<std::vector<Bytes>>;  // each peer's datagrams, as they came, with the token blanked

Bytes filled(size_t length, uint8_t seed) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

class Crowd {
public:
    // With `threads` above one, the pieces run at once on threads of their own, started last piece first.
    Crowd(size_t threads, size_t count) : peer_count(count) {
        set_loopback_only(true);
        EXPECT_TRUE(host.listen(0, peer_count, version, loopback_ip));
        if (threads > 1) {
            host.write_threads = threads;
            host.write_side_by_side = [this](size_t count, const std::function<void(size_t)>& piece) {
                ++runs;
                std::vector<std::thread> running;
                for (size_t i = count; i-- > 0;)
                    running.emplace_back([&piece, i] { piece(i); });
                for (std::thread& thread : running)
                    thread.join();
            };
        }
        std::vector<Event> events;
        for (size_t i = 0; i < peer_count; ++i) {
            RawPeer& peer = peers.emplace_back();
            const auto nonce = static_cast<uint32_t>(2 * i + 1);
            EXPECT_TRUE(peer.socket.send_to({loopback_ip, host.port()}, connect_datagram(nonce, version)));
            // One at a time, so that both hosts number the peers alike.
            peer.next_datagram([&] { host.poll(now, events); });
        }
        EXPECT_EQ(host.peer_count(), peer_count);
    }

    // Some peers are sent messages longer than a datagram, reliably; all of them unreliable ones, some of which
    // nearly fill a datagram, through the host's list; a later flush resends what nobody acknowledged. Twice, to
    // other peers the second time, so that the second pass side by side writes other counts of datagrams a peer.
    Heard play() {
        return play_ticks(2, [this](uint32_t tick) {
            for (uint32_t id = 1; id <= static_cast<uint32_t>(peer_count); ++id) {
                if (id % 3 != tick) host.send(id, filled(2500 + id, static_cast<uint8_t>(id + tick)), true);
            }
            std::vector<std::pair<uint32_t, Bytes>> list;
            for (size_t round = 0; round < 3; ++round) {
                for (auto id = static_cast<uint32_t>(peer_count); id >= 1; --id) {
                    const auto seed = static_cast<uint8_t>(round * 50 + id + tick * 7);
                    list.emplace_back(id, filled(round == 1 ? 900 : 40 + id, seed));
                }
            }
            list.emplace_back(static_cast<uint32_t>(peer_count + 5), filled(30, 1));  // to nobody
            return list;
        });
    }

    // A little to every peer, reliably to a third of them and through the list to all, so that the passes go beside
    // the helpers for the peers due alone: the one straight after, and the one a second later that has nothing new
    // to send but the resends and keep-alives.
    Heard play_little() {
        return play_ticks(3, [this](uint32_t tick) {
            for (uint32_t id = 1; id <= static_cast<uint32_t>(peer_count); ++id) {
                if (id % 3 == tick) host.send(id, filled(30 + id % 50, static_cast<uint8_t>(id + tick)), true);
            }
            std::vector<std::pair<uint32_t, Bytes>> list;
            for (auto id = static_cast<uint32_t>(peer_count); id >= 1; --id)
                list.emplace_back(id, filled(20 + id % 60, static_cast<uint8_t>(id * 3 + tick)));
            return list;
        });
    }

    // Each tick, `send` sends its reliable messages and hands back its list, which goes out side by side; the host
    // flushes straight after, and again a second later.
    using Tick = std::function<std::vector<std::pair<uint32_t, Bytes>>(uint32_t tick)>;
    Heard play_ticks(uint32_t ticks, const Tick& send) {
        // Once written to, a peer is not looked at again before it is due, unless it is sent something.
        host.flush_and_wait(now);
        for (uint32_t tick = 0; tick < ticks; ++tick) {
            now += 0.01;
            std::vector<std::pair<uint32_t, Bytes>> list = send(tick);
            host.send_side_by_side(list, false);
            host.flush_and_wait(now);
            now += 1;
            host.flush_and_wait(now);
        }
        return collect();
    }

    // What each peer got, as it came.
    Heard collect() {
        Heard heard(peer_count);
        std::array<uint8_t, 2048> buffer;
        for (size_t i = 0; i < peer_count; ++i) {
            Address from;
            for (int length; (length = peers[i].socket.receive(from, buffer)) >= 0;) {
                Bytes datagram(buffer.begin(), buffer.begin() + length);
                if (datagram.size() >= token_at + 4) std::fill_n(datagram.begin() + token_at, 4, 0);
                heard[i].push_back(std::move(datagram));
            }
        }
        return heard;
    }

    const size_t peer_count;
    double now = 100;
    Host host;
    std::deque<RawPeer> peers;
    size_t runs = 0;
};

void expect_alike(const Heard& heard, const Heard& expected, size_t least) {
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_GE(expected[i].size(), least) << "peer " << i + 1;
        EXPECT_EQ(heard[i], expected[i]) << "peer " << i + 1;
    }
}

TEST(HostSideBySideTest, EveryPeerGetsTheSameDatagramsInTheSameOrder) {
    Crowd alone(1, crowd);
    Crowd beside(4, crowd);
    const Heard expected = alone.play();
    const Heard heard = beside.play();
    EXPECT_GE(beside.runs, 4u);  // each time the list and the write pass after it went side by side
    // Twice three rounds of unreliable messages, the long reliable ones cut in three, and their resends.
    expect_alike(heard, expected, 10);
}

TEST(HostSideBySideTest, ALargeCrowdSentLittleGetsTheSameDatagrams) {
    Crowd alone(1, large_crowd);
    Crowd beside(4, large_crowd);
    const Heard expected = alone.play_little();
    const Heard heard = beside.play_little();
    EXPECT_GE(beside.runs, 9u);  // three lists, and both passes after each
    // Three ticks' unreliable messages, and the one reliable message with its resend.
    expect_alike(heard, expected, 3);
}

}  // namespace
}  // namespace eng::net
