/*
 * Lays out and draws the score board from the world's state. Soldiers are sorted once, then placed
 * in art units, either in a red and a blue section or in one list, and rows that would cross a
 * section's limit are dropped. Art units become design units by multiplying with score_board_scale
 * and adding the board's left or top. The underbar comes last and depends on whether the match is
 * over.
 */
#include "Game/Hud/ScoreBoard.h"

#include <array>
#include <cstdio>

#include "Common/Rules/Modes.h"
#include "Data/Lobby/HudArt.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

// The board's top and half width are already design units, while art_height and list_end are art
// units and still need the scale.
constexpr float board_top = 78;
constexpr float board_half_width = 322;
constexpr float art_height = 517;
constexpr float list_end = 513;
constexpr float underbar_width = 645.12f;
constexpr ImU32 team_score_colour = IM_COL32(255, 255, 255, 110);
constexpr ImU32 totals_colour = IM_COL32(236, 236, 230, 255);
constexpr ImU32 info_colour = IM_COL32(224, 224, 216, 255);

float board_left() {
    return ui::design_width() / 2 - board_half_width;
}

void draw_menu_picture(ImDrawList* list, const char* path, ui::Area area) {
    // A missing picture shows as the kit's dark box, which keeps the board readable.
    ui::ImageStore* store = ui::images();
    ui::draw_image(list, store ? store->image(ui::LibraryKind::menu, path) : ui::ImageRef{}, area);
}

// Two forms share one place: a tall result panel with the player's own totals once the match is
// over, and a low strip with the game info before that. The result panel's position, width and
// height of 140 are repeated in score_board_frame, so a change here must be made there too.
void draw_underbar(const HudView& view, ImDrawList* list, float x0, float bottom) {
    const WorldState& world = view.world;
    const float s = score_board_scale;
    if (world.round.match_over) {
        draw_menu_picture(list, hud_art::underbar_result, {x0, bottom, underbar_width, 140});
        draw_menu_picture(list, result_picture(world.round.banner), {x0 + 12 * s, bottom + 8.96f, 143.36f, 71.68f});
        // A player without a soldier of his own still gets the result picture, just without
        // totals.
        if (const WorldSoldier* own = own_soldier(world)) {
            char totals[96];
            std::snprintf(totals, sizeof totals, "%u kills   %u deaths   %u points", own->scores[0], own->scores[1],
                          own->scores[3]);
            ui::draw_text(list, ui::font_tahoma_bold(), 15.68f, x0 + 152 * s, bottom + 15.68f, totals_colour, totals,
                          ui::Align::left, true);
        }
        return;
    }
    draw_menu_picture(list, hud_art::underbar_normal, {x0, bottom, underbar_width, 39.2f});
    ui::draw_text(list, ui::font_tahoma_bold(), 14.56f, x0 + 14 * s, bottom + 11.2f, info_colour,
                  game_info_line(world, view.map_title), ui::Align::left, true);
}

}  // namespace

// With rows 29 high, a first row at 100 and a limit of 160, rows land at 100 and 129; the third
// would end at 187 and is left out. The order of the input is kept, and without a side everybody
// in it is placed.
std::vector<PlacedRow> place_score_rows(const std::vector<const WorldSoldier*>& order, float first, float limit,
                                        std::optional<Side> side) {
    std::vector<PlacedRow> rows;
    float y = first;
    for (const WorldSoldier* soldier : order) {
        // A soldier of the other side takes up no height, so one sorted list can serve both
        // sections.
        if (side && soldier->side != *side) continue;
        // Stopping is enough here, since y never goes back up and no later row could fit.
        if (y + score_row_height > limit) break;
        rows.push_back({soldier, y});
        y += score_row_height;
    }
    return rows;
}

// The match is by exact text, so a banner worded in any other way, or an empty one, gives the
// waiting picture.
const char* result_picture(const std::string& result_text) {
    if (result_text == "YOU WIN") return hud_art::round_results[0];
    if (result_text == "YOU LOSE") return hud_art::round_results[1];
    if (result_text == "DRAW") return hud_art::round_results[2];
    return hud_art::result_wait;
}

// Built in up to three parts: mode and map, then the team score in team modes, then the goal
// unless it is 0. Each part is formatted in the same 160-byte buffer and copied into the line
// before the next one overwrites it; a very long map title is cut there.
std::string game_info_line(const WorldState& world, const std::string& map_title) {
    const ModeInfo& mode = mode_info(world.room.mode);
    char part[160];
    std::snprintf(part, sizeof part, "[Game Info] %s, %s", mode.name, map_title.c_str());
    std::string line = part;
    if (mode.team) {
        std::snprintf(part, sizeof part, "   Red %u : %u Blue", world.round.red_score, world.round.blue_score);
        line += part;
    }
    if (world.room.goal != 0) {
        std::snprintf(part, sizeof part, "   (%s %u)", mode.goal_label ? mode.goal_label : "", world.room.goal);
        line += part;
    }
    return line;
}

// While the match is over the top is 78 + 517 * 1.12 = 657.04, the same y at which
// draw_score_board puts the underbar.
std::optional<BoardRect> score_board_frame(const WorldState& world) {
    if (!world.round.match_over) return std::nullopt;
    const float left = board_left();
    const float top = board_top + art_height * score_board_scale;
    return BoardRect{left, top, left + underbar_width, top + 140};
}

void draw_score_board(const HudView& view) {
    const WorldState& world = view.world;
    // While the board is held open it goes to the foreground list, above the ImGui windows;
    // otherwise it stays behind them.
    ImDrawList* list = score_board_held(view) ? ImGui::GetForegroundDrawList() : ImGui::GetBackgroundDrawList();
    const ScoreBoardLayout& layout = score_board_layout(world.room.mode);
    const float x0 = board_left();
    const float s = score_board_scale;
    draw_menu_picture(list, layout.art, {x0, board_top, 644, 579.04f});

    const std::vector<const WorldSoldier*> order = score_board_order(world);
    const ScoreRowFrame frame{.left = x0,
                              .top = board_top,
                              .scale = s,
                              .layout = &layout,
                              .list = list,
                              .font = ui::font_tahoma_bold(),
                              .text_size = 16.24f};
    const auto draw_rows = [&](const std::vector<PlacedRow>& rows) {
        for (const PlacedRow& row : rows) {
            draw_score_row(view, frame, *row.soldier, row.y);
        }
    };
    // The board is split only if the art has a red section and the mode is played in teams;
    // failing either, everybody shares the single list down to list_end.
    if (layout.red_end > 0 && mode_info(world.room.mode).team) {
        const std::array<std::pair<Side, float>, 2> sides = {{{Side::red, layout.red_end}, {Side::blue, list_end}}};
        for (const auto& [side, limit] : sides) {
            // Blue starts 4 art units below the end of red, which clears the line between the
            // sections.
            const float first = side == Side::red ? layout.first_row : layout.red_end + 4;
            draw_rows(place_score_rows(order, first, limit, side));
            const uint16_t score = side == Side::red ? world.round.red_score : world.round.blue_score;
            // The team's score hangs from its section's lower limit, not from its rows, so it
            // stays put however many soldiers are listed.
            ui::draw_text(list, ui::font_tahoma_bold(), 24.64f, x0 + 561 * s, board_top + (limit - 32) * s,
                          team_score_colour, std::to_string(score), ui::Align::right, true);
        }
    } else {
        draw_rows(place_score_rows(order, layout.first_row, list_end, std::nullopt));
    }
    draw_underbar(view, list, x0, board_top + art_height * s);
}

}  // namespace brn
