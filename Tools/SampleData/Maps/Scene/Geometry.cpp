// Rings, and how textures are laid on them.
#include "Tools/SampleData/Maps/Scene/Geometry.h"

#include "Engine/Math/Angles.h"

namespace sample::maps {
namespace {

// Rescales one texture coordinate of the corners so that it runs from 0 to 1.
void stretch(std::vector<Corner>& corners, float Corner::*coordinate) {
    // The result holds copies, so the bounds stay put while the loop overwrites the corners. With
    // bounds 100 and 300, a value of 150 becomes 0.25. The corners must differ in this coordinate,
    // or the division is by zero.
    const auto [first, last] = std::ranges::minmax(corners, {}, coordinate);
    for (Corner& corner : corners) {
        corner.*coordinate = (corner.*coordinate - first.*coordinate) / (last.*coordinate - first.*coordinate);
    }
}

}  // namespace

Ring rectangle(Area area, float y) {
    // Goes round by way of north and then east, which makes area_vector() point up.
    return {
        {area.west, y, area.south}, {area.west, y, area.north}, {area.east, y, area.north}, {area.east, y, area.south}};
}

Ring circle(float radius, float y, int sides, float turn_degrees) {
    Ring ring;
    for (int corner = 0; corner < sides; ++corner) {
        // The half step puts the middle of a side, not a corner, at the turn angle. The radius
        // reaches to the corners, so the flat sides lie a little nearer.
        ring.push_back(eng::ground_forward(turn_degrees + 360 * (corner + 0.5f) / sides) * radius + Vec3{0, y, 0});
    }
    return ring;
}

Ring moved(Ring ring, const Vec3& offset) {
    for (Vec3& corner : ring) {
        corner += offset;
    }
    return ring;
}

Vec3 middle_of(const Ring& ring) {
    Vec3 sum;
    for (const Vec3& corner : ring) {
        sum += corner;
    }
    return sum / ring.size();
}

Vec3 area_vector(const Ring& ring) {
    Vec3 sum;
    // Each triangle of the fan from the first corner adds twice its area. Fewer than three corners
    // give zero, which has no direction to normalize.
    for (size_t corner = 2; corner < ring.size(); ++corner) {
        sum += eng::cross(ring[corner - 1] - ring[0], ring[corner] - ring[0]);
    }
    return sum;
}

Polygon textured(const Ring& ring, const Texture& texture) {
    const Vec3 normal = eng::normalize(area_vector(ring));
    // On a floor the cross product with up would vanish, so right is fixed as east, and down then
    // comes out as south.
    const Vec3 right = std::abs(normal.y) > 0.999f ? Vec3{1, 0, 0} : eng::normalize(eng::cross(normal, {0, 1, 0}));
    const Vec3 down = eng::cross(normal, right);
    const float scale = texture.fit == Fit::stretch ? 1 : 1 / texture.repeat_cm;

    Polygon polygon{&texture};
    for (const Vec3& point : ring) {
        // Measured from the world's origin, so a tiled pattern runs on across neighbouring
        // polygons in one plane. With a repeat of 200, x from 100 to 500 gives 0.5 to 2.5.
        polygon.corners.push_back({point, eng::dot(point, right) * scale, eng::dot(point, down) * scale});
    }
    if (texture.fit == Fit::stretch) stretch(polygon.corners, &Corner::u);
    if (texture.fit != Fit::tiled) stretch(polygon.corners, &Corner::v);
    return polygon;
}

eng::Box Surface::bounds() const {
    eng::Box box;
    for (const Polygon& polygon : polygons) {
        for (const Corner& corner : polygon.corners) {
            box.add(corner.position);
        }
    }
    return box;
}

bool Solid::contains(const Vec3& point) const {
    constexpr float skin_cm = 0.1f;
    // The normals point outwards. With an offset of 100, a point at 100.05 still counts as inside
    // and one at 100.2 does not.
    const auto behind = [&](const Plane& plane) { return eng::dot(plane.normal, point) <= plane.offset + skin_cm; };
    return std::ranges::all_of(planes, behind);
}

void append_fan(std::vector<uint16_t>& indices, size_t first, size_t corner_count) {
    for (size_t corner = 2; corner < corner_count; ++corner) {
        // With first 10 and four corners this adds 10, 11, 12 and 10, 12, 13. Indices have to fit
        // in 16 bits.
        for (const size_t index : {first, first + corner - 1, first + corner}) {
            indices.push_back(static_cast<uint16_t>(index));
        }
    }
}

}  // namespace sample::maps
