// The nine undead skills, each used by a player's undead against a human who stands three metres in front of him.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

using brn::ModeEventType;
using brn::Side;
using brn::Skill;
using brn::Undead;

// One row of the table. `done` is asked after the skill was sent, with the match's clock as `now`.
// `targets` settles the value expected in the event: 2, the human's soldier number, or 0.
struct SkillCase {
    Skill skill;
    Undead kind;  // a class that has it
    // What it did to the undead and the human.
    std::function<bool(const brns::Soldier& undead, const brns::Soldier& human, double now)> done;
    bool targets = false;  // the event names the human
};

// A Horror Mode 2 match past the protection of a fresh spawn: soldier 1, an undead of that kind, stands three metres
// behind soldier 2, a human.
std::unique_ptr<test::MatchRun> undead_facing_human(Undead kind) {
    auto run = std::make_unique<test::MatchRun>(test::RunOptions{.mode = brn::GameMode::horror2,
                                                                 .map = "villagehorror",
                                                                 .bots = 0,
                                                                 .minutes = 3,
                                                                 .players = {Side::blue, Side::blue}});
    // The condition never holds, so the run goes on to its full limit of 4.
    run->run_until([] { return false; }, 4);
    const eng::Vec3 at = run->state().server_map->human_spawns.at(0).position;
    run->keep_at(1, at, false);
    // The human stands at z + 300, and three metres are 300 units. The tests aim along {0, 0, 1},
    // which points from soldier 1 straight at him.
    run->keep_at(2, at + eng::Vec3{0, 0, 300}, false);
    // Whatever the run so far made of the two, both become living blue humans with exactly 100
    // health, with no respawn due and no class choice open. The checks on the human's health count
    // from this 100.
    for (const uint32_t id : {1U, 2U}) {
        brns::Soldier& soldier = run->soldier(id);
        soldier.alive = true;
        soldier.health = 100;
        soldier.respawn_at = brns::no_respawn;
        soldier.choosing_class = false;
        soldier.role = brn::ModeRole::human;
        soldier.side = Side::blue;
    }
    // This has to follow the loop, which made soldier 1 a blue human with 100 health like the
    // other.
    brns::Soldier& undead = run->soldier(1);
    undead.role = brn::ModeRole::zombie;
    undead.side = Side::red;
    undead.undead_class = kind;
    undead.health = 1000;
    return run;
}

TEST(UndeadSkills, EachSkillDoesItsWorkOnceAndThenCoolsDown) {
    // Enough for crush and throw_rock, where only the fact of a wound counts. Drilling is held to
    // an exact 80 instead.
    const auto hurt = [](const brns::Soldier&, const brns::Soldier& human, double) { return human.health < 100; };
    // The row of black_fog accepts anything, because its effect is not on either soldier: it is
    // checked by the host's bursts below.
    const SkillCase table[] = {
        {Skill::super_speed, Undead::zombie,
         [](const auto& undead, const auto&, double now) { return undead.powers.speed_until > now; }},
        {Skill::super_jump, Undead::hunter,
         [](const auto& undead, const auto&, double now) { return undead.powers.jump_until > now; }},
        {Skill::black_fog, Undead::driller, [](const auto&, const auto&, double) { return true; }},
        {Skill::search, Undead::boss,
         [](const auto& undead, const auto&, double now) { return undead.powers.search_until > now; }},
        {Skill::self_bomb, Undead::zombie_woman,
         [](const auto& undead, const auto& human, double) { return !undead.alive && human.health < 100; }},
        {Skill::crush, Undead::heavy, hurt},
        {Skill::drilling, Undead::driller,
         [](const auto&, const auto& human, double) { return human.health == 100 - 80; }, true},
        {Skill::throw_rock, Undead::heavy, hurt},
        {Skill::snatch, Undead::hunter,
         [](const auto& undead, const auto& human, double) {
             // The two begin 300 units apart, and a snatch has to leave them 150 apart, give or
             // take less than 1.
             return std::abs(flat_distance(undead.position, human.position) - 150) < 1;
         },
         true},
    };
    for (const SkillCase& row : table) {
        SCOPED_TRACE(brn::undead_skill(row.skill).name);
        // A match of its own for the row, so that no wound, death or cooldown of the skill before
        // reaches this one.
        std::unique_ptr<test::MatchRun> owned = undead_facing_human(row.kind);
        test::MatchRun& run = *owned;
        run.tick();

        const brn::proto::UseUndeadSkill use{row.skill, {0, 0, 1}};
        run.send(1, brn::proto::encode_undead_skill(use));
        run.send(1, brn::proto::encode_undead_skill(use));  // cooling down, or only once a life
        // Two requests went out and one event came back, so the second was refused. It must be an
        // ASSERT: the search below dereferences what it finds, and with a count of 0 there would
        // be nothing to find.
        ASSERT_EQ(run.host.count(ModeEventType::skill_used), 1);
        // Other events may come after skill_used, so the last event is taken only if it is of that
        // type, and otherwise the list is searched from its start.
        const brn::proto::ModeEvent& event =
            run.host.events.back().type == ModeEventType::skill_used
                ? run.host.events.back()
                : *std::ranges::find(run.host.events, ModeEventType::skill_used, &brn::proto::ModeEvent::type);
        EXPECT_EQ(event.index, static_cast<uint8_t>(row.skill));
        EXPECT_EQ(event.value, row.targets ? 2U : 0U);
        EXPECT_TRUE(row.done(run.soldier(1), run.soldier(2), run.now));
        if (row.skill == Skill::black_fog) {
            EXPECT_EQ(run.host.bursts.size(), 1U);
        }
    }
}

// His own end is a splash of his own: the boost that spares him his own explosives spares him this too, and the bomb
// stays spent for the rest of that life.
TEST(UndeadSkills, TheSelfBombEndsTheBomberAsASplashOfHisOwn) {
    // The boost is `prevent_team_kill`. Without it the bomber dies of his own bomb, with it he
    // lives, which is why `alive` is compared with `boosted` itself. The human is hurt either way.
    for (const bool boosted : {false, true}) {
        SCOPED_TRACE(boosted ? "boosted" : "not boosted");
        std::unique_ptr<test::MatchRun> owned = undead_facing_human(Undead::zombie_woman);
        test::MatchRun& run = *owned;
        run.soldier(1).prevent_team_kill = boosted;
        run.tick();
        run.send(1, brn::proto::encode_undead_skill({Skill::self_bomb, {0, 0, 1}}));
        EXPECT_EQ(run.host.count(ModeEventType::skill_used), 1);
        EXPECT_EQ(run.soldier(1).alive, boosted);
        EXPECT_LT(run.soldier(2).health, 100) << "the human by him is hurt";
        // Only the survivor can show that the bomb is spent: a dead bomber's second request could
        // fail for his death alone.
        if (!boosted) continue;
        run.tick();
        run.send(1, brn::proto::encode_undead_skill({Skill::self_bomb, {0, 0, 1}}));
        EXPECT_EQ(run.host.count(ModeEventType::skill_used), 1) << "once a life";
    }
}

// Crush belongs to the heavy, so a hunter may not use it. Snatch is the hunter's own, but it needs
// somebody to take.
TEST(UndeadSkills, ASkillThatIsNotHisOrASnatchOfNobodyCostsNothing) {
    test::MatchRun run({.mode = brn::GameMode::horror2,
                        .map = "villagehorror",
                        .bots = 0,
                        .minutes = 3,
                        .players = {Side::blue, Side::blue}});
    run.tick();
    brns::Soldier& undead = run.soldier(1);
    undead.alive = true;
    undead.role = brn::ModeRole::zombie;
    undead.side = Side::red;
    undead.undead_class = Undead::hunter;
    // With no bots in the match, the dead soldier 2 was the only one who could have been snatched.
    run.soldier(2).alive = false;
    run.send(1, brn::proto::encode_undead_skill({Skill::crush, {0, 0, 1}}));
    run.send(1, brn::proto::encode_undead_skill({Skill::snatch, {0, 0, 1}}));
    run.tick();
    EXPECT_EQ(run.host.count(ModeEventType::skill_used), 0);
    // Without this check a refusal that still started a cooldown would go unseen, since it sends
    // no event.
    for (const double ready_at : run.soldier(1).powers.skill_ready_at) {
        EXPECT_EQ(ready_at, 0);
    }
}

}  // namespace
