// How soldiers move. Lengths are centimetres, times seconds.
#pragma once

namespace brn {

struct MoveParams {
    float radius = 18;  // half the width of his box
    float stand_height = 178;
    float crouch_height = 141;
    float tuck_height = 118;  // crouched in the air, with the legs drawn up
    float stand_eye = 164;
    float crouch_eye = 127;
    float step_height = 45;  // the highest step that is walked up

    float run_speed = 708;
    float back_factor = 0.82f;
    float walk_factor = 0.55f;
    float crouch_factor = 0.45f;
    float ground_accel = 14;   // top speeds a second
    float air_control = 1600;  // how fast he turns and changes speed in the air
    float friction = 5.2f;
    float stop_speed = 200;  // slower than this, friction brakes as if he were this fast

    float gravity = 2000;
    float jump_speed = 688;
    float max_fall_speed = 4000;
    float crouch_time = 0.15f;
    float min_ground_normal_y = 0.68f;  // anything steeper is not stood on

    float ladder_speed = 300;
    float ladder_reach_ground = 4;  // how far from his box a ladder is caught
    float ladder_reach_air = 14;
    float ladder_reach_below = 48;
    float ladder_jump_speed = 220;
    float ladder_delay = 0.35f;  // after jumping off a ladder, before one is caught again
};

}  // namespace brn
