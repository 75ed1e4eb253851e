// Damage by zone, distance and armour; spawn protection; kills, their flags and scores; grenades.
#include <gtest/gtest.h>

#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

namespace proto = brn::proto;
using brn::HitZone;
using brn::KillFlags;
using proto::Msg;
using test::MatchRun;
using test::on_body;
using test::player;
using test::Side;
using test::Vec3;

// A red shooter at the origin looking along +z, and the blue soldiers that he is to shoot, with no map in the way.
struct Range {
    // Loading has to come before placing, since load_all is what brings the match into play. The
    // shooter is soldier 1, so the targets need other ids.
    explicit Range(std::vector<brns::Entrant> targets, bool with_map = false) {
        std::vector<brns::Entrant> all{player(1, Side::red)};
        all.insert(all.end(), targets.begin(), targets.end());
        run.start(all, with_map);
        run.load_all();
        run.place(1, {0, 0, 0});
    }

    void place(uint32_t target, const Vec3& feet) {
        run.place(target, feet);
        // The feet are kept here because shoot aims from this map, not from the match. A soldier
        // moved through run.place alone would be shot at where the map last had him, or at the
        // origin if it has no entry.
        positions[target] = feet;
    }

    void shoot(uint32_t target, const char* weapon = "ak74", HitZone zone = HitZone::chest, uint32_t shooter = 1) {
        run.send(shooter, proto::encode_shoot(run.shot_at(shooter, test::weapon_id(weapon), target,
                                                          {on_body(positions[target], zone)}, zone)));
    }

    // What the shooter was sent, counted from a position in the host's log of sent messages; 0
    // takes in the whole match.
    std::vector<proto::Damage> damage(size_t from = 0) const {
        return run.host.received(1, Msg::damage, proto::decode_damage, from);
    }
    std::vector<proto::Kill> kills(size_t from = 0) const {
        return run.host.received(1, Msg::kill, proto::decode_kill, from);
    }

    MatchRun run;
    std::map<uint32_t, Vec3> positions;
};

TEST(Damage, AHitDealsTheWeaponsDamageForItsZoneAndDistanceLessArmour) {
    struct Case {
        HitZone zone;
        float distance;
        uint8_t force;
        int expected;
    };
    // The rifle deals 36, four times that to the head and three quarters to the legs; beyond 30 m it falls off to
    // 70 % at 90 m. Force 1 turns 2 % of what strikes the upper body.
    const Case cases[] = {
        {HitZone::chest, 1000, 0, 36}, {HitZone::stomach, 1000, 0, 36}, {HitZone::arm, 1000, 0, 32},
        {HitZone::leg, 1000, 0, 27},   {HitZone::head, 1000, 0, 144},   {HitZone::chest, 6000, 0, 31},
        {HitZone::chest, 9000, 0, 25}, {HitZone::chest, 1000, 1, 35},   {HitZone::leg, 1000, 1, 27},
        {HitZone::head, 1000, 1, 141},
    };
    // Worked from the 36 base: 60 m is half way down the falloff, so 85 % gives 30.6, rounded to
    // 31. At 90 m, 70 % gives 25.2, so 25. Force 1 leaves 98 %: 35.28 becomes 35 on the chest and
    // 141.12 becomes 141 on the head, while the leg keeps its 27.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << static_cast<int>(c.zone) << " at " << c.distance << " force "
                                        << int{c.force});
        brns::Entrant target = player(2, Side::blue);
        target.force = c.force;
        // A new match for each case, so that the target starts at full health and no earlier shot
        // counts.
        Range range({target});
        range.place(2, {0, 0, c.distance});
        // Just past the two seconds in which others cannot hurt a newly spawned soldier.
        range.run.run(2.1);
        range.shoot(2, "ak74", c.zone);

        const auto damage = range.damage();
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage[0].damage, c.expected);
        EXPECT_EQ(damage[0].zone, c.zone);
        // Health stops at zero: a head shot of 144 leaves 0, not -44.
        EXPECT_EQ(damage[0].health, std::max(0, 100 - c.expected));
        EXPECT_EQ(range.run.soldier(2).health, std::max(0, 100 - c.expected));
        const auto kills = range.kills();
        // Of these cases only the two head shots reach 100, so a kill here must carry the head
        // shot flag and no other.
        ASSERT_EQ(kills.size(), c.expected >= 100 ? 1u : 0u);
        if (!kills.empty()) {
            EXPECT_EQ(kills[0].flags, KillFlags::head_shot);
        }
    }
}

TEST(Damage, ASoldierCannotBeHurtByOthersForTwoSecondsAfterHisSpawn) {
    Range range({player(2, Side::blue)});
    range.place(2, {0, 0, 1000});
    range.run.run(1.9);
    range.shoot(2);
    EXPECT_TRUE(range.damage().empty());
    // The two waits add up to 2.05 s, so the shots fall on either side of the two second limit.
    range.run.run(0.15);
    range.shoot(2);
    // Counted from the start of the match, so the early shot must not have dealt its damage late
    // either.
    EXPECT_EQ(range.damage().size(), 1u);
}

TEST(Damage, QuickKillsCarryTheirFlagsAndScoresAndHelpersGetAssists) {
    Range range({player(2, Side::blue), player(3, Side::blue), player(4, Side::blue), player(5, Side::red)});
    range.run.place(5, {200, 0, 0});
    // Set by hand because run.place does not fill the map that shoot reads.
    range.positions[5] = {200, 0, 0};
    for (const uint32_t id : {2u, 3u, 4u}) {
        // Soldiers 2, 3 and 4 stand at x -400, -100 and 200, all nearer than 30 m to both
        // shooters, so no damage is lost to distance.
        range.place(id, {-400 + 300.0f * static_cast<float>(id - 2), 0, 1500});
    }
    range.run.run(2.1);
    // The other red soldier hurts the last two with his pistol: twice (56) and once (28).
    range.shoot(4, "glock23", HitZone::chest, 5);
    range.run.run(0.2);
    range.shoot(4, "glock23", HitZone::chest, 5);
    range.shoot(3, "glock23", HitZone::chest, 5);

    const size_t before = range.run.host.sent.size();
    for (const uint32_t id : {2u, 3u, 4u}) {
        // At 36 a hit the unhurt soldier 2 needs three shots. Soldier 3, left with 72, and soldier
        // 4, left with 44, need two each.
        for (int shot = 0; shot < 3 && range.run.soldier(id).alive; ++shot) {
            range.shoot(id);
            range.run.run(0.1);
        }
        // The kills come 2.0 s apart: 0.1 after the fatal shot, 1.8 here and 0.1 between the next
        // soldier's two shots. The streak has to outlast that gap.
        range.run.run(1.8);
    }

    const auto kills = range.kills(before);
    ASSERT_EQ(kills.size(), 3u);
    EXPECT_EQ(kills[0].flags, 0);
    EXPECT_EQ(kills[1].flags, KillFlags::double_kill);
    EXPECT_EQ(kills[2].flags, KillFlags::multi_kill);
    const brns::Soldier& killer = range.run.soldier(1);
    EXPECT_EQ(killer.kills, 3);
    // The first kill earns 2 points, and each that follows quickly earns one more than the last.
    EXPECT_EQ(killer.score, 2 + 3 + 4);
    EXPECT_EQ(killer.multi_kills, 2);
    // He wounded two of the dead, for 56 and for 28, yet gets one assist, so a wound alone does
    // not earn it.
    EXPECT_EQ(range.run.soldier(5).assists, 1);
    EXPECT_EQ(range.run.soldier(2).deaths, 1);

    // Every kill sends the scores at once.
    const auto scores = range.run.host.received(2, Msg::scores, proto::decode_scores, before);
    ASSERT_GE(scores.size(), 3u);
    EXPECT_EQ(scores.back().rows[0].soldier, 1u);
    EXPECT_EQ(scores.back().rows[0].kills, 3);
    EXPECT_EQ(scores.back().rows[0].points, 9);
    EXPECT_EQ(scores.back().rows[4].assists, 1);
}

TEST(Damage, AGrenadeHurtsFriendAndFoeButSparesThoseWhoPreventTeamKills) {
    brns::Entrant sheltered = player(3, Side::red);
    sheltered.boosts = {brn::ItemType::prevent_team_kill};
    Range range({player(2, Side::red), sheltered, player(4, Side::blue)});
    const Vec3 burst{0, 0, 1500};
    // Half the blast radius away, so each takes half the grenade's 120.
    range.place(2, burst + Vec3{225, 0, 0});
    range.place(3, burst + Vec3{-225, 0, 0});
    range.place(4, burst + Vec3{0, 0, 225});
    range.run.run(2.1);

    const uint16_t grenade = test::weapon_id("m67");
    // Throws, waits, then reports the burst twice. One throw may burst only once, so the second
    // report must add nothing.
    const auto burst_after = [&](double seconds) {
        range.run.send(1, proto::encode_throw({grenade, range.run.eye_of(1), {0, 300, 600}}));
        range.run.run(seconds);
        range.run.send(1, proto::encode_shoot({.weapon = grenade, .origin = range.run.eye_of(1), .end = burst}));
        range.run.send(1, proto::encode_shoot({.weapon = grenade, .origin = range.run.eye_of(1), .end = burst}));
    };
    // Too soon after the throw to be a real one: it bursts nowhere, and its entry is spent.
    burst_after(0.2);
    EXPECT_TRUE(range.damage().empty());
    // The others are told of the throw, but the thrower is not sent his own.
    EXPECT_EQ(range.run.host.count(2, Msg::thrown), 1u);
    EXPECT_EQ(range.run.host.count(1, Msg::thrown), 0u);

    range.run.run(1);  // before which his hand cannot throw again
    burst_after(1);
    const auto damage = range.damage();
    // One blow each for the friend and the foe over both throws; the sheltered friend at the same
    // distance takes none.
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_EQ(damage[0].victim, 2u);
    EXPECT_EQ(damage[0].damage, 60);
    EXPECT_EQ(damage[1].victim, 4u);
    EXPECT_EQ(damage[1].damage, 60);
    EXPECT_EQ(range.run.soldier(3).health, 100);
}

}  // namespace

namespace {

TEST(Damage, ALandingFromHighUpHurtsUnlessHeJustSpawnedOrClimbed) {
    struct Case {
        const char* name;
        double after_spawn;
        uint16_t flags_in_the_air;
        bool hurt;
    };
    const Case cases[] = {
        {"a fall", 1.5, 0, true},
        {"just spawned", 0.5, 0, false},
        {"on a ladder", 1.5, brn::SnapshotFlags::on_ladder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Range range({player(2, Side::blue)});
        range.run.run(c.after_spawn - range.run.tick_seconds);
        // He rises before he falls, so the height must be taken from the peak: (600 - 420) x 0.22
        // = 39.6, rounded to 40. From the last height, 450, it would be only 6.6.
        for (const float y : {300.0f, 600.0f, 450.0f}) {
            range.run.send(2, proto::encode_soldier_state({.position = {0, y, 1000}, .flags = c.flags_in_the_air}));
            range.run.tick();
        }
        // This reports him on the ground at height 0, which ends the fall. The damage is expected
        // at once, without another tick.
        range.run.place(2, {0, 0, 1000});
        const auto damage = range.run.host.received(2, Msg::damage, proto::decode_damage);
        ASSERT_EQ(damage.size(), c.hurt ? 1u : 0u);
        if (c.hurt) {
            EXPECT_EQ(damage[0].damage, 40);  // 0.22 a centimetre beyond the first 420
            EXPECT_EQ(damage[0].zone, HitZone::leg);
            // A fall counts as his own doing, and the protection from others does not cover it:
            // this one hurts about 1.5 s after the spawn.
            EXPECT_EQ(damage[0].attacker, 2u);
        }
    }
}

}  // namespace
