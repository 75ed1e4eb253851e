/*
 * Recycles byte buffers through a stack of spares: give empties a buffer but keeps its capacity,
 * and take hands out the one given last.
 */
#include "Engine/Net/MessagePool.h"

namespace eng::net {

Bytes MessagePool::take() {
    if (spares_.empty()) return {};
    Bytes bytes = std::move(spares_.back());
    spares_.pop_back();
    return bytes;
}

Bytes MessagePool::copy_of(ByteSpan bytes) {
    Bytes copy = take();
    copy.assign(bytes.begin(), bytes.end());
    return copy;
}

void MessagePool::give(Bytes&& bytes) {
    if (bytes.capacity() == 0 || bytes.capacity() > max_room || spares_.size() >= max_kept) {
        // Swapping with a temporary frees the memory now; clear would leave the capacity with the
        // caller.
        Bytes().swap(bytes);
        return;
    }
    bytes.clear();
    spares_.push_back(std::move(bytes));
}

void MessagePool::take_all(MessagePool& other) {
    for (Bytes& bytes : other.spares_) {
        if (spares_.size() >= max_kept) break;
        spares_.push_back(std::move(bytes));
    }
    other.spares_.clear();
}

}  // namespace eng::net
