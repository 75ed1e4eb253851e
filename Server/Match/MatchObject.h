// Something that lies or stands in a match: a mode's objective, or a dropped weapon.
#pragma once

#include <cstdint>

#include "Common/Protocol/ModeMessages.h"
#include "Engine/Math/Vec3.h"

namespace brns {

using ObjectKind = brn::ModeObjectKind;
using ObjectState = brn::ModeObjectState;

// Zones are upright cylinders that reach a storey up and down.
inline bool within_zone(const eng::Vec3& point, const eng::Vec3& centre, float radius) {
    constexpr float half_height_cm = 200;
    return flat_distance(point, centre) <= radius && std::abs(point.y - centre.y) <= half_height_cm;
}

struct MatchObject {
    ObjectKind kind = ObjectKind::bomb_site;
    ObjectState state = ObjectState::none;
    brn::Side team = brn::Side::none;  // its owner
    uint8_t index = 0;                 // among its kind
    uint32_t holder = 0;               // the soldier at work on it, or 0; a dropped weapon's id
    eng::Vec3 position;
    eng::Vec3 home;       // where an item returns to; the way a cannon faces
    eng::Vec3 nav_point;  // the nearest place that bots can walk to
    float radius = 0;
    float progress = 0;     // of the action under way, 0 to 1
    double deadline = 0;    // of its next change by itself
    double started_at = 0;  // when the present attempt on it began
    brn::Side acting_side = brn::Side::none;
    uint16_t param = 0;  // an item's radius at home; a horror box's effect
    uint16_t magazine = 0;
    uint16_t reserve = 0;

    bool contains(const eng::Vec3& point) const { return within_zone(point, position, radius); }
};

}  // namespace brns
