// Buffers of the OpenGL ES back end. Dynamic constants have no GL buffer of their own where the uniform ring exists:
// they are kept on the CPU and copied into the ring by the first draw that reads them.
#pragma once

#include "Engine/Gfx/Bindings.h"
#include "Engine/Gfx/Gles/UniformRing.h"

namespace eng {

struct GlesContext;

class BufferGL final : public Buffer {
public:
    BufferGL(const std::shared_ptr<GlesContext>& context, BufferKind buffer_kind, const void* data, size_t bytes,
             bool dynamic);
    ~BufferGL() override;

    void update(const void* data, size_t bytes);

    GLuint name() const { return name_; }
    bool streamed() const { return name_ == 0; }
    // Where a streamed buffer's present contents lie in the ring.
    size_t ring_offset(UniformRing& ring);

    const uint32_t id = next_object_id();

private:
    static constexpr uint64_t never_written = 0;

    std::weak_ptr<GlesContext> context_;
    GLuint name_ = 0;
    std::vector<uint8_t> cpu_copy_;
    uint64_t ring_generation_ = never_written;
    size_t ring_offset_ = 0;
};

}  // namespace eng
