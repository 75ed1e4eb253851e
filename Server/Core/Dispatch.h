// Routes every message of a peer by its id and the peer's state, from one table that says which state and which
// right each message needs. What the table does not name goes to the match of the peer's room.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "Common/Protocol/Msg.h"
#include "Engine/Core/Bytes.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"

namespace brns {

class Heartbeat;
class JoinGate;
class PackSender;

// What a message needs of its sender beyond his state.
enum class Right : uint8_t {
    anyone,
    motd_editor,  // server admin or owner here, or a game master of the account service
};

bool has_right(const Account& account, Right right);

// True when a text would pass for the makers' own word.
bool claims_official(std::string_view text);

class Dispatch {
public:
    using Handler = void (Dispatch::*)(Peer& peer, eng::ByteSpan message);

    struct Route {
        brn::proto::Msg id;
        PeerState state;
        Right right;
        const char* refusal;  // answered as a failed staff result when the right is missing; null for silence
        Handler handle;
    };

    Dispatch(ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers, JoinGate& join_gate,
             PackSender& pack_sender, Heartbeat& heartbeat);

    void dispatch(uint32_t peer, eng::ByteSpan message);

    // For the lobby: messages of its own, and the in-match messages of a peer in a room with a match.
    std::function<bool(Peer&, eng::ByteSpan message)> lobby;
    std::function<void(Peer&, eng::ByteSpan message)> to_match;
    // The port for the heartbeat that a change of the message of the day sends at once.
    std::function<uint16_t()> port;

    static std::span<const Route> routes();

private:
    void on_hello(Peer& peer, eng::ByteSpan message);
    void on_ticket(Peer& peer, eng::ByteSpan message);
    void on_pack_request(Peer& peer, eng::ByteSpan message);
    void on_packs_ready(Peer& peer, eng::ByteSpan message);
    void on_account_rev(Peer& peer, eng::ByteSpan message);
    void on_set_motd(Peer& peer, eng::ByteSpan message);

    ServerOptions& options_;
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    JoinGate& join_gate_;
    PackSender& pack_sender_;
    Heartbeat& heartbeat_;
};

}  // namespace brns
