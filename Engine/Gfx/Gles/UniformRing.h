// A persistently mapped buffer that dynamic constants stream through, with no GL call for an update.
// It is used a third at a time; each third is fenced when it is left, and waited for before it is written again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Engine/Gfx/Gles/Capabilities.h"

namespace eng {

class UniformRing {
public:
    // Stays unmapped, and says so in the log, where the context cannot do it.
    explicit UniformRing(const GlesCapabilities& capabilities);
    UniformRing(const UniformRing&) = delete;
    UniformRing& operator=(const UniformRing&) = delete;
    ~UniformRing();

    bool mapped() const { return mapping_ != nullptr; }
    bool can_stream(size_t bytes) const;
    GLuint name() const { return name_; }
    // What was written in an earlier generation must be written again before it is drawn with.
    uint64_t generation() const { return generation_; }

    // The offset in the buffer at which the data now lies.
    size_t write(std::span<const uint8_t> data);
    void next_third();

private:
    GLuint name_ = 0;
    uint8_t* mapping_ = nullptr;
    size_t alignment_ = 256;
    size_t third_ = 0;
    size_t offset_ = 0;  // within the third
    std::array<GLsync, 3> fences_{};
    uint64_t generation_ = 1;
};

}  // namespace eng
