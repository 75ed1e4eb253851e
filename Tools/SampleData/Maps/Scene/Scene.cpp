// Clears a finished scene of hidden surfaces.
#include "Tools/SampleData/Maps/Scene/Scene.h"

namespace sample::maps {
namespace {

constexpr float highest_eye_cm = 1800;
// Steps off the surface along its normal. A solid's own faces then test as outside it, while a
// face pressed against another solid tests as inside that one.
constexpr float just_outside_cm = 0.4f;

bool is_buried_in(const Surface& surface, const Solid& solid) {
    const auto is_inside = [&](const Corner& corner) {
        return solid.contains(corner.position + surface.normal * just_outside_cm);
    };
    return std::ranges::all_of(surface.polygons.front().corners, is_inside);
}

}  // namespace

// Takes the corner of the space over the ground that lies furthest along the normal; if even that
// is not in front, no point there is. An underside at y 0 gives 0 and is hidden; one at y 300
// gives 300 and stays.
bool Scene::is_in_view(const Vec3& point, const Vec3& normal) const {
    const Area area = ground.extent();
    const Vec3 furthest_in_front{normal.x > 0 ? area.east : area.west, normal.y > 0 ? highest_eye_cm : 0,
                                 normal.z > 0 ? area.north : area.south};
    return eng::dot(furthest_in_front - point, normal) > 0;
}

void Scene::finish() {
    for (Surface& surface : surfaces) {
        const Vec3 corner = surface.polygons.front().corners.front().position;
        if (!surface.two_sided && !is_in_view(corner, surface.normal)) surface.drawn = false;
        const Vec3 middle = surface.bounds().centre();
        for (const Solid& solid : solids) {
            if (!solid.bounds.contains(middle) || !is_buried_in(surface, solid)) continue;
            // Drawing and colliding are dropped separately: an invisible solid hides nothing, and
            // decor takes no collision away.
            if (solid.drawn) surface.drawn = false;
            if (solid.collides) surface.collides = false;
        }
    }
    // Added after the loop, which reads each surface's first polygon; a ground surface without
    // polygons is erased below instead.
    surfaces.push_back(ground.drawn_surface());
    surfaces.push_back(ground.colliding_surface());
    std::erase_if(surfaces, [](const Surface& surface) {
        return surface.polygons.empty() || (!surface.drawn && !surface.collides);
    });
}

std::vector<const Texture*> Scene::textures() const {
    std::vector<const Texture*> used;
    for (const Surface& surface : surfaces) {
        for (const Polygon& polygon : surface.polygons) {
            if (surface.drawn) used.push_back(polygon.texture);
        }
    }
    for (const Placement& object : objects) {
        used.insert(used.end(), object.model->textures.begin(), object.model->textures.end());
    }
    return used;
}

}  // namespace sample::maps
