// The programs of Shaders/Post.hlsl, their constants, and the drawing of one pass.
#pragma once

#include <initializer_list>

#include "Game/Render/Float4.h"
#include "Game/Render/Frame/FrameTargets.h"

namespace brn {

// The shader says what each component means.
struct PostConstants {
    Float4 dst, src, proj, bloom, contact_shadow;
    float saturation = 1, contrast = 1, vignette = 0, sharpen = 0;
    Float4 finish, shaft;
    float contact_shadow_samples = 0, shaft_step = 0, reflection_strength = 1, unused = 0;
    Float4 rect;
    Float4 camera_right, camera_up, camera_forward;
    Float4 light_position, light_colour, light_glint;
    Float4 sun_view, sun_colour, sun_up;
    Float4 body, body_colour, body_uv;
};
static_assert(sizeof(PostConstants) == 352);

enum class PostBlend { opaque, added, multiplied, alpha };

class PostPasses {
public:
    using Program = std::shared_ptr<eng::Program>;
    // For T0, T1 and T2. The constants' source size is the first one's.
    using Inputs = std::initializer_list<eng::Texture*>;

    struct Programs {
        Program copy;
        Program linearize, contact_shadow, contact_shadow_blur, contact_shadow_apply;
        Program glow_prefilter, glow_down, glow_up, final, edge_smoothing, shaft_mask, shaft_blur;
        Program linearize_multisampled;  // may be missing although the other finishing programs are there
        Program light, sun_glint, sky_body, reflections, reflections_apply;
    };

    // Each logs why it fails. The copy program comes with init.
    bool init(eng::Device& device);
    bool make_finishing_programs();
    bool make_light_programs();

    // Sets the state that all passes share, after the world's drawing.
    void begin() const;

    // Over all of a target of its own.
    void post_pass(const Target& target, const Program& program, Inputs inputs, PostBlend blend = PostBlend::opaque);
    // Over a rectangle, in pixels, of the target that is bound.
    void draw_over(const eng::Viewport& area, const Program& program, Inputs inputs, PostBlend blend);

    eng::Device& device() const { return *device_; }

    Programs programs;
    PostConstants constants;

private:
    bool make(Program& program, const char* pixel_entry, std::string& error) const;

    eng::Device* device_ = nullptr;
    std::shared_ptr<eng::Buffer> constant_buffer_;
};

}  // namespace brn
