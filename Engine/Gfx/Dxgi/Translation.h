// Our descriptions in Direct3D's words. Versions 11 and 12 number their enumerations alike and name their fields
// alike, so one function fills the record of either.
#pragma once

#include <d3d11.h>

#include <cfloat>

#include "Engine/Gfx/Device.h"

namespace eng {

// Fills Direct3D 11 or 12 records from the engine's descriptions, the caller choosing the version
// by the record type. The record templates start from a zeroed record and set selected fields, so
// whatever they do not name stays zero. Enumeration values pass through assign(), whose cast
// bridges the two versions' types. Views take their formats from dxgi_formats, which keeps apart
// the format a texture is made with, read with and drawn with, and leaves UNKNOWN where a use does
// not exist.
struct DxgiFormats {
    DXGI_FORMAT resource = DXGI_FORMAT_UNKNOWN;  // typeless for depth, which is seen in two ways
    DXGI_FORMAT view = DXGI_FORMAT_UNKNOWN;      // as a shader reads it
    DXGI_FORMAT target = DXGI_FORMAT_UNKNOWN;    // as it is drawn to
};

DxgiFormats dxgi_formats(TextureFormat format);
DXGI_FORMAT dxgi_format(VertexFormat format);
D3D_PRIMITIVE_TOPOLOGY d3d_topology(Topology topology);
D3D11_BLEND d3d_blend(BlendFactor factor);
D3D11_FILTER d3d_filter(const SamplerDesc& desc);

// Stores one of version 11's values in a field of either version.
template <class Field, class Value>
void assign(Field& field, Value value) {
    // The cast is needed because D3D11_BLEND and D3D12_BLEND, for example, are unrelated types,
    // and because some fields, such as the write mask, are narrower than the value.
    field = static_cast<Field>(value);
}

// All elements read from input slot 0, and the fields left out are zero, which means per-vertex
// data. The semantic name is stored as a pointer, not as a copy.
template <class Element>
std::vector<Element> translate_layout(std::span<const VertexElement> layout) {
    std::vector<Element> elements;
    for (const VertexElement& element : layout) {
        elements.push_back(
            {semantic_name(element.semantic), element.index, dxgi_format(element.format), 0, element.offset});
    }
    return elements;
}

template <class Record>
Record translate_blend(const BlendDesc& desc) {
    const auto operation = [](BlendOp op) {
        return op == BlendOp::reverse_subtract ? D3D11_BLEND_OP_REV_SUBTRACT : D3D11_BLEND_OP_ADD;
    };
    Record record{};
    record.AlphaToCoverageEnable = desc.alpha_to_coverage;
    // Without this Direct3D would apply the first target's settings to all of them, and the
    // separate write masks below would have no effect.
    record.IndependentBlendEnable = TRUE;
    for (int i = 0; i < std::ssize(record.RenderTarget); ++i) {
        const BlendDesc own = i == 0 ? desc : BlendDesc{};  // only the first target blends
        // Bit i of the mask stands for target i, so a mask of 5 writes targets 0 and 2. The record
        // has eight targets, and those from index 4 on are never written.
        const bool written = i < max_colour_targets && (desc.write_mask >> i & 1);
        auto& target = record.RenderTarget[i];
        target.BlendEnable = own.enable;
        assign(target.SrcBlend, d3d_blend(own.src_color));
        assign(target.DestBlend, d3d_blend(own.dst_color));
        assign(target.BlendOp, operation(own.color_op));
        assign(target.SrcBlendAlpha, d3d_blend(own.src_alpha));
        assign(target.DestBlendAlpha, d3d_blend(own.dst_alpha));
        assign(target.BlendOpAlpha, operation(own.alpha_op));
        // A target is written with all four channels or not at all.
        assign(target.RenderTargetWriteMask, written ? D3D11_COLOR_WRITE_ENABLE_ALL : 0);
    }
    return record;
}

template <class Record>
Record translate_raster(const RasterDesc& desc) {
    Record record{};
    assign(record.FillMode, desc.wireframe ? D3D11_FILL_WIREFRAME : D3D11_FILL_SOLID);
    assign(record.CullMode, desc.cull == Cull::none    ? D3D11_CULL_NONE
                            : desc.cull == Cull::front ? D3D11_CULL_FRONT
                                                       : D3D11_CULL_BACK);
    record.DepthBiasClamp = desc.depth_bias_clamp;
    record.SlopeScaledDepthBias = desc.slope_scaled_depth_bias;
    // Must be set explicitly, since the zeroed record would turn depth clipping off.
    record.DepthClipEnable = TRUE;
    return record;
}

template <class Record>
Record translate_depth(const DepthDesc& desc) {
    Record record{};
    // With the test off Direct3D writes no depth either, whatever the write mask says.
    record.DepthEnable = desc.test;
    assign(record.DepthWriteMask, desc.write ? D3D11_DEPTH_WRITE_MASK_ALL : D3D11_DEPTH_WRITE_MASK_ZERO);
    // Nearer means smaller, and an equal depth passes, so the same geometry can be drawn again
    // over itself.
    assign(record.DepthFunc, D3D11_COMPARISON_LESS_EQUAL);
    return record;
}

template <class Record>
Record translate_sampler(const SamplerDesc& desc) {
    Record record{};
    assign(record.Filter, d3d_filter(desc));
    // Whatever is neither wrap nor clamp becomes border.
    assign(record.AddressU, desc.address == Address::wrap    ? D3D11_TEXTURE_ADDRESS_WRAP
                            : desc.address == Address::clamp ? D3D11_TEXTURE_ADDRESS_CLAMP
                                                             : D3D11_TEXTURE_ADDRESS_BORDER);
    record.AddressV = record.AddressW = record.AddressU;
    assign(record.MaxAnisotropy, desc.anisotropy());
    assign(record.ComparisonFunc, desc.compare ? D3D11_COMPARISON_LESS_EQUAL : D3D11_COMPARISON_NEVER);
    // Outside a texture with border addressing every channel reads 1. For a comparing sampler,
    // that passes any reference depth up to 1.
    for (float& channel : record.BorderColor) {
        channel = 1;
    }
    // Left at zero, this would hold the sampler to the most detailed mip.
    record.MaxLOD = FLT_MAX;
    return record;
}

// Of the whole texture.
template <class Record>
Record translate_shader_view(const TextureDesc& desc) {
    Record record{};
    // A depth texture's resource is typeless, so the view has to name a concrete format.
    record.Format = dxgi_formats(desc.format).view;
    // The kind is tested before the sample count, so only a texture that is neither cube nor array
    // can get a multisampled view. That view has no mip count to fill in.
    if (desc.kind == TextureKind::cube) {
        assign(record.ViewDimension, D3D11_SRV_DIMENSION_TEXTURECUBE);
        assign(record.TextureCube.MipLevels, desc.mips);
    } else if (desc.kind == TextureKind::array) {
        assign(record.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2DARRAY);
        assign(record.Texture2DArray.MipLevels, desc.mips);
        assign(record.Texture2DArray.ArraySize, desc.layers);
    } else if (desc.samples > 1) {
        assign(record.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2DMS);
    } else {
        assign(record.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2D);
        assign(record.Texture2D.MipLevels, desc.mips);
    }
    return record;
}

// Of one layer: a render-target view's record, or a depth-stencil view's for a depth format.
template <class Record>
Record translate_target_view(const TextureDesc& desc, int layer) {
    Record record{};
    record.Format = dxgi_formats(desc.format).target;
    const auto set_dimension = [&](D3D11_RTV_DIMENSION for_colour, D3D11_DSV_DIMENSION for_depth) {
        // The two enumerations number the same shape differently: a plain 2D texture is 4 for a
        // render target but 3 for depth. Both are made int to give the conditional one type.
        assign(record.ViewDimension, is_depth_format(desc.format) ? int{for_depth} : int{for_colour});
    };
    // A cube is drawn to as an array of six slices, so `layer` 0 to 5 picks the face. The mip
    // slice stays zero, the largest mip.
    if (desc.kind != TextureKind::plain) {
        set_dimension(D3D11_RTV_DIMENSION_TEXTURE2DARRAY, D3D11_DSV_DIMENSION_TEXTURE2DARRAY);
        assign(record.Texture2DArray.FirstArraySlice, layer);
        record.Texture2DArray.ArraySize = 1;
    } else if (desc.samples > 1) {
        set_dimension(D3D11_RTV_DIMENSION_TEXTURE2DMS, D3D11_DSV_DIMENSION_TEXTURE2DMS);
    } else {
        set_dimension(D3D11_RTV_DIMENSION_TEXTURE2D, D3D11_DSV_DIMENSION_TEXTURE2D);
    }
    return record;
}

// Halves `wanted` until the card takes it.
template <class Works>
int largest_sample_count(int wanted, Works works) {
    // From 8 this tries 8, 4 and 2, and then settles for 1 without asking `works`.
    while (wanted > 1 && !works(static_cast<UINT>(wanted))) {
        wanted /= 2;
    }
    // Also turns a `wanted` of zero or less into 1.
    return wanted > 1 ? wanted : 1;
}

}  // namespace eng
