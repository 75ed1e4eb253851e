// The axis-aligned box.
#pragma once

#include "Engine/Math/Vec3.h"

namespace eng {

// A new box is empty, ready to gather bounds.
struct Box {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};

    // False for the empty box and for one that holds a NaN.
    constexpr bool valid() const { return max.x >= min.x && max.y >= min.y && max.z >= min.z; }
    constexpr Vec3 centre() const { return (min + max) * 0.5f; }
    constexpr Vec3 size() const { return max - min; }
    constexpr Box grown(const Vec3& margin) const { return {min - margin, max + margin}; }

    constexpr bool contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }

    // Touching counts.
    constexpr bool overlaps(const Box& b) const {
        return min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y && min.z <= b.max.z &&
               max.z >= b.min.z;
    }

    constexpr void add(const Vec3& point) {
        min = min_each(min, point);
        max = max_each(max, point);
    }

    constexpr void merge(const Box& other) {
        if (!other.valid()) return;
        min = min_each(min, other.min);
        max = max_each(max, other.max);
    }
};

// 1 / d on each axis, and +infinity where d is 0.
Vec3 inverse_direction(const Vec3& direction);

// The t in [0, max_t] at which origin + t * direction enters the box (0 from inside), or -1 for a miss.
float ray_box_entry(const Vec3& origin, const Vec3& inverse, const Box& box, float max_t);

}  // namespace eng
