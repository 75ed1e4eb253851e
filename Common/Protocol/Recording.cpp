// Writing a recording block by block, and reading one that may be cut short, damaged or forged.
#include "Common/Protocol/Recording.h"

#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <utility>

#include "Engine/Core/Files.h"

// stb_image_write defines this, but its header does not declare it. The result is the caller's to free.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int size, int* compressed_size, int level);

namespace brn {
namespace {

using eng::Bytes;
using eng::ByteSpan;
using namespace eng::net;

constexpr std::string_view magic = "BRNR";
constexpr uint32_t version_without_packs = 1;
constexpr uint32_t current_version = 2;

constexpr size_t max_name_bytes = 128;
constexpr size_t max_packs = 64;
constexpr size_t max_pack_key_bytes = 96;
constexpr size_t max_header_bytes = 65536;

constexpr size_t lengths_bytes = 2 * sizeof(uint32_t);  // in front of a block or a record; all of the end mark
constexpr size_t max_block_bytes = 64 * 1024 * 1024;
constexpr int compression_level = 6;

Bytes header_bytes(const RecordingHeader& header) {
    Bytes out;
    put_bytes(out, eng::bytes_of(magic));
    put_u32(out, current_version);
    put_u32(out, header.protocol);
    put_u32(out, header.match);
    put_u64(out, header.started);
    put_string(out, header.server_name, max_name_bytes);
    put_u32(out, static_cast<uint32_t>(header.start_message.size()));
    put_bytes(out, header.start_message);
    put_string(out, header.manifest, proto::max_digest_bytes);
    const size_t packs = std::min(header.packs.size(), max_packs);
    put_u16(out, static_cast<uint16_t>(packs));
    for (const std::string& key : std::span(header.packs).first(packs)) {
        put_string(out, key, max_pack_key_bytes);
    }
    return out;
}

Bytes block_bytes(const Bytes& records) {
    int packed_size = 0;
    const std::unique_ptr<uint8_t, decltype(&std::free)> packed(
        stbi_zlib_compress(const_cast<uint8_t*>(records.data()), static_cast<int>(records.size()), &packed_size,
                           compression_level),
        std::free);
    // Equal lengths tell the reader that the records are stored as they are.
    const bool use_packed = packed && packed_size != std::ssize(records);
    const ByteSpan stored = use_packed ? ByteSpan(packed.get(), packed_size) : ByteSpan(records);

    Bytes block = reserved_buffer(lengths_bytes + stored.size());
    put_u32(block, static_cast<uint32_t>(records.size()));
    put_u32(block, static_cast<uint32_t>(stored.size()));
    put_bytes(block, stored);
    return block;
}

// The checksum that ends a zlib stream, high byte first.
Bytes adler32(ByteSpan bytes) {
    constexpr uint32_t modulus = 65521;
    uint32_t sum = 1;
    uint32_t sum_of_sums = 0;
    for (const uint8_t byte : bytes) {
        sum = (sum + byte) % modulus;
        sum_of_sums = (sum_of_sums + sum) % modulus;
    }
    Bytes checksum;
    put_u32(checksum, sum_of_sums << 16 | sum);
    std::reverse(checksum.begin(), checksum.end());
    return checksum;
}

// Fills exactly the buffer, which never grows. stb does not look at the checksum, so we do.
bool inflate_block(ByteSpan stored, Bytes& records) {
    const int size = stbi_zlib_decode_buffer(reinterpret_cast<char*>(records.data()), static_cast<int>(records.size()),
                                             eng::text_of(stored).data(), static_cast<int>(stored.size()));
    return size == std::ssize(records) && eng::text_of(stored).ends_with(eng::text_of(adler32(records)));
}

// A record that runs past the block ends it. False when the memory that is left does not hold them all.
bool take_records(ByteSpan block, std::vector<RecordedMessage>& records, size_t& memory_left) {
    for (Reader reader(block); reader.remaining() >= lengths_bytes;) {
        const uint32_t tag = reader.read_u32();
        const ByteSpan message = reader.read_view(reader.read_u32());
        if (reader.fail) break;
        const size_t memory = sizeof(RecordedMessage) + message.size();
        if (memory > memory_left) return false;
        memory_left -= memory;
        records.push_back({tag, Bytes(message.begin(), message.end())});
    }
    return true;
}

}  // namespace

bool put_record(Bytes& records, uint32_t tag, ByteSpan message) {
    put_u32(records, tag);
    put_u32(records, static_cast<uint32_t>(message.size()));
    put_bytes(records, message);
    return records.size() >= recording_block_bytes;
}

RecordingWriter::RecordingWriter() = default;

RecordingWriter::~RecordingWriter() {
    close();
}

bool RecordingWriter::open(const std::filesystem::path& path, const RecordingHeader& header) {
    close();
    // The header is put in place whole, so that a server that dies at any moment leaves a readable recording.
    const Bytes bytes = header_bytes(header);
    if (!eng::write_file_atomic(path, bytes.data(), bytes.size())) return false;
    failed_ = false;
    path_ = path;
    file_ = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::app);
    if (!*file_) file_.reset();
    bytes_written_ = is_open() ? bytes.size() : 0;
    return is_open();
}

void RecordingWriter::write(uint32_t tag, ByteSpan message) {
    if (!is_open() || failed_) return;
    if (put_record(block_, tag, message)) flush();
}

void RecordingWriter::flush() {
    if (block_.empty()) return;
    write_block(block_);
    block_.clear();
}

void RecordingWriter::write_block(const Bytes& records) {
    if (!is_open() || failed_ || records.empty()) return;
    const Bytes bytes = block_bytes(records);
    if (append(bytes)) bytes_written_ += bytes.size();
}

void RecordingWriter::close() {
    if (!is_open()) return;
    flush();
    if (!failed_) append(Bytes(lengths_bytes, 0));
    file_.reset();
}

// Handed to the system at once: a crash must not take what was flushed, and the file is served while it grows.
// What a full disk leaves of a block is cut off again, so that the file ends with the last whole block.
bool RecordingWriter::append(ByteSpan bytes) {
    file_->write(eng::text_of(bytes).data(), std::ssize(bytes));
    file_->flush();
    if (*file_) return true;
    failed_ = true;
    file_->close();
    std::error_code ignored;
    std::filesystem::resize_file(path_, bytes_written_, ignored);
    return false;
}

bool read_recording_header(Reader& reader, RecordingHeader& header) {
    if (eng::text_of(reader.read_view(magic.size())) != magic) return false;
    const uint32_t version = reader.read_u32();
    if (version != version_without_packs && version != current_version) return false;

    header = {};
    header.protocol = reader.read_u32();
    header.match = reader.read_u32();
    header.started = reader.read_u64();
    header.server_name = reader.read_string(max_name_bytes);
    put_bytes(header.start_message, reader.read_view(reader.read_u32()));
    if (version == version_without_packs) return !reader.fail;

    header.manifest = reader.read_string(proto::max_digest_bytes);
    const size_t packs = reader.read_u16();
    if (packs > max_packs) return false;
    header.packs.resize(packs);
    for (std::string& key : header.packs) {
        key = reader.read_string(max_pack_key_bytes);
    }
    return !reader.fail;
}

bool read_recording_header_file(const std::filesystem::path& path, RecordingHeader& header) {
    std::ifstream file(path, std::ios::binary);
    std::string start(max_header_bytes, '\0');
    file.read(start.data(), std::ssize(start));
    start.resize(static_cast<size_t>(file.gcount()));
    Reader reader(eng::bytes_of(start));
    return read_recording_header(reader, header);
}

bool read_recording(ByteSpan file, Recording& recording, std::string& error, size_t memory_limit) {
    recording = {};
    error.clear();
    Reader reader(file);
    if (!read_recording_header(reader, recording.header)) {
        error = "Not a match recording.";
        return false;
    }

    Bytes inflated;
    while (reader.remaining() >= lengths_bytes) {
        const size_t raw_length = reader.read_u32();
        ByteSpan block = reader.read_view(reader.read_u32());
        recording.complete = raw_length == 0;
        if (recording.complete || reader.fail || raw_length > max_block_bytes) break;
        if (block.size() != raw_length) {
            inflated.resize(raw_length);
            if (!inflate_block(block, inflated)) {
                error = "A block of the recording is damaged.";
                break;
            }
            block = inflated;
        }
        if (!take_records(block, recording.records, memory_limit)) break;
    }
    return true;
}

}  // namespace brn
