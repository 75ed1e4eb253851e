#include "Game/World/ThirdPersonCamera.h"

#include <algorithm>

#include "Data/Collision/CollisionWorld.h"

namespace brn {

// A box, not a ray: a ray passes by a pillar that the near plane's corners still reach into.
eng::Vec3 third_person_camera_point(const eng::CollisionWorld& collision, const eng::Vec3& eye,
                                    const eng::Vec3& wanted) {
    const eng::Vec3 half{third_person_clearance, third_person_clearance, third_person_clearance};
    const eng::CollisionHit swept = collision.sweep_box(eye, wanted, half);
    if (!swept.start_solid) return swept.point;
    // The head itself is close to a wall or a ceiling: back along the ray, and short of what it meets.
    const eng::CollisionHit hit = collision.raycast(eye, wanted);
    if (!hit.blocked()) return wanted;
    const eng::Vec3 back = wanted - eye;
    const float length = eng::length(back);
    if (length < 1e-3f) return eye;
    const float reach = std::max(hit.fraction * length - third_person_clearance, 0.0f);
    return eye + back * (reach / length);
}

}  // namespace brn
