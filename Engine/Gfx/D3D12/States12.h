// The state objects of the Direct3D 12 back end. Direct3D 12 has no objects of its own for them: blending,
// rasterising and depth go into pipeline states, and samplers into descriptor tables. Each keeps its record in
// Direct3D's words, made once when the state is first asked for.
#pragma once

#include <d3d12.h>

#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {

class Blend12 final : public BlendState {
public:
    explicit Blend12(const BlendDesc& description)
        : BlendState(description), record(translate_blend<D3D12_BLEND_DESC>(description)) {
        for (auto& target : record.RenderTarget) {
            target.LogicOp = D3D12_LOGIC_OP_NOOP;
        }
    }

    D3D12_BLEND_DESC record;
};

class Raster12 final : public RasterState {
public:
    explicit Raster12(const RasterDesc& description)
        : RasterState(description), record(translate_raster<D3D12_RASTERIZER_DESC>(description)) {}

    const D3D12_RASTERIZER_DESC record;
};

class Depth12 final : public DepthState {
public:
    explicit Depth12(const DepthDesc& description)
        : DepthState(description), record(translate_depth<D3D12_DEPTH_STENCIL_DESC>(description)) {}

    const D3D12_DEPTH_STENCIL_DESC record;
};

class Sampler12 final : public Sampler {
public:
    explicit Sampler12(const SamplerDesc& description)
        : Sampler(description), record(translate_sampler<D3D12_SAMPLER_DESC>(description)) {}

    const D3D12_SAMPLER_DESC record;
};

}  // namespace eng
