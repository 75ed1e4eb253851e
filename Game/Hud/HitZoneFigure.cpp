/*
 * Picks and draws an animated body figure for the last hit. hit_zone_frame works out the picture
 * and opacity from the round's hit marker and the time alone, with an empty result when nothing is
 * due; draw_hit_zone loads that picture and places it.
 */
#include "Game/Hud/HitZoneFigure.h"

#include <algorithm>
#include <cstdio>

#include "Data/Lobby/HudArt.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr double hit_seconds = 1.4;
constexpr double kill_seconds = 2.2;
constexpr int frames_a_second = 16;

// Chest and stomach share one picture set; null sends the caller to the basic picture.
const char* zone_name(HitZone zone) {
    switch (zone) {
        case HitZone::head: return "head";
        case HitZone::chest:
        case HitZone::stomach: return "body";
        case HitZone::arm: return "arm";
        case HitZone::leg: return "leg";
        default: return nullptr;
    }
}

}  // namespace

std::optional<HitZoneFrame> hit_zone_frame(const RoundState& round, double now) {
    const double shown = round.kill_marker ? kill_seconds : hit_seconds;
    const double t = now - round.hit_marker_time;
    if (t < 0 || t > shown) return std::nullopt;
    HitZoneFrame frame;
    if (const char* name = zone_name(round.hit_marker_kind)) {
        char path[64];
        // Sixteen pictures a second, looping, with file numbers that start at 1: t = 0.5 gives
        // step 8 before the modulo.
        std::snprintf(path, sizeof path, hud_art::hit_zone_pattern, name,
                      static_cast<int>(frames_a_second * t) % hud_art::hit_zone_frames + 1);
        frame.picture = path;
    } else {
        frame.picture = hud_art::hit_zone_basic;
    }
    // Starts at 0.3 and is full after about 0.06 s, then fades over the last 0.4 s, all scaled by
    // 0.95. A plain hit at t = 1.2 has 0.5 * 0.95 = 0.475.
    const double alpha = std::min(t / 0.08 + 0.3, 1.0) * std::clamp((shown - t) / 0.4, 0.0, 1.0) * 0.95;
    frame.alpha = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    return frame;
}

void draw_hit_zone(const HudView& view) {
    const std::optional<HitZoneFrame> frame = hit_zone_frame(view.world.round, view.now);
    ui::ImageStore* store = ui::images();
    if (!frame || !store) return;
    const ui::ImageRef picture = store->image(ui::LibraryKind::menu, frame->picture);
    if (!picture) return;
    ui::draw_image(ImGui::GetBackgroundDrawList(), picture,
                   {ui::design_width() - 124, 0.34f * ui::design_height(), 96, 146},
                   ui::white(static_cast<uint32_t>(frame->alpha * 255)));
}

}  // namespace brn
