// Submitting, waiting, and the memory that uploads pass through.
#include "Engine/Gfx/D3D12/CommandStream.h"

#include "Engine/Core/Log.h"
#include "Engine/Gfx/CardWait.h"
#include "Engine/Gfx/D3D12/Breadcrumbs.h"
#include "Engine/Gfx/D3D12/Buffer12.h"
#include "Engine/Gfx/D3D12/Texture12.h"
#include "Engine/Gfx/Dxgi/SwapChain.h"

namespace eng {
namespace {

// Records on one list, submits it to one queue and paces the CPU by one fence. A frame ends with
// execute, which closes and submits the list, then next_frame, which signals, moves to the other
// slot, waits for that slot's last frame and records again. submit_and_wait does this within the
// current slot. Upload memory is reused or released only once the fence has passed its use. After
// a loss, `lost_` makes waits fail at once, so recording does not restart.
constexpr uint64_t ring_bytes = uint64_t{64} << 20;
constexpr uint64_t most_staged_bytes = uint64_t{256} << 20;
// A slow card is waited for in slices (see CardWait).
constexpr DWORD wait_slice_ms = 10000;
constexpr DWORD stuck_ms = 300000;
constexpr D3D12_COMMAND_LIST_TYPE list_type = D3D12_COMMAND_LIST_TYPE_DIRECT;

}  // namespace

// Closing without executing drops the recorded commands. The wait covers earlier submissions and
// must come before retire, which releases the deferred objects at once. After a failed init the
// list or event may be null, so both are tested.
CommandStream::~CommandStream() {
    if (list_open) list_->Close();
    if (list_ && fence_event) wait_for(signal());
    core_->retire();
}

bool CommandStream::init() {
    ID3D12Device& device = *core_->device.Get();
    const D3D12_COMMAND_QUEUE_DESC queue_desc{list_type};
    if (FAILED(device.CreateCommandQueue(&queue_desc, IID_PPV_ARGS(&queue_)))) return false;
    for (FrameSlot& slot : slots_) {
        const UploadAllocation ring = make_upload_buffer(ring_bytes, slot.ring.buffer);
        slot.ring.cpu = ring.cpu;
        slot.ring.gpu = ring.gpu;
        if (!ring || FAILED(device.CreateCommandAllocator(list_type, IID_PPV_ARGS(&slot.allocator)))) return false;
    }
    // Auto-reset, so each satisfied wait clears the event for the next one.
    fence_event = Handle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    // A list is created already recording, so slot 0 needs no reset before its first frame.
    list_open = fence_event && SUCCEEDED(device.CreateCommandList(0, list_type, slots_[0].allocator.Get(), nullptr,
                                                                  IID_PPV_ARGS(&list_)));
    return list_open;
}

bool CommandStream::check(HRESULT result, const char* call) {
    // Once the device is lost, further failures return false without another log line.
    if (SUCCEEDED(result) || lost_) return SUCCEEDED(result);
    if (means_device_loss(result)) {
        lost_ = true;
        log_device_loss(call, result, core_->device->GetDeviceRemovedReason());
        log_breadcrumbs(core_->device.Get());
    } else {
        log_print(LogLevel::error, "D3D12: %s failed (0x%08x)", call, code_of(result));
    }
    return false;
}

void CommandStream::transition(Texture12& texture, D3D12_RESOURCE_STATES state) {
    queue_transition(texture, state);
}

void CommandStream::transition_buffer(Buffer12& buffer, D3D12_RESOURCE_STATES state) {
    queue_transition(buffer, state);
}

void CommandStream::queue_transition(TrackedResource& tracked, D3D12_RESOURCE_STATES state) {
    if (!tracked.resource || tracked.state == state) return;
    D3D12_RESOURCE_BARRIER& barrier = pending_barriers.emplace_back();
    barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
    barrier.Transition = {tracked.resource.Get(), D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES, tracked.state, state};
    // Updated when queued, not when recorded, so a chain such as COMMON to COPY_DEST to
    // GENERIC_READ links up within one flush.
    tracked.state = state;
}

void CommandStream::flush_barriers() {
    if (!pending_barriers.empty() && !lost_) {
        list_->ResourceBarrier(static_cast<UINT>(pending_barriers.size()), pending_barriers.data());
    }
    pending_barriers.clear();
}

UploadAllocation CommandStream::upload_alloc(uint64_t bytes, uint64_t alignment) {
    UploadRing& ring = slots_[frame_index_].ring;
    // With the offset at 100 and an alignment of 256, 300 bytes start at 256 and leave the offset
    // at 556. A request that does not fit leaves the offset alone, so a smaller one may still use
    // the ring.
    const uint64_t start = round_up(ring.offset, alignment);
    if (start + bytes > ring_bytes) return dedicated_upload(bytes);
    ring.offset = start + bytes;
    return {ring.cpu + start, ring.gpu + start, ring.buffer.Get(), start};
}

// Only the staging of new resources counts toward the submission that bounds it.
UploadAllocation CommandStream::stage(uint64_t bytes) {
    const UploadAllocation allocation = dedicated_upload(bytes);
    if (allocation) pending_upload_bytes += bytes;
    return allocation;
}

// Kept until the card has finished the frame that reads it.
UploadAllocation CommandStream::dedicated_upload(uint64_t bytes) {
    ComPtr<ID3D12Resource> buffer;
    const UploadAllocation allocation =
        make_upload_buffer(round_up(bytes, D3D12_DEFAULT_RESOURCE_PLACEMENT_ALIGNMENT), buffer);
    // Handed over at once: the deferred list keeps the buffer alive, so the raw pointer in the
    // allocation stays valid until the card has passed the next signal.
    core_->release_later(buffer);
    return allocation;
}

void CommandStream::limit_staging() {
    // Tested after the copy is recorded, so the total can pass 256 MiB by the size of the last
    // resource.
    if (pending_upload_bytes > most_staged_bytes) submit_and_wait();
}

// A list that did not close holds an error, so it is not run: the card does nothing of it, and the list, closed all
// the same, waits for the reset that starts the next recording.
bool CommandStream::execute() {
    // The states are already tracked as changed, so barriers still waiting must go into this list
    // before it closes.
    flush_barriers();
    list_open = false;
    if (!check(list_->Close(), "Close")) return false;
    ID3D12CommandList* const lists[] = {list_.Get()};
    queue_->ExecuteCommandLists(1, lists);
    return true;
}

void CommandStream::next_frame() {
    // With no other signals, the first frame signals 1 and finds slot 1 free, its fence value
    // being 0. The second signals 2 and waits for 1, so the third may be recorded while the card
    // still runs the second.
    slots_[frame_index_].frame_fence = signal();
    frame_index_ = (frame_index_ + 1) % frames_in_flight;
    if (wait_for(slots_[frame_index_].frame_fence)) begin_recording();
}

void CommandStream::submit_and_wait() {
    if (lost_) return;
    execute();
    if (wait_for(signal())) begin_recording();
}

// It stays mapped for its whole life.
UploadAllocation CommandStream::make_upload_buffer(uint64_t bytes, ComPtr<ID3D12Resource>& buffer) {
    constexpr D3D12_RANGE nothing_read{};
    void* memory = nullptr;
    if (!check(core_->create_buffer(D3D12_HEAP_TYPE_UPLOAD, bytes, buffer), "CreateCommittedResource (upload)") ||
        !check(buffer->Map(0, &nothing_read, &memory), "Map")) {
        return {};
    }
    return {static_cast<uint8_t*>(memory), buffer->GetGPUVirtualAddress(), buffer.Get()};
}

uint64_t CommandStream::signal() {
    const uint64_t value = core_->take_fence_value();
    check(queue_->Signal(core_->fence.Get(), value), "Signal");
    return value;
}

// A card that gives no answer is lost: it may still be reading the allocator and the ring, which are then left alone.
bool CommandStream::wait_for(uint64_t fence_value) {
    ID3D12Fence& fence = *core_->fence.Get();
    // True means that the value was reached and the device is not lost; callers restart recording
    // only then.
    if (lost_ || fence.GetCompletedValue() >= fence_value) return !lost_;
    if (FAILED(fence.SetEventOnCompletion(fence_value, fence_event.get()))) {
        lost_ = true;
        log_print(LogLevel::error, "The graphics device was lost (the fence takes no more waits)");
        return false;
    }
    CardWait wait(fence.GetCompletedValue(), wait_slice_ms, stuck_ms);
    DWORD answer = WAIT_TIMEOUT;
    // After each slice that times out, CardWait gets the fence's progress and whether the device
    // was removed, to tell a slow card from a removed or stuck one.
    while ((answer = WaitForSingleObject(fence_event.get(), wait_slice_ms)) == WAIT_TIMEOUT) {
        const HRESULT reason = core_->device->GetDeviceRemovedReason();
        switch (wait.after_slice(fence.GetCompletedValue(), FAILED(reason))) {
            case CardWait::Verdict::removed:
                lost_ = true;
                log_device_loss("a fence wait", reason, reason);
                log_breadcrumbs(core_->device.Get());
                return false;
            case CardWait::Verdict::stuck:
                lost_ = true;
                log_print(LogLevel::error, "The graphics device was lost (no answer within %lu s)", stuck_ms / 1000);
                return false;
            case CardWait::Verdict::waiting: break;
        }
        if (wait.waited_ms() == wait_slice_ms) {
            log_print(LogLevel::warn, "The graphics card has not finished a frame in %lu s; waiting for it",
                      wait_slice_ms / 1000);
        }
    }
    if (answer != WAIT_OBJECT_0) {
        lost_ = true;
        log_print(LogLevel::error, "The graphics device was lost (the wait for it failed)");
        return false;
    }
    if (wait.waited_ms() > 0) {
        // The last slice ended early, so a whole one is added as an upper bound: 20000 ms waited
        // is logged as within 30 s.
        log_print(LogLevel::info, "The graphics card answered within %lu s", (wait.waited_ms() + wait_slice_ms) / 1000);
    }
    return true;
}

// The card must be done with this slot, since its allocator and ring are reused here. The higher
// serial makes dynamic buffers upload again, as their old addresses may now be overwritten.
void CommandStream::begin_recording() {
    core_->collect(core_->fence->GetCompletedValue());
    ID3D12CommandAllocator* allocator = slots_[frame_index_].allocator.Get();
    // A list still recording would be reset with its commands unrun, which the API refuses.
    if (!list_open) {
        check(allocator->Reset(), "Reset");
        list_open = check(list_->Reset(allocator, nullptr), "Reset");
    }
    slots_[frame_index_].ring.offset = 0;
    pending_upload_bytes = 0;
    ++frame_serial_;
}

}  // namespace eng
