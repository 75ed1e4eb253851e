// The queues between the owner and the workers.
#include "Engine/Net/HttpClient.h"

#include <algorithm>
#include <chrono>

namespace eng::net {

// A count of 0 or below still starts one thread. Each thread holds references to shared_ and the
// performer, so shutdown has to join them before either goes away.
HttpClient::HttpClient(int workers) : performer_(system_), on_owners_thread_(false) {
    for (int started = 0; started < std::max(workers, 1); ++started) {
        workers_.emplace_back(&HttpClient::worker, std::ref(shared_), std::ref(performer_));
    }
}

HttpClient::HttpClient(HttpPerformer& performer) : performer_(performer), on_owners_thread_(true) {}

void HttpClient::submit(HttpRequest request, Callback callback, Prepare prepare) {
    const uint64_t id = next_id_++;
    {
        const std::lock_guard lock(shared_.mutex);
        if (shared_.stop) return;
        shared_.requests.push_back({id, std::move(request), std::move(prepare), {}});
    }
    // Registered after the lock is released, so a worker may already have finished the job. That
    // does no harm: only deliver looks the id up, and it runs on this same thread.
    if (callback) callbacks_.emplace(id, std::move(callback));
    shared_.work_waiting.notify_one();
}

void HttpClient::deliver() {
    if (on_owners_thread_) perform_queued();
    std::deque<Job> finished;
    {
        const std::lock_guard lock(shared_.mutex);
        // Swapped out so that callbacks run without the mutex; one that calls submit would
        // otherwise lock it twice.
        finished.swap(shared_.completions);
    }
    for (Job& job : finished) {
        const auto found = callbacks_.find(job.id);
        if (found == callbacks_.end()) continue;
        // Moved out and erased before the call, since the callback may submit, and a rehash would
        // invalidate `found`.
        const Callback callback = std::move(found->second);
        callbacks_.erase(found);
        callback(std::move(job.response));
    }
}

void HttpClient::drain(double seconds) {
    if (!on_owners_thread_) {
        std::unique_lock lock(shared_.mutex);
        // A job in a worker's hands is in neither queue, so in_flight must be 0 too. After a
        // time-out, whatever has finished is still delivered.
        shared_.job_finished.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [this] { return shared_.requests.empty() && shared_.in_flight == 0; });
    }
    deliver();
}

void HttpClient::shutdown() {
    {
        const std::lock_guard lock(shared_.mutex);
        // The destructor calls this again after an explicit shutdown; returning here keeps the
        // threads from being joined twice.
        if (shared_.stop) return;
        shared_.stop = true;
        shared_.requests.clear();
    }
    shared_.work_waiting.notify_all();
    // A worker that is performing a request finishes it first: its time-out bounds the wait.
    for (std::thread& thread : workers_) {
        thread.join();
    }
    workers_.clear();
    shared_.completions.clear();
    callbacks_.clear();
}

void HttpClient::perform(HttpPerformer& performer, Job& job) {
    std::string refused = job.prepare ? job.prepare(job.request) : std::string();
    if (refused.empty()) {
        job.response = performer.perform(job.request);
    } else {
        job.response.error = std::move(refused);
    }
}

void HttpClient::worker(Shared& shared, HttpPerformer& performer) {
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.work_waiting.wait(lock, [&] { return shared.stop || !shared.requests.empty(); });
        if (shared.stop) return;
        Job job = std::move(shared.requests.front());
        shared.requests.pop_front();
        // Counted under the same lock as the pop, so drain cannot see an empty queue while this
        // job goes uncounted.
        ++shared.in_flight;

        lock.unlock();
        perform(performer, job);
        lock.lock();

        --shared.in_flight;
        // Stored before the lock is released, so a drain that sees in_flight at 0 also finds the
        // response.
        shared.completions.push_back(std::move(job));
        shared.job_finished.notify_all();
    }
}

void HttpClient::perform_queued() {
    std::deque<Job> queued;
    {
        const std::lock_guard lock(shared_.mutex);
        // Requests submitted by callbacks come after this swap and wait for the next deliver or
        // drain.
        queued.swap(shared_.requests);
    }
    for (Job& job : queued) {
        perform(performer_, job);
        const std::lock_guard lock(shared_.mutex);
        shared_.completions.push_back(std::move(job));
    }
}

}  // namespace eng::net
