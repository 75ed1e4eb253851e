// Match recordings are written here, on a thread of their own, so that a tick never waits for the disk: a file is
// made with its header, each block is packed and appended, and the end mark closes it, in the order its match asked
// for them. Whatever the moment a server is killed, the file is its header and then whole blocks, the last of which
// may be cut short (the reader stops before it). What waits on a recording's close runs back on the tick's thread, in
// `deliver`, even once its match is gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Common/Protocol/Recording.h"
#include "Server/Base/DiskWorker.h"

namespace brns {

class RecordingFiles {
public:
    RecordingFiles() = default;
    RecordingFiles(const RecordingFiles&) = delete;
    RecordingFiles& operator=(const RecordingFiles&) = delete;

    // `work` runs on the writer's thread after all that was posted before it; `then`, when set, on the tick's thread
    // at a `deliver` after that. What is still posted at destruction is done, and nothing is delivered: those who
    // waited may be gone.
    void post(std::function<void()> work, std::function<void()> then = {}) {
        worker_.post(std::move(work), std::move(then));
    }
    // Runs the `then` of the work finished so far, in the order it was posted.
    void deliver() { worker_.deliver(); }
    // Waits until everything posted is done, then delivers: for shut-down, and for a test that reads the files.
    void finish() {
        worker_.wait_idle();
        worker_.deliver();
    }

private:
    DiskWorker worker_;
};

// One match's recording as its tick sees it: the records of the coming block gather here, and all else is handed to
// the writer's thread. What that thread has found out (the bytes in the file, a failed write) is read without waiting.
class RecordingFile {
public:
    struct Outcome {
        bool made = false;  // the file was made with its header
        bool cut_short =
            false;           // a write failed: the file ends with its last whole block and was left without end mark
        uint64_t bytes = 0;  // header and whole blocks in the file
        std::optional<std::string> sha256;  // of the file as it was left, in lower-case hex, when asked and readable
    };
    using Closed = std::function<void(const Outcome&)>;

    explicit RecordingFile(RecordingFiles& files) : files_(files) {}
    // Closes an open file, waiting for nothing.
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // Closes a file still open, then has the new one made (replacing what is at the path) with its header.
    void open(const std::filesystem::path& path, const brn::RecordingHeader& header);
    void write(uint32_t tag, eng::ByteSpan message);
    // Hands the records gathered so far over as one block.
    void flush();
    // Flushes, and has the end mark written and the file closed; on a file closed before, only waits for that close.
    // `closed`, when set, then gets the outcome on the tick's thread, with the file's hash when `hash` is set. Nothing
    // happens when no file was ever opened.
    void close(Closed closed = {}, bool hash = false);

    bool is_open() const { return open_; }
    bool has_file() const { return disk_ != nullptr; }
    // The writer's thread has tried to make the file; `made` then says whether it could.
    bool open_known() const { return disk_ && disk_->tried; }
    // What the writer's thread has found so far: a file that could not be made, or a block that could not be written.
    bool failed() const { return disk_ && disk_->failed; }
    bool made() const { return disk_ && disk_->made; }
    uint64_t bytes_written() const { return disk_ ? disk_->bytes.load() : 0; }

private:
    // The writer's side of the file: `writer` is touched on the writer's thread alone.
    struct Disk {
        std::filesystem::path path;
        brn::RecordingWriter writer;
        std::atomic<bool> made = false;
        std::atomic<bool> failed = false;
        std::atomic<bool> tried = false;  // set after `made` and `failed`
        std::atomic<uint64_t> bytes = 0;

        void note();
    };

    RecordingFiles& files_;
    std::shared_ptr<Disk> disk_;
    eng::Bytes block_;
    bool open_ = false;
};

}  // namespace brns
