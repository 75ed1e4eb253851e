// Addresses and the bare socket.
#include "Engine/Net/UdpSocket.h"

#include <numeric>
#include <thread>

#include "Engine/Net/DatagramReceiver.h"
#include "Engine/Net/DatagramSender.h"
#include "Engine/Net/Reader.h"
#include "Engine/Net/Wire.h"
#include "Tests/Engine/Net/Loopback.h"
#include "Tests/Support/LogCapture.h"

namespace eng::net {
namespace {

TEST(Address, Resolves) {
    const std::pair<const char*, const char*> cases[] = {
        {" \t10.0.0.5:9000\t ", "10.0.0.5:9000"},
        {"10.0.0.5", "10.0.0.5:27240"},
        {"10.0.0.5: +80x", "10.0.0.5:80"},
        {":9000", "127.0.0.1:9000"},
        {"", "127.0.0.1:27240"},
        {"localhost", "127.0.0.1:27240"},
        {"10.0.0.5:0", "none"},
        {"10.0.0.5:70000", "none"},
        {"10.0.0.5:4294967376", "none"},
        {"10.0.0.5:http", "none"},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<Address> address = resolve(text, 27240);
        EXPECT_EQ(address ? to_string(*address) : "none", expected) << text;
    }
}

TEST(UdpSocket, ATakenPortIsRefused) {
    const test::LogCapture log;
    const RawPeer first;
    UdpSocket second;
    EXPECT_FALSE(second.open(first.socket.bound_port(), loopback_ip));
    EXPECT_FALSE(second.is_open());
    EXPECT_TRUE(log.contains("Cannot bind UDP port " + std::to_string(first.socket.bound_port())));
}

TEST(UdpSocket, PassesOverOversizedDatagramsAndUnreachablePorts) {
    RawPeer sender;
    RawPeer receiver;
    const Address gone = RawPeer().address();
    receiver.socket.send_to(gone, Bytes{1});
    ASSERT_TRUE(sender.socket.send_to(receiver.address(), Bytes(2049, 1)));
    ASSERT_TRUE(sender.socket.send_to(receiver.address(), Bytes(2048, 2)));
    EXPECT_EQ(receiver.next_datagram(), Bytes(2048, 2));
    EXPECT_EQ(receiver.last_sender, sender.address());
}

// More than the system takes in one call, to two peers, with a datagram between that cannot be sent at all.
TEST(DatagramSender, SendsEverythingInOrderAcrossBatches) {
    UdpSocket socket;
    ASSERT_TRUE(socket.open(0, loopback_ip));
    RawPeer first;
    RawPeer second;
    DatagramSender sender(socket);
    constexpr int count = 150;
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < count; ++index) {
            if (index == 70) sender.post(first.address(), Bytes(70000, 1));
            const Bytes datagram{static_cast<uint8_t>(round), static_cast<uint8_t>(index)};
            sender.post(index % 2 ? second.address() : first.address(), datagram);
        }
        // The first round is left to the thread; the second waits for it.
        if (round == 0) sender.submit();
    }
    sender.drain();
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < count; ++index) {
            RawPeer& peer = index % 2 ? second : first;
            EXPECT_EQ(peer.next_datagram(), (Bytes{static_cast<uint8_t>(round), static_cast<uint8_t>(index)}));
        }
    }
    std::array<uint8_t, 16> buffer;
    Address from;
    EXPECT_LT(first.socket.receive(from, buffer), 0);
    EXPECT_LT(second.socket.receive(from, buffer), 0);
}

// Datagrams of one size in a row may leave as one piece for the system to cut: each must still arrive as itself, where
// the sizes change, where a row outgrows what one piece holds, and where the address changes.
TEST(UdpSocket, SendsRowsOfDatagramsOfOneSizeAsTheDatagramsThemselves) {
    UdpSocket socket;
    ASSERT_TRUE(socket.open(0, loopback_ip));
    RawPeer first;
    RawPeer second;
    const std::pair<size_t, int> runs[] = {
        {1161, 5}, {900, 1}, {1161, 3}, {17, 2}, {1200, 70}, {1200, 1}, {1199, 1}, {1200, 2}, {5, 1},
    };
    std::vector<sockets::OutgoingDatagram> datagrams;
    for (const auto& [size, count] : runs) {
        for (int index = 0; index < count; ++index) {
            Bytes bytes(size, static_cast<uint8_t>(datagrams.size()));
            bytes.front() = static_cast<uint8_t>(datagrams.size() >> 8);
            // A datagram to the other peer in the middle of the long run.
            const bool elsewhere = size == 1200 && count == 70 && index == 40;
            datagrams.push_back({elsewhere ? second.address() : first.address(), std::move(bytes)});
        }
    }
    const std::vector<sockets::OutgoingDatagram> expected = datagrams;
    ASSERT_EQ(socket.send_all(datagrams), expected.size());
    for (const sockets::OutgoingDatagram& datagram : expected) {
        RawPeer& peer = datagram.to == first.address() ? first : second;
        ASSERT_EQ(peer.next_datagram(), datagram.bytes);
    }
    std::array<uint8_t, 16> buffer;
    Address from;
    EXPECT_LT(first.socket.receive(from, buffer), 0);
}

TEST(UdpSocket, ReceivesManyAtOnceInOrderAndPassesOverOversizedOnes) {
    RawPeer sender;
    RawPeer receiver;
    constexpr int count = 40;
    for (int index = 0; index < count; ++index) {
        if (index % 7 == 3) sender.socket.send_to(receiver.address(), Bytes(3000, 9));
        sender.socket.send_to(receiver.address(), Bytes{static_cast<uint8_t>(index)});
    }
    constexpr size_t slot_bytes = 2048;
    std::vector<uint8_t> storage(16 * slot_bytes);
    std::array<sockets::ReceivedDatagram, 16> received;
    std::vector<int> seen;
    ASSERT_TRUE(test::wait_until([&] {
        const size_t got = receiver.socket.receive_many(storage, slot_bytes, received);
        for (size_t i = 0; i < got; ++i) {
            EXPECT_EQ(received[i].length, 1U);
            EXPECT_EQ(received[i].from, sender.address());
            seen.push_back(storage[i * slot_bytes]);
        }
        return seen.size() >= count;
    }));
    std::vector<int> expected(count);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(seen, expected);
}

// Bursts from two senders, each taken over at once or after the thread has had a moment: whatever the thread had
// received and whatever still waited on the socket, every datagram sent before a take comes out of it, once, and in
// the order it came, bursts longer than a batch among them. Halfway the thread stops and starts again. The bursts
// stay well within a socket's usual buffer.
TEST(DatagramReceiver, HandsOverEverythingThatCameInOrder) {
    RawPeer receiver;
    RawPeer senders[2];
    DatagramReceiver receiving(receiver.socket);
    receiving.start();
    DatagramReceiver::Batches batches;
    uint32_t sent[2] = {0, 0};
    uint32_t taken[2] = {0, 0};
    for (int burst = 0; burst < 60; ++burst) {
        const uint32_t length = burst % 3 == 0 ? 0 : 37 * static_cast<uint32_t>(burst) % 200;
        for (int datagram = 0; datagram < 3 * burst; ++datagram) {
            const int from = datagram % 3 == 0;
            Bytes bytes;
            put_u32(bytes, sent[from]++);
            bytes.resize(4 + length, static_cast<uint8_t>(burst));
            ASSERT_TRUE(senders[from].socket.send_to(receiver.address(), bytes));
        }
        for (int pause = 0; pause < burst % 4 * 1000; ++pause) {
            std::this_thread::yield();
        }
        if (burst == 30) receiving.stop();
        if (burst == 40) receiving.start();
        receiving.take(batches);
        for (const auto& batch : batches) {
            for (size_t i = 0; i < batch->count; ++i) {
                Reader reader(batch->datagram(i));
                const int from = batch->received[i].from == senders[1].address();
                ASSERT_EQ(reader.read_u32(), taken[from]++) << "burst " << burst;
                ASSERT_EQ(batch->received[i].length, 4 + length) << "burst " << burst;
            }
        }
        ASSERT_EQ(taken[0], sent[0]) << "burst " << burst;
        ASSERT_EQ(taken[1], sent[1]) << "burst " << burst;
    }
    receiving.stop();
}

}  // namespace
}  // namespace eng::net
