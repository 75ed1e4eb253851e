// The timestamps are copied into a read-back buffer at the frame's end.
#include "Engine/Gfx/D3D12/Timer12.h"

#include <algorithm>

namespace eng {

// Times parts of a frame with timestamps from the card. After begin, mark records timestamps on
// the stream's command list, end resolves them into the read-back buffer and notes a fence value,
// and read converts them to milliseconds once the fence has reached it. The stream is held weakly,
// so mark and end do nothing once it is gone, while core_ stays for the late release of the heap
// and buffer.
Timer12::~Timer12() {
    core_->release_later(queries_);
    core_->release_later(results_);
}

std::unique_ptr<Timer12> Timer12::create(const std::shared_ptr<CommandStream>& stream, int marks) {
    auto timer = std::make_unique<Timer12>();
    timer->stream_ = stream;
    timer->core_ = stream->core();
    timer->marks_ = marks;
    UINT64 timestamp_frequency = 0;
    stream->queue()->GetTimestampFrequency(&timestamp_frequency);
    if (timestamp_frequency != 0) timer->ms_per_tick_ = 1000.0 / static_cast<double>(timestamp_frequency);

    // A query heap cannot be empty, so zero marks still get one query; marks_ keeps the caller's
    // number, and mark then refuses every index.
    const D3D12_QUERY_HEAP_DESC desc{D3D12_QUERY_HEAP_TYPE_TIMESTAMP, static_cast<UINT>(std::max(1, marks))};
    if (FAILED(timer->core_->device->CreateQueryHeap(&desc, IID_PPV_ARGS(&timer->queries_))) ||
        FAILED(timer->core_->create_buffer(D3D12_HEAP_TYPE_READBACK, desc.Count * sizeof(UINT64), timer->results_))) {
        return nullptr;
    }
    return timer;
}

void Timer12::mark(int index) {
    const auto stream = stream_.lock();
    if (!stream || stream->lost() || index < 0 || index >= marks_) return;
    stream->list()->EndQuery(queries_.Get(), D3D12_QUERY_TYPE_TIMESTAMP, static_cast<UINT>(index));
    used_ = std::max(used_, index + 1);
}

void Timer12::end() {
    const auto stream = stream_.lock();
    if (!stream || stream->lost()) return;
    if (used_ > 0) {
        stream->list()->ResolveQueryData(queries_.Get(), D3D12_QUERY_TYPE_TIMESTAMP, 0, static_cast<UINT>(used_),
                                         results_.Get(), 0);
    }
    resolved_ = used_;
    fence_value_ = core_->next_fence_value();
}

bool Timer12::read(double* ms, int count, bool* reliable) {
    if (fence_value_ == 0 || core_->fence->GetCompletedValue() < fence_value_) return false;
    // Entries of ms past the resolved marks are left untouched.
    const auto wanted = static_cast<size_t>(std::clamp(count, 0, resolved_));
    const D3D12_RANGE range{0, wanted * sizeof(UINT64)};
    void* memory = nullptr;
    if (FAILED(results_->Map(0, &range, &memory))) return false;
    const auto* ticks = static_cast<const UINT64*>(memory);
    for (size_t i = 0; i < wanted; ++i) {
        // Times count from mark 0: at 25 MHz, ticks of 1000 and 51000 give 0 and 2 ms.
        ms[i] = static_cast<double>(ticks[i] - ticks[0]) * ms_per_tick_;
    }
    constexpr D3D12_RANGE nothing_written{};
    results_->Unmap(0, &nothing_written);
    if (reliable) *reliable = ms_per_tick_ > 0;
    return true;
}

}  // namespace eng
