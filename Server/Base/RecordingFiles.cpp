/*
 * Gathers a match's records in memory on the tick's thread and turns opening, packing and closing
 * into jobs for the writer's thread. Each job holds its own shared pointer to the `Disk`, so the
 * work goes on when the RecordingFile has been destroyed or has opened another file. The atomics
 * in `Disk` carry the results back, while `block_` and `open_` stay with the tick.
 */
#include "Server/Base/RecordingFiles.h"

#include <utility>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"

namespace brns {

void RecordingFile::Disk::note() {
    bytes = writer.bytes_written();
    // Only ever set, so a later good write does not hide an earlier failure.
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
        disk->tried = true;
    });
}

void RecordingFile::write(uint32_t tag, eng::ByteSpan message) {
    if (!open_ || disk_->failed) return;
    if (brn::put_record(block_, tag, message)) flush();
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
            // The file is read back after `writer.close`, so the hash covers it as it was left;
            // `sha256` stays empty when no hash was asked for, or the file was not made or cannot
            // be read.
            if (!hash || !disk->made) return;
            if (const std::optional<eng::Bytes> file = eng::read_file(disk->path)) {
                outcome->sha256 = eng::to_hex(eng::sha256(*file));
            }
        },
        closed ? std::function<void()>([closed = std::move(closed), outcome] { closed(*outcome); })
               : std::function<void()>());
}

}  // namespace brns
