// What the App and the match tell the frame pipeline about a frame.
#pragma once

#include "Engine/Gfx/Device.h"
#include "Engine/Math/Vec3.h"
#include "Game/Settings/FidelitySettings.h"

namespace brn {

struct FrameSettings {
    int width = 0;  // of the picture, the render scale included
    int height = 0;
    int samples = 1;
    bool fidelity = false;
    FidelitySettings look;  // counts only with `fidelity`
    eng::Viewport output;   // where it goes on the window; a width or height of 0 is the window's
};

// A muzzle flash, a blast or a lamp.
struct FrameLight {
    eng::Vec3 position;
    float reach = 0;
    eng::Vec3 colour;
    float pool = 1;  // how much of it pools on a surface; the rest only glints
};

struct FrameSun {
    eng::Vec3 direction;  // the way its light travels, of unit length: from the sun, or from the moon on a graded night
    eng::Vec3 colour;
    eng::Vec3 toward;  // the unit vector toward the sun, or toward the moon on a graded night
    bool night = false;
};

}  // namespace brn
