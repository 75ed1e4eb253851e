// Turning the recorded bindings into GL calls.
#include "Engine/Gfx/Gles/AppliedState.h"

#include <algorithm>

#include "Engine/Gfx/Gles/BufferGL.h"
#include "Engine/Gfx/Gles/ProgramGL.h"
#include "Engine/Gfx/Gles/TextureGL.h"

namespace eng {
namespace {

// Sends GL the parts of a Bindings record that differ from what known_ says the context holds.
// apply() makes the program current, then takes blend, raster, depth, constants, textures and
// attributes in turn, each checked against its own entry in known_. Code that changes the same GL
// state by another road must call forget() afterwards, or open_depth_mask() for the depth mask;
// otherwise a later draw would skip a call it needs.
constexpr GLuint attribute_locations = 16;

// No state object bound means the defaults of its Desc, so a null pointer is a valid binding.
template <class Desc>
Desc desc_or_default(const StateObject<Desc>* state) {
    return state ? state->desc : Desc{};
}

// A bindings string may name any slot.
template <class Slots>
const typename Slots::value_type& in_slot(const Slots& slots, int slot) {
    // Static, because the function returns a reference: slot -1, or 16 of 16, yields this empty
    // value.
    static const typename Slots::value_type none{};
    return slot >= 0 && slot < std::ssize(slots) ? slots[static_cast<size_t>(slot)] : none;
}

GLenum gl_factor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::zero: return GL_ZERO;
        case BlendFactor::src_color: return GL_SRC_COLOR;
        case BlendFactor::src_alpha: return GL_SRC_ALPHA;
        case BlendFactor::inv_src_alpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::dst_color: return GL_DST_COLOR;
        default: return GL_ONE;
    }
}

GLenum gl_equation(BlendOp op) {
    return op == BlendOp::reverse_subtract ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD;
}

// The offset is in bytes from the start of the buffer bound to GL_ARRAY_BUFFER at the time of the
// call. unorm8x4 is normalised, so a byte of 255 reaches the shader as 1.0; uint8x4 takes the
// integer call, so 255 stays 255. Formats without a case are read as three floats.
void point_attribute(const ProgramGL::Attribute& attribute, GLsizei stride) {
    const GLuint location = attribute.location;
    const auto* offset = reinterpret_cast<const void*>(uintptr_t{attribute.offset});
    switch (attribute.format) {
        case VertexFormat::float2: return glVertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, stride, offset);
        case VertexFormat::float4: return glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, offset);
        case VertexFormat::unorm8x4:
            return glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset);
        case VertexFormat::uint8x4: return glVertexAttribIPointer(location, 4, GL_UNSIGNED_BYTE, stride, offset);
        default: return glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride, offset);
    }
}

}  // namespace

// Needs a current context. Index 0xFFFFFFFF now restarts a strip in 32-bit indexed draws.
// Alignment 1 lets rows follow each other without padding: at GL's default of 4, a row of 3 bytes
// would be taken to fill 4.
AppliedState::AppliedState() {
    glGenVertexArrays(1, &vertex_array_);
    glBindVertexArray(vertex_array_);
    glEnable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

AppliedState::~AppliedState() {
    glDeleteVertexArrays(1, &vertex_array_);
}

void AppliedState::apply(const Bindings& bound, UniformRing& ring, bool offscreen) {
    const auto& program = static_cast<const ProgramGL&>(*bound.bound_program);
    use_program(program);
    apply_blend(desc_or_default(bound.bound_blend));
    apply_raster(desc_or_default(bound.bound_raster), offscreen);
    apply_depth(desc_or_default(bound.bound_depth));
    apply_constants(bound, ring);
    apply_textures(bound, program);
    apply_attributes(bound, program);
}

void AppliedState::bind_index_buffer(const Buffer& buffer) {
    const auto& indices = static_cast<const BufferGL&>(buffer);
    // GL keeps the index buffer binding inside the vertex array, so this entry holds only while
    // vertex_array_ is bound.
    if (changes(known_.index_buffer_id, indices.id)) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.name());
}

void AppliedState::use_program(const ProgramGL& program) {
    if (changes(known_.program_id, program.id)) glUseProgram(program.name);
}

void AppliedState::bind_texture(size_t unit, const TextureGL* texture) {
    TextureUnit& known = known_.units[unit];
    if (!changes(known.texture_id, texture ? texture->id : 0u)) return;
    const GLenum target = texture ? texture->target() : GL_TEXTURE_2D;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // A unit has a separate binding for each target, so a change of target must empty the old one,
    // or two textures would stay bound to the unit.
    if (known.target != target) glBindTexture(known.target, 0);
    glBindTexture(target, texture ? texture->name() : 0);
    known.target = target;
}

void AppliedState::open_depth_mask() {
    glDepthMask(GL_TRUE);
    // The mask no longer matches the recorded DepthDesc; emptying the entry makes the next draw
    // send its depth state again.
    known_.depth.reset();
}

// Empties every record, so the next apply() sends everything. enabled_attributes_ is kept, since
// those switches live in the vertex array that is bound again here.
void AppliedState::forget() {
    known_ = {};
    glBindVertexArray(vertex_array_);
}

void AppliedState::apply_blend(const BlendDesc& blend) {
    if (!changes(known_.blend, blend)) return;
    set_enabled(GL_BLEND, blend.enable);
    set_enabled(GL_SAMPLE_ALPHA_TO_COVERAGE, blend.alpha_to_coverage);
    // The factors may stay stale while blending is off: a later desc that turns it on differs from
    // this one and is sent whole.
    if (!blend.enable) return;
    glBlendFuncSeparate(gl_factor(blend.src_color), gl_factor(blend.dst_color), gl_factor(blend.src_alpha),
                        gl_factor(blend.dst_alpha));
    glBlendEquationSeparate(gl_equation(blend.color_op), gl_equation(blend.alpha_op));
}

void AppliedState::apply_raster(const RasterDesc& raster, bool offscreen) {
    // The same desc gives another winding off screen, so the flag is part of the key.
    if (!changes(known_.raster, {raster, offscreen})) return;
    set_enabled(GL_CULL_FACE, raster.cull != Cull::none);
    glCullFace(raster.cull == Cull::front ? GL_FRONT : GL_BACK);
    glFrontFace(offscreen ? GL_CCW : GL_CW);  // textures are drawn upside down
    set_enabled(GL_POLYGON_OFFSET_FILL, raster.slope_scaled_depth_bias != 0);
    glPolygonOffset(raster.slope_scaled_depth_bias, 0);
}

void AppliedState::apply_depth(const DepthDesc& depth) {
    if (!changes(known_.depth, depth)) return;
    // GL writes no depth while the depth test is off. A desc with write but no test therefore
    // enables the test and lets GL_ALWAYS pass every fragment.
    set_enabled(GL_DEPTH_TEST, depth.test || depth.write);
    glDepthFunc(depth.test ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(depth.write);
}

void AppliedState::apply_constants(const Bindings& bound, UniformRing& ring) {
    // ring_offset() may write to the ring and so move it on. If slot 0 was placed in generation 4
    // and slot 3 starts generation 5, the second pass copies slot 0 again and finds slot 3 in
    // place.
    const uint64_t generation = ring.generation();
    for (GLuint slot = 0; slot < recorded_slots; ++slot) {
        auto* buffer = static_cast<BufferGL*>(bound.bound_constant_buffers[slot].get());
        const bool streamed = buffer && buffer->streamed();
        const size_t offset = streamed ? buffer->ring_offset(ring) : 0;
        // The offset is part of the key because a streamed buffer keeps its id while its contents
        // move within the ring.
        if (!changes(known_.constants[slot], {buffer ? buffer->id : 0u, offset})) continue;
        if (streamed) {
            glBindBufferRange(GL_UNIFORM_BUFFER, slot, ring.name(), static_cast<GLintptr>(offset),
                              static_cast<GLsizeiptr>(buffer->size));
        } else {
            glBindBufferBase(GL_UNIFORM_BUFFER, slot, buffer ? buffer->name() : 0);
        }
    }
    // The ring moved on half-way: the earlier slots lie in a third whose fence does not cover this draw.
    if (ring.generation() != generation) apply_constants(bound, ring);
}

void AppliedState::apply_textures(const Bindings& bound, const ProgramGL& program) {
    for (size_t unit = 0; unit < std::min(program.sampler_bindings.size(), texture_units); ++unit) {
        // The unit is the position in the program's list, not the slot: if entry 2 names texture
        // slot 5, slot 5 goes to unit 2.
        const SamplerBinding& binding = program.sampler_bindings[unit];
        const auto* texture = static_cast<const TextureGL*>(in_slot(bound.bound_textures, binding.texture_slot).get());
        const auto* sampler = static_cast<const SamplerGL*>(in_slot(bound.bound_samplers, binding.sampler_slot));
        bind_texture(unit, texture);
        // The name depends on the texture too, so it is checked even when the sampler object is
        // the same. Name 0 leaves filtering to the texture's own parameters.
        const GLuint sampler_name = sampler ? sampler->name_for(texture) : 0;
        if (changes(known_.units[unit].sampler, sampler_name)) glBindSampler(static_cast<GLuint>(unit), sampler_name);
    }
}

void AppliedState::apply_attributes(const Bindings& bound, const ProgramGL& program) {
    const auto* buffer = static_cast<const BufferGL*>(bound.bound_vertex_buffer.get());
    // GL stores the buffer with each attribute pointer, and the locations come from the program,
    // so a change of buffer, stride or program means pointing all of them again.
    if (!changes(known_.attributes, {buffer ? buffer->id : 0u, bound.vertex_stride, program.id})) return;

    // Without a vertex buffer this stays 0 and the loop below turns every array off.
    uint32_t wanted = 0;
    if (buffer) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer->name());
        for (const ProgramGL::Attribute& attribute : program.attributes) {
            wanted |= 1u << attribute.location;
            point_attribute(attribute, bound.vertex_stride);
        }
    }
    for (GLuint location = 0; location < attribute_locations; ++location) {
        const uint32_t bit = 1u << location;
        // With 0b0111 enabled and 0b0101 wanted, only location 1 differs and gets a call.
        if ((wanted & bit) == (enabled_attributes_ & bit)) continue;
        (wanted & bit ? glEnableVertexAttribArray : glDisableVertexAttribArray)(location);
    }
    enabled_attributes_ = wanted;
}

}  // namespace eng
