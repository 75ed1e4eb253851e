// Static buffers on the card, dynamic ones through the upload ring.
#include "Engine/Gfx/D3D12/Buffer12.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

// Tells its two kinds of buffer apart by whether `resource` is set. A static one has a resource on
// the default heap, filled by writing upload memory and recording a copy from it. A dynamic one
// has only a CPU copy, which goes to upload memory when buffer_address is asked for it.
constexpr uint64_t buffer_alignment = D3D12_CONSTANT_BUFFER_DATA_PLACEMENT_ALIGNMENT;

}  // namespace

Buffer12::~Buffer12() {
    // Recorded commands may still use the resource, so the core holds it until the fence has
    // passed them.
    if (resource) core_->release_later(std::move(resource));
}

std::shared_ptr<Buffer12> Buffer12::create(CommandStream& stream, BufferKind kind, const void* data, size_t bytes,
                                           bool dynamic) {
    auto buffer = std::make_shared<Buffer12>(kind, bytes);
    buffer->core_ = stream.core();
    if (dynamic) {
        buffer->cpu_copy_.resize(bytes);
        if (data) buffer->update(stream, data, bytes);
        return buffer;
    }

    const uint64_t width = round_up(bytes, buffer_alignment);
    if (stream.lost() || !stream.check(buffer->core_->create_buffer(D3D12_HEAP_TYPE_DEFAULT, width, buffer->resource),
                                       "CreateCommittedResource (buffer)")) {
        return nullptr;
    }
    if (data && !buffer->copy_in(stream, stream.stage(bytes), data, bytes)) return nullptr;
    // After copy_in this does nothing, as the state is already tracked; without data it takes the
    // new buffer out of COMMON.
    stream.transition_buffer(*buffer, D3D12_RESOURCE_STATE_GENERIC_READ);
    stream.limit_staging();
    return buffer;
}

void Buffer12::update(CommandStream& stream, const void* data, size_t bytes) {
    bytes = std::min(bytes, size);
    if (!resource) {
        std::copy_n(static_cast<const uint8_t*>(data), bytes, cpu_copy_.data());
        // Frame serials start at 1 and rise, so 0 matches none and the next buffer_address uploads
        // again.
        upload_serial_ = never_uploaded;
    } else if (!stream.lost()) {
        copy_in(stream, stream.upload_alloc(bytes, buffer_alignment), data, bytes);
    }
}

D3D12_GPU_VIRTUAL_ADDRESS Buffer12::buffer_address(CommandStream& stream) {
    if (resource) return resource->GetGPUVirtualAddress();
    if (upload_serial_ != stream.frame_serial()) {
        // Constant buffer views cover whole steps of 256 bytes, so a buffer of 100 bytes takes
        // 256.
        const UploadAllocation memory = stream.upload_alloc(round_up(size, buffer_alignment), buffer_alignment);
        if (!memory) return 0;
        std::ranges::copy(cpu_copy_, memory.cpu);
        upload_address_ = memory.gpu;
        upload_serial_ = stream.frame_serial();
    }
    return upload_address_;
}

bool Buffer12::copy_in(CommandStream& stream, const UploadAllocation& memory, const void* data, size_t bytes) {
    if (!memory) return false;
    std::memcpy(memory.cpu, data, bytes);
    stream.transition_buffer(*this, D3D12_RESOURCE_STATE_COPY_DEST);
    // The copy needs COPY_DEST in force, so that barrier is recorded now; the one back to
    // GENERIC_READ waits for a later flush.
    stream.flush_barriers();
    stream.list()->CopyBufferRegion(resource.Get(), 0, memory.buffer, memory.offset, bytes);
    stream.transition_buffer(*this, D3D12_RESOURCE_STATE_GENERIC_READ);
    return true;
}

}  // namespace eng
