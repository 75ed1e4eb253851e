// Casts rays at what a scene looks like, through the holes of its fences and leaves.
#pragma once

#include "Data/Collision/CollisionWorld.h"
#include "Tools/SampleData/Maps/Scene/Scene.h"
#include "Tools/SampleData/Maps/Textures/Swatches.h"

namespace sample::maps {

struct Facet {
    static constexpr int of_an_object = -1;

    int surface = of_an_object;  // an index into the scene's surfaces
    const Texture* texture = nullptr;
    const Swatch* swatch = nullptr;
    std::array<Corner, 3> corners;

    // The texture's colour at a point of the triangle, averaged over about `footprint_cm`.
    Colour colour_at(const Vec3& point, float footprint_cm = 0) const;
};

struct Sighting {
    const Facet* facet = nullptr;
    Vec3 point;
    Vec3 normal;  // towards the ray's start
    bool from_behind = false;

    explicit operator bool() const { return facet != nullptr; }
};

class SceneRays {
public:
    SceneRays(const Scene& scene, const Swatches& swatches);

    Sighting trace(Vec3 from, const Vec3& to) const;

private:
    void add(const Facet& facet);
    void add_object(const Placement& object, const Swatches& swatches);

    std::vector<Facet> facets_;  // in the order of the world's triangles
    eng::CollisionWorld world_;
};

}  // namespace sample::maps
