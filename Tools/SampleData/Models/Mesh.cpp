// Combining, moving and colouring meshes.
#include "Tools/SampleData/Models/Mesh.h"

#include <cmath>

#include "Tools/SampleData/Kit/Noise.h"

namespace sample::models {
namespace {

// Builds and changes meshes facet by facet, where the order of corners decides which side is
// outside. Apart from the add functions and +=, the operations leave their mesh alone and return a
// changed copy, so they can be chained. Moving, placing, scaling, mirroring and repeating all end
// in Mesh::transformed, which keeps the outside out. Coats and bindings are looked up by position,
// so it matters whether a mesh is painted or skinned before or after it is moved.
constexpr float least_area = 1e-4f;

// Points outwards, with twice the triangle's area as its length: legs of 1 cm at a right angle
// give 1. `least_area` is compared with this doubled value.
Vec3 doubled_area(Vec3 a, Vec3 b, Vec3 c) {
    return eng::cross(b - a, c - a);
}

template <class Change>
Mesh with_each_facet(Mesh mesh, Change change) {
    for (Facet& facet : mesh.facets) {
        change(facet);
    }
    return mesh;
}

}  // namespace

// Needs a facet with some area; add_triangle turns away those without.
Vec3 Facet::normal() const {
    return eng::normalize(doubled_area(corners[0].position, corners[1].position, corners[2].position));
}

Vec3 Facet::centre() const {
    return (corners[0].position + corners[1].position + corners[2].position) / 3;
}

Coat Coat::camouflage(Colour ground, Colour dark, Colour light, float blotch_cm) {
    return Coat([=](Vec3 place) {
        constexpr int blotches_a_tile = 14;
        const float tile_cm = blotches_a_tile * blotch_cm;
        // A share of z goes into both coordinates, so faces that run along z get blotches instead
        // of streaks. One noise cell measures `blotch_cm`, and the tile is 14 of them, 196 cm by
        // default.
        const float u = 0.5f + (place.x + 0.7f * place.z) / tile_cm;
        const float v = (place.y + 0.4f * place.z) / tile_cm;
        const float level = smooth_noise(u, v, blotches_a_tile, 7);
        return level < 0.42f ? dark : level > 0.6f ? light : ground;
    });
}

Coat Coat::stripes(Colour ground, Colour stripe, float spacing) {
    return Coat([=](Vec3 place) {
        // The absolute value makes the stripes the same on the left and the right.
        const float along = place.y + 0.4f * std::abs(place.x) + 0.6f * place.z;
        return wave(along / spacing) > 0.35f ? stripe : ground;
    });
}

void Mesh::add_triangle(Corner a, Corner b, Corner c, Colour colour) {
    if (eng::length(doubled_area(a.position, b.position, c.position)) > least_area)
        facets.push_back({{a, b, c}, colour});
}

// The corners go round the outline. When two neighbours coincide, one half has no area and is
// dropped, which leaves a single triangle.
void Mesh::add_quad(Corner a, Corner b, Corner c, Corner d, Colour colour) {
    add_triangle(a, b, c, colour);
    add_triangle(a, c, d, colour);
}

Mesh& Mesh::operator+=(const Mesh& other) {
    facets.insert(facets.end(), other.facets.begin(), other.facets.end());
    return *this;
}

Mesh Mesh::transformed(const Mat4& transform) const {
    // A negative determinant means mirroring, which would turn every facet inwards, so the corners
    // are swapped first.
    const bool mirrors = eng::dot(eng::cross(transform.row(0), transform.row(1)), transform.row(2)) < 0;
    return with_each_facet(mirrors ? inside_out() : *this, [&](Facet& facet) {
        for (Corner& corner : facet.corners) {
            corner.position = transform.transform_point(corner.position);
        }
    });
}

Mesh Mesh::scaled(Vec3 factors, Vec3 about) const {
    // Scaling by 2 about x = 10 takes 12 to 2, then 4, then 14.
    return transformed(Mat4::translation(-about) * Mat4::scaling(factors) * Mat4::translation(about));
}

Mesh Mesh::repeated(int count, const Mat4& step) const {
    Mesh all;
    Mat4 transform;
    // The first copy stays in place: three copies with a step of 5 cm stand at 0, 5 and 10.
    for (int copy = 0; copy < count; ++copy) {
        all += transformed(transform);
        transform = transform * step;
    }
    return all;
}

Mesh Mesh::inside_out() const {
    return with_each_facet(*this, [](Facet& facet) { std::swap(facet.corners[1], facet.corners[2]); });
}

Mesh Mesh::bound_to(int bone) const {
    return skinned([bone](Vec3) { return Binding{bone}; });
}

Mesh Mesh::skinned(const std::function<Binding(Vec3)>& binding_at) const {
    return with_each_facet(*this, [&](Facet& facet) {
        for (Corner& corner : facet.corners) {
            // Corners at the same place get equal bindings from a function of position alone,
            // which lets the exporter merge them.
            corner.binding = binding_at(corner.position);
        }
    });
}

Mesh Mesh::painted(const Coat& coat) const {
    // One sample at the centre colours the whole facet, so a pattern cannot be finer than the
    // facets.
    return with_each_facet(*this, [&](Facet& facet) { facet.colour = coat.at(facet.centre()); });
}

Mesh Mesh::recoloured(const std::function<Colour(Colour)>& change) const {
    return with_each_facet(*this, [&](Facet& facet) { facet.colour = change(facet.colour); });
}

eng::Box Mesh::bounds() const {
    eng::Box box;
    for (const Facet& facet : facets) {
        for (const Corner& corner : facet.corners) {
            box.add(corner.position);
        }
    }
    return box;
}

}  // namespace sample::models
