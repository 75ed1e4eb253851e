// The connection to one game server, with the simulated delay of --lag in both directions.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "Engine/Net/Connection.h"

namespace brn {

enum class ConnState : uint32_t {
    idle,
    connecting,  // the hello is queued
    connected,   // the join runs
    in_lobby,    // the server has welcomed the player
    failed,      // until the next connect or disconnect; the events' error_text says why
};

// One whole encoded message held back by the simulated delay.
struct DelayedMessage {
    double due = 0;  // on the Session's clock
    eng::Bytes bytes;
    bool reliable = true;
};

class ServerLink {
public:
    explicit ServerLink(const double& clock) : clock_(clock) {}

    ConnState conn_state = ConnState::idle;
    double sim_delay = 0;  // seconds each way; set once, at start
    // In the order of their due times, as the delay is one value for all. Emptied when a connection opens, so that
    // nothing meant for one server reaches the next.
    std::deque<DelayedMessage> delayed_out;  // to be sent
    std::deque<DelayedMessage> delayed_in;   // received, to be handled

    bool active() const { return conn_state != ConnState::idle && conn_state != ConnState::failed; }
    bool in_lobby() const { return conn_state == ConnState::in_lobby; }

    // The round trip in whole milliseconds; -1 without a connection.
    int ping_ms() const;

    // One encoded message. Without a connection it is dropped.
    void send_message(eng::Bytes message, bool reliable = true);

    // ---- For the Session

    struct Listener {
        std::function<void(eng::ByteSpan message)> on_message;
        std::function<void(const std::string& reason)> on_closed;
    };

    bool open(const eng::net::Address& server);
    void close(std::string_view reason);

    // Sends what is due and hands on what has arrived, until the listener closes the link.
    void poll(const Listener& listener);
    void flush(double now);

private:
    bool is_due(const std::deque<DelayedMessage>& queue) const;
    void on_event(eng::net::Event& event, const Listener& listener);

    const double& clock_;
    eng::net::Connection conn_;
};

}  // namespace brn
