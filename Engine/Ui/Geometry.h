// The plane geometry that strokes and fills share.
#pragma once

#include <imgui.h>

#include <cmath>
#include <span>
#include <vector>

namespace eng::ui {

// The width in pixels over which an edge fades out.
constexpr float fringe = 1;

inline float dot(ImVec2 a, ImVec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Positive when `b` turns clockwise from `a` on the screen.
inline float cross(ImVec2 a, ImVec2 b) {
    return a.x * b.y - a.y * b.x;
}

inline float length(ImVec2 v) {
    return std::sqrt(dot(v, v));
}

// Clockwise on the screen.
inline ImVec2 rotated(ImVec2 v, float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

// The unit vector to the left of the way from `from` to `to`, which must differ.
inline ImVec2 left_normal(ImVec2 from, ImVec2 to) {
    const ImVec2 way = to - from;
    return ImVec2(way.y, -way.x) / length(way);
}

// Where two edges meet once each is moved one unit along its normal, though no further away than `limit`.
inline ImVec2 miter(ImVec2 normal_in, ImVec2 normal_out, float limit) {
    const ImVec2 mean = (normal_in + normal_out) / 2;
    const float mean_length = length(mean);
    if (mean_length < 1e-4f) return {0, 0};
    return mean * (std::fmin(1 / mean_length, limit) / mean_length);
}

// Without the points that repeat the one before, so that every edge has a direction.
inline std::vector<ImVec2> distinct_points(std::span<const ImVec2> points, bool closed) {
    const auto apart = [](ImVec2 a, ImVec2 b) { return dot(a - b, a - b) > 1e-6f; };
    std::vector<ImVec2> kept;
    kept.reserve(points.size());
    for (const ImVec2 point : points) {
        if (!std::isfinite(point.x + point.y)) continue;
        if (kept.empty() || apart(point, kept.back())) kept.push_back(point);
    }
    while (closed && kept.size() > 1 && !apart(kept.front(), kept.back())) {
        kept.pop_back();
    }
    return kept;
}

}  // namespace eng::ui
