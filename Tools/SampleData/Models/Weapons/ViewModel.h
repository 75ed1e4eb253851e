// A weapon in the player's hands: the bones, the two meshes and the clips of its first-person files.
// The eye is at the origin, looking along +z.
#pragma once

#include "Tools/SampleData/Models/Rig.h"
#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

namespace sample::models {

struct ViewModel {
    Rig rig;
    int moving_bones = 0;  // the first so many; the others are markers
    Mesh weapon;
    Mesh hands;
    std::vector<Motion> clips;
};

ViewModel view_model_of(const WeaponShape& shape);

}  // namespace sample::models
