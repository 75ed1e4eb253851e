#include "Server/Base/Peers.h"

namespace brns {

Peer* Peers::find_peer(uint32_t id) {
    const auto found = peers_.find(id);
    return found == peers_.end() ? nullptr : &found->second;
}

Peer* Peers::find_peer_of_account(const Account* account) {
    if (!account) return nullptr;
    for (auto& [id, peer] : peers_) {
        if (peer.account == account) return &peer;
    }
    return nullptr;
}

Peer& Peers::find_or_add(uint32_t id, double now, uint32_t address) {
    auto [place, added] = peers_.try_emplace(id);
    if (added) {
        place->second.id = id;
        place->second.connected_at = now;
        place->second.address = address;
    }
    return place->second;
}

uint32_t Peers::players() const {
    uint32_t count = 0;
    for (const auto& [id, peer] : peers_)
        count += peer.in_lobby() ? 1 : 0;
    return count;
}

}  // namespace brns
