// Splits one fuzz input into the pieces that a target feeds its code: small numbers that choose, and runs of bytes
// that stand for a message, a datagram or a file each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }

    uint8_t byte() { return empty() ? 0 : data_[position_++]; }

    // A piece of at most `max` bytes, its length given by the next two bytes; what is left when fewer remain.
    std::span<const uint8_t> piece(size_t max = 65535) {
        size_t length = byte();
        length |= size_t{byte()} << 8;
        if (length > max) length = max;
        return take(length);
    }

    std::span<const uint8_t> rest() { return take(size_ - position_); }

private:
    std::span<const uint8_t> take(size_t length) {
        const size_t left = size_ > position_ ? size_ - position_ : 0;
        if (length > left) length = left;
        const std::span<const uint8_t> piece(data_ + position_, length);
        position_ += length;
        return piece;
    }

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace fuzz
