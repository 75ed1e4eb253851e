// One thread that does the server's disk work in the order it was posted, so that a tick never waits for the disk.
// Whatever a piece of work leaves for the tick is handed back with its `then`, which runs on the tick's thread in
// `deliver`, in the order the work was posted. Two pieces of work on one file therefore land in the order asked for,
// whatever they are: writes, renames, deletes or reads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brns {

class DiskWorker {
public:
    DiskWorker() = default;
    // Does all that was posted, and delivers nothing: those who waited may be gone.
    ~DiskWorker();
    DiskWorker(const DiskWorker&) = delete;
    DiskWorker& operator=(const DiskWorker&) = delete;

    // `work` runs on the worker's thread after all that was posted before it; `then`, when set, on the tick's thread
    // at a `deliver` after that.
    void post(std::function<void()> work, std::function<void()> then = {});
    // Runs the `then` of the work finished so far, in the order it was posted.
    void deliver();
    // Waits until everything posted is done, and delivers nothing.
    void wait_idle();
    // Posted with a `then` that has not been delivered.
    size_t pending() const { return pending_; }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> then;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;  // the worker: there is work, or it is to stop
    std::condition_variable idle_;  // the tick: the queue ran dry
    std::deque<Job> queued_;
    std::vector<std::function<void()>> finished_;
    bool working_ = false;
    bool stopping_ = false;
    size_t pending_ = 0;  // tick thread only
    std::thread thread_;  // from the first post on
};

}  // namespace brns
