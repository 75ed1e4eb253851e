// Buffers of messages that have been handed on, kept with their room for the next ones: a busy server takes in,
// copies out and encodes thousands of small messages a second, and each of them asking the heap for its buffer and
// giving it back cost more than the bytes themselves. One thread's alone.
#pragma once

#include <vector>

#include "Engine/Core/Bytes.h"

namespace eng::net {

class MessagePool {
public:
    // What a pool keeps at most; a buffer that grew past the room is let go, so that one long message leaves no
    // large block behind for every small one after it.
    static constexpr size_t max_kept = 8192;
    static constexpr size_t max_room = 2048;

    // Empty, with whatever room it had.
    Bytes take();
    Bytes copy_of(ByteSpan bytes);
    void give(Bytes&& bytes);
    // Takes over what another pool keeps, as far as there is room, and empties it.
    void take_all(MessagePool& other);

    size_t kept() const { return spares_.size(); }

private:
    std::vector<Bytes> spares_;
};

// Through a pool where there is one, else from the heap.
inline Bytes take_from(MessagePool* pool) {
    return pool ? pool->take() : Bytes{};
}

inline Bytes copy_from(MessagePool* pool, ByteSpan bytes) {
    return pool ? pool->copy_of(bytes) : Bytes(bytes.begin(), bytes.end());
}

inline void give_to(MessagePool* pool, Bytes&& bytes) {
    if (pool) pool->give(std::move(bytes));
}

}  // namespace eng::net
