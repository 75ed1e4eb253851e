// Writes the server's files on a thread of its own, so that a tick never waits for the disk. Each write is a whole
// file through the atomic text write (a temporary file that then replaces the old one). Writes, deletes and whatever
// other disk work the tick hands over are done one at a time in the order they were asked for, so that a delete never
// overtakes a write of its file, nor undoes a later one. What a caller does with the outcome runs back on the tick's
// thread, in `deliver`.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Files.h"
#include "Server/Base/DiskWorker.h"

namespace brns {

class FileWriter {
public:
    using Done = std::function<void(bool done)>;
    // How a whole-file write ended: for those who must know whether a failure may have replaced the old file.
    using Written = std::function<void(eng::WriteOutcome outcome)>;
    // Writes one whole file, on the writer's thread.
    using WholeFileWrite = std::function<eng::WriteOutcome(const std::filesystem::path& path, std::string_view text)>;

    FileWriter() = default;
    // Does what was asked for first.
    ~FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(std::filesystem::path path, std::string text, Done done);
    // A write whose text is made on the writer's thread, in its turn, by `make`: nothing from it means that what had
    // to be done first (setting an unreadable file aside) failed, and the file is not written. `done` hears what the
    // write left on disk.
    void write_whole(std::filesystem::path path, std::function<std::optional<std::string>()> make, Written done);
    // Deletes the file; `done` hears whether it is gone (one that was not there counts as gone).
    void remove(std::filesystem::path path, Done done = {});
    // Any other disk work, in its turn with the writes: a rename before a write, a large file whose text would cost
    // the tick more than taking what it is made of, a folder listing, a read. `work` owns everything it touches;
    // `done` gets what it returned.
    void post(std::function<bool()> work, Done done = {});
    // Runs the outcomes of the work finished so far, in the order it was asked for.
    void deliver();
    // Waits until all that was asked for is done, then delivers: for shut-down, where nothing may be left unwritten.
    void finish();
    // Waits until all that was asked for is done, and delivers nothing: before the tick's thread writes a file itself
    // that a queued write may also hold, so that the newer text lands last.
    void wait_idle();
    // Work asked for whose outcome has not been delivered.
    size_t pending() const { return worker_.pending(); }
    // How the writes handed over from now on reach the disk: the atomic text write, or a disk that a test makes fail
    // as a full one does.
    void set_whole_file_write(WholeFileWrite write) { write_whole_file_ = std::move(write); }

private:
    DiskWorker worker_;
    WholeFileWrite write_whole_file_ = eng::write_whole_text_file;
};

}  // namespace brns
