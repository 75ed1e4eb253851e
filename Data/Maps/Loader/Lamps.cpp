// Finds the cones of light in a blended mesh.
#include "Data/Maps/Loader/Lamps.h"

#include <algorithm>

namespace qv {
namespace {

using eng::Vec3;

constexpr float same_apex_cm = 2;
constexpr int min_beam_triangles = 3;
constexpr float min_beam_cm = 100;
constexpr float min_beam_focus = 0.3f;  // how far the edges lead one way on average, as a share of the longest

// The triangles that meet in one point.
struct Cone {
    Vec3 apex;
    Vec3 edge_sum;
    int triangles = 0;
    float reach = 0;

    void add_edge(const Vec3& end) {
        edge_sum += end - apex;
        reach = std::max(reach, eng::distance(apex, end));
    }

    bool is_beam() const {
        return triangles >= min_beam_triangles && reach >= min_beam_cm &&
               eng::length(edge_sum) / static_cast<float>(2 * triangles) >= min_beam_focus * reach;
    }
};

Cone& cone_at(std::vector<Cone>& cones, const Vec3& point) {
    const auto found = std::ranges::find_if(
        cones, [&](const Cone& cone) { return eng::length_squared(cone.apex - point) < same_apex_cm * same_apex_cm; });
    return found != cones.end() ? *found : cones.emplace_back(Cone{point});
}

std::vector<Cone> find_cones(std::span<const Vec3> points, std::span<const uint16_t> indices) {
    std::vector<Cone> cones;
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        for (size_t corner = 0; corner < 3; ++corner) {
            Cone& cone = cone_at(cones, points[indices[first + corner]]);
            ++cone.triangles;
            cone.add_edge(points[indices[first + (corner + 1) % 3]]);
            cone.add_edge(points[indices[first + (corner + 2) % 3]]);
        }
    }
    return cones;
}

MapLamp beam_of(const Cone& cone, std::span<const Vec3> points, int32_t colour) {
    const Vec3 direction = eng::normalize(cone.edge_sum);
    float radius = 0;
    for (const Vec3& point : points) {
        const float along = eng::dot(point - cone.apex, direction);
        if (along > 0 && along <= cone.reach) {
            radius = std::max(radius, eng::distance(point, cone.apex + direction * along));
        }
    }
    return {cone.apex, direction, cone.reach, 2 * radius, true, colour};
}

}  // namespace

MapLamp plain_lamp(const Vec3& origin, float length, float width, int32_t colour) {
    return {origin, {0, -1, 0}, length, width, false, colour};
}

void add_glow_and_lamps(Map& map, std::span<const Vec3> points, std::span<const uint16_t> indices, int32_t colour) {
    eng::Box bounds;
    for (const Vec3& point : points) {
        bounds.add(point);
    }
    map.blended_centres.push_back(bounds.centre());

    const size_t lamps_before = map.blended_spots.size();
    for (const Cone& cone : find_cones(points, indices)) {
        if (cone.is_beam()) map.blended_spots.push_back(beam_of(cone, points, colour));
    }
    if (map.blended_spots.size() > lamps_before) return;
    const Vec3 size = bounds.size();
    const auto [shortest, longest] = std::minmax({size.x, size.y, size.z});
    map.blended_spots.push_back(plain_lamp(bounds.centre(), longest, shortest, colour));
}

}  // namespace qv
