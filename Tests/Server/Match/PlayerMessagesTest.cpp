// What players may do during a match beyond shooting: moving within what a soldier can, throwing, radio, sprays,
// dropping and picking up guns.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Common/Protocol/SocialMessages.h"
#include "Common/Rules/Radio.h"
#include "Tests/Server/MatchRun/MatchRun.h"

namespace {

namespace proto = brn::proto;
using brn::GameMode;
using proto::Msg;
using test::MatchRun;
using test::player;
using test::Side;
using test::Vec3;

// Each case sends one soldier state and looks at two separate outcomes. A state whose speed along
// the ground is too high is dropped whole and not counted, while a jump that is too far still
// moves him and adds one to his impossible moves.
TEST(PlayerMessages, AStateFasterThanASoldierRunsIsDroppedAndAJumpTooFarIsCounted) {
    struct Case {
        const char* name;
        Vec3 velocity;
        float moved_cm;
        double seconds;  // since his last state
        // Whether the position he sent becomes his position. The 1697 cm/s of the first case is
        // 1200 times the square root of two. The second case makes about 1556 cm/s on the ground
        // and is taken, since its 5000 cm/s upwards is left out of the measure.
        bool taken;
        uint32_t impossible;
    };
    const Case cases[] = {
        {"1697 cm/s along the ground", {1200, 0, 1200}, 100, 0.5, false, 0},
        {"fast, but most of it upwards", {1100, 5000, 1100}, 100, 0.5, true, 0},
        {"27 m after a pause", {}, 2700, 2, true, 0},  // a second at most counts: 2810 cm
        {"30 m after a pause", {}, 3000, 2, true, 1},
        {"30 m in half a second", {}, 3000, 0.5, true, 1},  // 1530 cm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new match for each case, so that the count of impossible moves starts at zero and no
        // earlier state shortens the pause under test.
        MatchRun run;
        run.start({player(1, Side::red), player(2, Side::blue)}, false);
        run.load_all();
        run.run(1.1);  // past the move after the spawn
        // Starting from the origin makes moved_cm the whole distance the server sees, and gives a
        // dropped state a known place to leave him at.
        run.place(1, {0, 0, 0});
        run.run(c.seconds);
        const Vec3 to{c.moved_cm, 0, 0};
        run.send(1, proto::encode_soldier_state(
                        {.position = to, .velocity = c.velocity, .flags = brn::SnapshotFlags::on_ground}));
        EXPECT_EQ(run.soldier(1).position, c.taken ? to : Vec3{});
        EXPECT_EQ(run.soldier(1).record.impossible_moves, c.impossible);
    }
}

// The start is held to the thrower's hand: every burst is measured from it.
TEST(PlayerMessages, AGrenadeIsThrownFromTheHandAndTheFifthPushesOutTheOldest) {
    // The steps share one match and build on each other, so their order matters: the throws kept
    // by one step are still pending in the next.
    struct Step {
        const char* name;
        const char* weapon;
        Vec3 from_eye;
        double after;  // seconds after the step before
        // Whether the other player hears of the throw. The rifle shows that this and pending are
        // separate: its throw is passed on, yet no burst is awaited from it.
        bool told;
        // How many throws are kept after the step. The count stops at four, so the fifth grenade
        // leaves it unchanged.
        size_t pending;
    };
    const Step steps[] = {
        {"a rifle is no grenade", "ak74", {0, 0, 55}, 0, true, 0},
        {"a grenade he does not carry", "flashbang", {0, 0, 55}, 0, false, 0},
        {"from beyond his reach", "m67", {0, 0, 400}, 0, false, 0},
        {"from his hand", "m67", {0, 0, 55}, 0, true, 1},
        {"a moment later", "m67", {0, -40, 50}, 0.05, true, 2},
        {"once more", "m67", {0, 0, 55}, 1, true, 3},
        {"and again", "m67", {0, 0, 55}, 1, true, 4},
        {"the fifth within ten seconds", "m67", {0, 0, 55}, 1, true, 4},
    };
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    run.place(1, {0, 0, 0});
    double second_kept_at = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Moves the clock alone and runs no tick, so the throws lie exactly as far apart as the
        // table says: 0, 0.05, 1.05, 2.05 and 3.05 seconds for the five grenades.
        run.now += step.after;
        // Counting from here on keeps the messages of earlier steps out of this step's
        // expectations.
        const size_t before = run.host.sent.size();
        run.send(1, proto::encode_throw({test::weapon_id(step.weapon), run.eye_of(1) + step.from_eye, {0, 300, 600}}));
        EXPECT_EQ(run.host.count(2, Msg::thrown, before), step.told ? 1u : 0u);
        // The thrower is never told of his own throw, whether it was taken or not.
        EXPECT_EQ(run.host.count(1, Msg::thrown, before), 0u);
        EXPECT_EQ(run.soldier(1).pending_throws.size(), step.pending);
        // Two are pending after one step only, the second grenade's. Its time must stand at the
        // front in the end; had the fifth been refused instead, the first grenade's time would
        // still be there.
        if (step.pending == 2) second_kept_at = run.now;
    }
    // The oldest made way for the fifth.
    EXPECT_EQ(run.soldier(1).pending_throws.front().thrown_at, second_kept_at);
}

TEST(PlayerMessages, TheRadioReachesTheCallersSideOnlyInATeamMode) {
    struct Case {
        GameMode mode;
        Side enemy_side;
        bool enemy_hears;
    };
    // With teams the enemy must hear nothing. In a single battle nobody has a side, so the call
    // goes to everyone.
    for (const Case c :
         {Case{GameMode::team_deathmatch, Side::blue, false}, Case{GameMode::single_battle, Side::none, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MatchRun run(c.mode);
        brns::Entrant caller = player(1, Side::red);
        brns::Entrant mate = player(3, Side::red);
        // Caller and mate lose their sides too, or the single battle would be run with two
        // soldiers on a team.
        if (c.enemy_hears) caller.side = mate.side = Side::none;
        run.start({caller, player(2, c.enemy_side), mate}, false);
        run.load_all();

        // The menu's size is one past its last line, the smallest number that must be refused. The
        // caller is the one to ask, since he hears his own calls.
        const uint8_t lines = brn::radio_menu_size(brn::RadioMenu::general);
        run.send(1, proto::encode_radio({static_cast<uint8_t>(brn::RadioMenu::general), lines}));
        EXPECT_EQ(run.host.count(1, Msg::radio_line), 0u);
        run.send(1, proto::encode_radio({static_cast<uint8_t>(brn::RadioMenu::general), 0}));

        for (const uint32_t id : {1u, 2u, 3u}) {
            // The caller and his mate hear it in both modes, and player 2 only where there are no
            // teams.
            const bool hears = id != 2 || c.enemy_hears;
            const auto chat = run.host.received(id, Msg::chat_line, proto::decode_chat_line);
            // A call arrives as two messages, a chat line to read and a radio line. The size is
            // asserted, not merely expected, because chat[0] is read below.
            ASSERT_EQ(chat.size(), hears ? 1u : 0u) << id;
            ASSERT_EQ(run.host.count(id, Msg::radio_line), hears ? 1u : 0u) << id;
            if (hears) {
                EXPECT_EQ(chat[0].text, std::string("(Radio) ") + brn::radio_message(brn::RadioMenu::general, 0));
                EXPECT_EQ(chat[0].from, "player1");
            }
        }
    }
}

TEST(PlayerMessages, ASprayIsPlacedOnceALifeWithinReach) {
    MatchRun run;
    brns::Entrant sprayer = player(1, Side::red);
    sprayer.spray = 12;
    run.start({sprayer, player(2, Side::blue)}, false);
    run.load_all();
    run.place(1, {0, 0, 0});
    const Vec3 eye = run.eye_of(1);
    // Refused for its distance: 271 cm from the eye is too far, while 200 cm is accepted further
    // down.
    run.send(1, proto::encode_spray({eye + Vec3{0, 0, 271}, {0, 0, -1}}));
    // Near enough, but its direction has a length of 0.4 and is refused. Neither refusal uses up
    // the spray of this life, or the next one would fail.
    run.send(1, proto::encode_spray({eye + Vec3{0, 0, 200}, {0, 0, -0.4f}}));
    EXPECT_EQ(run.host.count(2, Msg::sprayed), 0u);
    // A length of 1.2 is still accepted and is brought to one before it is passed on, which is why
    // the others receive -1 for z.
    run.send(1, proto::encode_spray({eye + Vec3{0, 0, 200}, {0, 0, -1.2f}}));
    // Good in itself, but his spray for this life is already placed, so the count below stays at
    // one.
    run.send(1, proto::encode_spray({eye + Vec3{0, 0, 100}, {0, 0, -1}}));
    const auto sprayed = run.host.received(2, Msg::sprayed, proto::decode_sprayed);
    ASSERT_EQ(sprayed.size(), 1u);
    EXPECT_EQ(sprayed[0].spray, 12);
    EXPECT_NEAR(sprayed[0].direction.z, -1, 1e-6);
}

TEST(PlayerMessages, ADroppedGunLiesWithWhatItCanHoldUntilItIsPickedUpOrItsTimeIsUp) {
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    run.place(1, {0, 0, 0});
    run.place(2, {1000, 0, 0});
    const uint16_t rifle = test::weapon_id("ak74");
    const uint16_t pistol = test::weapon_id("glock23");

    // The client names the rounds itself, so the server caps them: of the 500 and 500 claimed
    // here, 30 and 150 are kept.
    run.send(1, proto::encode_drop_weapon({.slot = 0, .magazine = 500, .reserve = 500}));
    // Slot 2 cannot be dropped: no second object appears and no second slot message goes out.
    run.send(1, proto::encode_drop_weapon({.slot = 2, .magazine = 1, .reserve = 1}));
    ASSERT_EQ(run.state().objects.size(), 1u);
    // This reference is read only before the next message is sent, because later drops and pickups
    // change the list it points into.
    const brns::MatchObject& lying = run.state().objects[0];
    EXPECT_EQ(lying.holder, rifle);
    EXPECT_EQ(lying.magazine, 30);
    EXPECT_EQ(lying.reserve, 150);  // two magazines and the reserve
    EXPECT_EQ(run.soldier(1).weapons[0], brn::no_weapon);
    const auto dropped = run.host.received(2, Msg::weapon_slot, proto::decode_weapon_slot);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].weapon, brn::no_weapon);

    // Out of reach, nothing; within it, the picked gun replaces his own, which falls at his feet.
    run.send(2, proto::encode_pick_up_weapon({{20, 10}, {60, 40}}));
    EXPECT_EQ(run.soldier(2).weapons[0], rifle);
    EXPECT_EQ(run.state().objects.size(), 1u);
    // He drops his pistol 100 cm from the rifle. That empties slot 1, so picking the pistol up
    // again later leaves nothing behind in exchange.
    run.place(2, {100, 0, 0});
    run.send(2, proto::encode_drop_weapon({.slot = 1, .magazine = 9, .reserve = 9}));
    ASSERT_EQ(run.state().objects.size(), 2u);
    // Halfway between the two guns and 60 cm aside, he is about 78 cm from both, so distance
    // cannot decide which one he gets.
    run.place(2, {50, 0, 60});
    run.send(2, proto::encode_pick_up_weapon({{20, 7}, {60, 30}}));
    // Of two at the same distance, the one dropped later is taken.
    EXPECT_EQ(run.soldier(2).weapons[1], pistol);
    EXPECT_EQ(run.state().objects.size(), 1u);
    // The pistol is gone, so the same message now takes the rifle. His own rifle falls in exchange
    // and the number of objects stays at one.
    run.send(2, proto::encode_pick_up_weapon({{20, 7}, {60, 30}}));
    EXPECT_EQ(run.soldier(2).weapons[0], rifle);
    ASSERT_EQ(run.state().objects.size(), 1u);
    EXPECT_EQ(run.state().objects[0].magazine, 20);  // his own rifle, as his client counted it
    EXPECT_EQ(run.state().objects[0].reserve, 60);
    EXPECT_EQ(run.state().objects[0].position, (eng::Vec3{50, 0, 60})) << "under him, not where the rifle lay";
    const auto picked = run.host.received(1, Msg::weapon_slot, proto::decode_weapon_slot);
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(picked.back().soldier, 2u);
    EXPECT_EQ(picked.back().weapon, rifle);
    // The rounds that lay with the gun, not the 20 and 60 his client sent, which went with the
    // rifle he gave up.
    EXPECT_EQ(picked.back().magazine, 30);
    EXPECT_EQ(picked.back().reserve, 150);

    // The time is counted from the swap: his old rifle still lies there after 29.9 seconds and is
    // gone after 30.1.
    run.run(29.9);
    EXPECT_EQ(run.state().objects.size(), 1u);
    run.run(0.2);
    EXPECT_TRUE(run.state().objects.empty());
}

TEST(PlayerMessages, MessagesThatAreNoneOfTheMatchsAreIgnored) {
    MatchRun run;
    run.start({player(1, Side::red), player(2, Side::blue)}, false);
    run.load_all();
    run.run(0.5);
    const size_t before = run.host.sent.size();
    // An empty message, a few that are no match message, and a second word that he has loaded,
    // which load_all has already settled. None may be answered or passed on.
    for (const eng::Bytes& message :
         {eng::Bytes{}, eng::Bytes{25}, eng::Bytes{162, 1, 2, 3}, eng::Bytes{255}, proto::encode_loaded()}) {
        run.send(1, message);
    }
    // A soldier state cut short, and one with a byte too many.
    eng::Bytes state = proto::encode_soldier_state({.position = {5, 0, 5}});
    // The move to 5, 5 is small enough to be taken if the length were not checked, so a lenient
    // reader would show in his position below.
    run.send(1, eng::Bytes(state.begin(), state.end() - 1));
    state.push_back(0);
    run.send(1, state);
    EXPECT_EQ(run.host.sent.size(), before);
    EXPECT_EQ(run.soldier(1).position, Vec3{});
}

// His record stays until the match ends, and his peer may still be in the room: nothing he sends counts any more.
TEST(PlayerMessages, ASoldierWhoLeftIsNoLongerHeard) {
    using Setup = std::function<uint32_t(MatchRun&)>;  // gets him ready to leave; answers who he is
    using Said = std::function<eng::Bytes(MatchRun&, uint32_t)>;
    using Seen = std::function<int64_t(MatchRun&, uint32_t)>;  // what his message would have changed
    // For the cases that need no preparation; player 1 is the one who leaves.
    const auto first_player = [](MatchRun&) { return 1u; };
    const uint16_t grenade = test::weapon_id("m67");
    struct Case {
        const char* name;
        GameMode mode;
        Setup setup;
        Said said;
        // Reduces the effect to one number, so that the loop can compare it before and after
        // without knowing the case.
        Seen seen;
    };
    const Case cases[] = {
        {"a radio call", GameMode::team_deathmatch, first_player,
         [](MatchRun&, uint32_t) {
             return proto::encode_radio({static_cast<uint8_t>(brn::RadioMenu::general), 0});
         },
         [](MatchRun& run, uint32_t) { return static_cast<int64_t>(run.host.count(2, Msg::radio_line)); }},
        {"the burst of a grenade thrown before", GameMode::team_deathmatch,
         [grenade](MatchRun& run) {
             // Thrown while he still plays, so one grenade is pending when he leaves. A burst that
             // counted would change that number.
             run.place(1, {0, 0, 0});
             run.send(1, proto::encode_throw({grenade, run.eye_of(1) + Vec3{0, 0, 55}, {0, 300, 600}}));
             run.now += 1;
             return 1u;
         },
         [grenade](MatchRun& run, uint32_t) {
             return proto::encode_shoot({.weapon = grenade, .end = run.eye_of(1) + Vec3{0, 0, 400}});
         },
         [](MatchRun& run, uint32_t id) { return static_cast<int64_t>(run.soldier(id).pending_throws.size()); }},
        {"an undead class", GameMode::horror2,
         [](MatchRun& run) {
             // Who becomes undead is not fixed by the test, so he is looked up. The case relies on
             // there being one once everybody has loaded.
             return *std::ranges::find_if(run.players, [&](uint32_t id) { return run.soldier(id).is_undead(); });
         },
         [](MatchRun&, uint32_t) { return proto::encode_undead_class({brn::Undead::hunter}); },
         [](MatchRun& run, uint32_t id) { return static_cast<int64_t>(run.soldier(id).chosen_class); }},
        {"leaving once more", GameMode::team_deathmatch,
         [](MatchRun& run) {
             run.soldier(1).shots_by_slot[brn::primary_index] = 500;  // what he fired is charged as wear
             return 1u;
         },
         [](MatchRun&, uint32_t) { return proto::encode_leave_match(); },
         [](MatchRun& run, uint32_t id) {
             // Leaving charges the 500 shots once. A second leave that counted would raise this
             // sum over all his items.
             int64_t wear = 0;
             for (const auto& [code, points] : run.state().leavers.at(run.soldier(id).account).wear)
                 wear += points;
             return wear;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchRun run(c.mode);
        // Both are on one side on purpose: a radio call from player 1 would reach player 2 if it
        // still counted, whereas an enemy would hear nothing in any case.
        run.start({player(1, Side::blue), player(2, Side::blue)}, false);
        run.load_all();
        const uint32_t leaver = c.setup(run);
        run.send(leaver, proto::encode_leave_match());
        ASSERT_TRUE(run.soldier(leaver).left);
        // Taken after he has left, so that what leaving itself changes is not mistaken for an
        // effect of the later message.
        const int64_t before = c.seen(run, leaver);
        const size_t sent = run.host.sent.size();
        run.send(leaver, c.said(run, leaver));
        EXPECT_EQ(c.seen(run, leaver), before);
        // Nothing may go out either, not even an answer to him.
        EXPECT_EQ(run.host.sent.size(), sent);
    }
}

}  // namespace
