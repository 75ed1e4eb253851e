// What players do with rooms: make, join, quick join, leave, change sides, get ready, change the settings, remove a
// member and start the match. The dispatch routes these messages here, from its one table of the state and right
// that each needs; this desk only says which of its handlers takes which message.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/RoomSettings.h"
#include "Engine/Core/Bytes.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServerOptions.h"

namespace brns {

class Lobby;
struct Room;

class RoomDesk {
public:
    using Handler = void (RoomDesk::*)(Peer& peer, eng::ByteSpan message);
    struct Route {
        brn::proto::Msg id;
        Handler handle;
    };

    RoomDesk(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby);

    static std::span<const Route> routes();
    // False when the message is none of the desk's.
    bool handle(brn::proto::Msg id, Peer& peer, eng::ByteSpan message);

    // Chooses the map and starts the room's match; the reason to tell the host when no map can be played, else empty.
    std::function<std::string(Room& room)> start_match;

private:
    void on_create_room(Peer& peer, eng::ByteSpan message);
    void on_join_room(Peer& peer, eng::ByteSpan message);
    void on_quick_join(Peer& peer, eng::ByteSpan message);
    void on_leave_room(Peer& peer, eng::ByteSpan message);
    void on_change_team(Peer& peer, eng::ByteSpan message);
    void on_ready(Peer& peer, eng::ByteSpan message);
    void on_room_update(Peer& peer, eng::ByteSpan message);
    void on_room_kick(Peer& peer, eng::ByteSpan message);
    void on_start_match(Peer& peer, eng::ByteSpan message);
    // A member of a room whose match runs, who has left that match, goes back into it as one joining mid-game.
    void rejoin_match(Peer& peer, Room& room);

    // Why the room's match cannot start, or empty.
    std::string start_refusal(const Room& room) const;
    // Room settings as this channel and this server allow them; false, after telling the player, when they do not.
    bool settle_new_room(Peer& peer, brn::proto::RoomSettings& settings);

    const ServerOptions& options_;
    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    Lobby& lobby_;
};

}  // namespace brns
