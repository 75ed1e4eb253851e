// The HUD's panels drawn on a real window at four window sizes, a small one among them, kept as pictures in the
// test's folder to be looked at: a living soldier with his weapons and the mode's column, the chat macros, the down
// screen, the match menu with the chat open, the mission panel, the horror modes' choice, the touch controls, and a
// replay.
#include <gtest/gtest.h>

#include <string>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Weapons.h"
#include "Game/Hud/HudActions.h"
#include "Game/Hud/HudFrame.h"
#include "Game/Hud/RadioMenu.h"
#include "Game/Session/ChatLog.h"
#include "Game/Ui/Client.h"
#include "Game/World/HudProbes.h"
#include "Game/World/ModeEvents.h"
#include "Game/World/ScopeArt.h"
#include "Tests/Game/Hud/HudWindow.h"

namespace brn {
namespace {

// Times in the fixture are offsets from this one value, so an age is the same in each run: a
// weapon switched at start - 10 is ten seconds old in a picture drawn at start.
constexpr double start = 1000;

struct WindowSize {
    int width;
    int height;
};

// Answers the HUD's calls without a session behind it. The buttons do nothing, so drawing cannot
// change the scene; only the chat draft and the formatted line return something, because those are
// text to be drawn.
class QuietActions final : public HudActions {
public:
    std::string draft = "meet at the";
    std::string& chat_draft() override { return draft; }
    void send_chat(std::string_view, proto::ChatScope) override {}
    void close_chat() override {}
    // The clan tag is put on whatever the line's scope is, so the team and match lines made in
    // fill_world carry it too.
    ui::LogLine format_chat_line(const LoggedLine& line) override { return {"[Clan] " + line.from + ": " + line.text}; }
    void close_match_menu() override {}
    void open_options() override {}
    void open_report() override {}
    void open_kick_vote() override {}
    void open_staff_panel() override {}
    void leave_match() override {}
};

class HudPanels : public testing::TestWithParam<WindowSize> {
protected:
    // The size has to be read before the other two calls: the window opens at it, and fill_world
    // takes the camera's aspect ratio from it.
    void SetUp() override {
        width = GetParam().width;
        height = GetParam().height;
        hud.open(width, height);
        fill_world();
    }

    // Builds a moment in the middle of a bomb round, with the own soldier alive. The scenes start
    // from this state and change only what they need.
    void fill_world() {
        world.ready = true;
        world.room.mode = GameMode::team_battle;
        world.room.map = "hospital";
        world.room.goal = 5;
        world.room.minutes = 3;
        world.own_id = 1;
        world.camera.eye = {0, 160, 0};
        // Both sides are cast because whole-number division would spoil the ratio: 1280 / 720
        // would give 1 in place of about 1.78.
        world.camera.update(static_cast<float>(width) / static_cast<float>(height));
        world.own.own_alive = true;
        world.own.own_health = 82;
        world.own.side = Side::red;
        const char* names[] = {"Sable", "Marrow", "Tallis", "Vey"};
        // Ids start at 1, which is own_id, so names are read at id - 1. Odd ids are red and even
        // ones blue: Sable and Tallis against Marrow and Vey.
        for (uint32_t id = 1; id <= 4; ++id) {
            WorldSoldier& soldier = world.soldier(id);
            soldier.name = names[id - 1];
            soldier.side = id % 2 ? Side::red : Side::blue;
            // The remainder keeps the index inside the table however few forces it holds, but the
            // table must not be empty.
            soldier.force = base_forces()[id % base_forces().size()].id;
            soldier.alive = true;
            soldier.flags = SnapshotFlags::alive;
        }
        // A name the weapon table does not know becomes an empty slot here, not a null pointer
        // that is read.
        const auto id_of = [](const char* key) {
            const WeaponDef* weapon = weapon_by_name(key);
            return weapon ? weapon->id : no_weapon;
        };
        world.own.loadout = {id_of("ak74"), id_of("m9"), id_of("knife"), id_of("m67"), no_weapon, no_weapon};
        // Magazine and reserve run slot by slot beside the loadout: the ak74 in slot 0 has 5
        // rounds loaded and 90 in reserve, and two m67 are in hand in slot 3.
        world.own.magazine = {5, 12, 0, 2, 0, 0};
        world.own.reserve = {90, 36, 0, 0, 0, 0};
        world.own.slot = 0;
        // Ten seconds after a switch the weapon bar has long faded out, so it stays out of the
        // first scenes until the switch time is moved.
        world.own.switch_time = start - 10;
        world.own.reload_timer = 1.2f;
        proto::ModeState& mode = world.mode.state;
        mode.objects.push_back({.kind = ModeObjectKind::bomb_site, .index = 0, .position = {-300, 0, 1200}});
        // Index 1 is site B and value 2 is the soldier at work, Marrow, which agrees with the two
        // notices below. The 23.2 seconds are counted up to 24 on the screen.
        mode.objects.push_back({.kind = ModeObjectKind::bomb,
                                .state = ModeObjectState::bomb_defusing,
                                .index = 1,
                                .value = 2,
                                .position = {400, 0, 1500},
                                .progress = 0.4f,
                                .seconds_left = 23.2f});
        mode.objects.push_back(
            {.kind = ModeObjectKind::item, .state = ModeObjectState::item_dropped, .position = {80, 0, 700}});
        push_mode_notice(world, "The bomb is set at site B: 35 seconds!", 0xFF0F23CC, start - 4);
        push_mode_notice(world, "Marrow is making the bomb safe", 0xFFD3432B, start - 1);
        world.round.kill_effect = "HEADSHOT";
        world.round.kill_effect_time = start - 0.3;
        world.round.kill_effect_wall = true;
        world.round.kill_effects.build_built_in();
        // The lines are 3, 2 and 1 seconds old at start and at most 8.3 in the latest scene. Chat
        // fades in its tenth second, so they are still at full strength throughout.
        chat.push_back(line("Kestrel", Side::red, "hold the stairs", proto::ChatScope::team, start - 3));
        chat.push_back(line("Marrow", Side::blue, "gg", proto::ChatScope::match, start - 2));
        chat.push_back(line("Quill", Side::none, "anyone for a clan match later?", proto::ChatScope::clan, start - 1));
        horror_items = {1, 2, 0, 1, 0, 0, 0};
    }

    static LoggedLine line(const char* from, Side side, const char* text, proto::ChatScope scope, double time) {
        LoggedLine logged;
        logged.from = from;
        logged.side = side;
        logged.text = text;
        logged.scope = scope;
        logged.time = time;
        return logged;
    }

    // The size is part of the name, as in panels_alive_854x480.png, so the four runs of the test
    // do not overwrite each other's pictures.
    void save(const eng::Image& picture, const std::string& scene) {
        const std::string name =
            "panels_" + scene + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        HudWindow::save(picture, name);
    }

    // Draws the same moment several times and returns the last picture. Since now does not
    // advance, only state carried from frame to frame can differ between them. With frames at 0
    // the picture would come back empty.
    eng::Image draw(double now, int frames = 6) {
        constexpr float background[4] = {0.2f, 0.24f, 0.22f, 1};
        eng::Image picture;
        for (int frame = 0; frame < frames; ++frame) {
            picture = hud.frame(background, now, [&] {
                // The view is built anew in each frame from references and pointers to the
                // fixture's members, so whatever a scene changed before calling draw is seen at
                // once.
                draw_hud({.world = world,
                          .settings = settings,
                          .now = now,
                          .spread = 1.5f,
                          .picture = {static_cast<float>(width), static_cast<float>(height)},
                          .touch_controls = true,
                          .map_title = "Hospital",
                          .chat_lines = &chat,
                          .actions = &actions,
                          .horror_items = &horror_items});
            });
        }
        return picture;
    }

    int width = 0;
    int height = 0;
    // Only the device kind is fixed here, Direct3D 11; the window itself opens in SetUp, once the
    // size is known.
    HudWindow hud{eng::DeviceKind::d3d11};
    WorldState world;
    Settings settings;
    std::deque<LoggedLine> chat;
    std::array<uint16_t, horror_item_count> horror_items{};
    QuietActions actions;
};

// One fixture passes through the scenes in order, so what a scene sets stays for the next unless
// it is put back. Moving a scene can change the pictures after it. Only the macro lines are
// checked by assertions; the rest is judged by eye.
TEST_P(HudPanels, ScenesAreDrawnForLooking) {
    world.input.radio_menu = 0;
    save(draw(start), "alive");
    world.input.radio_menu = -1;
    world.input.radio_shown = true;
    settings.macros[0] = "Cover me, I am going in";
    settings.macros[1] = "Hold the stairs until the bomb is down, then fall back to the yard";
    settings.macros[9] = "gg";
    // The size is asserted first because back() on an empty list is undefined. Seven of the ten
    // macros are empty and give no line, while a filled one keeps its own slot's number.
    ASSERT_EQ(macro_lines(settings).size(), 3u);
    EXPECT_EQ(macro_lines(settings).back().number, "0.") << "Alt and 0 send the tenth";
    save(draw(start), "macros");
    world.input.radio_shown = false;
    // Half a second after a switch lies between the bar's fade-in, over at 0.08 s, and its
    // fade-out from 1.65 s, so it is drawn at full strength.
    world.own.switch_time = start - 0.5;
    save(draw(start), "weapon_bar");

    world.own.own_alive = false;
    // The down scenes are drawn at start + 5, nine seconds after this death, well beyond the 2.5
    // seconds the spectating banner waits.
    world.own.death_time = start - 4;
    world.watch.death_stage = 2;
    world.round.has_death_report = true;
    world.round.death_report = {.killer = 2,
                                .killer_name = "Marrow",
                                .killer_side = Side::blue,
                                .weapon = weapon_by_name("ak74")->id,
                                .flags = KillFlags::head_shot,
                                .killer_health = 21,
                                .distance_m = 18.4f,
                                .taken = {.damage = 100, .hits = 3},
                                .given = {.damage = 45, .hits = 1}};
    save(draw(start + 5), "down_spectating");
    world.watch.death_stage = 0;
    save(draw(start + 5), "down");
    // Put back so that the mission, menu and horror scenes are not drawn under the down screen.
    world.own.own_alive = true;

    world.input.objective_shown = true;
    save(draw(start + 5), "mission");
    world.input.objective_shown = false;

    world.input.menu_open = true;
    world.input.chat_open = true;
    world.input.chat_scope = 1;
    save(draw(start + 5), "menu_chat");
    world.input.menu_open = false;
    world.input.chat_open = false;

    world.room.mode = GameMode::horror2;
    // The choice of undead needs these together: a horror mode, a record for the own soldier as a
    // zombie, and the status that says he is still choosing.
    world.mode.state.soldiers.push_back({.soldier = 1,
                                         .role = ModeRole::zombie,
                                         .kind = Undead::boss,
                                         .rank = 1,
                                         .status = ModeStatus::choosing_class});
    world.mode.state.cooldowns = {2.2f, 0, 0, 0, 0};
    save(draw(start + 5), "horror_choice");
    // With the status cleared the same record describes an undead soldier who has chosen, so the
    // choice gives way to his ordinary panels.
    world.mode.state.soldiers.back().status = 0;
    save(draw(start + 5), "horror_undead");

    // Without this the own soldier would still be on record as a zombie in the team battle scenes
    // that follow.
    world.mode.state.soldiers.clear();
    world.room.mode = GameMode::team_battle;
    if (const WeaponDef* rifle = weapon_by_name("psg1")) {
        world.own.loadout[0] = rifle->id;
        world.own.scoped = true;
        // The returned art is not used here; the call is made for its effect on scope_art before
        // the frame is drawn. The rifle stays in slot 0 for the later scenes, only scoped is put
        // back.
        world.scope_art.get(scope_picture_name(*rifle), hud.assets, &hud.store);
        save(draw(start + 5), "scope");
        world.own.scoped = false;
    }
    // The sample data's own table, read by the probe, with a streak effect and the kill feed's head-shot marks.
    sample_kill_feed(world, hud.assets, true, start + 5);
    // Drawn at start + 5.3, the effect is 0.6 seconds old, within the default showing time of 1.8
    // seconds.
    world.round.kill_effect_time = start + 4.7;
    // The new line has slid in by then.
    save(draw(start + 5.3), "kill_effect_table");
    world.round.kill_effect = "P_CANNON";
    world.round.kill_effect_time = start + 4.7;
    save(draw(start + 5.3), "kill_effect_pirate");
    // One new finger at x 200, left of 45 % of even the narrowest window (384 of 854), so it lands
    // on the stick's side. Measuring y up from the bottom keeps it low at each size.
    world.touch.update(static_cast<float>(width), static_cast<float>(height),
                       {{.id = 1,
                         .x = 200,
                         .y = static_cast<float>(height) - 150,
                         .start_x = 200,
                         .start_y = static_cast<float>(height) - 150,
                         .began = true}},
                       settings.touch, {.may_act = true, .alive = true, .aim_shown = true});
    save(draw(start + 5.3), "touch");
    // Down and watching a teammate, with the controls up: the help names the buttons.
    world.own.own_alive = false;
    world.watch.death_stage = 2;
    save(draw(start + 5.3), "touch_spectating");

    // A replay, watching Marrow from behind him: the clock, the kill feed, his panel and the viewer's keys.
    world.replay = true;
    world.watch.observed = 2;
    world.watch.view_mode = 1;
    // The watched soldier's health and weapon are set on his own record, since world.own describes
    // the viewer.
    world.soldier(2).health = 64;
    world.soldier(2).weapon = weapon_by_name("ak74")->id;
    save(draw(start + 5.3), "replay");
}

// Each size runs the whole sequence with a fresh fixture. 1024x768 is the one 4:3 shape among wide
// ones.
INSTANTIATE_TEST_SUITE_P(Sizes, HudPanels,
                         testing::Values(WindowSize{854, 480}, WindowSize{1024, 768}, WindowSize{1280, 720},
                                         WindowSize{1920, 1080}));

}  // namespace
}  // namespace brn
