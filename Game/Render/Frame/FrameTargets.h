// The textures that a frame is drawn through. Each group is made when it is first needed.
#pragma once

#include "Engine/Gfx/Device.h"

namespace brn {

using Target = std::shared_ptr<eng::Texture>;

struct FinishingTargets {
    Target finished, smoothed;
    Target linear_depth;
    Target contact_shadow, contact_shadow_blurred;  // half size
    std::array<Target, 5> glow;                     // from half size down
    Target shafts, shafts_scratch;                  // half size
};

// What the world's shaders tell the lights and the reflections. The resolved ones are the same textures when the
// picture has one sample.
struct SurfaceTargets {
    Target surface, albedo;
    Target surface_resolved, albedo_resolved;
    Target picture_copy;  // what is reflected: the picture cannot be read while it is drawn to
    Target reflections;   // half size
};

struct FrameTargets {
    // Each is false when the card refuses a texture. A new picture drops the other two groups. A refused picture
    // leaves `picture` empty, and is logged only with `log_refusal`.
    bool make_picture_targets(eng::Device& device, int picture_width, int picture_height, int samples_asked,
                              bool log_refusal = true);
    bool make_fidelity_targets(eng::Device& device);
    bool make_surface_targets(eng::Device& device);

    bool multisampled() const { return samples > 1; }
    void bind_picture(eng::Device& device) const;

    int width = 0;
    int height = 0;
    int samples = 1;
    Target picture, depth;
    Target resolved;  // the picture itself when it has one sample
    FinishingTargets finishing;
    SurfaceTargets surfaces;
};

}  // namespace brn
