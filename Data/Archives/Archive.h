// One ".qvf" file: a table of names and the bytes behind them. The layout is drawn in Archive.cpp.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Data/Archives/Bytes.h"
#include "Data/Archives/Error.h"

namespace qv1::data {

constexpr std::string_view archive_extension = ".qvf";

// Only the table is kept in memory. Once open, an archive may be read from several threads.
class Archive {
public:
    struct Entry {
        std::string name;  // normalised: lower case, '/' separators
        uint64_t offset = 0;
        uint32_t size = 0;
    };

    Archive();
    ~Archive();
    Archive(Archive&&) noexcept;
    Archive& operator=(Archive&&) noexcept;

    // On failure the archive is empty.
    Error open(const std::filesystem::path& path);

    const std::vector<Entry>& entries() const { return entries_; }

    // The index of the first entry with exactly this name, once normalised.
    std::optional<uint32_t> find(std::string_view name) const;

    Error read(uint32_t index, qv::Bytes& bytes) const;

private:
    class File;

    std::unique_ptr<File> file_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> by_name_;  // indices of the entries, sorted by name
};

struct ArchiveFile {
    std::string name;  // stored as given; either kind of slash
    qv::Bytes bytes;
};

// What the table says of one file: its name and how many bytes it has.
struct ArchiveRecord {
    std::string_view name;
    uint64_t size = 0;
};

// Builds the image of an archive that holds the files in order. Refuses more than 100,000 files (count_out_of_range),
// a name of no bytes or more than 127 (malformed_record) and contents of 4 GiB or more (entry_outside_file).
Error write_archive(std::span<const ArchiveFile> files, qv::Bytes& image);

// The header and table of such an image, with the same limits; the contents of the files, in order, must follow it.
// A writer that streams large contents from elsewhere needs only their sizes.
Error write_archive_table(std::span<const ArchiveRecord> records, qv::Bytes& table);

}  // namespace qv1::data
