// A few threads that help the tick's thread through a list of pieces of work that do not touch each other, such as
// putting many matches' snapshots together. The tick's thread takes part and returns only once every piece is done,
// so whatever the pieces wrote is its own again afterwards. It never waits for a helper that has not woken yet: on a
// busy machine the tick's thread may do every piece itself, and a helper that wakes late finds nothing left.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brns {

class SideBySide {
public:
    // With 0 helpers every piece runs on the caller's thread.
    explicit SideBySide(size_t helpers);
    ~SideBySide();
    SideBySide(const SideBySide&) = delete;
    SideBySide& operator=(const SideBySide&) = delete;

    // Calls `piece(i)` once for each i below `count`, in no set order and on any of the threads; one thread at a time.
    void run(size_t count, const std::function<void(size_t)>& piece);
    size_t helpers() const { return threads_.size(); }

private:
    void help();
    // Takes pieces of the round while there are any left, and says how many it did.
    size_t take_pieces(uint32_t round, size_t count, const std::function<void(size_t)>* piece);

    std::mutex mutex_;
    std::condition_variable work_came_;
    std::condition_variable work_done_;
    const std::function<void(size_t)>* piece_ = nullptr;
    size_t count_ = 0;
    size_t done_ = 0;     // pieces of this round finished
    uint32_t round_ = 0;  // counts the calls of run, so that a helper takes part once in each
    // The round in the high half and its next piece in the low: a helper that slept through the end of its round
    // cannot take a piece of the next with the last round's work.
    std::atomic<uint64_t> next_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace brns
