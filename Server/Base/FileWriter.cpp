#include "Server/Base/FileWriter.h"

#include <utility>

#include "Engine/Core/Files.h"

namespace brns {

FileWriter::FileWriter() : thread_([this] { run(); }) {}

FileWriter::~FileWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void FileWriter::write(std::filesystem::path path, std::string text, Done done) {
    ++pending_;
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back({.path = std::move(path), .text = std::move(text), .done = std::move(done)});
    }
    wake_.notify_one();
}

void FileWriter::write_made(std::filesystem::path path, std::function<std::string()> make, Done done) {
    ++pending_;
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back({.path = std::move(path), .make = std::move(make), .done = std::move(done)});
    }
    wake_.notify_one();
}

void FileWriter::deliver() {
    if (pending_ == 0) return;
    std::vector<Job> finished;
    {
        const std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    pending_ -= finished.size();
    for (Job& job : finished) {
        if (job.done) job.done(job.written);
    }
}

void FileWriter::finish() {
    wait_idle();
    deliver();
}

void FileWriter::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !writing_; });
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Stopping still writes what is queued: it is what the tick's thread was told would be kept.
        if (queued_.empty()) return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        writing_ = true;
        lock.unlock();
        if (job.make) job.text = job.make();
        job.written = eng::write_text_file(job.path, job.text);
        job.text = {};
        job.make = nullptr;
        lock.lock();
        writing_ = false;
        finished_.push_back(std::move(job));
        idle_.notify_all();
    }
}

}  // namespace brns
