// The mesh and the rays that the ray benchmarks cast, the same in every program that measures them.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Engine/Math/Box.h"

namespace bench {

using eng::Vec3;

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

// Rolling ground of 45,000 triangles with a clutter of 411 boxes on it, 49,932 triangles in all: about the size of a
// large map's collision.
inline Mesh test_mesh() {
    constexpr int side = 150;
    constexpr float cell = 60;
    Mesh mesh;
    for (int z = 0; z <= side; ++z) {
        for (int x = 0; x <= side; ++x) {
            const float height = 120 * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 40 * std::sin(x * 0.9f + z * 0.7f);
            mesh.vertices.push_back({x * cell, height, z * cell});
        }
    }
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            const uint32_t a = static_cast<uint32_t>(z * (side + 1) + x);
            const uint32_t b = a + 1, c = a + side + 1, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
        }
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0, side * cell);
    std::uniform_real_distribution<float> size(20, 400);
    while (mesh.indices.size() / 3 < 49932) {
        const Vec3 lo{place(random), 0, place(random)};
        const Vec3 hi = lo + Vec3{size(random), size(random), size(random)};
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            mesh.vertices.push_back({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
        }
        for (uint32_t i : {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                           2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5}) {
            mesh.indices.push_back(first + i);
        }
    }
    return mesh;
}

// A surface code for each triangle, as a real map has them, up to 40, so that some lie past the surface mask's 32
// bits and neighbours differ: a surface taken from the wrong triangle shows.
inline std::vector<uint8_t> test_surfaces(const Mesh& mesh) {
    std::vector<uint8_t> surfaces(mesh.indices.size() / 3);
    for (size_t i = 0; i < surfaces.size(); ++i) {
        surfaces[i] = static_cast<uint8_t>(i * 7 % 41);
    }
    return surfaces;
}

struct Ray {
    Vec3 from, to;
};

inline std::vector<Ray> random_rays(const eng::Box& bounds, int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    std::uniform_real_distribution<float> turn(-1, 1);
    std::vector<Ray> rays;
    const Vec3 size = bounds.size();
    for (int i = 0; i < count; ++i) {
        const Vec3 from = bounds.min + Vec3{unit(random) * size.x, unit(random) * 600 + 50, unit(random) * size.z};
        const Vec3 way = normalize(Vec3{turn(random), turn(random) * 0.5f, turn(random)});
        rays.push_back({from, from + way * 4000});
    }
    return rays;
}

// Rays cast 260 units straight down from anywhere in the bounds, as the drops of spent shells, marks, shadows and the
// sounds of footsteps are.
inline std::vector<Ray> downward_rays(const eng::Box& bounds, int count) {
    std::mt19937 random(13);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Ray> rays;
    const Vec3 size = bounds.size();
    for (int i = 0; i < count; ++i) {
        const Vec3 from = bounds.min + Vec3{unit(random) * size.x, unit(random) * size.y, unit(random) * size.z};
        rays.push_back({from, from - Vec3{0, 260, 0}});
    }
    return rays;
}

}  // namespace bench
