// Everything that lives exactly as long as the GL context. The device owns it and resources watch it through a weak
// pointer, so one that outlives the context makes no GL call.
#pragma once

#include "Engine/Gfx/Gles/AppliedState.h"
#include "Engine/Gfx/Gles/Capabilities.h"
#include "Engine/Gfx/Gles/Framebuffers.h"
#include "Engine/Gfx/Gles/ProgramGL.h"
#include "Engine/Gfx/Gles/UniformRing.h"

namespace eng {

struct GlesContext {
    explicit GlesContext(const GlesCapabilities& found) : capabilities(found), ring(found) {}

    const GlesCapabilities capabilities;
    UniformRing ring;
    Framebuffers framebuffers;
    ShaderCacheGL shaders;
    AppliedState applied;
};

}  // namespace eng
