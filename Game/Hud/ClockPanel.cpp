/*
 * Draws the round clock on a shaded plate, and below or beside it what the mode calls for. Text
 * and warning colour both come from whole_seconds, so they change in the same frame. Modes without
 * teams show their name and stop there; team modes go on to pictures and scores, and to the round
 * number if they are played in rounds.
 */
#include "Game/Hud/ClockPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/Rules/Modes.h"
#include "Data/Lobby/HudArt.h"
#include "Game/Hud/PictureNumber.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr int urgent_seconds = 30;
constexpr float plate_half_width = 150;
constexpr float team_picture_height = 44;
constexpr float team_picture_offset = 118;
constexpr float score_offset = 88;
constexpr uint32_t plate_top_alpha = 150;
constexpr uint32_t plate_bottom_alpha = 40;

int whole_seconds(float seconds_left) {
    // Rounding up means 0.3 s left still counts as 1, so zero shows only when the time is up.
    // Negative time is held at 0.
    return std::max(static_cast<int>(std::ceil(seconds_left)), 0);
}

void draw_team_picture(ImDrawList* list, const char* path, float centre_x) {
    ui::ImageStore* store = ui::images();
    // Without a store or picture the panel simply lacks it; the scores have fixed places and do
    // not move.
    if (!store) return;
    const ui::ImageRef picture = store->image(ui::LibraryKind::menu, path);
    if (!picture) return;
    // The width follows from the fixed height, and the picture is centred on centre_x, so pictures
    // of different widths still sit evenly.
    const float width = picture.width * team_picture_height / std::max(picture.height, 1.0f);
    ui::draw_image(list, picture, {centre_x - width / 2, 12, width, team_picture_height});
}

}  // namespace

std::string round_clock_text(float seconds_left) {
    const int s = whole_seconds(seconds_left);
    char text[16];
    // Minutes are not carried into hours: 3600 s gives "60:00". Seconds are padded, so 65 s gives
    // "1:05".
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

bool round_clock_urgent(float seconds_left) {
    // At 30.2 s the clock reads "0:31" and is not yet urgent; at 30.0 s it reads "0:30" and is.
    return whole_seconds(seconds_left) <= urgent_seconds;
}

void draw_clock_panel(const HudView& view) {
    const WorldState& world = view.world;
    const RoundState& round = world.round;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float middle = ui::design_width() / 2;
    const ImU32 top = ui::black(plate_top_alpha);
    const ImU32 bottom = ui::black(plate_bottom_alpha);
    // The first two colours belong to the top corners and the last two to the bottom, so the plate
    // fades downward.
    list->AddRectFilledMultiColor(ui::to_screen(middle - plate_half_width, 6),
                                  ui::to_screen(middle + plate_half_width, 62), top, top, bottom, bottom);
    const ui::Palette& palette = ui::palette();
    const ImVec4 clock_colour = round_clock_urgent(round.round_clock) ? palette.warning : palette.text;
    ui::draw_text(list, ui::font_display(), 30, middle, 8, ui::color_u32(clock_colour),
                  round_clock_text(round.round_clock), ui::Align::centre, true);

    const ModeInfo& mode = mode_info(world.room.mode);
    if (!mode.team) {
        ui::draw_text(list, ui::font_semibold(), 14, middle, 42, ui::color_u32(palette.muted), mode.name,
                      ui::Align::centre);
        return;
    }
    draw_team_picture(list, hud_art::red_team, middle - team_picture_offset);
    draw_team_picture(list, hud_art::blue_team, middle + team_picture_offset);
    draw_picture_number(list, std::to_string(round.red_score), middle - score_offset, 34, 26,
                        ui::color_u32(palette.red_side));
    // Aligned right, so that a longer blue score grows toward the middle and not into the team
    // picture.
    draw_picture_number(list, std::to_string(round.blue_score), middle + score_offset, 34, 26,
                        ui::color_u32(palette.blue_side), ui::Align::right);
    if (mode.rounds) {
        ui::draw_text(list, ui::font_semibold(), 13, middle, 44, ui::color_u32(palette.muted),
                      "ROUND " + std::to_string(round.round), ui::Align::centre);
    }
}

}  // namespace brn
