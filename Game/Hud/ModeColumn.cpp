/*
 * Walks the mode column from the top down, each part drawing itself at the current height and then
 * moving that height on. The same walk without a draw list only measures, which is how
 * mode_column_bottom finds the end; a part must therefore move on equally in both cases. What an
 * object contributes is decided by object_column, apart from the strongholds, which share one row.
 * The rage bar is drawn separately and takes no room in the column.
 */
#include "Game/Hud/ModeColumn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Common/Protocol/MatchFlags.h"
#include "Engine/Core/Text.h"
#include "Game/Hud/MissionLine.h"
#include "Game/Hud/ObjectiveMarkers.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"

namespace brn {
namespace {

using Kind = ModeObjectKind;
using State = ModeObjectState;

constexpr float column_top = 66;
constexpr float bar_half = 130;
constexpr float bar_step = 34;
constexpr float point_gap = 60;
// The capture value, in the low byte of a stronghold's value, at which no progress arc is drawn.
constexpr uint8_t capture_done = 2;
// Deaths in a row that fill the rage bar.
constexpr float rage_points = 3;
constexpr ImU32 neutral_point = IM_COL32(150, 150, 140, 255);
constexpr ImU32 rage_on = IM_COL32(230, 60, 30, 255);
constexpr ImU32 rage_building = IM_COL32(150, 40, 25, 230);
constexpr ImU32 rage_back = IM_COL32(40, 40, 40, 200);

ImU32 colour(const ImVec4& entry, float alpha = 1) {
    return ui::color_u32(entry, alpha);
}

// The column walked from its top down. Without a list nothing is drawn and only the lines' places are found.
struct Column {
    ImDrawList* list;
    float cx;
    float y;
};

void draw_column_bar(Column& column, const ColumnBar& bar) {
    if (ImDrawList* list = column.list) {
        const float y = column.y;
        list->AddRectFilled(ui::to_screen(column.cx - bar_half, y), ui::to_screen(column.cx + bar_half, y + 14),
                            ui::black(170));
        // The plate is 260 wide and the fill at most 256, leaving a border of 2. A progress of 0.5
        // fills 128, up to the centre; the clamp keeps other values inside the plate.
        const float fill = 256 * std::clamp(bar.progress, 0.0f, 1.0f);
        list->AddRectFilled(ui::to_screen(column.cx - 128, y + 2), ui::to_screen(column.cx - 128 + fill, y + 12),
                            bar.colour);
        ui::draw_text(list, ui::font_semibold(), 12, column.cx, y + 15, colour(ui::palette().text), bar.label,
                      ui::Align::centre, true);
    }
    // Stands outside the drawing branch so that the measuring walk gets the same height.
    column.y += bar_step;
}

void draw_countdown(Column& column, int seconds, double now) {
    if (column.list) {
        draw_hud_picture(column.list, "inf/bomb.bmp", column.cx - 70, column.y + 14, 30);
        const ui::Palette& palette = ui::palette();
        ui::draw_text(column.list, ui::font_display(), 28, column.cx + 10, column.y,
                      colour(countdown_blinks(seconds, now) ? palette.warning : palette.red_side),
                      eng::stringf("0:%02d", seconds), ui::Align::centre, false);
    }
    column.y += 36;
}

void draw_strongholds(Column& column, const WorldState& world) {
    // The row takes 30 whatever the number of strongholds, so measuring need not look at the
    // objects. This step must match the one at the end of the drawing.
    if (!column.list) {
        column.y += 30;
        return;
    }
    const ui::Palette& palette = ui::palette();
    float x = column.cx - point_gap;
    for (const proto::ModeObject& object : world.mode.state.objects) {
        // Other objects are passed over before x moves, so they leave no gap: three strongholds
        // stand at -60, 0 and 60 from the centre.
        if (object.kind != Kind::stronghold) continue;
        const ImVec2 centre = ui::to_screen(x, column.y + 12);
        column.list->AddCircleFilled(centre, ui::scaled(12), ui::black(170), 24);
        const ImU32 owner = object.side == Side::red    ? colour(palette.red_side)
                            : object.side == Side::blue ? colour(palette.blue_side)
                                                        : neutral_point;
        column.list->AddCircleFilled(centre, ui::scaled(10), owner, 24);
        // Only the low byte tells the capture's colour: 0 gives a red arc, other values but
        // capture_done a blue one.
        const auto capture = static_cast<uint8_t>(object.value & 0xFF);
        if (capture != capture_done && object.progress < 1) {
            // The arc starts at the top, as angle 0 points right and y grows downwards. It runs
            // clockwise, and a progress of 0.25 ends it at the right.
            const float start = -std::numbers::pi_v<float> / 2;
            column.list->PathArcTo(centre, ui::scaled(14), start,
                                   start + object.progress * 2 * std::numbers::pi_v<float>, 24);
            column.list->PathStroke(colour(capture != 0 ? palette.blue_side : palette.red_side), 0, 3);
        }
        x += point_gap;
    }
    column.y += 30;
}

void draw_notices(Column& column, const WorldState& world, double now) {
    for (const ModeNotice& notice : world.round.mode_notices) {
        const double age = now - notice.time;
        // An expired notice takes no room, so later ones move up.
        if (age > mode_notice_seconds) continue;
        if (column.list) {
            // Full until the last second, then fading: at an age of 5.5 a is 0.5, which gives the
            // text an alpha of 127 and its shadow 100.
            const auto a = static_cast<float>(std::clamp(mode_notice_seconds - age, 0.0, 1.0));
            ui::draw_text(column.list, ui::font_semibold(), 14, column.cx + 1, column.y + 1,
                          ui::black(static_cast<uint32_t>(a * 200)), notice.text, ui::Align::centre, false);
            ui::draw_text(column.list, ui::font_semibold(), 14, column.cx, column.y,
                          ui::with_alpha(notice.colour, static_cast<uint32_t>(a * 255)), notice.text, ui::Align::centre,
                          false);
        }
        column.y += 19;
    }
}

// Draws the column on the list, or with none only finds its bottom.
float walk_column(const HudView& view, ImDrawList* list) {
    const WorldState& world = view.world;
    Column column{list, ui::design_width() / 2, column_top};
    const std::string line = mission_line(view);
    if (!line.empty()) {
        if (list) {
            ui::draw_text(list, ui::font_semibold(), 15, column.cx + 1, column.y + 1, ui::black(200), line,
                          ui::Align::centre, false);
            ui::draw_text(list, ui::font_semibold(), 15, column.cx, column.y, colour(ui::palette().yellow), line,
                          ui::Align::centre, false);
        }
        column.y += 22;
    }
    for (const proto::ModeObject& object : world.mode.state.objects) {
        const ObjectColumn parts = object_column(world, object);
        // A bomb being made safe shows its countdown above the bar.
        if (parts.countdown >= 0) draw_countdown(column, parts.countdown, view.now);
        for (const ColumnBar& bar : parts.bars)
            draw_column_bar(column, bar);
    }
    if (world.room.mode == GameMode::pirate) draw_strongholds(column, world);
    draw_notices(column, world, view.now);
    return column.y;
}

void draw_rage(ImDrawList* list, const WorldState& world, float height) {
    const proto::ModeSoldier* own = mode_soldier(world, world.own_id);
    // The own entry may be missing, so it is tested before its status; the bar then shows the
    // deaths.
    const bool raging = own && (own->status & ModeStatus::slayer_boost);
    // Two deaths in a row fill two thirds, about 127 of the 190 units. The boost fills the bar
    // whatever the count, and more than three deaths are clamped when drawn.
    const float fill = raging ? 1 : static_cast<float>(world.mode.state.deaths_in_row) / rage_points;
    const ui::Palette& palette = ui::palette();
    ui::draw_text(list, ui::font_display(), 15, 24, height - 176, colour(raging ? palette.red_side : palette.muted),
                  raging ? "RAGE" : "Rage", ui::Align::left, true);
    list->AddRectFilled(ui::to_screen(24, height - 158), ui::to_screen(214, height - 148), rage_back);
    list->AddRectFilled(ui::to_screen(24, height - 158),
                        ui::to_screen(24 + 190 * std::clamp(fill, 0.0f, 1.0f), height - 148),
                        raging ? rage_on : rage_building);
}

}  // namespace

std::string soldier_label(const WorldState& world, uint32_t id) {
    // An id of 0 is never taken for the own soldier, even if the world's own id is still 0.
    if (id != 0 && world.is_own(id)) return "You";
    const WorldSoldier* soldier = world.find(id);
    return soldier ? soldier->name : std::string();
}

// Turns an object's state into bars and a countdown without drawing, so both kinds of walk get the
// same parts. Every bar shows the object's own progress; the states decide whether there is one
// and whom it names.
ObjectColumn object_column(const WorldState& world, const proto::ModeObject& object) {
    const ui::Palette& palette = ui::palette();
    ObjectColumn column;
    const auto bar = [&](std::string label, const ImVec4& tint) {
        column.bars.push_back({std::move(label), object.progress, colour(tint)});
    };
    switch (object.kind) {
        case Kind::bomb:
            if (object.state == State::bomb_planting) {
                // The index counts from 0, so 0 is site A and 1 is site B.
                bar(soldier_label(world, object.value) +
                        eng::stringf(" setting the bomb at site %c", 'A' + object.index),
                    palette.red_side);
            }
            // Defusing keeps the countdown running beside its bar, while planting has a bar alone.
            // Rounding up shows 9.2 seconds as 10.
            if (object.state == State::bomb_planted || object.state == State::bomb_defusing) {
                column.countdown = static_cast<int>(std::ceil(object.seconds_left));
            }
            if (object.state == State::bomb_defusing)
                bar(soldier_label(world, object.value) + " making it safe", palette.blue_side);
            break;
        case Kind::item:
            if (object.state == State::item_dropped && object.side == Side::blue && object.progress > 0) {
                bar("Sending it home", palette.blue_side);
            }
            break;
        case Kind::console:
            // A console already on the red side gets no bar, nor does one with a progress of 0.01
            // or less.
            if (object.side != Side::red && object.progress > 0.01f) {
                bar(eng::stringf("Console %c", 'A' + object.index), palette.red_side);
            }
            break;
        case Kind::heal_station:
        case Kind::treasure:
            // The value is the id of the soldier at work; 0 means nobody, and then there is no bar
            // whatever the progress.
            if (object.value != 0 && object.progress > 0.01f) {
                const char* doing = object.kind == Kind::heal_station ? " rescuing the girl" : " opening the treasure";
                bar(soldier_label(world, object.value) + doing, palette.gold);
            }
            break;
        default: break;
    }
    return column;
}

float mode_column_bottom(const HudView& view) {
    return walk_column(view, nullptr);
}

bool countdown_blinks(int seconds, double now) {
    // The phase comes from the clock, not from the seconds left: at 20.1 it is on, at 20.3 off.
    // Off, the countdown is still drawn, in the red side's colour.
    return seconds <= 10 && std::fmod(now, 0.5) < 0.25;
}

void draw_mode_column(const HudView& view) {
    const WorldState& world = view.world;
    // On the held board's own list, which draws it after the board.
    ImDrawList* list = score_board_held(view) ? ImGui::GetForegroundDrawList() : ImGui::GetBackgroundDrawList();
    walk_column(view, list);
    // Tested after the walk, as the rage bar has its own place and is hidden while the player is
    // dead.
    if (world.room.mode == GameMode::team_slayer && world.own.own_alive) {
        draw_rage(list, world, ui::design_height());
    }
}

}  // namespace brn
