// Owns a file descriptor.
#pragma once

#include <unistd.h>

#include <utility>

namespace eng {

// Closes the descriptor it holds when destroyed; it moves but does not copy, so no copy can close
// it twice.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    // The old descriptor passes to `other` and stays open until that object closes it.
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Descriptor() {
        if (*this) close(descriptor_);
    }

    int get() const { return descriptor_; }
    // Hands the descriptor over to a new owner.
    int release() { return std::exchange(descriptor_, -1); }
    // Descriptor 0 is valid; a failed open's -1 counts as empty.
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

}  // namespace eng
