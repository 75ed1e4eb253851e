// Making the world's programs, and the states of each pass.
#include "Game/Render/WorldPipeline.h"

#include <algorithm>

#include "Data/Models/Model.h"
#include "Engine/Core/Log.h"
#include "Game/Render/LevelDraw.h"
#include "Game/Render/Shaders/ShaderSets.h"
#include "Game/Render/SkyBox.h"
#include "Game/Render/Sprites.h"

namespace brn {
namespace {

using enum eng::VertexSemantic;
using enum eng::VertexFormat;
using Factor = eng::BlendFactor;

constexpr int default_anisotropy = 8;
constexpr float cut_out_threshold = 0.5f;
constexpr float invisible_threshold = 0.01f;

// The closing 1 makes the lightmap coordinates the second texcoord set, beside the picture's set
// 0.
constexpr eng::VertexElement level_layout[] = {{position, float3, offsetof(LevelVertex, position)},
                                               {normal, float3, offsetof(LevelVertex, normal)},
                                               {texcoord, float2, offsetof(LevelVertex, u)},
                                               {texcoord, float2, offsetof(LevelVertex, lu), 1}};
constexpr eng::VertexElement model_layout[] = {{position, float3, offsetof(qv::Vertex, position)},
                                               {normal, float3, offsetof(qv::Vertex, normal)},
                                               {texcoord, float2, offsetof(qv::Vertex, u)},
                                               {blend_indices, uint8x4, offsetof(qv::Vertex, bones)},
                                               {blend_weight, unorm8x4, offsetof(qv::Vertex, weights)}};
constexpr eng::VertexElement sky_layout[] = {{position, float3, offsetof(SkyVertex, position)},
                                             {texcoord, float2, offsetof(SkyVertex, u)}};
constexpr eng::VertexElement line_layout[] = {{position, float3, offsetof(LineVertex, position)},
                                              {color, unorm8x4, offsetof(LineVertex, colour)}};
constexpr eng::VertexElement sprite_layout[] = {{position, float3, offsetof(SpriteVertex, position)},
                                                {texcoord, float2, offsetof(SpriteVertex, u)},
                                                {color, unorm8x4, offsetof(SpriteVertex, colour)}};

// The destination factor serves colour and alpha alike; only the source's alpha factor is chosen
// apart. With one and inv_src_alpha, alpha 0.5 over 0.5 gives 0.5 + 0.25 = 0.75. With zero and
// one, the target's alpha stays as it was.
constexpr eng::BlendDesc picture_blend(Factor source, Factor destination, Factor source_alpha) {
    return {.enable = true,
            .src_color = source,
            .dst_color = destination,
            .src_alpha = source_alpha,
            .dst_alpha = destination,
            .write_mask = eng::write_first_target};
}

eng::BlendDesc blend_of(Pass pass) {
    switch (pass) {
        // Replaces the picture without blending, but is still held to the first target; opaque,
        // the default case, keeps the description's own mask.
        case Pass::sky: return {.write_mask = eng::write_first_target};
        case Pass::faded:
        case Pass::alpha: return picture_blend(Factor::src_alpha, Factor::inv_src_alpha, Factor::one);
        case Pass::added: return picture_blend(Factor::one, Factor::one, Factor::zero);
        case Pass::added_by_alpha: return picture_blend(Factor::src_alpha, Factor::one, Factor::zero);
        default: return {};
    }
}

}  // namespace

float alpha_threshold(const TextureEntry& texture, Pass pass) {
    // Tested first, so that even a cut-out texture keeps its faint pixels when they are added as
    // light.
    if (pass == Pass::added_by_alpha) return no_alpha_test;
    if (texture.alpha_test) return cut_out_threshold;
    // In the alpha pass, pixels under 0.01 would change next to nothing, so they are dropped.
    return pass == Pass::alpha ? invisible_threshold : no_alpha_test;
}

// Makes the programs first, so a failure returns before any buffer exists and leaves `device`
// null.
bool WorldPipeline::init(eng::Device& drawing_device) {
    if (!make_programs(drawing_device)) return false;
    const auto make_constants = [&](size_t bytes) {
        return drawing_device.create_buffer(eng::BufferKind::constant, nullptr, bytes, true);
    };
    // The buffers start without contents: the upload methods have to fill them before a draw reads
    // them.
    frame_buffer_ = make_constants(sizeof(FrameConstants));
    object_buffer_ = make_constants(sizeof(ObjectConstants));
    bones_buffer_ = make_constants(sizeof(BoneConstants));
    // Must precede the samplers, because set_anisotropy works through this member.
    device = &drawing_device;
    clamp_sampler = device->get_sampler({.address = eng::Address::clamp});
    set_anisotropy(default_anisotropy);
    return true;
}

bool WorldPipeline::make_programs(eng::Device& maker) {
    std::string error;
    const auto make = [&](std::shared_ptr<eng::Program>& program, const char* vertex_entry, const char* pixel_entry,
                          std::span<const eng::VertexElement> layout) {
        program = maker.get_program(world_shaders, vertex_entry, pixel_entry, layout, &error);
        return program != nullptr;
    };

    // The chain stops at the first program that fails, so `error` still holds that program's
    // message when it is logged.
    const bool has_basics = make(programs.level, "vs_level", "ps_level", level_layout) &&
                            make(programs.sky, "vs_sky", "ps_sky", sky_layout) &&
                            make(programs.model, "vs_model", "ps_model", model_layout) &&
                            make(programs.lines, "vs_lines", "ps_lines", line_layout) &&
                            make(programs.sprite, "vs_sprite", "ps_sprite", sprite_layout) &&
                            make(programs.sprite_alpha, "vs_sprite", "ps_sprite_alpha", sprite_layout);
    if (!has_basics) {
        eng::log_print(eng::LogLevel::error, "World shaders: %s", error.c_str());
        return false;
    }
    // These two are optional, so their failure is only a warning.
    if (!make(programs.level_surfaces, "vs_level", "ps_level_g", level_layout) ||
        !make(programs.model_surfaces, "vs_model", "ps_model_g", model_layout)) {
        eng::log_print(eng::LogLevel::warn, "World shaders: Fidelity's surface targets will not be written (%s)",
                       error.c_str());
        // Resetting one is enough to leave neither: if the level's program failed, the model's was
        // never tried, and if the model's failed, it is null already.
        programs.level_surfaces.reset();
    }
    // Shares the model layout, so the shadow pass can draw from the same vertex buffers. The
    // message is kept for SunShadows::init to log.
    if (!make(programs.shadow, "vs_shadow", "ps_shadow", model_layout)) shadow_error = error;
    return true;
}

// Needs `device`. Levels outside the range are clamped: 0 becomes 1, which selects plain linear
// filtering, while 2 and above are anisotropic.
void WorldPipeline::set_anisotropy(int level) {
    level = std::clamp(level, 1, eng::anisotropy_limit);
    texture_sampler = device->get_sampler({.filter = level < 2 ? eng::Filter::linear : eng::Filter::anisotropic,
                                           .max_anisotropy = static_cast<uint8_t>(level)});
}

// Nothing is culled: the maps and models have faces that are meant to be seen from both sides.
void WorldPipeline::set_pass(Pass pass) const {
    device->set_blend(device->get_blend(blend_of(pass)));
    // The sky neither tests nor writes. The alpha and added passes test only, so they are hidden
    // behind solid things but do not hide one another.
    device->set_depth(
        device->get_depth({.test = pass != Pass::sky, .write = pass == Pass::opaque || pass == Pass::faded}));
    device->set_raster(device->get_raster({.cull = eng::Cull::none}));
}

// The uploads replace the contents of these same buffers, so one binding serves for the whole
// scene, however often they are filled.
void WorldPipeline::bind_constants() const {
    device->set_constant_buffer(world_slot::frame, frame_buffer_.get());
    device->set_constant_buffer(world_slot::object, object_buffer_.get());
    device->set_constant_buffer(world_slot::bones, bones_buffer_.get());
}

void WorldPipeline::upload_frame() const {
    upload_frame_seen_by(frame.view_proj);
}

// The view stays in force until the next upload, so a caller that is done with it calls
// upload_frame to return to the camera. The rest of `frame` goes up too, including changes made
// since the last upload.
void WorldPipeline::upload_frame_seen_by(const eng::Mat4& view_proj) const {
    FrameConstants uploaded = frame;
    uploaded.view_proj = view_proj;
    device->update_buffer(frame_buffer_.get(), &uploaded, sizeof uploaded);
}

void WorldPipeline::upload_object(const ObjectConstants& object) const {
    device->update_buffer(object_buffer_.get(), &object, sizeof object);
}

// Fills the whole buffer each time: a model with 40 bones is followed by 88 identities, so none of
// the previous model's bones remain.
void WorldPipeline::upload_bones(std::span<const eng::Mat4> bones) const {
    BoneConstants uploaded;  // the identity where the model has no bone
    std::ranges::copy(bones.first(std::min(bones.size(), max_bones)), uploaded.begin());
    device->update_buffer(bones_buffer_.get(), uploaded.data(), sizeof uploaded);
}

}  // namespace brn
