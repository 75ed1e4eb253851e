// The lobby's channels and who is in them: the channel list, entering and leaving, and the lobby messages that keep
// a channel's players up to date.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Rules/GamesConfig.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerOptions.h"
#include "Server/Lobby/Channels.h"

namespace brns {

class Lobby {
public:
    Lobby(const ServerOptions& options, Outbox& outbox, Peers& peers);

    void load_channels() { channels.load(options_.channels_file, options_.slots); }

    // 'D' for what this peer may see, then the game types.
    void send_channels(Peer& peer);
    void enter_channel(Peer& peer, uint8_t number);
    void leave_channel(Peer& peer);

    brn::proto::PlayerEntry player_entry(const Peer& peer) const;
    void send_player_info(const Peer& peer);
    void send_channel_state(const Peer& viewer);

    // For presence: where the player is.
    std::string where_text(const Peer& peer) const;
    uint32_t players_in(uint8_t channel) const;

    Channels channels;
    brn::GamesConfig games;

private:
    // Whether `viewer` sees `player` in the channel: a block hides him, except from staff.
    static bool sees(const Peer& viewer, const Peer& player);

    const ServerOptions& options_;
    Outbox& outbox_;
    Peers& peers_;
};

}  // namespace brns
