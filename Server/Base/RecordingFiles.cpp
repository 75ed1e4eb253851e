#include "Server/Base/RecordingFiles.h"

#include <utility>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"

namespace brns {

RecordingFiles::~RecordingFiles() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RecordingFiles::post(std::function<void()> work, std::function<void()> then) {
    if (then) ++pending_;
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back({std::move(work), std::move(then)});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void RecordingFiles::deliver() {
    if (pending_ == 0) return;
    std::vector<std::function<void()>> finished;
    {
        const std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    pending_ -= finished.size();
    for (const std::function<void()>& then : finished) {
        then();
    }
}

void RecordingFiles::finish() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queued_.empty() && !working_; });
    }
    deliver();
}

void RecordingFiles::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Stopping still writes what is queued: a match was told its recording would be kept.
        if (queued_.empty()) return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        working_ = true;
        lock.unlock();
        job.work();
        job.work = nullptr;
        lock.lock();
        working_ = false;
        if (job.then) finished_.push_back(std::move(job.then));
        if (queued_.empty()) idle_.notify_all();
    }
}

void RecordingFile::Disk::note() {
    bytes = writer.bytes_written();
    if (writer.failed()) failed = true;
}

RecordingFile::~RecordingFile() {
    close();
}

void RecordingFile::open(const std::filesystem::path& path, const brn::RecordingHeader& header) {
    close();
    disk_ = std::make_shared<Disk>();
    disk_->path = path;
    open_ = true;
    block_.clear();
    files_.post([disk = disk_, header] {
        disk->made = disk->writer.open(disk->path, header);
        if (!disk->made) disk->failed = true;
        disk->note();
    });
}

void RecordingFile::write(uint32_t tag, eng::ByteSpan message) {
    if (!open_ || disk_->failed) return;
    brn::put_record(block_, tag, message);
    if (block_.size() >= brn::recording_block_bytes) flush();
}

void RecordingFile::flush() {
    if (!open_ || block_.empty()) return;
    // Packing a full block takes a good part of a tick, and writing it may take any time.
    files_.post([disk = disk_, records = std::exchange(block_, {})] {
        disk->writer.write_block(records);
        disk->note();
    });
    block_.reserve(brn::recording_block_bytes);
}

void RecordingFile::close(Closed closed, bool hash) {
    if (!disk_) return;
    if (open_) {
        flush();
        open_ = false;
        block_ = {};
    }
    auto outcome = std::make_shared<Outcome>();
    files_.post(
        [disk = disk_, outcome, hash] {
            disk->writer.close();
            disk->note();
            outcome->made = disk->made;
            outcome->cut_short = disk->failed;
            outcome->bytes = disk->bytes;
            if (!hash || !disk->made) return;
            if (const std::optional<eng::Bytes> file = eng::read_file(disk->path)) {
                outcome->sha256 = eng::to_hex(eng::sha256(*file));
            }
        },
        closed ? std::function<void()>([closed = std::move(closed), outcome] { closed(*outcome); })
               : std::function<void()>());
}

}  // namespace brns
