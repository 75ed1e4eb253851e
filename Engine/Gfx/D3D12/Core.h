// What the Direct3D 12 device shares with its resources, so that one freed on another thread, or after the device,
// can still hand its objects back: the descriptor heaps, the fence, and the releases that wait for it.
#pragma once

#include <d3d12.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "Engine/Gfx/Dxgi/Com.h"

namespace eng {

using CpuDescriptor = D3D12_CPU_DESCRIPTOR_HANDLE;
using GpuDescriptor = D3D12_GPU_DESCRIPTOR_HANDLE;

constexpr uint32_t frames_in_flight = 2;

// The shader-visible heap of views:
//   the UI's images | the texture tables of frame slot 0 | those of frame slot 1
constexpr uint32_t ui_image_slots = 4096;
constexpr uint32_t table_descriptors_per_frame = 120000;
constexpr uint32_t sampler_descriptors = 2048;

class DescriptorHeap {
public:
    bool init(ID3D12Device& device, D3D12_DESCRIPTOR_HEAP_TYPE type, uint32_t size, bool shader_visible);

    ID3D12DescriptorHeap* get() const { return heap_.Get(); }
    CpuDescriptor cpu(uint32_t slot) const { return {cpu_start_ + size_t{slot} * increment_}; }
    GpuDescriptor gpu(uint32_t slot) const { return {gpu_start_ + uint64_t{slot} * increment_}; }
    uint32_t slot_of(CpuDescriptor descriptor) const {
        return static_cast<uint32_t>((descriptor.ptr - cpu_start_) / increment_);
    }

private:
    ComPtr<ID3D12DescriptorHeap> heap_;
    size_t cpu_start_ = 0;
    uint64_t gpu_start_ = 0;
    uint32_t increment_ = 0;
};

// Hands out the numbers below a capacity; the last given back is the first reused. Safe on any thread.
class SlotAllocator {
public:
    explicit SlotAllocator(uint32_t slots) : capacity(slots) {}

    std::optional<uint32_t> allocate();
    void free(uint32_t slot);

    const uint32_t capacity;

private:
    std::mutex mutex_;
    uint32_t count_ = 0;
    std::vector<uint32_t> free_slots_;
};

// Descriptors that only the CPU reads, while commands are recorded; so one that is freed may be reused at once.
class DescriptorPool {
public:
    DescriptorPool(D3D12_DESCRIPTOR_HEAP_TYPE type, uint32_t capacity) : type_(type), slots_(capacity) {}

    bool init(ID3D12Device& device) { return heap_.init(device, type_, slots_.capacity, false); }
    // Nothing, with an error logged, when the pool is full.
    std::optional<CpuDescriptor> allocate();
    void free(CpuDescriptor descriptor) { slots_.free(heap_.slot_of(descriptor)); }

private:
    D3D12_DESCRIPTOR_HEAP_TYPE type_;
    DescriptorHeap heap_;
    SlotAllocator slots_;
};

class Core {
public:
    bool init(ComPtr<ID3D12Device> owner);

    // A committed buffer, in the state that its heap demands.
    HRESULT create_buffer(D3D12_HEAP_TYPE heap, uint64_t bytes, ComPtr<ID3D12Resource>& buffer) const;

    // A slot of `shader_heap`; nothing when they have run out, which is logged once until one comes back.
    std::optional<uint32_t> allocate_ui_slot();

    // Keeps both until the card has finished every command recorded so far.
    void release_later(ComPtr<IUnknown> object, std::optional<uint32_t> ui_slot = std::nullopt);
    void collect(uint64_t completed);
    // Releases everything, and from now on at once.
    void retire();

    // The value that the next signal will carry, and taking it for that signal.
    uint64_t next_fence_value();
    uint64_t take_fence_value();

    ComPtr<ID3D12Device> device;
    ComPtr<ID3D12Fence> fence;
    DescriptorPool cbv_srv_uav_pool{D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV, 65536};
    DescriptorPool rtv_pool{D3D12_DESCRIPTOR_HEAP_TYPE_RTV, 4096};
    DescriptorPool dsv_pool{D3D12_DESCRIPTOR_HEAP_TYPE_DSV, 1024};
    DescriptorHeap shader_heap;
    DescriptorHeap sampler_heap;

private:
    struct DeferredRelease {
        uint64_t fence_value;
        ComPtr<IUnknown> object;
        std::optional<uint32_t> ui_slot;
    };

    SlotAllocator ui_slots_{ui_image_slots};
    std::atomic<bool> ui_slots_ran_out_ = false;
    std::mutex mutex_;
    uint64_t next_fence_value_ = 1;
    bool alive = true;
    std::vector<DeferredRelease> deferred;
};

}  // namespace eng
