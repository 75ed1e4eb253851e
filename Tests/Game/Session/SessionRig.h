// Real Sessions against a real LocalPlas over loopback HTTP and, where a test needs one, a real game server over UDP.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "Engine/Core/Clock.h"
#include "Game/Session/Session.h"
#include "Server/Core/Server.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"
#include "Tools/LocalPlas/Service/HttpFront.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace test {

// On the system clock, as the game server checks tickets against it.
class LocalService {
public:
    LocalService();
    void stop() { front_.reset(); }
    // On the port it had, as a service that comes back after an outage.
    void start_again();

    std::string url() const { return url_; }
    brn::localplas::Service& service() { return *service_; }

    TempFolder folder;

private:
    std::unique_ptr<brn::localplas::Service> service_;
    std::unique_ptr<brn::localplas::HttpFront> front_;
    std::string url_;
    uint16_t port_ = 0;
};

// A game server on its own thread, registered with the service under its own key.
class LocalServer {
public:
    // With a folder of packs, the server offers them to whoever joins. `tune` changes the options before it starts.
    LocalServer(LocalService& service, uint64_t id, int tier = 1, std::filesystem::path packs = {},
                const std::function<void(brns::ServerOptions&)>& tune = {});
    uint16_t port() const { return server_.port(); }
    std::string address() const { return "127.0.0.1:" + std::to_string(port()); }
    brns::Server& server() { return server_; }
    // The server's own file of that account: the pack things it keeps. Written when the server stops.
    std::filesystem::path account_file(uint64_t account) const;

    const uint64_t id;

private:
    TempFolder folder_;
    brns::Server server_;
};

// Updates and flushes every Session until the condition holds.
template <class Condition>
[[nodiscard]] bool run_until(std::initializer_list<brn::Session*> sessions, Condition done) {
    return wait_until([&] {
        const double now = eng::now_seconds();
        for (brn::Session* session : sessions) {
            session->update(now);
            session->flush(now);
        }
        return done();
    });
}

template <class Condition>
[[nodiscard]] bool run_until(brn::Session& session, Condition done) {
    return run_until({&session}, done);
}

// A call to the service outside any Session, as a developer's tool makes it, answered before this returns.
void ask_service(const LocalService& service, brn::PlasCall call, const eng::json::Value& body);
// Makes an account a Brannoch Game Master, which is a Game Master on every server.
void make_game_master(const LocalService& service, const std::string& username);
// The account as the service keeps it, read from its state file: a player's answers show only the part the game reads.
eng::json::Value kept_account(const LocalService& service, uint64_t account);

// A Session signed in to a new account, with its code name chosen.
std::unique_ptr<brn::Session> signed_in(const LocalService& service, const std::string& username,
                                        const std::string& code_name);

// Connects and waits for the welcome, or for the join to end.
bool join(brn::Session& session, const LocalServer& server);

}  // namespace test
