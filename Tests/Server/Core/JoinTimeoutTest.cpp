// A peer that has not reached the lobby five minutes after connecting is dropped.
#include <gtest/gtest.h>

#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

class JoinTimeout : public MembersWithClient {};

TEST_F(JoinTimeout, DropsAPeerThatHasNotJoinedInFiveMinutes) {
    members.peers.find_or_add(connection, 0).state = PeerState::greeted;
    members.clock.now = 299;
    members.join_gate.drop_slow_joiners();
    members.outbox.flush();
    for (int round = 0; round < 50; ++round)
        client.pump();
    EXPECT_FALSE(client.closed());

    members.clock.now = 301;
    members.join_gate.drop_slow_joiners();
    members.outbox.flush();
    EXPECT_EQ(members.host.peer_count(), 0u);
    EXPECT_EQ(client.refusal(), "Joining took too long.");
}

// A pack that ends late must leave him the time to ask for the next one and to mount them.
TEST_F(JoinTimeout, CountsFromThePeersLastPackChunk) {
    members.peers.find_or_add(connection, 0).state = PeerState::admitted;
    ServedPack& served = members.packs.packs.emplace_back();
    served.sha256 = std::string(64, 'a');
    served.bytes = eng::Bytes(1000, 7);
    served.size = 1000;
    members.pack_sender.on_pack_request(connection, {served.sha256}, 250);
    members.pack_sender.send_pack_chunks(250);
    ASSERT_FALSE(members.pack_sender.downloading(connection));

    members.clock.now = 540;
    members.join_gate.drop_slow_joiners();
    members.outbox.flush();
    EXPECT_EQ(members.host.peer_count(), 1u);
    members.clock.now = 551;
    members.join_gate.drop_slow_joiners();
    members.outbox.flush();
    EXPECT_EQ(members.host.peer_count(), 0u);
}

TEST_F(JoinTimeout, SparesAPeerInTheLobby) {
    Peer& peer = members.peers.find_or_add(connection, 0);
    eng::json::Value profile;
    profile["id"] = 5;
    peer.account = members.accounts.apply_profile(profile);
    peer.state = PeerState::in_lobby;
    members.clock.now = 10000;
    members.join_gate.drop_slow_joiners();
    members.outbox.flush();
    for (int round = 0; round < 50; ++round)
        client.pump();
    EXPECT_FALSE(client.closed());
}

}  // namespace
}  // namespace brns
