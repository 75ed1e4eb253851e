/*
 * Draws the living soldier's corner panel from the world state: a dark gradient, his force's
 * portrait and badge, the health number and the bar. health_fraction feeds the bar, its trail and
 * the choice of the low-health colours, so these agree with each other. The one thing carried from
 * frame to frame is the trail's tween, kept under the key "hpghost".
 */
#include "Game/Hud/HealthPanel.h"

#include <algorithm>
#include <string>

#include "Common/Rules/Forces.h"
#include "Data/Lobby/HudArt.h"
#include "Game/Hud/HudPictures.h"
#include "Game/Hud/PictureNumber.h"
#include "Game/Ui/Animation.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr float bar_left = 72;
constexpr float bar_length = 160;
constexpr ImU32 health_colour = IM_COL32(245, 245, 240, 255);
constexpr ImU32 track_colour = IM_COL32(10, 10, 8, 200);
constexpr ImU32 trail_colour = IM_COL32(200, 60, 40, 200);
constexpr ImU32 badge_tint = IM_COL32(230, 230, 224, 255);

void fill(ImDrawList* list, float x0, float y0, float x1, float y1, ImU32 colour) {
    list->AddRectFilled(ui::to_screen(x0, y0), ui::to_screen(x1, y1), colour);
}

void draw_force(ImDrawList* list, const ForceDef& force, bool crouched, float height) {
    ui::ImageStore* store = ui::images();
    const std::string& key = force.art_key();
    if (store) {
        if (const ui::ImageRef portrait = store->image(ui::LibraryKind::menu, force_picture_path(key, crouched))) {
            ui::draw_image(list, portrait, {12, height - 112, 50, 100});
        }
    }
    // Only forces with an id below first_pack_force use a badge picture. The others, and any whose
    // badge fails to load, get their name as text; the return keeps the two from overlapping.
    if (force.id < first_pack_force && store) {
        if (const ui::ImageRef badge =
                store->image(ui::LibraryKind::menu, hud_art::force_badge_folder + key + ".tga")) {
            ui::draw_image(list, badge, {36, height - 40, 128, 32}, badge_tint);
            return;
        }
    }
    ui::draw_text(list, ui::font_display(), 16, bar_left, height - 34, ui::color_u32(ui::palette().text),
                  force.display_name);
}

}  // namespace

// The cap applies to the bar alone: a health of 130 fills it to 1 while the panel's number still
// reads 130.
float health_fraction(int health) {
    return std::clamp(static_cast<float>(std::max(health, 0)) / 100, 0.0f, 1.0f);
}

void draw_health_panel(const HudView& view) {
    const WorldState& world = view.world;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float height = ui::design_height();
    // ImGui takes the corners clockwise from the upper left, so the last colour darkens the
    // bottom-left corner and the rest fades out.
    list->AddRectFilledMultiColor(ui::to_screen(0, height - 120), ui::to_screen(300, height), ui::black(0),
                                  ui::black(0), ui::black(0), ui::black(150));

    const WorldSoldier* own = own_soldier(world);
    const ForceDef* force = own ? force_def(own->force) : nullptr;
    // Without an own soldier or a known force the number and the bar are still drawn.
    if (force) draw_force(list, *force, world.own.own_state.crouched, height);

    const float u = health_fraction(world.own.own_health);
    // Strictly below: 29 is low, 30 is not.
    const bool low = u < low_health;
    const ui::Palette& palette = ui::palette();
    const ImU32 number_colour = low ? ui::color_u32(palette.bad, ui::pulse(3, 0.55f)) : health_colour;
    draw_picture_number(list, std::to_string(std::max(world.own.own_health, 0)), 66, height - 90, 52, number_colour);

    const float trail = ui::tween("hpghost", u, 0.6f);
    fill(list, bar_left, height - 12, bar_left + bar_length, height - 8, track_colour);
    // Track, trail and fill lie over each other in this order, so the trail shows only where it is
    // longer than the fill. At 45 health the fill is 72 of 160 units.
    fill(list, bar_left, height - 12, bar_left + bar_length * trail, height - 8, trail_colour);
    fill(list, bar_left, height - 12, bar_left + bar_length * u, height - 8,
         ui::color_u32(low ? palette.bad : palette.good));
}

}  // namespace brn
