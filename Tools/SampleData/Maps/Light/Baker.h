// Lights a scene by casting rays: the sun and the lamps with their shadows, the sky, and one bounce.
#pragma once

#include "Tools/SampleData/Maps/Light/Lightmap.h"
#include "Tools/SampleData/Maps/Light/SceneRays.h"

namespace sample::maps {

Lightmap bake(const Scene& scene, const SceneRays& rays);

}  // namespace sample::maps
