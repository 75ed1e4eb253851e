// Puts a scene's drawn triangles into a collision world and remembers what each one is.
#include "Tools/SampleData/Maps/Light/SceneRays.h"

#include <numeric>

namespace sample::maps {

// Finds what a ray meets first in a scene, and the colour at that point. The constructor collects
// triangles as facets and builds the collision world from them in the same order, so the number of
// a triangle that the world reports is its place in facets_. Tracing looks the facet up there and
// reads its texture to let rays through holes. A sighting points into facets_, so it is of use
// only as long as the rays exist.
Colour Facet::colour_at(const Vec3& point, float footprint_cm) const {
    const auto& [a, b, c] = corners;
    const Vec3 whole = eng::cross(b.position - a.position, c.position - a.position);
    const float per_area = 1 / eng::length_squared(whole);
    const float to_b = eng::dot(eng::cross(point - a.position, c.position - a.position), whole) * per_area;
    const float to_c = eng::dot(eng::cross(b.position - a.position, point - a.position), whole) * per_area;
    // Twice the triangle's area in the texture. Set against the same in space, its root turns
    // centimetres into texture lengths: legs of 200 cm that span 2 repeats give the root of 4 /
    // 40000, or 0.01 for each centimetre.
    const float texture_area = std::abs((b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v));
    return swatch->at(a.u + (b.u - a.u) * to_b + (c.u - a.u) * to_c, a.v + (b.v - a.v) * to_b + (c.v - a.v) * to_c,
                      footprint_cm * std::sqrt(texture_area * std::sqrt(per_area)));
}

SceneRays::SceneRays(const Scene& scene, const Swatches& swatches) {
    for (int index = 0; index < std::ssize(scene.surfaces); ++index) {
        if (!scene.surfaces[index].drawn) continue;
        for (const auto& [texture, corners] : scene.surfaces[index].polygons) {
            // A fan from the first corner, which suits convex polygons: four corners give 0, 1, 2
            // and 0, 2, 3.
            for (size_t corner = 2; corner < corners.size(); ++corner) {
                add({index, texture, &swatches.at(texture), {corners[0], corners[corner - 1], corners[corner]}});
            }
        }
    }
    for (const Placement& object : scene.objects) {
        // Lights stay out, so their own models neither shade the scene nor block the view of their
        // glow.
        if (!object.model->is_light() && !object.model->is_billboard()) add_object(object, swatches);
    }

    std::vector<Vec3> points;
    for (const Facet& facet : facets_) {
        for (const Corner& corner : facet.corners) {
            points.push_back(corner.position);
        }
    }
    std::vector<uint32_t> indices(points.size());
    std::iota(indices.begin(), indices.end(), 0);
    world_.build(points, indices, {});
}

// The world leaves out triangles without an area, and its numbering would then part from ours.
void SceneRays::add(const Facet& facet) {
    const auto& [a, b, c] = facet.corners;
    if (eng::length(eng::cross(b.position - a.position, c.position - a.position)) > 0.01f) facets_.push_back(facet);
}

void SceneRays::add_object(const Placement& object, const Swatches& swatches) {
    const qv::ObjectMesh& mesh = object.model->mesh;
    const Texture* texture = object.model->textures.front();
    for (size_t first = 0; first < mesh.indices.size(); first += 3) {
        Facet facet{Facet::of_an_object, texture, &swatches.at(texture)};
        for (size_t corner = 0; corner < 3; ++corner) {
            const qv::ObjectVertex& vertex = mesh.vertices[mesh.indices[first + corner]];
            facet.corners[corner] = {object.transform.transform_point(vertex.position), vertex.u, vertex.v};
        }
        add(facet);
    }
}

Sighting SceneRays::trace(Vec3 from, const Vec3& to) const {
    constexpr int most_holes = 12;
    constexpr float past_a_hole_cm = 0.5f;
    for (int holes = 0; holes < most_holes; ++holes) {
        const eng::CollisionHit hit = world_.raycast(from, to);
        if (hit.triangle < 0) break;
        const Facet& facet = facets_[hit.triangle];
        if (facet.texture->finish != Finish::see_through || facet.colour_at(hit.point).a > 0.5f) {
            return {&facet, hit.point, hit.normal, hit.back_face};
        }
        // The next ray starts a little beyond the hole, or it would meet the same triangle again.
        from = hit.point + eng::normalize(to - from) * past_a_hole_cm;
    }
    // A ray that has passed twelve holes also ends here and counts as meeting nothing.
    return {};
}

}  // namespace sample::maps
