// A ZIP file is read from its end:
//
//   each file:  "PK\3\4" | description | name | extra | contents
//   each file:  "PK\1\2" | u16 made by | description | u16 comment size | 8 bytes | u32 offset | name | extra | comment
//   once:       "PK\5\6" | 6 bytes | u16 count | u32 directory size | u32 directory offset | u16 comment size | comment
//
//   description: u16 version | u16 flags | u16 method | u32 time | u32 CRC | u32 packed size | u32 size |
//                u16 name size | u16 extra size
#include "Data/Lobby/Zip.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>

#include "Engine/Core/LittleEndian.h"

namespace qv {
namespace {

constexpr std::string_view file_magic = "PK\3\4";
constexpr std::string_view directory_magic = "PK\1\2";
constexpr std::string_view end_magic = "PK\5\6";
constexpr uint16_t stored = 0;
constexpr uint16_t deflated = 8;
constexpr uint16_t format_version = 20;
constexpr uint32_t first_of_january_1980 = 0x00210000;
constexpr uint32_t max_file_size = 64 << 20;

uint32_t crc32(ByteView bytes) {
    constexpr uint32_t polynomial = 0xEDB88320;
    uint32_t crc = ~0u;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc >> 1 ^ (crc & 1 ? polynomial : 0);
        }
    }
    return ~crc;
}

struct Description {
    ZipEntry entry;
    uint16_t name_size = 0;
    uint16_t extra_size = 0;
};

Description read_description(ByteReader& reader) {
    Description description;
    reader.skip(4);
    description.entry.method = reader.u16();
    reader.skip(4);
    description.entry.crc = reader.u32();
    description.entry.packed_size = reader.u32();
    description.entry.size = reader.u32();
    description.name_size = reader.u16();
    description.extra_size = reader.u16();
    return description;
}

Bytes describe(const qv1::data::ArchiveFile& file) {
    ByteWriter writer;
    writer.u16(format_version);
    writer.u16(0);
    writer.u16(stored);
    writer.u32(first_of_january_1980);
    writer.u32(crc32(file.bytes));
    writer.u32(static_cast<uint32_t>(file.bytes.size()));
    writer.u32(static_cast<uint32_t>(file.bytes.size()));
    writer.u16(static_cast<uint16_t>(file.name.size()));
    writer.u16(0);
    return writer.take();
}

std::optional<Bytes> inflate(ByteView packed, uint32_t size) {
    // stb_image looks a few bytes past the last code, where a PNG file would have its checksum.
    Bytes padded(packed.begin(), packed.end());
    padded.resize(padded.size() + 4);
    Bytes contents(size);
    const int written =
        stbi_zlib_decode_noheader_buffer(reinterpret_cast<char*>(contents.data()), static_cast<int>(size),
                                         reinterpret_cast<const char*>(padded.data()), static_cast<int>(padded.size()));
    if (written != static_cast<int>(size)) return std::nullopt;
    return contents;
}

// The comment may hold the magic too, so the record is the one whose comment reaches exactly to the end of the file;
// when bytes were added after it, the last whole record.
std::optional<size_t> find_end_record(ByteView zip) {
    constexpr size_t record_size = 22;
    constexpr size_t comment_size_offset = 20;
    const std::string_view text = eng::text_of(zip);
    std::optional<size_t> last_whole;
    for (size_t at = text.rfind(end_magic); at != std::string_view::npos;
         at = at > 0 ? text.rfind(end_magic, at - 1) : std::string_view::npos) {
        if (at + record_size > zip.size()) continue;
        const size_t end = at + record_size + eng::load_little_endian<uint16_t>(zip, at + comment_size_offset);
        if (end == zip.size()) return at;
        if (end < zip.size() && !last_whole) last_whole = at;
    }
    return last_whole;
}

}  // namespace

std::optional<std::vector<ZipEntry>> list_zip(ByteView zip) {
    const std::optional<size_t> end_offset = find_end_record(zip);
    if (!end_offset) return std::nullopt;
    ByteReader end(zip.subspan(*end_offset + end_magic.size()));
    end.skip(6);
    const uint16_t count = end.u16();
    end.skip(4);
    ByteReader reader(zip);
    reader.skip(end.u32());

    std::vector<ZipEntry> entries;
    for (uint16_t index = 0; index < count; ++index) {
        if (reader.text(directory_magic.size()) != directory_magic) return std::nullopt;
        reader.skip(2);
        auto [entry, name_size, extra_size] = read_description(reader);
        const uint16_t comment_size = reader.u16();
        reader.skip(8);
        entry.header_offset = reader.u32();
        entry.name = reader.text(name_size);
        reader.skip(size_t{extra_size} + comment_size);
        if (!reader.ok()) return std::nullopt;
        if (!entry.name.ends_with('/')) entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<Bytes> unzip(ByteView zip, const ZipEntry& entry) {
    ByteReader reader(zip);
    reader.skip(entry.header_offset);
    if (reader.text(file_magic.size()) != file_magic) return std::nullopt;
    const Description local = read_description(reader);
    reader.skip(size_t{local.name_size} + local.extra_size);
    const ByteView packed = reader.bytes(entry.packed_size);
    if (!reader.ok() || entry.size > max_file_size || entry.packed_size > max_file_size) return std::nullopt;

    std::optional<Bytes> contents;
    if (entry.method == stored) contents.emplace(packed.begin(), packed.end());
    if (entry.method == deflated) contents = inflate(packed, entry.size);
    if (!contents || crc32(*contents) != entry.crc) return std::nullopt;
    return contents;
}

Bytes write_zip(std::span<const qv1::data::ArchiveFile> files) {
    ByteWriter zip;
    ByteWriter directory;
    for (const qv1::data::ArchiveFile& file : files) {
        const Bytes description = describe(file);
        directory.text(directory_magic);
        directory.u16(format_version);
        directory.bytes(description);
        directory.fill(2 + 8);
        directory.u32(static_cast<uint32_t>(zip.size()));
        directory.text(file.name);

        zip.text(file_magic);
        zip.bytes(description);
        zip.text(file.name);
        zip.bytes(file.bytes);
    }
    const auto directory_offset = static_cast<uint32_t>(zip.size());
    const auto directory_size = static_cast<uint32_t>(directory.size());
    zip.bytes(directory.take());
    zip.text(end_magic);
    zip.fill(4);
    zip.u16(static_cast<uint16_t>(files.size()));
    zip.u16(static_cast<uint16_t>(files.size()));
    zip.u32(directory_size);
    zip.u32(directory_offset);
    zip.u16(0);
    return zip.take();
}

}  // namespace qv
