// The peers' lookup by id against a plain set, through ids in the host's order, stale ones and far ones.
#include "Server/Base/Peers.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace brns {
namespace {

TEST(PeersTest, FindsExactlyThoseThatAreThereWhateverOrderIdsComeAndGoIn) {
    Peers peers;
    std::set<uint32_t> there;
    std::mt19937 random(11);
    uint32_t next = 1;
    for (int step = 0; step < 20'000; ++step) {
        const unsigned roll = random() % 100;
        uint32_t id = 0;
        if (roll < 55) {
            id = next++;  // a new connection
        } else if (roll < 60) {
            id = 1 + random() % next;  // a message that raced its peer's leaving
        } else if (roll < 65) {
            id = next + 2000 + random() % 5000;  // far past the others
        } else if (!there.empty()) {
            auto gone = there.begin();
            std::advance(gone, random() % there.size());
            id = *gone;
            peers.erase(id);
            there.erase(gone);
            continue;
        }
        if (id == 0) continue;
        Peer& peer = peers.find_or_add(id, step);
        ASSERT_EQ(peer.id, id);
        there.insert(id);
        for (int probes = 0; probes < 4; ++probes) {
            const uint32_t probe = 1 + random() % (next + 8000);
            const Peer* found = peers.find_peer(probe);
            ASSERT_EQ(found != nullptr, there.count(probe) == 1) << "id " << probe << " at step " << step;
            if (found) {
                ASSERT_EQ(found->id, probe);
            }
        }
    }
    ASSERT_EQ(peers.size(), there.size());
    for (const uint32_t id : there) {
        ASSERT_NE(peers.find_peer(id), nullptr) << id;
    }
    peers.clear();
    EXPECT_EQ(peers.find_peer(*there.begin()), nullptr);
}

}  // namespace
}  // namespace brns
