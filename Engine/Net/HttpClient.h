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

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;
    // Runs on the worker just before the request goes out, for work that should not hold up the owner, such as
    // signing it. A sentence that it gives back becomes the response's error, and the request is not sent.
    using Prepare = std::function<std::string(HttpRequest&)>;

    explicit HttpClient(int workers);  // at least one is started
    ~HttpClient() { shutdown(); }

    // Never fails: a bad address comes back as a response with an error. The callback may be empty.
    void submit(HttpRequest request, Callback callback, Prepare prepare = {});

    // Runs the callbacks of the finished requests, in the order they finished. They may submit more.
    void deliver();

    // Waits at most so long for every request to finish, then delivers.
    void drain(double seconds);

    // Breaks off the requests under way and forgets all others. No callback runs, now or later. A worker that the
    // system's web client does not let go of at once is left to end by itself; it touches nothing of the owner's.
    void shutdown();

private:
    struct Job {
        uint64_t id = 0;
        HttpRequest request;
        Prepare prepare;  // runs on the worker, so it holds nothing of the owner's
        HttpResponse response;
    };

    // What the workers share with the owner. It lives as long as the last of them.
    struct Shared {
        std::mutex mutex;  // never held during a request or a callback
        std::condition_variable work_waiting;
        std::condition_variable job_finished;
        std::deque<Job> requests;
        std::deque<Job> completions;
        std::deque<HttpAbort> aborts;  // one a worker
        int in_flight = 0;
        bool stop = false;
    };

    static void worker(std::shared_ptr<Shared> shared, HttpAbort& abort);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<std::thread> workers_;
    // Only the owner's thread touches the callbacks, so that none is run or destroyed on a worker.
    std::unordered_map<uint64_t, Callback> callbacks_;
    uint64_t next_id_ = 1;
};

}  // namespace eng::net
