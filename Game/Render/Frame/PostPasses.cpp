// Every pass is one triangle that covers the viewport, made by the vertex shader from the vertex numbers alone.
#include "Game/Render/Frame/PostPasses.h"

#include "Engine/Core/Log.h"
#include "Game/Render/Shaders/ShaderSets.h"

namespace brn {
namespace {

using Factor = eng::BlendFactor;

constexpr int linear_sampler_slot = 0;
constexpr int point_sampler_slot = 1;
constexpr int most_samples = 8;

// The alpha factors of zero and one leave the target's alpha as it was, whatever the shader puts
// out.
constexpr eng::BlendDesc keeping_alpha(Factor source, Factor destination) {
    return {.enable = true,
            .src_color = source,
            .dst_color = destination,
            .src_alpha = Factor::zero,
            .dst_alpha = Factor::one};
}

eng::BlendDesc blend_desc(PostBlend blend) {
    switch (blend) {
        case PostBlend::added: return keeping_alpha(Factor::one, Factor::one);
        // Source times destination plus nothing: a shader output of 0.5 halves the colour already
        // there.
        case PostBlend::multiplied: return keeping_alpha(Factor::dst_color, Factor::zero);
        case PostBlend::alpha: return keeping_alpha(Factor::src_alpha, Factor::inv_src_alpha);
        default: return {};
    }
}

Float4 size_and_texel(const eng::Texture& texture) {
    const eng::Viewport size = viewport_of(texture);
    return {size.width, size.height, 1 / size.width, 1 / size.height};
}

}  // namespace

bool PostPasses::init(eng::Device& device) {
    device_ = &device;
    std::string error;
    // Only this program and the constant buffer are required here; the other groups have their own
    // calls, which can fail separately.
    if (!make(programs.copy, "ps_copy", error)) {
        eng::log_print(eng::LogLevel::error, "Frame: the output shader did not compile: %s", error.c_str());
        return false;
    }
    constant_buffer_ = device.create_buffer(eng::BufferKind::constant, nullptr, sizeof constants, true);
    return constant_buffer_ != nullptr;
}

bool PostPasses::make_finishing_programs() {
    std::string error;
    // The chain stops at the first failure, so the error text belongs to that shader and later
    // programs are not attempted.
    const bool made =
        make(programs.linearize, "ps_linearize", error) && make(programs.contact_shadow, "ps_ao", error) &&
        make(programs.contact_shadow_blur, "ps_ao_blur", error) &&
        make(programs.contact_shadow_apply, "ps_ao_apply", error) &&
        make(programs.glow_prefilter, "ps_prefilter", error) && make(programs.glow_down, "ps_down", error) &&
        make(programs.glow_up, "ps_up", error) && make(programs.final, "ps_final", error) &&
        make(programs.edge_smoothing, "ps_fxaa", error) && make(programs.shaft_mask, "ps_shaft_mask", error) &&
        make(programs.shaft_blur, "ps_shaft_blur", error);
    if (!made) {
        eng::log_print(eng::LogLevel::warn, "Frame: the finishing shaders did not compile (%s)", error.c_str());
    } else if (device_->supported_samples(eng::TextureFormat::rgba8, most_samples) > 1) {
        // Optional, and its failure does not change the result: the program stays null, and
        // make_linear_depth checks for that before reading a multisampled depth.
        make(programs.linearize_multisampled, "ps_linearize_ms", error);
    }
    return made;
}

bool PostPasses::make_light_programs() {
    std::string error;
    const bool made = make(programs.light, "ps_light", error) && make(programs.sun_glint, "ps_sun_glint", error) &&
                      make(programs.sky_body, "ps_sky_body", error) && make(programs.reflections, "ps_ssr", error) &&
                      make(programs.reflections_apply, "ps_ssr_apply", error);
    if (!made)
        eng::log_print(eng::LogLevel::warn, "Frame: Fidelity's light shaders did not compile (%s)", error.c_str());
    return made;
}

bool PostPasses::make(Program& program, const char* pixel_entry, std::string& error) const {
    // A failed compile leaves program null and the reason in error.
    program = device_->create_program(post_shaders, "vs_full", pixel_entry, {}, &error);
    return program != nullptr;
}

// Sets the state that the passes share and do not set again themselves. It must run before the
// first pass, and again after other drawing has changed any of it. No vertex buffer is needed
// because positions come from the vertex numbers, and depth is off so that the triangle neither
// fails a test nor writes.
void PostPasses::begin() const {
    device_->set_vertex_buffer(nullptr, 0);
    device_->set_constant_buffer(0, constant_buffer_.get());
    device_->set_sampler(linear_sampler_slot, device_->get_sampler({eng::Filter::linear, eng::Address::clamp}));
    device_->set_sampler(point_sampler_slot, device_->get_sampler({eng::Filter::point, eng::Address::clamp}));
    device_->set_raster(device_->get_raster({.cull = eng::Cull::none}));
    device_->set_depth(device_->get_depth({.test = false, .write = false}));
}

void PostPasses::post_pass(const Target& target, const Program& program, Inputs inputs, PostBlend blend) {
    // The target is bound first because draw_over reads its size back from the device.
    device_->set_render_target(target.get());
    draw_over(viewport_of(*target), program, inputs, blend);
}

void PostPasses::draw_over(const eng::Viewport& area, const Program& program, Inputs inputs, PostBlend blend) {
    // A colour target must be bound at slot 0 by now; its size, not the area's, is the base for
    // the constants.
    const Float4 target = size_and_texel(*device_->colour_targets[0].texture);
    constants.dst = target;
    // Only the first input's size is passed on, so the order of inputs matters; a pass without
    // inputs gets the target's own size.
    constants.src = inputs.size() > 0 ? size_and_texel(**inputs.begin()) : target;
    // The area as a share of the target: an x of 480 on a width of 1920 becomes 0.25.
    constants.rect = {area.x * target.z, area.y * target.w, area.width * target.z, area.height * target.w};
    // The whole block goes up for each draw, so callers may change a constant between passes, and
    // values they leave alone carry over.
    device_->update_buffer(constant_buffer_.get(), &constants, sizeof constants);

    int slot = 0;
    for (eng::Texture* input : inputs) {
        device_->set_texture(slot++, input);
    }
    device_->set_viewport(area);
    device_->set_blend(device_->get_blend(blend_desc(blend)));
    device_->set_program(program.get());
    device_->draw(eng::Topology::triangles, 3);
    // Unbinds the inputs, since the next pass may draw to one of them, as the shaft blur does.
    // slot stands one past the last input, so it is lowered before use.
    while (slot > 0) {
        device_->set_texture(--slot, nullptr);
    }
}

}  // namespace brn
