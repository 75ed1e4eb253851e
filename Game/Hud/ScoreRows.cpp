/*
 * Sorts the soldiers for the board and draws one row at a time. A row is placed in the art's units
 * through ScoreRowFrame, which turns them into design units. The name side is drawn first; the
 * role tag and the badges are then packed leftwards from the first column, and the score columns
 * follow at the positions the mode's layout gives. The scores array is read by fixed index: kills,
 * deaths, assists, points, ping.
 */
#include "Game/Hud/ScoreRows.h"

#include <algorithm>

#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Ranks.h"
#include "Data/Lobby/HudArt.h"
#include "Game/Hud/HudPictures.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr ImU32 bright_name = IM_COL32(236, 236, 230, 255);
constexpr ImU32 dim_name = IM_COL32(150, 150, 146, 255);

// A bit of the soldier's perks and the menu picture that stands for it.
struct Badge {
    uint16_t bit;
    const char* picture;
};
// From right to left.
constexpr Badge badges[] = {
    {0x100, "inf/tab/icon/guerillaevent.tga"},
    {0x80, "inf/tab/icon/pointx5.bmp"},
    {0x40, "inf/tab/icon/pointx3.bmp"},
    {0x20, "inf/tab/icon/santa.bmp"},
    {0x10, "inf/tab/icon/setitem_blackdragon.bmp"},
    {0x8, "inf/tab/icon/special_point.tga"},
    {0x4, "inf/tab/icon/holy bless_32.tga"},
    {0x2, "inf/tab/icon/doubleup.bmp"},
    {0x1, "inf/tab/icon/point2x.bmp"},
};

ui::ImageRef menu_picture(const char* path) {
    ui::ImageStore* store = ui::images();
    return store ? store->image(ui::LibraryKind::menu, path) : ui::ImageRef{};
}

}  // namespace

// Points outrank everything: 50 points with 3 kills stands above 40 points with 9 kills. The sort
// is stable, so soldiers equal in points, kills and deaths keep the order of the world's container
// and do not swap places from frame to frame. The pointers lead into world.soldiers and hold only
// as long as those entries do.
std::vector<const WorldSoldier*> score_board_order(const WorldState& world) {
    std::vector<const WorldSoldier*> rows;
    for (const auto& [id, soldier] : world.soldiers) {
        if (soldier.side != Side::spectator) rows.push_back(&soldier);
    }
    std::ranges::stable_sort(rows, [](const WorldSoldier* a, const WorldSoldier* b) {
        if (a->scores[3] != b->scores[3]) return a->scores[3] > b->scores[3];
        if (a->scores[0] != b->scores[0]) return a->scores[0] > b->scores[0];
        return a->scores[1] < b->scores[1];
    });
    return rows;
}

// A kind without a case of its own falls through to an empty text, so its column stays blank.
std::string score_column_text(const WorldSoldier& soldier, ScoreColumn kind) {
    switch (kind) {
        case ScoreColumn::kills: return std::to_string(soldier.scores[0]);
        case ScoreColumn::deaths: return std::to_string(soldier.scores[1]);
        case ScoreColumn::assists: return std::to_string(soldier.scores[2]);
        case ScoreColumn::points: return std::to_string(soldier.scores[3]);
        case ScoreColumn::mode_score_1: return std::to_string(soldier.mode_scores[0]);
        case ScoreColumn::mode_score_2: return std::to_string(soldier.mode_scores[1]);
        case ScoreColumn::mode_score_3: return std::to_string(soldier.mode_scores[2]);
        case ScoreColumn::head_shots: return std::to_string(soldier.head_shots);
        case ScoreColumn::ping: return std::to_string(soldier.scores[4]);
    }
    return {};
}

// The bounds belong to the worse step: 79 still gets the first picture, 80 the second and 160 the
// third.
const char* ping_picture(uint16_t ping) {
    if (ping < 80) return hud_art::ping_pictures[0];
    if (ping < 160) return hud_art::ping_pictures[1];
    return hud_art::ping_pictures[2];
}

// The first mode entry with this soldier's id decides, even when its role has no tag. An undead
// soldier is named after his kind, so that text comes from the rules and not from here.
std::string role_tag(const WorldState& world, uint32_t soldier) {
    for (const proto::ModeSoldier& state : world.mode.state.soldiers) {
        if (state.soldier != soldier) continue;
        switch (state.role) {
            case ModeRole::captain: return "CAPTAIN";
            case ModeRole::host_zombie: return "HOST";
            case ModeRole::zombie: return undead_kind(state.kind).name;
            case ModeRole::escaped: return "ESCAPED";
            default: return {};
        }
    }
    return {};
}

void draw_score_row(const HudView& view, const ScoreRowFrame& frame, const WorldSoldier& soldier, float y) {
    const float s = frame.scale;
    // Turns an art x into a design x; with a left of 100 and a scale of 1.12, art x 50 becomes
    // 156.
    const auto X = [&](float u) { return frame.left + u * s; };
    const float top = frame.top + y * s;
    const ScoreBoardLayout& layout = *frame.layout;
    ImDrawList* list = frame.list;
    if (view.world.is_own(soldier.id)) {
        // Raw list calls need screen positions, hence to_screen; the ui helpers below take design
        // units themselves.
        list->AddRectFilled(ui::to_screen(X(4), top + 1), ui::to_screen(X(571), top + score_row_height * s - 1),
                            ui::color_u32(ui::palette().selection, 0.75f));
    }
    if (ui::ImageStore* store = ui::images()) {
        // Checked before drawing, because an empty picture would be drawn as a dark box.
        if (const ui::ImageRef rank = store->rank_icon(rank_for_xp(soldier.shown_xp))) {
            ui::draw_image(list, rank, {X(layout.name_x) - 24 * s, top + 4 * s, 20 * s, 20 * s});
        }
    }
    // The dead are dimmed during play, but after the match everybody is bright so that the final
    // table reads evenly. The columns use the same colour.
    const ImU32 name_colour = soldier.alive || view.world.round.match_over ? bright_name : dim_name;
    draw_name_text(list, frame.font, frame.text_size, X(layout.name_x), top + 6 * s, name_colour, soldier.name,
                   soldier.name_colour);

    const float first_column = layout.columns[0].x;
    // The right-hand end of the badge strip. It moves left with whatever is drawn, so the order of
    // the steps below decides what stands nearest the columns.
    float edge = X(first_column - 30);
    const std::string tag = role_tag(view.world, soldier.id);
    if (!tag.empty()) {
        ui::draw_text(list, frame.font, 10 * s, X(first_column - 34), top + 9 * s, ui::color_u32(ui::palette().warning),
                      tag, ui::Align::right, true);
        // The tag gets a fixed 58 units, whatever its text measures, so badges begin at the same
        // place for any role.
        edge -= 58 * s;
    }
    for (const Badge& badge : badges) {
        if (!(soldier.perks & badge.bit)) continue;
        const ui::ImageRef picture = menu_picture(badge.picture);
        if (!picture || picture.height <= 0) continue;
        // Badges are 18 units high and keep their proportions: a 64 by 32 picture becomes 36 wide.
        // The height was checked above, so this cannot divide by zero.
        const float width = picture.width * 18 * s / picture.height;
        // The edge moves only once the picture is known to exist, so a missing badge leaves no
        // gap.
        edge -= 2 * s + width;
        ui::draw_image(list, picture, {edge, top + 5 * s, width, 18 * s});
    }

    // The count is held to the array's size, so a layout that claims more columns cannot read past
    // its end.
    for (uint32_t c = 0; c < std::min<uint32_t>(layout.column_count, layout.columns.size()); ++c) {
        const ScoreBoardLayout::Column& column = layout.columns[c];
        const float x = X(column.x);
        if (column.kind == ScoreColumn::ping) {
            if (const ui::ImageRef icon = menu_picture(ping_picture(soldier.scores[4]))) {
                // The icon ends 10 units left of the column's centre, and the number is still
                // written beside it.
                ui::draw_image(list, icon, {x - 30 * s, top + 4 * s, 20 * s, 20 * s});
            }
        }
        ui::draw_text(list, frame.font, frame.text_size, x, top + 6 * s, name_colour,
                      score_column_text(soldier, column.kind), ui::Align::centre, true);
    }
}

}  // namespace brn
