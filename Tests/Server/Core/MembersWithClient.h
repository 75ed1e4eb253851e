// The server's members without the server, with one real client connected to their host over loopback.
#pragma once

#include <gtest/gtest.h>

#include "Engine/Core/Clock.h"
#include "Server/Core/Members.h"
#include "Tests/Server/Core/TestClient.h"

namespace brns {

class MembersWithClient : public ::testing::Test {
protected:
    void SetUp() override {
        members.options.local_only = true;
        ASSERT_TRUE(members.host.listen(0, 4, brn::proto::protocol_version, eng::net::loopback_ip));
        ASSERT_TRUE(client.connect(members.host.port()));
        ASSERT_NE(connection, 0u);
    }

    // The host keeps the real time; the members' clock is the test's.
    void poll_host() {
        const double now = eng::now_seconds();
        std::vector<eng::net::Event> events;
        members.host.poll(now, events);
        for (const eng::net::Event& event : events) {
            if (event.kind == eng::net::EventKind::connected) connection = event.peer;
        }
        members.host.flush(now);
    }

    Members members{ServerOptions{}, [] { return uint64_t{1700000000}; }};
    uint32_t connection = 0;
    test::TestClient client{[this] { poll_host(); }};
};

}  // namespace brns
