// The player's own hands, in fingerless gloves. Fingers have no bones: a hand is modelled closed around what it holds.
#pragma once

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

enum class Thumb { closed, beside, ahead };

// What is held stands along y through the origin; the wrist lies behind it and the fingers close in front.
struct Grasp {
    float half_width = 1.5f;
    float half_depth = 2.2f;
    Thumb thumb = Thumb::closed;
    bool on_trigger = false;
    float slant = 0;  // how far the fingers run up along the thing, for each centimetre forward
};

// Mirror these for the left side.
Mesh right_hand(const Grasp& grasp);
Vec3 right_wrist(const Grasp& grasp);

// From the wrist, at the origin, back along -z until well out of view.
Mesh forearm();
Mesh wrist_watch();

}  // namespace sample::models
