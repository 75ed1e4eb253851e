// Two indexes serve every look-up: all entries in the order of their names, and the entries that share a file stem.
#include "Data/Archives/AssetLibrary.h"

#include <algorithm>

#include "Data/Archives/Paths.h"
#include "Engine/Core/Text.h"

namespace qv1::data {
namespace {

// Whether `name` is `ending`, or some folders and then `ending`.
bool ends_in_path(std::string_view name, std::string_view ending) {
    // The sizes are compared first, so the index never falls before the start of `name`. The slash
    // test keeps whole parts together: "a/door.tex" ends in "door.tex", but "a/trapdoor.tex" does
    // not.
    return name.ends_with(ending) && (name.size() == ending.size() || name[name.size() - ending.size() - 1] == '/');
}

// Keeps the best-ranked of the entries it is shown, and whether another is as good.
class BestMatch {
public:
    void consider(EntryRef entry, int rank) {
        // `rank_` starts at -1, so the first entry is taken whatever its rank. A better rank also
        // clears an earlier tie: ranks 0, 0, 2 go from ambiguous back to ok.
        if (rank > rank_) {
            best_ = {entry, Error::ok};
            rank_ = rank;
        } else if (rank == rank_) {
            // The entry seen first stays in `best_`, so `first` can still hand it out after a tie.
            best_.error = Error::ambiguous;
        }
    }

    Lookup only() const { return best_; }
    // Settles a tie in favour of the entry considered first. With nothing considered, the result
    // is still not_found.
    Lookup first() const { return best_.error == Error::ambiguous ? Lookup{best_.entry, Error::ok} : best_; }

private:
    Lookup best_;
    int rank_ = -1;
};

// The first reason weighs more than the second.
int rank_by(bool first_reason, bool second_reason) {
    // Gives 0 to 3, so the first reason alone (2) beats the second alone (1).
    return 2 * first_reason + second_reason;
}

}  // namespace

AssetLibrary::AssetLibrary(std::vector<Archive> client_archives, std::vector<Archive> pack_archives)
    : archives_(std::move(client_archives)), client_archive_count_(archives_.size()) {
    // The client count was taken from `archives_` before this line. Appending the packs earlier
    // would make them count as the client's.
    std::ranges::move(pack_archives, std::back_inserter(archives_));
    for (uint32_t archive = 0; archive < archives_.size(); ++archive) {
        for (uint32_t index = 0; index < archives_[archive].entries().size(); ++index) {
            sorted_.push_back({archive, index});
        }
    }
    // The sort is stable, so equal names stay in archive order, the client's before the packs'. It
    // must come before the stem lists are filled, since they take over its order.
    std::ranges::stable_sort(sorted_, {}, [this](EntryRef entry) { return std::string_view(entry_name(entry)); });
    for (const EntryRef entry : sorted_) {
        by_stem_[leaf_stem(entry_name(entry))].push_back(entry);
    }
}

std::span<const EntryRef> AssetLibrary::from_name(std::string_view name) const {
    const auto name_of = [this](EntryRef entry) { return std::string_view(entry_name(entry)); };
    // The tail starts at the first name not below `name`, so copies of one name and names with one
    // prefix lie at its front. `name` must be normalised already.
    return {std::ranges::lower_bound(sorted_, name, {}, name_of), sorted_.end()};
}

std::span<const EntryRef> AssetLibrary::with_stem_of(std::string_view name) const {
    // A name that ends in a path shares its last part and so its stem, which is why the partial
    // searches need only this one list.
    const auto found = by_stem_.find(leaf_stem(name));
    return found == by_stem_.end() ? std::span<const EntryRef>() : found->second;
}

bool AssetLibrary::in_pack_scope(EntryRef entry) const {
    const std::string& scope = current_pack_scope();
    // An empty scope is ruled out by itself, because every name starts with an empty string.
    return is_pack_entry(entry) && !scope.empty() && entry_name(entry).starts_with(scope);
}

Lookup AssetLibrary::find_exact(std::string_view name) const {
    const std::string key = eng::normalize_path(name);
    const std::span<const EntryRef> entries = from_name(key);
    if (entries.empty() || entry_name(entries[0]) != key) return {};
    // Equal names are neighbours after the sort, so looking one entry ahead finds any second copy.
    const bool twice = entries.size() > 1 && entry_name(entries[1]) == key;
    return {entries[0], twice ? Error::ambiguous : Error::ok};
}

Lookup AssetLibrary::find_by_ending(std::string_view name, Extension extension) const {
    const auto compared = [extension](const std::string& path) {
        // Applied to both sides, so with `any` "a/b.dds" answers to "a/b.tga". If "a/b.png" is
        // stored too, both count as whole names and the result is ambiguous.
        return extension == Extension::any ? without_extension(path) : path;
    };
    const std::string key = eng::normalize_path(name);
    const std::string wanted = compared(key);
    BestMatch match;
    for (const EntryRef entry : with_stem_of(key)) {
        const std::string candidate = compared(entry_name(entry));
        const bool whole = candidate == wanted;
        // Outside its scope a pack entry is seen only by its whole name.
        const bool visible = whole || !is_pack_entry(entry) || in_pack_scope(entry);
        // A whole name ranks at least 2 and so beats any partial one. Among partial names, one of
        // the current pack (1) beats the client's (0).
        if (visible && ends_in_path(candidate, wanted)) match.consider(entry, rank_by(whole, in_pack_scope(entry)));
    }
    return match.only();
}

Lookup AssetLibrary::lookup(std::string_view name) const {
    return find_by_ending(name, Extension::must_match);
}

Lookup AssetLibrary::lookup_ignoring_extension(std::string_view name) const {
    const Lookup found = lookup(name);
    // Only not_found widens the search. An ambiguous name is returned as such, since ignoring the
    // extension could not make it less so.
    return found.error == Error::not_found ? find_by_ending(name, Extension::any) : found;
}

Lookup AssetLibrary::find_by_file_name(std::string_view file_name, std::string_view preferred_folder) const {
    const std::string key = eng::normalize_path(file_name);
    const std::string folder = eng::normalize_path(preferred_folder);
    BestMatch match;
    for (const EntryRef entry : with_stem_of(key)) {
        std::string_view name = entry_name(entry);
        const bool of_own_pack = in_pack_scope(entry);
        // Unlike `find_by_ending`, this skips a foreign pack's entry even when its whole name was
        // given. The call of `find_exact` at the end makes up for that.
        if ((is_pack_entry(entry) && !of_own_pack) || !ends_in_path(name, key)) continue;
        // A pack's folders are compared after its prefix: in scope "x/p/", "x/p/object/a.msh"
        // counts as lying under "object/".
        const bool preferred =
            name.starts_with(folder) || (of_own_pack && name.substr(current_pack_scope().size()).starts_with(folder));
        // The folder outweighs the pack: a client file under the preferred folder (2) beats the
        // pack's own file elsewhere (1).
        match.consider(entry, rank_by(preferred, of_own_pack));
    }
    return match.first() ? match.first() : find_exact(key);
}

std::vector<ListedEntry> AssetLibrary::list(std::string_view prefix, std::string_view suffix) const {
    // A prefix is a folder or the start of a name, so it becomes a key as the names did: "/Ground\\" lists "ground/".
    // A suffix keeps a leading slash, which asks for a whole last part.
    const std::string start = eng::normalize_path(prefix);
    const std::string ending = normalize_path(suffix);
    const std::span<const EntryRef> entries = from_name(start);
    std::vector<ListedEntry> listed;
    for (size_t index = 0; index < entries.size(); ++index) {
        const std::string& name = entry_name(entries[index]);
        // Names with one prefix lie together in the sorted order, so the first one without it ends
        // the list.
        if (!name.starts_with(start)) break;
        // Each copy of a repeated name has an equal neighbour, so all copies are left out, not
        // just the later ones.
        const bool twice = (index > 0 && entry_name(entries[index - 1]) == name) ||
                           (index + 1 < entries.size() && entry_name(entries[index + 1]) == name);
        if (!twice && name.ends_with(ending)) listed.push_back({name, entries[index]});
    }
    return listed;
}

const std::string& AssetLibrary::entry_name(EntryRef entry) const {
    // Gives the returned reference something lasting to point at when the entry does not exist.
    static const std::string none;
    if (entry.archive >= archives_.size()) return none;
    const std::vector<Archive::Entry>& entries = archives_[entry.archive].entries();
    return entry.index < entries.size() ? entries[entry.index].name : none;
}

bool AssetLibrary::is_pack_entry(EntryRef entry) const {
    // With two client archives and one pack archive, only archive 2 passes. The upper bound turns
    // away references past the last archive.
    return entry.archive >= client_archive_count_ && entry.archive < archives_.size();
}

Error AssetLibrary::read(EntryRef entry, qv::Bytes& bytes) const {
    return entry.archive < archives_.size() ? archives_[entry.archive].read(entry.index, bytes) : Error::not_found;
}

}  // namespace qv1::data
