/*
 * Tests a ray against a box by narrowing one interval of t across the three axes, using
 * reciprocals that inverse_direction prepares once per ray.
 */
#include "Engine/Math/Box.h"

#include <algorithm>
#include <limits>

namespace eng {

Vec3 inverse_direction(const Vec3& direction) {
    const auto invert = [](float d) { return d == 0 ? std::numeric_limits<float>::infinity() : 1.0f / d; };
    return {invert(direction.x), invert(direction.y), invert(direction.z)};
}

// Returns 0 when the origin is inside the box and -1 for a miss or a box beyond max_t.
float ray_box_entry(const Vec3& origin, const Vec3& inverse, const Box& box, float max_t) {
    float entry = 0;
    float exit = max_t;
    for (int axis = 0; axis < 3; ++axis) {
        float first = (box.min[axis] - origin[axis]) * inverse[axis];
        float last = (box.max[axis] - origin[axis]) * inverse[axis];
        // A negative direction meets the max plane first.
        if (first > last) std::swap(first, last);
        // 0 * infinity: the ray runs along one of the slab's planes, which counts as inside.
        if (std::isnan(first)) first = -1e30f;
        if (std::isnan(last)) last = 1e30f;
        entry = std::max(entry, first);
        exit = std::min(exit, last);
        if (entry > exit) return -1;
    }
    return entry;
}

}  // namespace eng
