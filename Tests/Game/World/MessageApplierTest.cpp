/*
 * Sends encoded match messages through a MessageApplier and checks two results: what changed in
 * the WorldState and which calls reached the fake hooks. The messages are built as records and
 * encoded first, so decoding is tested along with applying. The fixture gives each test a fresh
 * world with three known soldiers, the own one alive on the red side. Time is passed in by hand,
 * which lets a test place a message before or after a limit. Within a test the state carries over
 * from one message to the next, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Cannons.h"
#include "Common/Rules/Weapons.h"
#include "Game/Settings/Settings.h"
#include "Game/World/MessageApplier.h"
#include "Game/World/WorldState.h"
#include "Tests/Game/World/FakeHooks.h"

namespace {

using namespace brn;

constexpr uint32_t own_id = 1;
constexpr uint32_t other_id = 2;
constexpr uint32_t third_id = 3;

// Called with an id alone it gives a live, visible soldier at the origin with full health, so a
// test names just what it is about. The weapon stays at the record's default.
proto::SoldierSnapshot entry(uint32_t soldier, uint16_t flags = SnapshotFlags::alive, eng::Vec3 position = {}) {
    proto::SoldierSnapshot row;
    row.soldier = soldier;
    row.flags = flags;
    row.position = position;
    row.health = 100;
    return row;
}

class MessageApplierTest : public testing::Test {
protected:
    MessageApplierTest() {
        world.own_id = own_id;
        for (uint32_t id : {own_id, other_id, third_id}) {
            WorldSoldier& soldier = world.soldier(id);
            soldier.name = "soldier " + std::to_string(id);
            // The colour equals the id, so a test can compare a reported colour with other_id
            // directly.
            soldier.name_colour = static_cast<uint8_t>(id);
            // Soldier 2 is the one opponent; soldiers 1 and 3 are both red.
            soldier.side = id == other_id ? Side::blue : Side::red;
        }
        world.own.own_alive = true;
        world.own.side = Side::red;
    }

    // The default time of 10 is relied on below: the damage test tells a fresh hit marker by its
    // time being exactly 10.
    void apply(const eng::Bytes& message, double now = 10) { applier.on_message(message, now); }

    // Calls that leave out the tick send 100 again, even after higher ticks, and the tests expect
    // those snapshots to be applied all the same. The fixed 42 seconds show up as the round clock,
    // which tells an applied snapshot from a dropped one.
    void snapshot(std::vector<proto::SoldierSnapshot> rows, double now, uint32_t tick = 100) {
        proto::Snapshot record;
        record.tick = tick;
        record.seconds_left = 42;
        record.soldiers = std::move(rows);
        apply(proto::encode_snapshot(record), now);
    }

    WorldState world;
    test::FakeHooks hooks;
    Settings settings;
    const eng::CollisionWorld* collision = nullptr;
    // Declared last because members are built in order of declaration and this one is given the
    // four above. It sees later changes to them: a test flips settings.auto_switch after this is
    // built and expects the next message to obey.
    MessageApplier applier{world, hooks, settings, collision};
};

TEST_F(MessageApplierTest, SnapshotsBuildAHistoryThatANewLifeOrSightRestarts) {
    snapshot({entry(own_id), entry(other_id, SnapshotFlags::alive, {5, 0, 7})}, 1);
    // The reference is held across all the snapshots below, so the applier has to update the
    // soldier in place and not replace him.
    const WorldSoldier& other = *world.find(other_id);
    EXPECT_EQ(world.round.round_clock, 42);
    ASSERT_EQ(other.history.size(), 1u);
    EXPECT_EQ(other.position.x, 5) << "the first sample after none places him at once";

    // Ticks 200 to 239 follow the single sample of tick 100, 41 in all. With a limit of 32, for
    // example, ticks 208 to 239 would remain and the front would be 200 + 40 - 32 = 208.
    for (int i = 0; i < 40; ++i)
        snapshot({entry(own_id), entry(other_id)}, 2 + i, 200 + i);
    ASSERT_EQ(other.history.size(), max_snapshot_history);
    EXPECT_EQ(other.history.front().tick, 200u + 40 - max_snapshot_history) << "the oldest go first";

    // Flags of 0 mean dead. The death and the return to life take two snapshots, and the size of 1
    // afterwards shows that no sample of the former life is left to blend with the new one.
    snapshot({entry(own_id), entry(other_id, 0)}, 50);
    snapshot({entry(own_id), entry(other_id, SnapshotFlags::alive)}, 51);
    EXPECT_EQ(other.history.size(), 1u) << "a dead soldier alive again starts a fresh history";

    // Alive but hidden empties the history and sets the last sample time back to 0, so the next
    // sighting counts as a first sample. Otherwise he would glide from where he was last seen to
    // where he appears.
    snapshot({entry(own_id), entry(other_id, SnapshotFlags::alive | SnapshotFlags::hidden)}, 52);
    EXPECT_TRUE(other.hidden);
    EXPECT_TRUE(other.history.empty());
    EXPECT_EQ(other.last_sample_time, 0);
    snapshot({entry(own_id), entry(other_id, SnapshotFlags::alive, {9, 0, 9})}, 53);
    EXPECT_FALSE(other.hidden);
    EXPECT_EQ(other.position.x, 9) << "seen again, he is placed at once";
}

// The samples are placed in time by when the snapshot came, not by the frame that read it: a long frame would
// otherwise draw him as he was that much earlier, and the hits would name a view older than it was.
TEST_F(MessageApplierTest, ASnapshotIsTimedByItsArrivalNotByTheFrameThatReadsIt) {
    proto::Snapshot record;
    record.soldiers = {entry(own_id), entry(other_id)};
    record.tick = 100;
    // The second argument is the frame's time and the third the arrival. This one came at 10.05
    // and was read at 10.3, so it is stamped 10.05 and counts as a wait of 0.25 s.
    applier.on_message(proto::encode_snapshot(record), 10.3, 10.05);
    record.tick = 106;
    // An arrival of 10.31 lies ahead of the frame's 10.3 and is held to 10.3, so no sample is
    // dated later than the frame that reads it. It still counts among the waits.
    applier.on_message(proto::encode_snapshot(record), 10.3, 10.31);  // came after the frame read its clock
    const WorldSoldier& other = *world.find(other_id);
    ASSERT_EQ(other.history.size(), 2u);
    EXPECT_DOUBLE_EQ(other.history[0].time, 10.05);
    EXPECT_DOUBLE_EQ(other.history[1].time, 10.3);
    EXPECT_EQ(world.snapshot_waits.count, 2u);
    EXPECT_NEAR(world.snapshot_waits.longest, 0.25, 1e-9);
}

// His newest entry tells of a reload that began, or else of a weapon taken up, also one he takes up while his reload
// flag is still set; an unknown weapon has no reload sounds.
TEST_F(MessageApplierTest, ASnapshotSoundsHisReloadOrHisWeaponSwitch) {
    const uint16_t first = base_weapons()[0].id;
    const uint16_t second = base_weapons()[1].id;
    constexpr uint16_t unknown = 0xFFFE;
    // The last step needs an id without a definition; should a weapon ever take this id, the test
    // stops here instead of checking the wrong case.
    ASSERT_FALSE(weapon_def(unknown));
    // The expected counts are running totals, since the hooks are not cleared between steps. The
    // first step is the first sight of him and makes no sound. In the third the reload flag was
    // already set, so the new weapon counts as a switch; in the last the flag rises together with
    // a new weapon, but without reload sounds the switch is heard, the fourth.
    const struct {
        uint16_t weapon;
        uint16_t flags;
        size_t reloads, switches;
    } steps[] = {{first, 0, 0, 0},
                 {first, SnapshotFlags::reloading, 1, 0},
                 {second, SnapshotFlags::reloading, 1, 1},
                 {first, 0, 1, 2},
                 {second, 0, 1, 3},
                 {unknown, SnapshotFlags::reloading, 1, 4}};
    double now = 1;
    for (const auto& step : steps) {
        proto::SoldierSnapshot row = entry(other_id, SnapshotFlags::alive | step.flags);
        row.weapon = step.weapon;
        snapshot({row}, now++);
        EXPECT_EQ(hooks.count("reload"), step.reloads) << step.weapon;
        EXPECT_EQ(hooks.count("drawn"), step.switches) << step.weapon;
    }
}

TEST_F(MessageApplierTest, ASnapshotWithANonFiniteNumberChangesNothing) {
    // The good entry stands before the bad one on purpose: code that checked each row just before
    // applying it would already have changed soldier 3 when it met the bad number.
    std::vector<proto::SoldierSnapshot> rows = {entry(third_id), entry(other_id)};
    rows[1].position.y = std::numeric_limits<float>::quiet_NaN();
    snapshot(rows, 1);
    EXPECT_TRUE(world.find(third_id)->history.empty()) << "the whole snapshot is dropped, good entries too";
    // An applied snapshot would have set the clock to 42.
    EXPECT_EQ(world.round.round_clock, 0);
}

TEST_F(MessageApplierTest, ASoldierLeftOutOfASnapshotWithRoomToSpareIsGoneUntilHeReturns) {
    snapshot({entry(own_id), entry(other_id), entry(third_id)}, 1);
    // Soldier 3 is missing here, and that alone marks him dead and hidden and empties his history.
    // The next snapshot that lists him undoes it without a spawn message.
    snapshot({entry(own_id), entry(other_id)}, 2);
    const WorldSoldier& third = *world.find(third_id);
    EXPECT_FALSE(third.alive);
    EXPECT_TRUE(third.hidden);
    EXPECT_TRUE(third.history.empty());
    snapshot({entry(own_id), entry(other_id), entry(third_id)}, 3);
    EXPECT_TRUE(third.alive);
    EXPECT_FALSE(third.hidden);
}

TEST_F(MessageApplierTest, AnOldSnapshotCannotKillTheOwnSoldierJustAfterHisSpawn) {
    // With the spawn at 10, a dead flag at 10.5 is ignored, as it may tell of the life before,
    // while one at 11.2 is believed. The time of grace therefore ends somewhere between 0.5 and
    // 1.2 s after the spawn.
    world.own.spawn_time = 10;
    snapshot({entry(own_id, 0)}, 10.5);
    EXPECT_TRUE(world.own.own_alive);
    snapshot({entry(own_id, 0)}, 11.2);
    EXPECT_FALSE(world.own.own_alive);
    // For the own soldier the snapshot works one way: it can end his life but not start one,
    // unlike for the others, who come alive by the flag.
    snapshot({entry(own_id, SnapshotFlags::alive)}, 12);
    EXPECT_FALSE(world.own.own_alive) << "a snapshot never brings him back";
}

TEST_F(MessageApplierTest, DamageCountsForBothSidesAndShowsBloodWhereTheShooterDidNot) {
    // The fields blood and hurt are the numbers of hook calls expected from this one message;
    // marker tells whether it should show the hit marker.
    struct Case {
        uint32_t attacker, victim;
        int damage;
        HitZone zone;
        size_t blood, hurt;
        bool marker;
    };
    const Case cases[] = {
        {other_id, own_id, 30, HitZone::chest, 1, 1, false},
        {own_id, other_id, 40, HitZone::head, 0, 1, true},  // the own shot showed its blood when it left
        {other_id, third_id, 0, HitZone::leg, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victim);
        // Cleared for each case so the counts belong to one message. The marker time goes back to
        // -10, so finding 10 below means this very message set it.
        hooks.calls.clear();
        world.round.hit_marker_time = -10;
        proto::Damage damage;
        damage.attacker = c.attacker;
        damage.victim = c.victim;
        damage.damage = c.damage;
        damage.health = 55;
        damage.zone = c.zone;
        apply(proto::encode_damage(damage));
        EXPECT_EQ(hooks.count("blood"), c.blood);
        EXPECT_EQ(hooks.count("hurt"), c.hurt);
        EXPECT_EQ(world.round.hit_marker_time == 10, c.marker);
        // The victim's health is taken over in all three cases, also from the hit that did 0
        // damage and brought neither blood nor a hurt call.
        EXPECT_EQ(world.find(c.victim)->health, 55);
    }
    EXPECT_EQ(world.own.own_health, 55);
    // The totals are kept per opponent and per direction: 30 taken from soldier 2 and one hit of
    // 40 given to him. The hit between the other two soldiers adds nothing to either.
    EXPECT_EQ(world.round.damage_taken[other_id].damage, 30u);
    EXPECT_EQ(world.round.damage_given[other_id].hits, 1u);
    EXPECT_EQ(world.round.head_hits_given, 1u);
    EXPECT_EQ(world.round.hit_marker_kind, HitZone::head);
    EXPECT_EQ(world.round.damage_numbers[other_id].total, 40);
    // The list of visibilities is separate from the calls cleared in the loop, so its first entry
    // still belongs to the first case, where the own soldier was hit.
    EXPECT_FALSE(hooks.blood_visible.at(0)) << "the own body is not seen in first person";
}

TEST_F(MessageApplierTest, BloodRisesToTheZoneThatWasHit) {
    // With the victim at y 0 the expected heights are 164 for the head, 53.4 for the leg and
    // 121.04 for the stomach.
    world.find(other_id)->position = {0, 0, 0};
    const std::pair<HitZone, float> zones[] = {
        {HitZone::head, 178 - 14}, {HitZone::leg, 178 * 0.3f}, {HitZone::stomach, 178 * 0.68f}};
    for (const auto& [zone, height] : zones) {
        proto::Damage damage;
        // Soldier 3 shoots because a hit by the own soldier shows no blood here, and back() below
        // would then read an empty list.
        damage.attacker = third_id;
        damage.victim = other_id;
        damage.damage = 10;
        damage.zone = zone;
        // The attacker is level with the expected wound and 500 behind it on z, so the direction
        // to the wound has to point to positive z.
        damage.attacker_position = {0, height, -500};
        apply(proto::encode_damage(damage));
        EXPECT_FLOAT_EQ(hooks.blood_points.back().y, height);
        EXPECT_GT(hooks.blood_directions.back().z, 0) << "from the attacker towards the wound";
    }
}

TEST_F(MessageApplierTest, KillsFillTheFeedAndTheOwnDeathReport) {
    // This hit comes before the kill because the death report carries the damage taken from the
    // killer so far; the 70 is looked for there below.
    proto::Damage damage;
    damage.attacker = other_id;
    damage.victim = own_id;
    damage.damage = 70;
    apply(proto::encode_damage(damage));

    // The own soldier is at the origin, so the distance is the root of 300² + 400², 500 units,
    // which the report gives as 5 m.
    world.find(other_id)->position = {300, 0, 400};
    proto::Kill kill;
    kill.killer = other_id;
    kill.victim = own_id;
    // The fall flag decides the feed's text even though the message names a killer.
    kill.flags = KillFlags::fall;
    kill.killer_health = 80;
    apply(proto::encode_kill(kill), 20);
    ASSERT_EQ(world.round.kill_feed.size(), 1u);
    EXPECT_EQ(world.round.kill_feed.back().weapon_text, "fell");
    EXPECT_FALSE(world.own.own_alive);
    EXPECT_EQ(world.own.death_time, 20);
    const DeathReport& report = world.round.death_report;
    EXPECT_TRUE(world.round.has_death_report);
    EXPECT_EQ(report.killer, other_id);
    EXPECT_EQ(report.killer_health, 80);
    EXPECT_FLOAT_EQ(report.distance_m, 5);
    EXPECT_EQ(report.taken.damage, 70u);

    EXPECT_EQ(report.killer_side, Side::blue);
    EXPECT_EQ(report.killer_colour, other_id);
    // No soldier has the id 77. The own soldier is already dead, yet a further kill message
    // replaces the whole report.
    kill.killer = 77;
    apply(proto::encode_kill(kill), 25);
    EXPECT_EQ(world.round.death_report.killer_side, Side::red) << "an unknown killer is on side 0, as in the feed";
    EXPECT_EQ(world.round.death_report.killer_colour, 0);

    // Killer and victim are now the same. The message still carries a killer's health of 80, but
    // the report drops it and gives killer 0 and health -1, the values for no killer.
    kill.killer = own_id;
    kill.flags = 0;
    apply(proto::encode_kill(kill), 30);
    EXPECT_EQ(world.round.kill_feed.back().killer_name, "") << "a suicide names no killer";
    EXPECT_EQ(world.round.death_report.killer, 0u);
    EXPECT_EQ(world.round.death_report.killer_health, -1);

    // Three lines are already in the feed and six are added, for victims 40 to 45. The front being
    // 40 shows that exactly the three older ones were pushed out. These victims are in no list,
    // hence the name "?".
    for (int i = 0; i < 6; ++i) {
        kill.killer = other_id;
        kill.victim = 40 + i;
        apply(proto::encode_kill(kill));
    }
    EXPECT_EQ(world.round.kill_feed.size(), max_kill_lines);
    EXPECT_EQ(world.round.kill_feed.front().victim, 40u) << "the newest six are kept";
    EXPECT_EQ(world.round.kill_feed.back().victim_name, "?");
}

TEST_F(MessageApplierTest, RoundsAndTheMatchEndWithBanners) {
    world.room.mode = GameMode::team_battle;
    apply(proto::encode_round_start({3, 120}));
    EXPECT_EQ(world.round.banner, "ROUND 3");
    EXPECT_EQ(world.round.round_clock, 120);

    // For the own red side: the draw of winner 2 is a draw, any other winner but his own side a loss.
    const struct {
        // The result is seen from the own side: 0 for won, 1 for lost, 2 for a draw. The banner
        // names the winner and is the same for everybody.
        Side winner;
        const char* banner;
        int result;
    } ends[] = {{Side::red, "RED TEAM WINS THE ROUND", 0},
                {Side::blue, "BLUE TEAM WINS THE ROUND", 1},
                {Side::none, "DRAW", 2},
                {static_cast<Side>(5), "DRAW", 1}};
    proto::RoundEnd end;
    for (const auto& round_end : ends) {
        end.winner = round_end.winner;
        apply(proto::encode_round_end(end));
        EXPECT_EQ(world.round.banner, round_end.banner) << int(round_end.winner);
        EXPECT_EQ(world.round.round_result, round_end.result) << int(round_end.winner);
    }

    world.own.side = Side::spectator;
    // A value that no message sets; a round end that counted would replace it with 50, the time
    // passed below.
    world.round.round_result_time = -10;
    apply(proto::encode_round_end(end), 50);
    EXPECT_EQ(world.round.round_result_time, -10) << "a spectator gets no round result";

    apply(proto::encode_match_over({}));
    EXPECT_TRUE(world.round.match_over);
    EXPECT_EQ(hooks.results, 1);
    // In a replay the same message still marks the match as over, but the hook that opens the
    // results must not be called again.
    world.playback = true;
    apply(proto::encode_match_over({}));
    EXPECT_EQ(hooks.results, 1) << "a replay does not leave for the result screen";
}

// One spray is kept per soldier: the list stays at one entry while its point moves from x 1 to x
// 2. The hook is called for both, since each spraying is an event of its own.
TEST_F(MessageApplierTest, ASoldiersSecondSprayReplacesHisFirst) {
    proto::Sprayed sprayed;
    sprayed.soldier = other_id;
    sprayed.spray = 1;
    sprayed.point = {1, 0, 0};
    apply(proto::encode_sprayed(sprayed));
    sprayed.point = {2, 0, 0};
    apply(proto::encode_sprayed(sprayed));
    ASSERT_EQ(world.effects.sprays.size(), 1u);
    EXPECT_EQ(world.effects.sprays[0].point.x, 2);
    EXPECT_EQ(hooks.count("spray"), 2u);
    sprayed.spray = 999;
    apply(proto::encode_sprayed(sprayed));
    EXPECT_EQ(hooks.count("spray"), 2u) << "a spray without a row is ignored";
}

// A cannon booms as it fires, and its ball bursts with a bang of its own where it lands.
TEST_F(MessageApplierTest, ACannonBallBurstsAudiblyAndIsForgotten) {
    // The burst of a cannon ball arrives as a Thrown message that carries this grenade's weapon
    // id, so the id has to exist before the rest means anything.
    const WeaponDef* grenade = weapon_by_name("m67");
    ASSERT_NE(grenade, nullptr);
    proto::CannonShot shot;
    shot.soldier = other_id;
    shot.position = {0, 500, 0};
    shot.velocity = {1550, 0, 0};
    apply(proto::encode_cannon_shot(shot), 10);
    ASSERT_EQ(world.effects.cannon_balls.size(), 1u);
    EXPECT_EQ(hooks.count("explosion sound"), 1u);

    proto::Thrown burst;
    burst.soldier = other_id;
    burst.weapon = grenade->id;
    // The burst is put where the shot's own arc stands after 1 s and is applied 1 s after the
    // shot, at 11 instead of 10, so that place and time both fit the ball in flight.
    burst.position = throw_arc_point(shot.position, shot.velocity, 1);
    burst.exploded = true;
    apply(proto::encode_thrown(burst), 11);
    EXPECT_TRUE(world.effects.cannon_balls.empty());
    EXPECT_EQ(hooks.count("explosion"), 1u);
    // One bang is from the firing and one from the landing, while the explosion itself is counted
    // once, for the landing.
    EXPECT_EQ(hooks.count("explosion sound"), 2u);
    EXPECT_TRUE(world.effects.grenades.empty()) << "a burst is not a throw";
}

TEST_F(MessageApplierTest, AWeaponPickedUpComesToHandUnlessTheSettingKeepsTheOneHeld) {
    // Slot 0 holds a weapon and is in hand. It is also what the last step falls back on when slot
    // 1 is emptied.
    world.own.loadout[0] = 1;
    world.own.slot = 0;
    proto::SlotChange change;
    change.soldier = own_id;
    change.slot = 1;
    change.weapon = base_weapons().front().id;
    change.magazine = 7;
    change.reserve = 21;
    settings.auto_switch = false;
    apply(proto::encode_weapon_slot(change));
    EXPECT_TRUE(hooks.selected.empty());
    // The setting governs just the change of hands; the ammunition of the new slot is stored
    // either way.
    EXPECT_EQ(world.own.magazine[1], 7);
    settings.auto_switch = true;
    apply(proto::encode_weapon_slot(change));
    EXPECT_EQ(hooks.selected, std::vector<int>{1});
    EXPECT_EQ(hooks.count("drawn"), 0u) << "taking it in hand plays the drawn sound, once";

    // Slot 1 is made the held one, so that the next message empties the hand and not a slot at the
    // back.
    world.own.slot = 1;
    change.weapon = no_weapon;
    apply(proto::encode_weapon_slot(change));
    EXPECT_EQ(hooks.selected.back(), 0) << "an emptied hand takes the first weapon left";
}

TEST_F(MessageApplierTest, MessagesThatAreNotTheMatchsOrCarryTrailingBytesChangeNothing) {
    // Three kinds of refusal: an empty message, one that belongs to the room and not to the match,
    // and a spawn with one byte too many.
    apply({});
    apply({static_cast<uint8_t>(proto::Msg::room_state), 1, 2});
    eng::Bytes spawn = proto::encode_spawn({});
    spawn.push_back(0);
    apply(spawn);
    EXPECT_TRUE(hooks.calls.empty());
    // The spawn was encoded from a default record, so soldier 0 is the one it would have added.
    EXPECT_FALSE(world.find(0));

    // A start or an end of the match that does not read exactly neither starts nor ends it, live or in a replay.
    for (const bool playback : {false, true}) {
        world.playback = playback;
        eng::Bytes begins = proto::encode_match_begins({.tick = 7});
        begins.push_back(0);
        apply(begins);
        // The message was one byte too long; taking three off leaves it two bytes short of whole.
        // Both the long and the short form must be refused.
        begins.resize(begins.size() - 3);
        apply(begins);
        eng::Bytes over = proto::encode_match_over({});
        over.push_back(0xEE);
        apply(over);
        EXPECT_FALSE(world.match_begun) << playback;
        EXPECT_FALSE(world.round.match_over) << playback;
        EXPECT_TRUE(world.round.banner.empty()) << playback;
        EXPECT_EQ(hooks.results, 0) << playback;
    }
    // Playback is still on from the last turn of the loop, and the exact message is accepted. So
    // the ones above were refused for their length and not for being in a replay.
    apply(proto::encode_match_begins({.tick = 7}));
    EXPECT_TRUE(world.match_begun);
}

}  // namespace
