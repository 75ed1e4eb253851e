// The static triangles of one map, and the questions that play asks of them. A world is built once; after that any
// number of threads may query it at once, and no query allocates.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Data/Collision/CollisionTree.h"
#include "Data/Collision/CollisionTriangle.h"
#include "Engine/Math/Box.h"

namespace eng {

struct CollisionHit {
    float fraction = 1;        // 0 at the segment's start, 1 at its end or when nothing was hit
    Vec3 point;                // that place on the segment; for a sweep, the centre of the box
    Vec3 normal{0, 1, 0};      // turned to face the query
    bool start_solid = false;  // sweeps only: the box began inside a triangle and was not moving out of it
    bool back_face = false;    // rays only: the triangle was met from behind
    int32_t triangle = -1;     // an index into `CollisionWorld::triangles`
    uint8_t surface = 0;

    bool blocked() const { return fraction < 1 || start_solid; }
};

// What `wall_thickness` answers when there is more wall than its limit.
constexpr float too_thick = -1;

class CollisionWorld {
public:
    // Replaces the contents. `surfaces` holds a code for each triangle, and those beyond its end get 0. Triangles with
    // a bad index, a corner that is not finite or no area are left out.
    void build(std::span<const Vec3> vertices, std::span<const uint32_t> indices,
               std::span<const uint8_t> surfaces = {});
    void clear();

    // The first triangle on the segment, from either side.
    CollisionHit raycast(const Vec3& from, const Vec3& to) const;

    // Moves the centre of an axis-aligned box along the segment. The box stops `sweep_skin` short of what it meets.
    CollisionHit sweep_box(const Vec3& from, const Vec3& to, const Vec3& half_extents) const;

    // Whether the box overlaps a triangle. Touching does not count, and there is no skin.
    bool box_blocked(const Vec3& centre, const Vec3& half_extents) const;

    // The combined normal of the wall-like triangles with this code that the box overlaps; false when there are none.
    bool surface_normal(const Vec3& centre, const Vec3& half_extents, uint8_t kind, Vec3& normal) const;

    // Centimetres of wall between two points, or `too_thick` above the limit. A wall reaches from a front face to the
    // next back face and counts at least 4; at most 8 walls are counted.
    float wall_thickness(const Vec3& from, const Vec3& to, float limit) const;

    const std::vector<CollisionTriangle>& triangles() const { return triangles_; }
    const Box& bounds() const { return bounds_; }
    // Bit k is set when some triangle has the code k.
    uint32_t surface_mask() const { return surface_mask_; }

private:
    std::vector<CollisionTriangle> triangles_;
    CollisionTree tree_;
    // The closest-hit ray's own, of another shape that it crosses faster; it gives the very answers of `tree_`.
    CollisionTree ray_tree_;
    bool ray_tree_reaches_ = false;  // the whole world lies where the rays' tree may answer
    // What this processor takes, asked once when the world is built rather than on every ray.
    bool wide_rays_ = false;
    bool fused_rays_ = false;
    Box bounds_;
    uint32_t surface_mask_ = 0;
};

}  // namespace eng
