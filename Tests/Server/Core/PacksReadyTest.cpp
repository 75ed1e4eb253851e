// A joining player enters the lobby only with the very set of packs that this server serves.
#include <gtest/gtest.h>

#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

class PacksReady : public MembersWithClient {
protected:
    // Sends "my packs are ready" with that manifest name from an admitted peer; answers whether he reached the lobby.
    bool ready_with(const std::string& manifest) {
        Peer& peer = members.peers.find_or_add(connection, 0);
        eng::json::Value profile;
        profile["id"] = 5;
        profile["code_name"] = "Ann";
        peer.account = members.accounts.apply_profile(profile);
        peer.state = PeerState::admitted;
        members.dispatch.dispatch(connection, brn::proto::encode_packs_ready({manifest}));
        members.outbox.flush();
        const Peer* after = members.peers.find_peer(connection);
        return after && after->state == PeerState::in_lobby;
    }
};

TEST_F(PacksReady, AnotherSetOfPacksIsSentAway) {
    members.packs.manifest_name = std::string(64, 'a');
    const std::string others[] = {
        std::string(64, 'b'), "", std::string(63, 'a'),
        std::string(64, 'A'),  // the name is lower-case hex, compared byte for byte
    };
    for (const std::string& manifest : others) {
        EXPECT_FALSE(ready_with(manifest)) << manifest;
        EXPECT_EQ(members.host.peer_count(), 0u) << manifest;
        EXPECT_EQ(client.refusal(), "Your game mounted another set of packs than this server's.");
        ASSERT_TRUE(client.connect(members.host.port()));
    }
}

TEST_F(PacksReady, TheServersOwnSetLetsHimIn) {
    for (const std::string& manifest : {std::string(64, 'a'), std::string()}) {
        members.packs.manifest_name = manifest;  // a server without packs has no manifest name
        ASSERT_TRUE(ready_with(manifest)) << manifest;
        EXPECT_TRUE(client.wait_for(brn::proto::Msg::welcome)) << manifest;
        members.peers.find_peer(connection)->state = PeerState::admitted;
    }
}

}  // namespace
}  // namespace brns
