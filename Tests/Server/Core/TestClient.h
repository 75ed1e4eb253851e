// A client on the real protocol for the server's tests: it connects over loopback and waits for messages by id, and
// takes the steps of a join.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/Msg.h"
#include "Engine/Core/Clock.h"
#include "Tests/Support/WaitUntil.h"
#include "Tools/ScriptedPlayer/Player/Link.h"

namespace test {

class TestClient {
public:
    // Called while waiting: a test that ticks the server itself ticks it here.
    explicit TestClient(std::function<void()> meanwhile = [] {}) : meanwhile_(std::move(meanwhile)) {}

    bool connect(uint16_t port) {
        if (!link_.connect(port, eng::now_seconds())) return false;
        return wait_until([&] {
                   pump();
                   return !link_.connecting();
               }) &&
               link_.connected();
    }

    void send(eng::Bytes message) {
        link_.send(std::move(message));
        link_.pump(eng::now_seconds());
    }

    // In one datagram, so that the server takes them in one tick.
    void send_together(std::initializer_list<eng::Bytes> messages) {
        for (const eng::Bytes& message : messages)
            link_.send(message);
        link_.pump(eng::now_seconds());
    }

    // Says goodbye, as a client that quits does.
    void disconnect() { link_.disconnect("Quit"); }

    // Passes over other messages. None when the connection ends first.
    std::optional<eng::Bytes> wait_for(brn::proto::Msg id) {
        std::optional<eng::Bytes> found;
        const bool came = wait_until([&] {
            pump();
            while (!inbox_.empty() && !found) {
                if (!inbox_.front().empty() && inbox_.front()[0] == static_cast<uint8_t>(id)) found = inbox_.front();
                inbox_.pop_front();
            }
            return found.has_value() || closed_;
        });
        EXPECT_TRUE(came);
        return found;
    }

    // The next message of that kind, decoded. An empty record, and a failure of the test, when none comes or it does
    // not decode.
    template <class Record>
    Record next(brn::proto::Msg id, bool (*decode)(eng::ByteSpan, Record&)) {
        Record record{};
        const std::optional<eng::Bytes> message = wait_for(id);
        EXPECT_TRUE(message && decode(*message, record)) << static_cast<int>(id);
        return record;
    }

    // The next message, whatever it is. None when the connection ends first.
    std::optional<eng::Bytes> wait_for_any() {
        std::optional<eng::Bytes> found;
        const bool came = wait_until([&] {
            pump();
            if (!inbox_.empty()) {
                found = std::move(inbox_.front());
                inbox_.pop_front();
            }
            return found.has_value() || closed_;
        });
        EXPECT_TRUE(came);
        return found;
    }

    // The text of the error message that precedes a drop, or "(none)".
    std::string refusal() {
        const std::optional<eng::Bytes> message = wait_for(brn::proto::Msg::error);
        brn::proto::ServerError error;
        if (!message || !brn::proto::decode_error(*message, error)) return "(none)";
        return error.text;
    }

    bool wait_closed() {
        return wait_until([&] {
            pump();
            return closed_;
        });
    }

    // Lets whatever is on its way arrive.
    void pump() {
        meanwhile_();
        link_.pump(eng::now_seconds());
        closed_ = link_.closed();
        close_reason = link_.close_reason();
    }

    // Pumps for that long, for a test that something does not arrive: what would come has had the time to.
    void pump_for(double seconds) {
        const double until = eng::now_seconds() + seconds;
        while (eng::now_seconds() < until) {
            pump();
            eng::sleep_precise(0.005);
        }
    }

    bool closed() const { return closed_; }
    // Messages that arrived and were not taken yet.
    size_t unread() const { return inbox_.size(); }
    std::string close_reason;

private:
    std::function<void()> meanwhile_;
    brn::scripted::Link link_;
    std::deque<eng::Bytes>& inbox_ = link_.inbox();
    bool closed_ = false;
};

// Connects, says hello and shows the ticket.
inline void sign_in(TestClient& client, std::uint16_t port, const std::string& ticket,
                    const std::string& password = {}) {
    ASSERT_TRUE(client.connect(port));
    client.send(brn::proto::encode_hello({}));
    ASSERT_TRUE(client.wait_for(brn::proto::Msg::server_info));
    client.send(brn::proto::encode_ticket({.ticket = ticket, .password = password}));
}

// The whole join to a server with packs, the client saying that it has them.
inline void join_with_packs(TestClient& client, std::uint16_t port, const std::string& ticket) {
    ASSERT_TRUE(client.connect(port));
    client.send(brn::proto::encode_hello({}));
    const brn::proto::ServerInfo described = client.next(brn::proto::Msg::server_info, brn::proto::decode_server_info);
    ASSERT_FALSE(described.manifest.empty());
    client.send(brn::proto::encode_ticket({.ticket = ticket, .password = {}}));
    ASSERT_TRUE(client.wait_for(brn::proto::Msg::manifest));
    client.send(brn::proto::encode_packs_ready({.manifest = described.manifest}));
    ASSERT_TRUE(client.wait_for(brn::proto::Msg::welcome));
}

}  // namespace test
