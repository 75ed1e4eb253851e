// Every test program carries this: a test that runs for longer than any test here should is named and the program
// ends, so that a hung run says where it hung instead of waiting out the runner's limit in silence.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The slowest tests, under Wine on a crowded machine, take a few minutes; their own waits give up after one.
constexpr std::chrono::seconds limit{420};
// The program's exit code then, which no failed test gives.
constexpr int hung_exit_code = 3;

class Watchdog : public ::testing::EmptyTestEventListener {
public:
    Watchdog() : thread_([this] { watch(); }) {}

    ~Watchdog() override {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    void OnTestStart(const ::testing::TestInfo& test) override {
        std::lock_guard lock(mutex_);
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        deadline_ = Clock::now() + limit;
        running_ = true;
        wake_.notify_all();
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard lock(mutex_);
        running_ = false;
        wake_.notify_all();
    }

    void watch() {
        std::unique_lock lock(mutex_);
        while (!ending_) {
            if (!running_) {
                wake_.wait(lock);
                continue;
            }
            const Clock::time_point deadline = deadline_;
            if (wake_.wait_until(lock, deadline) == std::cv_status::timeout && running_ && deadline_ == deadline) {
                std::fprintf(stderr, "\n%s has run for %lld s, longer than any test should: ending the program\n",
                             name_.c_str(), static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::fflush(stdout);
                std::_Exit(hung_exit_code);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string name_;
    Clock::time_point deadline_{};
    bool running_ = false;
    bool ending_ = false;
    std::thread thread_;
};

// GoogleTest owns and deletes what it is given.
[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    return true;
}();

}  // namespace
