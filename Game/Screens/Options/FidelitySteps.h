// The Fidelity tab's steps: the looks an arrow moves through, and the render scales it offers.
#pragma once

#include <string>

#include "Engine/Platform/Window.h"

namespace brn {

struct RenderScaleStep {
    float scale;
    const char* label;
};

constexpr int render_scale_count = 8;
inline constexpr RenderScaleStep render_scale_steps[render_scale_count] = {
    {0.5f, "50%"},  {0.67f, "67%"},  {0.75f, "75%"}, {0.85f, "85%"},
    {1.0f, "100%"}, {1.25f, "125%"}, {1.5f, "150%"}, {2.0f, "200%"}};

// The step nearest to the scale. 100% wins every tie it is part of, and of two others the smaller does.
int nearest_render_scale(float scale);

// The look an arrow click moves to; from the player's own, the first or the last.
int step_fidelity_look(int look, int step);

// "The match is drawn at 3200 x 1800, then made finer."
std::string drawn_size_note(eng::PixelSize picture, float render_scale);

}  // namespace brn
