// The queues between the owner and the workers.
#include "Engine/Net/HttpClient.h"

#include <algorithm>
#include <chrono>

namespace eng::net {
namespace {

// How long closing waits for the web client to let go of a request that was broken off.
constexpr auto let_go_limit = std::chrono::seconds(2);

}  // namespace

HttpClient::HttpClient(int workers) {
    for (int started = 0; started < std::max(workers, 1); ++started) {
        workers_.emplace_back(&HttpClient::worker, shared_, std::ref(shared_->aborts.emplace_back()));
    }
}

void HttpClient::submit(HttpRequest request, Callback callback, Prepare prepare) {
    const uint64_t id = next_id_++;
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->stop) return;
        shared_->requests.push_back({id, std::move(request), std::move(prepare), {}});
    }
    if (callback) callbacks_.emplace(id, std::move(callback));
    shared_->work_waiting.notify_one();
}

void HttpClient::deliver() {
    std::deque<Job> finished;
    {
        const std::lock_guard lock(shared_->mutex);
        finished.swap(shared_->completions);
    }
    for (Job& job : finished) {
        const auto found = callbacks_.find(job.id);
        if (found == callbacks_.end()) continue;
        const Callback callback = std::move(found->second);
        callbacks_.erase(found);
        callback(std::move(job.response));
    }
}

void HttpClient::drain(double seconds) {
    {
        std::unique_lock lock(shared_->mutex);
        shared_->job_finished.wait_for(lock, std::chrono::duration<double>(seconds),
                                       [this] { return shared_->requests.empty() && shared_->in_flight == 0; });
    }
    deliver();
}

void HttpClient::shutdown() {
    if (workers_.empty()) return;
    bool let_go = false;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stop = true;
        shared_->requests.clear();
        for (HttpAbort& abort : shared_->aborts) {
            abort.abort();
        }
        let_go = shared_->job_finished.wait_for(lock, let_go_limit, [this] { return shared_->in_flight == 0; });
        shared_->completions.clear();
    }
    shared_->work_waiting.notify_all();
    for (std::thread& thread : workers_) {
        if (let_go) {
            thread.join();
        } else {
            thread.detach();
        }
    }
    workers_.clear();
    callbacks_.clear();
}

void HttpClient::worker(std::shared_ptr<Shared> shared, HttpAbort& abort) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->work_waiting.wait(lock, [&] { return shared->stop || !shared->requests.empty(); });
        if (shared->stop) return;
        Job job = std::move(shared->requests.front());
        shared->requests.pop_front();
        ++shared->in_flight;

        lock.unlock();
        std::string refused = job.prepare ? job.prepare(job.request) : std::string();
        if (refused.empty()) {
            job.response = perform_request(job.request, &abort);
        } else {
            job.response.error = std::move(refused);
        }
        lock.lock();

        --shared->in_flight;
        if (!shared->stop) shared->completions.push_back(std::move(job));
        shared->job_finished.notify_all();
    }
}

}  // namespace eng::net
