// Fidelity's last passes, over the whole picture: glow, light shafts, tone curve and grade, edge smoothing.
#pragma once

#include "Game/Render/Camera.h"
#include "Game/Render/Frame/FrameInputs.h"
#include "Game/Render/Frame/PostPasses.h"

namespace brn {

// Where the shafts of light come from.
struct SunPoint {
    static SunPoint seen_by(const Camera& camera, const FrameSun& sun);

    float u = 0;
    float v = 0;
    float visibility = 0;  // fades to 0 as the view turns away
};

// Reads the resolved picture, and returns the target that holds the finished one.
const Target& finish_picture(PostPasses& passes, const FrameTargets& targets, const FidelitySettings& look,
                             const SunPoint& sun);

}  // namespace brn
