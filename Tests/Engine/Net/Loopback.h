// What the tests over real sockets share. Everything stays on this machine.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "Engine/Net/UdpSocket.h"
#include "Tests/Support/WaitUntil.h"

namespace eng::net {

// A bare socket, to play a peer that misbehaves or to look at the datagrams themselves.
struct RawPeer {
    UdpSocket socket;
    Address last_sender;

    RawPeer() { EXPECT_TRUE(socket.open(0, loopback_ip)); }

    Address address() const { return {loopback_ip, socket.bound_port()}; }

    // Calls `meanwhile` until a datagram has come.
    Bytes next_datagram(const std::function<void()>& meanwhile = [] {}) {
        std::array<uint8_t, 2048> buffer;
        int length = -1;
        EXPECT_TRUE(test::wait_until([&] {
            meanwhile();
            length = socket.receive(last_sender, buffer);
            return length >= 0;
        }));
        return {buffer.begin(), buffer.begin() + std::max(length, 0)};
    }
};

}  // namespace eng::net
