// The connection to one game server, with the simulated delay of --lag in both directions.
//
// The connection is serviced on a thread of its own, every millisecond or so, and not only when a frame comes round:
// what arrives is taken off the socket with the moment it came, so that the other soldiers are drawn by when their
// states truly arrived however long the frames are; acknowledgements and keep-alives go out while one frame takes
// long (a cold shader cache can hold the main thread for a minute, and the server drops a client silent for 12 s);
// and the delay of --lag runs on true times, not in steps of a frame.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Common/Protocol/ShopMessages.h"
#include "Engine/Net/Connection.h"

namespace brn {

enum class ConnState : uint32_t {
    idle,
    connecting,  // the hello is queued
    connected,   // the join runs
    in_lobby,    // the server has welcomed the player
    failed,      // until the next connect or disconnect; the events' error_text says why
};

class ServerLink {
public:
    ServerLink();
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    // The owner's thread only.
    ConnState conn_state = ConnState::idle;
    // Seconds each way. What is held already waits for the delay as it is now, so lowering it lets that go sooner.
    std::atomic<double> sim_delay = 0;

    bool active() const { return conn_state != ConnState::idle && conn_state != ConnState::failed; }
    bool in_lobby() const { return conn_state == ConnState::in_lobby; }

    // The round trip in whole milliseconds; -1 without a connection.
    int ping_ms() const;

    // One encoded message; it leaves with the next flush. Without a connection it is dropped.
    void send_message(eng::Bytes message, bool reliable = true);
    // A request of the shop, the recordings or another service of the server.
    void send_request(const proto::Request& request, bool reliable = true);

    // What the simulated delay holds: sent and not yet on the wire, and arrived and not yet handed on. For tests.
    std::vector<eng::Bytes> held_outgoing() const;
    size_t held_incoming() const;

    // ---- For the Session

    struct Listener {
        // `arrived` is when the message came, as eng::now_seconds counts, after the simulated delay.
        std::function<void(eng::ByteSpan message, double arrived)> on_message;
        std::function<void(const std::string& reason)> on_closed;
    };

    bool open(const eng::net::Address& server);
    void close(std::string_view reason);

    // Hands on what has arrived since the last poll, in order, until the listener closes or reopens the link.
    void poll(const Listener& listener);
    // Puts on the wire, or into the simulated delay, what has been sent since the last flush; `now` as
    // eng::now_seconds counts.
    void flush(double now);

private:
    // An encoded message on its way, with the moment it left or arrived.
    struct DelayedMessage {
        double at = 0;
        eng::Bytes bytes;
        bool reliable = true;
    };
    struct Arrival {
        eng::net::EventKind kind = eng::net::EventKind::message;
        double at = 0;
        eng::Bytes bytes;
        std::string reason;
    };

    void run();
    void service(double now);
    void start_thread();
    void stop_thread();

    std::vector<DelayedMessage> posted_;  // the owner's, until the next flush
    uint64_t opened_ = 0;                 // counts the opens, so that poll stops at one

    mutable std::mutex mutex_;  // over everything below
    std::condition_variable wake_;
    eng::net::Connection conn;
    // In the order of the moments they left or arrived, as the delay is one value for all. Emptied when a connection
    // opens, so that nothing meant for one server reaches the next.
    std::deque<DelayedMessage> delayed_out;
    std::deque<DelayedMessage> delayed_in;
    std::vector<Arrival> arrived_;  // for the owner's next poll
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace brn
