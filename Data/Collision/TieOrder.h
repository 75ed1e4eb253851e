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

// Which of the triangles met at one fraction a query keeps: a ray the last that the walk reaches, a sweep the first.
enum class TieRule { last_reached, first_reached };

// Whether a query of `rule`, having kept `held`, keeps `met` in its place, by that walk along `from` + t `motion`
// with each box grown by `expansion`. Both leaves must be entered no later than `limit` by the boxes that the
// eight-wide walk tests, which is so for any two triangles met there. The walk is that of the nodes' own boxes, which
// need not reach both: a leaf that only the padding of the eight-wide boxes reaches is never reached, so the other
// triangle is kept, whichever the rule; where neither is reached, the padded boxes decide. The order of two reached
// does not hang on what the walk meets meanwhile, but only on where the segment enters the two children of their
// leaves' lowest common node, the left one on equal fractions; of one leaf, the one written first.
bool keeps_met(const CollisionTree& binned, const Vec3& from, const Vec3& inverse, const Vec3& expansion, float limit,
               TieRule rule, PackLane held, PackLane met);

// The closest-hit ray of a segment on which the binned tree's walk meets two triangles at `fraction`, the nearest:
// of them, the one that the binary walk keeps. `wide` only where `wide_slabs_available`.
CollisionHit cast_tied_ray(const CollisionTree& binned, const Vec3& from, const Vec3& to, float fraction, bool wide);

}  // namespace eng
