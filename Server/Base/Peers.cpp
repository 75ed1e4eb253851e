#include "Server/Base/Peers.h"

#include <algorithm>

namespace brns {

namespace {

// How far past its end the index grows for a new id; one further is only in the table.
constexpr uint32_t longest_index_step = 1024;

}  // namespace

Peer* Peers::find_peer(uint32_t id) {
    if (id >= first_id_ && id - first_id_ < by_id_.size()) return by_id_[id - first_id_];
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
    if (Peer* known = find_peer(id)) return *known;
    Peer& peer = peers_[id];
    peer.id = id;
    peer.connected_at = now;
    peer.address = address;
    index(peer);
    return peer;
}

void Peers::index(Peer& peer) {
    const uint32_t id = peer.id;
    if (by_id_.empty()) {
        first_id_ = id;
        by_id_.push_back(&peer);
        return;
    }
    if (id < first_id_ || id - first_id_ >= by_id_.size() + longest_index_step) return;
    // The places between the old end and the new id take in whoever was there outside the index.
    for (auto place = static_cast<uint32_t>(first_id_ + by_id_.size()); place < id; ++place) {
        const auto found = peers_.find(place);
        by_id_.push_back(found == peers_.end() ? nullptr : &found->second);
    }
    if (id - first_id_ == by_id_.size()) by_id_.push_back(nullptr);
    by_id_[id - first_id_] = &peer;
}

void Peers::erase(uint32_t id) {
    if (id >= first_id_ && id - first_id_ < by_id_.size()) {
        by_id_[id - first_id_] = nullptr;
        const auto held = std::find_if(by_id_.begin(), by_id_.end(), [](const Peer* peer) { return peer != nullptr; });
        first_id_ += static_cast<uint32_t>(held - by_id_.begin());
        by_id_.erase(by_id_.begin(), held);
    }
    peers_.erase(id);
}

void Peers::clear() {
    peers_.clear();
    by_id_.clear();
}

uint32_t Peers::players() const {
    uint32_t count = 0;
    for (const auto& [id, peer] : peers_)
        count += peer.in_lobby() ? 1 : 0;
    return count;
}

}  // namespace brns
