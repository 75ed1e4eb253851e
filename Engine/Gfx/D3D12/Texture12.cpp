// Making a texture with its views, filling it, and giving it back.
#include "Engine/Gfx/D3D12/Texture12.h"

#include <utility>

#include "Engine/Gfx/Dxgi/Translation.h"

namespace eng {
namespace {

// Makes a texture with its views, records the copies that fill it, and gives back its descriptors
// and memory. Texture12::create keeps a fixed order: make_resource, make_views, then upload if
// there are contents. When a step fails, the half-made texture is dropped and its destructor
// returns what it had taken from the shared core_. Both create and update fill through upload,
// which leaves the texture in working_state. The function below serves colour_target and
// depth_target: it gives null for a target with no texture, of the other kind, or with a layer
// that has no view.
Texture12* with_view(const RenderTarget& target, bool depth) {
    auto* texture = static_cast<Texture12*>(target.texture);
    const bool fits = texture && is_depth_format(texture->desc.format) == depth && target.layer >= 0 &&
                      target.layer < std::ssize(texture->target_views);
    return fits ? texture : nullptr;
}

}  // namespace

Texture12::~Texture12() {
    release_gpu();
}

// The views' slots are only read while commands are recorded, so they go back at once; the resource and the UI slot
// wait for the card.
void Texture12::release_gpu() {
    // A texture that create did not make has no core_ and nothing to give back.
    if (!core_) return;
    if (shader_view) core_->cbv_srv_uav_pool.free(*shader_view);
    for (const CpuDescriptor view : target_views) {
        target_pool().free(view);
    }
    shader_view.reset();
    target_views.clear();
    core_->release_later(std::move(resource), std::exchange(ui_slot, std::nullopt));
}

std::shared_ptr<Texture12> Texture12::create(CommandStream& stream, const TextureDesc& desc,
                                             std::span<const SubresourceData> initial) {
    auto texture = std::make_shared<Texture12>(desc);
    // Set before the first early return, so that the destructor can free whatever the steps below
    // have allocated.
    texture->core_ = stream.core();
    // Contents come for every layer and mip or not at all: 6 layers of 4 mips need 24 entries, and
    // 23 are refused.
    if (!initial.empty() && std::ssize(initial) != texture->desc.layers * texture->desc.mips) return nullptr;
    if (stream.lost() || !texture->make_resource(stream, !initial.empty()) || !texture->make_views()) return nullptr;
    if (initial.empty()) return texture;
    if (!texture->upload(stream, initial, [&](uint64_t size) { return stream.stage(size); })) return nullptr;
    stream.limit_staging();
    return texture;
}

// The slot is kept once taken, so later calls return the same handle. 0 means that there is no
// shader view or that no slot is free; in the second case ui_slot stays empty and the next call
// tries again.
uint64_t Texture12::ui_handle() {
    if (!ui_slot && shader_view) {
        ui_slot = core_->allocate_ui_slot();
        if (!ui_slot) return 0;
        core_->device->CopyDescriptorsSimple(1, core_->shader_heap.cpu(*ui_slot), *shader_view,
                                             D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV);
    }
    return ui_slot ? core_->shader_heap.gpu(*ui_slot).ptr : 0;
}

void Texture12::update(CommandStream& stream, const SubresourceData& data) {
    if (!desc.dynamic || stream.lost()) return;
    // A single entry means that only subresource 0 is written, the first mip of the first layer. A
    // placed footprint must start at a multiple of the placement alignment, 512 bytes, so the
    // allocation itself has to be aligned to it.
    upload(stream, {&data, 1},
           [&](uint64_t size) { return stream.upload_alloc(size, D3D12_TEXTURE_DATA_PLACEMENT_ALIGNMENT); });
}

Texture12* Texture12::colour_target(const RenderTarget& target) {
    return with_view(target, false);
}

Texture12* Texture12::depth_target(const RenderTarget& target) {
    return with_view(target, true);
}

// The state in which create leaves a texture, with or without contents, and to which upload
// returns it.
D3D12_RESOURCE_STATES Texture12::working_state() const {
    if (!desc.render_target) return sampled_state;
    return is_depth_format(desc.format) ? D3D12_RESOURCE_STATE_DEPTH_WRITE : D3D12_RESOURCE_STATE_RENDER_TARGET;
}

// make_views allocates from this pool and release_gpu frees to it, so both must see the same
// desc.format.
DescriptorPool& Texture12::target_pool() const {
    return is_depth_format(desc.format) ? core_->dsv_pool : core_->rtv_pool;
}

bool Texture12::make_resource(CommandStream& stream, bool filled) {
    const bool depth = is_depth_format(desc.format);
    D3D12_RESOURCE_DESC record{.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D,
                               .Width = static_cast<UINT64>(desc.width),
                               .Height = static_cast<UINT>(desc.height),
                               .DepthOrArraySize = static_cast<UINT16>(desc.layers),
                               .MipLevels = static_cast<UINT16>(desc.mips),
                               .Format = dxgi_formats(desc.format).resource,
                               .SampleDesc = {static_cast<UINT>(desc.samples), 0}};
    if (desc.render_target) {
        record.Flags = depth ? D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL : D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET;
    }
    // Clears to exactly this value can be faster: depth 1, or zero in every colour channel.
    // Direct3D takes such a value only for render targets and depth buffers, hence the null for
    // other textures below.
    D3D12_CLEAR_VALUE usual_clear{dxgi_formats(desc.format).target};
    if (depth) usual_clear.DepthStencil.Depth = 1;

    constexpr D3D12_HEAP_PROPERTIES on_the_card{D3D12_HEAP_TYPE_DEFAULT};
    // The tracked state and the one that the resource is created in must agree, since later
    // barriers start from it. A texture with contents to come starts as a copy destination, which
    // is what upload asks for first.
    state = filled ? D3D12_RESOURCE_STATE_COPY_DEST : working_state();
    return stream.check(
        core_->device->CreateCommittedResource(&on_the_card, D3D12_HEAP_FLAG_NONE, &record, state,
                                               desc.render_target ? &usual_clear : nullptr, IID_PPV_ARGS(&resource)),
        "CreateCommittedResource (texture)");
}

bool Texture12::make_views() {
    shader_view = core_->cbv_srv_uav_pool.allocate();
    if (!shader_view) return false;
    auto whole = translate_shader_view<D3D12_SHADER_RESOURCE_VIEW_DESC>(desc);
    // Zero is not the usual channel order here, so the mapping has to be set explicitly.
    whole.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    core_->device->CreateShaderResourceView(resource.Get(), &whole, *shader_view);

    // Views are added in layer order, so target_views[2] belongs to layer 2. A texture that is no
    // render target gets none, and with_view then turns it down.
    for (int layer = 0; desc.render_target && layer < desc.layers; ++layer) {
        const auto descriptor = target_pool().allocate();
        if (!descriptor) return false;
        // Recorded at once, so that release_gpu frees it if a later layer finds the pool empty.
        target_views.push_back(*descriptor);
        if (is_depth_format(desc.format)) {
            const auto view = translate_target_view<D3D12_DEPTH_STENCIL_VIEW_DESC>(desc, layer);
            core_->device->CreateDepthStencilView(resource.Get(), &view, *descriptor);
        } else {
            const auto view = translate_target_view<D3D12_RENDER_TARGET_VIEW_DESC>(desc, layer);
            core_->device->CreateRenderTargetView(resource.Get(), &view, *descriptor);
        }
    }
    return true;
}

template <class Allocate>
bool Texture12::upload(CommandStream& stream, std::span<const SubresourceData> contents, Allocate allocate) {
    const Footprints footprints(*core_->device.Get(), *resource.Get(), contents.size());
    const UploadAllocation memory = allocate(footprints.total_bytes);
    // Nothing has been recorded for this texture yet, so its state is unchanged.
    if (!memory) return false;
    stream.transition(*this, D3D12_RESOURCE_STATE_COPY_DEST);
    // The barrier must be on the list ahead of the copies that depend on it.
    stream.flush_barriers();
    for (size_t i = 0; i < contents.size(); ++i) {
        const auto& layout = footprints.layouts[i];
        // Rows in the buffer are padded to a multiple of 256 bytes: 100 pixels of 4 bytes fill 400
        // bytes at a pitch of 512. That is why both the pitch and the row size are needed.
        copy_rows(memory.cpu + layout.Offset, layout.Footprint.RowPitch, contents[i], footprints.row_sizes[i],
                  footprints.row_counts[i]);
        const auto to = Footprints::in_texture(resource.Get(), i);
        const auto from = footprints.in_buffer(memory.buffer, memory.offset, i);
        stream.list()->CopyTextureRegion(&to, 0, 0, 0, &from, nullptr);
    }
    stream.transition(*this, working_state());
    return true;
}

Footprints::Footprints(ID3D12Device& device, ID3D12Resource& texture, size_t count)
    : layouts(count), row_counts(count), row_sizes(count) {
    const D3D12_RESOURCE_DESC desc = texture.GetDesc();
    // The base offset of 0 makes the layouts relative to the start of an allocation, whatever
    // buffer it lies in.
    device.GetCopyableFootprints(&desc, 0, static_cast<UINT>(count), 0, layouts.data(), row_counts.data(),
                                 row_sizes.data(), &total_bytes);
}

D3D12_TEXTURE_COPY_LOCATION Footprints::in_buffer(ID3D12Resource* buffer, uint64_t offset, size_t subresource) const {
    D3D12_TEXTURE_COPY_LOCATION location{buffer, D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT};
    location.PlacedFootprint = layouts[subresource];
    // Turns the relative offset into one in the whole buffer: an allocation at 4096 with a layout
    // at 512 is read from 4608.
    location.PlacedFootprint.Offset += offset;
    return location;
}

D3D12_TEXTURE_COPY_LOCATION Footprints::in_texture(ID3D12Resource* texture, size_t subresource) {
    D3D12_TEXTURE_COPY_LOCATION location{texture, D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX};
    // Subresources count through the mips of one layer before the next: with 4 mips, index 5 is
    // mip 1 of layer 1.
    location.SubresourceIndex = static_cast<UINT>(subresource);
    return location;
}

}  // namespace eng
