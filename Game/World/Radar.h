// The radar in the top left corner: a floorplan of the map seen from above, built once while the match loads, and the
// disc drawn from it every frame, turned so that the own view points up.
#pragma once

#include <imgui.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "Engine/Core/Image.h"
#include "Engine/Math/Vec3.h"

namespace qv {
struct Map;
}

namespace brn {

struct Settings;
struct WorldState;

// The radar's floorplan as the loader builds it.
struct RadarFloorplan {
    eng::Image image;
    eng::Vec3 origin;
    std::array<float, 2> size{};  // along x and z, cm
};

constexpr int radar_max_texels = 512;
constexpr int radar_min_texels = 16;
constexpr float radar_reach_cm = 3500;  // the rim

// Floors shaded by height and walls drawn dark; an empty picture for a map without a mesh or with no texel covered.
RadarFloorplan build_radar_floorplan(const qv::Map& map);

// Marks the texels along a segment, in texel space.
void radar_mark_line(float x0, float z0, float x1, float z1, std::span<uint8_t> mask, int width, int height);
// Fills a triangle of either winding, in texel space, keeping the lower height in each texel.
void radar_fill_triangle(const std::array<float, 2>& a, const std::array<float, 2>& b, const std::array<float, 2>& c,
                         std::span<float> heights, int width, int height, float triangle_height);

// A world point's offset on the radar from its centre, with the viewer at `viewer` looking along `yaw` degrees.
ImVec2 radar_offset(const eng::Vec3& point, const eng::Vec3& viewer, float yaw, float pixels_per_cm);

// The mode's marks on the radar: the draw list, the centre, the radius and the point mapping.
using RadarObjectives =
    std::function<void(ImDrawList* list, ImVec2 centre, float radius, const std::function<ImVec2(const eng::Vec3&)>&)>;

void draw_radar(const WorldState& world, const Settings& settings, double now, const RadarObjectives& objectives);

}  // namespace brn
