// Recording the set calls. A slot that does not exist is ignored.
#include "Engine/Gfx/Bindings.h"

#include <atomic>

namespace eng {

uint32_t next_object_id() {
    // Atomic, so that objects made on different threads at the same time get different numbers.
    static std::atomic<uint32_t> next{1};
    return next++;
}

void RecordingDevice::set_constant_buffer(int slot, Buffer* buffer) {
    if (slot < 0 || slot >= slots_.constant_buffers) return;
    rebind(bound_.bound_constant_buffers[slot], buffer);
}

void RecordingDevice::set_texture(int slot, Texture* texture) {
    // This is the only check before the array is indexed, so slots_.textures must not exceed
    // texture_slots.
    if (slot < 0 || slot >= slots_.textures) return;
    rebind(bound_.bound_textures[slot], is_current_target(texture) ? nullptr : texture);
}

void RecordingDevice::set_sampler(int slot, Sampler* sampler) {
    if (slot < 0 || slot >= slots_.samplers) return;
    // A plain pointer, unlike buffers and textures: the binding does not keep the sampler alive.
    bound_.bound_samplers[slot] = sampler;
}

void RecordingDevice::set_vertex_buffer(Buffer* buffer, int stride) {
    rebind(bound_.bound_vertex_buffer, buffer);
    bound_.vertex_stride = stride;
}

void RecordingDevice::record_targets(std::span<const RenderTarget> colour, const RenderTarget& depth) {
    // The targets are stored first, so that the loop tests against the new ones. A slot emptied
    // here is not filled again when the targets change.
    store_targets(colour, depth);
    for (auto& texture : bound_.bound_textures) {
        if (is_current_target(texture.get())) texture.reset();
    }
}

}  // namespace eng
