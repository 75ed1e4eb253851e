// What the members of the server send through: one peer at a time, queued until the tick's flush. A drop flushes the
// host at once, so that the peer's last words leave before it and nothing queued after them reaches him. That early
// flush sends nothing that is not kept: an answer that tells of a change is queued only once its write is done (see
// Members::keep_told_changes).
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

    // Nothing happens when the peer is gone. A message that the caller keeps, as one sent to many does, is copied into
    // a buffer of the host's own, which it reuses once the message is gone, rather than into one from the heap.
    void send(uint32_t peer, eng::Bytes&& message, bool reliable = true);
    void send(uint32_t peer, const eng::Bytes& message, bool reliable = true);
    void send_notice(uint32_t peer, brn::proto::NoticeKind kind, const std::string& text);
    void send_notice_record(uint32_t peer, const brn::proto::Notice& notice, bool reliable = true);
    void send_error(uint32_t peer, const std::string& text, bool reliable = true);
    void send_left_room(uint32_t peer, const std::string& reason, bool reliable = true);
    void send_channel_entered(uint32_t peer, uint8_t channel, const std::string& name, bool reliable = true);

    // Sends the error message 'A' and drops the peer with the same reason.
    void kick(uint32_t peer, const std::string& reason);

    // Sends a notice and drops the peer with another reason, as a second sign-in does.
    void drop_with_notice(uint32_t peer, const std::string& notice, const std::string& reason);

    // Flushes the host, so that what was sent to him leaves first, then drops the peer with that reason; the next poll
    // reports the disconnection.
    void drop(uint32_t peer, const std::string& reason);

    // Hands the host what was sent.
    void flush();
    void set_now(double now) { now_ = now; }
    eng::net::Host& host() { return host_; }

private:
    eng::net::Host& host_;
    double now_ = 0;
};

}  // namespace brns
