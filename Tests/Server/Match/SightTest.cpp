// What each player is told of the enemy: withheld behind walls, given when seen or heard; the recording has it all.
#include <gtest/gtest.h>

#include "Common/Protocol/Recording.h"
#include "Engine/Core/Files.h"
#include "Server/Maps/ServerMap.h"
#include "Tests/Server/MatchRun/MatchRun.h"
#include "Tests/Support/TempFolder.h"

namespace {

namespace proto = brn::proto;
using brn::SnapshotFlags;
using proto::Msg;
using test::MatchRun;
using test::player;
using test::Side;
using test::Vec3;

// On the sample map: a spot in the street, a walled yard 15 m from it, and a corner that the street can see.
constexpr Vec3 street{-830, 5, 0};
constexpr Vec3 yard{-1357, 0, -1407};
constexpr Vec3 corner{-157, 0, -707};

const proto::SoldierSnapshot* entry_of(const proto::Snapshot& snapshot, uint32_t soldier) {
    for (const proto::SoldierSnapshot& entry : snapshot.soldiers) {
        if (entry.soldier == soldier) return &entry;
    }
    return nullptr;
}

// The last snapshot that the viewer was sent, and the other soldier's entry in it.
proto::SoldierSnapshot last_seen(const MatchRun& run, uint32_t viewer, uint32_t soldier) {
    const auto snapshots = run.host.received(viewer, Msg::snapshot, proto::decode_snapshot);
    EXPECT_FALSE(snapshots.empty());
    if (snapshots.empty()) return {};
    const proto::SoldierSnapshot* entry = entry_of(snapshots.back(), soldier);
    EXPECT_NE(entry, nullptr);
    return entry ? *entry : proto::SoldierSnapshot{};
}

bool is_hidden(const proto::SoldierSnapshot& entry) {
    const proto::SoldierSnapshot withheld{
        .soldier = entry.soldier, .flags = SnapshotFlags::alive | SnapshotFlags::hidden, .health = 100};
    return entry.flags == withheld.flags && entry.position == withheld.position &&
           entry.velocity == withheld.velocity && entry.weapon == brn::no_weapon && entry.health == 100;
}

TEST(Sight, AnEnemyBehindAWallIsWithheldUntilHeFiresOrComesIntoView) {
    ASSERT_TRUE(test::crossroad()->opaque.raycast(street + Vec3{0, 160, 0}, yard + Vec3{0, 120, 0}).blocked());
    test::TempFolder folder;
    MatchRun run;
    run.recording_path = folder / "7.replay";
    run.start({player(1, Side::red), player(2, Side::blue), player(3, Side::red), player(4, Side::spectator)});
    run.load_all();
    run.place(1, street);
    run.place(2, yard);
    run.place(3, street + Vec3{0, 0, 200});
    run.run(0.5);

    const proto::SoldierSnapshot withheld = last_seen(run, 1, 2);
    EXPECT_TRUE(is_hidden(withheld));
    // His own and his team mate's entries are the truth.
    EXPECT_EQ(last_seen(run, 1, 3).position, street + Vec3(0, 0, 200));
    EXPECT_EQ(last_seen(run, 1, 1).health, 100);
    // A spectator sees it all.
    EXPECT_EQ(last_seen(run, 4, 2).position, yard);
    EXPECT_FALSE(run.soldier(4).alive);

    // Gunfire gives him away, for a while.
    run.send(2, proto::encode_shoot(run.shot_into_the_air(2, test::weapon_id("ak74"))));
    EXPECT_EQ(run.host.count(1, Msg::shot), 1u);
    run.run(0.1);
    proto::SoldierSnapshot heard = last_seen(run, 1, 2);
    EXPECT_EQ(heard.position, yard);
    EXPECT_EQ(heard.flags & SnapshotFlags::hidden, 0);
    EXPECT_EQ(heard.weapon, test::weapon_id("ak74"));
    run.run(2.3);
    EXPECT_FALSE(is_hidden(last_seen(run, 1, 2)));  // still remembered for a second after the shot is forgotten
    run.run(0.3);
    EXPECT_TRUE(is_hidden(last_seen(run, 1, 2)));

    // Coming round the corner.
    run.place(2, corner);
    run.run(0.1);
    const proto::SoldierSnapshot seen = last_seen(run, 1, 2);
    EXPECT_EQ(seen.position, corner);
    EXPECT_EQ(seen.flags, SnapshotFlags::alive | SnapshotFlags::on_ground);
    EXPECT_EQ(seen.health, 100);

    // Shot dead, he watches with his living team mates.
    run.send(2, proto::encode_shoot(run.shot_at(2, test::weapon_id("ak74"), 1,
                                                {test::on_body(street, brn::HitZone::head)}, brn::HitZone::head)));
    ASSERT_FALSE(run.soldier(1).alive);
    run.place(2, yard);
    run.run(2.6);
    ASSERT_FALSE(run.soldier(1).alive);
    EXPECT_TRUE(is_hidden(last_seen(run, 1, 2)));
    run.place(3, yard + Vec3{300, 0, 0});
    run.run(0.1);
    EXPECT_EQ(last_seen(run, 1, 2).position, yard);

    for (const uint32_t id : {1u, 2u, 3u, 4u}) {
        run.match->leave(id, true);
    }
    run.tick();
    ASSERT_EQ(run.match->phase(), brns::MatchPhase::ending);

    // The recording was never censored: every snapshot that it holds after he settled in the yard has him there.
    run.host.files.finish();
    const auto file = eng::read_file(run.recording_path);
    ASSERT_TRUE(file);
    brn::Recording recording;
    std::string error;
    ASSERT_TRUE(brn::read_recording(*file, recording, error)) << error;
    int in_the_yard = 0;
    for (const brn::RecordedMessage& record : recording.records) {
        proto::Snapshot snapshot;
        if (proto::msg_of(record.bytes) != Msg::snapshot || !proto::decode_snapshot(record.bytes, snapshot)) continue;
        const proto::SoldierSnapshot* entry = entry_of(snapshot, 2);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->flags & SnapshotFlags::hidden, 0);
        if (entry->position == yard) ++in_the_yard;
    }
    EXPECT_GT(in_the_yard, 40);
}

TEST(Sight, WithoutAMapEveryoneIsSeen) {
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    run.place(1, street);
    run.place(2, yard);
    run.run(0.2);
    EXPECT_EQ(last_seen(run, 1, 2).position, yard);
    EXPECT_EQ(run.host.plays_begun, 1);
}

}  // namespace

namespace {

TEST(Sight, ASnapshotOfThirtySoldiersCarriesTheFirstTwentyFourById) {
    MatchRun run;
    std::vector<brns::Entrant> entrants;
    for (uint32_t id = 30; id >= 1; --id) {
        entrants.push_back(player(id, id % 2 == 0 ? Side::red : Side::blue));
    }
    run.start(entrants, false);
    run.load_all();
    run.run(0.1);
    const auto snapshots = run.host.received(30, Msg::snapshot, proto::decode_snapshot);
    ASSERT_FALSE(snapshots.empty());
    ASSERT_EQ(snapshots.back().soldiers.size(), 24u);
    for (uint32_t i = 0; i < 24; ++i) {
        EXPECT_EQ(snapshots.back().soldiers[i].soldier, i + 1);
    }
}

}  // namespace

namespace {

TEST(Sight, GunfireIsHeardWithinThirtyMetresOrWhereTheShooterIsSeen) {
    constexpr Vec3 far_corner{1240, 5, 1240};
    ASSERT_GT(distance(far_corner, yard), 3500.0f);
    ASSERT_TRUE(test::crossroad()->opaque.raycast(far_corner + Vec3{0, 160, 0}, yard + Vec3{0, 120, 0}).blocked());
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue), player(3, Side::red)});
    run.load_all();
    run.place(1, yard);
    run.place(2, far_corner);
    run.place(3, street);
    run.run(0.5);
    run.send(2, proto::encode_shoot(run.shot_into_the_air(2, test::weapon_id("ak74"))));
    EXPECT_EQ(run.host.count(1, Msg::shot), 0u);
    EXPECT_EQ(run.host.count(3, Msg::shot), 1u);  // 24 m away
    EXPECT_EQ(run.host.count(2, Msg::shot), 0u);
}

}  // namespace
