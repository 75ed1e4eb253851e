// Buffers of the Direct3D 12 back end. A dynamic one lives on the CPU; the first draw after each update, and in each
// frame, copies it into fresh upload memory, so earlier draws keep what they saw.
#pragma once

#include "Engine/Gfx/D3D12/CommandStream.h"
#include "Engine/Gfx/Device.h"

namespace eng {

class Buffer12 final : public Buffer, public TrackedResource {
public:
    using Buffer::Buffer;
    ~Buffer12() override;

    static std::shared_ptr<Buffer12> create(CommandStream& stream, BufferKind kind, const void* data, size_t bytes,
                                            bool dynamic);

    void update(CommandStream& stream, const void* data, size_t bytes);
    // 0 when there is no memory to upload it to.
    D3D12_GPU_VIRTUAL_ADDRESS buffer_address(CommandStream& stream);

private:
    static constexpr uint64_t never_uploaded = 0;

    bool copy_in(CommandStream& stream, const UploadAllocation& memory, const void* data, size_t bytes);

    std::shared_ptr<Core> core_;
    std::vector<uint8_t> cpu_copy_;
    D3D12_GPU_VIRTUAL_ADDRESS upload_address_ = 0;
    uint64_t upload_serial_ = never_uploaded;
};

}  // namespace eng
