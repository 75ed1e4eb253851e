// What one movement step reads and writes.
#pragma once

#include <cstdint>

#include "Data/Movement/MoveBits.h"
#include "Engine/Math/Vec3.h"

namespace brn {

// Kept by the caller from step to step.
struct MoveState {
    eng::Vec3 position;  // the feet
    eng::Vec3 velocity;
    bool on_ground = false;
    bool crouched = false;
    bool jump_held = false;
    bool on_ladder = false;
    bool tucked = false;      // only ever together with `crouched`
    float crouch_amount = 0;  // 0 to 1; these two follow the stance and place the eye
    float tuck_amount = 0;
    float ladder_timer = 0;   // seconds until a ladder can be caught again
    eng::Vec3 ladder_normal;  // of the ladder last held
};

struct MoveInput {
    float yaw = 0;
    float pitch = 0;
    float forward = 0;     // -1 to 1
    float right = 0;       // -1 to 1
    uint16_t buttons = 0;  // MoveButtons; other bits are ignored
};

struct MoveResult {
    bool jumped = false;
    bool landed = false;
    float landing_speed = 0;  // downwards
    bool grabbed_ladder = false;
    bool climbed = false;  // he moved up or down a ladder
};

}  // namespace brn
