/*
 * Lays out a pack in memory: a header with the table of files, then the files' contents end to
 * end. write_pack gathers the contents first, since the table needs each file's offset, size and
 * digest before a header can be written.
 */
#include "Tools/PackWriter/Format/WritePack.h"

#include <map>

#include "Data/Archives/Bytes.h"

namespace brn::pack {
namespace {

void write_name(qv::ByteWriter& out, std::string_view name) {
    out.u16(static_cast<uint16_t>(name.size()));
    out.text(name);
}

// Each file's offset counts from the data's start.
eng::Bytes write_header(const PackSource& source, std::span<const PackFile> table, uint32_t data_start) {
    qv::ByteWriter out;
    out.text(pack_magic);
    out.u32(pack_format);
    out.u32(data_start);
    write_name(out, source.id);
    out.u32(source.version);
    out.u32(static_cast<uint32_t>(source.definitions.size()));
    out.text(source.definitions);
    out.u32(static_cast<uint32_t>(table.size()));
    for (const PackFile& file : table) {
        out.u8(static_cast<uint8_t>(file.library));
        write_name(out, file.name);
        // The pack stores positions from its own first byte: data_start 200 and offset 10 give
        // 210.
        out.write<uint64_t>(data_start + file.offset);
        out.u32(file.size);
        out.bytes(file.sha256);
    }
    return out.take();
}

}  // namespace

eng::Bytes write_pack(const PackSource& source) {
    qv::ByteWriter data;
    std::vector<PackFile> table;
    std::map<eng::Sha256Digest, uint64_t> offsets;
    for (const SourceFile& file : source.files) {
        const eng::Sha256Digest digest = eng::sha256(file.bytes);
        // emplace keeps the offset of a digest it already holds. Contents A (10 bytes), B (5) and
        // A again get offsets 0, 10 and 0, and 15 bytes are stored.
        const auto [stored, is_new] = offsets.emplace(digest, data.size());
        if (is_new) data.bytes(file.bytes);
        table.push_back({file.library, file.name, stored->second, static_cast<uint32_t>(file.bytes.size()), digest});
    }

    // This header is only measured. Its numbers have fixed widths, so the real data_start cannot
    // change its length.
    const auto data_start = static_cast<uint32_t>(write_header(source, table, 0).size());
    qv::ByteWriter pack;
    pack.bytes(write_header(source, table, data_start));
    pack.bytes(data.take());
    return pack.take();
}

}  // namespace brn::pack
