// A peer that has not reached the lobby five minutes after connecting is dropped.
#include <gtest/gtest.h>

#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {
namespace {

class JoinTimeout : public MembersWithClient {
protected:
    // The join gate's look at that time, and the end of its tick.
    void drop_slow_joiners_at(double now) {
        members.clock.now = now;
        members.join_gate.drop_slow_joiners();
        members.outbox.flush();
    }

    // A pack of 1,000 bytes that the server hands out.
    const ServedPack& serve_a_pack() {
        ServedPack& served = members.packs.packs.emplace_back();
        served.sha256 = std::string(64, 'a');
        served.bytes = eng::Bytes(1000, 7);
        served.size = 1000;
        return served;
    }

    // A peer whose ticket was taken and who is still to say that his packs are ready.
    void admit() { members.peers.find_or_add(connection, 0).state = PeerState::admitted; }

    // The peer is gone, and the last his client heard is why.
    void expect_dropped_as_too_slow() {
        EXPECT_EQ(members.host.peer_count(), 0u);
        EXPECT_EQ(client.refusal(), "Joining took too long.");
    }

    // Whatever the look sent has arrived, and the client is still connected.
    void expect_still_connected() {
        for (int round = 0; round < 50; ++round)
            client.pump();
        EXPECT_FALSE(client.closed());
    }
};

TEST_F(JoinTimeout, DropsAPeerThatHasNotJoinedInFiveMinutes) {
    members.peers.find_or_add(connection, 0).state = PeerState::greeted;
    drop_slow_joiners_at(299);
    expect_still_connected();

    drop_slow_joiners_at(301);
    expect_dropped_as_too_slow();
}

// The time-out is looked at every tick: a peer just past it is dropped in that tick, before a late packs_ready
// could let him in, even where the last walk of the peers came a moment before.
TEST_F(JoinTimeout, DropsAPeerOnTheTickHisTimeRunsOut) {
    constexpr double tick = 1.0 / 120;
    admit();
    drop_slow_joiners_at(299.9);
    drop_slow_joiners_at(300 - tick / 2);
    expect_still_connected();

    drop_slow_joiners_at(300 + tick / 2);
    expect_dropped_as_too_slow();
}

// Spared while the download lasts, but only while it lasts: one given up past his time ends the wait in that tick.
TEST_F(JoinTimeout, DropsAPeerOnTheTickHisDownloadEndsPastHisTime) {
    admit();
    const ServedPack& served = serve_a_pack();
    members.pack_sender.on_pack_request(connection, {served.sha256}, 0);
    drop_slow_joiners_at(400);
    expect_still_connected();

    members.pack_sender.on_pack_request(connection, {.pack = served.sha256, .cancel = true}, 400.5);
    drop_slow_joiners_at(400.5 + 1.0 / 120);
    expect_dropped_as_too_slow();
}

// A pack that ends late must leave him the time to ask for the next one and to mount them.
TEST_F(JoinTimeout, CountsFromThePeersLastPackChunk) {
    admit();
    const ServedPack& served = serve_a_pack();
    members.pack_sender.on_pack_request(connection, {served.sha256}, 250);
    members.pack_sender.send_pack_chunks(250);
    ASSERT_FALSE(members.pack_sender.downloading(connection));

    drop_slow_joiners_at(540);
    EXPECT_EQ(members.host.peer_count(), 1u);
    drop_slow_joiners_at(551);
    EXPECT_EQ(members.host.peer_count(), 0u);
}

TEST_F(JoinTimeout, SparesAPeerInTheLobby) {
    Peer& peer = members.peers.find_or_add(connection, 0);
    eng::json::Value profile;
    profile["id"] = 5;
    peer.account = members.accounts.apply_profile(profile);
    peer.state = PeerState::in_lobby;
    drop_slow_joiners_at(10000);
    expect_still_connected();
}

}  // namespace
}  // namespace brns
