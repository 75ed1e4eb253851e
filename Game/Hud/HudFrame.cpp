/*
 * Builds the ordered list of HUD layers for a frame from the world's state and draws them one
 * after another. draw_hud lays the flash and smoke fills first, then walks the list from
 * hud_layers and hands each entry to draw_layer, which calls that layer's draw function.
 * Conditions that decide whether a layer is listed sit in hud_layers, so draw_layer is a plain
 * mapping. Position in the list decides what covers what among layers on the same ImGui draw list;
 * the background list stays beneath the UI windows and the foreground list above them, whatever
 * the order.
 */
#include "Game/Hud/HudFrame.h"

#include <algorithm>

#include "Common/Protocol/MatchFlags.h"
#include "Game/Hud/AmmoPanel.h"
#include "Game/Hud/CannonHud.h"
#include "Game/Hud/ClockPanel.h"
#include "Game/Hud/Crosshair.h"
#include "Game/Hud/DamageDirection.h"
#include "Game/Hud/DamageNumbers.h"
#include "Game/Hud/DownScreen.h"
#include "Game/Hud/HealthPanel.h"
#include "Game/Hud/HitZoneFigure.h"
#include "Game/Hud/HorrorHud.h"
#include "Game/Hud/KillEffectDisplay.h"
#include "Game/Hud/KillFeed.h"
#include "Game/Hud/MatchChat.h"
#include "Game/Hud/MatchMenu.h"
#include "Game/Hud/MissionPanel.h"
#include "Game/Hud/ModeColumn.h"
#include "Game/Hud/NetGraph.h"
#include "Game/Hud/ObjectiveMarkers.h"
#include "Game/Hud/RadioMenu.h"
#include "Game/Hud/RoundNotices.h"
#include "Game/Hud/ScopeOverlay.h"
#include "Game/Hud/ScoreBoard.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/World/ModeDrawing.h"
#include "Game/World/Radar.h"

namespace brn {
namespace {

// Measured from the camera's eye to the cloud's position; a cloud exactly this far away no longer
// counts.
constexpr float smoke_reach_cm = 400;
// At alpha 150 of 255 one fill leaves about 41% of the picture showing through, and two leave
// about 17%.
constexpr ImU32 smoke_haze = IM_COL32(170, 170, 165, 150);

// Null when the mode keeps no record of the own soldier, so callers test the result before reading
// its status.
const proto::ModeSoldier* own_mode_soldier(const WorldState& world) {
    return mode_soldier(world, world.own_id);
}

// Whether the player still has an undead kind to pick. A test kind replaces the world's state
// altogether. Otherwise choice_sent ends the wait at once, even while the choosing_class bit is
// still set in the mode's state.
bool undead_choice_pending(const HudView& view) {
    if (view.test_undead != 0) return view.test_undead_choosing;
    const proto::ModeSoldier* own = own_mode_soldier(view.world);
    return own && (own->status & ModeStatus::choosing_class) && !view.world.mode.choice_sent;
}

bool own_undead(const WorldState& world) {
    return own_is_undead_now(world);
}

// Takes the whole design area and converts its corners to pixels, so it covers the screen at any
// scale.
void fill_screen(ImDrawList* list, ImU32 colour) {
    list->AddRectFilled(ui::to_screen(0, 0), ui::to_screen(ui::design_width(), ui::design_height()), colour);
}

// A new HudLayer value needs a case here as well as an entry in hud_layers; without the case it
// falls to the default and draws nothing.
void draw_layer(const HudView& view, HudLayer layer) {
    switch (layer) {
        case HudLayer::damage_direction: draw_damage_direction(view); break;
        case HudLayer::damage_numbers: draw_damage_numbers(view); break;
        case HudLayer::aim_marks: draw_aim_marks(view); break;
        case HudLayer::clock_panel: draw_clock_panel(view); break;
        case HudLayer::kill_feed: draw_kill_feed(view); break;
        case HudLayer::hit_zone: draw_hit_zone(view); break;
        case HudLayer::health_panel: draw_health_panel(view); break;
        case HudLayer::big_notices: draw_big_notices(view); break;
        case HudLayer::round_leaders: draw_round_leaders(view); break;
        case HudLayer::notice_line: draw_hud_notice(view); break;
        case HudLayer::score_board: draw_score_board(view); break;
        case HudLayer::net_graph: draw_net_graph(view); break;
        case HudLayer::ammo_panel: draw_ammo_panel(view); break;
        case HudLayer::weapon_bar: draw_weapon_bar(view); break;
        case HudLayer::kill_effect: draw_kill_effect(view); break;
        case HudLayer::down_screen: draw_down_screen(view); break;
        case HudLayer::replay_viewer: draw_replay_hud(view); break;
        case HudLayer::mission: draw_mission_panel(view); break;
        case HudLayer::objective_markers: draw_objective_markers(view); break;
        case HudLayer::radar: {
            // draw_radar gets no HudView, so this callback carries the view to the objectives'
            // drawing. It captures the view by reference and must not be kept beyond this call.
            const RadarObjectives objectives = [&view](ImDrawList* list, ImVec2 centre, float radius,
                                                       const std::function<ImVec2(const eng::Vec3&)>& to_radar) {
                draw_radar_objectives(view, list, centre, radius, to_radar);
            };
            draw_radar(view.world, view.settings, view.now, objectives);
            break;
        }
        case HudLayer::pick_up_prompt: draw_pick_up_prompt(view.world, view.settings); break;
        case HudLayer::radio_menu: draw_radio_menu(view); break;
        case HudLayer::scope: draw_scope(view); break;
        case HudLayer::mode_status: draw_mode_column(view); break;
        case HudLayer::cannon_prompts: draw_cannon_hud(view); break;
        case HudLayer::undead_choice: draw_undead_choice(view); break;
        case HudLayer::undead_skills: draw_undead_skills(view); break;
        case HudLayer::horror_items: draw_horror_items(view); break;
        case HudLayer::touch_controls:
            // Under the windows, with the chat lines drawn after them, so that the text stays over the buttons and the
            // board, menus and notices come over them all.
            view.world.touch.draw(ImGui::GetBackgroundDrawList(), view.settings.touch);
            break;
        case HudLayer::chat: draw_match_chat(view); break;
        case HudLayer::match_menu: draw_match_menu(view); break;
        default: break;  // drawn by layers that are not in this client yet
    }
}

}  // namespace

// Full white while a second or more of the flash is left, then a linear fade: with 0.5 s left the
// alpha is 127.
int flash_alpha(const HudView& view) {
    const double left = view.world.effects.flashed_until - view.now;
    if (left <= 0) return 0;
    return static_cast<int>(std::min(left, 1.0) * 255);
}

int smoke_hazes(const HudView& view) {
    const proto::ModeSoldier* own = own_mode_soldier(view.world);
    // The blind_cleanse status clears the haze however many clouds are near.
    if (own && (own->status & ModeStatus::blind_cleanse)) return 0;
    int hazes = 0;
    for (const SmokeCloud& cloud : view.world.effects.smokes) {
        if (eng::distance(cloud.position, view.world.camera.eye) < smoke_reach_cm) ++hazes;
    }
    return hazes;
}

// The order of the add calls is the drawing order, so moving a line changes what covers what.
std::vector<HudLayer> hud_layers(const HudView& view) {
    const WorldState& world = view.world;
    using enum HudLayer;
    if (!world.ready) return {};
    // A replay gets its own viewer and none of the live match's layers.
    if (world.replay) return {replay_viewer};
    std::vector<HudLayer> layers;
    const auto add = [&](HudLayer layer, bool when = true) {
        if (when) layers.push_back(layer);
    };
    // True for a held board, a finished match and the test run alike, whereas column_over_board
    // leaves out the finished match.
    const bool board = score_board_up(view);
    // Held scores would cover the middle of the mode column: it follows them then, so the bomb's countdown stays in
    // sight.
    const bool column_over_board = score_board_held(view);
    const bool alive = world.own.own_alive;
    add(scope, world.own.scoped);
    // With the HUD hidden the early return drops the aim marks, radar and panels, but keeps what
    // the player opens or must answer. A layer that has to survive hiding must be added in this
    // branch too.
    if (world.input.hud_hidden) {
        add(touch_controls, view.touch_controls);
        add(chat);
        add(score_board, board);
        add(mission, world.input.objective_shown);
        add(undead_choice);
        add(notice_line);
        add(match_menu, world.input.menu_open);
        return layers;
    }
    add(damage_direction);
    add(damage_numbers, view.settings.damage_numbers && !board);
    add(aim_marks);
    add(radar);
    add(clock_panel);
    add(kill_feed);
    add(hit_zone);
    if (alive) {
        add(health_panel);
        // An undead player keeps the health panel but has neither ammunition nor a weapon bar
        // shown.
        add(ammo_panel, !own_undead(world));
        add(weapon_bar, !own_undead(world));
    }
    add(objective_markers);
    add(pick_up_prompt);
    // This line and the later mode_status line test opposite conditions, so the column is listed
    // once in a frame, either under or over the board.
    add(mode_status, !column_over_board);
    add(undead_skills, alive);
    add(horror_items, alive);
    add(cannon_prompts);
    add(kill_effect);
    add(big_notices);
    add(round_leaders);
    // Stays away while a dead player still has to pick an undead kind, and after the match, when
    // the score board is up.
    add(down_screen, !alive && !world.round.match_over && !undead_choice_pending(view));
    add(net_graph);
    add(touch_controls, view.touch_controls);
    add(chat);
    add(radio_menu);
    add(mission, world.input.objective_shown && !board);
    add(score_board, board);
    add(mode_status, column_over_board);
    add(notice_line);
    add(undead_choice);
    // Last, so that the open menu is drawn after all other layers.
    add(match_menu, world.input.menu_open);
    return layers;
}

void draw_hud(const HudView& view) {
    if (!view.world.ready) return;
    if (!view.world.replay) {
        // On the foreground list the flash also whites out the UI windows. Being added before the
        // layers, it still lies beneath those that draw on the same list, such as the kill effect.
        if (const int alpha = flash_alpha(view)) fill_screen(ImGui::GetForegroundDrawList(), ui::white(alpha));
        // One fill for each near cloud, so overlapping clouds thicken the haze. On the background
        // list it greys the 3-D picture but not the layers drawn after it.
        for (int haze = smoke_hazes(view); haze > 0; --haze) {
            fill_screen(ImGui::GetBackgroundDrawList(), smoke_haze);
        }
    }
    for (const HudLayer layer : hud_layers(view)) {
        draw_layer(view, layer);
    }
}

}  // namespace brn
