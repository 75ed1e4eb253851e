// The tables of formats, factors and filters.
#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {
namespace {

// Looks up the Direct3D value for each of the engine's formats, topologies, blend factors and
// filters, without keeping any state. The blend and filter values are version 11's, which the
// templates in the header cast for either version. Uncompressed colour formats serve unchanged as
// resource, shader view and target, while compressed and depth formats have their uses listed one
// by one.
constexpr DxgiFormats colour(DXGI_FORMAT format) {
    return {format, format, format};
}

}  // namespace

DxgiFormats dxgi_formats(TextureFormat format) {
    switch (format) {
        case TextureFormat::rgba8: return colour(DXGI_FORMAT_R8G8B8A8_UNORM);
        case TextureFormat::r8: return colour(DXGI_FORMAT_R8_UNORM);
        case TextureFormat::r16f: return colour(DXGI_FORMAT_R16_FLOAT);
        case TextureFormat::rg16f: return colour(DXGI_FORMAT_R16G16_FLOAT);
        case TextureFormat::rgba16f: return colour(DXGI_FORMAT_R16G16B16A16_FLOAT);
        case TextureFormat::r11g11b10f: return colour(DXGI_FORMAT_R11G11B10_FLOAT);
        case TextureFormat::r32f: return colour(DXGI_FORMAT_R32_FLOAT);
        // Direct3D cannot draw to block-compressed textures, so `target` keeps its default,
        // UNKNOWN.
        case TextureFormat::bc1: return {DXGI_FORMAT_BC1_UNORM, DXGI_FORMAT_BC1_UNORM};
        case TextureFormat::bc2: return {DXGI_FORMAT_BC2_UNORM, DXGI_FORMAT_BC2_UNORM};
        case TextureFormat::bc3: return {DXGI_FORMAT_BC3_UNORM, DXGI_FORMAT_BC3_UNORM};
        case TextureFormat::d24s8:
            // Depth is written through the D24S8 format and read by shaders as a number in the red
            // channel; this view does not show the stencil.
            return {DXGI_FORMAT_R24G8_TYPELESS, DXGI_FORMAT_R24_UNORM_X8_TYPELESS, DXGI_FORMAT_D24_UNORM_S8_UINT};
        case TextureFormat::d32f: return {DXGI_FORMAT_R32_TYPELESS, DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_D32_FLOAT};
    }
    // A value without a case above gets UNKNOWN for all three uses.
    return {};
}

DXGI_FORMAT dxgi_format(VertexFormat format) {
    switch (format) {
        case VertexFormat::float2: return DXGI_FORMAT_R32G32_FLOAT;
        case VertexFormat::float4: return DXGI_FORMAT_R32G32B32A32_FLOAT;
        // A byte of 255 reaches the shader as 1.0 here, but as the integer 255 from uint8x4.
        case VertexFormat::unorm8x4: return DXGI_FORMAT_R8G8B8A8_UNORM;
        case VertexFormat::uint8x4: return DXGI_FORMAT_R8G8B8A8_UINT;
        // float3 is handled here.
        default: return DXGI_FORMAT_R32G32B32_FLOAT;
    }
}

D3D_PRIMITIVE_TOPOLOGY d3d_topology(Topology topology) {
    if (topology == Topology::triangle_strip) return D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP;
    return topology == Topology::lines ? D3D_PRIMITIVE_TOPOLOGY_LINELIST : D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST;
}

D3D11_BLEND d3d_blend(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::zero: return D3D11_BLEND_ZERO;
        case BlendFactor::src_color: return D3D11_BLEND_SRC_COLOR;
        case BlendFactor::src_alpha: return D3D11_BLEND_SRC_ALPHA;
        case BlendFactor::inv_src_alpha: return D3D11_BLEND_INV_SRC_ALPHA;
        case BlendFactor::dst_color: return D3D11_BLEND_DEST_COLOR;
        // BlendFactor::one has no case of its own, and neither would a newly added factor, which
        // would silently act as one.
        default: return D3D11_BLEND_ONE;
    }
}

D3D11_FILTER d3d_filter(const SamplerDesc& desc) {
    // Comparison comes first and overrides `filter`: a comparing sampler is linear even when point
    // or anisotropic was asked for.
    if (desc.compare) return D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR;
    if (desc.filter == Filter::anisotropic) return D3D11_FILTER_ANISOTROPIC;
    return desc.filter == Filter::point ? D3D11_FILTER_MIN_MAG_MIP_POINT : D3D11_FILTER_MIN_MAG_MIP_LINEAR;
}

}  // namespace eng
