// The other things that fly or stand about in a match.
#pragma once

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

// On its carriage, standing on y = 0 and pointing along +z. Its mouth is where the game lets the balls appear.
Mesh cannon();
Mesh cannon_ball();

// Both lie along z.
Mesh rifle_case();
Mesh shotgun_shell();

}  // namespace sample::models
