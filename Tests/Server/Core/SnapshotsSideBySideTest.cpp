// Three rooms' matches in one channel, on a fixed clock that makes snapshots due on every tick, with their snapshots
// put together on the tick's thread alone and then beside three helper threads: every player must be sent the same
// kinds of message, of the same lengths, in the same order (each match draws its own seeds, so the spawns differ; what
// the matches send is held byte for byte by the match's own test). The third match begins while the other two have
// snapshots and scores waiting, and the news of it goes to everyone in the channel, the other matches' players too: it
// must reach them after those, as it does when each match sends its own.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/Msg.h"
#include "Common/Rules/RoomSettings.h"
#include "Engine/Core/Clock.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Members.h"
#include "Server/Match/Match.h"
#include "Tests/Server/Core/LobbyPeer.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

constexpr size_t player_count = 6;
constexpr const char* end_marker = "end of the script";
constexpr auto snapshot = static_cast<uint8_t>(brn::proto::Msg::snapshot);

struct Heard {
    std::vector<std::vector<std::pair<uint8_t, size_t>>> messages;  // each player's kinds and lengths, as they came
    size_t snapshots = 0;
};

class Crowd {
public:
    explicit Crowd(int32_t helpers)
        : members_(
              [&] {
                  ServerOptions options;
                  options.recordings_dir = folder_.path() / "recordings";
                  options.snapshot_helpers = helpers;
                  return options;
              }(),
              [] { return uint64_t{1700000000}; }) {
        members_.options.local_only = true;
        members_.clock.now = 50;
        EXPECT_TRUE(members_.host.listen(0, 8, brn::proto::protocol_version, eng::net::loopback_ip));
        for (size_t i = 0; i < player_count; ++i) {
            clients_.emplace_back([this] { poll_host(); });
            EXPECT_TRUE(clients_.back().connect(members_.host.port()));
        }
        EXPECT_EQ(ids_.size(), player_count);
        const std::array<const char*, player_count> names = {"Ann", "Bea", "Cal", "Dov", "Eli", "Fay"};
        for (size_t i = 0; i < player_count && i < ids_.size(); ++i)
            add_lobby_peer(members_, accounts_, ids_[i], names[i]);
    }

    Heard play() {
        if (ids_.size() != player_count) return {};
        Lobby& lobby = members_.lobby;
        for (size_t i = 0; i < player_count; ++i)
            lobby.enter_channel(peer(i), 10);
        brn::proto::RoomSettings settings;
        settings.mode = brn::GameMode::team_deathmatch;
        settings.players = 4;
        std::array<uint16_t, 3> rooms{};
        std::string reason;
        for (size_t room = 0; room < rooms.size(); ++room) {
            rooms[room] = lobby.make_room(peer(2 * room), settings).number;
            EXPECT_TRUE(lobby.join_room(peer(2 * room + 1), *lobby.find_room(rooms[room]), false, reason)) << reason;
        }
        start(rooms[0], 0);
        start(rooms[1], 2);
        // The first two send their scores on their first tick of play and again 2 s later, on the 36th tick. The third
        // begins on that one, so that the news of it follows those scores to the first two matches' players, as it
        // does when each match sends its own.
        for (int tick = 0; tick < 40; ++tick) {
            step();
            if (tick == 34) start(rooms[2], 4);
        }
        return all_heard();
    }

private:
    void poll_host() {
        std::vector<eng::net::Event> events;
        members_.host.poll(eng::now_seconds(), events);
        for (const eng::net::Event& event : events) {
            if (event.kind == eng::net::EventKind::connected) ids_.push_back(event.peer);
        }
        members_.outbox.set_now(eng::now_seconds());
        members_.outbox.flush();
    }

    Peer& peer(size_t index) { return *members_.peers.find_peer(ids_[index]); }

    // The room's two players load at once.
    void start(uint16_t number, size_t first) {
        members_.matches.start_room_match(*members_.lobby.find_room(number), "crossroad");
        Match* match = members_.matches.find(number);
        ASSERT_NE(match, nullptr);
        for (size_t i = first; i < first + 2; ++i)
            match->on_message(ids_[i], brn::proto::encode_loaded(), members_.clock.now);
    }

    void step() {
        members_.clock.now += 0.06;  // past the snapshots' interval, so that every tick sends them
        members_.matches.tick();
        poll_host();
    }

    // Everything each client hears up to the marker.
    Heard all_heard() {
        for (const uint32_t id : ids_)
            members_.outbox.send_notice(id, brn::proto::NoticeKind::info, end_marker);
        poll_host();
        Heard heard;
        for (test::TestClient& client : clients_) {
            std::vector<std::pair<uint8_t, size_t>>& mine = heard.messages.emplace_back();
            for (;;) {
                std::optional<eng::Bytes> message = client.wait_for_any();
                if (!message) break;
                brn::proto::Notice notice;
                if (brn::proto::decode_notice(*message, notice) && notice.text == end_marker) break;
                if (message->empty()) continue;
                if ((*message)[0] == snapshot) ++heard.snapshots;
                mine.emplace_back((*message)[0], message->size());
            }
        }
        return heard;
    }

    const test::TempFolder folder_;
    Members members_;
    std::deque<test::TestClient> clients_;
    std::vector<uint32_t> ids_;
    std::deque<Account> accounts_;
};

TEST(SnapshotsSideBySide, EveryPlayerIsSentWhatTheTicksThreadAloneSends) {
    const Heard alone = Crowd(0).play();
    const Heard beside = Crowd(3).play();
    ASSERT_EQ(alone.messages.size(), player_count);
    // Two matches of forty ticks and one of five, a snapshot each tick of play to each player: the script did play.
    EXPECT_GE(alone.snapshots, 4u * 38 + 2u * 3);
    EXPECT_EQ(beside.snapshots, alone.snapshots);
    for (size_t i = 0; i < player_count; ++i) {
        EXPECT_EQ(beside.messages[i], alone.messages[i]) << "player " << i;
    }
}

}  // namespace
}  // namespace brns
