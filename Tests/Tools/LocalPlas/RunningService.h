// A LocalPlas answering on a loopback port, with a clock the test sets, and the real clients to ask it with.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Core/Json.h"
#include "Engine/Core/Ticket.h"
#include "Game/Session/PlasClient.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/LocalPlas/Service/HttpFront.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace test {

class RunningService {
public:
    explicit RunningService(bool dev = true);
    // Stops and starts again on the same state, on another port.
    void restart();
    // Stops answering: whoever asks it then finds nobody on its port.
    void stop() { front_.reset(); }
    // Stops and lets go of the state folder, which another service may then open.
    void close() {
        front_.reset();
        service_.reset();
    }

    std::string url() const { return front_->base_url(); }
    brn::localplas::Service& service() { return *service_; }

    std::atomic<std::uint64_t> clock{1'800'000'000};
    TempFolder folder;

private:
    void start();

    bool dev_;
    std::unique_ptr<brn::localplas::Service> service_;
    std::unique_ptr<brn::localplas::HttpFront> front_;
};

// A player's requests by path, also to paths that the game never asks, each waited for.
class Player {
public:
    explicit Player(const RunningService& service);

    brn::PlReply get(const std::string& path);
    brn::PlReply post(const std::string& path, const eng::json::Value& body);

    // Makes the account and signs in; the code name is chosen too unless it is empty.
    void create(const std::string& username, const std::string& code_name = {});
    // Asks a ticket for that server, as a join does; from then on the server may act for the account.
    void join(std::uint64_t server);
    // The account as the service keeps it, read from its state file: what no answer to a player shows whole.
    eng::json::Value kept() const;
    // Writes the account into the state file as it stands, as a damaged state or an older build may hold it.
    void keep(const eng::json::Value& doc) const;

    std::string base;
    std::filesystem::path state_file;
    std::string token;
    std::uint64_t id = 0;
};

// A game server with a key of its own, signing as the game server does.
class GameServer {
public:
    GameServer(const RunningService& service, std::uint64_t id, eng::KeyPair key);
    // For a service at that address whose clock is `clock`, such as the program itself.
    GameServer(std::string base, std::uint64_t id, eng::KeyPair key, const std::atomic<std::uint64_t>& clock);
    brn::PlReply send(const std::string& method, const std::string& path, const eng::json::Value& body = {});
    // With the headers given, for forging.
    brn::PlReply send_with(const std::string& method, const std::string& path, const std::string& body,
                           const eng::SignedHeaders& headers);
    eng::SignedHeaders sign(const std::string& method, const std::string& path, const std::string& body,
                            std::uint64_t time) const;

    std::string base;
    std::uint64_t id;
    eng::KeyPair key;
    const std::atomic<std::uint64_t>& clock;
};

// A server registered by the command line's way, with tier 0 to 2, and its first heartbeat sent.
GameServer registered_server(RunningService& service, std::uint64_t id, int tier, bool listed = true);

// A player who made his account, with that code name, and joined the server, as a match's player has.
Player joined_player(const RunningService& service, const GameServer& server, const std::string& username,
                     const std::string& code_name);

eng::json::Value heartbeat_body(bool listed, std::uint16_t port = 27240);

// The longest match that a report of Team Battle, the mode of `match_report`, may count: fifteen rounds of an hour.
constexpr std::uint64_t longest_match_minutes = 15 * 60;

// The frame of a match report as a server sends it, without players: match `number` of Team Battle, which began
// `minutes` ago by the service's clock (the start is in the high bits of the match id) and ends now.
eng::json::Value match_report(const RunningService& service, std::uint64_t number, std::uint64_t minutes);

// A weekly event, number 77, that has begun by the service's clock and drops box 4 from every match it counts.
eng::json::Value box_week_event(const RunningService& service);

}  // namespace test
