/*
 * Turns a map's collision mesh into a picture seen from above and draws the round radar with it.
 * Building projects the triangles onto an x-z grid: near-level ones leave their height in the
 * texels, steep ones mark lines, and both layers are then coloured together. Drawing reads the
 * picture, its origin and its size from the world state and paints from back to front: disc,
 * picture, sweep, soldiers, the mode's marks, view cone and rim. The picture and the marks line up
 * only because the texture lookup is the inverse of the offset mapping, so the two must change
 * together.
 */
#include "Game/World/Radar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Common/Rules/Modes.h"
#include "Data/Maps/Map.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Angles.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Fonts.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

// Start value of the height grid, above any real floor, so that the first triangle to reach a
// texel wins the minimum. Coverage is tested against the smaller limit below, which spares an
// exact float comparison.
constexpr float empty_height = 1e30f;
constexpr float floor_limit = 1e29f;
// Up to this height range all floors get one middle shade. It also keeps a level map from dividing
// by a zero range.
constexpr float flat_map_cm = 50;

struct Texel {
    uint8_t r, g, b, a;
};
constexpr Texel wall_only{26, 30, 24, 235};

// The disc and what stands on it, in design units and RGBA.
constexpr float centre_design = 106;
constexpr float radius_design = 88;
constexpr int disc_segments = 64;
constexpr ImU32 shadow_colour = IM_COL32(0, 0, 0, 150);
constexpr ImU32 disc_colour = IM_COL32(14, 16, 10, 215);
constexpr ImU32 picture_tint = IM_COL32(255, 255, 255, 235);
constexpr float sweep_speed = 1.4f;  // radians a second
constexpr float sweep_slice = 0.06f;
constexpr float friend_tick_length = 9;
constexpr ImU32 friend_tick_colour = IM_COL32(255, 255, 255, 110);
constexpr float enemy_shown_s = 2;
constexpr float other_floor_cm = 180;
constexpr ImU32 ring_fill = IM_COL32(8, 10, 6, 220);
constexpr ImU32 dot_ring = IM_COL32(8, 10, 6, 200);
constexpr ImU32 cone_colour = IM_COL32(255, 255, 255, 34);
constexpr ImU32 rim_colour = IM_COL32(214, 172, 86, 217);
constexpr ImU32 north_colour = IM_COL32(243, 211, 142, 255);

// Drops the colour's own alpha, so that a friend's dot is solid whatever the interface colour
// carries.
ImU32 opaque(const ImVec4& colour) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4{colour.x, colour.y, colour.z, 1});
}

struct PictureVertex {
    ImVec2 position;
    ImVec2 uv;
};

// Keeps the part of a convex polygon where the texture coordinate `axis` lies on the picture's side of `edge`.
std::vector<PictureVertex> clip(const std::vector<PictureVertex>& polygon, int axis, float edge, bool keep_below) {
    // One pass cuts against one edge and keeps the vertex order, so passes can be chained. A
    // convex polygon gains at most one vertex a pass; an empty one stays empty.
    std::vector<PictureVertex> kept;
    const auto inside = [&](const PictureVertex& v) {
        const float t = axis == 0 ? v.uv.x : v.uv.y;
        return keep_below ? t <= edge : t >= edge;
    };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PictureVertex& a = polygon[i];
        const PictureVertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) kept.push_back(a);
        // Both ends on the same side: no crossing. Past this line ta and tb differ, so the
        // division below cannot be by zero.
        if (inside(a) == inside(b)) continue;
        const float ta = axis == 0 ? a.uv.x : a.uv.y;
        const float tb = axis == 0 ? b.uv.x : b.uv.y;
        // Share of the way from a to b where the edge is met: with edge 1, ta 0.8 and tb 1.2 it is
        // 0.5, and position and texture coordinate are both taken halfway.
        const float f = (edge - ta) / (tb - ta);
        kept.push_back(
            {{a.position.x + (b.position.x - a.position.x) * f, a.position.y + (b.position.y - a.position.y) * f},
             {a.uv.x + (b.uv.x - a.uv.x) * f, a.uv.y + (b.uv.y - a.uv.y) * f}});
    }
    return kept;
}

// The disc of the floorplan, cut to the picture itself: beyond the map's edge the texture coordinates would leave
// 0..1, and a sampler that wraps would show the far side of the map there.
void draw_picture(ImDrawList* list, const WorldState& world, ImVec2 centre, float radius, float k) {
    const eng::Vec3 viewer = world.own.own_state.position;
    const float yaw = eng::radians(world.own.yaw);
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    // Undoes radar_offset: screen pixels are turned back by the yaw, divided by k into cm, added
    // to the viewer's place and expressed as a fraction of the picture. The signs must mirror that
    // function's, or the floor would slide under the dots.
    const auto uv = [&](ImVec2 offset) {
        const float x = viewer.x + (c * offset.x - s * offset.y) / k;
        const float z = viewer.z - (s * offset.x + c * offset.y) / k;
        return ImVec2{(x - world.radar_origin.x) / world.radar_size[0],
                      (z - world.radar_origin.z) / world.radar_size[1]};
    };
    std::vector<PictureVertex> polygon;
    for (int j = 0; j < disc_segments; ++j) {
        const float angle = static_cast<float>(j) * 2 * eng::pi / disc_segments;
        const ImVec2 offset{radius * std::cos(angle), radius * std::sin(angle)};
        polygon.push_back({{centre.x + offset.x, centre.y + offset.y}, uv(offset)});
    }
    // Four cuts, in order: u at least 0, u at most 1, v at least 0, v at most 1.
    polygon = clip(clip(clip(clip(polygon, 0, 0, false), 0, 1, true), 1, 0, false), 1, 1, true);
    // Nothing is left when the viewer stands so far outside the picture that the disc does not
    // touch it.
    if (polygon.size() < 3) return;
    list->PushTexture(world.radar_texture.texture);
    // The reservation must match the writes below exactly: n vertices, and three indices for each
    // of the n - 2 triangles.
    list->PrimReserve(static_cast<int>(polygon.size() - 2) * 3, static_cast<int>(polygon.size()));
    // Read after the reservation, which may restart the vertex numbering, and before the vertices
    // are written, since each write advances the counter.
    const ImDrawIdx first = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
    for (const PictureVertex& vertex : polygon)
        list->PrimWriteVtx(vertex.position, vertex.uv, picture_tint);
    // A fan around the first vertex, which covers the polygon because cutting a convex shape
    // leaves it convex.
    for (size_t j = 1; j + 1 < polygon.size(); ++j) {
        list->PrimWriteIdx(first);
        list->PrimWriteIdx(static_cast<ImDrawIdx>(first + j));
        list->PrimWriteIdx(static_cast<ImDrawIdx>(first + j + 1));
    }
    list->PopTexture();
}

void draw_soldiers(ImDrawList* list, const WorldState& world, double now, ImVec2 centre, float radius, float k) {
    // In a mode without teams nobody is a friend, so that everybody falls under the rule for
    // enemies, even with an equal side.
    const bool teams = mode_info(world.room.mode).team;
    const float edge = radius - ui::scaled(4);
    for (const auto& [id, soldier] : world.soldiers) {
        if (world.is_own(id) || !soldier.alive || soldier.hidden) continue;
        const bool is_friend = teams && soldier.side == world.own.side;
        const double since_shot = now - soldier.last_shot_time;
        // An enemy shows only for a short while after his last shot.
        if (!is_friend && since_shot > enemy_shown_s) continue;
        ImVec2 offset = radar_offset(soldier.position, world.own.own_state.position, world.own.yaw, k);
        const float distance = std::hypot(offset.x, offset.y);
        // Friends beyond the rim are pulled in along their direction and so still show where to
        // go; enemies out there are left out.
        if (distance > edge) {
            if (!is_friend) continue;
            offset = offset * (edge / distance);
        }
        const ImVec2 dot = centre + offset;
        ImU32 colour;
        if (is_friend) {
            colour = opaque(ui::team_color(soldier.side));
            // Relative to the own yaw: a friend who faces the same way gets heading 0 and a tick
            // straight up, since screen y grows downwards.
            const float heading = eng::radians(soldier.yaw - world.own.yaw);
            list->AddLine(dot, dot + ImVec2{std::sin(heading), -std::cos(heading)} * ui::scaled(friend_tick_length),
                          friend_tick_colour, 1.5f);
        } else {
            // Full strength for the first second, then a fade to nothing: 1.5 s after the shot
            // alpha is 0.5, written as 127.
            const float alpha = std::clamp(static_cast<float>(enemy_shown_s - since_shot), 0.0f, 1.0f);
            colour = IM_COL32(255, 60, 40, static_cast<int>(alpha * 255));
        }
        // A hollow ring instead of a filled dot marks somebody well above or below the viewer.
        if (std::fabs(soldier.position.y - world.own.own_state.position.y) > other_floor_cm) {
            list->AddCircleFilled(dot, ui::scaled(4.5f), ring_fill, 10);
            list->AddCircle(dot, ui::scaled(4.5f), colour, 10, 1.8f);
        } else {
            list->AddCircleFilled(dot, ui::scaled(4), colour, 10);
            list->AddCircle(dot, ui::scaled(4), dot_ring, 10, 1);
        }
    }
}

}  // namespace

void radar_mark_line(float x0, float z0, float x1, float z1, std::span<uint8_t> mask, int width, int height) {
    // With n the longer extent rounded up, the n + 1 steps each move less than one texel, so that
    // the line has no gaps. From (2, 3) to (6, 5) n is 4 and x advances 0.8 a step. A segment of
    // no length gives n = 0 and still marks its texel.
    const int n = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(z1 - z0))));
    for (int j = 0; j <= n + 1; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(n + 1);
        const int column = static_cast<int>(x0 + t * (x1 - x0));
        const int row = static_cast<int>(z0 + t * (z1 - z0));
        // Tested for each point, so a line that leaves the grid keeps its inner part. A point
        // exactly on the far border falls on column `width` and is dropped.
        if (column >= 0 && row >= 0 && column < width && row < height)
            mask[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] = 1;
    }
}

void radar_fill_triangle(const std::array<float, 2>& a, const std::array<float, 2>& b, const std::array<float, 2>& c,
                         std::span<float> heights, int width, int height, float triangle_height) {
    const auto [x0, z0] = a;
    const auto [x1, z1] = b;
    const auto [x2, z2] = c;
    // The triangle's bounding box, cut to the grid, so that the loops below cannot index outside
    // `heights`.
    const int first_column = std::max(static_cast<int>(std::floor(std::min({x0, x1, x2}))), 0);
    const int last_column = std::min(static_cast<int>(std::ceil(std::max({x0, x1, x2}))), width - 1);
    const int first_row = std::max(static_cast<int>(std::floor(std::min({z0, z1, z2}))), 0);
    const int last_row = std::min(static_cast<int>(std::ceil(std::max({z0, z1, z2}))), height - 1);
    if (first_column > last_column || first_row > last_row) return;
    // Twice the signed area; its sign tells the winding. Triangles seen edge-on have nearly none
    // and are left out before it is divided by.
    const float area = (x1 - x0) * (z2 - z0) - (x2 - x0) * (z1 - z0);
    if (std::fabs(area) < 1e-6f) return;
    for (int row = first_row; row <= last_row; ++row) {
        // Texels are sampled at their centres, so a sliver that covers no centre fills nothing.
        const float pz = static_cast<float>(row) + 0.5f;
        for (int column = first_column; column <= last_column; ++column) {
            const float px = static_cast<float>(column) + 0.5f;
            // The three edge values, divided by the signed area, are positive inside for either
            // winding and add up to 1. For (0,0), (4,0), (0,4) the area is 16 and the centre (0.5,
            // 0.5) gives 0.125, 0.75 and 0.125.
            const float e0 = ((pz - z0) * (x1 - x0) - (px - x0) * (z1 - z0)) / area;
            const float e1 = ((pz - z1) * (x2 - x1) - (px - x1) * (z2 - z1)) / area;
            const float e2 = ((pz - z2) * (x0 - x2) - (px - x2) * (z0 - z2)) / area;
            // Zero counts as inside, so that two triangles sharing an edge leave no gap along it.
            // Texels filled twice do no harm, as the minimum does not depend on the order.
            if (e0 < 0 || e1 < 0 || e2 < 0) continue;
            float& texel = heights[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
            // The lowest surface wins: a roof at 300 above a floor at 0 leaves 0, and the radar
            // shows the ground rather than the roof.
            texel = std::min(texel, triangle_height);
        }
    }
}

RadarFloorplan build_radar_floorplan(const qv::Map& map) {
    RadarFloorplan plan;
    const std::vector<eng::Vec3>& vertices = map.collision_vertices;
    const std::vector<uint32_t>& indices = map.collision_indices;
    if (vertices.empty() || indices.size() < 3) return plan;
    eng::Vec3 low = vertices.front();
    eng::Vec3 high = vertices.front();
    for (const eng::Vec3& vertex : vertices) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y), std::min(low.z, vertex.z)};
        // Only the extent along x and z is needed, so the upper y is carried along unchanged.
        high = {std::max(high.x, vertex.x), high.y, std::max(high.z, vertex.z)};
    }
    // At least 1 cm a side, so that the cell size is never zero.
    const float ex = std::max(high.x - low.x, 1.0f);
    const float ez = std::max(high.z - low.z, 1.0f);
    // Square cells, sized so that the longer side takes the most texels: 10240 by 5120 cm gives 20
    // cm cells and 512 by 256 texels. A very narrow map is widened to the least count, with empty
    // texels beyond its edge.
    const float cell = std::max(ex, ez) / radar_max_texels;
    const int width = std::clamp(static_cast<int>(std::ceil(ex / cell)), radar_min_texels, radar_max_texels);
    const int height = std::clamp(static_cast<int>(std::ceil(ez / cell)), radar_min_texels, radar_max_texels);
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<float> heights(texels, empty_height);
    std::vector<uint8_t> walls(texels, 0);
    const auto texel = [&](const eng::Vec3& point) {
        return std::array<float, 2>{(point.x - low.x) / cell, (point.z - low.z) / cell};
    };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Indices that point past the vertices cost only their own triangle, not the whole
        // picture.
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            continue;
        const eng::Vec3& a = vertices[indices[i]];
        const eng::Vec3& b = vertices[indices[i + 1]];
        const eng::Vec3& c = vertices[indices[i + 2]];
        const eng::Vec3 normal = eng::cross(b - a, c - a);
        const float length = eng::length(normal);
        // The upward share of the unit normal, 1 for level ground and 0 for an upright wall. A
        // triangle without area gets 0 instead of a division by zero.
        const float ny = length > 1e-8f ? normal.y / length : 0;
        const auto ta = texel(a);
        const auto tb = texel(b);
        const auto tc = texel(c);
        // Tilted less than 60 degrees is floor, whichever way it faces; steeper than about 70
        // degrees is wall. Slopes between the two leave no trace.
        if (std::fabs(ny) > 0.5f) {
            radar_fill_triangle(ta, tb, tc, heights, width, height, (a.y + b.y + c.y) / 3);
        } else if (std::fabs(ny) < 0.35f) {
            radar_mark_line(ta[0], ta[1], tb[0], tb[1], walls, width, height);
            radar_mark_line(tb[0], tb[1], tc[0], tc[1], walls, width, height);
            radar_mark_line(tc[0], tc[1], ta[0], ta[1], walls, width, height);
        }
    }
    float lo = std::numeric_limits<float>::max();
    float hi = std::numeric_limits<float>::lowest();
    for (const float h : heights) {
        // Uncovered texels must stay out of the range, or their start value would squash all
        // shades to the dark end.
        if (h >= floor_limit) continue;
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    eng::Image image = eng::Image::blank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    size_t shown = 0;
    for (size_t i = 0; i < texels; ++i) {
        const bool floor = heights[i] < floor_limit;
        const bool wall = walls[i] != 0;
        Texel pixel{0, 0, 0, 0};
        if (floor) {
            // Higher floors are lighter, with v from 76 to 180. With heights from 0 to 400, a
            // floor at 100 gives t = 0.25 and v = 102; a wall over it takes a third, 34. The small
            // additions below still fit a byte.
            const float t = hi - lo <= flat_map_cm ? 0.5f : std::clamp((heights[i] - lo) / (hi - lo), 0.0f, 1.0f);
            const int v = static_cast<int>(t * 104) + 76;
            if (wall) {
                const int c = v / 3;
                pixel = {static_cast<uint8_t>(c + 6), static_cast<uint8_t>(c + 8), static_cast<uint8_t>(c), 245};
            } else {
                pixel = {static_cast<uint8_t>(v + 8), static_cast<uint8_t>(v + 10), static_cast<uint8_t>(v), 205};
            }
        } else if (wall) {
            pixel = wall_only;
        }
        if (pixel.a != 0) ++shown;
        uint8_t* out = &image.pixels[i * eng::Image::bytes_per_pixel];
        out[0] = pixel.r;
        out[1] = pixel.g;
        out[2] = pixel.b;
        out[3] = pixel.a;
    }
    // Returned without its image, so that the caller gets an empty picture rather than a
    // transparent one.
    if (shown == 0) return plan;
    plan.image = std::move(image);
    plan.origin = low;
    // Taken from the texel counts, not the mesh's extent: rounding and the least count can make
    // the picture larger than the map, and texture coordinates 0 to 1 must span the whole picture.
    plan.size = {static_cast<float>(width) * cell, static_cast<float>(height) * cell};
    eng::log_print(eng::LogLevel::info, "Radar: %dx%d floorplan at %.0f cm a texel", width, height, cell);
    return plan;
}

// Turns the world by the yaw so that the view direction (sin yaw, cos yaw) points up; y is negated
// because the screen's grows downwards. At yaw 90 a point 100 cm along +x lands at (0, -100) times
// the scale.
ImVec2 radar_offset(const eng::Vec3& point, const eng::Vec3& viewer, float yaw, float pixels_per_cm) {
    const float c = std::cos(eng::radians(yaw));
    const float s = std::sin(eng::radians(yaw));
    const float x = point.x - viewer.x;
    const float z = point.z - viewer.z;
    return {(c * x - s * z) * pixels_per_cm, -(s * x + c * z) * pixels_per_cm};
}

void draw_radar(const WorldState& world, const Settings& settings, double now, const RadarObjectives& objectives) {
    // Without a floorplan there is no radar at all; the size is also a divisor in the texture
    // lookup.
    if (!world.radar_texture || world.radar_size[0] <= 0) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const ImVec2 centre = ui::to_screen(centre_design, centre_design);
    const float radius = ui::scaled(radius_design);
    // Pixels a cm, shared by the picture, the dots and the mode's marks, so that they keep one
    // scale.
    const float k = radius / radar_reach_cm;
    list->AddCircleFilled(centre, radius + ui::scaled(3), shadow_colour, disc_segments);
    list->AddCircleFilled(centre, radius, disc_colour, disc_segments);
    draw_picture(list, world, centre, radius, k);

    const float sweep = std::fmod(static_cast<float>(now) * sweep_speed, 2 * eng::pi);
    // Ten slices trail behind the leading edge, their alpha falling from 26 to 8.
    for (int i = 0; i < 10; ++i) {
        const float b = sweep - sweep_slice * static_cast<float>(i);
        const float a = b - sweep_slice;
        list->AddTriangleFilled(centre, centre + ImVec2{std::cos(a), std::sin(a)} * radius,
                                centre + ImVec2{std::cos(b), std::sin(b)} * radius, IM_COL32(150, 220, 90, 26 - 2 * i));
    }
    draw_soldiers(list, world, now, centre, radius, k);

    // An empty function is allowed and means that the mode has no marks. The mapping handed over
    // already holds the viewer, yaw and scale.
    if (objectives) {
        const eng::Vec3 viewer = world.own.own_state.position;
        const float yaw = world.own.yaw;
        objectives(list, centre, radius,
                   [viewer, yaw, k](const eng::Vec3& point) { return radar_offset(point, viewer, yaw, k); });
    }

    // Half the field of view to each side of straight up; the clamp keeps the cone readable at
    // extreme settings.
    const float half = eng::radians(std::clamp(settings.fov, 40.0f, 110.0f) / 2);
    const float cone = ui::scaled(28);
    list->AddTriangleFilled(centre, {centre.x + cone * std::sin(half), centre.y - cone * std::cos(half)},
                            {centre.x - cone * std::sin(half), centre.y - cone * std::cos(half)}, cone_colour);
    // Greyed while the own soldier is dead.
    const ImU32 arrow = world.own.own_alive ? IM_COL32(255, 255, 255, 255) : IM_COL32(150, 150, 140, 204);
    list->AddTriangleFilled({centre.x, centre.y - ui::scaled(6)}, {centre.x + ui::scaled(4), centre.y + ui::scaled(4)},
                            {centre.x - ui::scaled(4), centre.y + ui::scaled(4)}, arrow);
    list->AddCircle(centre, radius, rim_colour, disc_segments, 1.6f);

    // North is +z. The point lies one reach away, so its offset is as long as the radius at any
    // yaw; it is then shortened to keep the letter inside the rim.
    const eng::Vec3 north_point = world.own.own_state.position + eng::Vec3{0, 0, radar_reach_cm};
    const ImVec2 north = radar_offset(north_point, world.own.own_state.position, world.own.yaw, k);
    const float length = std::hypot(north.x, north.y);
    if (length > 1) {
        ImFont* font = ui::font_semibold();
        const float size = ui::scaled(11);
        const ImVec2 text = font->CalcTextSizeA(size, 1e9f, 0, "N");
        const ImVec2 at = centre + north * ((radius - ui::scaled(9)) / length);
        list->AddText(font, size, {at.x - text.x / 2, at.y - text.y / 2}, north_colour, "N");
    }
}

}  // namespace brn
