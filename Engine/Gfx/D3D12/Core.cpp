// Descriptor bookkeeping and deferred releases.
#include "Engine/Gfx/D3D12/Core.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace eng {

// Manages descriptor slots and holds objects until the card is done with them. A heap stores its
// start addresses and step, so a slot becomes a handle by plain arithmetic. release_later tags an
// object with the value of the next signal, take_fence_value moves that value on, and collect
// drops what the fence has passed. One mutex guards the value, the deferred list and `alive`, so
// releases may come from any thread.
bool DescriptorHeap::init(ID3D12Device& device, D3D12_DESCRIPTOR_HEAP_TYPE type, uint32_t size, bool shader_visible) {
    const D3D12_DESCRIPTOR_HEAP_DESC desc{
        type, size, shader_visible ? D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE : D3D12_DESCRIPTOR_HEAP_FLAG_NONE};
    if (FAILED(device.CreateDescriptorHeap(&desc, IID_PPV_ARGS(&heap_)))) return false;
    increment_ = device.GetDescriptorHandleIncrementSize(type);
    cpu_start_ = heap_->GetCPUDescriptorHandleForHeapStart().ptr;
    if (shader_visible) gpu_start_ = heap_->GetGPUDescriptorHandleForHeapStart().ptr;
    return true;
}

std::optional<uint32_t> SlotAllocator::allocate() {
    const std::lock_guard lock(mutex_);
    // `count_` grows only while no freed slot waits. With a capacity of 2, the calls give 0, 1,
    // then nothing; once 0 is freed, the next call gives 0 again.
    if (free_slots_.empty()) return count_ < capacity ? std::optional(count_++) : std::nullopt;
    const uint32_t slot = free_slots_.back();
    free_slots_.pop_back();
    return slot;
}

void SlotAllocator::free(uint32_t slot) {
    const std::lock_guard lock(mutex_);
    free_slots_.push_back(slot);
}

std::optional<CpuDescriptor> DescriptorPool::allocate() {
    if (const auto slot = slots_.allocate()) return heap_.cpu(*slot);
    log_print(LogLevel::error, "D3D12: descriptor heap full (%u)", slots_.capacity);
    return std::nullopt;
}

bool Core::init(ComPtr<ID3D12Device> owner) {
    // One heap holds both regions: 4096 + 2 * 120000 = 244096 descriptors.
    constexpr uint32_t view_descriptors = ui_image_slots + frames_in_flight * table_descriptors_per_frame;
    device = std::move(owner);
    ID3D12Device& maker = *device.Get();
    // The fence starts at 0 and the first signal carries 1, so a frame slot whose fence value is
    // still 0 counts as finished.
    return SUCCEEDED(maker.CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&fence))) &&
           cbv_srv_uav_pool.init(maker) && rtv_pool.init(maker) && dsv_pool.init(maker) &&
           shader_heap.init(maker, D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV, view_descriptors, true) &&
           sampler_heap.init(maker, D3D12_DESCRIPTOR_HEAP_TYPE_SAMPLER, sampler_descriptors, true);
}

HRESULT Core::create_buffer(D3D12_HEAP_TYPE heap, uint64_t bytes, ComPtr<ID3D12Resource>& buffer) const {
    const D3D12_HEAP_PROPERTIES properties{heap};
    // Direct3D 12 refuses a buffer of width 0, so an empty one gets 1 byte.
    const D3D12_RESOURCE_DESC desc{.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER,
                                   .Width = std::max<uint64_t>(bytes, 1),
                                   .Height = 1,
                                   .DepthOrArraySize = 1,
                                   .MipLevels = 1,
                                   .SampleDesc = {1, 0},
                                   .Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR};
    D3D12_RESOURCE_STATES state = D3D12_RESOURCE_STATE_COMMON;
    if (heap == D3D12_HEAP_TYPE_UPLOAD) state = D3D12_RESOURCE_STATE_GENERIC_READ;
    if (heap == D3D12_HEAP_TYPE_READBACK) state = D3D12_RESOURCE_STATE_COPY_DEST;
    return device->CreateCommittedResource(&properties, D3D12_HEAP_FLAG_NONE, &desc, state, nullptr,
                                           IID_PPV_ARGS(&buffer));
}

std::optional<uint32_t> Core::allocate_ui_slot() {
    const auto slot = ui_slots_.allocate();
    // The exchange lets only the first failure log; collect clears the flag when a slot comes
    // back.
    if (!slot && !ui_slots_ran_out_.exchange(true)) {
        log_print(LogLevel::error, "D3D12: no descriptor left for another UI image");
    }
    return slot;
}

void Core::release_later(ComPtr<IUnknown> object, std::optional<uint32_t> ui_slot) {
    const std::lock_guard lock(mutex_);
    if (alive) {
        // If the next signal will carry 7, collect(6) keeps this object and collect(7) drops it.
        deferred.push_back({next_fence_value_, std::move(object), ui_slot});
    } else if (ui_slot) {
        ui_slots_.free(*ui_slot);  // the card is idle for good, and the object goes with this call
    }
}

void Core::collect(uint64_t completed) {
    const std::lock_guard lock(mutex_);
    std::erase_if(deferred, [&](const DeferredRelease& release) {
        if (release.fence_value > completed) return false;
        if (!release.ui_slot) return true;
        ui_slots_.free(*release.ui_slot);
        ui_slots_ran_out_ = false;
        return true;
    });
}

void Core::retire() {
    const std::lock_guard lock(mutex_);
    // Set under the lock that release_later takes, so a release on another thread either is in the
    // list cleared here or goes at once.
    alive = false;
    deferred.clear();
}

uint64_t Core::next_fence_value() {
    const std::lock_guard lock(mutex_);
    return next_fence_value_;
}

uint64_t Core::take_fence_value() {
    const std::lock_guard lock(mutex_);
    // Releases after this get the following value, so they wait for a later signal.
    return next_fence_value_++;
}

}  // namespace eng
