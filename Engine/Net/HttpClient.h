// Performs requests on worker threads and runs their callbacks on the owner's thread, so that a frame never waits for
// the network. Only the owner's thread calls these functions.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Engine/Net/Http.h"

namespace eng::net {

// Whatever performs one request for the pool: the system's web client, or the answers of a fuzz target.
class HttpPerformer {
public:
    virtual ~HttpPerformer() = default;
    // May run on any thread, and on several at once.
    virtual HttpResponse perform(const HttpRequest& request) = 0;
};

// The system's web client, through perform_request.
class SystemHttpPerformer final : public HttpPerformer {
public:
    HttpResponse perform(const HttpRequest& request) override { return perform_request(request); }
};

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;
    // Runs on the worker just before the request goes out, for work that should not hold up the owner, such as
    // signing it. A sentence that it gives back becomes the response's error, and the request is not sent.
    using Prepare = std::function<std::string(HttpRequest&)>;

    // Requests go out through the system's web client, on `workers` threads (at least one).
    explicit HttpClient(int workers);
    // Requests go to `performer` on the owner's thread, inside deliver and drain, and no thread is started: for the
    // fuzz targets, which answer them themselves and want each answer to come at a known moment. It outlives the
    // client.
    explicit HttpClient(HttpPerformer& performer);
    ~HttpClient() { shutdown(); }

    // Never fails: a bad address comes back as a response with an error. The callback may be empty.
    void submit(HttpRequest request, Callback callback, Prepare prepare = {});

    // Runs the callbacks of the finished requests, in the order they finished. They may submit more.
    void deliver();

    // Waits at most so long for every request to finish, then delivers.
    void drain(double seconds);

    // Forgets the queued requests and lets each one under way finish, without running any callback, now or later.
    void shutdown();

private:
    struct Job {
        uint64_t id = 0;
        HttpRequest request;
        Prepare prepare;  // runs on the worker, so it holds nothing of the owner's
        HttpResponse response;
    };

    // What the workers share with the owner.
    struct Shared {
        std::mutex mutex;  // never held during a request or a callback
        std::condition_variable work_waiting;
        std::condition_variable job_finished;
        std::deque<Job> requests;
        std::deque<Job> completions;
        int in_flight = 0;
        bool stop = false;
    };

    static void perform(HttpPerformer& performer, Job& job);
    static void worker(Shared& shared, HttpPerformer& performer);
    // Without workers: every queued request is performed here.
    void perform_queued();

    SystemHttpPerformer system_;
    HttpPerformer& performer_;
    const bool on_owners_thread_;
    Shared shared_;
    std::vector<std::thread> workers_;
    // Only the owner's thread touches the callbacks, so that none is run or destroyed on a worker.
    std::unordered_map<uint64_t, Callback> callbacks_;
    uint64_t next_id_ = 1;
};

}  // namespace eng::net
