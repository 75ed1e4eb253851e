// Which of two triangles met at one fraction a query reports. The order that decides it is that of a walk through the
// binary tree that the binned shape was gathered from, two children at a time: into the nearer child first, the left
// one of two entered at the same fraction, and the whole of it before the other. The eight-wide walk reaches the
// leaves of a collapsed subtree nearest first across all of them, which may differ; it gives the same answer to every
// query that meets no two triangles at its fraction, and a query that does is settled here.
#pragma once

#include <cstdint>

#include "Data/Collision/CollisionTree.h"
#include "Data/Collision/CollisionWorld.h"

namespace eng {

// A triangle as the binned tree holds it: its pack, and its lane in the pack.
struct PackLane {
    uint32_t pack = 0;
    uint32_t lane = 0;
};

// Whether that walk, along `from` + t `motion` with each box grown by `expansion`, reaches `first` before `second`.
// Both leaves must be entered no later than `limit`, which is so for any two triangles met there; then the order of
// the two does not hang on what the walk meets meanwhile, but only on where the segment enters the two children of
// their leaves' lowest common node. Of one leaf, the one written first.
bool reached_before(const CollisionTree& binned, const Vec3& from, const Vec3& inverse, const Vec3& expansion,
                    float limit, PackLane first, PackLane second);

// The closest-hit ray of a segment on which the binned tree's walk meets two triangles at `fraction`, the nearest:
// of them, the one that the binary walk reaches last. `wide` only where `wide_slabs_available`.
CollisionHit cast_tied_ray(const CollisionTree& binned, const Vec3& from, const Vec3& to, float fraction, bool wide);

}  // namespace eng
