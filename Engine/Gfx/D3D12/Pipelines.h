// Direct3D 12 bakes a program, three states and the targets' formats into one pipeline state. They are made when a
// draw first needs one, and all share one root signature.
#pragma once

#include <map>

#include "Engine/Gfx/Bindings.h"
#include "Engine/Gfx/D3D12/CommandStream.h"
#include "Engine/Gfx/D3D12/States12.h"
#include "Engine/Gfx/Dxgi/HlslCompiler.h"

namespace eng {

// The root signature's parameters: b0 to b3 directly, then the tables t0 to t15 and s0 to s7.
constexpr UINT texture_table_parameter = constant_buffer_slots;
constexpr UINT sampler_table_parameter = constant_buffer_slots + 1;

class Program12 final : public Program {
public:
    // From the set's DXIL, or from its HLSL when it has none.
    static std::shared_ptr<Program12> create(HlslCompiler& compiler, const ShaderSet& set, const char* vertex_entry,
                                             const char* pixel_entry, std::span<const VertexElement> layout,
                                             std::string* error);

    // Equal for programs of the same shaders and layout, so that each match does not make its pipeline states anew.
    std::string identity() const;

    uint32_t id = 0;  // given by Pipelines::adopt
    Bytecode vs_code;
    Bytecode ps_code;
    std::vector<D3D12_INPUT_ELEMENT_DESC> input_layout;
};

class Pipelines {
public:
    explicit Pipelines(CommandStream& stream) : stream_(stream) {}

    bool init();
    ID3D12RootSignature* root_signature() const { return root_signature_.Get(); }

    void adopt(Program12& program);
    // For the bound program and states and the device's targets. Null when the card refuses; it is not asked twice.
    ID3D12PipelineState* pipeline_state(const Bindings& bound, const Device& device, Topology topology);

private:
    // The states' addresses will do for them: they live until the shutdown.
    struct PsoKey {
        uint32_t program = 0;
        const Blend12* blend = nullptr;
        const Raster12* raster = nullptr;
        const Depth12* depth = nullptr;
        bool lines = false;
        UINT samples = 1;
        UINT target_count = 0;
        std::array<DXGI_FORMAT, max_colour_targets> target_formats{};
        DXGI_FORMAT depth_format = DXGI_FORMAT_UNKNOWN;

        auto operator<=>(const PsoKey&) const = default;
    };

    ComPtr<ID3D12PipelineState> make(const PsoKey& key, const Program12& program);

    CommandStream& stream_;
    ComPtr<ID3D12RootSignature> root_signature_;
    std::map<std::string, uint32_t> program_ids_;
    std::map<PsoKey, ComPtr<ID3D12PipelineState>> pso_cache;
};

}  // namespace eng
