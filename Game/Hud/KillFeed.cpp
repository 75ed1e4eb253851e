/*
 * Draws recent kills as right-aligned lines, newest on top. For each line draw_kill_feed asks
 * kill_line_motion for its slide and opacity, and draw_line measures all the pieces before drawing
 * them from left to right. The measuring has to come first because the left edge depends on the
 * total width. Widths in measure and the steps of x in draw_line must therefore agree, or the
 * victim's name leaves the plate.
 */
#include "Game/Hud/KillFeed.h"

#include <algorithm>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Weapons.h"
#include "Data/Lobby/HudArt.h"
#include "Game/Hud/HudPictures.h"
#include "Game/Hud/WallShotMark.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr float first_top = 12;
constexpr float line_step = 32;
constexpr float picture_height = 26;
constexpr float mark_width = 26;
constexpr float slide_reach = 60;
constexpr const char* team_kill_text = "TEAM KILL";
constexpr ImU32 team_kill_colour = IM_COL32(255, 90, 70, 255);

// ui::text_size gives pixels; dividing by the scale brings the width back to design units, in
// which the line is laid out.
float text_width(ImFont* font, float size, std::string_view text) {
    if (text.empty()) return 0;
    return ui::text_size(font, size, text).x / ui::scale();
}

// Widths in design units. A piece that the line lacks stays 0 and takes no room.
struct Pieces {
    float killer = 0, weapon = 0, wall = 0, head = 0, tag = 0, victim = 0;
    ui::ImageRef weapon_picture;
    float sum() const { return killer + weapon + wall + head + tag + victim; }
};

Pieces measure(const KillLine& line) {
    Pieces pieces;
    pieces.killer = text_width(ui::font_semibold(), 15, line.killer_name);
    if (const WeaponDef* weapon = weapon_def(line.weapon)) pieces.weapon_picture = weapon_picture(*weapon, 'w');
    if (pieces.weapon_picture) {
        // Keeps the picture's proportions at the fixed height: 128 by 32 becomes 104 by 26. The
        // lower bound of 1 avoids dividing by a zero height.
        pieces.weapon = pieces.weapon_picture.width * picture_height / std::max(pieces.weapon_picture.height, 1.0f);
    } else {
        // An unknown weapon, or one without a picture, is named in text instead.
        pieces.weapon = text_width(ui::font_regular(), 13, line.weapon_text);
    }
    if (line.flags & KillFlags::wall_shot) pieces.wall = mark_width;
    if (line.flags & KillFlags::head_shot) pieces.head = mark_width;
    // The extra 10 leaves room around the text, which draw_line starts 8 units in.
    if (line.flags & KillFlags::team_kill) pieces.tag = text_width(ui::font_semibold(), 12, team_kill_text) + 10;
    pieces.victim = text_width(ui::font_semibold(), 15, line.victim_name);
    return pieces;
}

void draw_line(ImDrawList* list, const WorldState& world, const KillLine& line, float y, KillLineMotion motion) {
    const float width = ui::design_width();
    const float v = motion.alpha;
    const Pieces pieces = measure(line);
    // The 20 covers the two gaps of 10, after the killer and before the victim. With pieces of 200
    // on a width of 1600 the line starts at 1350 and the victim's name ends at 1570, inside the
    // plate's edge at 1592.
    const float left = (width - 14) - (pieces.sum() + 20) - 16 + motion.slide;
    const ImVec2 plate_min = ui::to_screen(left - 6, y - 1);
    const ImVec2 plate_max = ui::to_screen(width - 8 + motion.slide, y + 29);
    list->AddRectFilled(plate_min, plate_max, ui::black(static_cast<uint32_t>(120 * v)));
    // A gold frame marks lines in which the own player killed or died.
    if (world.is_own(line.killer) || world.is_own(line.victim)) {
        list->AddRect(plate_min, plate_max, ui::color_u32(ui::palette().gold, 0.7f * v), 0, 0, ui::scaled(1));
    }
    float x = left;
    draw_name_text(list, ui::font_semibold(), 15, x, y + 5, ui::color_u32(ui::team_color(line.killer_side), v),
                   line.killer_name, line.killer_colour);
    x += pieces.killer + 10;
    if (pieces.weapon_picture) {
        ui::draw_image(list, pieces.weapon_picture, {x, y + 1, pieces.weapon, picture_height},
                       ui::white(static_cast<uint32_t>(255 * v)));
    } else {
        ui::draw_text(list, ui::font_regular(), 13, x, y + 6, ui::color_u32(ui::palette().text, v), line.weapon_text,
                      ui::Align::left, true);
    }
    x += pieces.weapon;
    if (line.flags & KillFlags::wall_shot) {
        draw_wall_shot_mark(list, x + 14, y + 14, 30, v);
        x += mark_width;
    }
    if (line.flags & KillFlags::head_shot) {
        ui::ImageStore* store = ui::images();
        const ui::ImageRef mark = store ? store->image(ui::LibraryKind::menu, hud_art::head_shot_mark) : ui::ImageRef{};
        if (mark) ui::draw_image(list, mark, {x + 2, y + 2, 24, 24}, ui::white(static_cast<uint32_t>(255 * v)));
        // Advances even when the mark's image is not found, since measure has already counted its
        // width.
        x += mark_width;
    }
    if (line.flags & KillFlags::team_kill) {
        ui::draw_text(list, ui::font_semibold(), 12, x + 8, y + 8,
                      ui::with_alpha(team_kill_colour, static_cast<uint32_t>(255 * v)), team_kill_text, ui::Align::left,
                      true);
        x += pieces.tag;
    }
    draw_name_text(list, ui::font_semibold(), 15, x + 10, y + 5, ui::color_u32(ui::team_color(line.victim_side), v),
                   line.victim_name, line.victim_colour);
}

}  // namespace

// The squared term makes the line slow down as it arrives: 60 units off at the start, 15 after
// 0.125 s and in place from 0.25 s. The alpha is the seconds left, held to 0 to 1, so at 6.5 s it
// is 0.5.
KillLineMotion kill_line_motion(const KillLine& line, double now) {
    const double t = now - line.time;
    const float u = 1 - std::clamp(static_cast<float>(4 * t), 0.0f, 1.0f);
    return {slide_reach * u * u, std::clamp(static_cast<float>(kill_line_seconds - t), 0.0f, 1.0f)};
}

void draw_kill_feed(const HudView& view) {
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    float y = first_top;
    const auto& feed = view.world.round.kill_feed;
    // Walks from the back, where the newest kills are, so a new line takes the top place and
    // pushes the others down.
    for (auto line = feed.rbegin(); line != feed.rend(); ++line) {
        // Skipped before y moves on, so an expired line leaves no gap.
        if (view.now - line->time > kill_line_seconds) continue;
        draw_line(list, view.world, *line, y, kill_line_motion(*line, view.now));
        y += line_step;
    }
}

}  // namespace brn
