// The walk through a collision tree that every query shares: along a segment, nearest box first.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "Data/Collision/CollisionTree.h"
#include "Data/Collision/Float4.h"
#include "Engine/Math/Box.h"

namespace eng {

// A visitor that sets the limit to this ends the walk.
constexpr float stop_walk = -1;

// A walk enters the boxes that a segment reaches this far past its limit too, so that rounding in the box test never
// passes over a triangle at the limit itself.
constexpr float walk_limit_slack = 1e-5f;

// The slabs of one axis, ready for a node's boxes.
struct SlabAxis {
    Float4 entry_origin, exit_origin, inverse;
    // The origins times the inverse, for the fused test, which is given an inverse that is finite where the segment
    // does not move (see `SlabTest`).
    Float4 entry_scaled, exit_scaled;
    // Where the planes by which the boxes are entered and left start in `CollisionNode::planes`, seen as one row.
    uint32_t near_row, far_row;
};

// The fraction at which a segment enters each of a node's children, one row of eight, so that a lane's is found by
// one load from its number.
struct alignas(32) ChildEntries {
    float lane[tree_width];
};

// Whether this processor and its system take the 256-bit instructions of AVX2, asked once: the box test needs only
// AVX, the ray's pack test AVX2's permute across lanes.
bool wide_slabs_available();

// The same test as `SlabTest::entered`, of all eight boxes at once with 256-bit instructions; only where
// `wide_slabs_available`. Each lane takes the same steps in the same order, with no fused multiply-add, so every
// processor gets the very same bits whichever test it runs.
unsigned entered_wide(const SlabAxis (&axes)[3], const CollisionNode& node, float limit, ChildEntries& entries);

// Whether this processor also takes fused multiply-adds, asked once.
bool fused_slabs_available();

// A looser test of the eight boxes: each fraction in one fused step, plane times inverse less origin times inverse,
// which rounds otherwise than the exact test's subtraction and product. The boxes' padding is far wider than that
// rounding, so no box is passed over that holds a triangle the segment meets. The fractions may differ in their last
// bits, and with them the order in which the children are walked, so this serves only a walk whose answers do not
// follow that order: the rays' own tree, where a tie is cast again through the binned one. Only where
// `fused_slabs_available`.
unsigned entered_fused(const SlabAxis (&axes)[3], const CollisionNode& node, float limit, ChildEntries& entries);

// The three box tests.
enum class SlabKind { narrow, wide, fused };

// A segment, made ready to be tested against a node's eight boxes, each grown by `expansion`.
class SlabTest {
public:
    // `wide` only where `wide_slabs_available`. `fused` makes it ready for `entered_as<SlabKind::fused>` alone.
    SlabTest(const Vec3& from, const Vec3& motion, const Vec3& expansion, bool wide, bool fused = false) : wide_(wide) {
        // One division for the three axes. An axis that the segment does not move along gets +infinity, whichever
        // zero it has, as `inverse_direction` gives; it is divided by one, so that no division by zero is flagged.
        // The fused test gets a power of two in its place, so that its products are exact and a plane on either side
        // of the origin gives a fraction far outside the segment's, with its sign: infinity times an origin would be
        // NaN there, which counts as inside and would let such a segment into every box that it is level with.
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 way = _mm_setr_ps(motion.x, motion.y, motion.z, 1.0f);
        const __m128 still = _mm_cmpeq_ps(way, _mm_setzero_ps());
        const __m128 quotient = _mm_div_ps(one, _mm_or_ps(way, _mm_and_ps(still, one)));
        const __m128 unmoving = _mm_set1_ps(fused ? 0x1p100f : infinity);
        const __m128 inverse = _mm_or_ps(_mm_andnot_ps(still, quotient), _mm_and_ps(still, unmoving));
        // Shifting the origin is the same as growing every box, and is done once, for the three axes side by side.
        // The expansion is negated by its sign bit where the segment runs backwards, which is what -expansion gives,
        // without a branch that rays take either way at random.
        const __m128 backwards = _mm_cmplt_ps(inverse, _mm_setzero_ps());
        const __m128 shift = _mm_xor_ps(_mm_setr_ps(expansion.x, expansion.y, expansion.z, 0.0f),
                                        _mm_and_ps(backwards, _mm_set1_ps(-0.0f)));
        const __m128 origin = _mm_setr_ps(from.x, from.y, from.z, 0.0f);
        const __m128 entry_origin = _mm_add_ps(origin, shift);
        const __m128 exit_origin = _mm_sub_ps(origin, shift);
        const Sides sides{entry_origin,
                          exit_origin,
                          inverse,
                          _mm_mul_ps(entry_origin, inverse),
                          _mm_mul_ps(exit_origin, inverse),
                          static_cast<unsigned>(_mm_movemask_ps(backwards))};
        axes_[0] = sides.axis<0>();
        axes_[1] = sides.axis<1>();
        axes_[2] = sides.axis<2>();
    }

    // A bit for each child that the segment enters before `limit`, and the fractions at which it does.
    unsigned entered(const CollisionNode& node, float limit, ChildEntries& entries) const {
        return entered_by(wide_, node, limit, entries);
    }

    // The same with the test named by the caller, who may know it when the walk is compiled.
    unsigned entered_by(bool wide, const CollisionNode& node, float limit, ChildEntries& entries) const {
        return (wide ? entered_wide(axes_, node, limit, entries) : entered_narrow(node, limit, entries)) &
               node.used_lanes;
    }

    template <SlabKind kind>
    unsigned entered_as(const CollisionNode& node, float limit, ChildEntries& entries) const {
        if constexpr (kind == SlabKind::fused) {
            return entered_fused(axes_, node, limit, entries) & node.used_lanes;
        } else {
            return entered_by(kind == SlabKind::wide, node, limit, entries);
        }
    }

private:
    using Axis = SlabAxis;
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    // Out of line, so that the walk keeps the wide test's call inline and short.
    [[gnu::noinline]] unsigned entered_narrow(const CollisionNode& node, float limit, ChildEntries& entries) const {
        unsigned bits = 0;
        for (int half = 0; half < node_halves; ++half) {
            Float4 entry = 0.0f;
            Float4 exit = limit;
            narrow(node, 0, half, entry, exit);
            narrow(node, 1, half, entry, exit);
            narrow(node, 2, half, entry, exit);
            _mm_store_ps(entries.lane + half * simd_width, entry.value);
            bits |= (entry <= exit).bits() << (half * simd_width);
        }
        return bits;
    }

    // The three axes' values side by side, and a bit for each axis that the segment runs backwards along.
    struct Sides {
        __m128 entry_origin, exit_origin, inverse, entry_scaled, exit_scaled;
        unsigned backwards;

        template <int index>
        Axis axis() const {
            const auto spread = [](__m128 lanes) { return _mm_shuffle_ps(lanes, lanes, index * 0x55); };
            const bool back = backwards >> index & 1;
            const auto row = [](bool max_side) { return static_cast<uint32_t>((max_side * 3 + index) * tree_width); };
            return {spread(entry_origin), spread(exit_origin), spread(inverse), spread(entry_scaled),
                    spread(exit_scaled),  row(back),           row(!back)};
        }
    };

    static Float4 planes(const CollisionNode& node, uint32_t row, int half) {
        return _mm_load_ps(node.planes[0][0][0].lane + row + half * simd_width);
    }

    // A segment that runs along one of the planes gives 0 * infinity. That NaN is passed over: it counts as inside.
    void narrow(const CollisionNode& node, int index, int half, Float4& entry, Float4& exit) const {
        const Axis& axis = axes_[index];
        const Float4 near_plane = planes(node, axis.near_row, half);
        const Float4 far_plane = planes(node, axis.far_row, half);
        entry = entry.at_least((near_plane - axis.entry_origin) * axis.inverse);
        exit = exit.at_most((far_plane - axis.exit_origin) * axis.inverse);
    }

    Axis axes_[3];
    bool wide_;
};

// Asks for a cache line of the tree ahead of its use. The last leaf's lines may lie past the end of the packs, which a
// prefetch may ask for. Always inline: a prefetch left in a call of its own is taken for a call without effect, and
// dropped.
[[gnu::always_inline]] inline void ask_for_line(const char* start, uintptr_t line) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(start) + line * 64), _MM_HINT_T0);
}

// Calls `visit(pack)` for the packs of each leaf that the segment reaches before `limit`, a fraction of the motion
// which the visitor may lower. A segment that is not finite reaches nothing.
// `wide` only where `wide_slabs_available`; a caller that knows it lets the box test be chosen when it is compiled.
// `kind` names the box test; `fused` is for the rays' own tree alone (see `entered_fused`).
template <SlabKind kind, class Visit>
[[gnu::always_inline]] inline void traverse_as(const CollisionTree& tree, const Vec3& from, const Vec3& motion,
                                               const Vec3& expansion, const float& limit, Visit visit) {
    constexpr bool wide = kind != SlabKind::narrow;
    struct Pending {
        CollisionChild child;
        float entry;
    };

    // The rays' own tree is walked only for a finite segment through a world with triangles (see `cast_ray_fused`).
    if constexpr (kind != SlabKind::fused) {
        if (tree.nodes.empty() || !is_finite(from + motion)) return;
    }
    const SlabTest slabs(from, motion, expansion, wide, kind == SlabKind::fused);
    Pending stack[(max_tree_depth + 1) * (tree_width - 1) + 1];
    Pending* top = stack;
    CollisionChild current{0, 0};
    // Only a visitor changes the limit, so this is worked out again only after a leaf.
    float reach = limit + walk_limit_slack;

    for (;;) {
        if (current.count == 0) {
            const CollisionNode& node = tree.nodes[current.index];
            ChildEntries entries;
            unsigned lanes = slabs.entered_as<kind>(node, reach, entries);
            // Each child entered is asked for now, while the others are sorted, so that it is in the cache when its
            // turn comes: a walk spends most of its time waiting for memory. A node is four lines. A leaf gets eight:
            // its first four packs, the whole of every leaf of the rays' tree (up to eight triangles, in one to
            // four packs), or its packs and the next leaf's, which is often a sibling that the ray meets next. Six
            // lines were slower there, and so was asking for just the lines of the leaf's own packs.
            for (unsigned children = lanes; children != 0; children &= children - 1) {
                const auto lane = static_cast<unsigned>(std::countr_zero(children));
                const char* start = node.leaf_lanes >> lane & 1
                                        ? reinterpret_cast<const char*>(&tree.packs[node.child_index[lane]])
                                        : reinterpret_cast<const char*>(&tree.nodes[node.child_index[lane]]);
                static_assert(sizeof(CollisionNode) == 4 * 64 && sizeof(TrianglePack) == 2 * 64);
                ask_for_line(start, 0);
                ask_for_line(start, 1);
                ask_for_line(start, 2);
                ask_for_line(start, 3);
                if (node.leaf_lanes >> lane & 1) {
                    ask_for_line(start, 4);
                    ask_for_line(start, 5);
                    ask_for_line(start, 6);
                    ask_for_line(start, 7);
                }
            }
            const unsigned after_first = lanes & (lanes - 1);
            if (lanes != 0 && after_first == 0) {
                current = node.child(static_cast<unsigned>(std::countr_zero(lanes)));
                continue;
            }
            // Two children, the most common case after one: the nearer is gone on to and the farther kept, with no
            // loop whose length the processor would have to guess. Of two at the same fraction the lower lane is
            // nearer, as the insertion below has it.
            if (lanes != 0 && (after_first & (after_first - 1)) == 0) {
                const auto first = static_cast<unsigned>(std::countr_zero(lanes));
                const auto second = static_cast<unsigned>(std::countr_zero(after_first));
                const float first_entry = entries.lane[first];
                const float second_entry = entries.lane[second];
                const bool first_nearer = first_entry <= second_entry;
                const unsigned farther = first_nearer ? second : first;
                *top++ = {node.child(farther), first_nearer ? second_entry : first_entry};
                current = node.child(first_nearer ? first : second);
                continue;
            }
            // Three children: put in order with no branch on how they compare, which goes either way at random, by
            // three compare-exchanges of keys that hold an entry's bits above its lane. No entry lies below +0 (a
            // node's test starts from +0 and keeps it where a fraction is NaN), so their bits order as the fractions
            // do, and of two at the same fraction the lower lane comes first, as the insertion below has it.
            const unsigned after_second = after_first & (after_first - 1);
            if (lanes != 0 && after_second != 0 && (after_second & (after_second - 1)) == 0) {
                const auto key = [&](unsigned lane_bits) {
                    const auto lane = static_cast<unsigned>(std::countr_zero(lane_bits));
                    return uint64_t{std::bit_cast<uint32_t>(entries.lane[lane])} << 32 | lane;
                };
                uint64_t nearest = key(lanes);
                uint64_t middle = key(after_first);
                uint64_t farthest = key(after_second);
                const auto exchange = [](uint64_t& nearer, uint64_t& farther) {
                    const uint64_t swap = uint64_t{0} - uint64_t{farther < nearer};
                    const uint64_t difference = (nearer ^ farther) & swap;
                    nearer ^= difference;
                    farther ^= difference;
                };
                exchange(nearest, middle);
                exchange(middle, farthest);
                exchange(nearest, middle);
                const auto pending = [&](uint64_t sorted) {
                    return Pending{node.child(static_cast<unsigned>(sorted) & (tree_width - 1)),
                                   std::bit_cast<float>(static_cast<uint32_t>(sorted >> 32))};
                };
                top[0] = pending(farthest);
                top[1] = pending(middle);
                top += 2;
                current = node.child(static_cast<unsigned>(nearest) & (tree_width - 1));
                continue;
            }
            // Sorted as they are pushed, so that the nearest ends on top.
            for (const Pending* const siblings = top; lanes != 0; lanes &= lanes - 1) {
                const auto lane = static_cast<unsigned>(std::countr_zero(lanes));
                const float entry = entries.lane[lane];
                Pending* place = top++;
                for (; place != siblings && place[-1].entry <= entry; --place) {
                    *place = place[-1];
                }
                *place = {node.child(lane), entry};
            }
        } else {
            const TrianglePack* pack = &tree.packs[current.index];
            for (uint32_t done = 0; done < current.count; ++done) {
                visit(*pack++);
            }
            reach = limit + walk_limit_slack;
        }

        do {
            if (top == stack) return;
            --top;
        } while (top->entry > reach);
        current = top->child;
    }
}

template <class Visit>
[[gnu::always_inline]] inline void traverse(const CollisionTree& tree, const Vec3& from, const Vec3& motion,
                                            const Vec3& expansion, bool wide, const float& limit, Visit visit) {
    if (wide) {
        traverse_as<SlabKind::wide>(tree, from, motion, expansion, limit, visit);
    } else {
        traverse_as<SlabKind::narrow>(tree, from, motion, expansion, limit, visit);
    }
}

template <class Visit>
[[gnu::always_inline]] inline void traverse(const CollisionTree& tree, const Vec3& from, const Vec3& motion,
                                            const Vec3& expansion, const float& limit, Visit visit) {
    traverse(tree, from, motion, expansion, wide_slabs_available(), limit, visit);
}

// The same walk, calling `visit(triangle_index)` for one triangle at a time.
template <class Visit>
void traverse_triangles(const CollisionTree& tree, const Vec3& from, const Vec3& motion, const Vec3& expansion,
                        const float& limit, Visit visit) {
    traverse(tree, from, motion, expansion, limit, [&](const TrianglePack& pack) {
        for (int lane = 0; lane < simd_width && pack.triangles[lane] != no_triangle && limit >= 0; ++lane) {
            visit(pack.triangles[lane]);
        }
    });
}

}  // namespace eng
