/*
 * Draws the aim marks at the centre of the window. The spread becomes an opening in design units,
 * and the stretch of the picture becomes a width factor, so the crosshair matches the world behind
 * it. The hit marker depends only on the time since the last hit and kill, so nothing has to be
 * started or cleared.
 */
#include "Game/Hud/Crosshair.h"

#include <algorithm>
#include <cmath>

#include "Game/Ui/Animation.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Crosshair.h"
#include "Game/Ui/DesignSpace.h"

namespace brn {
namespace {

constexpr float wide_aspect = 16.0f / 9.0f;
constexpr double marker_seconds = 0.25;
constexpr float marker_arm = 7;
constexpr float marker_thickness = 2;  // pixels
constexpr ImU32 kill_marker_colour = IM_COL32(255, 70, 50, 255);

float radians(float degrees) {
    return degrees * 3.14159265f / 180;
}

}  // namespace

float crosshair_opening(float spread_degrees, float fov_degrees, float height) {
    const float spread = std::min(spread_degrees, max_crosshair_spread);
    // The field of view runs across, but the opening is measured on the height, so the angle is
    // converted first. For 90 degrees the vertical half has a tangent of 0.5625; a spread of 1
    // degree at height 720 then opens about 11.2 units.
    const float vertical_half = std::atan(std::tan(radians(fov_degrees) / 2) / wide_aspect);
    return std::tan(radians(spread)) / std::tan(vertical_half) * height / 2;
}

float crosshair_aspect_factor(ImVec2 viewport, ImVec2 picture) {
    // A picture without a height counts as 16:9. A 4:3 picture on a 1920 by 1080 window gives a
    // factor of 1.33.
    const float picture_aspect = picture.y >= 1 ? picture.x / picture.y : wide_aspect;
    const float factor = viewport.x / std::max(viewport.y, 1.0f) / std::max(picture_aspect, 0.1f);
    return std::clamp(factor, 0.5f, 2.0f);
}

std::optional<HitMarker> hit_marker(const RoundState& round, double now) {
    const double t = now - round.last_hit_time;
    if (t < 0 || t >= marker_seconds) return std::nullopt;
    // Keyed on the kill's own time: the hits that follow it within the quarter second stay red.
    const bool kill = now - round.last_kill_time < marker_seconds;
    // The time check above keeps this from going negative, which the unsigned cast needs. Halfway,
    // at 0.125 s, alpha is 127 and the reach has grown from 8 to 11.75.
    const auto alpha = static_cast<uint32_t>((1 - 4 * t) * 255);
    return HitMarker{8 + 30 * static_cast<float>(t), ui::with_alpha(kill ? kill_marker_colour : ui::white(), alpha)};
}

void draw_aim_marks(const HudView& view) {
    const WorldState& world = view.world;
    // Leaving here also drops the hit marker, so neither shows while dead or looking through a
    // scope.
    if (!world.own.own_alive || world.own.scoped) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const ImVec2 centre = ui::to_screen(ui::design_width() / 2, ui::design_height() / 2);
    const float opening = ui::tween("xh", crosshair_opening(view.spread, world.camera.fov, ui::design_height()), 0.06f);
    const ImVec4 viewport = ui::viewport_rect();
    const float factor = crosshair_aspect_factor({viewport.z, viewport.w}, view.picture);
    ui::draw_crosshair(list, centre, ui::scale(), view.settings.crosshair, opening, factor);

    const std::optional<HitMarker> marker = hit_marker(world.round, view.now);
    if (!marker) return;
    const float inner = ui::scaled(marker->reach);
    const float outer = ui::scaled(marker->reach + marker_arm);
    // The four pairs of signs give the four diagonal arms, each running outward from the reach and
    // leaving the centre clear.
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            list->AddLine({centre.x + sx * inner, centre.y + sy * inner},
                          {centre.x + sx * outer, centre.y + sy * outer}, marker->colour, marker_thickness);
        }
    }
}

}  // namespace brn
