// What the HUD decides without a window: its layers, fills, numbers, timers and the names of its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Rules/Forces.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Lobby/HudArt.h"
#include "Game/Hud/ClockPanel.h"
#include "Game/Hud/Crosshair.h"
#include "Game/Hud/DamageDirection.h"
#include "Game/Hud/DamageNumbers.h"
#include "Game/Hud/HealthPanel.h"
#include "Game/Hud/HitZoneFigure.h"
#include "Game/Hud/HudFrame.h"
#include "Game/Hud/HudPictures.h"
#include "Game/Hud/KillFeed.h"
#include "Game/Hud/NetGraph.h"
#include "Game/Hud/PictureNumber.h"
#include "Game/Hud/RoundNotices.h"
#include "Game/Hud/ScoreBoard.h"
#include "Game/World/KillEffectChoice.h"

namespace brn {
namespace {

// Feeds hand-filled worlds, rounds and marks to the HUD's deciding functions and compares the
// layers, texts, colours and picture names they return. The moment is passed in as a number, so
// fades and time limits are checked by asking about a later time, with no waiting. The fixtures
// give each test a fresh world, and within a test the steps build on one another, so their order
// matters. One test differs: it opens the sample data and looks up the picture names there.
bool has(const std::vector<HudLayer>& layers, HudLayer layer) {
    return std::ranges::find(layers, layer) != layers.end();
}

// The view is built again for each check, after the world has been changed, so one test can walk
// through several states.
struct Hud : testing::Test {
    WorldState world;
    Settings settings;
    double now = 100;
    HudView view() const { return {.world = world, .settings = settings, .now = now}; }

    // The starting point is a ready world with the player alive. Without the ready flag hud_layers
    // returns nothing, and checks that a layer is absent would pass for the wrong reason.
    void SetUp() override {
        world.ready = true;
        world.own_id = 1;
        world.own.own_alive = true;
    }
    // Each call appends another entry for the player, so a test calls this once and reaches the
    // same entry later through soldiers.back().
    proto::ModeSoldier& own_mode_soldier() {
        world.mode.state.soldiers.push_back({.soldier = world.own_id});
        return world.mode.state.soldiers.back();
    }
};

TEST_F(Hud, LayersFollowTheWorldsState) {
    world.ready = false;
    EXPECT_TRUE(hud_layers(view()).empty());
    world.ready = true;
    world.replay = true;
    // The whole list is compared, not just one layer, because a replay must show its viewer and
    // nothing else.
    EXPECT_EQ(hud_layers(view()), std::vector{HudLayer::replay_viewer});
    world.replay = false;

    // The mission panel gives way to the score board, but not in the reduced HUD.
    world.input.scores_shown = true;
    // Both panels are asked for from here on, so the checks below show which one yields.
    world.input.objective_shown = true;
    EXPECT_FALSE(has(hud_layers(view()), HudLayer::mission));
    EXPECT_TRUE(has(hud_layers(view()), HudLayer::score_board));
    world.input.hud_hidden = true;
    const auto hidden = hud_layers(view());
    EXPECT_TRUE(has(hidden, HudLayer::mission) && has(hidden, HudLayer::score_board));
    EXPECT_FALSE(has(hidden, HudLayer::aim_marks));
    // The last place in the list counts too: the notice line has to close the reduced HUD's
    // layers.
    EXPECT_EQ(hidden.back(), HudLayer::notice_line);
    world.input.hud_hidden = false;

    // The board up hides the damage numbers.
    settings.damage_numbers = true;
    // The scores are still held from the steps above; the setting alone is not enough until they
    // are let go.
    EXPECT_FALSE(has(hud_layers(view()), HudLayer::damage_numbers));
    world.input.scores_shown = false;
    EXPECT_TRUE(has(hud_layers(view()), HudLayer::damage_numbers));
}

// A dead player who is still choosing an undead class sees no down screen. It comes once the
// choice has been sent, even though the status still reads choosing_class.
TEST_F(Hud, TheDownScreenWaitsForTheUndeadChoice) {
    world.own.own_alive = false;
    own_mode_soldier().status = ModeStatus::choosing_class;
    world.mode.state.soldiers.back().role = ModeRole::zombie;
    EXPECT_FALSE(has(hud_layers(view()), HudLayer::down_screen));
    EXPECT_FALSE(has(hud_layers(view()), HudLayer::health_panel));
    world.mode.choice_sent = true;
    EXPECT_TRUE(has(hud_layers(view()), HudLayer::down_screen));
    // The role stays zombie, so coming alive brings back the health panel but not the ammo panel.
    world.own.own_alive = true;
    const auto alive = hud_layers(view());
    EXPECT_TRUE(has(alive, HudLayer::health_panel));
    EXPECT_FALSE(has(alive, HudLayer::ammo_panel)) << "an undead has no guns";
}

TEST_F(Hud, FlashFadesInItsLastSecondAndNearSmokeStacks) {
    world.effects.flashed_until = now + 0.4;
    // With 0.4 s left the alpha is 0.4 * 255 = 102. With a second or more left it is held at 255,
    // and a flash already over gives 0 rather than a negative value.
    EXPECT_EQ(flash_alpha(view()), 102);
    world.effects.flashed_until = now + 2;
    EXPECT_EQ(flash_alpha(view()), 255);
    world.effects.flashed_until = now - 1;
    EXPECT_EQ(flash_alpha(view()), 0);

    world.camera.eye = {0, 170, 0};
    world.effects.smokes = {{.position = {100, 170, 100}}, {.position = {0, 170, 350}}, {.position = {0, 0, 900}}};
    // From the eye the smokes lie about 141, 350 and 916 away. The first two count and the third
    // is too far, so the hazes add up to 2.
    EXPECT_EQ(smoke_hazes(view()), 2);
    // The blind_cleanse status removes the haze altogether, though the two near smokes are still
    // there.
    own_mode_soldier().status = ModeStatus::blind_cleanse;
    EXPECT_EQ(smoke_hazes(view()), 0);
}

// The x given is the left edge, the right edge or the middle, by alignment. For a width of 72.8 at
// 300 the number starts at 300, at 300 - 72.8 = 227.2, or at 300 - 36.4 = 263.6.
TEST(PictureNumber, ItsSpanFollowsTheAlignment) {
    const PictureNumberSpan left = picture_number_span("12/30", 300, 26, ui::Align::left);
    EXPECT_FLOAT_EQ(left.width, 72.8f);
    EXPECT_FLOAT_EQ(left.left, 300);
    EXPECT_FLOAT_EQ(picture_number_span("12/30", 300, 26, ui::Align::right).left, 227.2f);
    EXPECT_FLOAT_EQ(picture_number_span("12/30", 300, 26, ui::Align::centre).left, 263.6f);
    // An empty text has to return 0 without needing a draw list.
    EXPECT_EQ(draw_picture_number(nullptr, "", 0, 0, 26, 0), 0);
}

TEST(Crosshair, TheOpeningIsCutAndTheAspectKept) {
    // Spreads of 30 and 45 open equally far, so the limit is reached by 30 at the latest; 5 and 10
    // still differ.
    EXPECT_FLOAT_EQ(crosshair_opening(45, 90, 900), crosshair_opening(30, 90, 900));
    EXPECT_GT(crosshair_opening(10, 90, 900), crosshair_opening(5, 90, 900));
    EXPECT_FLOAT_EQ(crosshair_aspect_factor({1600, 900}, {1600, 900}), 1);
    // A height of 0 has no aspect to divide by, so the factor falls back to 1.
    EXPECT_FLOAT_EQ(crosshair_aspect_factor({1600, 900}, {1600, 0}), 1);
    // The two aspects, 4.44 and 0.89, are five times apart, yet the factor stops at 2.
    EXPECT_FLOAT_EQ(crosshair_aspect_factor({4000, 900}, {800, 900}), 2);
}

TEST(Crosshair, TheHitMarkerTurnsRedAfterAKillAndGoes) {
    RoundState round;
    round.last_hit_time = 10;
    // The alpha 153 is 0.6 * 255, which is what a linear fade over a quarter second leaves after
    // 0.1 s.
    EXPECT_EQ(hit_marker(round, 10.1)->colour, IM_COL32(255, 255, 255, 153));
    round.last_kill_time = 10;
    const auto marker = hit_marker(round, 10.1);
    ASSERT_TRUE(marker);
    EXPECT_FLOAT_EQ(marker->reach, 11);
    EXPECT_EQ(marker->colour, IM_COL32(255, 70, 50, 153));
    EXPECT_FALSE(hit_marker(round, 10.3));
    // A hit 0.1 s after the kill, on another soldier, keeps the red: the kill is not yet a quarter second old.
    round.last_hit_time = 10.1;
    // With this flag off the marker is still red, so the colour hangs on the age of
    // last_kill_time.
    round.kill_marker = false;
    // The alpha is masked out because it changes with the age of the hit, 0.1 s and then 0.2 s,
    // while these two checks are about the colour alone.
    const auto rgb = [](ImU32 colour) { return colour & ~IM_COL32_A_MASK; };
    EXPECT_EQ(rgb(hit_marker(round, 10.2)->colour), IM_COL32(255, 70, 50, 0));
    EXPECT_EQ(rgb(hit_marker(round, 10.3)->colour), IM_COL32(255, 255, 255, 0)) << "the kill is 0.3 s old";
}

TEST(DamageDirection, BearingsFallIntoEighths) {
    const eng::Vec3 own{0, 0, 0};
    // Degrees run from +z towards +x, hence the sine on x and the cosine on z. Sector 0 is
    // straight ahead and the numbers go clockwise.
    const auto at = [&](float degrees) {
        const float radians = degrees * 3.14159265f / 180;
        return damage_sector(own, 0, {1000 * std::sin(radians), 0, 1000 * std::cos(radians)});
    };
    EXPECT_EQ(at(0), 0);
    // Each sector is 45 degrees wide and centred on its bearing, so sector 0 ends at 22.5. A
    // bearing of -90 is the same as 270, and 270 / 45 = 6.
    EXPECT_EQ(at(22.4f), 0);
    EXPECT_EQ(at(22.6f), 1);
    EXPECT_EQ(at(-90), 6);
    EXPECT_EQ(damage_sector(own, 90, {0, 0, 1000}), 6) << "turned right, the attacker ahead is on the left";
    // An attacker almost straight above has next to no distance on the ground, so there is no
    // bearing to show, whatever the height.
    EXPECT_FALSE(damage_sector(own, 0, {0.5f, 300, 0.5f}));
    EXPECT_EQ(damage_direction_picture(7), std::string("inf/up_left.jpg"));
}

TEST(HitZone, FramesCycleAndAKillStaysLonger) {
    RoundState round;
    round.hit_marker_time = 10;
    round.hit_marker_kind = HitZone::leg;
    EXPECT_EQ(hit_zone_frame(round, 10.5)->picture, "inf/hitzone/hitzone_leg4.tga");
    // After 1.5 s a plain hit's figure is gone, while the same moment with kill_marker set still
    // shows a frame. By 2.3 s the kill's figure has gone too.
    EXPECT_FALSE(hit_zone_frame(round, 11.5));
    round.kill_marker = true;
    EXPECT_EQ(hit_zone_frame(round, 11.5)->picture, "inf/hitzone/hitzone_leg5.tga");
    EXPECT_FALSE(hit_zone_frame(round, 12.3));
    round.hit_marker_kind = HitZone::none;
    // A hit without a zone shows the basic figure, whose name has no frame number.
    EXPECT_EQ(hit_zone_frame(round, 10.01)->picture, "inf/hitzone/hitzone_basic.tga");
}

TEST(DamageNumbers, TheyFadeAndGoThreeSecondsAfterTheLastHit) {
    DamageMarks marks;
    marks.last_time = 10;
    EXPECT_FLOAT_EQ(damage_marks_fade(marks, 12), 1);
    // The marks are still full at 2 s. With 0.25 s of the three seconds left they are at half,
    // which fits a fade over the last half second.
    EXPECT_FLOAT_EQ(damage_marks_fade(marks, 12.75), 0.5f);
    // The limit itself still counts as live: exactly 3 s passes and 3.01 s does not.
    EXPECT_TRUE(damage_marks_live(marks, 13));
    EXPECT_FALSE(damage_marks_live(marks, 13.01));
}

TEST(RoundClock, TextAndUrgency) {
    const struct {
        float seconds;
        const char* text;
        bool urgent;
    } cases[] = {{90.2f, "1:31", false}, {30.0f, "0:30", true}, {30.5f, "0:31", false}, {-4, "0:00", true}};
    for (const auto& expected : cases) {
        EXPECT_EQ(round_clock_text(expected.seconds), expected.text) << expected.seconds;
        EXPECT_EQ(round_clock_urgent(expected.seconds), expected.urgent) << expected.seconds;
    }
}

TEST_F(Hud, TheRoundsLeadersAreTheTopThreeAndShowAfterTheRound) {
    const auto add = [&](uint32_t id, Side side, uint16_t kills, uint16_t deaths) {
        WorldSoldier& soldier = world.soldier(id);
        soldier.side = side;
        // Kills sit at index 0 of the scores and deaths at index 1.
        soldier.scores[0] = kills;
        soldier.scores[1] = deaths;
    };
    add(1, Side::red, 3, 2);
    add(2, Side::blue, 5, 4);
    add(3, Side::spectator, 9, 0);
    add(4, Side::blue, 3, 1);
    add(5, Side::red, 1, 0);
    // The spectator is left out in spite of 9 kills. Soldier 2 leads with 5, then 4 and 1 tie on 3
    // kills and the one with fewer deaths goes first. Soldier 5 is fourth and drops off.
    const auto leaders = round_leaders(world);
    ASSERT_EQ(leaders.size(), 3u);
    EXPECT_EQ(leaders[0]->id, 2u);
    EXPECT_EQ(leaders[1]->id, 4u);
    EXPECT_EQ(leaders[2]->id, 1u);

    world.room.mode = GameMode::team_battle;
    world.round.round_result = 0;
    world.round.round_result_time = now;
    // The result's time is over at 3.5 s. The leaders are still unseen at 0.3 s, and at 4.35 s
    // they are half visible, so they outlast the result.
    EXPECT_TRUE(round_result_due(world.round, now + 3.4));
    EXPECT_FALSE(round_result_due(world.round, now + 3.5));
    EXPECT_EQ(round_leaders_alpha(world, now + 0.3, true), 0);
    EXPECT_FLOAT_EQ(round_leaders_alpha(world, now + 0.5, true), 0.4f);
    EXPECT_FLOAT_EQ(round_leaders_alpha(world, now + 4.35, true), 0.5f);
    EXPECT_EQ(round_leaders_alpha(world, now + 4.7, true), 0);
    // A reason past the last reads as the last.
    EXPECT_STREQ(round_end_text(static_cast<RoundEndReason>(9)), "One side surrendered.");
}

TEST_F(Hud, TheNoticeLineRisesWhenTheHudIsHidden) {
    EXPECT_EQ(hud_notice_top(world), 214);
    world.input.hud_hidden = true;
    EXPECT_EQ(hud_notice_top(world), 18);
}

TEST(KillFeed, LinesSlideInAndFadeOut) {
    const KillLine line{.time = 10};
    // A new line starts off its place and has 21.6 left to slide after 0.1 s. At a quarter second
    // it must be exactly 0, or the line would rest beside its place.
    EXPECT_NEAR(kill_line_motion(line, 10.1).slide, 21.6f, 1e-4f);
    EXPECT_EQ(kill_line_motion(line, 10.25).slide, 0);
    // At 6.5 s the line is half faded and by 7.01 s it is gone.
    EXPECT_FLOAT_EQ(kill_line_motion(line, 16.5).alpha, 0.5f);
    EXPECT_EQ(kill_line_motion(line, 17.01).alpha, 0);
}

TEST(HealthPanel, TheBarStaysWithinItsTrack) {
    // Health outside 0 to 100 is cut to the ends of the bar. The low mark is a strict limit: 29 is
    // low and 30 is not.
    EXPECT_EQ(health_fraction(-20), 0);
    EXPECT_FLOAT_EQ(health_fraction(29), 0.29f);
    EXPECT_EQ(health_fraction(250), 1);
    EXPECT_LT(health_fraction(29), low_health);
    EXPECT_FALSE(health_fraction(30) < low_health);
}

TEST(HudPictures, ForcePortraitsTakeTheirFolderNames) {
    // Some forces have a folder name unlike their key, as psu and delta do here; sas goes into the
    // path as it is. The flag picks the _down or the _up picture.
    EXPECT_EQ(force_picture_path("psu", true), "inf/qv_c_gsg9_down.tga");
    EXPECT_EQ(force_picture_path("delta", false), "inf/qv_c_deltaforce_up.tga");
    EXPECT_EQ(force_picture_path("sas", false), "inf/qv_c_sas_up.tga");
}

// A wrong name fails silently in a match, so every picture the HUD asks for is looked up once here.
TEST(HudArt, EveryNameIsInTheSampleData) {
    qv1::data::AssetManager assets;
    // Without the folder all the lookups below would fail, so the test stops here instead.
    ASSERT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
    std::vector<std::string> names(hud_art::digits.begin(), hud_art::digits.end());
    names.insert(names.end(), hud_art::damage_directions.begin(), hud_art::damage_directions.end());
    names.insert(names.end(), hud_art::round_results.begin(), hud_art::round_results.end());
    names.insert(names.end(), hud_art::ping_pictures.begin(), hud_art::ping_pictures.end());
    for (const ScoreBoardLayout* layout : all_score_layouts)
        names.emplace_back(layout->art);
    for (const char* name : {hud_art::red_team, hud_art::blue_team, hud_art::hit_zone_basic, hud_art::result_wait,
                             hud_art::head_shot_mark, hud_art::underbar_normal, hud_art::underbar_result}) {
        names.emplace_back(name);
    }
    for (const char* zone : hud_art::hit_zones) {
        // Frames are numbered from 1 up to and including hit_zone_frames.
        for (int frame = 1; frame <= hud_art::hit_zone_frames; ++frame) {
            char name[64];
            std::snprintf(name, sizeof name, hud_art::hit_zone_pattern, zone, frame);
            names.emplace_back(name);
        }
    }
    for (const ForceDef& force : base_forces()) {
        // The badge is named by the force's key, but the portraits by art_key(), so both names
        // need looking up.
        names.push_back(hud_art::force_badge_folder + force.key + ".tga");
        for (const bool down : {false, true}) {
            names.push_back(force_picture_path(force.art_key(), down));
        }
    }
    // A failed EXPECT does not end the loop, so one run lists all the missing names.
    for (const std::string& name : names) {
        EXPECT_TRUE(assets.find(qv1::data::LibraryKind::menu, name)) << name;
    }
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

// The arguments come as points, kills, deaths, but the scores array holds kills first, deaths
// second and points fourth. The returned soldier is the one inside the world, so later changes to
// it reach the board.
struct Board : testing::Test {
    WorldState world;
    WorldSoldier& add(uint32_t id, Side side, uint16_t points, uint16_t kills, uint16_t deaths) {
        WorldSoldier& soldier = world.soldier(id);
        soldier.side = side;
        soldier.scores = {kills, deaths, 0, points, 0};
        return soldier;
    }
};

TEST_F(Board, RowsGoByPointsThenKillsThenFewerDeaths) {
    add(1, Side::red, 30, 4, 2);
    add(2, Side::blue, 30, 4, 1);
    add(3, Side::red, 30, 6, 9);
    add(4, Side::spectator, 99, 99, 0);
    add(5, Side::blue, 40, 0, 0);
    std::vector<uint32_t> ids;
    for (const WorldSoldier* soldier : score_board_order(world))
        ids.push_back(soldier->id);
    // Soldier 5 leads on points alone, with no kills. The other three tie on 30: 3 has more kills,
    // and 2 comes before 1 with one death fewer. The spectator has no row, even with 99 points.
    EXPECT_EQ(ids, (std::vector<uint32_t>{5, 3, 2, 1}));
}

TEST_F(Board, ASideTakesTheRowsThatFit) {
    // These pointers are kept while more soldiers are added, so the world has to leave earlier
    // soldiers where they are.
    std::vector<const WorldSoldier*> order;
    for (uint32_t id = 1; id <= 9; ++id)
        order.push_back(&add(id, Side::red, 0, 0, 0));
    order.push_back(&add(10, Side::blue, 0, 0, 0));
    const ScoreBoardLayout& layout = score_board_layout(GameMode::team_battle);
    const auto red = place_score_rows(order, layout.first_row, layout.red_end, Side::red);
    // Nine reds are offered and eight fit above red_end; the ninth is dropped rather than run into
    // the blue part.
    ASSERT_EQ(red.size(), 8u);
    EXPECT_EQ(red.back().y, 233);
    const auto blue = place_score_rows(order, layout.red_end + 4, 513, Side::blue);
    // The nine reds ahead in the order take up no room here, so the single blue soldier gets the
    // first blue row.
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue.front().y, 278);
    // A red_end of 0 marks a layout that is not split by side.
    EXPECT_EQ(score_board_layout(GameMode::single_battle).red_end, 0) << "one list";
}

TEST_F(Board, ColumnsPingsRolesAndTheUnderbar) {
    WorldSoldier& soldier = add(1, Side::red, 12, 3, 4);
    soldier.head_shots = 2;
    soldier.mode_scores = {7, 8, 9};
    EXPECT_EQ(score_column_text(soldier, ScoreColumn::points), "12");
    EXPECT_EQ(score_column_text(soldier, ScoreColumn::head_shots), "2");
    // The mode scores count from one in the column names, so mode_score_2 is the middle value, 8.
    EXPECT_EQ(score_column_text(soldier, ScoreColumn::mode_score_2), "8");
    EXPECT_STREQ(ping_picture(79), "inf/ui_ping_green.tga");
    // Each limit belongs to the worse colour: 80 is already orange and 160 already red.
    EXPECT_STREQ(ping_picture(80), "inf/ui_ping_orange.tga");
    EXPECT_STREQ(ping_picture(159), "inf/ui_ping_orange.tga");
    EXPECT_STREQ(ping_picture(160), "inf/ui_ping_red.tga");

    world.mode.state.soldiers.push_back({.soldier = 1, .role = ModeRole::captain});
    EXPECT_EQ(role_tag(world, 1), "CAPTAIN");
    // A soldier without an entry in the mode's list has an empty tag.
    EXPECT_EQ(role_tag(world, 2), "");

    EXPECT_STREQ(result_picture("YOU WIN"), "inf/tab/icon/win.tga");
    // The banner text is matched with its case, and a text that does not match gets the waiting
    // picture.
    EXPECT_STREQ(result_picture("you win"), "inf/tab/icon/wait.tga");
    world.room.mode = GameMode::team_battle;
    // With a goal of 0 the line must leave out its part in brackets.
    world.room.goal = 0;
    world.round.red_score = 2;
    world.round.blue_score = 1;
    const std::string info = game_info_line(world, "Missile");
    EXPECT_EQ(info.find('('), std::string::npos) << info;
    EXPECT_NE(info.find("Missile   Red 2 : 1 Blue"), std::string::npos) << info;
    // The frame exists after the match has ended and not before, so its top is read only behind
    // the ASSERT.
    EXPECT_FALSE(score_board_frame(world));
    world.round.match_over = true;
    ASSERT_TRUE(score_board_frame(world));
    EXPECT_FLOAT_EQ(score_board_frame(world)->top, 657.04f);
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

// Rows with two flags pin down the order of the rules: a double kill beats a head shot, and a
// knife beats a bomb. With no flags team battle names no effect, while horror2 still gives Z_DIE.
TEST(KillEffect, TheFirstRuleThatMatchesWins) {
    using F = KillFlags;
    const struct {
        GameMode mode;
        bool undead;
        uint16_t flags;
        // Names are compared letter by letter, so spellings such as Z_GRANADE have to match what
        // kill_effect_name returns.
        const char* name;
    } cases[] = {
        {GameMode::team_battle, false, F::head_shot | F::double_kill, "DOUBLEKILL"},
        {GameMode::team_battle, false, F::head_shot | F::wall_shot, "HEADSHOT"},
        {GameMode::team_battle, false, F::wall_shot, "WALLSHOT"},
        {GameMode::team_battle, false, F::captain | F::revenge, "CAPTAINKILL"},
        {GameMode::team_battle, false, F::bomb | F::knife, "KNIFEKILL"},
        {GameMode::team_battle, false, 0, ""},
        {GameMode::horror, true, F::head_shot | F::multi_kill, "Z_HEADSHOT"},
        {GameMode::horror2, true, F::knife, "H_DIE"},
        {GameMode::horror, false, F::head_shot | F::knife, "H_HEADSHOT"},
        {GameMode::horror, false, F::grenade, "Z_GRANADE"},
        {GameMode::horror2, false, 0, "Z_DIE"},
        {GameMode::pirate, false, F::streak | F::head_shot, "P_WEXMOOR"},
        {GameMode::pirate, false, F::grenade, "P_NORMAL"},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(kill_effect_name(expected.mode, expected.undead, expected.flags), expected.name)
            << static_cast<int>(expected.mode) << " " << expected.flags;
    }
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

TEST(NetGraph, SamplesAreSpacedAndTheLowestRateIsKeptForThreeSeconds) {
    NetGraphSamples samples;
    for (int frame = 0; frame <= 144 * 4; ++frame) {
        const double now = frame / 144.0;
        // Only the very first frame is slow, at a rate of 20. After one second it is still the
        // lowest; after four it has left the three-second window and 144 remains.
        samples.sample(now, 40, frame == 0 ? 20 : 144);
        if (frame == 144) {
            EXPECT_EQ(samples.lowest_rate(), 20) << "the stall is a second old";
        }
    }
    // Four seconds of frames are more than the graph holds, so the number of pings stops at the
    // limit.
    EXPECT_EQ(samples.pings.size(), NetGraphSamples::kept);
    EXPECT_EQ(samples.lowest_rate(), 144);
    EXPECT_EQ(ping_bar_colour(79), IM_COL32(110, 200, 70, 220));
    EXPECT_EQ(ping_bar_colour(80), IM_COL32(230, 170, 60, 220));
    EXPECT_EQ(ping_bar_colour(159), IM_COL32(230, 170, 60, 220));
    EXPECT_EQ(ping_bar_colour(160), IM_COL32(230, 80, 60, 220));
    EXPECT_EQ(ping_bar_colour(-1), IM_COL32(110, 200, 70, 220));
    // The bar rises 0.22 for each unit of ping up to 44, which it reaches at 200. There is no such
    // limit at the bottom, so -1 gives -0.22.
    const struct { float ping, rise; } rises[] = {{-1, -0.22f}, {0, 0}, {100, 22}, {200, 44}, {900, 44}};
    for (const auto& [ping, rise] : rises) {
        EXPECT_FLOAT_EQ(ping_bar_rise(ping), rise) << ping;
    }
}

}  // namespace
}  // namespace brn
