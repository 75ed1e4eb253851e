// What the GL context is known to hold, so that a draw makes only the calls that change something.
// Objects are remembered by their ids: GL gives the name of a deleted one to the next.
#pragma once

#include <optional>
#include <tuple>

#include "Engine/Gfx/Bindings.h"
#include "Engine/Gfx/Gles/Api.h"

namespace eng {

class ProgramGL;
class TextureGL;
class UniformRing;

class AppliedState {
public:
    AppliedState();
    AppliedState(const AppliedState&) = delete;
    AppliedState& operator=(const AppliedState&) = delete;
    ~AppliedState();

    // Everything but the targets and the index buffer. There must be a program.
    void apply(const Bindings& bound, UniformRing& ring, bool offscreen);
    void bind_index_buffer(const Buffer& buffer);

    void use_program(const ProgramGL& program);
    void bind_texture(size_t unit, const TextureGL* texture);
    // A clear obeys the depth mask.
    void open_depth_mask();
    // After foreign code has used the context.
    void forget();

private:
    static constexpr size_t texture_units = 32;

    struct TextureUnit {
        std::optional<uint32_t> texture_id;
        GLenum target = GL_TEXTURE_2D;
        std::optional<GLuint> sampler;
    };

    // An empty value is not known.
    struct Known {
        std::optional<uint32_t> program_id;
        std::optional<BlendDesc> blend;
        std::optional<std::pair<RasterDesc, bool>> raster;  // and whether it was off screen
        std::optional<DepthDesc> depth;
        std::array<std::optional<std::pair<uint32_t, size_t>>, recorded_slots> constants;  // id and offset
        std::array<TextureUnit, texture_units> units;
        std::optional<std::tuple<uint32_t, int, uint32_t>> attributes;  // of this buffer, stride and program
        std::optional<uint32_t> index_buffer_id;
    };

    void apply_blend(const BlendDesc& blend);
    void apply_raster(const RasterDesc& raster, bool offscreen);
    void apply_depth(const DepthDesc& depth);
    void apply_constants(const Bindings& bound, UniformRing& ring);
    void apply_textures(const Bindings& bound, const ProgramGL& program);
    void apply_attributes(const Bindings& bound, const ProgramGL& program);

    GLuint vertex_array_ = 0;
    uint32_t enabled_attributes_ = 0;  // a bit a location; part of the vertex array, which nobody else binds
    Known known_;
};

}  // namespace eng
