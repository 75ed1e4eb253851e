// Triangles given one by one, in the arrays a collision world is built from.
#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Math/Vec3.h"

namespace eng {

struct TriangleSoup {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint8_t> surfaces;

    void add(const Vec3& a, const Vec3& b, const Vec3& c, uint8_t surface) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
        surfaces.push_back(surface);
    }
};

}  // namespace eng
