// Every solid is a run of rings with as many corners each, joined by quads and closed at both ends.
#include "Tools/SampleData/Models/Solids.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Engine/Math/Angles.h"

namespace sample::models {
namespace {

using Ring = std::vector<Corner>;

constexpr float worn_edge_shade = 1.22f;
constexpr float ground_edge_shade = 1.3f;

// Both rings need the same number of corners, matched by index, because the loop counts those of
// the first. The remainder joins the last corner to the first again and so closes the band.
void join_rings(const Ring& from, const Ring& to, Colour colour, Mesh& mesh) {
    for (size_t index = 0; index < from.size(); ++index) {
        const size_t next = (index + 1) % from.size();
        mesh.add_quad(from[index], from[next], to[next], to[index], colour);
    }
}

// Saves every caller from minding which way round its points run.
Mesh facing_outwards(Mesh mesh) {
    // Adds up six times the signed volume of the tetrahedra between the middle and the facets: a
    // unit cube gives 6, or -6 when its facets face inwards. The sign tells something only if the
    // mesh is closed and its facets all wind the same way, so builders must keep their winding
    // consistent.
    float volume = 0;
    const Vec3 middle = mesh.bounds().centre();
    for (const auto& [corners, colour] : mesh.facets) {
        volume += eng::dot(corners[0].position - middle,
                           eng::cross(corners[1].position - middle, corners[2].position - middle));
    }
    return volume < 0 ? mesh.inside_out() : std::move(mesh);
}

// The first and the last ring have to be convex.
Mesh loft(const std::vector<Ring>& rings, Colour colour) {
    Mesh mesh;
    for (size_t index = 1; index < rings.size(); ++index) {
        join_rings(rings[index - 1], rings[index], colour, mesh);
    }
    const Ring& first = rings.front();
    const Ring& last = rings.back();
    // Each end is a fan from corner 0, which is why it has to be convex; 8 corners give 6
    // triangles. The two fans run in opposite orders, so that both agree with the winding of the
    // sides.
    for (size_t index = 2; index < first.size(); ++index) {
        mesh.add_triangle(first[0], first[index], first[index - 1], colour);
        mesh.add_triangle(last[0], last[index - 1], last[index], colour);
    }
    return facing_outwards(std::move(mesh));
}

// Corners lie half a step off the axes, so that there is a flat side towards each of them.
Ring ring_around(const Section& section, Vec3 axis, const Facets& facets) {
    // Takes out the part of the direction that runs along the axis, leaving the widths square to
    // it. The axis must have length 1, and the direction must not be parallel to it, or nothing is
    // left to normalise.
    const Vec3 across = eng::normalize(facets.across - axis * eng::dot(facets.across, axis));
    const Vec3 through = eng::cross(axis, across);
    const float depth = section.depth > 0 ? section.depth : section.width;
    // A power below 1 lifts small shares more than large ones, which moves corners towards the
    // diagonals. At a squareness of 0.5, shares of 0.38 and 0.92 become 0.62 and 0.96. The sign is
    // put back afterwards, because a negative number has no real fractional power.
    const auto squared_off = [&](float share) {
        return std::copysign(std::pow(std::abs(share), 1 - facets.squareness), share);
    };
    const float step = 2 * eng::pi / static_cast<float>(facets.sides);
    // Dividing by this puts the flat sides, not the corners, at the given half size. With 4 sides,
    // sine and cosine are both 0.707 and so is the divisor, which gives exactly a rectangle of
    // twice the width by twice the depth.
    const float flat_side = squared_off(std::cos(step / 2));

    Ring ring;
    for (int side = 0; side < facets.sides; ++side) {
        const float angle = step * (static_cast<float>(side) + 0.5f);
        const Vec3 offset =
            across * (squared_off(std::sin(angle)) * section.width) + through * (squared_off(std::cos(angle)) * depth);
        ring.push_back({section.centre + offset / flat_side});
    }
    return ring;
}

std::vector<Ring> turned_rings(Vec3 origin, Vec3 axis, const std::vector<Girth>& profile, int sides) {
    // With an axis of length 1 the profile's distances are in model units, so callers may pass any
    // difference of two points.
    axis = eng::normalize(axis);
    // A line close to the x axis, such as a rolled mat's, needs another direction to measure
    // across, since rightward would be parallel to it.
    const Facets facets{sides, 0, std::abs(axis.x) > 0.9f ? forward : rightward};
    std::vector<Ring> rings;
    for (const Girth& girth : profile) {
        rings.push_back(ring_around({origin + axis * girth.along, girth.radius}, axis, facets));
    }
    return rings;
}

// Positive when the way from a over b to c bends left.
float bend(SidePoint a, SidePoint b, SidePoint c) {
    // This is twice the signed area of the triangle. For (0, 0), (1, 0) and (1, 1), given as z and
    // y, it is 1; three points in line give 0.
    return (b.z - a.z) * (c.y - a.y) - (b.y - a.y) * (c.z - a.z);
}

// The sum is twice the signed area of the outline. It holds for outlines with hollows too, as
// triangles outside them count negative. Both is_ear and the inward direction in side_ring depend
// on this order.
Outline anticlockwise(Outline outline) {
    float area = 0;
    for (size_t index = 2; index < outline.size(); ++index) {
        area += bend(outline[0], outline[index - 1], outline[index]);
    }
    if (area < 0) std::ranges::reverse(outline);
    return outline;
}

// Cuts off one corner after another that has no other point inside it.
std::vector<std::array<size_t, 3>> triangulate(const Outline& outline) {
    // Holds the indices of points not yet cut off; the triangles refer to the outline by index, so
    // they fit any ring made from it.
    std::vector<size_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    const auto corner_at = [&](size_t at) {
        return std::array{left[(at + left.size() - 1) % left.size()], left[at], left[(at + 1) % left.size()]};
    };
    // An ear bends left and has no other remaining point inside it or on its border. Its own three
    // corners are left out of the test, as they always lie on the border.
    const auto is_ear = [&](const std::array<size_t, 3>& corner) {
        const SidePoint a = outline[corner[0]];
        const SidePoint b = outline[corner[1]];
        const SidePoint c = outline[corner[2]];
        return bend(a, b, c) > 0 && std::ranges::none_of(left, [&](size_t other) {
                   const SidePoint point = outline[other];
                   return std::ranges::count(corner, other) == 0 && bend(a, b, point) >= 0 && bend(b, c, point) >= 0 &&
                          bend(c, a, point) >= 0;
               });
    };

    std::vector<std::array<size_t, 3>> triangles;
    while (left.size() >= 3) {
        size_t at = 0;
        // The search stops at the last corner even if that is no ear, so every round removes a
        // point and the loop ends. An outline of n points, at least 3, gives n - 2 triangles: the
        // 10 points of a wing give 8.
        while (at + 1 < left.size() && !is_ear(corner_at(at))) {
            ++at;
        }
        triangles.push_back(corner_at(at));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return triangles;
}

// The outline drawn `inset` further in, standing at `x`.
Ring side_ring(const Outline& outline, float x, float inset) {
    constexpr float least_mitre = 0.35f;  // keeps the inner point of a sharp corner from shooting off
    const auto point_at = [&](size_t index) {
        const SidePoint point = outline[index % outline.size()];
        return Vec3{x, point.y, point.z};
    };
    // A quarter turn to the left, which points inwards because the outline runs anticlockwise: an
    // edge going forward yields up. Neighbouring points must differ, or the edge has no direction.
    const auto inward = [](Vec3 edge) { return eng::normalize({0, edge.z, -edge.y}); };

    Ring ring;
    for (size_t index = 0; index < outline.size(); ++index) {
        // Adding the size before taking 1 away keeps the unsigned index from wrapping below zero
        // at the first point.
        const Vec3 before = inward(point_at(index) - point_at(index + outline.size() - 1));
        const Vec3 after = inward(point_at(index + 1) - point_at(index));
        // Moves both adjoining edges in by the full inset. At a right angle the dot product is 0
        // and the point moves by the inset along each normal; on a straight run it is 1, and two
        // equal normals are halved.
        ring.push_back(
            {point_at(index) + (before + after) * (inset / std::max(1 + eng::dot(before, after), least_mitre))});
    }
    return ring;
}

// Two faces `width` apart and `inset` smaller than the rim between them.
Mesh extrude(const Outline& given, float width, float rim_width, float inset, Colour colour, Colour edge_colour) {
    // Turned the right way before anything else, because the rings and the triangles all have to
    // share one numbering of the points.
    const Outline outline = anticlockwise(given);
    const Ring left_face = side_ring(outline, -width / 2, inset);
    const Ring left_rim = side_ring(outline, -rim_width / 2, 0);
    const Ring right_rim = side_ring(outline, rim_width / 2, 0);
    const Ring right_face = side_ring(outline, width / 2, inset);

    Mesh mesh;
    join_rings(left_face, left_rim, edge_colour, mesh);
    join_rings(left_rim, right_rim, colour, mesh);
    join_rings(right_rim, right_face, edge_colour, mesh);
    // One set of triangles serves both faces, as their rings keep the outline's indices. The left
    // face takes them in reverse, so that it faces away from the right one.
    for (const auto& [a, b, c] : triangulate(outline)) {
        mesh.add_triangle(left_face[a], left_face[c], left_face[b], colour);
        mesh.add_triangle(right_face[a], right_face[b], right_face[c], colour);
    }
    return facing_outwards(std::move(mesh));
}

}  // namespace

Mesh slab(const Outline& outline, float width, Colour colour, float bevel) {
    // Taking the bevel off both sides of the rim as well as off the outline slopes it at 45
    // degrees: a width of 2.6 with a bevel of 0.7 leaves a rim of 1.2. A bevel has to stay below
    // half the width.
    return extrude(outline, width, width - 2 * bevel, bevel, colour, colour.shaded(worn_edge_shade));
}

Mesh blade(const Outline& outline, float thickness, float grind, Colour colour) {
    // A rim of no width brings the two ground slopes together in a single edge.
    return extrude(outline, thickness, 0, grind, colour, colour.shaded(ground_edge_shade));
}

// Width is x, while the side view holds depth and height. The bevel therefore runs round the left
// and right faces, and the four edges along x stay sharp.
Mesh box(Vec3 centre, Vec3 size, Colour colour, float bevel) {
    const float z = size.z / 2;
    const float y = size.y / 2;
    return slab({{-z, -y}, {z, -y}, {z, y}, {-z, y}}, size.x, colour, bevel).moved(centre);
}

Mesh tube(const std::vector<Section>& sections, Colour colour, Facets facets) {
    std::vector<Ring> rings;
    for (size_t index = 0; index < sections.size(); ++index) {
        const Vec3 centre = sections[index].centre;
        // The first section is compared with itself, and the last one likewise below, so that an
        // end takes its direction from its one neighbour. This relies on eng::normalize returning
        // a zero vector for a zero vector.
        const Vec3 arriving = eng::normalize(centre - sections[index > 0 ? index - 1 : 0].centre);
        const Vec3 leaving = eng::normalize(sections[std::min(index + 1, sections.size() - 1)].centre - centre);
        // The ring stands halfway between the two directions, as in a mitred joint, so that
        // neither stretch is pinched. A path that doubles straight back would cancel out to
        // nothing.
        rings.push_back(ring_around(sections[index], eng::normalize(arriving + leaving), facets));
    }
    return loft(rings, colour);
}

// The rings stay level even where the centres shift sideways, so the shape shears instead of
// bending. The across direction must not be upward.
Mesh stack(const std::vector<Section>& sections, Colour colour, Facets facets) {
    std::vector<Ring> rings;
    for (const Section& section : sections) {
        rings.push_back(ring_around(section, upward, facets));
    }
    return loft(rings, colour);
}

Mesh lathe(Vec3 origin, Vec3 axis, const std::vector<Girth>& profile, Colour colour, int sides) {
    return loft(turned_rings(origin, axis, profile, sides), colour);
}

Mesh rod(Vec3 from, Vec3 to, float radius, Colour colour, int sides) {
    return lathe(from, to - from, {{0, radius}, {eng::distance(from, to), radius}}, colour, sides);
}

// The last ring has a radius of 0, so its corners all fall on the tip. Base and tip must differ,
// since their difference is the axis.
Mesh spike(Vec3 base, Vec3 tip, float radius, Colour colour, int sides) {
    return lathe(base, tip - base, {{0, radius}, {eng::distance(base, tip), 0}}, colour, sides);
}

Mesh ball(Vec3 centre, Vec3 radii, Colour colour, int sides) {
    const int levels = std::max(sides / 2, 3);
    const float step = eng::pi / static_cast<float>(levels);
    std::vector<Girth> profile;
    for (int level = 0; level < levels; ++level) {
        const float angle = step * (static_cast<float>(level) + 0.5f);
        // The rings lie half a step off the poles, so the ball ends in small flat caps, and the
        // division sets these at exactly -1 and 1. With 8 sides there are 4 rings, at -1, -0.41,
        // 0.41 and 1, with radii of 0.38, 0.92, 0.92 and 0.38.
        profile.push_back({-std::cos(angle) / std::cos(step / 2), std::sin(angle)});
    }
    // Scaled about the origin while still a unit ball, and moved afterwards; the other way round
    // the centre would be scaled too.
    return lathe({}, upward, profile, colour, sides).scaled(radii).moved(centre);
}

Mesh hoop(Vec3 centre, Vec3 axis, float radius, float thickness, float length, Colour colour, int sides) {
    const float inner = radius - thickness;
    const float half = length / 2;
    // The four rings trace the wall's cross-section: inner and outer edge at one end, then outer
    // and inner at the other. The loop below also joins the last to the first, which makes the
    // inner wall. Loft would close the opening with end caps instead. The thickness has to be less
    // than the radius.
    const std::vector<Ring> rings =
        turned_rings(centre, axis, {{-half, inner}, {-half, radius}, {half, radius}, {half, inner}}, sides);
    Mesh mesh;
    for (size_t index = 0; index < rings.size(); ++index) {
        join_rings(rings[index], rings[(index + 1) % rings.size()], colour, mesh);
    }
    return facing_outwards(std::move(mesh));
}

}  // namespace sample::models
