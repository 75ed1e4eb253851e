// Asks the account service every few seconds what has happened: whispers, mail, invitations, a changed account.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Game/Session/ServiceStatus.h"

namespace brn {

class Account;

class Poller {
public:
    Poller(PlasClient& plas, Account& account, ServiceStatus& status)
        : plas_(plas), account_(account), status_(status) {}

    PollMode poll_mode = PollMode::menu;  // the application sets it every frame

    // ---- For the Session and its other members

    std::function<void(const std::string& kind, const eng::json::Value& data)> on_poll_event;

    void pl_poll(double now);
    // Brings the next poll forward.
    void poll_at(double time) { last_poll = time - interval(); }
    void poll_soon() { last_poll = long_ago; }
    // After a sign-in.
    void restart();

private:
    static constexpr double long_ago = -1e9;

    double interval() const { return status_.poll_intervals[static_cast<size_t>(poll_mode)]; }
    void on_poll(const eng::json::Value& body);

    PlasClient& plas_;
    Account& account_;
    ServiceStatus& status_;
    double last_poll = long_ago;
    bool poll_busy = false;
    bool poll_first = true;
    uint64_t poll_cursor = 0;
};

}  // namespace brn
