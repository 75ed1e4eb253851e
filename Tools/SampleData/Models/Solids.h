// The closed shapes that models are put together from.
#pragma once

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

// A point of a side view: how far forward, and how high.
struct SidePoint {
    float z = 0;
    float y = 0;
};
using Outline = std::vector<SidePoint>;

// A side view given a width, centred on x = 0. Bevelled edges are a shade lighter, as if worn.
Mesh slab(const Outline& outline, float width, Colour colour, float bevel = 0);

// The same, with an edge that is ground sharp all round: blades.
Mesh blade(const Outline& outline, float thickness, float grind, Colour colour);

Mesh box(Vec3 centre, Vec3 size, Colour colour, float bevel = 0);

// One cross-section of a tube or a stack. Width and depth are half sizes; a depth of 0 means the same as the width.
struct Section {
    Vec3 centre;
    float width = 0;
    float depth = 0;
};

struct Facets {
    int sides = 8;
    float squareness = 0;  // 0 is round, towards 1 a box with cut corners
    Vec3 across{1, 0, 0};  // the direction in which widths are measured
};

// Sections that turn with the path through their centres, and sections that all lie level.
Mesh tube(const std::vector<Section>& sections, Colour colour, Facets facets = {});
Mesh stack(const std::vector<Section>& sections, Colour colour, Facets facets = {});

struct Girth {
    float along = 0;
    float radius = 0;
};

// Turned about the line from `origin` along `axis`.
Mesh lathe(Vec3 origin, Vec3 axis, const std::vector<Girth>& profile, Colour colour, int sides = 8);

Mesh rod(Vec3 from, Vec3 to, float radius, Colour colour, int sides = 8);
Mesh spike(Vec3 base, Vec3 tip, float radius, Colour colour, int sides = 5);
Mesh ball(Vec3 centre, Vec3 radii, Colour colour, int sides = 8);

// A short open pipe around `axis`.
Mesh hoop(Vec3 centre, Vec3 axis, float radius, float thickness, float length, Colour colour, int sides = 8);

constexpr Vec3 rightward{1, 0, 0};
constexpr Vec3 upward{0, 1, 0};
constexpr Vec3 forward{0, 0, 1};

}  // namespace sample::models
