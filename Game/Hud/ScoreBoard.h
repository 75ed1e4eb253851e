// The score board in the older client's tab art: the mode's base picture, the rows, the team scores and an underbar
// that turns into the result once the match is over.
#pragma once

#include <optional>

#include "Game/Hud/ScoreRows.h"

namespace brn {

constexpr float score_board_scale = 1.12f;

// The art y of each soldier's row on one side of the board, or of the single list; those that do not fit are left out.
struct PlacedRow {
    const WorldSoldier* soldier = nullptr;
    float y = 0;
};
std::vector<PlacedRow> place_score_rows(const std::vector<const WorldSoldier*>& order, float first, float limit,
                                        std::optional<Side> side);

const char* result_picture(const std::string& result_text);
// "[Game Info] Team Battle, Missile   Red 2 : 1 Blue   (Rounds 5)"
std::string game_info_line(const WorldState& world, const std::string& map_title);

// The result underbar's rectangle, for the result screen's controls; empty while the match goes on.
struct BoardRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<BoardRect> score_board_frame(const WorldState& world);

void draw_score_board(const HudView& view);

}  // namespace brn
