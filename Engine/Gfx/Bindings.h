// For the back ends that apply the bindings at the draw and not at the call: OpenGL ES and Direct3D 12.
#pragma once

#include <optional>

#include "Engine/Gfx/Device.h"

namespace eng {

// As many slots of each kind as the back end that takes most has: OpenGL ES, with 16 of each.
constexpr int recorded_slots = 16;

// How many slots of each kind a back end takes; set calls for the others are ignored.
struct SlotCounts {
    int textures = texture_slots;
    int samplers = sampler_slots;
    int constant_buffers = constant_buffer_slots;
};

// Everything that the set calls have named since the last draw or before it.
struct Bindings {
    std::shared_ptr<Program> bound_program;
    const BlendState* bound_blend = nullptr;
    const RasterState* bound_raster = nullptr;
    const DepthState* bound_depth = nullptr;
    std::array<std::shared_ptr<Buffer>, recorded_slots> bound_constant_buffers;
    std::array<std::shared_ptr<Texture>, texture_slots> bound_textures;
    std::array<const Sampler*, recorded_slots> bound_samplers{};
    std::shared_ptr<Buffer> bound_vertex_buffer;
    int vertex_stride = 0;
    std::shared_ptr<Buffer> bound_index_buffer;
};

// Keeps a resource alive in a binding. False when it was bound there already.
template <class Resource>
bool rebind(std::shared_ptr<Resource>& binding, Resource* resource) {
    if (binding.get() == resource) return false;
    binding = resource ? resource->shared_from_this() : nullptr;
    return true;
}

// Notes what the API is about to be told. False when it is known to hold that already.
template <class Value>
bool changes(std::optional<Value>& known, const Value& wanted) {
    if (known == wanted) return false;
    known = wanted;
    return true;
}

// Never 0 and never given twice, unlike addresses and GL names: a cache keyed by it cannot take a new object for a
// freed one.
uint32_t next_object_id();

class RecordingDevice : public Device {
public:
    explicit RecordingDevice(SlotCounts slots) : slots_(slots) {}

    void set_program(Program* program) final { rebind(bound_.bound_program, program); }
    void set_blend(BlendState* state) final { bound_.bound_blend = state; }
    void set_raster(RasterState* state) final { bound_.bound_raster = state; }
    void set_depth(DepthState* state) final { bound_.bound_depth = state; }
    void set_constant_buffer(int slot, Buffer* buffer) final;
    void set_texture(int slot, Texture* texture) final;
    void set_sampler(int slot, Sampler* sampler) final;
    void set_vertex_buffer(Buffer* buffer, int stride) final;
    void set_index_buffer(Buffer* buffer) final { rebind(bound_.bound_index_buffer, buffer); }

protected:
    // Stores the targets, and takes them out of the texture slots.
    void record_targets(std::span<const RenderTarget> colour, const RenderTarget& depth);

    Bindings bound_;

private:
    SlotCounts slots_;
};

}  // namespace eng
