// Whole files written on a thread of their own, so that waiting for the disk never holds up a tick. Each is written as
// write_file_atomic writes it, in the order asked for; a file asked for again before its turn is written once, with
// the later text. A failed write is logged, and its path is kept for the caller to ask for again (take_failed).
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    // Whether a write of the path is still asked for or under way.
    bool holds(const std::filesystem::path& path);
    // Whether the path's last write is done and did not fail.
    bool written(const std::filesystem::path& path);
    // The paths whose last write failed and that were not asked for since, each given once.
    std::vector<std::filesystem::path> take_failed();

private:
    struct Job {
        std::filesystem::path path;
        std::string text;
    };

    void run();
    bool holds_locked(const std::filesystem::path& path) const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::filesystem::path writing_path_;
    std::vector<std::filesystem::path> failed_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
