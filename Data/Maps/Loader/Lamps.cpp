// Finds the cones of light in a blended mesh.
#include "Data/Maps/Loader/Lamps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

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

// Apexes are filed in cubes as wide as the distance that joins a corner to one, so a corner looks at the 27 cubes
// round its own and not at every cone: a mesh of many corners costs time in proportion to their number.
class ConeFinder {
public:
    std::vector<Cone> take() { return std::move(cones_); }

    // The first cone made whose apex lies close enough to the point, else a new one there.
    Cone& cone_at(const Vec3& point) {
        // Far from the map or not a number: it joins no cone and no corner joins it.
        if (!eng::is_finite(point)) return cones_.emplace_back(Cone{point});
        const Cell cell = cell_of(point);
        size_t first = cones_.size();
        for (int64_t x = -1; x <= 1; ++x) {
            for (int64_t y = -1; y <= 1; ++y) {
                for (int64_t z = -1; z <= 1; ++z) {
                    const auto filed = cells_.find({cell.x + x, cell.y + y, cell.z + z});
                    if (filed == cells_.end()) continue;
                    for (const size_t index : filed->second) {
                        if (index < first && close_enough(cones_[index].apex, point)) first = index;
                    }
                }
            }
        }
        if (first < cones_.size()) return cones_[first];
        cells_[cell].push_back(cones_.size());
        return cones_.emplace_back(Cone{point});
    }

private:
    struct Cell {
        int64_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        size_t operator()(const Cell& cell) const {
            const auto mix = [](uint64_t value) { return value * 0x9E3779B97F4A7C15ull; };
            return mix(mix(mix(static_cast<uint64_t>(cell.x)) ^ static_cast<uint64_t>(cell.y)) ^
                       static_cast<uint64_t>(cell.z));
        }
    };

    static bool close_enough(const Vec3& apex, const Vec3& point) {
        return eng::length_squared(apex - point) < same_apex_cm * same_apex_cm;
    }

    // Clamped so that the widest finite float still converts; cubes out there only share a bucket.
    static int64_t cell_index(float coordinate) {
        constexpr double most = 0x1p50;
        return static_cast<int64_t>(std::clamp(std::floor(double{coordinate} / same_apex_cm), -most, most));
    }
    static Cell cell_of(const Vec3& point) { return {cell_index(point.x), cell_index(point.y), cell_index(point.z)}; }

    std::vector<Cone> cones_;
    std::unordered_map<Cell, std::vector<size_t>, CellHash> cells_;
};

std::vector<Cone> find_cones(std::span<const Vec3> points, std::span<const uint16_t> indices) {
    ConeFinder finder;
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        const auto outside = [&](uint16_t index) { return index >= points.size(); };
        if (std::any_of(indices.begin() + first, indices.begin() + first + 3, outside)) continue;
        for (size_t corner = 0; corner < 3; ++corner) {
            Cone& cone = finder.cone_at(points[indices[first + corner]]);
            ++cone.triangles;
            cone.add_edge(points[indices[first + (corner + 1) % 3]]);
            cone.add_edge(points[indices[first + (corner + 2) % 3]]);
        }
    }
    return finder.take();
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

    size_t beams = 0;
    for (const Cone& cone : find_cones(points, indices)) {
        if (!cone.is_beam()) continue;
        map.blended_spots.push_back(beam_of(cone, points, colour));
        ++beams;
    }
    if (beams > 0) return;
    const Vec3 size = bounds.size();
    const auto [shortest, longest] = std::minmax({size.x, size.y, size.z});
    map.blended_spots.push_back(plain_lamp(bounds.centre(), longest, shortest, colour));
}

}  // namespace qv
