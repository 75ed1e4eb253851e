// Hit claims judged where the shooter saw his target: honest ones under lag land, forged ones do not, and nothing
// that a client sends can break the match.
#include <gtest/gtest.h>

#include <limits>

#include "Server/Maps/ServerMap.h"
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

// The shooter's client: it gets each snapshot 75 ms after the server sent it, draws the others 50 ms behind the
// newest, and its shot reaches the server 75 ms later.
class LaggedClient {
public:
    static constexpr double one_way_seconds = 0.075;
    static constexpr double drawn_behind_seconds = 0.05;

    explicit LaggedClient(uint32_t peer) : peer_(peer) {}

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
        const double drawn_at = now - 2 * one_way_seconds - drawn_behind_seconds;  // in the server's times
        for (size_t i = 0; i + 1 < snapshots_.size(); ++i) {
            const auto& [from_time, from] = snapshots_[i];
            const auto& [to_time, to] = snapshots_[i + 1];
            if (from_time > drawn_at || to_time < drawn_at) continue;
            const auto share = static_cast<float>((drawn_at - from_time) / (to_time - from_time));
            const Vec3 feet = lerp(entry(from, target).position, entry(to, target).position, share);
            return proto::HitClaim{
                .target = target,
                .zone = zone,
                .point = on_body(feet, zone),
                .seen_tick = from.tick,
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
    size_t next_ = 0;
    std::vector<std::pair<double, proto::Snapshot>> snapshots_;
};

TEST(HitRegistration, HonestHitsOnAStrafingTargetLandAtTheLagOfADistantPlayer) {
    Duel duel(strafe_from);
    LaggedClient client(1);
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
        proto::Shoot shoot{.weapon = pistol, .origin = duel.run.eye_of(1), .point = last_claim->point};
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
    EXPECT_GT(duel.record().rewind_max, 0.15);
    EXPECT_LT(duel.record().rewind_max, 0.3);

    // The same point judged where he stands now misses him: it is the rewind that lets the honest shots land.
    last_claim->seen_tick = 0;
    proto::Shoot unwound{.weapon = pistol, .origin = duel.run.eye_of(1), .point = last_claim->point};
    unwound.direction = normalize(last_claim->point - unwound.origin);
    unwound.claims = {*last_claim};
    duel.run.run(0.2);
    duel.shoot(unwound);
    EXPECT_EQ(duel.record().hits_refused, 1u);
    EXPECT_EQ(duel.damage(before).size(), 3u);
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
        // Some ten degrees off: wider than a standing shot of his gun can spread, however hard he has been firing.
        {"on him, with the gun a little beside him", strafe_from, {}, {250, 0, 0}, 1, 0},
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
        broken_shot([&](proto::Shoot& s) { s.point.y = nan; }),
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
