// What the current OpenGL ES context can do beyond version 3.0, and whose it is.
#pragma once

#include <cstdint>
#include <string>

#include "Engine/Gfx/Gles/Api.h"

namespace eng {

struct GlesCapabilities {
    static GlesCapabilities query();

    int glsl_version = 300;      // 300, 310 or 320
    bool s3tc = false;           // block-compressed textures go to the card as they are
    bool float_linear = false;   // r32f can be filtered
    bool float_targets = false;  // float formats can be rendered to
    bool border_clamp = false;
    bool anisotropic = false;  // never on a software rasteriser
    bool software = false;     // the rasteriser runs on the processor
    int max_samples = 1;
    PFNGLTEXSTORAGE2DMULTISAMPLEPROC multisample_storage = nullptr;
    PFNGLBUFFERSTORAGEEXTPROC buffer_storage = nullptr;

    std::string renderer;
    std::string vendor;
    std::string version;
    uint32_t vendor_id = 0;
};

}  // namespace eng
