// The level floor of a map, at y 0: a patchwork of textures in one plane, so that no two patches flicker over each
// other and no seam shows in their light.
#pragma once

#include "Tools/SampleData/Maps/Scene/Geometry.h"

namespace sample::maps {

class Ground {
public:
    // The first patch gives the ground its extent. Later ones lie over earlier ones.
    void pave(Area area, const Texture& texture) { patches_.push_back({area, &texture}); }

    // Leaves a hole, for a canal or a pit.
    void dig(Area area);

    // Takes the collision away under a building, where the radar and the bots would otherwise find a floor.
    void build_on(Area area) { without_floor_.push_back(area); }

    Area extent() const { return patches_.front().area; }

    Surface drawn_surface() const;
    Surface colliding_surface() const;

private:
    struct Patch {
        Area area;
        const Texture* texture;  // null for a hole
    };

    const Texture* texture_at(const Vec3& point) const;
    std::vector<float> cuts(float Area::*low, float Area::*high) const;

    std::vector<Patch> patches_;
    std::vector<Area> without_floor_;
};

}  // namespace sample::maps
