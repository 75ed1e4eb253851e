// Finding a table for the bound set, or writing the next free one.
#include "Engine/Gfx/D3D12/DescriptorTables.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Gfx/D3D12/States12.h"
#include "Engine/Gfx/D3D12/Texture12.h"
#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {
namespace {

// Linear and clamped, with a transparent black border and no comparison.
D3D12_SAMPLER_DESC empty_slot_sampler() {
    auto record = translate_sampler<D3D12_SAMPLER_DESC>({Filter::linear, Address::clamp});
    record.ComparisonFunc = {};
    std::ranges::fill(record.BorderColor, 0.0f);
    return record;
}

}  // namespace

// Empty slots read one transparent black texel. A view of no resource would read the same where the driver
// supports it; some, such as the one that runs Direct3D 12 under Wine here, crash when a shader samples it.
bool DescriptorTables::init() {
    constexpr uint8_t nothing[4] = {};
    const SubresourceData data[] = {{nothing, sizeof nothing}};
    empty_texture_ = Texture12::create(stream_, {}, data);
    if (!empty_texture_ || !empty_texture_->shader_view) return false;
    stream_.transition(*empty_texture_, sampled_state);
    stream_.flush_barriers();
    null_srv_slot = *empty_texture_->shader_view;
    return true;
}

// The samplers first: starting them over voids the texture tables, but not the other way round.
DescriptorTables::Tables DescriptorTables::find(const Bindings& bound) {
    const GpuDescriptor samplers = sampler_table(bound);
    return {texture_table(bound), samplers};
}

GpuDescriptor DescriptorTables::texture_table(const Bindings& bound) {
    if (std::exchange(frame_serial_, stream_.frame_serial()) != stream_.frame_serial()) texture_table_map.clear();

    std::array<uint32_t, texture_slots> ids{};
    std::array<CpuDescriptor, texture_slots> views;
    for (size_t slot = 0; slot < texture_slots; ++slot) {
        const auto* texture = static_cast<const Texture12*>(bound.bound_textures[slot].get());
        ids[slot] = texture ? texture->id : 0;
        views[slot] = texture ? texture->shader_view.value_or(null_srv_slot) : null_srv_slot;
    }
    if (const auto known = texture_table_map.find(ids); known != texture_table_map.end()) return known->second;

    const auto texture_tables_used = static_cast<uint32_t>(texture_table_map.size()) * texture_slots;
    if (texture_tables_used + texture_slots > table_descriptors_per_frame) {
        log_print(LogLevel::warn, "D3D12: a frame used every texture table; waiting for the card to start over");
        stream_.submit_and_wait();
        return stream_.lost() ? GpuDescriptor{} : texture_table(bound);
    }
    const Core& core = *stream_.core();
    const uint32_t first = ui_image_slots + stream_.frame_index() * table_descriptors_per_frame + texture_tables_used;
    const CpuDescriptor table = core.shader_heap.cpu(first);
    const UINT table_size = texture_slots;
    core.device->CopyDescriptors(1, &table, &table_size, texture_slots, views.data(), nullptr,
                                 D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV);
    return texture_table_map[ids] = core.shader_heap.gpu(first);
}

GpuDescriptor DescriptorTables::sampler_table(const Bindings& bound) {
    if (const auto known = sampler_table_map.find(bound.bound_samplers); known != sampler_table_map.end())
        return known->second;

    if ((sampler_table_map.size() + 1) * sampler_slots > sampler_descriptors) {
        stream_.submit_and_wait();
        sampler_table_map.clear();
    }
    const Core& core = *stream_.core();
    const auto sampler_table_next = static_cast<uint32_t>(sampler_table_map.size()) * sampler_slots;
    for (uint32_t slot = 0; slot < sampler_slots; ++slot) {
        const auto* sampler = static_cast<const Sampler12*>(bound.bound_samplers[slot]);
        const D3D12_SAMPLER_DESC record = sampler ? sampler->record : empty_slot_sampler();
        core.device->CreateSampler(&record, core.sampler_heap.cpu(sampler_table_next + slot));
    }
    return sampler_table_map[bound.bound_samplers] = core.sampler_heap.gpu(sampler_table_next);
}

}  // namespace eng
