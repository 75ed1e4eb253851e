// Turns the recorded bindings into the command list's state, recording only what differs from what it holds.
#pragma once

#include "Engine/Gfx/D3D12/DescriptorTables.h"
#include "Engine/Gfx/D3D12/Pipelines.h"

namespace eng {

class DrawState {
public:
    DrawState(CommandStream& stream, const Device& device, const Bindings& bound)
        : pipelines(stream), stream_(stream), device_(device), bound_(bound), tables_(stream) {}

    bool init();

    // False when the draw must be skipped.
    bool flush_draw_state(Topology topology);
    bool bind_index_buffer();

    // The targets and the descriptor heaps alone, which is what the UI's renderer needs.
    void bind_targets();
    void targets_changed() { recorded_.targets_bound = false; }
    // After foreign code has recorded on the list.
    void forget() { recorded_ = {}; }

    Pipelines pipelines;

private:
    struct Recorded {
        uint64_t frame_serial = 0;
        bool targets_bound = false;
        bool heaps_set = false;  // and the root signature
        std::optional<Viewport> viewport_set;
        ID3D12PipelineState* current_pso = nullptr;
        std::array<D3D12_GPU_VIRTUAL_ADDRESS, constant_buffer_slots> recorded_cb{};
        std::optional<UINT64> recorded_texture_table, recorded_sampler_table;
        std::optional<std::tuple<D3D12_GPU_VIRTUAL_ADDRESS, UINT, UINT>> recorded_vbv;
        std::optional<std::pair<D3D12_GPU_VIRTUAL_ADDRESS, size_t>> recorded_ibv;
        std::optional<Topology> recorded_topology;
    };

    void record_targets();
    void bind_viewport();
    bool bind_constants();
    bool bind_vertex_buffer();

    CommandStream& stream_;
    const Device& device_;
    const Bindings& bound_;
    DescriptorTables tables_;
    ComPtr<ID3D12Resource> zero_buffer;  // stands in an empty constant slot
    Recorded recorded_;
};

}  // namespace eng
