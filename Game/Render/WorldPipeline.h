// What every part of the world's drawing shares: the programs, the states and the constant buffers.
#pragma once

#include <span>

#include "Engine/Gfx/Device.h"
#include "Game/Render/TextureCache.h"
#include "Game/Render/WorldConstants.h"

namespace brn {

// The registers of Shaders/World.hlsl.
namespace world_slot {
constexpr int frame = 0, object = 1, bones = 2;
constexpr int texture = 0, lightmap = 1, sky_top = 2, shadow_map = 3;
constexpr int texture_sampler = 0, lightmap_sampler = 1, shadow_sampler = 2;
}  // namespace world_slot

// How a draw meets what is in the targets already. All but `opaque` leave the surface targets alone.
enum class Pass {
    sky,     // covers the picture, and knows no depth
    opaque,  // tests and writes depth
    faded,   // the same, but blended by its alpha
    alpha,   // blended by its alpha, behind what is nearer; writes no depth
    added,
    added_by_alpha,
};

// The alpha below which a texture's pixels are dropped in that pass.
float alpha_threshold(const TextureEntry& texture, Pass pass);

class WorldPipeline {
public:
    struct Programs {
        std::shared_ptr<eng::Program> level, sky, model, lines, sprite, sprite_alpha;
        std::shared_ptr<eng::Program> level_surfaces, model_surfaces;  // both or neither
        std::shared_ptr<eng::Program> shadow;                          // may be missing
    };

    // False, with an error logged, without the six basic programs.
    bool init(eng::Device& drawing_device);

    void set_anisotropy(int level);
    void set_pass(Pass pass) const;
    void bind_constants() const;

    void upload_frame() const;
    // For a view that is not the camera's; `frame` keeps the camera's.
    void upload_frame_seen_by(const eng::Mat4& view_proj) const;
    void upload_object(const ObjectConstants& object) const;
    void upload_bones(std::span<const eng::Mat4> bones) const;

    eng::Device* device = nullptr;  // set once init has succeeded
    Programs programs;
    std::string shadow_error;  // why there is no shadow program
    eng::Sampler* texture_sampler = nullptr;
    eng::Sampler* clamp_sampler = nullptr;
    FrameConstants frame;

private:
    bool make_programs(eng::Device& maker);

    std::shared_ptr<eng::Buffer> frame_buffer_, object_buffer_, bones_buffer_;
};

}  // namespace brn
