// Turns what spirv-cross writes into what the OpenGL ES device expects.
#pragma once

#include "Tools/shaders_gen/HlslOutline.h"

namespace shaders {

std::string mend_glsl(std::string glsl, const EntryPoint& entry, const HlslOutline& outline);

}  // namespace shaders
