// The score board's rows: their order, and one soldier's row with his rank, name, role, badges and columns.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <imgui.h>

#include "Common/Rules/ScoreBoardLayouts.h"
#include "Game/Hud/HudView.h"

namespace brn {

constexpr float score_row_height = 29;

// Points first, then kills, then fewer deaths; spectators have no row.
std::vector<const WorldSoldier*> score_board_order(const WorldState& world);

// The text a column shows for a soldier.
std::string score_column_text(const WorldSoldier& soldier, ScoreColumn kind);
const char* ping_picture(uint16_t ping);
// "CAPTAIN", "HOST", the undead kind or "ESCAPED"; empty for none.
std::string role_tag(const WorldState& world, uint32_t soldier);

// The board's frame that a row is drawn in, in design units.
struct ScoreRowFrame {
    float left = 0;
    float top = 0;
    float scale = 1;
    const ScoreBoardLayout* layout = nullptr;
    ImDrawList* list = nullptr;
    ImFont* font = nullptr;
    float text_size = 16;
};

// y is the row's top in the board's own units.
void draw_score_row(const HudView& view, const ScoreRowFrame& frame, const WorldSoldier& soldier, float y);

}  // namespace brn
