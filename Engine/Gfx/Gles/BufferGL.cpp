// Buffers are edited at the copy-write target, which no draw reads, so that nothing applied is disturbed.
#include "Engine/Gfx/Gles/BufferGL.h"

#include <algorithm>

#include "Engine/Gfx/Gles/Context.h"

namespace eng {

BufferGL::BufferGL(const std::shared_ptr<GlesContext>& context, BufferKind buffer_kind, const void* data, size_t bytes,
                   bool dynamic)
    : Buffer(buffer_kind, bytes), context_(context) {
    if (kind == BufferKind::constant && dynamic && context->ring.can_stream(size)) {
        cpu_copy_.resize(size);
        if (data) update(data, size);
        return;
    }
    glGenBuffers(1, &name_);
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(size), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

BufferGL::~BufferGL() {
    if (!context_.expired()) glDeleteBuffers(1, &name_);
}

void BufferGL::update(const void* data, size_t bytes) {
    bytes = std::min(bytes, size);
    if (streamed()) {
        std::copy_n(static_cast<const uint8_t*>(data), bytes, cpu_copy_.data());
        ring_generation_ = never_written;
        return;
    }
    // New storage first, so that the driver need not wait for the draws that read the old.
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

size_t BufferGL::ring_offset(UniformRing& ring) {
    if (ring_generation_ != ring.generation()) {
        ring_offset_ = ring.write(cpu_copy_);
        ring_generation_ = ring.generation();
    }
    return ring_offset_;
}

}  // namespace eng
