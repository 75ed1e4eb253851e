// The rectangle that a light's pass covers holds every pixel that the light's sphere can touch, also off the middle of
// the picture, where the sphere's inner side reaches farther in than its near side's depth suggests.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Render/Camera.h"
#include "Game/Render/Frame/Lighting.h"

namespace {

using namespace brn;

constexpr int picture_size = 400;

// The pixel column (or row, from the bottom) of a view-space tangent.
float pixel_of(float tangent, float half_angle_tangent) {
    return (tangent / half_angle_tangent / 2 + 0.5f) * picture_size;
}

// The tangents of the two lines from the eye that touch a circle in one axis's plane.
std::pair<float, float> touching_tangents(float across, float depth, float radius) {
    const float middle = std::atan2(across, depth);
    const float half = std::asin(radius / std::hypot(across, depth));
    return {std::tan(middle - half), std::tan(middle + half)};
}

TEST(LightRect, HoldsTheWholeSphereWhereverItStandsInFront) {
    Camera camera;
    camera.update(1);
    const PictureView view(camera, picture_size, picture_size);
    struct Case {
        eng::Vec3 centre;
        float radius;
    };
    const Case cases[] = {
        {{300, 0, 500}, 100}, {{-300, 0, 500}, 100}, {{0, 250, 600}, 150}, {{-200, -150, 400}, 120}, {{0, 0, 900}, 50}};
    for (const Case& light : cases) {
        const auto rect = view.light_rect(light.centre, light.radius);
        ASSERT_TRUE(rect);
        const auto [left, right] = touching_tangents(light.centre.x, light.centre.z, light.radius);
        const auto [low, high] = touching_tangents(light.centre.y, light.centre.z, light.radius);
        const float bottom_row = picture_size - pixel_of(low, view.tangent_y);
        const float top_row = picture_size - pixel_of(high, view.tangent_y);
        EXPECT_LE(rect->x, std::max(pixel_of(left, view.tangent_x), 0.0f)) << light.centre.x;
        EXPECT_GE(rect->x + rect->width, std::min(pixel_of(right, view.tangent_x), 400.0f)) << light.centre.x;
        EXPECT_LE(rect->y, std::max(top_row, 0.0f)) << light.centre.y;
        EXPECT_GE(rect->y + rect->height, std::min(bottom_row, 400.0f)) << light.centre.y;
        // And it is no more than a light off to one side needs.
        EXPECT_LT(rect->width * rect->height, picture_size * picture_size) << light.centre.x;
    }
}

TEST(LightRect, ALightAroundTheEyeCoversThePictureAndOneOffItNothing) {
    Camera camera;
    camera.update(1);
    const PictureView view(camera, picture_size, picture_size);
    const auto around = view.light_rect({0, 0, 50}, 60);
    ASSERT_TRUE(around);
    EXPECT_EQ(*around, (eng::Viewport{0, 0, picture_size, picture_size}));
    EXPECT_FALSE(view.light_rect({5000, 0, 500}, 100));
}

}  // namespace
