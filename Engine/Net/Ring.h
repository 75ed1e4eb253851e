// A queue in one block of slots that keeps its room. A channel's queues fill and empty many times a second; a deque
// gives a block back to the heap and asks for a new one every few dozen messages as it moves along, and its blocks
// and their map lie apart from the channel, a cache miss or two for each message queued or taken.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace eng::net {

template <class T>
class Ring {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }

    T& operator[](size_t index) { return slots_[(head_ + index) & (slots_.size() - 1)]; }
    const T& operator[](size_t index) const { return slots_[(head_ + index) & (slots_.size() - 1)]; }
    T& front() { return slots_[head_]; }

    // A slot as a new T left it.
    T& emplace_back() {
        if (count_ == slots_.size()) grow();
        T& slot = slots_[(head_ + count_) & (slots_.size() - 1)];
        ++count_;
        return slot;
    }
    void push_back(T&& value) { emplace_back() = std::move(value); }

    // The slot is left as a new T, so that nothing it held stays alive in the ring.
    void pop_front() {
        slots_[head_] = T{};
        head_ = (head_ + 1) & (slots_.size() - 1);
        if (--count_ == 0) settle();
    }

    void clear() {
        while (!empty())
            pop_front();
    }

private:
    static constexpr size_t first_slots = 8;
    // An emptied ring larger than this lets its room go, so that one long transfer leaves no large block behind.
    static constexpr size_t most_kept_slots = 4096;

    void grow() {
        std::vector<T> larger(std::max(first_slots, slots_.size() * 2));
        for (size_t index = 0; index < count_; ++index)
            larger[index] = std::move((*this)[index]);
        slots_.swap(larger);
        head_ = 0;
    }

    void settle() {
        head_ = 0;
        if (slots_.size() > most_kept_slots) std::vector<T>().swap(slots_);
    }

    std::vector<T> slots_;  // a power of two of them, or none
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace eng::net
