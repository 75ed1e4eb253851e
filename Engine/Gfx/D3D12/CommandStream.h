// The one queue and the one command list, which is always recording, with two frames in flight. Each frame slot has
// an allocator and a ring of upload memory, which are reused once the card has finished that slot's last frame.
#pragma once

#include <array>
#include <memory>

#include "Engine/Core/Win32/Handle.h"
#include "Engine/Gfx/D3D12/Core.h"

namespace eng {

class Texture12;
class Buffer12;

// A resource, and the one state that all of it is in at the end of what has been recorded.
struct TrackedResource {
    ComPtr<ID3D12Resource> resource;
    D3D12_RESOURCE_STATES state = D3D12_RESOURCE_STATE_COMMON;
};

struct UploadAllocation {
    uint8_t* cpu = nullptr;  // null when there was no memory, which is logged
    D3D12_GPU_VIRTUAL_ADDRESS gpu = 0;
    ID3D12Resource* buffer = nullptr;
    uint64_t offset = 0;

    explicit operator bool() const { return cpu != nullptr; }
};

constexpr uint64_t round_up(uint64_t value, uint64_t step) {
    return (value + step - 1) / step * step;
}

class CommandStream {
public:
    // `lost` is the device's flag. Once it is set nothing may be recorded.
    CommandStream(std::shared_ptr<Core> core, bool& lost) : core_(std::move(core)), lost_(lost) {}
    CommandStream(const CommandStream&) = delete;
    CommandStream& operator=(const CommandStream&) = delete;
    // Drops what is recorded and waits for the card.
    ~CommandStream();

    bool init();

    const std::shared_ptr<Core>& core() const { return core_; }
    ID3D12CommandQueue* queue() const { return queue_.Get(); }
    ID3D12GraphicsCommandList* list() const { return list_.Get(); }
    bool lost() const { return lost_; }
    uint32_t frame_index() const { return frame_index_; }
    // Rises whenever the list starts anew, which forgets its state and voids every upload allocation.
    uint64_t frame_serial() const { return frame_serial_; }

    // Logs a failure, and notices a lost device. True for a success.
    bool check(HRESULT result, const char* call);

    // Barriers are gathered, and recorded together before the command that needs them.
    void transition(Texture12& texture, D3D12_RESOURCE_STATES state);
    void transition_buffer(Buffer12& buffer, D3D12_RESOURCE_STATES state);
    void flush_barriers();

    // From the frame slot's ring, or a buffer of its own when that is full.
    UploadAllocation upload_alloc(uint64_t bytes, uint64_t alignment);
    // Always a buffer of its own, for a new resource's contents. Call limit_staging once the copy is recorded.
    UploadAllocation stage(uint64_t bytes);
    void limit_staging();

    // A frame ends with execute, the swap chain's present when it ran, and next_frame.
    bool execute();
    void next_frame();
    // Waits until the card has done everything, then records on in the same frame slot.
    void submit_and_wait();

private:
    // A frame slot's upload memory, mapped for its whole life; `offset` is its first free byte.
    struct UploadRing {
        ComPtr<ID3D12Resource> buffer;
        uint8_t* cpu = nullptr;
        D3D12_GPU_VIRTUAL_ADDRESS gpu = 0;
        uint64_t offset = 0;
    };

    struct FrameSlot {
        ComPtr<ID3D12CommandAllocator> allocator;
        UploadRing ring;
        uint64_t frame_fence = 0;  // signalled at the end of its last frame
    };

    void queue_transition(TrackedResource& tracked, D3D12_RESOURCE_STATES state);
    UploadAllocation make_upload_buffer(uint64_t bytes, ComPtr<ID3D12Resource>& buffer);
    UploadAllocation dedicated_upload(uint64_t bytes);
    uint64_t signal();
    bool wait_for(uint64_t fence_value);
    void begin_recording();

    std::shared_ptr<Core> core_;
    bool& lost_;
    ComPtr<ID3D12CommandQueue> queue_;
    std::array<FrameSlot, frames_in_flight> slots_;
    ComPtr<ID3D12GraphicsCommandList> list_;
    Handle fence_event;
    bool list_open = false;  // recording, not yet closed
    uint32_t frame_index_ = 0;
    uint64_t frame_serial_ = 1;
    uint64_t pending_upload_bytes = 0;
    std::vector<D3D12_RESOURCE_BARRIER> pending_barriers;
};

}  // namespace eng
