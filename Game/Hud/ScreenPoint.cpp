#include "Game/Hud/ScreenPoint.h"

#include <cmath>

namespace brn {
namespace {

constexpr float off_screen_reach = 1.5f;  // in halves of the screen from its centre

}  // namespace

std::optional<ImVec2> project_to_hud(const Camera& camera, const eng::Vec3& point, float width, float height) {
    // Row vectors: clip = (x, y, z, 1) * view_proj.
    const float* m = camera.view_proj.m;
    float clip[4];
    for (int column = 0; column < 4; ++column) {
        clip[column] = point.x * m[column] + point.y * m[4 + column] + point.z * m[8 + column] + m[12 + column];
    }
    if (clip[3] <= 1e-3f) return std::nullopt;
    const float x = clip[0] / clip[3];
    const float y = clip[1] / clip[3];
    if (std::abs(x) > off_screen_reach || std::abs(y) > off_screen_reach) return std::nullopt;
    return ImVec2((x * 0.5f + 0.5f) * width, (0.5f - y * 0.5f) * height);
}

}  // namespace brn
