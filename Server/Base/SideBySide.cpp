/*
 * Spreads one list of work over the caller and a set of sleeping helper threads, round by round.
 * `run` publishes a round under the mutex, wakes the helpers and claims pieces alongside them
 * through one atomic counter. Finished pieces are added to `done_`, again under the mutex, and
 * that count is what releases the caller.
 */
#include "Server/Base/SideBySide.h"

namespace brns {
namespace {

constexpr int round_shift = 32;
constexpr uint64_t piece_mask = (uint64_t{1} << round_shift) - 1;

}  // namespace

SideBySide::SideBySide(size_t helpers) {
    threads_.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i)
        threads_.emplace_back([this] { help(); });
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
    uint32_t round = 0;
    {
        const std::lock_guard lock(mutex_);
        piece_ = &piece;
        count_ = count;
        done_ = 0;
        round = ++round_;
        // Round 3 with 5 pieces starts the counter at 3 << 32; after five claims its low half is
        // 5, which is not below the count, so nobody takes more.
        next_.store(uint64_t{round} << round_shift, std::memory_order_relaxed);
    }
    work_came_.notify_all();
    const size_t did = take_pieces(round, count, &piece);
    std::unique_lock lock(mutex_);
    done_ += did;
    work_done_.wait(lock, [this] { return done_ == count_; });
    piece_ = nullptr;
}

size_t SideBySide::take_pieces(uint32_t round, size_t count, const std::function<void(size_t)>* piece) {
    size_t did = 0;
    uint64_t next = next_.load(std::memory_order_relaxed);
    while (next >> round_shift == round && (next & piece_mask) < count) {
        // A failed exchange reloads `next`, so the loop tests round and index again before another
        // try. Relaxed order is enough: a claim only has to be unique, and the mutex around
        // `done_` carries what the pieces wrote to the caller.
        if (!next_.compare_exchange_weak(next, next + 1, std::memory_order_relaxed)) continue;
        (*piece)(static_cast<size_t>(next & piece_mask));
        ++did;
        next = next_.load(std::memory_order_relaxed);
    }
    return did;
}

void SideBySide::help() {
    uint32_t seen_round = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        work_came_.wait(lock, [&] { return stopping_ || round_ != seen_round; });
        if (stopping_) return;
        seen_round = round_;
        const std::function<void(size_t)>* piece = piece_;
        const size_t count = count_;
        lock.unlock();
        // Null once its round is over: then no piece is left to take.
        const size_t did = take_pieces(seen_round, count, piece);
        lock.lock();
        // A piece taken holds its round open, so done_ is still this round's.
        if (did == 0) continue;
        done_ += did;
        if (done_ == count_) work_done_.notify_one();
    }
}

}  // namespace brns
