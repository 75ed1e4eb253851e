// The frame's dynamic lights (muzzle flashes, blasts and the map's lamps) and the lamps' coronas, queued for the
// frame pipe and the sprites. Only with Fidelity on; the counters tell the test run what the last frame saw.
#pragma once

#include <cstdint>
#include <string>

#include "Engine/Math/Vec3.h"

namespace eng {
class CollisionWorld;
}

namespace qv {
struct Map;
}

namespace brn {

class FramePipe;
class WorldRenderer;
struct TextureEntry;
struct WorldState;

// A lamp's ARGB colour at full strength; a white one is drawn warm.
eng::Vec3 lamp_colour(int32_t argb);

// Within 40 cm of the eye, or nothing between the eye and a point 20 cm short of it.
bool point_visible(const eng::CollisionWorld* collision, const eng::Vec3& eye, const eng::Vec3& point);

class WorldLights {
public:
    WorldLights(const WorldState& world, const qv::Map* const& level, const eng::CollisionWorld* const& collision)
        : world_(world), level_(level), collision_(collision) {}

    void add_lights(double now, FramePipe& pipe, WorldRenderer& renderer);
    std::string describe_lamps() const;

    int lamps_near = 0;
    int lamps_seen = 0;
    int coronas_drawn = 0;

private:
    const WorldState& world_;
    const qv::Map* const& level_;
    const eng::CollisionWorld* const& collision_;
    const TextureEntry* corona_texture = nullptr;
};

}  // namespace brn
