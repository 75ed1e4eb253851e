// What the members of the server send through: one peer at a time, queued until the tick's flush.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Protocol/LobbyMessages.h"
#include "Engine/Core/Bytes.h"

namespace eng::net {
class Host;
}

namespace brns {

class Outbox {
public:
    explicit Outbox(eng::net::Host& host) : host_(host) {}

    // Nothing happens when the peer is gone.
    void send(uint32_t peer, eng::Bytes message, bool reliable = true);
    void send_notice(uint32_t peer, brn::proto::NoticeKind kind, const std::string& text);

    // The error message 'A' leaves before the drop, which the next poll reports.
    void kick(uint32_t peer, const std::string& reason);

    // Sends a notice and drops the peer with another reason, as a second sign-in does.
    void drop_with_notice(uint32_t peer, const std::string& notice, const std::string& reason);

    void flush();
    void set_now(double now) { now_ = now; }
    eng::net::Host& host() { return host_; }

private:
    eng::net::Host& host_;
    double now_ = 0;
};

}  // namespace brns
