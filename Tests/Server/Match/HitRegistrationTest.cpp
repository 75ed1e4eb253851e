// Hit claims judged where the shooter saw his target: honest ones under lag land, forged ones do not, and nothing
// that a client sends can break the match.
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Penetration.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/History.h"
#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

namespace proto = brn::proto;
using brn::HitZone;
using proto::Msg;
using test::MatchRun;
using test::on_body;
using test::player;
using test::Side;
using test::Vec3;

// In the sample map's street: the shooter, a stretch along which the target strafes in the open at 10 m, and a
// walled yard.
constexpr Vec3 street{-830, 5, 0};
constexpr Vec3 strafe_from{-157, 0, -650};
constexpr Vec3 strafe_to{343, 0, -650};
constexpr Vec3 yard{-1357, 0, -1407};

// A red shooter in the street and a blue target, after the spawn protection.
struct Duel {
    explicit Duel(const Vec3& target_at, const char* primary = "ak74") {
        brns::Entrant shooter = player(1, Side::red);
        shooter.loadout[0] = test::weapon_id(primary);
        run.start({shooter, player(2, Side::blue)});
        run.load_all();
        run.place(1, street);
        place_target(target_at);
        run.run(2.1);
    }

    void place_target(const Vec3& at) {
        target = at;
        run.place(2, at);
    }

    void shoot(const proto::Shoot& shoot) { run.send(1, proto::encode_shoot(shoot)); }
    proto::Shoot at_target(const char* weapon = "ak74", HitZone zone = HitZone::chest) const {
        return run.shot_at(1, test::weapon_id(weapon), 2, {on_body(target, zone)}, zone);
    }

    std::vector<proto::Damage> damage(size_t from = 0) const {
        return run.host.received(2, Msg::damage, proto::decode_damage, from);
    }
    const brns::ShotRecord& record() const { return run.soldier(1).record; }

    MatchRun run;
    Vec3 target;
};

// The shooter's client: it gets each snapshot some time after the server sent it, draws the others 50 ms behind the
// newest, and its shot takes as long again to reach the server.
class LaggedClient {
public:
    static constexpr double drawn_behind_seconds = 0.05;

    LaggedClient(uint32_t peer, double one_way_seconds) : peer_(peer), one_way_seconds_(one_way_seconds) {}

    // Call after each tick.
    void take(const MatchRun& run) {
        for (; next_ < run.host.sent.size(); ++next_) {
            const test::SentMessage& message = run.host.sent[next_];
            proto::Snapshot snapshot;
            if (message.peer != peer_ || !proto::decode_snapshot(message.bytes, snapshot)) continue;
            snapshots_.push_back({run.now, snapshot});
        }
    }

    // The claim that a shot arriving now makes on the target, as the client drew him when it fired.
    std::optional<proto::HitClaim> claim_on(uint32_t target, double now, HitZone zone) const {
        const double drawn_at = now - 2 * one_way_seconds_ - drawn_behind_seconds;  // in the server's times
        for (size_t i = 0; i + 1 < snapshots_.size(); ++i) {
            const auto& [from_time, from] = snapshots_[i];
            const auto& [to_time, to] = snapshots_[i + 1];
            if (from_time > drawn_at || to_time < drawn_at) continue;
            const auto share = static_cast<float>((drawn_at - from_time) / (to_time - from_time));
            const Vec3 feet = lerp(entry(from, target).position, entry(to, target).position, share);
            return proto::HitClaim{
                .soldier = target,
                .zone = zone,
                .point = on_body(feet, zone),
                .tick = from.tick,
                .tick_span = static_cast<uint16_t>(to.tick - from.tick),
                .blend = static_cast<uint16_t>(std::lround(share * 65535)),
            };
        }
        return std::nullopt;
    }

private:
    static const proto::SoldierSnapshot& entry(const proto::Snapshot& snapshot, uint32_t soldier) {
        return *std::ranges::find(snapshot.soldiers, soldier, &proto::SoldierSnapshot::soldier);
    }

    uint32_t peer_;
    double one_way_seconds_;
    size_t next_ = 0;
    std::vector<std::pair<double, proto::Snapshot>> snapshots_;
};

TEST(HitRegistration, HonestHitsOnAStrafingTargetLandAtTheLagOfADistantPlayer) {
    // 75 ms each way, and 150, as from the far side of an ocean.
    for (const double one_way : {0.075, 0.15}) {
        SCOPED_TRACE(one_way);
        Duel duel(strafe_from);
        LaggedClient client(1, one_way);
        const Vec3 velocity = normalize(strafe_to - strafe_from) * 300;
        const double strafe_began = duel.run.now;
        const uint16_t pistol = test::weapon_id("glock23");
        const size_t before = duel.run.host.sent.size();

        int fired = 0;
        std::optional<proto::HitClaim> last_claim;
        for (int step = 1; step <= 90; ++step) {
            const auto seconds = static_cast<float>(duel.run.now - strafe_began);
            duel.run.send(2, proto::encode_soldier_state({.position = strafe_from + velocity * seconds,
                                                          .velocity = velocity,
                                                          .flags = brn::SnapshotFlags::on_ground}));
            duel.run.tick();
            client.take(duel.run);
            if (step % 24 != 0) continue;
            last_claim = client.claim_on(2, duel.run.now, HitZone::chest);
            ASSERT_TRUE(last_claim);
            proto::Shoot shoot{.weapon = pistol, .origin = duel.run.eye_of(1), .end = last_claim->point};
            shoot.direction = normalize(last_claim->point - shoot.origin);
            shoot.claims = {*last_claim};
            duel.shoot(shoot);
            ++fired;
        }

        ASSERT_EQ(fired, 3);
        const auto damage = duel.damage(before);
        ASSERT_EQ(damage.size(), 3u);
        for (const proto::Damage& hit : damage) {
            EXPECT_EQ(hit.damage, 28);
            EXPECT_EQ(hit.zone, HitZone::chest);
        }
        EXPECT_EQ(duel.record().hits_checked, 3u);
        EXPECT_EQ(duel.record().hits_refused, 0u);
        EXPECT_EQ(duel.record().zone_mismatches, 0u);
        EXPECT_GT(duel.record().rewind_max, 2 * one_way);
        EXPECT_LT(duel.record().rewind_max, 2 * one_way + 0.15);

        // The same point judged where he stands now misses him: it is the rewind that lets the honest shots land.
        last_claim->tick = 0;
        proto::Shoot unwound{.weapon = pistol, .origin = duel.run.eye_of(1), .end = last_claim->point};
        unwound.direction = normalize(last_claim->point - unwound.origin);
        unwound.claims = {*last_claim};
        duel.run.run(0.2);
        duel.shoot(unwound);
        EXPECT_EQ(duel.record().hits_refused, 1u);
        EXPECT_EQ(duel.damage(before).size(), 3u);
    }
}

TEST(HitRegistration, ForgedClaimsDealNothingAndAreCounted) {
    struct Case {
        const char* name;
        Vec3 target_at;
        Vec3 claimed_offset;  // from his chest
        Vec3 aim_offset;      // from the claimed point
        uint32_t refused;
        uint32_t walled;
    };
    ASSERT_EQ(test::crossroad()->solid.wall_thickness(street + Vec3{0, 160, 0}, on_body(yard), 60), eng::too_thick);
    const Case cases[] = {
        {"through the yard's walls", yard, {}, {}, 0, 1},
        {"where he never was", strafe_from, {150, 0, 0}, {}, 1, 0},
        {"above his head", strafe_from, {0, 80, 0}, {}, 1, 0},
        {"with the gun pointed elsewhere", strafe_from, {}, {0, 0, 2000}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel duel(c.target_at);
        proto::Shoot shoot = duel.at_target();
        shoot.claims[0].point += c.claimed_offset;
        shoot.direction = normalize(shoot.claims[0].point + c.aim_offset - shoot.origin);
        duel.shoot(shoot);
        EXPECT_TRUE(duel.damage().empty());
        EXPECT_EQ(duel.record().hits_refused, c.refused);
        EXPECT_EQ(duel.record().walled_hits, c.walled);
        EXPECT_EQ(duel.record().hits, 0u);
        EXPECT_EQ(duel.run.soldier(2).health, 100);
    }
}

TEST(HitRegistration, AShotLandsNoMoreClaimsThanItsGunHasPellets) {
    Duel duel(strafe_from, "spas12");
    proto::Shoot pistol = duel.at_target("glock23");
    pistol.claims.resize(16, pistol.claims[0]);
    duel.shoot(pistol);
    ASSERT_EQ(duel.damage().size(), 1u);
    EXPECT_EQ(duel.damage()[0].damage, 28);
    EXPECT_EQ(duel.record().walled_hits, 1u);
    EXPECT_EQ(duel.record().hits_checked, 1u);

    // A shotgun's pellets on one soldier make one blow; a ninth claim is one too many.
    duel.run.run(1);
    const size_t before = duel.run.host.sent.size();
    proto::Shoot one_pellet = duel.at_target("spas12");
    duel.shoot(one_pellet);
    duel.run.run(1);
    proto::Shoot nine_pellets = duel.at_target("spas12");
    nine_pellets.claims.resize(9, nine_pellets.claims[0]);
    duel.shoot(nine_pellets);

    const auto damage = duel.damage(before);
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_EQ(damage[1].damage, 8 * damage[0].damage);
    EXPECT_EQ(duel.record().walled_hits, 2u);
    EXPECT_EQ(duel.record().hits, 1u + 1u + 8u);
    EXPECT_EQ(duel.record().shots_that_hit, 3u);
    EXPECT_FALSE(duel.run.soldier(2).alive);
}

TEST(HitRegistration, ShotsFasterThanTheGunFiresAreRefusedAndEarnNoCredit) {
    Duel duel(strafe_from);
    const proto::Shoot shot = duel.at_target("glock23");
    // A burst of ten at once: the three that the credit allows land.
    for (int i = 0; i < 10; ++i) {
        duel.shoot(shot);
    }
    EXPECT_EQ(duel.damage().size(), 3u);
    EXPECT_EQ(duel.record().shots, 3u);
    EXPECT_EQ(duel.record().shots_past_rate, 7u);
    EXPECT_EQ(duel.run.host.count(2, Msg::shot), 3u);

    // A flood of a hundred in a second gets no further than the pistol's 400 a minute, with a tenth to spare.
    const proto::Shoot wild = duel.run.shot_into_the_air(1, test::weapon_id("glock23"));
    for (int i = 0; i < 100; ++i) {
        duel.run.now += 0.01;
        duel.shoot(wild);
    }
    const uint32_t accepted = duel.record().shots - 3;
    EXPECT_GE(accepted, 6u);
    EXPECT_LE(accepted, 8u);
}

// The same direction turned away by so many degrees.
Vec3 turned(const Vec3& direction, float degrees) {
    const Vec3 axis = normalize(cross(direction, Vec3{0, 1, 0}));
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    return direction * std::cos(angle) + cross(axis, direction) * std::sin(angle);
}

// The cone is the widest that his gun could spread by, running or in the air, whatever he did: his client's spread
// is not the server's to second-guess, and lag may put his last state before or after the shot.
TEST(HitRegistration, AShotLandsWithinTheWidestConeOfHisGunHoweverHeMoved) {
    const brn::WeaponDef& rifle = *brn::weapon_by_name("ak74");
    const float widest = std::min((std::max(rifle.spread_stand, rifle.spread_crouch) + rifle.spread_max + 4) * 2 *
                                          std::max({1.0f, rifle.spread_run, rifle.spread_air}) +
                                      6,
                                  60.0f);
    ASSERT_LT(widest * 1.05f, 90.0f);
    struct Case {
        const char* name;
        Vec3 velocity;
        uint16_t flags;
        bool only_now;  // he set off after the last snapshot, which shows him standing
        float off_degrees;
        bool lands;
    };
    constexpr uint16_t on_ground = brn::SnapshotFlags::on_ground;
    const Case cases[] = {
        {"standing, on the point", {}, on_ground, false, 0, true},
        {"standing, just inside the widest cone", {}, on_ground, false, widest * 0.95f, true},
        {"standing, just outside it", {}, on_ground, false, widest * 1.05f, false},
        {"running, just inside it", {300, 0, 0}, on_ground, false, widest * 0.95f, true},
        {"in the air, just outside it", {300, 0, 0}, 0, false, widest * 1.05f, false},
        {"running off since the last snapshot", {300, 0, 0}, on_ground, true, widest * 0.95f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Duel duel(strafe_from);
        const auto report = [&] {
            duel.run.send(1,
                          proto::encode_soldier_state({.position = street, .velocity = c.velocity, .flags = c.flags}));
        };
        for (int step = 0; step < 48 && !c.only_now; ++step) {
            report();
            duel.run.tick();
        }
        report();
        proto::Shoot shoot = duel.at_target();
        shoot.direction = turned(normalize(shoot.claims[0].point - shoot.origin), c.off_degrees);
        duel.shoot(shoot);
        EXPECT_EQ(duel.damage().size(), c.lands ? 1u : 0u);
        EXPECT_EQ(duel.record().hits_refused, c.lands ? 0u : 1u);
    }
}

TEST(HitRegistration, AVictimIsRewoundToTheMomentSeenOrElseToTheNearestThatCanBeTrusted) {
    Duel duel(strafe_from);
    brns::MatchState& match = duel.run.state();
    brns::Soldier& victim = duel.run.soldier(2);
    // Ticks 100 to 130, a twentieth of a second apart, each one centimetre further along x at 100 cm/s.
    victim.history.clear();
    for (uint32_t tick = 100; tick <= 130; ++tick) {
        victim.history.push_back({.tick = tick,
                                  .time = 10 + (tick - 100) * 0.05,
                                  .position = {static_cast<float>(tick), 0, 0},
                                  .velocity = {100, 0, 0},
                                  .alive = true});
    }
    victim.position = {999, 0, 0};
    match.tick_count = 140;
    struct Case {
        const char* name;
        brn::proto::HitClaim claim;
        double now;
        float x;
        double age;
    };
    const Case cases[] = {
        {"seen at no tick", {.tick = 0}, 11.6, 999, 0},
        {"seen at a tick still to come", {.tick = 141}, 11.6, 999, 0},
        {"seen at a tick", {.tick = 125}, 11.6, 125, 0.35},
        {"blended half way", {.tick = 125, .tick_span = 2, .blend = 32768}, 11.6, 126, 0.3},
        {"blended towards a tick never sent", {.tick = 125, .tick_span = 0xFFFF, .blend = 40000}, 11.6, 125, 0.35},
        {"drawn ahead", {.tick = 125, .ahead_ms = 100}, 11.6, 135, 0.25},
        {"drawn too far ahead", {.tick = 125, .ahead_ms = 250}, 11.6, 140, 0.2},
        {"seen too long ago", {.tick = 105}, 11.6, 120, 0.6},
        {"seen at a tick forgotten", {.tick = 99}, 11.6, 120, 0.6},
        {"nothing kept is recent", {.tick = 125}, 13, 999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.now = c.now;
        const brns::RewoundState seen = brns::rewind(match, victim, c.claim);
        EXPECT_NEAR(seen.position.x, c.x, 0.01);
        EXPECT_NEAR(match.now - seen.time, c.age, 1e-5);
    }
}

TEST(HitRegistration, TheFireRateCreditBuildsUpWithTimeAndNeverFromRefusedShots) {
    struct Case {
        double gap_seconds;
        const char* accepted;  // shot by shot
    };
    // The pistol fires 400 a minute, one each 0.15 s; its credit grows by 1.1 in that time, up to 3.
    const Case cases[] = {{0.15, "1111111111"}, {0.1, "1111111101"}, {0.05, "1111001001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap_seconds);
        Duel duel(strafe_from);
        const proto::Shoot wild = duel.run.shot_into_the_air(1, test::weapon_id("glock23"));
        std::string accepted;
        for (int shot = 0; shot < 10; ++shot) {
            const uint32_t before = duel.record().shots;
            duel.shoot(wild);
            accepted += duel.record().shots > before ? '1' : '0';
            duel.run.now += c.gap_seconds;
        }
        EXPECT_EQ(accepted, c.accepted);
    }
}

// Through the 30 cm wall of the cafe on the sample map, at 6.5 m.
TEST(HitRegistration, AShotThroughAWallItsGunPassesLandsWeakerAndMarksTheKill) {
    constexpr Vec3 outside{800, 0, -985};
    constexpr Vec3 inside{150, 0, -985};
    struct Case {
        const char* name;
        const char* weapon;
        bool claimed;  // else the server traces it, since the shooter does not see him
        int damage;    // 0: none
        uint32_t walled;
    };
    const Case cases[] = {
        // He stands side on: the trace meets his arm first. 36 x 0.9, less 0.6 x 30 / 40 of it.
        {"traced, with a rifle", "ak74", false, 18, 0},
        {"claimed on the chest, with a rifle", "ak74", true, 20, 0},
        {"traced, with a pistol", "glock23", false, 0, 0},  // it passes 20 cm
        {"claimed, with a pistol", "glock23", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brns::Entrant shooter = player(1, Side::red);
        MatchRun run;
        run.start({shooter, player(2, Side::blue)});
        run.load_all();
        run.place(1, outside, -90);
        run.place(2, inside);
        run.run(2.1);
        const float depth = brn::penetration_depth(*brn::weapon_by_name("ak74"));
        const float wall = test::crossroad()->solid.wall_thickness(run.eye_of(1), on_body(inside), depth);
        ASSERT_GT(wall, 0);
        ASSERT_LT(wall, depth);
        const auto snapshots = run.host.received(1, Msg::snapshot, proto::decode_snapshot);
        ASSERT_FALSE(snapshots.empty());
        ASSERT_NE(snapshots.back().soldiers.at(1).flags & brn::SnapshotFlags::hidden, 0);

        run.soldier(2).health = 15;
        proto::Shoot shoot = run.shot_at(1, test::weapon_id(c.weapon), 2, {on_body(inside)});
        if (!c.claimed) shoot.claims.clear();
        run.send(1, proto::encode_shoot(shoot));
        const auto damage = run.host.received(2, Msg::damage, proto::decode_damage);
        ASSERT_EQ(damage.size(), c.damage > 0 ? 1u : 0u);
        EXPECT_EQ(run.soldier(1).record.walled_hits, c.walled);
        if (c.damage == 0) continue;
        EXPECT_EQ(damage[0].damage, c.damage);
        const auto kills = run.host.received(2, Msg::kill, proto::decode_kill);
        ASSERT_EQ(kills.size(), 1u);
        EXPECT_EQ(kills[0].flags & brn::KillFlags::wall_shot, brn::KillFlags::wall_shot);
        EXPECT_EQ(run.soldier(1).wall_kills, 1);
    }
}

TEST(HitRegistration, NothingThatIsNotANumberReachesTheMatch) {
    Duel duel(strafe_from);
    const auto broken_shot = [&](auto&& spoil) {
        proto::Shoot shoot = duel.at_target();
        spoil(shoot);
        return proto::encode_shoot(shoot);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const eng::Bytes messages[] = {
        broken_shot([&](proto::Shoot& s) { s.claims[0].point.x = nan; }),
        broken_shot([&](proto::Shoot& s) { s.claims[0].point.y = inf; }),
        broken_shot([&](proto::Shoot& s) { s.direction.z = nan; }),
        broken_shot([&](proto::Shoot& s) { s.origin.x = -inf; }),
        broken_shot([&](proto::Shoot& s) { s.end.y = nan; }),
        proto::encode_soldier_state({.position = {nan, 0, 0}}),
        proto::encode_soldier_state({.position = street, .velocity = {0, inf, 0}}),
        proto::encode_throw({test::weapon_id("m67"), {0, nan, 0}, {}}),
        proto::encode_spray({{nan, 0, 0}, {0, 0, 1}}),
    };
    for (const eng::Bytes& message : messages) {
        duel.run.send(1, message);
        duel.run.tick();
    }
    const brns::Soldier& shooter = duel.run.soldier(1);
    EXPECT_EQ(shooter.position, street);
    EXPECT_EQ(shooter.record.shots, 0u);
    EXPECT_EQ(shooter.record.hits_checked, 0u);
    EXPECT_TRUE(shooter.pending_throws.empty());
    EXPECT_EQ(duel.run.host.count(2, Msg::shot) + duel.run.host.count(2, Msg::thrown), 0u);
    EXPECT_EQ(duel.run.soldier(2).health, 100);

    // A sound shot afterwards still counts.
    duel.shoot(duel.at_target());
    EXPECT_EQ(duel.damage().size(), 1u);
}

}  // namespace
