// The match HUD: which layers a frame shows and in which order, over the 3-D picture.
#pragma once

#include <vector>

#include "Game/Hud/HudView.h"

namespace brn {

enum class HudLayer {
    scope,
    touch_controls,
    chat,
    score_board,
    mission,
    undead_choice,
    notice_line,
    match_menu,
    damage_direction,
    damage_numbers,
    aim_marks,
    radar,
    clock_panel,
    kill_feed,
    hit_zone,
    health_panel,
    ammo_panel,
    weapon_bar,
    objective_markers,
    pick_up_prompt,
    mode_status,
    undead_skills,
    horror_items,
    cannon_prompts,
    kill_effect,
    big_notices,
    round_leaders,
    down_screen,
    net_graph,
    radio_menu,
    replay_viewer,
};

// The layers of this frame, bottom first; empty before the world is ready.
std::vector<HudLayer> hud_layers(const HudView& view);

// Full-screen fills that come before the layers.
int flash_alpha(const HudView& view);  // 0 when not flashed
int smoke_hazes(const HudView& view);  // how many near clouds grey the view

// Draws the frame. Call inside the UI frame, in the fluid layout.
void draw_hud(const HudView& view);

}  // namespace brn
