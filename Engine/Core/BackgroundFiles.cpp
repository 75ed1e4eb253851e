/*
 * Hands text files from any caller to one worker thread through a queue that a single mutex
 * guards. write() adds a job or updates a waiting one, and run() takes jobs from the front and
 * writes each with the mutex released. While that happens writing_ and writing_path_ stand for the
 * job, which is no longer in the queue; finish() and the queries look at both places.
 */
#include "Engine/Core/BackgroundFiles.h"

#include <algorithm>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

namespace eng {

// thread_ is the last member declared, so run() starts when the mutex, the queue and the flags
// already exist.
BackgroundFiles::BackgroundFiles() : thread_([this] { run(); }) {}

BackgroundFiles::~BackgroundFiles() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundFiles::write(const std::filesystem::path& path, std::string text) {
    {
        const std::lock_guard lock(mutex_);
        // A job being written has left the queue, so asking for its path again queues a second
        // write and does not disturb the text in use.
        const auto waiting = std::ranges::find(queue_, path, &Job::path);
        if (waiting != queue_.end()) {
            waiting->text = std::move(text);
            return;
        }
        queue_.push_back({path, std::move(text)});
    }
    wake_.notify_one();
}

void BackgroundFiles::finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

bool BackgroundFiles::holds_locked(const std::filesystem::path& path) const {
    return (writing_ && writing_path_ == path) || std::ranges::find(queue_, path, &Job::path) != queue_.end();
}

bool BackgroundFiles::holds(const std::filesystem::path& path) {
    const std::lock_guard lock(mutex_);
    return holds_locked(path);
}

// Also true for a path that was never asked for.
bool BackgroundFiles::written(const std::filesystem::path& path) {
    const std::lock_guard lock(mutex_);
    return !holds_locked(path) && std::ranges::find(failed_, path) == failed_.end();
}

std::vector<std::filesystem::path> BackgroundFiles::take_failed() {
    const std::lock_guard lock(mutex_);
    std::vector<std::filesystem::path> failed;
    // One asked for again is still to be tried: its outcome is the one that counts.
    std::erase_if(failed_, [&](const std::filesystem::path& path) {
        if (holds_locked(path)) return false;
        failed.push_back(path);
        return true;
    });
    return failed;
}

void BackgroundFiles::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested in place of stopping_, so jobs still queued at destruction are written first.
        if (queue_.empty()) return;  // stopping, with nothing left
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        writing_path_ = job.path;
        lock.unlock();
        const bool written = write_text_file(job.path, job.text);
        if (!written) log_print(LogLevel::error, "%s could not be written", path_to_utf8(job.path).c_str());
        lock.lock();
        writing_ = false;
        writing_path_.clear();
        // Clears an earlier failure of the path, so a success removes it and a repeated failure
        // lists it once.
        std::erase(failed_, job.path);
        if (!written) failed_.push_back(job.path);
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace eng
