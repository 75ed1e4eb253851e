/*
 * Draws the scope view in viewport pixels, sized from the opening height stored with the weapon's
 * scope art. A dot sight leaves early with just a small centred picture; otherwise the picture, or
 * a ring with side bars in its place, is laid down first and the cross goes over it.
 */
#include "Game/Hud/ScopeOverlay.h"

#include <algorithm>

#include "Game/Hud/WeaponCard.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/World/ScopeArt.h"

namespace brn {
namespace {

constexpr float opening_share = 0.94f;  // of the screen's height
constexpr float dot_share = 0.14f;
constexpr float mask_opening = 0.46f;
constexpr float ring_radius = 0.71f;
constexpr float ring_thickness = 0.5f;
constexpr ImU32 cross_colour = IM_COL32(0, 0, 0, 235);

void fill(ImDrawList* list, float x0, float y0, float x1, float y1) {
    list->AddRectFilled({x0, y0}, {x1, y1}, ui::black());
}

}  // namespace

// An opening of half the picture gives 0.94 / 0.5 = 1.88 screen heights; a full one gives 0.94,
// which is raised to 1. The 0.05 floor keeps a zero opening from dividing by zero.
float scope_scale(float opening_height) {
    return std::max(opening_share / std::max(opening_height, 0.05f), 1.0f);
}

void draw_scope(const HudView& view) {
    const WeaponDef* weapon = own_weapon(view.world, view.world.own.slot);
    if (!weapon) return;
    const ScopeArt* art = view.world.scope_art.find(scope_picture_name(*weapon));
    const bool picture = art && art->picture;
    const ImVec4 port = ui::viewport_rect();
    const float x = port.x;
    const float y = port.y;
    const float w = port.z;
    const float h = port.w;
    const ImVec2 c{x + w / 2, y + h / 2};
    const float s = scope_scale(art ? art->opening_height : 1);
    const float l = s * h;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    if (picture && art->dot_sight) {
        const float half = dot_share * l / 2;
        list->AddImage(art->picture.texture, c - ImVec2(half, half), c + ImVec2(half, half));
        return;
    }
    list->PushClipRect({x, y}, {x + w, y + h}, true);
    if (picture) {
        // The picture is stretched to 4:3 whatever its own size: at scale 1 on 1920 by 1080 it
        // runs from 240 to 1680.
        const float half_width = s * h * 4 / 3 / 2;
        const float left = c.x - half_width;
        const float right = c.x + half_width;
        list->AddImage(art->picture.texture, {left, c.y - l / 2}, {right, c.y + l / 2});
        if (art->dark_edges) {
            // The bars overlap the picture by a pixel so that no seam shows.
            if (left > x) fill(list, x, y, left + 1, y + h);
            if (right < x + w) fill(list, right - 1, y, x + w, y + h);
        }
    } else {
        fill(list, x, y, c.x - mask_opening * l, y + h);
        fill(list, c.x + mask_opening * l, y, x + w, y + h);
        // The stroke is centred on the radius, so its inner edge lies at 0.71 - 0.25 = 0.46, where
        // the side bars begin.
        list->AddCircle(c, ring_radius * l, ui::black(), 128, ring_thickness * l);
    }
    const float thickness = std::max(h / 768, 1.0f);
    list->AddLine({x, c.y}, {x + w, c.y}, cross_colour, thickness);
    list->AddLine({c.x, y}, {c.x, y + h}, cross_colour, thickness);
    list->PopClipRect();
}

}  // namespace brn
