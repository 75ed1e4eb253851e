// A match recording: the messages that the server sent, each with its time.
//
//   file     header | blocks... | u32 0, u32 0 (only when it was closed properly)
//   header   "BRNR" | u32 version | u32 protocol | u32 match | u64 started | server name | u32 length, start message
//            and from version 2: manifest | u16 count, pack keys
//   block    u32 raw length | u32 stored length | the records as one zlib stream, or as they are when the two are equal
//   record   u32 tag | u32 length | message
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "Common/Protocol/Msg.h"
#include "Engine/Net/Reader.h"

namespace brn {

struct RecordingHeader {
    uint32_t protocol = proto::protocol_version;
    uint32_t match = 0;
    uint64_t started = 0;  // seconds since 1970
    std::string server_name;
    eng::Bytes start_message;        // the match start as a watcher gets it; it is not among the records
    std::string manifest;            // empty without packs
    std::vector<std::string> packs;  // each "id:sha256"
};

struct RecordedMessage {
    uint32_t tag = 0;  // milliseconds since the recording was opened
    eng::Bytes bytes;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedMessage> records;
    bool complete = false;  // the end mark was reached
};

// A block is written once its records reach this size, or when it is flushed.
constexpr size_t recording_block_bytes = 256 * 1024;

// Adds one record to the records of a block that is still being gathered; true once the block is full and is to be
// written. The server's recordings gather their blocks through this too, on the tick, and write them elsewhere.
bool put_record(eng::Bytes& records, uint32_t tag, eng::ByteSpan message);

// Does nothing while no file is open, and reports no failure once one is.
class RecordingWriter {
public:
    RecordingWriter();
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Closes the previous file, makes the folders and replaces what is at the path. False when it cannot be written.
    bool open(const std::filesystem::path& path, const RecordingHeader& header);

    // Records reach the file only at a flush, which comes by itself when a block is full.
    void write(uint32_t tag, eng::ByteSpan message);
    void flush();
    // Packs records gathered elsewhere (put_record) and appends them as one block.
    void write_block(const eng::Bytes& records);
    void close();

    bool is_open() const { return file_ != nullptr; }
    // A block could not be written whole (the disk is full): the file was cut back to the blocks before it, and
    // nothing more is written to it. `close` then leaves it without its end mark, as incomplete.
    bool failed() const { return failed_; }
    // The header and the blocks that have reached the file so far.
    uint64_t bytes_written() const { return bytes_written_; }

private:
    bool append(eng::ByteSpan bytes);

    std::unique_ptr<std::ofstream> file_;
    eng::Bytes block_;
    uint64_t bytes_written_ = 0;
    bool failed_ = false;
    std::filesystem::path path_;
};

// Room for many hours of a full match. A small forged file could otherwise unpack to any size.
constexpr size_t max_recording_memory = size_t{1} << 30;

// False, with the error text, only when this is no recording. A file that is cut short, damaged or too large for the
// memory limit is read as far as it goes and is not `complete`; a damaged block also sets the error text.
bool read_recording(eng::ByteSpan file, Recording& recording, std::string& error,
                    size_t memory_limit = max_recording_memory);

bool read_recording_header(eng::net::Reader& reader, RecordingHeader& header);

// Reads only the start of the file, so that listing many recordings stays cheap.
bool read_recording_header_file(const std::filesystem::path& path, RecordingHeader& header);

}  // namespace brn
