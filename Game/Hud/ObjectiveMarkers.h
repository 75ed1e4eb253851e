// Labels over the mode's objects in the 3-D view (bomb sites, the mission item, bases, consoles, strongholds, crates,
// the girl, treasure, tags, cannons), marks over captains, the last killer and protected team-mates, and the
// objects' lettered squares on the radar.
#pragma once

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

// A picture of the menu library centred at x, y, `height` high with its aspect; false, drawing nothing, without it.
bool draw_hud_picture(ImDrawList* list, const char* path, float x, float y, float height, ImU32 tint = IM_COL32_WHITE);

struct ObjectiveMarker {
    std::string label;
    ImU32 colour = 0;
    const char* picture = nullptr;
    float height_cm = 0;  // above the object
};
// The marker an object shows this frame, if any.
std::optional<ObjectiveMarker> objective_marker(const HudView& view, const proto::ModeObject& object);

struct RadarObjective {
    std::string label;
    ImU32 colour = 0;
};
std::optional<RadarObjective> radar_objective(const HudView& view, const proto::ModeObject& object);

// One marker at a world point, lifted by `height_cm`.
void draw_world_marker(const HudView& view, const eng::Vec3& point, const std::string& label, ImU32 colour,
                       const char* picture, float height_cm);

void draw_objective_markers(const HudView& view);

// Called by the radar while it draws; `to_radar` gives a world point's offset from the centre in pixels.
void draw_radar_objectives(const HudView& view, ImDrawList* list, ImVec2 centre, float radius,
                           const std::function<ImVec2(const eng::Vec3&)>& to_radar);

}  // namespace brn
