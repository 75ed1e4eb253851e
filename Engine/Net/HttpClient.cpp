// The queues between the owner and the workers.
#include "Engine/Net/HttpClient.h"

#include <algorithm>
#include <chrono>

namespace eng::net {

HttpClient::HttpClient(int workers) {
    for (int started = 0; started < std::max(workers, 1); ++started) {
        workers_.emplace_back(&HttpClient::worker, this);
    }
}

void HttpClient::submit(HttpRequest request, Callback callback, Prepare prepare) {
    {
        const std::lock_guard lock(mutex_);
        if (stop_) return;
        requests_.push_back({std::move(request), std::move(callback), std::move(prepare), {}});
    }
    work_waiting_.notify_one();
}

void HttpClient::deliver() {
    std::deque<Job> finished;
    {
        const std::lock_guard lock(mutex_);
        finished.swap(completions_);
    }
    for (Job& job : finished) {
        if (job.callback) job.callback(std::move(job.response));
    }
}

void HttpClient::drain(double seconds) {
    {
        std::unique_lock lock(mutex_);
        job_finished_.wait_for(lock, std::chrono::duration<double>(seconds),
                               [this] { return requests_.empty() && in_flight_ == 0; });
    }
    deliver();
}

void HttpClient::shutdown() {
    std::deque<Job> never_started;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        never_started.swap(requests_);
    }
    work_waiting_.notify_all();
    for (std::thread& thread : workers_) {
        thread.join();
    }
    workers_.clear();
    completions_.clear();
}

void HttpClient::worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_waiting_.wait(lock, [this] { return stop_ || !requests_.empty(); });
        if (stop_) return;
        Job job = std::move(requests_.front());
        requests_.pop_front();
        ++in_flight_;

        lock.unlock();
        std::string refused = job.prepare ? job.prepare(job.request) : std::string();
        if (refused.empty()) {
            job.response = perform_request(job.request);
        } else {
            job.response.error = std::move(refused);
        }
        lock.lock();

        --in_flight_;
        completions_.push_back(std::move(job));
        job_finished_.notify_one();
    }
}

}  // namespace eng::net
