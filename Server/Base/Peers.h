// The connected peers by connection id, and the lookups that the whole server makes of them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Server/Base/Peer.h"

namespace brns {

class Peers {
public:
    using Map = std::unordered_map<uint32_t, Peer>;

    Peer* find_peer(uint32_t id);
    Peer* find_peer_of_account(const Account* account);
    // Made in state 0 when it is not there yet.
    Peer& find_or_add(uint32_t id, double now, uint32_t address = 0);
    void erase(uint32_t id);
    void clear();

    // Who counts as a player of this server: lobby peers with an account.
    uint32_t players() const;
    size_t size() const { return peers_.size(); }

    Map::iterator begin() { return peers_.begin(); }
    Map::iterator end() { return peers_.end(); }
    Map::const_iterator begin() const { return peers_.begin(); }
    Map::const_iterator end() const { return peers_.end(); }

private:
    void index(Peer& peer);

    Map peers_;
    // Every message looks its peer up. The host gives ids in order, so they index one array from the oldest still
    // here; whoever is there with an id in its span is in it, and one outside it is found in the table.
    std::vector<Peer*> by_id_;
    uint32_t first_id_ = 0;
};

}  // namespace brns
