/*
 * Checks angle wrapping, matrix order and inversion, and ray entry into a box against values
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "Engine/Math/Angles.h"
#include "Engine/Math/Box.h"
#include "Engine/Math/Mat4.h"

namespace eng {
namespace {

TEST(Angles, WrapAndFollowTheCompass) {
    const std::pair<float, float> cases[] = {{180, -180}, {-180, -180}, {359, -1}, {-190, 170}, {720, 0}};
    for (const auto& [angle, wrapped] : cases) {
        EXPECT_EQ(wrap_degrees(angle), wrapped);
    }
    // The range is half open, so 180 itself wraps to -180. Adding 360 to a float just under -180
    // can round up to the excluded 180.
    EXPECT_LT(wrap_degrees(-180.00002f), 180);
    EXPECT_LT(distance(direction_from_angles(90, 0), ground_right(0)), 1e-6);
    EXPECT_LT(distance(Mat4::rotation_y(radians(30)).transform_vector({0, 0, 1}), ground_forward(30)), 1e-6);
    EXPECT_NEAR(yaw_of(direction_from_angles(-120, 40)), -120, 1e-3);
    EXPECT_NEAR(pitch_of(direction_from_angles(-120, 40)), 40, 1e-3);
}

TEST(Mat4, AppliesLeftFirstAndInverts) {
    Mat4 matrix = Mat4::translation({1, 0, 0}) * Mat4::scaling({2, 3, 4}) * Mat4::rotation_z(pi / 2);
    // The origin moves to (1, 0, 0), scales to (2, 0, 0) and turns to (0, 2, 0).
    EXPECT_LT(distance(matrix.transform_point({}), {0, 2, 0}), 1e-5);
    matrix.at(2, 3) = 1;
    const Mat4 product = matrix * matrix.inverse();
    // A zero scale has no inverse, so the identity comes back.
    const Mat4 of_singular = Mat4::scaling({1, 0, 1}).inverse();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(product.m[i], Mat4().m[i], 1e-5);
        EXPECT_EQ(of_singular.m[i], Mat4().m[i]);
    }
}

TEST(Box, RaysEnterMissAndGraze) {
    Box box;
    box.merge({{0, 0, 0}, {1, 1, 1}});
    // Its x runs from 5 down to 4, so it is empty and must not grow the box.
    box.merge({{5, 0, 0}, {4, 9, 9}});
    const struct {
        Vec3 origin;
        Vec3 direction;
        // A multiple of the direction: 0 from inside, -1 for a miss or an entry past the limit of
        // 5, as from z = -9.
        float entry;
    } cases[] = {{{0.5f, 0.5f, 0.5f}, {1, 0, 0}, 0}, {{2, 0.5f, -1}, {0, 0, 1}, -1},    {{0, 0.5f, -2}, {0, 0, 1}, 2},
                 {{1, 0.5f, -2}, {0, 0, 1}, 2},      {{0.5f, 0.5f, -9}, {0, 0, 1}, -1}, {{-1, 0.5f, 0}, {1, 0, 1}, 1}};
    for (const auto& ray : cases) {
        EXPECT_EQ(ray_box_entry(ray.origin, inverse_direction(ray.direction), box, 5), ray.entry);
    }
}

}  // namespace
}  // namespace eng
