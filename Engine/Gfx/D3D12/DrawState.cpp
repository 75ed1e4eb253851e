// Everything that happens between a draw call and its command.
#include "Engine/Gfx/D3D12/DrawState.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Engine/Gfx/D3D12/Buffer12.h"
#include "Engine/Gfx/D3D12/Texture12.h"
#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {
namespace {

// Brings the command list up to date for a draw and keeps a record of what the list holds, so that
// only differences are recorded. flush_draw_state first finds the pipeline state and descriptor
// tables, then moves textures and targets into their states, then binds what has changed. The
// record is valid for one frame's list, and bind_targets resets it when the frame serial has moved
// on. A false result means that the draw must be left out.
constexpr size_t largest_constant_buffer = 65536;

// Null stays null, so the callers test the result where a slot may be empty.
Buffer12* native(const std::shared_ptr<Buffer>& buffer) {
    return static_cast<Buffer12*>(buffer.get());
}

}  // namespace

bool DrawState::init() {
    void* memory = nullptr;
    if (FAILED(stream_.core()->create_buffer(D3D12_HEAP_TYPE_UPLOAD, largest_constant_buffer, zero_buffer)) ||
        FAILED(zero_buffer->Map(0, nullptr, &memory))) {
        return false;
    }
    // An empty constant slot is pointed at this buffer, so a shader that reads one gets zeros up
    // to the largest size a constant buffer may have.
    std::memset(memory, 0, largest_constant_buffer);
    zero_buffer->Unmap(0, nullptr);
    return tables_.init() && pipelines.init();
}

bool DrawState::flush_draw_state(Topology topology) {
    if (stream_.lost() || !bound_.bound_program || !bound_.bound_blend || !bound_.bound_raster || !bound_.bound_depth)
        return false;
    ID3D12PipelineState* const pipeline_state = pipelines.pipeline_state(bound_, device_, topology);
    const DescriptorTables::Tables tables = tables_.find(bound_);
    // Tested again because finding the tables may wait for the card, and the card can be lost in
    // that wait. Nothing has been recorded for the draw up to here.
    if (!pipeline_state || stream_.lost()) return false;

    for (const auto& texture : bound_.bound_textures) {
        if (texture) stream_.transition(static_cast<Texture12&>(*texture), sampled_state);
    }
    // Must come before the comparisons below, since it resets the record for a new frame. It also
    // flushes the texture barriers gathered above together with those of the targets.
    bind_targets();
    bind_viewport();

    ID3D12GraphicsCommandList& list = *stream_.list();
    if (std::exchange(recorded_.current_pso, pipeline_state) != pipeline_state) list.SetPipelineState(pipeline_state);
    if (changes(recorded_.recorded_texture_table, tables.textures.ptr)) {
        list.SetGraphicsRootDescriptorTable(texture_table_parameter, tables.textures);
    }
    if (changes(recorded_.recorded_sampler_table, tables.samplers.ptr)) {
        list.SetGraphicsRootDescriptorTable(sampler_table_parameter, tables.samplers);
    }
    if (changes(recorded_.recorded_topology, topology)) list.IASetPrimitiveTopology(d3d_topology(topology));
    // A failure here may leave part of the state on the list. That does no harm, as the record was
    // updated along with it.
    return bind_constants() && bind_vertex_buffer();
}

bool DrawState::bind_index_buffer() {
    Buffer12& buffer = *native(bound_.bound_index_buffer);
    const D3D12_INDEX_BUFFER_VIEW view{buffer.buffer_address(stream_), static_cast<UINT>(buffer.size),
                                       DXGI_FORMAT_R32_UINT};
    // Address 0 means that the buffer has no memory to read, so the draw is skipped.
    if (view.BufferLocation == 0) return false;
    if (changes(recorded_.recorded_ibv, {view.BufferLocation, buffer.size})) stream_.list()->IASetIndexBuffer(&view);
    return true;
}

void DrawState::bind_targets() {
    // A new frame's list holds no state, so all fields but the serial go back to unset.
    if (recorded_.frame_serial != stream_.frame_serial()) recorded_ = {stream_.frame_serial()};

    // Every time: a resolve or a read-back may have taken a target out of its state.
    for (const RenderTarget& target : device_.colour_targets) {
        if (auto* texture = Texture12::colour_target(target))
            stream_.transition(*texture, D3D12_RESOURCE_STATE_RENDER_TARGET);
    }
    if (auto* texture = Texture12::depth_target(device_.depth_target)) {
        stream_.transition(*texture, D3D12_RESOURCE_STATE_DEPTH_WRITE);
    }
    stream_.flush_barriers();
    if (!std::exchange(recorded_.targets_bound, true)) record_targets();

    // Once per list. Setting the root signature drops the root arguments, so this has to come
    // before the tables and constant buffers, as it does in flush_draw_state.
    if (std::exchange(recorded_.heaps_set, true)) return;
    ID3D12DescriptorHeap* const heaps[] = {stream_.core()->shader_heap.get(), stream_.core()->sampler_heap.get()};
    stream_.list()->SetDescriptorHeaps(std::size(heaps), heaps);
    stream_.list()->SetGraphicsRootSignature(pipelines.root_signature());
}

// Empty colour slots are closed up: with slots 0 and 2 in use, two views are bound as 0 and 1.
// Pipelines::pipeline_state packs the formats the same way, and the two must agree.
void DrawState::record_targets() {
    CpuDescriptor colour[max_colour_targets]{};
    UINT count = 0;
    for (const RenderTarget& target : device_.colour_targets) {
        if (const auto* texture = Texture12::colour_target(target))
            colour[count++] = texture->target_view(target.layer);
    }
    const Texture12* depth_texture = Texture12::depth_target(device_.depth_target);
    const CpuDescriptor depth =
        depth_texture ? depth_texture->target_view(device_.depth_target.layer) : CpuDescriptor{};
    stream_.list()->OMSetRenderTargets(count, colour, FALSE, depth_texture ? &depth : nullptr);
}

void DrawState::bind_viewport() {
    const Viewport& area = device_.viewport;
    if (!changes(recorded_.viewport_set, area)) return;
    const D3D12_VIEWPORT viewport{area.x, area.y, area.width, area.height, 0, 1};
    // Direct3D 12 always clips to the scissor, so it follows the viewport. An area with x = -10
    // and width 100 gives a scissor from 0 to 90.
    const D3D12_RECT scissor{static_cast<LONG>(std::max(area.x, 0.0f)), static_cast<LONG>(std::max(area.y, 0.0f)),
                             static_cast<LONG>(area.x + area.width), static_cast<LONG>(area.y + area.height)};
    stream_.list()->RSSetViewports(1, &viewport);
    stream_.list()->RSSetScissorRects(1, &scissor);
}

bool DrawState::bind_constants() {
    for (UINT slot = 0; slot < constant_buffer_slots; ++slot) {
        Buffer12* buffer = native(bound_.bound_constant_buffers[slot]);
        const D3D12_GPU_VIRTUAL_ADDRESS address =
            buffer ? buffer->buffer_address(stream_) : zero_buffer->GetGPUVirtualAddress();
        if (address == 0) return false;
        // The record starts at 0 and an address of 0 has returned above, so the first address for
        // each slot is always recorded. The slot number is also the root parameter's index.
        if (std::exchange(recorded_.recorded_cb[slot], address) != address) {
            stream_.list()->SetGraphicsRootConstantBufferView(slot, address);
        }
    }
    return true;
}

// Without a buffer slot 0 holds no view, so a program that reads one reads nothing stale.
bool DrawState::bind_vertex_buffer() {
    Buffer12* buffer = native(bound_.bound_vertex_buffer);
    const D3D12_VERTEX_BUFFER_VIEW view =
        buffer ? D3D12_VERTEX_BUFFER_VIEW{buffer->buffer_address(stream_), static_cast<UINT>(buffer->size),
                                          static_cast<UINT>(bound_.vertex_stride)}
               : D3D12_VERTEX_BUFFER_VIEW{};
    // Address 0 is an error only when a buffer is bound; without one it is the expected empty
    // view, recorded as (0, 0, 0).
    if (buffer && view.BufferLocation == 0) return false;
    if (changes(recorded_.recorded_vbv, {view.BufferLocation, view.SizeInBytes, view.StrideInBytes})) {
        stream_.list()->IASetVertexBuffers(0, 1, buffer ? &view : nullptr);
    }
    return true;
}

}  // namespace eng
