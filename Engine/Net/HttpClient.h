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

    // Waits for the requests that are under way and forgets all others. No callback runs, now or later.
    void shutdown();

private:
    struct Job {
        HttpRequest request;
        Callback callback;
        Prepare prepare;
        HttpResponse response;
    };

    void worker();

    std::mutex mutex_;  // never held during a request or a callback
    std::condition_variable work_waiting_;
    std::condition_variable job_finished_;
    std::deque<Job> requests_;
    std::deque<Job> completions_;
    int in_flight_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace eng::net
