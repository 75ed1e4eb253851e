// The server link over a real socket to a bare Host: its own thread reads and answers the server while the owner is
// busy, messages keep the moment they arrived, and the simulated delay holds them both ways.
#include "Game/Session/ServerLink.h"

#include <gtest/gtest.h>

#include <thread>

#include "Common/Protocol/JoinMessages.h"
#include "Engine/Core/Clock.h"
#include "Engine/Net/Host.h"
#include "Tests/Support/WaitUntil.h"

namespace brn {
namespace {

struct Heard {
    eng::Bytes bytes;
    double arrived = 0;
};

class ServerLinkTest : public testing::Test {
protected:
    void SetUp() override {
        eng::net::set_loopback_only(true);
        ASSERT_TRUE(host.listen(0, 4, proto::protocol_version));
        ASSERT_TRUE(link.open({eng::net::loopback_ip, host.port()}));
        link.flush(eng::now_seconds());
        ASSERT_TRUE(test::wait_until([&] {
            run_host();
            poll_link();
            return peer != 0 && link.conn_state == ConnState::connected && !to_host.empty();
        }));
        to_host.clear();  // the hello
    }

    void run_host() {
        const double now = eng::now_seconds();
        std::vector<eng::net::Event> events;
        host.poll(now, events);
        for (const eng::net::Event& event : events) {
            if (event.kind == eng::net::EventKind::connected) peer = event.peer;
            if (event.kind == eng::net::EventKind::message) to_host.push_back({event.bytes, now});
        }
        host.flush(now);
    }

    void poll_link() {
        link.poll({.on_message =
                       [&](eng::ByteSpan message, double arrived) {
                           to_link.push_back({{message.begin(), message.end()}, arrived});
                       },
                   .on_closed = [&](const std::string& reason) { closed = reason; }});
    }

    // Sends one message from the host and gives the moment it left.
    double host_says(const eng::Bytes& message) {
        host.send(peer, message, true);
        const double sent = eng::now_seconds();
        host.flush_and_wait(sent);
        return sent;
    }

    eng::net::Host host;
    ServerLink link;
    uint32_t peer = 0;
    std::vector<Heard> to_host;
    std::vector<Heard> to_link;
    std::string closed;
};

// The link carries whole messages without reading them.
const eng::Bytes news = {0x7E, 'n', 'e', 'w', 's'};

TEST_F(ServerLinkTest, WhatArrivesWhileTheOwnerIsBusyIsAcknowledgedAndKeepsItsMomentOfArrival) {
    const double sent = host_says(news);
    // The owner neither polls nor flushes, and the server still hears that its message came.
    double acknowledged = 0;
    ASSERT_TRUE(test::wait_until([&] {
        run_host();
        acknowledged = eng::now_seconds();
        return host.queued_reliable(peer) == 0;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the owner's long frame goes on

    poll_link();
    ASSERT_EQ(to_link.size(), 1u);
    EXPECT_EQ(to_link[0].bytes, news);
    EXPECT_GE(to_link[0].arrived, sent);
    EXPECT_LE(to_link[0].arrived, acknowledged) << "stamped when the owner took it, not when it came";
    EXPECT_TRUE(closed.empty());
}

TEST_F(ServerLinkTest, TheSimulatedDelayHoldsEachWayFromTheMomentAMessageLeftOrCame) {
    constexpr double delay = 0.2;
    link.sim_delay = delay;

    const double sent = host_says(news);
    double handed_on = 0;
    ASSERT_TRUE(test::wait_until([&] {
        run_host();
        poll_link();
        handed_on = eng::now_seconds();
        return !to_link.empty();
    }));
    EXPECT_EQ(to_link[0].bytes, news);
    EXPECT_GE(to_link[0].arrived, sent + delay);
    EXPECT_LE(to_link[0].arrived, handed_on);

    to_host.clear();
    link.send_message(news);
    const double flushed = eng::now_seconds();
    link.flush(flushed);
    ASSERT_TRUE(test::wait_until([&] {
        run_host();
        return !to_host.empty();
    }));
    EXPECT_EQ(to_host[0].bytes, news);
    EXPECT_GE(to_host[0].arrived, flushed + delay);
}

TEST_F(ServerLinkTest, NothingLeavesBeforeTheFlushAndNothingOfAClosedLinkIsHandedOn) {
    link.send_message(news);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    run_host();
    EXPECT_TRUE(to_host.empty());

    host_says(news);
    ASSERT_TRUE(test::wait_until([&] {
        run_host();
        return host.queued_reliable(peer) == 0;
    }));
    link.close("leaving");
    EXPECT_EQ(link.conn_state, ConnState::idle);
    poll_link();
    EXPECT_TRUE(to_link.empty());
    EXPECT_EQ(link.ping_ms(), -1);
}

}  // namespace
}  // namespace brn
