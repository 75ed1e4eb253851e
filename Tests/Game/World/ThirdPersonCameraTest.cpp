// The third-person camera backs away from the head, and stops short of what stands behind it.
#include <gtest/gtest.h>

#include <vector>

#include "Data/Collision/CollisionWorld.h"
#include "Game/World/ThirdPersonCamera.h"

namespace brn {
namespace {

using eng::Vec3;

// An axis-aligned block of twelve triangles.
struct Blocks {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;

    void add(const Vec3& low, const Vec3& high) {
        const auto base = static_cast<uint32_t>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            vertices.push_back({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
        }
        constexpr uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                          {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& face : faces) {
            for (const uint32_t corner : {face[0], face[1], face[2], face[0], face[2], face[3]}) {
                indices.push_back(base + corner);
            }
        }
    }

    eng::CollisionWorld world() const {
        eng::CollisionWorld collision;
        collision.build(vertices, indices);
        return collision;
    }
};

const Vec3 eye{0, 160, 0};
const Vec3 wanted{0, 190, -230};  // straight back and a little up

TEST(ThirdPersonCameraTest, OnOpenGroundTheCameraStandsWhereItWasMeantTo) {
    Blocks blocks;
    blocks.add({-500, -10, -500}, {500, 0, 500});  // the floor, well below
    const Vec3 camera = third_person_camera_point(blocks.world(), eye, wanted);
    EXPECT_NEAR(camera.x, wanted.x, 1e-3);
    EXPECT_NEAR(camera.y, wanted.y, 1e-3);
    EXPECT_NEAR(camera.z, wanted.z, 1e-3);
}

// A wall across the way back, its face turned to the soldier at `wall_at` of the way from the eye.
TEST(ThirdPersonCameraTest, AWallBehindTheSoldierPullsTheCameraInToJustShortOfIt) {
    struct Case {
        const char* what;
        float wall_at;
        float camera_at;  // of the way from the eye
    };
    const Case cases[] = {
        {"halfway", 0.5f, 0.45f},
        {"near: no nearer than a tenth", 0.12f, 0.1f},
        {"so near that a tenth is in it: just short of it", 0.08f, 0.03f},
        {"at the back of the head", 0.02f, 0},
    };
    for (const Case& c : cases) {
        const float front_z = eye.z + (wanted.z - eye.z) * c.wall_at;
        Blocks blocks;
        blocks.add({-500, 0, front_z - 40}, {500, 400, front_z});
        const Vec3 camera = third_person_camera_point(blocks.world(), eye, wanted);
        const Vec3 expected = eye + (wanted - eye) * c.camera_at;
        EXPECT_NEAR(camera.x, expected.x, 0.05f) << c.what;
        EXPECT_NEAR(camera.y, expected.y, 0.05f) << c.what;
        EXPECT_NEAR(camera.z, expected.z, 0.05f) << c.what;
        EXPECT_GT(camera.z, front_z) << c.what << ": on the soldier's side of the wall";
    }
}

TEST(ThirdPersonCameraTest, AHeadUnderALowCeilingKeepsTheCameraBelowIt) {
    Blocks blocks;
    blocks.add({-500, 165, -500}, {500, 200, 500});  // 5 cm above the eye
    const Vec3 camera = third_person_camera_point(blocks.world(), eye, wanted);
    EXPECT_LT(camera.y, 165) << camera.y;
    EXPECT_LE(camera.z, eye.z);
}

}  // namespace
}  // namespace brn
