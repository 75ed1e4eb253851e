/*
 * Carries a client's messages to a server on loopback and gathers what comes back, in order, in an
 * inbox. When loss is asked for, connect puts a relay between the two and points the connection at
 * the relay's port. The relay has no thread of its own: datagrams cross it only while pump or
 * disconnect runs.
 */
#include "Tools/ScriptedPlayer/Player/Link.h"

#include <array>

#include "Common/Protocol/Msg.h"
#include "Engine/Net/UdpSocket.h"

namespace brn::scripted {

// Sits between the connection and the server on loopback: one socket faces the client, one the server.
class LossyRelay {
public:
    LossyRelay(float loss, uint32_t seed) : loss_(loss), random_(seed) {}

    bool open(uint16_t server_port) {
        server_ = {eng::net::loopback_ip, server_port};
        return inner_.open(0, eng::net::loopback_ip) && outer_.open(0, eng::net::loopback_ip);
    }
    uint16_t port() const { return inner_.bound_port(); }

    void pump() {
        std::array<uint8_t, 2048> buffer;
        eng::net::Address from;
        for (int length; (length = inner_.receive(from, buffer)) >= 0;) {
            // The client's address is learned from what it sends; until then the loop below drops
            // the server's datagrams.
            client_ = from;
            if (!lost()) outer_.send_to(server_, {buffer.data(), static_cast<size_t>(length)});
        }
        for (int length; (length = outer_.receive(from, buffer)) >= 0;) {
            if (client_ && !lost()) inner_.send_to(*client_, {buffer.data(), static_cast<size_t>(length)});
        }
    }

private:
    // Each datagram is drawn for separately: at a loss of 0.1, a question and its answer both get
    // through about 81 times in 100.
    bool lost() { return std::uniform_real_distribution<float>(0, 1)(random_) < loss_; }

    float loss_;
    std::mt19937 random_;
    eng::net::UdpSocket inner_;
    eng::net::UdpSocket outer_;
    eng::net::Address server_;
    std::optional<eng::net::Address> client_;
};

Link::Link() = default;
Link::~Link() = default;

bool Link::connect(uint16_t server_port, double now, float loss, uint32_t seed) {
    // Whatever an earlier connection left is cleared, so its messages and close reason are not
    // taken for the new one's.
    relay_.reset();
    inbox_.clear();
    closed_ = false;
    close_reason_.clear();
    uint16_t port = server_port;
    if (loss > 0) {
        relay_ = std::make_unique<LossyRelay>(loss, seed);
        if (!relay_->open(server_port)) return false;
        port = relay_->port();
    }
    return connection_.connect({eng::net::loopback_ip, port}, brn::proto::protocol_version, now);
}

void Link::disconnect(const std::string& reason) {
    connection_.disconnect(reason);
    if (relay_) relay_->pump();
}

void Link::pump(double now) {
    // The relay runs before the poll so that waiting datagrams reach the connection in this call,
    // and again after the flush so that fresh ones leave in it.
    if (relay_) relay_->pump();
    std::vector<eng::net::Event> events;
    connection_.poll(now, events);
    for (eng::net::Event& event : events) {
        if (event.kind == eng::net::EventKind::message) inbox_.push_back(std::move(event.bytes));
        if (event.kind == eng::net::EventKind::disconnected) {
            closed_ = true;
            close_reason_ = event.reason;
        }
    }
    connection_.flush(now);
    if (relay_) relay_->pump();
}

}  // namespace brn::scripted
