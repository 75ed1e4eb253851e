// What the joined server has said of itself and of the player.
#pragma once

#include <optional>
#include <string>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/JoinMessages.h"

namespace brn {

// A disconnect empties `server_info` and clears `has_profile`; the rest stays until the next server replaces it.
struct JoinedServer {
    std::optional<proto::ServerInfo> server_info;
    uint32_t my_id = 0;  // the player's soldier id in rooms and matches
    std::string server_name;
    std::string motd;
    bool has_profile = false;
    proto::Profile profile;

    bool on_official_server() const { return server_info && server_info->tier == proto::ServerTier::official; }
    bool is_server(uint64_t id) const { return server_info && server_info->server_id == id; }

    void on_profile(proto::Profile received) {
        profile = std::move(received);
        has_profile = true;
    }
};

}  // namespace brn
