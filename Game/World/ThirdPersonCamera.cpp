#include "Game/World/ThirdPersonCamera.h"

#include <algorithm>

#include "Data/Collision/CollisionWorld.h"

namespace brn {

eng::Vec3 third_person_camera_point(const eng::CollisionWorld& collision, const eng::Vec3& eye,
                                    const eng::Vec3& wanted) {
    const eng::CollisionHit hit = collision.raycast(eye, wanted);
    if (!hit.blocked()) return wanted;
    float reach = std::max(hit.fraction - 0.05f, 0.1f);
    // A soldier with his back to a wall: the tenth of the way would put the camera in it, or behind it.
    if (reach >= hit.fraction) reach = std::max(hit.fraction - 0.05f, 0.0f);
    return eye + (wanted - eye) * reach;
}

}  // namespace brn
