// Writes the server's files on a thread of its own, so that a tick never waits for the disk. Each write is a whole
// file through the atomic text write (a temporary file that then replaces the old one), taken as text that the tick
// made (or that the writer makes from what the tick handed it); writes are done one at a time in the order they were
// asked for, so two writes of one file land in order. What a write's caller does with its outcome runs back on the
// tick's thread, in `deliver`.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brns {

class FileWriter {
public:
    using Done = std::function<void(bool written)>;

    FileWriter();
    // Writes what was asked for first.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(std::filesystem::path path, std::string text, Done done);
    // The same, with the text made on the writer's thread: for a large file, whose text would cost the tick more than
    // taking what it is made of. `make` owns everything it reads.
    void write_made(std::filesystem::path path, std::function<std::string()> make, Done done);
    // Runs the outcomes of the writes finished so far, in the order they were asked for.
    void deliver();
    // Waits until every write asked for is done, then delivers: for shut-down, where nothing may be left unwritten.
    void finish();
    // Waits until every write asked for is done, and delivers nothing: before the tick's thread writes a file itself
    // that a queued write may also hold, so that the newer text lands last.
    void wait_idle();
    // Writes asked for whose outcome has not been delivered.
    size_t pending() const { return pending_; }

private:
    struct Job {
        std::filesystem::path path;
        std::string text;
        std::function<std::string()> make;  // when set, gives the text
        Done done;
        bool written = false;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;  // the writer: there is work, or it is to stop
    std::condition_variable idle_;  // the tick: a write finished
    std::deque<Job> queued_;
    std::vector<Job> finished_;
    bool writing_ = false;
    bool stopping_ = false;
    size_t pending_ = 0;  // tick thread only
    std::thread thread_;
};

}  // namespace brns
