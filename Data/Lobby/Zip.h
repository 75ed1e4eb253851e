// As much of the ZIP format as the clan mark sheets need: stored and deflated files, no encryption, no ZIP64.
#pragma once

#include <optional>
#include <string>

#include "Data/Archives/Archive.h"

namespace qv {

struct ZipEntry {
    std::string name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t packed_size = 0;
    uint32_t size = 0;
    uint32_t header_offset = 0;
};

// The files, without the folders; nothing when the directory is missing or cut short.
std::optional<std::vector<ZipEntry>> list_zip(ByteView zip);

// Nothing when the file is damaged, unreasonably large or packed by another method.
std::optional<Bytes> unzip(ByteView zip, const ZipEntry& entry);

// A ZIP file that stores the files unpacked.
Bytes write_zip(std::span<const qv1::data::ArchiveFile> files);

}  // namespace qv
