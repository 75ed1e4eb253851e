// Attenuation and panning.
#include "Game/Audio/Listener.h"

#include <algorithm>

#include "Engine/Math/Angles.h"

namespace brn {
namespace {

constexpr float metres_per_unit = 0.01f;
constexpr float least_near_distance = 2;
constexpr float overhead_within = 1;  // units; a sound this close above or below has no side

// A close sound is heard in both ears, and none in one ear alone.
constexpr float metres_for_whole_pan = 3;
constexpr float widest_pan = 0.85f;

constexpr float level_from_behind = 0.82f;

}  // namespace

float Listener::metres_to(const eng::Vec3& source) const {
    return eng::distance(position, source) * metres_per_unit;
}

Listener::Bearing Listener::bearing_of(const eng::Vec3& source) const {
    const float across = eng::flat_distance(position, source);
    if (across <= overhead_within) return {};
    const eng::Vec3 way = eng::flat(source - position) / across;
    const float width = std::min(metres_to(source) / metres_for_whole_pan, widest_pan);
    const float ahead = (1 + eng::dot(way, eng::ground_forward(yaw))) / 2;
    return {.pan = eng::dot(way, listener_right(yaw)) * width, .level = std::lerp(level_from_behind, 1.0f, ahead)};
}

eng::Vec3 listener_right(float yaw) {
    return eng::ground_right(yaw);
}

float level_at_distance(float distance, float near_distance, float far_distance) {
    const float full_within = std::max(least_near_distance, near_distance);
    const float fading_from = std::max(full_within + 1, far_distance);
    if (distance <= full_within) return 1;
    if (distance <= fading_from) return full_within / distance;
    return full_within / fading_from * std::max(0.0f, 2 - distance / fading_from);
}

}  // namespace brn
