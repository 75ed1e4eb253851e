// Where a world point lands on the HUD: the edges of the picture, and what is too near, behind or too far off.
#include "Game/World/ScreenProjection.h"

#include <gtest/gtest.h>

namespace brn {
namespace {

constexpr float width = 1600;
constexpr float height = 900;
constexpr float depth = 1000;

TEST(ScreenProjection, ThePictureEdgesMapToTheDesignEdgesAndATenthBeyondIsRefused) {
    Camera camera;
    camera.update(width / height);
    // At this depth the picture's right edge and its top edge lie this far from the line of sight.
    const float side = depth * camera.vertical_tangent() * (width / height);
    const float top = depth * camera.vertical_tangent();

    struct Case {
        eng::Vec3 point;
        bool shown;
        float x;
        float y;
    };
    const Case cases[] = {
        {{0, 0, depth}, true, width / 2, height / 2},
        {{side, 0, depth}, true, width, height / 2},
        {{-side, 0, depth}, true, 0, height / 2},
        {{0, top, depth}, true, width / 2, 0},
        {{0, -top, depth}, true, width / 2, height},
        {{side * 1.09f, 0, depth}, true, width * 1.045f, height / 2},
        {{side * 1.105f, 0, depth}, false, 0, 0},
        {{0, -top * 1.105f, depth}, false, 0, 0},
        {{0, 0, 4.9f}, false, 0, 0},
        {{0, 0, 6}, true, width / 2, height / 2},
        {{0, 0, -depth}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<eng::Vec3> screen = to_screen(camera, c.point, width, height);
        ASSERT_EQ(screen.has_value(), c.shown) << c.point.x << " " << c.point.y << " " << c.point.z;
        if (!screen) continue;
        EXPECT_NEAR(screen->x, c.x, 0.5f) << c.point.x << " " << c.point.y << " " << c.point.z;
        EXPECT_NEAR(screen->y, c.y, 0.5f) << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

}  // namespace
}  // namespace brn
