/*
 * Draws the timed messages of a round: the result picture, rebirth, special notices, the banner,
 * the leaders' board and the single notice line. Each is driven by the time since its own event,
 * taken from view.now, so nothing is started or stopped here and a message ends when its window
 * has passed. Size and alpha are computed from that same age. In the big notices the result
 * picture comes first and holds back the others while it is due.
 */
#include "Game/Hud/RoundNotices.h"

#include <algorithm>
#include <cstdio>

#include "Common/Protocol/MatchFlow.h"
#include "Common/Rules/Modes.h"
#include "Data/Lobby/HudArt.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

// Windows are in seconds since the event. The leaders' board runs from 0.4 to 4.6, so it appears
// during the result picture and outlasts it.
constexpr double result_picture_seconds = 3.5;
constexpr double rebirth_seconds = 2.5;
constexpr double special_point_seconds = 5;
constexpr double result_text_seconds = 3;
constexpr double leaders_from = 0.4;
constexpr double leaders_until = 4.6;
constexpr double notice_line_seconds = 4;
constexpr size_t leader_count = 3;
constexpr ImU32 notice_line_colour = IM_COL32(255, 222, 96, 255);

// Rises from 0 at in_rate per second, holds at 1, and falls to 0 at `until`. With rates 4 and 2
// and an end of 3.5, t = 0.1 gives 0.4, t = 1 gives 1 and t = 3.25 gives 0.5. The clamp gives 0
// outside the window.
float fade(double in_rate, double out_rate, double t, double until) {
    return static_cast<float>(std::clamp(std::min(in_rate * t, out_rate * (until - t)), 0.0, 1.0));
}

uint32_t alpha_byte(float alpha) {
    // Clamped before the cast, since a negative float can't be turned into an unsigned value. The
    // fraction is dropped: 0.5 gives 127.
    return static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
}

// A picture of a given height, its width kept to its shape, centred on x.
void draw_centred(ImDrawList* list, const ui::ImageRef& picture, float centre_x, float top, float height, float alpha) {
    // The floor of 1 avoids dividing by a zero height.
    const float width = picture.width * height / std::max(picture.height, 1.0f);
    ui::draw_image(list, picture, {centre_x - width / 2, top, width, height}, ui::white(alpha_byte(alpha)));
}

// Gives an empty reference when there is no image store, which callers test before drawing.
ui::ImageRef menu_picture(const char* path) {
    ui::ImageStore* store = ui::images();
    return store ? store->image(ui::LibraryKind::menu, path) : ui::ImageRef{};
}

ImU32 side_text_colour(Side side, float alpha) {
    const ui::Palette& palette = ui::palette();
    const ImVec4& colour = side == Side::blue ? palette.blue_side : side == Side::red ? palette.red_side : palette.text;
    return ui::color_u32(colour, alpha);
}

}  // namespace

// A negative result means there is none. The window is open at its end, so the picture is gone at
// exactly 3.5 seconds, and a result time still ahead of now is not due.
bool round_result_due(const RoundState& round, double now) {
    const double t = now - round.round_result_time;
    return round.round_result >= 0 && t >= 0 && t < result_picture_seconds;
}

const char* round_result_picture(int result) {
    // Null for a result outside the table, which protects the index below.
    if (result < 0 || result >= static_cast<int>(hud_art::round_results.size())) return nullptr;
    return hud_art::round_results[static_cast<size_t>(result)];
}

// The pointers lead into world.soldiers, so use them at once and don't keep them past a change to
// that container.
std::vector<const WorldSoldier*> round_leaders(const WorldState& world) {
    std::vector<const WorldSoldier*> leaders;
    for (const auto& [id, soldier] : world.soldiers) {
        if (soldier.side != Side::spectator) leaders.push_back(&soldier);
    }
    // More kills first, then fewer deaths: 10 and 3 comes before 10 and 5, and both before 9 and
    // 0. The stable sort leaves full ties in the container's order, so tied rows don't swap from
    // frame to frame.
    std::ranges::stable_sort(leaders, [](const WorldSoldier* a, const WorldSoldier* b) {
        if (a->scores[0] != b->scores[0]) return a->scores[0] > b->scores[0];
        return a->scores[1] < b->scores[1];
    });
    if (leaders.size() > leader_count) leaders.resize(leader_count);
    return leaders;
}

// Fades in over a quarter second and out over half a second: 0.4 at t = 0.5, full from 0.65 to
// 4.1, and 0.5 at t = 4.35. Zero means no board at all.
float round_leaders_alpha(const WorldState& world, double now, bool test_switch) {
    const RoundState& round = world.round;
    const double t = now - round.round_result_time;
    if (round.round_result < 0 || t < leaders_from || t > leaders_until) return 0;
    // A mode without rounds has no board unless the test switch asks for it.
    if (!mode_info(world.room.mode).rounds && !test_switch) return 0;
    return static_cast<float>(std::min({2 * (leaders_until - t), 4 * (t - leaders_from), 1.0}));
}

float hud_notice_top(const WorldState& world) {
    // With the HUD hidden the line moves up to the top edge, as the room above it is free.
    return world.input.hud_hidden ? 18 : 214;
}

void draw_big_notices(const HudView& view) {
    const RoundState& round = view.world.round;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float width = ui::design_width();
    const float height = ui::design_height();
    const ui::Palette& palette = ui::palette();

    if (round_result_due(round, view.now)) {
        const double t = view.now - round.round_result_time;
        if (const ui::ImageRef picture = menu_picture(round_result_picture(round.round_result))) {
            // Starts at 180 and shrinks to 150 within a third of a second. Taking off half the
            // current size keeps the centre still meanwhile.
            const float size = 150 * (1 + 0.2f * (1 - static_cast<float>(std::min(3 * t, 1.0))));
            draw_centred(list, picture, width / 2, 0.3f * height - size / 2, size,
                         fade(4, 2, t, result_picture_seconds));
        }
        // Returns even when the picture couldn't be drawn, so the other notices wait out the full
        // 3.5 seconds either way.
        return;
    }

    const double reborn = view.now - round.reborn_time;
    if (reborn >= 0 && reborn < rebirth_seconds) {
        if (const ui::ImageRef picture = menu_picture(hud_art::rebirth)) {
            // 190 is half the height of 380, which centres the picture at 0.42 of the screen.
            draw_centred(list, picture, width / 2, 0.42f * height - 190, 380, fade(4, 1.5, reborn, rebirth_seconds));
        }
    }

    float y = 0.36f * height;
    for (const Notice& notice : round.notices) {
        const double t = view.now - notice.time;
        // An expired notice takes no room, so those after it move up.
        if (t < 0 || t >= special_point_seconds) continue;
        const float alpha = fade(5, 1.5, t, special_point_seconds);
        ui::draw_text(list, ui::font_display(), 22, width / 2, y, ui::color_u32(palette.yellow, alpha), notice.title,
                      ui::Align::centre, true);
        ui::draw_text(list, ui::font_regular(), 14, width / 2, y + 26, ui::color_u32(palette.text, alpha), notice.body,
                      ui::Align::centre, true);
        // Moves on only after a drawn notice, leaving room for its title and the body 26 below.
        y += 50;
    }

    const double shown = view.now - round.banner_time;
    if (!round.banner.empty() && shown >= 0 && shown < result_text_seconds) {
        // Shrinks from 50.6 to 44 in the first third of a second, like the result picture but more
        // gently.
        const float size = 44 * (1 + 0.15f * (1 - static_cast<float>(std::min(3 * shown, 1.0))));
        ui::draw_text(list, ui::font_black(), size, width / 2, 0.28f * height,
                      ui::color_u32(palette.light_gold, fade(4, 2, shown, result_text_seconds)), round.banner,
                      ui::Align::centre, true);
    }
}

void draw_round_leaders(const HudView& view) {
    const WorldState& world = view.world;
    const float alpha = round_leaders_alpha(world, view.now, view.score_board_test);
    // Leaves before the soldiers are gathered and sorted, as most frames show no board.
    if (alpha <= 0) return;
    const std::vector<const WorldSoldier*> leaders = round_leaders(world);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float middle = ui::design_width() / 2;
    const float top = 0.3f * ui::design_height() + 90;
    const ui::Palette& palette = ui::palette();
    const auto n = static_cast<float>(leaders.size());
    // The height follows the number of leaders: three give 22 * 3 + 72 = 138, and the rows start
    // 70 below the top.
    ui::draw_frame(list, {middle - 250, top, 500, 22 * n + 72}, nullptr, false, alpha);
    ui::draw_text(list, ui::font_regular(), 14, middle, top + 10, ui::color_u32(palette.muted, alpha),
                  round_end_text(static_cast<RoundEndReason>(world.round.round_end_reason)), ui::Align::centre, true);
    // Red's score ends 20 left of the middle and blue's starts 20 right of it, so the colon stays
    // centred however many digits there are.
    ui::draw_text(list, ui::font_black(), 26, middle - 20, top + 32, ui::color_u32(palette.red_side, alpha),
                  std::to_string(world.round.red_score), ui::Align::right, true);
    ui::draw_text(list, ui::font_black(), 26, middle, top + 32, ui::color_u32(palette.text, alpha), ":",
                  ui::Align::centre, true);
    ui::draw_text(list, ui::font_black(), 26, middle + 20, top + 32, ui::color_u32(palette.blue_side, alpha),
                  std::to_string(world.round.blue_score), ui::Align::left, true);
    float y = top + 70;
    for (const WorldSoldier* soldier : leaders) {
        char tally[48];
        std::snprintf(tally, sizeof tally, "%u kills  %u deaths", soldier->scores[0], soldier->scores[1]);
        ui::draw_text(list, ui::font_semibold(), 14, middle - 210, y, side_text_colour(soldier->side, alpha),
                      soldier->name, ui::Align::left, true);
        ui::draw_text(list, ui::font_regular(), 14, middle + 210, y, ui::color_u32(palette.text, alpha), tally,
                      ui::Align::right, true);
        y += 22;
    }
}

void draw_hud_notice(const HudView& view) {
    const InputState& input = view.world.input;
    const double t = view.now - input.notice_time;
    if (input.notice.empty() || t < 0 || t > notice_line_seconds) return;
    // Full for the first three seconds, then falling through the last: t = 3.5 gives 0.5.
    const float a = std::clamp(static_cast<float>(notice_line_seconds - t), 0.0f, 1.0f);
    const float y = hud_notice_top(view.world);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // The shadow goes first, one unit off, and its alpha is scaled by the same factor so that it
    // doesn't outlast the text.
    ui::draw_text(list, ui::font_semibold(), 15, 21, y + 1, ui::black(static_cast<uint32_t>(200 * a)), input.notice,
                  ui::Align::left, true);
    ui::draw_text(list, ui::font_semibold(), 15, 20, y, ui::with_alpha(notice_line_colour, alpha_byte(a)), input.notice,
                  ui::Align::left, true);
}

}  // namespace brn
