// Where a shot meets a soldier: five boxes that turn with him and shrink when he crouches. Client and server use the
// same tables, so both judge a hit alike.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "Data/Movement/HitZone.h"
#include "Data/Movement/MoveParams.h"
#include "Engine/Math/Vec3.h"

namespace brn {

// In his frame: x to his right and z forward, in centimetres; y as a share of his height.
struct HitBox {
    float x_min, x_max;
    float y_min, y_max;
    float z_min, z_max;
    HitZone zone;
};

enum class HitTable : uint8_t {
    tight,  // for exact tests
    wide,   // holds every pose: for coarse tests, and for checking a hit that a client reports
};

struct HitTarget {
    eng::Vec3 feet;
    uint16_t flags = 0;  // a snapshot's: see StanceFlags
    float yaw = 0;
};

struct SoldierHit {
    float distance = 0;  // in lengths of the ray's direction
    HitZone zone = HitZone::none;
};

std::span<const HitBox> hit_boxes(HitTable table);

eng::Vec3 to_soldier_frame(const eng::Vec3& vector, float yaw);

// The nearest box, grown by `margin`, that the ray enters before `max_distance`. From inside a box the distance is 0.
std::optional<SoldierHit> ray_hits_soldier(const eng::Vec3& origin, const eng::Vec3& direction, const HitTarget& target,
                                           const MoveParams& params, float max_distance, float margin, HitTable table);

// The zone at a point, by the wide boxes. The claimed zone is believed when its box holds the point; unclaimed, a head
// is granted only when no other box holds it.
HitZone hit_zone_at(const eng::Vec3& point, const HitTarget& target, const MoveParams& params, float margin,
                    HitZone claimed_zone);

// By the words in the name, minding case. A name with none of them is chest.
HitZone hit_zone_of_bone(std::string_view bone_name);

}  // namespace brn
