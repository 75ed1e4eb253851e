// The way to every file of an installed Quorvale client, and to those of the content packs laid out beside it.
// Safe to use from any thread. AssetLibrary.h tells how names are matched.
#pragma once

#include <array>
#include <mutex>

#include "Data/Archives/AssetLibrary.h"
#include "Data/Archives/LibraryKind.h"

namespace qv1::data {

// Whether the folder holds the folders "area" and "lobby".
bool is_client_folder(const std::filesystem::path& folder);

class AssetManager {
public:
    // False, changing nothing, unless it is a client folder. Both setters drop every opened library.
    bool set_client_folder(const std::filesystem::path& folder);
    void set_pack_folder(const std::filesystem::path& folder);  // empty for none

    std::filesystem::path client_folder() const;
    std::filesystem::path pack_folder() const;

    // Opened on first use; null when the kind has no archives. It stays usable after the manager has dropped it.
    std::shared_ptr<const AssetLibrary> library(LibraryKind kind) const;

    // The exact name, else the only name that ends in "/" and `path`.
    std::optional<EntryRef> find(LibraryKind kind, std::string_view path) const;

    // `find`, then the same path with any extension.
    std::optional<EntryRef> find_ignoring_extension(LibraryKind kind, std::string_view path) const;

    // The file of this name in any folder, one under `preferred_folder` first; else the exact name.
    std::optional<EntryRef> find_by_file_name(LibraryKind kind, std::string_view file_name,
                                              std::string_view preferred_folder = {}) const;

    // Sorted by name; an empty prefix or suffix matches everything.
    std::vector<ListedEntry> list(LibraryKind kind, std::string_view prefix, std::string_view suffix) const;

    // The bytes of what `find` finds.
    std::optional<qv::Bytes> read(LibraryKind kind, std::string_view path) const;
    std::optional<qv::Bytes> read_entry(LibraryKind kind, EntryRef entry) const;

    // The normalised name; empty for a reference to nothing.
    std::string entry_name(LibraryKind kind, EntryRef entry) const;

    bool is_pack_entry(LibraryKind kind, EntryRef entry) const;

private:
    struct Slot {
        bool opened = false;
        std::shared_ptr<const AssetLibrary> library;
    };

    mutable std::mutex mutex_;
    std::filesystem::path client_folder_;
    std::filesystem::path pack_folder_;
    mutable std::array<Slot, library_count> slots_;
};

}  // namespace qv1::data
