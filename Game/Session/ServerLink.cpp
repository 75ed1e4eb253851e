// The connection, its thread, and the two queues of the simulated delay. The owner's thread opens, closes, flushes and
// polls; the link's thread reads the socket, sends what the delay lets go, and keeps the channel's acknowledgements,
// resends and keep-alives going. Both take the lock for every touch of the connection.
#include "Game/Session/ServerLink.h"

#include <chrono>
#include <optional>

#include "Common/Protocol/JoinMessages.h"
#include "Engine/Core/Clock.h"

namespace brn {
namespace {

constexpr auto service_interval = std::chrono::milliseconds(1);
// What the owner has not taken yet. A main thread held up for longer than this lets the connection starve, as it
// would without the thread, rather than fill the memory.
constexpr size_t most_waiting_messages = 16384;

}  // namespace

ServerLink::ServerLink() = default;

ServerLink::~ServerLink() {
    stop_thread();
}

int ServerLink::ping_ms() const {
    const std::lock_guard lock(mutex_);
    const std::optional<float> seconds = conn.rtt();
    return seconds ? static_cast<int>(*seconds * 1000) : -1;
}

void ServerLink::send_message(eng::Bytes message, bool reliable) {
    if (active()) posted_.push_back({0, std::move(message), reliable});
}

void ServerLink::send_request(const proto::Request& request, bool reliable) {
    send_message(proto::encode_request(request), reliable);
}

std::vector<eng::Bytes> ServerLink::held_outgoing() const {
    const std::lock_guard lock(mutex_);
    std::vector<eng::Bytes> held;
    for (const DelayedMessage& message : delayed_out)
        held.push_back(message.bytes);
    return held;
}

size_t ServerLink::held_incoming() const {
    const std::lock_guard lock(mutex_);
    return delayed_in.size();
}

bool ServerLink::open(const eng::net::Address& server) {
    {
        const std::lock_guard lock(mutex_);
        // What was meant for the last server, such as its ticket and its password, must not reach this one.
        posted_.clear();
        delayed_out.clear();
        delayed_in.clear();
        arrived_.clear();
        ++opened_;
        if (!conn.connect(server, proto::protocol_version, eng::now_seconds())) return false;
    }
    conn_state = ConnState::connecting;
    start_thread();
    send_message(proto::encode_hello({}));
    return true;
}

void ServerLink::close(std::string_view reason) {
    stop_thread();
    const std::lock_guard lock(mutex_);
    posted_.clear();
    conn.disconnect(reason);
    conn_state = ConnState::idle;
}

void ServerLink::poll(const Listener& listener) {
    std::vector<Arrival> arrived;
    {
        const std::lock_guard lock(mutex_);
        arrived.swap(arrived_);
    }
    const uint64_t opened = opened_;
    for (Arrival& arrival : arrived) {
        if (!active() || opened_ != opened) return;
        switch (arrival.kind) {
            case eng::net::EventKind::connected:
                if (conn_state == ConnState::connecting) conn_state = ConnState::connected;
                break;
            case eng::net::EventKind::message: listener.on_message(arrival.bytes, arrival.at); break;
            case eng::net::EventKind::disconnected: listener.on_closed(arrival.reason); break;
        }
    }
}

void ServerLink::flush(double now) {
    if (posted_.empty()) return;
    const std::lock_guard lock(mutex_);
    // Once something waits, what follows waits behind it, so that the order holds when the delay changes.
    if (sim_delay <= 0 && delayed_out.empty()) {
        for (DelayedMessage& message : posted_)
            conn.send(std::move(message.bytes), message.reliable);
        conn.flush(now);
    } else {
        for (DelayedMessage& message : posted_)
            delayed_out.push_back({now, std::move(message.bytes), message.reliable});
    }
    posted_.clear();
}

// ---- The link's thread

void ServerLink::start_thread() {
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void ServerLink::stop_thread() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ServerLink::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (arrived_.size() + delayed_in.size() < most_waiting_messages) service(eng::now_seconds());
        wake_.wait_for(lock, service_interval, [this] { return stopping_; });
    }
}

void ServerLink::service(double now) {
    const double delay = sim_delay;
    for (; !delayed_out.empty() && delayed_out.front().at + delay <= now; delayed_out.pop_front()) {
        conn.send(std::move(delayed_out.front().bytes), delayed_out.front().reliable);
    }

    std::vector<eng::net::Event> events;
    conn.poll(now, events);
    for (eng::net::Event& event : events) {
        if (event.kind != eng::net::EventKind::message) {
            arrived_.push_back({.kind = event.kind, .at = now, .reason = std::move(event.reason)});
        } else if (delay > 0 || !delayed_in.empty()) {
            delayed_in.push_back({now, std::move(event.bytes)});
        } else {
            arrived_.push_back({.at = now, .bytes = std::move(event.bytes)});
        }
    }
    for (; !delayed_in.empty() && delayed_in.front().at + delay <= now; delayed_in.pop_front()) {
        arrived_.push_back({.at = delayed_in.front().at + delay, .bytes = std::move(delayed_in.front().bytes)});
    }
    // Acknowledgements, resends and keep-alives fall due by themselves; the channel writes nothing when none is due.
    conn.flush(now);
}

}  // namespace brn
