// A client's connection to a game server, with what arrived kept in order, and on request a link that loses a share
// of its datagrams each way, as a poor line would.
#pragma once

#include <deque>
#include <memory>
#include <random>
#include <string>

#include "Engine/Net/Connection.h"

namespace brn::scripted {

class LossyRelay;

class Link {
public:
    Link();
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // `loss` is the share, 0 to 1, of the datagrams lost on the way out and on the way in.
    bool connect(uint16_t server_port, double now, float loss = 0, uint32_t seed = 1);

    void send(eng::Bytes message, bool reliable = true) { connection_.send(std::move(message), reliable); }
    // Says goodbye, as a client that quits does. The link is then silent; `closed` tells only of an end that the
    // server or the silence made.
    void disconnect(const std::string& reason);

    // Takes in what arrived and puts on the wire what was sent.
    void pump(double now);

    bool connected() const { return connection_.state() == eng::net::Connection::State::connected; }
    bool connecting() const { return connection_.state() == eng::net::Connection::State::connecting; }
    bool closed() const { return closed_; }
    const std::string& close_reason() const { return close_reason_; }

    std::deque<eng::Bytes>& inbox() { return inbox_; }

private:
    eng::net::Connection connection_;
    std::unique_ptr<LossyRelay> relay_;
    std::deque<eng::Bytes> inbox_;
    bool closed_ = false;
    std::string close_reason_;
};

}  // namespace brn::scripted
