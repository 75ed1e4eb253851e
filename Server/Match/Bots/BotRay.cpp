/*
 * Traces a shot to the first thing it meets, by shortening it to the nearest wall and then testing
 * the boxes of each living enemy within what is left.
 */
#include "Server/Match/Bots/BotRay.h"

#include "Data/Movement/Stance.h"
#include "Server/Maps/ServerMap.h"
#include "Server/Match/MatchState.h"

namespace brns {
namespace {

using brn::HitZone;
using eng::Vec3;

struct BodyPart {
    HitZone zone;
    float half_width;
    float bottom;  // above the feet
    float top;
};

std::array<BodyPart, 3> body_of(float height) {
    const float neck = height - 26;
    // For a height of 180 the legs reach to 86.4, the chest to 154 and the head to 178.
    // Neighbouring boxes share a face, so no shot slips between them.
    const float waist = 0.48f * height;
    return {{{HitZone::head, 10, neck, height - 2}, {HitZone::chest, 20, waist, neck}, {HitZone::leg, 18, 0, waist}}};
}

}  // namespace

RayEnd bot_ray_hit(MatchState& match, const Soldier& shooter, const Vec3& origin, const Vec3& direction, float range) {
    RayEnd end{range};
    // A range of 5000 with a fraction of 0.3 leaves 1500. This needs a direction of length 1.
    if (match.server_map) end.distance *= match.server_map->solid.raycast(origin, origin + direction * range).fraction;

    const Vec3 inverse = inverse_direction(direction);
    for (Soldier& other : match.living()) {
        if (!match.are_enemies(shooter, other)) continue;
        for (const BodyPart& part : body_of(brn::stance_height(match.move, other.move_flags))) {
            const eng::Box box{other.position + Vec3{-part.half_width, part.bottom, -part.half_width},
                               other.position + Vec3{part.half_width, part.top, part.half_width}};
            const float entry = ray_box_entry(origin, inverse, box, end.distance);
            // Each hit shortens the ray, so the nearest box wins whatever the order.
            if (entry >= 0 && entry < end.distance) end = {entry, &other, part.zone};
        }
    }
    return end;
}

}  // namespace brns
