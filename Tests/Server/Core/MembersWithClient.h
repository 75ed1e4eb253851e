// The server's members without the server, with one real client connected to their host over loopback.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Engine/Core/Clock.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Members.h"
#include "Tests/Server/Core/LobbyPeer.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/TempFolder.h"

namespace brns {

class MembersWithClient : public ::testing::Test {
protected:
    void SetUp() override {
        members.options.local_only = true;
        ASSERT_TRUE(members.host.listen(0, 4, brn::proto::protocol_version, eng::net::loopback_ip));
        ASSERT_TRUE(client.connect(members.host.port()));
        ASSERT_NE(connection, 0u);
    }

    // What the client hears until both the notice `marker` and one answer that `decode` reads have come, in the order
    // they came: the marker sent after an action tells whether its answer went before it.
    template <class Told>
    std::vector<std::string> heard_around(const std::string& marker, bool (*decode)(eng::ByteSpan, Told&)) {
        std::vector<std::string> heard;
        while (heard.size() < 2) {
            const std::optional<eng::Bytes> message = client.wait_for_any();
            if (!message) {
                ADD_FAILURE() << "the client heard nothing more after " << heard.size() << " of 2";
                break;
            }
            brn::proto::Notice notice;
            Told told;
            if (brn::proto::decode_notice(*message, notice) && notice.text == marker) heard.push_back(marker);
            if (decode(*message, told)) heard.push_back(told.text);
        }
        return heard;
    }

    // The host keeps the real time; the members' clock is the test's. While `ticks_held` is set the host is neither
    // polled nor flushed, as if a tick had not reached its end: what arrives meanwhile left in the middle of one.
    void poll_host() {
        if (ticks_held) return;
        const double now = eng::now_seconds();
        std::vector<eng::net::Event> events;
        members.host.poll(now, events);
        for (const eng::net::Event& event : events) {
            if (event.kind == eng::net::EventKind::connected) connection = event.peer;
        }
        members.keep_told_changes();
        members.recording_files.deliver();
        members.outbox.set_now(now);
        members.outbox.flush();
    }

    // A peer of the table alone, signed in as the given name and sitting in the first channel.
    Peer& add(uint32_t id, const std::string& name, uint8_t server_role = 0) {
        return add_lobby_peer(members, accounts, id, name, server_role);
    }

    std::string next_notice() {
        brn::proto::Notice notice;
        const auto message = client.wait_for(brn::proto::Msg::notice);
        EXPECT_TRUE(message && brn::proto::decode_notice(*message, notice));
        return notice.text;
    }

    // Matches that a test starts are recorded here, and not beside the program, where every copy of it would share
    // them.
    static ServerOptions options_in(const test::TempFolder& folder) {
        ServerOptions options;
        options.recordings_dir = folder / "recordings";
        return options;
    }

    // For the files that the members keep. Made first, so that it outlives them: the recordings' index still writes
    // into it on a thread of its own until the members are gone.
    const test::TempFolder folder;
    Members members{options_in(folder), [] { return uint64_t{1700000000}; }};
    uint32_t connection = 0;
    bool ticks_held = false;
    test::TestClient client{[this] { poll_host(); }};
    std::deque<Account> accounts;  // those of the peers that add() makes
};

}  // namespace brns
