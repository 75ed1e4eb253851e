// A match whose snapshots are left waiting by its tick, put together on another thread and then handed out, sends
// what the same match sends when its tick does it all: every message to every player, with bots fighting on a map
// that hides enemies, through rounds of snapshots and of scores.
#include <gtest/gtest.h>

#include <thread>

#include "Tests/Server/MatchRun/MatchRun.h"

namespace test {
namespace {

RunOptions fight() {
    RunOptions options;
    options.mode = brn::GameMode::team_deathmatch;
    options.map = "crossroad";
    options.bots = 12;
    options.goal = 0;
    options.players = {Side::red, Side::blue, Side::spectator};
    return options;
}

TEST(SnapshotSteps, PutTogetherApartTheyAreWhatTheTickSends) {
    MatchRun whole(fight());
    MatchRun apart(fight());
    apart.match->put_snapshots_together_apart(true);
    int waited = 0;
    for (int tick = 0; tick < 12 * 60; ++tick) {
        whole.tick();
        apart.tick();
        if (!apart.match->snapshots_waiting()) continue;
        ++waited;
        std::thread([&] { apart.match->put_snapshots_together(); }).join();
        apart.match->hand_out_snapshots();
        EXPECT_FALSE(apart.match->snapshots_waiting());
    }
    // Every third or fourth tick of 1/60 s for twelve seconds.
    EXPECT_GE(waited, 12 * 15);
    ASSERT_EQ(apart.host.sent.size(), whole.host.sent.size());
    size_t snapshots = 0;
    size_t scores = 0;
    for (size_t i = 0; i < whole.host.sent.size(); ++i) {
        const SentMessage& expected = whole.host.sent[i];
        const SentMessage& got = apart.host.sent[i];
        ASSERT_EQ(got.peer, expected.peer) << "message " << i;
        ASSERT_EQ(got.reliable, expected.reliable) << "message " << i;
        ASSERT_EQ(got.bytes, expected.bytes) << "message " << i;
        snapshots += brn::proto::msg_of(got.bytes) == brn::proto::Msg::snapshot;
        scores += brn::proto::msg_of(got.bytes) == brn::proto::Msg::scores;
    }
    EXPECT_GE(snapshots, 3u * 12 * 15);
    EXPECT_GE(scores, 3u * 5);
}

}  // namespace
}  // namespace test
