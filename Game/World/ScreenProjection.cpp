#include "Game/World/ScreenProjection.h"

#include <cmath>

namespace brn {
namespace {

constexpr float nearest_depth = 5;
constexpr float edge_reach = 1.1f;  // in halves of the screen from its centre

}  // namespace

std::optional<eng::Vec3> to_screen(const Camera& camera, const eng::Vec3& point, float width, float height) {
    // Row vectors: clip = (x, y, z, 1) x view_proj.
    const eng::Mat4& m = camera.view_proj;
    const float x = point.x * m.at(0, 0) + point.y * m.at(1, 0) + point.z * m.at(2, 0) + m.at(3, 0);
    const float y = point.x * m.at(0, 1) + point.y * m.at(1, 1) + point.z * m.at(2, 1) + m.at(3, 1);
    const float w = point.x * m.at(0, 3) + point.y * m.at(1, 3) + point.z * m.at(2, 3) + m.at(3, 3);
    if (w < nearest_depth) return std::nullopt;
    const float nx = x / w;
    const float ny = y / w;
    if (std::fabs(nx) > edge_reach || std::fabs(ny) > edge_reach) return std::nullopt;
    return eng::Vec3{(nx * 0.5f + 0.5f) * width, (0.5f - ny * 0.5f) * height, w};
}

}  // namespace brn
