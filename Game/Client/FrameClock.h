// The time as one frame sees it: read once, and the same for everything in that frame.
#pragma once

#include <algorithm>

namespace brn {

struct FrameClock {
    // So that a stall does not throw the world forward.
    static constexpr double longest_step_seconds = 0.1;

    double now = 0;  // seconds, as eng::now_seconds counts them
    float frame_dt = 0;
    float fps = 0;  // smoothed
    int frame_count = 0;

    void advance(double time) {
        constexpr float first_fps = 60;
        constexpr float smoothing = 0.05f;
        constexpr float shortest_step_seconds = 0.0001f;
        frame_dt = static_cast<float>(std::clamp(time - now, 0.0, longest_step_seconds));
        now = time;
        fps = fps > 0 ? fps + (1 / std::max(frame_dt, shortest_step_seconds) - fps) * smoothing : first_fps;
        ++frame_count;
    }
};

}  // namespace brn
