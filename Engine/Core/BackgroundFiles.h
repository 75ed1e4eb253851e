// Whole files written on a thread of their own, so that waiting for the disk never holds up a tick. Each is written as
// write_file_atomic writes it, in the order asked for; a file asked for again before its turn is written once, with
// the later text. A failed write is logged and not reported: use it only for files that are written again later.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class BackgroundFiles {
public:
    BackgroundFiles();
    ~BackgroundFiles();  // writes what is still asked for
    BackgroundFiles(const BackgroundFiles&) = delete;
    BackgroundFiles& operator=(const BackgroundFiles&) = delete;

    void write(const std::filesystem::path& path, std::string text);
    // Returns once everything asked for so far is written, or has failed.
    void finish();

private:
    struct Job {
        std::filesystem::path path;
        std::string text;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
