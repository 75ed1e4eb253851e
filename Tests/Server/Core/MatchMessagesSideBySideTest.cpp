// Four rooms' matches of two players each, on a fixed clock, fed the same soldiers' states and shots over loopback:
// once by a server without helpers, which hands every message to its match as it comes, and once by one with three
// helpers, which leaves the matches' messages of each poll to be handled side by side. Every shot ends at its own spot,
// so the shots that a player is relayed tell the order in which his match handled them, and one poll's datagrams come
// from the four matches in turn. Each player must be sent the same kinds of message, of the same lengths, in the same
// order, and the same relayed shots byte for byte (each match draws its own seeds, so spawns and snapshots differ); the
// server's log must hold the same lines of judged hits in the same order. Now and then a voice frame, which is not a
// match's message, comes after the shots: it must reach the room after them.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <deque>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/Msg.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Rules/RoomSettings.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Members.h"
#include "Server/Core/Server.h"
#include "Server/Match/Match.h"
#include "Server/Match/MatchState.h"
#include "Tests/Server/Core/LobbyPeer.h"
#include "Tests/Server/Core/TestClient.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

namespace proto = brn::proto;

constexpr size_t room_count = 4;
constexpr size_t player_count = 2 * room_count;
constexpr int steps = 30;
constexpr const char* end_marker = "end of the script";
constexpr auto shot = static_cast<uint8_t>(proto::Msg::shot);

struct Heard {
    std::vector<std::vector<std::pair<uint8_t, size_t>>> messages;  // each player's kinds and lengths, as they came
    std::vector<std::vector<eng::Bytes>> shots;                     // each player's relayed shots, whole
    std::vector<std::string> log;                                   // the server's lines of judged hits
    size_t shots_relayed = 0;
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
        EXPECT_TRUE(members_.host.listen(0, 16, proto::protocol_version, eng::net::loopback_ip));
        for (size_t i = 0; i < player_count; ++i) {
            clients_.emplace_back([this] { poll_host(); });
            EXPECT_TRUE(clients_.back().connect(members_.host.port()));
        }
        EXPECT_EQ(ids_.size(), player_count);
        for (size_t i = 0; i < player_count && i < ids_.size(); ++i)
            add_lobby_peer(members_, accounts_, ids_[i], "Soldier" + std::to_string(i));
    }

    Heard play() {
        if (ids_.size() != player_count) return {};
        const std::filesystem::path log_path = folder_.path() / "server.log";
        eng::log_open(eng::path_to_utf8(log_path), false);
        Lobby& lobby = members_.lobby;
        for (size_t i = 0; i < player_count; ++i)
            lobby.enter_channel(peer(i), 10);
        proto::RoomSettings settings;
        settings.mode = brn::GameMode::team_deathmatch;
        settings.players = 2;
        std::string reason;
        // Room r has players r and r + 4, so that one poll's datagrams come from the four matches in turn.
        for (size_t room = 0; room < room_count; ++room) {
            const uint16_t number = lobby.make_room(peer(room), settings).number;
            EXPECT_TRUE(lobby.join_room(peer(room + room_count), *lobby.find_room(number), false, reason)) << reason;
            start(number, room);
        }
        for (int tick = 0; tick < 3; ++tick)
            tick_server();
        for (int step = 0; step < steps; ++step) {
            for (size_t i = 0; i < player_count; ++i)
                send_step(step, i);
            // Every client's datagram is in before the server polls, so that all of them are taken in one poll.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Long enough for the guns to fire three times again.
            tick_server(0.5);
        }
        Heard heard = all_heard();
        eng::log_close();
        std::ifstream log(log_path);
        // The lines of the hits judged; the recordings' lines name this run's folder, and come when the disk answers.
        for (std::string line; std::getline(log, line);) {
            if (line.find("hitreg") != std::string::npos) heard.log.push_back(line.substr(line.find("hitreg")));
        }
        return heard;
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

    // As the server's tick does, with the matches on the fixed clock and the connections on the system's.
    void tick_server(double seconds = 1.0 / 120) {
        members_.clock.now += seconds;
        std::vector<eng::net::Event> events;
        members_.host.poll(eng::now_seconds(), events);
        take_in(members_, events);
        members_.host.recycle(events);
        members_.matches.tick();
        members_.outbox.set_now(eng::now_seconds());
        members_.outbox.flush();
    }

    Peer& peer(size_t index) { return *members_.peers.find_peer(ids_[index]); }

    void start(uint16_t number, size_t first) {  // the room's players are `first` and `first + room_count`
        members_.matches.start_room_match(*members_.lobby.find_room(number), "crossroad");
        Match* match = members_.matches.find(number);
        ASSERT_NE(match, nullptr);
        for (const size_t i : {first, first + room_count})
            match->on_message(ids_[i], proto::encode_loaded(), members_.clock.now);
        rooms_.push_back(number);
    }

    // Two states and three shots, the last of them claiming a hit on the other player that the server refuses and
    // logs. Every fifth step the second player of each room speaks after them: his room's first player must hear him
    // after his shots, as the voice goes to the room and not through the match.
    void send_step(int step, size_t i) {
        const Match* match = members_.matches.find(rooms_[i % room_count]);
        const Soldier* soldier = match ? match->state().find_soldier(ids_[i]) : nullptr;
        const uint16_t weapon = soldier && !soldier->weapons.empty() ? soldier->weapons[0] : brn::no_weapon;
        const uint32_t other = ids_[(i + room_count) % player_count];
        const auto at = [&](float along) {
            return eng::Vec3{static_cast<float>(i) * 10 + along, 0, static_cast<float>(step) * 3};
        };
        const auto state = [&](float along) {
            return proto::encode_soldier_state({.step = static_cast<uint32_t>(step),
                                                .position = at(along),
                                                .flags = brn::SnapshotFlags::on_ground,
                                                .buttons = 0});
        };
        const auto shoot = [&](float spot, std::vector<proto::HitClaim> claims) {
            return proto::encode_shoot({.step = static_cast<uint32_t>(step),
                                        .weapon = weapon,
                                        .origin = at(1) + eng::Vec3{0, 160, 0},
                                        .direction = {1, 0, 0},
                                        .end = eng::Vec3{spot, static_cast<float>(step), static_cast<float>(i)},
                                        .claims = std::move(claims)});
        };
        std::vector<proto::HitClaim> claim(1);
        claim[0].soldier = other;
        claim[0].point = at(5000);
        if (step % 5 == 4 && i >= room_count) {
            clients_[i].send_together(
                {state(0), shoot(100, {}), state(1), shoot(200, {}), shoot(300, claim),
                 proto::encode_voice(
                     {.sequence = static_cast<uint16_t>(step), .codec = proto::VoiceCodec::adpcm, .data = {1, 2, 3}})});
        } else {
            clients_[i].send_together({state(0), shoot(100, {}), state(1), shoot(200, {}), shoot(300, claim)});
        }
    }

    Heard all_heard() {
        for (const uint32_t id : ids_)
            members_.outbox.send_notice(id, proto::NoticeKind::info, end_marker);
        poll_host();
        Heard heard;
        for (test::TestClient& client : clients_) {
            std::vector<std::pair<uint8_t, size_t>>& mine = heard.messages.emplace_back();
            std::vector<eng::Bytes>& shots = heard.shots.emplace_back();
            for (;;) {
                std::optional<eng::Bytes> message = client.wait_for_any();
                if (!message) break;
                proto::Notice notice;
                if (proto::decode_notice(*message, notice) && notice.text == end_marker) break;
                if (message->empty()) continue;
                mine.emplace_back((*message)[0], message->size());
                if ((*message)[0] != shot) continue;
                ++heard.shots_relayed;
                shots.push_back(*message);
            }
        }
        return heard;
    }

    const test::TempFolder folder_;
    Members members_;
    std::deque<test::TestClient> clients_;
    std::vector<uint32_t> ids_;
    std::vector<uint16_t> rooms_;
    std::deque<Account> accounts_;
};

TEST(MatchMessagesSideBySide, EveryPlayerIsSentWhatTheTicksThreadAloneSends) {
    const Heard alone = Crowd(0).play();
    const Heard beside = Crowd(3).play();
    ASSERT_EQ(alone.messages.size(), player_count);
    ASSERT_EQ(beside.messages.size(), player_count);
    // Most shots of every player came through to the other of his match: the script did play.
    EXPECT_GE(alone.shots_relayed, player_count * steps);
    EXPECT_EQ(beside.shots_relayed, alone.shots_relayed);
    for (size_t i = 0; i < player_count; ++i) {
        EXPECT_EQ(beside.messages[i], alone.messages[i]) << "player " << i;
        EXPECT_EQ(beside.shots[i], alone.shots[i]) << "player " << i;
    }
    EXPECT_EQ(beside.log, alone.log);
}

}  // namespace
}  // namespace brns
