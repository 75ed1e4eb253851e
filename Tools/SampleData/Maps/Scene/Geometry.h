// The flat pieces that a scene is made of, and the convex solids that they bound.
#pragma once

#include <vector>

#include "Engine/Math/Box.h"
#include "Tools/SampleData/Maps/Scene/Area.h"
#include "Tools/SampleData/Maps/Textures/Texture.h"

namespace sample::maps {

// The corners of a convex figure, in order round it.
using Ring = std::vector<Vec3>;

Ring rectangle(Area area, float y);
Ring circle(float radius, float y, int sides, float turn_degrees = 0);
Ring moved(Ring ring, const Vec3& offset);
Vec3 middle_of(const Ring& ring);

// At right angles to the ring, on the side that the game takes for its front, and as long as twice its area.
Vec3 area_vector(const Ring& ring);

struct Corner {
    Vec3 position;
    float u = 0, v = 0;
};

struct Polygon {
    const Texture* texture = nullptr;
    std::vector<Corner> corners;
};

// Lays a texture upright on a wall, and with north at its top on a floor.
Polygon textured(const Ring& ring, const Texture& texture);

// Polygons in one plane that share one piece of the lightmap.
struct Surface {
    Vec3 normal;
    std::vector<Polygon> polygons;
    bool drawn = true;
    bool collides = true;
    bool distant = false;    // lit coarsely
    bool two_sided = false;  // lit from whichever side the light is on

    eng::Box bounds() const;
};

struct Solid {
    struct Plane {
        Vec3 normal;
        float offset = 0;
    };

    std::vector<Plane> planes;
    eng::Box bounds;
    bool drawn = true;
    bool collides = true;

    // Its skin counts as inside.
    bool contains(const Vec3& point) const;
};

// Appends a fan of triangles over `corner_count` vertices, the first of which has the index `first`.
void append_fan(std::vector<uint16_t>& indices, size_t first, size_t corner_count);

}  // namespace sample::maps
