// Mapping the ring, and moving round it.
#include "Engine/Gfx/Gles/UniformRing.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Log.h"

namespace eng {
namespace {

constexpr size_t third_bytes = size_t{8} << 20;
constexpr size_t ring_bytes = 3 * third_bytes;
constexpr GLint least_alignment = 16;
constexpr GLuint64 fence_timeout_ns = 1'000'000'000;
constexpr GLbitfield mapping_flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT_EXT | GL_MAP_COHERENT_BIT_EXT;

}  // namespace

UniformRing::UniformRing(const GlesCapabilities& capabilities) {
    if (!capabilities.buffer_storage) {
        log_print(LogLevel::info, "OpenGL ES: no EXT_buffer_storage; uniforms are made anew for each draw");
        return;
    }
    auto alignment = static_cast<GLint>(alignment_);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    alignment_ = static_cast<size_t>(std::max(alignment, least_alignment));

    glGenBuffers(1, &name_);
    glBindBuffer(GL_UNIFORM_BUFFER, name_);
    capabilities.buffer_storage(GL_UNIFORM_BUFFER, ring_bytes, nullptr, mapping_flags);
    mapping_ = static_cast<uint8_t*>(glMapBufferRange(GL_UNIFORM_BUFFER, 0, ring_bytes, mapping_flags));
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    if (mapped()) {
        log_print(LogLevel::info, "OpenGL ES: uniforms stream through a %zu MB ring (offsets aligned to %zu)",
                  ring_bytes >> 20, alignment_);
        return;
    }
    log_print(LogLevel::warn,
              "OpenGL ES: the uniform ring could not be mapped (0x%x); uniforms are made anew for each draw",
              glGetError());
    glDeleteBuffers(1, &name_);
    name_ = 0;
}

UniformRing::~UniformRing() {
    for (const GLsync fence : fences_) {
        glDeleteSync(fence);
    }
    glDeleteBuffers(1, &name_);  // which unmaps it
}

bool UniformRing::can_stream(size_t bytes) const {
    return mapped() && bytes <= third_bytes;
}

size_t UniformRing::write(std::span<const uint8_t> data) {
    offset_ = (offset_ + alignment_ - 1) / alignment_ * alignment_;
    if (offset_ + data.size() > third_bytes) next_third();
    const size_t start = third_ * third_bytes + offset_;
    std::ranges::copy(data, mapping_ + start);
    offset_ += data.size();
    return start;
}

void UniformRing::next_third() {
    if (!mapped()) return;
    fences_[third_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    third_ = (third_ + 1) % fences_.size();
    offset_ = 0;
    // Also within a frame: the fence just set does not cover later draws that read the third just left.
    ++generation_;
    // A card more than a second behind is not waited for any longer: the frame goes on, and a draw still reading the
    // third may see newer uniforms, which costs a wrong frame rather than a game that stops for good.
    if (const GLsync fence = std::exchange(fences_[third_], nullptr)) {
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, fence_timeout_ns);
        glDeleteSync(fence);
    }
}

}  // namespace eng
