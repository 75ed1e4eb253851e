// The two families of shaders, which the build makes from the HLSL files of this folder.
#pragma once

#include "Engine/Gfx/ShaderSet.h"

namespace brn {

extern const eng::ShaderSet world_shaders;
extern const eng::ShaderSet post_shaders;

}  // namespace brn
