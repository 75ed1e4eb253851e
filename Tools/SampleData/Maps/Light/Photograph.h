// Pictures of a lit scene, much as the game will draw it, for the menus and the loading screen.
#pragma once

#include "Tools/SampleData/Maps/Light/Lightmap.h"
#include "Tools/SampleData/Maps/Light/SceneRays.h"

namespace sample::maps {

eng::Image photograph(const Scene& scene, const SceneRays& rays, const Lightmap& lightmap, Viewpoint viewpoint,
                      int width, int height);

}  // namespace sample::maps
