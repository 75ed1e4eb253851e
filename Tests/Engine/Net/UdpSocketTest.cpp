// Addresses and the bare socket.
#include "Engine/Net/UdpSocket.h"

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

}  // namespace
}  // namespace eng::net
