// Cuts the ground's patches into polygons.
#include "Tools/SampleData/Maps/Scene/Ground.h"

#include <set>

namespace sample::maps {
namespace {

// Turns a stack of overlapping patches into two separate surfaces, one to see and one to stand on.
// Later patches cover earlier ones, and a dug patch has no texture, so nothing is drawn there. The
// drawn surface is a full grid along all patch edges; the colliding one starts as a single
// rectangle and loses only the dug holes.
constexpr Vec3 up{0, 1, 0};

// Adds what is left of `whole` outside `hole`.
void subtract(Area whole, Area hole, std::vector<Area>& rest) {
    const Area shared{std::max(whole.west, hole.west), std::max(whole.south, hole.south),
                      std::min(whole.east, hole.east), std::min(whole.north, hole.north)};
    if (shared.empty()) {
        rest.push_back(whole);
        return;
    }
    // Full-width strips to the south and north, then the west and east pieces between them, so no
    // two overlap. A hole in the middle gives four, a hole in a corner two.
    for (const Area piece : {Area{whole.west, whole.south, whole.east, shared.south},
                             Area{whole.west, shared.north, whole.east, whole.north},
                             Area{whole.west, shared.south, shared.west, shared.north},
                             Area{shared.east, shared.south, whole.east, shared.north}}) {
        if (!piece.empty()) rest.push_back(piece);
    }
}

}  // namespace

void Ground::dig(Area area) {
    patches_.push_back({area, nullptr});
    // Kept apart from the patches, so paving over the hole later draws ground there but brings
    // back no floor.
    without_floor_.push_back(area);
}

const Texture* Ground::texture_at(const Vec3& point) const {
    const auto holds_point = [&](const Patch& patch) { return patch.area.contains(point); };
    // Searches from the newest patch back. The point has to lie in at least one patch.
    return std::find_if(patches_.rbegin(), patches_.rend(), holds_point)->texture;
}

std::vector<float> Ground::cuts(float Area::*low, float Area::*high) const {
    std::set<float> edges;
    for (const Patch& patch : patches_) {
        for (const float edge : {patch.area.*low, patch.area.*high}) {
            // Clamping keeps a patch that juts out from widening the ground, and the set sorts the
            // edges and drops repeats. An extent of ±2500 with a patch of ±1030 gives -2500,
            // -1030, 1030, 2500.
            edges.insert(std::clamp(edge, extent().*low, extent().*high));
        }
    }
    return {edges.begin(), edges.end()};
}

// Every cut runs across the whole ground: a corner in the middle of a neighbour's edge would let the sky sparkle
// through.
Surface Ground::drawn_surface() const {
    const std::vector<float> xs = cuts(&Area::west, &Area::east);
    const std::vector<float> zs = cuts(&Area::south, &Area::north);
    Surface surface{.normal = up, .collides = false};
    for (size_t row = 1; row < zs.size(); ++row) {
        for (size_t column = 1; column < xs.size(); ++column) {
            const Area cell{xs[column - 1], zs[row - 1], xs[column], zs[row]};
            // No patch edge crosses a cell, so its centre speaks for all of it.
            if (const Texture* texture = texture_at(cell.centre())) {
                surface.polygons.push_back(textured(rectangle(cell, 0), *texture));
            }
        }
    }
    return surface;
}

Surface Ground::colliding_surface() const {
    std::vector<Area> floor{extent()};
    for (const Area hole : without_floor_) {
        std::vector<Area> rest;
        for (const Area piece : floor) {
            subtract(piece, hole, rest);
        }
        floor = std::move(rest);
    }
    Surface surface{.normal = up, .drawn = false};
    for (const Area piece : floor) {
        // This surface is not drawn; the first patch's texture is there because a polygon needs
        // one.
        surface.polygons.push_back(textured(rectangle(piece, 0), *patches_.front().texture));
    }
    return surface;
}

}  // namespace sample::maps
