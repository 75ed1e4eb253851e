#include "Server/Base/SideBySide.h"

#include <algorithm>

namespace brns {
namespace {

constexpr int round_shift = 32;
constexpr uint64_t piece_mask = (uint64_t{1} << round_shift) - 1;

}  // namespace

SideBySide::SideBySide(size_t helpers) : taken_(new std::atomic<uint64_t>[helpers + 1]), owned_(helpers + 1) {
    for (size_t i = 0; i < owned_; ++i)
        taken_[i].store(0, std::memory_order_relaxed);
    threads_.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        threads_.emplace_back([this, i] { help(i + 1); });
}

SideBySide::~SideBySide() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_came_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void SideBySide::run(size_t count, const std::function<void(size_t)>& piece) {
    if (count == 0) return;
    if (threads_.empty() || count == 1) {
        for (size_t i = 0; i < count; ++i)
            piece(i);
        return;
    }
    uint64_t round = 0;
    {
        const std::lock_guard lock(mutex_);
        piece_ = &piece;
        count_ = count;
        done_ = 0;
        round = ++round_;
        next_.store((round << round_shift) | std::min(count, owned_), std::memory_order_relaxed);
    }
    work_came_.notify_all();
    const size_t did = take_pieces(round, 0, count, &piece);
    std::unique_lock lock(mutex_);
    done_ += did;
    work_done_.wait(lock, [this] { return done_ == count_; });
    piece_ = nullptr;
}

bool SideBySide::take_own(uint64_t round, size_t index) {
    uint64_t last = taken_[index].load(std::memory_order_relaxed);
    while (last < round) {
        if (taken_[index].compare_exchange_weak(last, round, std::memory_order_relaxed)) return true;
    }
    return false;
}

size_t SideBySide::take_pieces(uint64_t round, size_t self, size_t count, const std::function<void(size_t)>* piece) {
    const size_t owned = std::min(count, owned_);
    size_t did = 0;
    if (self < owned && take_own(round, self)) {
        (*piece)(self);
        ++did;
    }
    const uint64_t round_bits = round & piece_mask;
    uint64_t next = next_.load(std::memory_order_relaxed);
    while (next >> round_shift == round_bits && (next & piece_mask) < count) {
        if (!next_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) continue;
        (*piece)(static_cast<size_t>(next & piece_mask));
        ++did;
        next = next_.load(std::memory_order_relaxed);
    }
    // Then the other threads' own pieces, of those that have not woken yet.
    for (size_t i = 0; i < owned; ++i) {
        if (i == self || !take_own(round, i)) continue;
        (*piece)(i);
        ++did;
    }
    return did;
}

void SideBySide::help(size_t self) {
    uint64_t seen_round = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        work_came_.wait(lock, [&] { return stopping_ || round_ != seen_round; });
        if (stopping_) return;
        seen_round = round_;
        const std::function<void(size_t)>* piece = piece_;
        const size_t count = count_;
        lock.unlock();
        // Null once its round is over: then no piece is left to take.
        const size_t did = take_pieces(seen_round, self, count, piece);
        lock.lock();
        // A piece taken holds its round open, so done_ is still this round's.
        if (did == 0) continue;
        done_ += did;
        if (done_ == count_) work_done_.notify_one();
    }
}

}  // namespace brns
