// A pack is written as "<digest>.part" and then moved to "<digest>.brnpack". Its last-write time says when it was last
// used.
#include "Game/Session/PackCache.h"

#include <algorithm>
#include <vector>

#include "Common/Packs/Pack.h"
#include "Engine/Core/Files.h"

namespace brn {
namespace {

namespace fs = std::filesystem;

// Keeps each pack in a file named by its digest, so verify can hash the contents and compare them
// with the name. A pack reaches that name by a rename from the unfinished extension, which keeps a
// half-written file from passing for a pack. mark_used refreshes the write time, and
// prune_pack_cache sorts by it to pick what goes first. File errors come back as error codes and
// end in a false, a Stored value or a skipped file.
constexpr std::string_view unfinished_extension = ".part";

struct CachedFile {
    fs::path path;
    uint64_t size = 0;
    fs::file_time_type used_at;
};

bool move_file(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

void remove_file(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
}

std::vector<CachedFile> list_files(const fs::path& folder, std::string_view extension) {
    std::vector<CachedFile> files;
    std::error_code walk_error;
    // A folder that cannot be opened sets walk_error and gives an empty list. An error midway ends
    // the walk with the files found so far.
    for (fs::directory_iterator entry(folder, walk_error); !walk_error && entry != fs::end(entry);
         entry.increment(walk_error)) {
        std::error_code error;
        const uint64_t size = entry->file_size(error);
        if (error || entry->path().extension() != extension) continue;
        files.push_back({entry->path(), size, entry->last_write_time(error)});
    }
    return files;
}

}  // namespace

fs::path PackCache::path_of(const PackEntry& pack) const {
    // concat joins the extension to the digest itself; another `/` would make it a file inside a
    // folder.
    return (content_folder / pack.sha256).concat(pack::pack_extension);
}

bool PackCache::verify(const PackEntry& pack) const {
    const fs::path path = path_of(pack);
    std::error_code error;
    // For a missing file file_size returns the largest uintmax_t, which no 32-bit size equals, so
    // the error needs no test of its own. A file of another size is left where it is, for store to
    // replace.
    if (fs::file_size(path, error) != pack.size) return false;
    const std::optional<eng::Bytes> bytes = eng::read_file(path);
    if (bytes && pack::sha256_hex(*bytes) == pack.sha256) return true;
    remove_file(path);
    return false;
}

// The bytes are not compared with the pack's size or digest here; that is verify's work.
PackCache::Stored PackCache::store(const PackEntry& pack, eng::ByteSpan bytes) const {
    const fs::path path = path_of(pack);
    const fs::path unfinished = fs::path(path).replace_extension(unfinished_extension);
    if (!eng::write_file_atomic(unfinished, bytes.data(), bytes.size())) return Stored::not_written;
    if (move_file(unfinished, path)) return Stored::done;
    // The second try clears the target first, in case the old file stood in the way of the rename.
    // If it fails too, the unfinished file stays until the next prune.
    remove_file(path);
    return move_file(unfinished, path) ? Stored::done : Stored::not_moved;
}

void PackCache::mark_used(const PackEntry& pack) const {
    std::error_code error;
    fs::last_write_time(path_of(pack), fs::file_time_type::clock::now(), error);
}

void PackCache::prune_pack_cache(std::span<const PackEntry> in_use) const {
    if (content_folder.empty()) return;
    for (const CachedFile& file : list_files(content_folder, unfinished_extension)) {
        remove_file(file.path);
    }

    std::vector<CachedFile> files = list_files(content_folder, pack::pack_extension);
    std::ranges::sort(files, {}, &CachedFile::used_at);
    uint64_t total = 0;
    for (const CachedFile& file : files) {
        total += file.size;
    }
    // Packs in use are skipped but still count towards the total, so the folder can stay above the
    // limit. With a limit of 512 MiB and packs of 300, 200 and 100 MiB, oldest first, the total is
    // 600: dropping the first leaves 300 and ends the loop. If the first is in use, the second
    // goes instead and 400 remain.
    for (const CachedFile& file : files) {
        if (total <= cache_limit) break;
        if (std::ranges::find(in_use, eng::path_to_utf8(file.path.stem()), &PackEntry::sha256) != in_use.end())
            continue;
        remove_file(file.path);
        total -= file.size;
    }
}

}  // namespace brn
