// Finding and opening the archives of each library. The lock is held only to open or hand out a library.
#include "Data/Archives/AssetManager.h"

#include <algorithm>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace qv1::data {
namespace {

namespace fs = std::filesystem;

// Opens a kind's archives from the client and pack folders on first request and joins them into
// one library, which then answers the look-ups. Each look-up takes a shared pointer from `library`
// and works on that, so a folder changed by another thread cannot destroy the library in use.
// Changing a folder empties the slots, and the next request opens the archives afresh. An entry
// reference is a pair of positions, so it has meaning only for the library that gave it.
constexpr std::string_view scrambled_archive_extension = ".mrg";

// Sorted, so that entry references do not depend on the file system.
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code failure;
    // The error code keeps a missing or unreadable folder from throwing: the loop ends and the
    // files found so far are returned. For the same reason the step is `increment` and not `++`.
    for (fs::directory_iterator file(folder, failure); !failure && file != fs::end(file); file.increment(failure)) {
        files.push_back(file->path());
    }
    std::ranges::sort(files);
    return files;
}

std::vector<Archive> open_archives(const fs::path& root, LibraryKind kind) {
    std::vector<Archive> archives;
    // An empty root stands for no folder. Without this test the path would become relative, and
    // "area" would be sought in the working directory.
    if (root.empty()) return archives;
    for (const fs::path& path : files_in(root / library_name(kind))) {
        const std::string extension = eng::lower_ascii(eng::path_to_utf8(path.extension()));
        // Stays null for files with any other extension, so they are passed over without a
        // warning.
        const char* problem = nullptr;
        if (extension == scrambled_archive_extension) {
            problem = "scrambled archives cannot be read";
        } else if (extension == archive_extension) {
            Archive archive;
            const Error error = archive.open(path);
            if (error == Error::ok) {
                // Only archives that opened take a place, so a skipped file leaves no gap in the
                // archive numbers.
                archives.push_back(std::move(archive));
            } else {
                problem = error_text(error);
            }
        }
        if (problem)
            eng::log_print(eng::LogLevel::warn, "QV: %s skipped: %s", eng::path_to_utf8(path).c_str(), problem);
    }
    return archives;
}

std::shared_ptr<const AssetLibrary> open_library(const fs::path& client, const fs::path& packs, LibraryKind kind) {
    // The client's archives must be the first argument, since the library tells pack entries by
    // their position after these.
    auto library = std::make_shared<const AssetLibrary>(open_archives(client, kind), open_archives(packs, kind));
    // Either folder may supply the archives; a kind found only among the packs still gives a
    // library.
    if (library->archive_count() == 0) {
        const std::string folder = eng::path_to_utf8(client / library_name(kind));
        eng::log_print(eng::LogLevel::warn, "QV: no archives in %s", folder.c_str());
        return nullptr;
    }
    eng::log_print(eng::LogLevel::info, "QV: %-6s %3zu archives, %6zu entries", library_name(kind),
                   library->archive_count(), library->entry_count());
    return library;
}

std::optional<EntryRef> if_found(const Lookup& lookup) {
    // Not found and ambiguous both become an empty result, so callers here cannot tell them apart.
    return lookup ? std::optional(lookup.entry) : std::nullopt;
}

std::optional<qv::Bytes> read_from(const AssetLibrary& library, EntryRef entry) {
    qv::Bytes bytes;
    // Every read error gives no value, while an entry of no bytes still gives an empty buffer.
    if (library.read(entry, bytes) != Error::ok) return std::nullopt;
    return bytes;
}

}  // namespace

bool is_client_folder(const fs::path& folder) {
    std::error_code ignored;
    // With an error code, `is_directory` answers false on failure instead of throwing. The empty
    // path is refused first, as it would test the working directory.
    return !folder.empty() && fs::is_directory(folder / library_name(LibraryKind::area), ignored) &&
           fs::is_directory(folder / library_name(LibraryKind::lobby), ignored);
}

bool AssetManager::set_client_folder(const fs::path& folder) {
    // Checked before locking, so the disk is not touched while other threads wait.
    if (!is_client_folder(folder)) return false;
    const std::lock_guard lock(mutex_);
    client_folder_ = folder;
    // Cleared under the same lock that sets the folder, so no thread can get a library of the old
    // folder once the new one is visible.
    slots_ = {};
    return true;
}

void AssetManager::set_pack_folder(const fs::path& folder) {
    const std::lock_guard lock(mutex_);
    // Taken without a check, unlike the client folder: an empty or missing folder just adds no
    // archives.
    pack_folder_ = folder;
    slots_ = {};
}

fs::path AssetManager::client_folder() const {
    // The path is copied out under the lock, because a setter on another thread may be assigning
    // it.
    const std::lock_guard lock(mutex_);
    return client_folder_;
}

fs::path AssetManager::pack_folder() const {
    const std::lock_guard lock(mutex_);
    return pack_folder_;
}

std::shared_ptr<const AssetLibrary> AssetManager::library(LibraryKind kind) const {
    // Refuses a number that is no kind before it is used as an index.
    if (static_cast<size_t>(kind) >= library_count) return nullptr;
    // Held while the archives open, so two threads cannot open one kind twice. Requests for other
    // kinds wait as well.
    const std::lock_guard lock(mutex_);
    Slot& slot = slots_[static_cast<size_t>(kind)];
    // A failed opening is remembered too: the null stays, and the disk is not searched again until
    // a setter clears the slots. The slot is assigned only after `open_library` returns, so an
    // exception leaves it unopened.
    if (!slot.opened) slot = {true, open_library(client_folder_, pack_folder_, kind)};
    return slot.library;
}

std::optional<EntryRef> AssetManager::find(LibraryKind kind, std::string_view path) const {
    const auto opened = library(kind);
    return opened ? if_found(opened->lookup(path)) : std::nullopt;
}

std::optional<EntryRef> AssetManager::find_ignoring_extension(LibraryKind kind, std::string_view path) const {
    const auto opened = library(kind);
    return opened ? if_found(opened->lookup_ignoring_extension(path)) : std::nullopt;
}

std::optional<EntryRef> AssetManager::find_by_file_name(LibraryKind kind, std::string_view file_name,
                                                        std::string_view preferred_folder) const {
    const auto opened = library(kind);
    return opened ? if_found(opened->find_by_file_name(file_name, preferred_folder)) : std::nullopt;
}

std::vector<ListedEntry> AssetManager::list(LibraryKind kind, std::string_view prefix, std::string_view suffix) const {
    const auto opened = library(kind);
    return opened ? opened->list(prefix, suffix) : std::vector<ListedEntry>();
}

std::optional<qv::Bytes> AssetManager::read(LibraryKind kind, std::string_view path) const {
    // One library for both steps: another thread may change the pack folder between them.
    const auto opened = library(kind);
    // A default `Lookup` says not_found, so a missing library and a missing entry end the same
    // way.
    const Lookup found = opened ? opened->lookup(path) : Lookup();
    return found ? read_from(*opened, found.entry) : std::nullopt;
}

std::optional<qv::Bytes> AssetManager::read_entry(LibraryKind kind, EntryRef entry) const {
    const auto opened = library(kind);
    // The entry is read from the library as it is now. A reference kept from before a folder
    // change may name another entry or none.
    return opened ? read_from(*opened, entry) : std::nullopt;
}

std::string AssetManager::entry_name(LibraryKind kind, EntryRef entry) const {
    const auto opened = library(kind);
    // Returned as a copy, since the name lies in the library and `opened` may be its last owner.
    return opened ? opened->entry_name(entry) : std::string();
}

bool AssetManager::is_pack_entry(LibraryKind kind, EntryRef entry) const {
    const auto opened = library(kind);
    return opened && opened->is_pack_entry(entry);
}

}  // namespace qv1::data
