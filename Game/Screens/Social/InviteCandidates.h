// Who may be asked into the player's room: his friends who are on and in no room, then the channel's soldiers who
// stand in the lobby.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brn {

class Session;

struct InviteCandidate {
    std::string name;
    std::string where;  // a friend's, or "Lobby"
    std::string clan;
    uint32_t xp = 0;
    bool is_friend = false;
};

// Friends first, in the service's order, then soldiers by id; nobody twice and nobody already in the room.
std::vector<InviteCandidate> invite_candidates(const Session& session);

}  // namespace brn
