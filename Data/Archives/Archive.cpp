// The archive container. Its reader and writer are both here, and nothing else knows the layout:
//
//   "QVF1" | u32 count | count x { char name[128] | u32 offset | u32 size } | the contents, one after another
//
// A name is followed by a zero and then by bytes of 0xCC. An offset counts from the end of the table.
#include "Data/Archives/Archive.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <numeric>

#include "Engine/Core/Text.h"

namespace qv1::data {
namespace {

// Reads and builds archive images. Opening checks the header, then the whole table, and only then
// fills the archive's entries and a name-sorted index; contents are fetched from the open file on
// request. Lookup gives an entry's index, which is what a read takes. On the writing side, the
// table is built from names and sizes alone, and the contents are appended in the same order,
// because each offset is the sum of the sizes before it.
constexpr std::string_view magic = "QVF1";
constexpr size_t header_size = magic.size() + sizeof(uint32_t);
constexpr size_t name_field_size = 128;
// 128 + 2 * 4 = 136 bytes a record.
constexpr size_t record_size = name_field_size + 2 * sizeof(uint32_t);
constexpr uint8_t name_padding = 0xCC;
constexpr size_t max_entries = 100'000;
// Offsets and sizes are stored in 32 bits, so contents must stay below 2^32 bytes.
constexpr uint64_t contents_limit = uint64_t{1} << 32;

// The strict limit leaves room for the closing zero, so the longest name has 127 bytes. Reader and
// writer share this test.
bool fits_name_field(std::string_view name) {
    return !name.empty() && name.size() < name_field_size && name.find('\0') == std::string_view::npos;
}

Error read_table(qv::ByteView table, uint64_t file_size, std::vector<Archive::Entry>& entries) {
    const uint64_t contents_start = header_size + table.size();
    for (qv::ByteReader reader(table); reader.left() > 0;) {
        const std::string_view name = reader.text(name_field_size);
        // Turns the stored offset into a position in the file. With one record the contents start
        // at 8 + 136 = 144, so a stored 0 becomes 144. The 64-bit sum cannot wrap.
        const uint64_t offset = contents_start + reader.u32();
        const uint32_t size = reader.u32();
        if (!fits_name_field(name)) return Error::malformed_record;
        // An entry may end exactly at the end of the file: 5 bytes at 144 fit a file of 149.
        if (offset + size > file_size) return Error::entry_outside_file;
        entries.push_back({eng::normalize_path(name), offset, size});
    }
    return Error::ok;
}

}  // namespace

// Stays open for as long as the archive, which therefore outlasts the removal of its folder.
class Archive::File {
public:
    explicit File(const std::filesystem::path& path) : stream_(path, std::ios::binary) {}

    bool is_open() const { return stream_.is_open(); }

    bool read(uint64_t offset, size_t size, qv::Bytes& bytes) {
        bytes.resize(size);
        // All readers share one stream position, so the seek and the read must happen under the
        // same lock.
        const std::lock_guard lock(mutex_);
        // A failed read leaves error flags on the stream, and without clearing them every later
        // read would fail too.
        stream_.clear();
        stream_.seekg(static_cast<std::streamoff>(offset));
        if (stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return true;
        bytes.clear();
        return false;
    }

private:
    std::mutex mutex_;
    std::ifstream stream_;
};

// These are defaulted here, where File is a complete type; the unique_ptr could not destroy it
// from the header.
Archive::Archive() = default;
Archive::~Archive() = default;
Archive::Archive(Archive&&) noexcept = default;
Archive& Archive::operator=(Archive&&) noexcept = default;

Error Archive::open(const std::filesystem::path& path) {
    *this = Archive();
    std::error_code failure;
    const uint64_t file_size = std::filesystem::file_size(path, failure);
    auto file = std::make_unique<File>(path);
    if (failure || !file->is_open()) return Error::unreadable_file;

    qv::Bytes header;
    if (!file->read(0, header_size, header)) return Error::short_read;
    qv::ByteReader reader(header);
    if (reader.text(magic.size()) != magic) return Error::bad_magic;
    const size_t count = reader.u32();
    if (count > max_entries) return Error::count_out_of_range;

    qv::Bytes table;
    const size_t table_size = count * record_size;
    // The size is compared first, so a false count fails before a buffer is allocated for its
    // table.
    if (header_size + table_size > file_size || !file->read(header_size, table_size, table)) return Error::short_read;
    std::vector<Entry> entries;
    if (const Error error = read_table(table, file_size, entries); error != Error::ok) return error;

    // Members are set only after every check has passed, so an early return leaves the archive
    // empty.
    file_ = std::move(file);
    entries_ = std::move(entries);
    by_name_.resize(count);
    std::iota(by_name_.begin(), by_name_.end(), 0u);
    // Sorts indices and leaves the entries in table order. Being stable, it keeps duplicates in
    // that order, which lets find return the first.
    std::ranges::stable_sort(by_name_, {}, [this](uint32_t index) { return std::string_view(entries_[index].name); });
    return Error::ok;
}

std::optional<uint32_t> Archive::find(std::string_view name) const {
    const std::string key = eng::normalize_path(name);
    const auto name_of = [this](uint32_t index) { return std::string_view(entries_[index].name); };
    const auto found = std::ranges::lower_bound(by_name_, std::string_view(key), {}, name_of);
    // lower_bound gives the first name not less than the key, which may be a different name.
    if (found == by_name_.end() || name_of(*found) != key) return std::nullopt;
    return *found;
}

Error Archive::read(uint32_t index, qv::Bytes& bytes) const {
    // An archive that is not open has no entries, so this also keeps file_ from being used while
    // null.
    if (index >= entries_.size()) return Error::not_found;
    return file_->read(entries_[index].offset, entries_[index].size, bytes) ? Error::ok : Error::unreadable_file;
}

Error write_archive_table(std::span<const ArchiveRecord> records, qv::Bytes& table) {
    if (records.size() > max_entries) return Error::count_out_of_range;
    qv::ByteWriter writer;
    writer.text(magic);
    writer.u32(static_cast<uint32_t>(records.size()));
    uint64_t offset = 0;
    for (const ArchiveRecord& record : records) {
        if (!fits_name_field(record.name)) return Error::malformed_record;
        // Subtracting avoids a sum that could wrap. The offset stays below the limit: after a
        // record of 2^32 - 1 bytes, one more byte is refused but an empty record still passes.
        if (record.size >= contents_limit - offset) return Error::entry_outside_file;
        writer.text(record.name, record.name.size() + 1);
        // A name of 4 bytes takes 5 with its zero, leaving 123 to fill.
        writer.fill(name_field_size - record.name.size() - 1, name_padding);
        writer.u32(static_cast<uint32_t>(offset));
        writer.u32(static_cast<uint32_t>(record.size));
        offset += record.size;
    }
    table = writer.take();
    return Error::ok;
}

Error write_archive(std::span<const ArchiveFile> files, qv::Bytes& image) {
    std::vector<ArchiveRecord> records;
    records.reserve(files.size());
    uint64_t contents_size = 0;
    for (const ArchiveFile& file : files) {
        // The record only views the name, so files must outlive records.
        records.push_back({file.name, file.bytes.size()});
        contents_size += file.bytes.size();
    }
    qv::Bytes written;
    if (const Error error = write_archive_table(records, written); error != Error::ok) return error;
    written.reserve(written.size() + contents_size);
    for (const ArchiveFile& file : files) {
        written.insert(written.end(), file.bytes.begin(), file.bytes.end());
    }
    // The caller's image is replaced only on success.
    image = std::move(written);
    return Error::ok;
}

}  // namespace qv1::data
