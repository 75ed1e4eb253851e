// The HUD drawn over a filled world on a real window, with the sample data's pictures. The picture is kept as
// hud.png in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Weapons.h"
#include "Game/Hud/HudFrame.h"
#include "Game/Hud/MatchChat.h"
#include "Game/Hud/MissionLine.h"
#include "Game/Hud/ModeColumn.h"
#include "Game/Hud/ObjectiveMarkers.h"
#include "Game/Hud/SlantedCaption.h"
#include "Game/Hud/WallShotMark.h"
#include "Game/Session/ChatLog.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Fonts.h"
#include "Game/Ui/TouchControls.h"
#include "Game/World/HudProbes.h"
#include "Tests/Game/Hud/HudWindow.h"
#include "Tests/Support/DeviceKinds.h"

namespace brn {
namespace {

constexpr int width = 1280;
constexpr int height = 720;
constexpr double start = 1000;

class HudDrawing : public testing::Test {
protected:
    void SetUp() override {
        hud.open(width, height);
        fill_world();
    }

    void fill_world() {
        world.ready = true;
        world.room.mode = GameMode::team_battle;
        world.own_id = 1;
        world.camera.eye = {0, 160, 0};
        world.camera.update(static_cast<float>(width) / height);
        world.own.own_alive = true;
        world.own.own_health = 64;
        world.own.side = Side::red;
        const char* names[] = {"Kestrel", "Marrow", "Tallis", "Vey", "Orrin", "Quill"};
        for (uint32_t id = 1; id <= 6; ++id) {
            WorldSoldier& soldier = world.soldier(id);
            soldier.name = names[id - 1];
            soldier.side = id % 2 ? Side::red : Side::blue;
            soldier.force = base_forces()[id % base_forces().size()].id;
            soldier.alive = true;
            soldier.flags = SnapshotFlags::alive | SnapshotFlags::on_ground;
            soldier.scores = {static_cast<uint16_t>(7 - id), static_cast<uint16_t>(id), 0, 0, 0};
        }
        world.soldier(2).position = {0, 0, 900};
        RoundState& round = world.round;
        round.round_clock = 95.4f;
        round.round = 3;
        round.red_score = 2;
        round.blue_score = 1;
        const WeaponDef* rifle = weapon_by_name("ak74");
        const WeaponDef* knife = weapon_by_name("knife");
        const auto line = [&](uint32_t killer, uint32_t victim, const WeaponDef* weapon, uint16_t flags, double age) {
            round.kill_feed.push_back({.killer_name = world.soldier(killer).name,
                                       .victim_name = world.soldier(victim).name,
                                       .killer = killer,
                                       .victim = victim,
                                       .killer_side = world.soldier(killer).side,
                                       .victim_side = world.soldier(victim).side,
                                       .weapon_text = weapon ? weapon->display_name : "",
                                       .weapon = weapon ? weapon->id : no_weapon,
                                       .flags = flags,
                                       .time = start - age});
        };
        line(3, 4, rifle, 0, 4);
        line(1, 2, rifle, KillFlags::head_shot | KillFlags::wall_shot, 2);
        line(5, 3, knife, KillFlags::team_kill, 1);
        line(6, 1, nullptr, 0, 0.1);
        round.damage_numbers[2] = {.marks = {{30, false, start - 0.5}, {25, true, start - 0.3}, {25, false, start}},
                                   .total = 80,
                                   .last_time = start};
        round.last_hit_time = start - 0.05;
        round.hit_marker_time = start - 0.05;
        round.hit_marker_kind = HitZone::chest;
        round.damaged_time = start - 0.2;
        round.attacker_position = {-800, 0, 300};
        round.notices.push_back({.title = "SPECIAL POINT  +40 SP", .body = "Clean sweep", .time = start - 1});
        world.input.notice = "[Blood effect off]";
        world.input.notice_time = start - 1;
    }

    eng::Image draw(double now, const float (&background)[4] = {0.18f, 0.22f, 0.2f, 1}) {
        return hud.frame(background, now, [&] {
            draw_hud({.world = world,
                      .settings = settings,
                      .now = now,
                      .spread = 1.5f,
                      .picture = {width, height},
                      .touch_controls = settings.touch.touch_controls,
                      .map_title = "Missile",
                      .net_graph = &net_graph,
                      .ping_ms = 60,
                      .frame_rate = 144,
                      .chat_lines = &chat});
            if (extra) extra();
        });
    }

    HudWindow hud{test::device_kind()};
    WorldState world;
    Settings settings;
    NetGraphSamples net_graph;
    std::deque<LoggedLine> chat;
    std::function<void()> extra;  // drawn over the HUD
};

TEST_F(HudDrawing, AFilledMatchShowsItsHud) {
    settings.damage_numbers = true;
    settings.show_netgraph = true;
    for (int sample = 0; sample < 60; ++sample) {
        net_graph.sample(start - 3.1 + sample * 0.051, 40.0f + static_cast<float>(sample % 20) * 8, 144);
    }
    eng::Image picture;
    // Pictures load on first use and the tweens settle over a few frames.
    for (int frame = 0; frame < 40; ++frame) {
        picture = draw(start + frame / 600.0);
    }
    hud.save(picture, "hud.png");

    // The health bar, 64 % filled in the good colour, over its dark track.
    const uint8_t* fill = picture.at(static_cast<uint32_t>((72 + 60) * 0.8f), height - 8);
    EXPECT_GT(fill[1], fill[0]) << "green";
    const uint8_t* track = picture.at(static_cast<uint32_t>((72 + 150) * 0.8f), height - 8);
    EXPECT_LT(track[1], 60);

    // The score board over it all, kept as a second picture.
    world.input.scores_shown = true;
    const eng::Image board = draw(start + 0.1);
    hud.save(board, "hud_board.png");
    world.input.scores_shown = false;

    // A round's end, then the match's: the result picture, and the board with the result underbar.
    world.round.round_result = 0;
    world.round.round_result_time = start;
    extra = [] {
        draw_slanted_outlined_text(ImGui::GetForegroundDrawList(), "WALL SHOT", ui::design_width() / 2, 560, 40, 1);
        draw_wall_shot_mark(ImGui::GetForegroundDrawList(), ui::design_width() / 2 + 150, 560, 60, 1);
    };
    hud.save(draw(start + 0.5), "hud_round.png");
    // A kill in the round's last moment: its effect in the middle stays under the round's result.
    sample_kill_feed(world, hud.assets, false, start + 0.3);
    hud.save(draw(start + 0.5), "hud_round_kill.png");
    world.round.kill_effect.clear();
    extra = nullptr;
    world.round.match_over = true;
    world.round.banner = "YOU WIN";
    world.round.banner_time = start;
    hud.save(draw(start + 5), "hud_result.png");
    world.round.match_over = false;

    // A flash whites the screen out.
    world.effects.flashed_until = start + 10;
    const eng::Image flashed = draw(start + 0.1);
    const uint8_t* corner = flashed.at(640, 600);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[2], 255);
}

// The graph takes its samples as the full HUD draws it: not while the HUD is hidden or the setting is off, and on
// after the match has ended, under the result.
TEST_F(HudDrawing, TheNetGraphSamplesAsItIsDrawn) {
    struct Case {
        const char* what;
        bool setting, hud_hidden, match_over;
        size_t samples;
    };
    const Case cases[] = {
        {"a live match", true, false, false, 3},
        {"the match over", true, false, true, 3},
        {"the HUD hidden", true, true, false, 0},
        {"the setting off", false, false, false, 0},
    };
    for (const Case& c : cases) {
        net_graph = {};
        settings.show_netgraph = c.setting;
        world.input.hud_hidden = c.hud_hidden;
        world.round.match_over = c.match_over;
        for (int frame = 0; frame < 3; ++frame) {
            draw(start + frame * 0.06);
        }
        EXPECT_EQ(net_graph.pings.size(), c.samples) << c.what;
        if (!net_graph.pings.empty()) {
            EXPECT_EQ(net_graph.pings.back(), 60) << c.what;
        }
    }
}

// The on-screen controls at the places a touch screen starts with, over a full HUD and the chat; kept as hud_touch.png.
TEST_F(HudDrawing, TheTouchControlsShowOverTheHud) {
    const char* said[] = {"rush B", "hold the stairs", "one left, low by the crates on the stairs",
                          "nice",   "reloading",       "go go go"};
    for (const char* text : said) {
        LoggedLine line;
        line.scope = proto::ChatScope::room;
        line.from = "Marrow";
        line.side = Side::blue;
        line.text = text;
        line.time = start - 1;
        chat.push_back(line);
    }
    world.own.loadout[0] = weapon_by_name("ak74")->id;
    world.own.magazine[0] = 24;
    world.own.reserve[0] = 90;
    settings.touch.touch_controls = true;
    const eng::Touch finger{.id = 1, .x = 900, .y = 200, .start_x = 900, .start_y = 200, .began = true};
    world.touch.update(width, height, {finger}, settings.touch, {.may_act = true, .alive = true});
    ASSERT_TRUE(world.touch.touched);

    eng::Image picture;
    for (int frame = 0; frame < 20; ++frame) {
        picture = draw(start + frame / 600.0);
    }
    hud.save(picture, "hud_touch.png");
    // The main FIRE button, darker than the ground under it.
    const PlacedTouchControl& fire = world.touch.buttons[0];
    const uint8_t* inside = picture.at(static_cast<uint32_t>(fire.x), static_cast<uint32_t>(fire.y - fire.radius / 2));
    EXPECT_LT(inside[1], 0.22f * 255 - 10);
}

// The arrangement of the touch controls, with the jump button laid on the middle of the row of buttons: the
// controls are drawn after the row, so the button covers it. Kept as hud_touch_arrange.png.
TEST_F(HudDrawing, TheTouchArrangementDrawsTheControlsLast) {
    TouchSettings touch;
    touch.touch_layout[index_of(TouchControl::jump)] = {0.5f, 0.5f, 1};
    const TouchScreen screen{width, height};
    int selected = index_of(TouchControl::jump);
    const float background[4] = {0.18f, 0.22f, 0.2f, 1};
    eng::Image picture;
    for (int frame = 0; frame < 3; ++frame) {
        picture = hud.frame(background, start + frame / 60.0, [&] {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({width, height});
            ImGui::Begin("##touch_arrange", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
            EXPECT_TRUE(edit_touch_layout(touch, screen, selected));
            ImGui::End();
        });
    }
    hud.save(picture, "hud_touch_arrange.png");
    // "Reset" in the middle of the row lies under the jump button's dark fill; "Bigger" beside it is bare.
    const uint8_t* covered = picture.at(width / 2 - 28, height / 2 + 8);
    const uint8_t* bare = picture.at(width / 2 - 28 - 83, height / 2 + 8);
    EXPECT_LT(covered[0] + 5, bare[0]);
}

// Over a white wall a chat line's name keeps its side's own blue, and the mission line has its dark copy and stays in
// sight while the scores are held.
TEST_F(HudDrawing, LinesOverTheWorldKeepTheirColoursAndShadows) {
    constexpr float white[4] = {1, 1, 1, 1};
    world.room.mode = GameMode::team_deathmatch;
    world.room.goal = 100;
    world.round.kill_feed.clear();
    world.round.notices.clear();
    LoggedLine said;
    said.scope = proto::ChatScope::room;
    said.from = "Marrow";
    said.side = Side::blue;
    said.text = "rush B";
    said.time = start;
    chat.push_back(said);
    ImVec2 before_mission;
    ImVec2 chat_name;
    ImVec2 chat_name_end;
    extra = [&] {
        const HudView view{.world = world, .settings = settings, .now = start};
        const float mission_width = ui::text_size(ui::font_semibold(), 15, mission_line(view)).x / ui::scale();
        before_mission = ui::to_screen(ui::design_width() / 2 - mission_width / 2 - 4, 66 + 8);
        const float name_width = ui::text_size(ui::font_semibold(), 14, chat_name_part(said)).x / ui::scale();
        chat_name = ui::to_screen(18, 0.55f * ui::design_height());
        chat_name_end = ui::to_screen(18 + name_width, 0.55f * ui::design_height() + 14);
    };
    eng::Image picture;
    for (int frame = 0; frame < 10; ++frame) {
        picture = draw(start + frame / 600.0, white);
    }
    hud.save(picture, "hud_lines_on_white.png");
    const auto at = [&](ImVec2 point) {
        return picture.at(static_cast<uint32_t>(point.x), static_cast<uint32_t>(point.y));
    };
    EXPECT_GE(at(before_mission)[0], 250) << "no plate before the mission line";
    // The side's blue has 168 more blue than red; a lightened blue would have some 110.
    int bluest = 0;
    for (float y = chat_name.y; y < chat_name_end.y; ++y) {
        for (float x = chat_name.x; x < chat_name_end.x; ++x) {
            const uint8_t* pixel = at({x, y});
            bluest = std::max(bluest, pixel[2] - pixel[0]);
        }
    }
    EXPECT_GT(bluest, 130) << "the blue sender's name";

    const auto marked_row = [&] {
        int marked = 0;
        for (float x = before_mission.x; x < static_cast<float>(width) - before_mission.x; ++x) {
            marked += at({x, before_mission.y})[0] < 250;
        }
        return marked;
    };
    const int line_alone = marked_row();
    EXPECT_GT(line_alone, 0);
    world.input.scores_shown = true;
    picture = draw(start + 0.1, white);
    hud.save(picture, "hud_lines_scores_held.png");
    EXPECT_GE(marked_row(), line_alone) << "the mission line under held scores";
}

// A planted bomb's countdown, red under the mode column's line, stays in sight over held scores. Kept as
// hud_bomb_board.png.
TEST_F(HudDrawing, TheBombCountdownStaysOverHeldScores) {
    world.round.kill_feed.clear();
    world.round.notices.clear();
    world.mode.state.objects.push_back(
        {.kind = ModeObjectKind::bomb, .state = ModeObjectState::bomb_planted, .seconds_left = 24.6f});
    ImVec2 corner;
    ImVec2 far_corner;
    extra = [&] {
        const HudView view{.world = world, .settings = settings, .now = start};
        const float top = 66 + (mission_line(view).empty() ? 0 : 22);
        const float cx = ui::design_width() / 2 + 10;
        corner = ui::to_screen(cx - 30, top);
        far_corner = ui::to_screen(cx + 30, top + 30);
    };
    const auto red_pixels = [&](const eng::Image& picture) {
        int red = 0;
        for (float y = corner.y; y < far_corner.y; ++y) {
            for (float x = corner.x; x < far_corner.x; ++x) {
                const uint8_t* pixel = picture.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                red += pixel[0] > 150 && pixel[1] < 90 && pixel[2] < 90;
            }
        }
        return red;
    };
    eng::Image picture;
    for (int frame = 0; frame < 10; ++frame) {
        picture = draw(start + frame / 600.0);
    }
    const int alone = red_pixels(picture);
    EXPECT_GT(alone, 40) << "the countdown's digits";
    world.input.scores_shown = true;
    picture = draw(start + 0.1);
    hud.save(picture, "hud_bomb_board.png");
    EXPECT_GE(red_pixels(picture), alone * 9 / 10) << "the countdown over held scores";
}

// Every kind of line of the mode column at once, with the column's bottom, which the spectator's banner keeps below,
// marked across it in magenta. Kept as hud_mode_column.png.
TEST_F(HudDrawing, TheModeColumnEndsWhereItsLinesEnd) {
    world.round.kill_feed.clear();
    world.round.notices.clear();
    world.room.mode = GameMode::pirate;
    std::vector<proto::ModeObject>& objects = world.mode.state.objects;
    objects.push_back({.kind = ModeObjectKind::bomb,
                       .state = ModeObjectState::bomb_defusing,
                       .value = 2,
                       .progress = 0.4f,
                       .seconds_left = 18.2f});
    objects.push_back({.kind = ModeObjectKind::console, .side = Side::blue, .progress = 0.7f});
    objects.push_back({.kind = ModeObjectKind::stronghold, .side = Side::red, .progress = 1});
    objects.push_back({.kind = ModeObjectKind::stronghold, .side = Side::none, .value = 1, .progress = 0.3f});
    world.round.mode_notices = {{"Marrow took the east point", 0xFF40C0FF, start - 1},
                                {"The treasure lies by the well", 0xFFFFFFFF, start - 2},
                                {"Too old to show", 0xFFFFFFFF, start - 7}};
    const HudView view{.world = world, .settings = settings, .now = start};
    const float bottom = mode_column_bottom(view);
    const float top = 66 + (mission_line(view).empty() ? 0 : 22);
    EXPECT_FLOAT_EQ(bottom, top + 36 + 34 + 34 + 30 + 2 * 19) << "countdown, two bars, the points, two notices";
    extra = [&] {
        const float cx = ui::design_width() / 2;
        ImGui::GetForegroundDrawList()->AddLine(ui::to_screen(cx - 160, bottom), ui::to_screen(cx + 160, bottom),
                                                IM_COL32(255, 0, 255, 255));
    };
    hud.save(draw(start), "hud_mode_column.png");
}

// A soldier out of the receiver's sight keeps his last place in the table: his marks must not hang there over nobody.
TEST_F(HudDrawing, MarksOverASoldierShowOnlyWhileHeIsSeen) {
    world.room.mode = GameMode::capture_the_captain;
    world.mode.state.soldiers.push_back({.soldier = 2, .role = ModeRole::captain, .status = ModeStatus::last_killer});
    int drawn = -1;
    extra = [&] {
        const HudView view{.world = world, .settings = settings, .now = start};
        ImDrawList* list = ImGui::GetBackgroundDrawList();
        const int before = list->VtxBuffer.Size;
        draw_objective_markers(view);
        drawn = list->VtxBuffer.Size - before;
    };
    draw(start);
    EXPECT_GT(drawn, 0) << "the captain's and the killer's marks over a soldier in sight";
    world.soldier(2).hidden = true;
    draw(start + 0.01);
    EXPECT_EQ(drawn, 0) << "nothing over a soldier out of sight";
}

}  // namespace
}  // namespace brn
