#include "Server/Base/SideBySide.h"

namespace brns {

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
    {
        const std::lock_guard lock(mutex_);
        piece_ = &piece;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        busy_ = threads_.size();
        ++round_;
    }
    work_came_.notify_all();
    take_pieces();
    std::unique_lock lock(mutex_);
    work_done_.wait(lock, [this] { return busy_ == 0; });
    piece_ = nullptr;
}

void SideBySide::take_pieces() {
    for (size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed)) {
        (*piece_)(i);
    }
}

void SideBySide::help() {
    size_t seen_round = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        work_came_.wait(lock, [&] { return stopping_ || round_ != seen_round; });
        if (stopping_) return;
        seen_round = round_;
        lock.unlock();
        take_pieces();
        lock.lock();
        if (--busy_ == 0) work_done_.notify_one();
    }
}

}  // namespace brns
