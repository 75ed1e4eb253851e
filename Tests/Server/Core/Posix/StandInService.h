// A stand-in for the account service, on a loopback TCP port: plain HTTP, one request a connection. It checks the
// signature of every server request, issues tickets with a key of its own (which its status names), and answers
// profiles, heartbeats, presence and match reports as the test tells it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Ticket.h"

namespace test {

struct ServiceRequest {
    std::string method;
    std::string path;
    std::string body;
    bool signature_ok = false;
};

struct ServiceAnswer {
    int status = 200;
    std::string body = "{}";
};

struct TicketClaims {
    uint64_t account = 0;
    std::string code_name = "Soldier";
    uint64_t server = 0;
    int64_t issued_offset = 0;  // seconds from now
    int64_t expires_offset = 300;
    uint8_t global_role = 0;
    std::string nonce;    // a fresh one when empty
    uint64_t follow = 0;  // the friend whose room the player means to join
};

class StandInService {
public:
    // `server` is the game server whose requests it takes.
    StandInService(uint64_t server_id, const eng::KeyPair& server_key);
    ~StandInService();

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    std::string ticket(const TicketClaims& claims) const;
    // A ticket signed with another key in the service's slot: it does not check out.
    std::string forged_ticket(const TicketClaims& claims) const;

    // Profiles by account id; an account without one is answered 404.
    void set_profile(uint64_t account, eng::json::Value profile);
    // Overrides every answer of one path.
    void set_answer(const std::string& path, ServiceAnswer answer);
    void clear_answer(const std::string& path);

    std::vector<ServiceRequest> requests(const std::string& path) const;

    // Requests of this path are taken and recorded, but answered only once it is released; the others go on.
    void hold(const std::string& path);
    void release(const std::string& path);

private:
    void serve();
    // False when the connection waits on a held answer, which then closes it.
    bool handle(intptr_t connection);
    void reply(intptr_t connection, const ServiceRequest& request);
    ServiceAnswer answer(const ServiceRequest& request);
    std::string sign_ticket(const TicketClaims& claims, const eng::KeyPair& key) const;

    uint64_t server_id_;
    eng::KeyPair server_key_;
    eng::KeyPair ticket_key_;
    eng::KeyPair other_key_;
    intptr_t listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::map<uint64_t, eng::json::Value> profiles_;
    std::map<std::string, ServiceAnswer> answers_;
    std::vector<ServiceRequest> requests_;
    std::set<std::string> held_;
    std::condition_variable released_;
    std::vector<std::thread> waiting_;  // one a held request
};

eng::json::Value profile_json(uint64_t account, const std::string& code_name, uint32_t xp = 0);

}  // namespace test
