// Performs requests on worker threads and runs their callbacks on the owner's thread, so that a frame never waits for
// the network. Only the owner's thread calls these functions.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "Engine/Net/Http.h"

namespace eng::net {

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;

    explicit HttpClient(int workers);  // at least one is started
    ~HttpClient() { shutdown(); }

    // Never fails: a bad address comes back as a response with an error. The callback may be empty.
    void submit(HttpRequest request, Callback callback);

    // Runs the callbacks of the finished requests, in the order they finished. They may submit more.
    void deliver();

    // Waits at most so long for every request to finish, then delivers.
    void drain(double seconds);

    // Breaks off the requests that are under way, waits for their workers and forgets all others. No callback runs,
    // now or later.
    void shutdown();

private:
    struct Job {
        HttpRequest request;
        Callback callback;
        HttpResponse response;
    };

    void worker(HttpAbort& abort);

    std::mutex mutex_;  // never held during a request or a callback
    std::condition_variable work_waiting_;
    std::condition_variable job_finished_;
    std::deque<Job> requests_;
    std::deque<Job> completions_;
    int in_flight_ = 0;
    bool stop_ = false;
    std::deque<HttpAbort> aborts_;  // one a worker
    std::vector<std::thread> workers_;
};

}  // namespace eng::net
