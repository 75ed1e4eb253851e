// All archives of one kind, searched as one. A library never changes once it is made, so any thread may use it.
//
// Every name that is asked for is normalised first, so case and the kind of slash do not matter. Entries of content
// packs answer to their exact name always, and to a partial one only inside their pack scope (see Paths.h), where they
// come before the game's own files.
#pragma once

#include <unordered_map>

#include "Data/Archives/Archive.h"

namespace qv1::data {

struct EntryRef {
    uint32_t archive = 0;  // in the library's order of opening
    uint32_t index = 0;    // in that archive

    bool operator==(const EntryRef&) const = default;
};

// An entry, or why there is none: not_found or ambiguous.
struct Lookup {
    EntryRef entry;
    Error error = Error::not_found;

    explicit operator bool() const { return error == Error::ok; }
};

struct ListedEntry {
    std::string name;
    EntryRef entry;
};

class AssetLibrary {
public:
    AssetLibrary(std::vector<Archive> client_archives, std::vector<Archive> pack_archives);
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    size_t archive_count() const { return archives_.size(); }
    const Archive& archive(size_t index) const { return archives_[index]; }
    size_t entry_count() const { return sorted_.size(); }

    // Exactly this name; ambiguous when it is stored twice.
    Lookup find_exact(std::string_view name) const;

    // The exact name, else the only name that ends in "/" and this one.
    Lookup lookup(std::string_view name) const;

    // `lookup`, then the same with any extension in place of the name's own.
    Lookup lookup_ignoring_extension(std::string_view name) const;

    // The file of this name in any folder, one under `preferred_folder` ("object/") first; else `find_exact`.
    Lookup find_by_file_name(std::string_view file_name, std::string_view preferred_folder) const;

    // The entries whose names start and end so, sorted by name. Names that are stored twice are left out. The prefix is
    // normalised as the names are, so doubled and leading slashes do not matter; the suffix only loses case and '\'.
    std::vector<ListedEntry> list(std::string_view prefix, std::string_view suffix) const;

    // The normalised name; empty for a reference to nothing.
    const std::string& entry_name(EntryRef entry) const;

    bool is_pack_entry(EntryRef entry) const;

    Error read(EntryRef entry, qv::Bytes& bytes) const;

private:
    enum class Extension { must_match, any };

    std::span<const EntryRef> from_name(std::string_view name) const;
    std::span<const EntryRef> with_stem_of(std::string_view name) const;
    bool in_pack_scope(EntryRef entry) const;
    Lookup find_by_ending(std::string_view name, Extension extension) const;

    std::vector<Archive> archives_;  // the client's, then the packs'
    size_t client_archive_count_ = 0;
    std::vector<EntryRef> sorted_;                                    // by name
    std::unordered_map<std::string, std::vector<EntryRef>> by_stem_;  // by leaf_stem, each list sorted by name
};

}  // namespace qv1::data
