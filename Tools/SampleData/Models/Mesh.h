// What all sample models are made of: flat-shaded triangles of one colour each. There are no painted textures; even
// camouflage is a choice of colour for each facet.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Engine/Math/Box.h"
#include "Tools/SampleData/Models/Placement.h"

namespace sample::models {

// The bone that carries a corner, and a second one that takes a share of it near a joint.
struct Binding {
    int bone = 0;
    int second_bone = 0;
    float second_share = 0;

    bool operator==(const Binding&) const = default;
};

struct Corner {
    Vec3 position;
    Binding binding{};
};

struct Facet {
    std::array<Corner, 3> corners;  // (b - a) x (c - a) points outwards
    Colour colour;

    Vec3 normal() const;
    Vec3 centre() const;
};

// The colour of the facet at a place.
class Coat {
public:
    Coat(Colour colour) : colour_at_([colour](Vec3) { return colour; }) {}
    explicit Coat(std::function<Colour(Vec3)> colour_at) : colour_at_(std::move(colour_at)) {}

    static Coat camouflage(Colour ground, Colour dark, Colour light, float blotch_cm = 14);
    static Coat stripes(Colour ground, Colour stripe, float spacing);

    Colour at(Vec3 place) const { return colour_at_(place); }

private:
    std::function<Colour(Vec3)> colour_at_;
};

struct Mesh {
    std::vector<Facet> facets;

    void add_triangle(Corner a, Corner b, Corner c, Colour colour);  // dropped when it has no area
    void add_quad(Corner a, Corner b, Corner c, Corner d, Colour colour);

    Mesh& operator+=(const Mesh& other);
    friend Mesh operator+(Mesh first, const Mesh& second) { return std::move(first += second); }

    Mesh transformed(const Mat4& transform) const;  // may scale, shear and mirror
    Mesh moved(Vec3 by) const { return transformed(Mat4::translation(by)); }
    Mesh placed(Vec3 position, Turn turn) const { return transformed(place(position, turn)); }
    Mesh scaled(Vec3 factors, Vec3 about = {}) const;
    Mesh mirrored() const { return scaled({-1, 1, 1}); }
    Mesh with_mirror_image() const { return *this + mirrored(); }
    Mesh repeated(int count, const Mat4& step) const;
    Mesh inside_out() const;

    Mesh bound_to(int bone) const;
    Mesh skinned(const std::function<Binding(Vec3)>& binding_at) const;
    Mesh painted(const Coat& coat) const;
    Mesh recoloured(const std::function<Colour(Colour)>& change) const;

    eng::Box bounds() const;
};

}  // namespace sample::models
