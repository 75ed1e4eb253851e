#include "Engine/Core/BackgroundFiles.h"

#include <algorithm>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

namespace eng {

BackgroundFiles::BackgroundFiles() : thread_([this] { run(); }) {}

BackgroundFiles::~BackgroundFiles() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundFiles::write(const std::filesystem::path& path, std::string text) {
    {
        const std::lock_guard lock(mutex_);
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

void BackgroundFiles::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        if (!write_text_file(job.path, job.text)) {
            log_print(LogLevel::error, "%s could not be written", path_to_utf8(job.path).c_str());
        }
        lock.lock();
        writing_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace eng
