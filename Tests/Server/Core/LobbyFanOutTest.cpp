// What each of five players in the lobby is sent while the others come and go between channels and rooms, on a fixed
// clock: every message, byte for byte, in the order each one got them. The digest below was taken from a build whose
// lobby walked every peer of the server for each message to a channel; the lobby that walks a channel's own players
// must send the very same.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/Msg.h"
#include "Engine/Core/Clock.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Members.h"
#include "Tests/Server/Core/LobbyPeer.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

constexpr size_t player_count = 5;
constexpr const char* end_marker = "end of the script";
// The room state carries each member's round trip, which the loopback's timing decides: of it only the kind and the
// length are held.
constexpr auto room_state = static_cast<uint8_t>(brn::proto::Msg::room_state);

uint64_t fnv1a(uint64_t hash, const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3;
    }
    return hash;
}

class LobbyFanOut : public ::testing::Test {
protected:
    void SetUp() override {
        members.options.local_only = true;
        members.clock.now = 50;
        ASSERT_TRUE(members.host.listen(0, 8, brn::proto::protocol_version, eng::net::loopback_ip));
        for (size_t i = 0; i < player_count; ++i) {
            clients.emplace_back([this] { poll_host(); });
            ASSERT_TRUE(clients.back().connect(members.host.port()));
        }
        ASSERT_EQ(ids.size(), player_count);
        const std::array<const char*, player_count> names = {"Ann", "Bea", "Cal", "Dov", "Eli"};
        for (size_t i = 0; i < player_count; ++i)
            add_lobby_peer(members, accounts, ids[i], names[i]);
    }

    void poll_host() {
        std::vector<eng::net::Event> events;
        members.host.poll(eng::now_seconds(), events);
        for (const eng::net::Event& event : events) {
            if (event.kind == eng::net::EventKind::connected) ids.push_back(event.peer);
        }
        members.outbox.set_now(eng::now_seconds());
        members.outbox.flush();
    }

    Peer& peer(size_t index) { return *members.peers.find_peer(ids[index]); }

    // Everything each client hears up to the marker, as one digest, each client's messages counted beside it.
    uint64_t digest_of_all_heard(std::vector<size_t>& counts) {
        for (const uint32_t id : ids)
            members.outbox.send_notice(id, brn::proto::NoticeKind::info, end_marker);
        poll_host();
        uint64_t hash = 0xcbf29ce484222325;
        for (size_t i = 0; i < clients.size(); ++i) {
            size_t count = 0;
            for (;;) {
                const std::optional<eng::Bytes> message = clients[i].wait_for_any();
                if (!message) break;
                brn::proto::Notice notice;
                if (brn::proto::decode_notice(*message, notice) && notice.text == end_marker) break;
                const uint64_t header[] = {i, message->size()};
                hash = fnv1a(hash, reinterpret_cast<const uint8_t*>(header), sizeof header);
                const bool whole = message->empty() || (*message)[0] != room_state;
                hash = fnv1a(hash, message->data(), whole ? message->size() : 1);
                ++count;
            }
            counts.push_back(count);
        }
        return hash;
    }

    const test::TempFolder folder;
    Members members{[this] {
                        ServerOptions options;
                        options.recordings_dir = folder.path() / "recordings";
                        return options;
                    }(),
                    [] { return uint64_t{1700000000}; }};
    std::deque<test::TestClient> clients;
    std::vector<uint32_t> ids;
    std::deque<Account> accounts;
};

TEST_F(LobbyFanOut, EveryPlayerIsSentWhatHeWasSentBefore) {
    Lobby& lobby = members.lobby;
    // Eli blocks Bea: she must not hear of him, nor see him in a channel's list.
    accounts[4].blocked.push_back(accounts[1].id);
    for (size_t i = 0; i < player_count; ++i) {
        lobby.send_channels(peer(i));
        lobby.enter_channel(peer(i), i < 4 ? 10 : 11);
    }
    brn::proto::RoomSettings settings;
    settings.title = "Fan out";
    settings.players = 8;
    const uint16_t room = lobby.make_room(peer(0), settings).number;
    std::string reason;
    EXPECT_TRUE(lobby.join_room(peer(1), *lobby.find_room(room), false, reason)) << reason;
    // Eli comes over into Ann's channel, and into her room once Bea has left it; Cal goes the other way.
    lobby.enter_channel(peer(4), 10);
    lobby.enter_channel(peer(2), 11);
    lobby.send_room_info(*lobby.find_room(room));
    lobby.leave_room(peer(1), "");
    EXPECT_TRUE(lobby.join_room(peer(4), *lobby.find_room(room), false, reason)) << reason;
    lobby.send_player_info(peer(3));
    lobby.leave_channel(peer(3));
    lobby.send_channels(peer(3));
    lobby.enter_channel(peer(3), 10);
    // The host leaves last of all but Eli, who is handed the room, and then he goes too: the room is gone.
    lobby.leave_room(peer(0), "");
    lobby.leave_room(peer(4), "");
    for (size_t i = 0; i < player_count; ++i) {
        lobby.send_channels(peer(i));
        lobby.send_channel_state(peer(i));
    }
    // One who goes leaves his channel as a disconnect does, and the others hear of it once.
    lobby.leave_channel(peer(1));
    members.peers.erase(ids[1]);
    lobby.send_player_info(peer(0));
    lobby.send_channels(peer(0));

    std::vector<size_t> counts;
    const uint64_t digest = digest_of_all_heard(counts);
    EXPECT_EQ(counts, (std::vector<size_t>{26, 18, 22, 16, 24}));
    EXPECT_EQ(digest, 17853391621930550429u);
}

}  // namespace
}  // namespace brns
