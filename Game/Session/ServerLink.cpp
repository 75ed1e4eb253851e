// The connection, and the two queues of the simulated delay. The delay is one value for all messages, so each queue is
// in the order of its due times.
#include "Game/Session/ServerLink.h"

#include "Common/Protocol/JoinMessages.h"

namespace brn {

int ServerLink::ping_ms() const {
    const std::optional<float> seconds = conn_.rtt();
    return seconds ? static_cast<int>(*seconds * 1000) : -1;
}

void ServerLink::send_message(eng::Bytes message, bool reliable) {
    if (sim_delay <= 0) {
        conn_.send(std::move(message), reliable);
    } else if (active()) {
        delayed_out.push_back({clock_ + sim_delay, std::move(message), reliable});
    }
}

bool ServerLink::open(const eng::net::Address& server) {
    // What was meant for the last server, such as its ticket and its password, must not reach this one.
    delayed_out.clear();
    delayed_in.clear();
    if (!conn_.connect(server, proto::protocol_version, clock_)) return false;
    conn_state = ConnState::connecting;
    send_message(proto::encode_hello({}));
    return true;
}

void ServerLink::close(std::string_view reason) {
    conn_.disconnect(reason);
    conn_state = ConnState::idle;
}

void ServerLink::poll(const Listener& listener) {
    for (; is_due(delayed_out); delayed_out.pop_front()) {
        conn_.send(std::move(delayed_out.front().bytes), delayed_out.front().reliable);
    }

    std::vector<eng::net::Event> arrived;
    conn_.poll(clock_, arrived);
    for (eng::net::Event& event : arrived) {
        if (!active()) return;
        on_event(event, listener);
    }

    while (active() && is_due(delayed_in)) {
        const eng::Bytes message = std::move(delayed_in.front().bytes);
        delayed_in.pop_front();
        listener.on_message(message);
    }
}

void ServerLink::flush(double now) {
    if (active()) conn_.flush(now);
}

bool ServerLink::is_due(const std::deque<DelayedMessage>& queue) const {
    return !queue.empty() && queue.front().due <= clock_;
}

void ServerLink::on_event(eng::net::Event& event, const Listener& listener) {
    switch (event.kind) {
        case eng::net::EventKind::connected:
            if (conn_state == ConnState::connecting) conn_state = ConnState::connected;
            break;
        case eng::net::EventKind::message:
            if (sim_delay > 0) {
                delayed_in.push_back({clock_ + sim_delay, std::move(event.bytes)});
            } else {
                listener.on_message(event.bytes);
            }
            break;
        case eng::net::EventKind::disconnected: listener.on_closed(event.reason); break;
    }
}

}  // namespace brn
