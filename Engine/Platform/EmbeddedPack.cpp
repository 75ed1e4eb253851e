// Reads, writes and unpacks the pack of files that the program carries.
#include "Engine/Platform/EmbeddedPack.h"

#include <fstream>

#include "Engine/Core/Files.h"
#include "Engine/Core/LittleEndian.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Desktop.h"
#include "Engine/Platform/SystemServices.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Turns a pack of compressed files into a folder that holds them unpacked, and returns that
// folder's path. unpack_embedded_pack() finds the resource and hands it to unpack_pack(), which
// reads the whole index, derives the folder's name from it and then tries the roots in order until
// one holds every file. The entries only view their packed blocks, so the pack's memory must stay
// alive until extraction is over. A damaged pack or a root that cannot be written ends in false or
// an empty path, and older folders are cleared only once the new one is complete.
constexpr std::string_view magic = "KLVPACK1";
constexpr const char* runtime_folder = "runtime";
// A library of the pack is a few tens of megabytes; a larger size is damage, and is refused before anything is made.
constexpr uint64_t largest_unpacked = uint64_t{1} << 30;

// Takes pieces off the front of the pack. Once one does not fit, all that follow are empty.
class PackCursor {
public:
    explicit PackCursor(ByteSpan pack) : rest_(pack) {}

    // Compares the count with what is left instead of adding it to a position, so a huge 64-bit
    // count from a damaged pack cannot wrap around. A failure sticks, because ok_ is part of its
    // own next value.
    ByteSpan bytes(uint64_t count) {
        ok_ = ok_ && count <= rest_.size();
        if (!ok_) return {};
        const ByteSpan taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    // Gives 0 once the pack has run out, so a caller can read several fields in a row and ask ok()
    // once after them.
    template <class Number>
    Number number() {
        const ByteSpan taken = bytes(sizeof(Number));
        return ok_ ? load_little_endian<Number>(taken, 0) : 0;
    }

    bool ok() const { return ok_; }

private:
    ByteSpan rest_;
    bool ok_ = true;
};

// The name is joined to the target folder, and a separator, a drive colon or a dot name could lead
// out of it: "../x" and "C:x" are both refused.
bool is_plain_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// Another pack gets another folder, so that an update never meets the old libraries.
std::string folder_name(const std::string& prefix, std::span<const EmbeddedPackEntry> entries) {
    // Each step multiplies after the xor, so the order of the entries counts as well as their
    // hashes. Only the low 32 bits reach the name, as eight hex digits: a pack without entries
    // keeps the start value and gives the prefix followed by "-739d0383".
    uint64_t fold = 0x14650FB0739D0383;
    for (const EmbeddedPackEntry& entry : entries) {
        fold = (fold ^ entry.content_hash) * 0x100000001B3;
    }
    return stringf("%s-%08llx", prefix.c_str(), static_cast<unsigned long long>(fold & UINT32_MAX));
}

// Writes beside the target and renames at the end, so the target's name never stands for a
// half-written file. extract_pack_entries() needs this, since it takes a file of the right size as
// finished.
bool replace_file(const fs::path& target, ByteSpan bytes) {
    fs::path part = target;
    part += ".part";
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    file << text_of(bytes);
    // Closing flushes the last bytes, so the check below also sees a disk that fills up at the
    // very end.
    file.close();
    if (!file) return false;

    std::error_code error;
    fs::rename(part, target, error);
    if (!error) return true;
    fs::remove(part, error);
    return false;
}

// Lists first and deletes afterwards, because the standard leaves open what a directory walk shows
// of changes made during it.
void remove_other_versions(const fs::path& root, const std::string& prefix, const std::string& kept) {
    std::vector<fs::path> old_folders;
    std::error_code error;
    for (fs::directory_iterator entry(root, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const std::string name = path_to_utf8(entry->path().filename());
        std::error_code ignored;
        // The dash keeps apart prefixes that begin alike: with "gl", a folder "gles-0123abcd"
        // stays. The separate error code keeps a failed is_directory() from ending the loop.
        if (name != kept && name.starts_with(prefix + "-") && entry->is_directory(ignored)) {
            old_folders.push_back(entry->path());
        }
    }
    // Another copy of the game may be clearing them at the same moment.
    for (const fs::path& folder : old_folders)
        remove_tree(folder);
}

}  // namespace

fs::path unpack_embedded_pack(const std::string& resource_name, const std::string& folder_prefix) {
    const os::Resource resource = os::find_resource(resource_name);
    if (!resource.found) return {};
    return unpack_pack(resource.bytes, resource_name, folder_prefix, embedded_pack_roots(), os::make_lzms_decompressor);
}

std::vector<fs::path> embedded_pack_roots() {
    std::vector<fs::path> roots{program_folder() / runtime_folder};
    if (const fs::path local = local_data_folder(); !local.empty())
        roots.push_back(local / "Ploverkin" / "Brannoch" / runtime_folder);
    return roots;
}

fs::path unpack_pack(ByteSpan pack, const std::string& pack_name, const std::string& folder_prefix,
                     std::span<const fs::path> roots, const DecompressorMaker& make_decompressor) {
    std::vector<EmbeddedPackEntry> entries;
    if (!read_pack_index(pack, entries)) {
        log_print(LogLevel::warn, "Embedded: the %s pack is damaged", pack_name.c_str());
        return {};
    }
    const std::string name = folder_name(folder_prefix, entries);
    // A root that fails at any file is passed over for the next one. Old folders are removed only
    // in the root that worked, and only after its files are in place.
    for (const fs::path& root : roots) {
        fs::path folder = root / path_from_utf8(name);
        if (!extract_pack_entries(entries, folder, make_decompressor)) continue;
        remove_other_versions(root, folder_prefix, name);
        log_print(LogLevel::info, "Embedded: %s ready in %s (%zu files)", pack_name.c_str(),
                  path_to_utf8(folder).c_str(), entries.size());
        return folder;
    }
    log_print(LogLevel::warn, "Embedded: could not unpack %s anywhere", pack_name.c_str());
    return {};
}

// After false, the entries may be partly filled and are not to be used. Bytes left over behind the
// last block are accepted.
bool read_pack_index(ByteSpan pack, std::vector<EmbeddedPackEntry>& entries) {
    entries.clear();
    PackCursor cursor(pack);
    if (text_of(cursor.bytes(magic.size())) != magic) return false;

    const auto count = cursor.number<uint32_t>();
    std::vector<uint64_t> packed_sizes;
    // Grows entry by entry rather than reserving by the count, so a damaged count of billions
    // stops at the first entry that does not fit.
    while (entries.size() < count) {
        EmbeddedPackEntry& entry = entries.emplace_back();
        entry.name = text_of(cursor.bytes(cursor.number<uint32_t>()));
        entry.unpacked_size = cursor.number<uint64_t>();
        packed_sizes.push_back(cursor.number<uint64_t>());
        entry.content_hash = cursor.number<uint64_t>();
        if (!cursor.ok() || !is_plain_file_name(entry.name) || entry.unpacked_size > largest_unpacked) return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // The blocks start only after the whole index, which is why the packed sizes had to wait
        // in a list of their own.
        entries[i].packed = cursor.bytes(packed_sizes[i]);
    }
    return cursor.ok();
}

bool extract_pack_entries(std::span<const EmbeddedPackEntry> entries, const fs::path& folder,
                          const DecompressorMaker& make_decompressor) {
    std::error_code error;
    // An error is not looked at here: without the folder, the first file to be written fails and
    // gives the same answer.
    fs::create_directories(folder, error);
    Decompressor decompress;
    for (const EmbeddedPackEntry& entry : entries) {
        const fs::path target = folder / path_from_utf8(entry.name);
        // A missing file sets the error and so gets written. When every size matches, the loop
        // ends without asking for a decompressor.
        if (fs::file_size(target, error) == entry.unpacked_size && !error) continue;
        if (!decompress) decompress = make_decompressor();
        if (!decompress) return false;
        Bytes unpacked(entry.unpacked_size);
        if (!decompress(entry.packed, unpacked) || !replace_file(target, unpacked)) return false;
    }
    return true;
}

// Must stay in step with read_pack_index(). Sizes and hashes are written as the entries give them.
// One entry named "a.dll" with 10 packed bytes makes 8 + 4 for the head, 4 + 5 + 8 + 8 + 8 for the
// entry and 10 for the block: 55 bytes.
Bytes write_pack(std::span<const EmbeddedPackEntry> entries) {
    Bytes pack;
    append_bytes(pack, bytes_of(magic));
    append_little_endian<uint32_t>(pack, static_cast<uint32_t>(entries.size()));
    for (const EmbeddedPackEntry& entry : entries) {
        append_little_endian<uint32_t>(pack, static_cast<uint32_t>(entry.name.size()));
        append_bytes(pack, bytes_of(entry.name));
        append_little_endian<uint64_t>(pack, entry.unpacked_size);
        append_little_endian<uint64_t>(pack, entry.packed.size());
        append_little_endian<uint64_t>(pack, entry.content_hash);
    }
    for (const EmbeddedPackEntry& entry : entries) {
        append_bytes(pack, entry.packed);
    }
    return pack;
}

}  // namespace eng
