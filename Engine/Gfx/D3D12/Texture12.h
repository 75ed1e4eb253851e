// Textures of the Direct3D 12 back end. Copies into them are recorded with the frame, so they can be drawn at once.
#pragma once

#include "Engine/Gfx/Bindings.h"
#include "Engine/Gfx/D3D12/CommandStream.h"

namespace eng {

inline const D3D12_RESOURCE_STATES sampled_state =
    D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE;

class Texture12 final : public Texture, public TrackedResource {
public:
    // One that owns nothing: the device points it at each of the swap chain's buffers in turn.
    using Texture::Texture;
    ~Texture12() override;

    static std::shared_ptr<Texture12> create(CommandStream& stream, const TextureDesc& desc,
                                             std::span<const SubresourceData> initial);

    // Takes a slot of the shader-visible heap at the first call.
    uint64_t ui_handle() override;
    void update(CommandStream& stream, const SubresourceData& data);

    // Null unless the target has a view of that kind for its layer.
    static Texture12* colour_target(const RenderTarget& target);
    static Texture12* depth_target(const RenderTarget& target);
    CpuDescriptor target_view(int layer) const { return target_views[static_cast<size_t>(layer)]; }

    const uint32_t id = next_object_id();
    std::optional<CpuDescriptor> shader_view;
    std::vector<CpuDescriptor> target_views;  // one a layer; depth-stencil views for a depth format

private:
    void release_gpu();
    D3D12_RESOURCE_STATES working_state() const;
    DescriptorPool& target_pool() const;
    bool make_resource(CommandStream& stream, bool filled);
    bool make_views();
    template <class Allocate>
    bool upload(CommandStream& stream, std::span<const SubresourceData> contents, Allocate allocate);

    std::shared_ptr<Core> core_;
    std::optional<uint32_t> ui_slot;
};

// Where the first subresources of a texture lie in a buffer that they are copied from or to.
struct Footprints {
    Footprints(ID3D12Device& device, ID3D12Resource& texture, size_t count);

    D3D12_TEXTURE_COPY_LOCATION in_buffer(ID3D12Resource* buffer, uint64_t offset, size_t subresource) const;
    static D3D12_TEXTURE_COPY_LOCATION in_texture(ID3D12Resource* texture, size_t subresource);

    std::vector<D3D12_PLACED_SUBRESOURCE_FOOTPRINT> layouts;
    std::vector<UINT> row_counts;
    std::vector<UINT64> row_sizes;
    UINT64 total_bytes = 0;
};

}  // namespace eng
