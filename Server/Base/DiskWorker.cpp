/*
 * Runs posted jobs one at a time on its own thread and hands their follow-ups to whoever calls
 * deliver. post queues a job, run works it off without holding the lock and moves its `then` to
 * finished_, and deliver empties that list. mutex_ guards both lists and both flags.
 */
#include "Server/Base/DiskWorker.h"

#include <utility>

namespace brns {

DiskWorker::~DiskWorker() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DiskWorker::post(std::function<void()> work, std::function<void()> then) {
    if (then) ++pending_;
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back({std::move(work), std::move(then)});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void DiskWorker::deliver() {
    if (pending_ == 0) return;
    // Swapped out under the lock but run after it is released, since a `then` that posts more work
    // takes the same mutex.
    std::vector<std::function<void()>> finished;
    {
        const std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    pending_ -= finished.size();
    for (const std::function<void()>& then : finished) {
        then();
    }
}

void DiskWorker::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !working_; });
}

void DiskWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Stopping still does what is queued: it is what the tick was told would be kept.
        if (queued_.empty()) return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        // The last job has already left queued_ while it runs, so wait_idle needs this flag too.
        working_ = true;
        lock.unlock();
        job.work();
        // Destroys what the work captured on this thread, before its `then` can be delivered.
        job.work = nullptr;
        lock.lock();
        working_ = false;
        if (job.then) finished_.push_back(std::move(job.then));
        if (queued_.empty()) idle_.notify_all();
    }
}

}  // namespace brns
