/*
 * Reads the pack files of a folder into memory, builds the manifest that describes them and keeps
 * both for serving. `load` first empties the store and undoes the last mount, then takes one of
 * two ways: the checked one, which refuses the whole set at the first problem, lays it out and
 * mounts it, or the unchecked one for some test flags, which mounts nothing. Both end in `keep`,
 * which fills the public members and derives the manifest's name from its text. `unmount` must run
 * while the asset manager still exists, and the destructor removes only the folder on disk.
 */
#include "Server/Packs/PackStore.h"

#include <algorithm>
#include <utility>

#include "Common/Packs/Install.h"
#include "Common/Packs/PackRules.h"
#include "Common/Protocol/JoinMessages.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

namespace brns {
namespace {

namespace pack = brn::pack;
using pack::fail;
using std::filesystem::path;

constexpr double bytes_per_megabyte = 1 << 20;
// 60 * 1,048,576 = 62,914,560 bytes, which still fits the 32-bit sizes of a manifest.
constexpr uint32_t oversized_claim = 60 << 20;
constexpr int false_damage = 499;

// A folder that is missing or cannot be listed gives an empty list, not a failure. The file system
// promises no order, so the sort is what makes the packs come in the same order at each start.
std::vector<path> pack_files_in(const path& folder) {
    std::vector<path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == pack::pack_extension) files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

bool load_files(std::span<const path> files, std::vector<pack::Pack>& packs, std::string* error) {
    // No client accepts a manifest of more.
    if (files.size() > pack::max_packs) return fail(error, "more than 64 packs");
    // The size is added up before a file is loaded, so the file that takes the total over the
    // limit is not read. A total equal to the limit passes. A file whose size cannot be had counts
    // as 0 here, and `load_pack_file` decides about it.
    uint64_t total = 0;
    for (const path& file : files) {
        std::error_code unreadable;
        const uint64_t size = std::filesystem::file_size(file, unreadable);
        total += unreadable ? 0 : size;
        if (total > pack::max_pack_bytes) return fail(error, pack::set_too_large);
        std::string reason;
        if (!pack::load_pack_file(file, packs.emplace_back(), &reason))
            return fail(error, eng::path_to_utf8(file.filename()) + ": " + reason);
    }
    return true;
}

}  // namespace

PackStore::~PackStore() {
    pack::remove_mount_folder(folder);
}

bool PackStore::load(const path& packs_dir, qv1::data::AssetManager& assets, std::string* error, uint32_t test_flags) {
    // Emptied before anything can fail, so a refused set leaves no packs and no manifest name
    // rather than the former ones.
    keep({}, {}, "");
    unmount(assets);
    const std::vector<path> files = pack_files_in(packs_dir);
    // The other test flags do not lead away from the checks: `stall` (0x10) alone goes to
    // `load_checked`, `oversized` (0x20) does not.
    if (!(test_flags & (pack_tests::unchecked | pack_tests::oversized | pack_tests::false_manifest)))
        return load_checked(files, assets, error);
    load_unchecked(files, test_flags);
    return true;
}

bool PackStore::load_checked(std::span<const path> files, qv1::data::AssetManager& assets, std::string* error) {
    std::vector<pack::Pack> loaded;
    if (!load_files(files, loaded, error)) return false;
    // Without packs or without a client folder the index stays empty, and the set is checked
    // against that.
    const bool with_data = !loaded.empty() && !assets.client_folder().empty();
    pack::BaseIndex base;
    if (with_data) base.build(assets);
    if (!pack::check_pack_set(loaded, base.lookup(), error)) return false;

    const eng::json::Value manifest = pack::build_manifest(loaded);
    std::string text = manifest.dump();
    if (text.size() > pack::max_manifest_pieces * brn::proto::max_manifest_piece_bytes)
        return fail(error, "the packs define more than a manifest can carry");
    pack::Mounted added;
    std::string reason;
    // The manifest is read back from its own value, so what is mounted here comes from the same
    // manifest that clients are given.
    if (!pack::read_manifest(manifest, added, &reason)) return fail(error, "the manifest: " + reason);

    if (with_data) {
        std::error_code ignored;
        const path fresh = pack::fresh_mount_folder(std::filesystem::temp_directory_path(ignored), "brn-packs-");
        if (!pack::attach_packs(fresh, loaded, added, assets, error)) return false;
        folder = fresh;
    }
    // Empties `loaded`, so it must follow `attach_packs`. `load_files` made one pack for each file
    // in order, which is the pairing that `keep` relies on.
    keep(std::move(loaded), files, std::move(text));
    if (packs.empty()) return true;

    // `keep` has just worked out this name, so the mount cannot come before it.
    added.manifest = manifest_name;
    content = pack::mount(std::move(added));
    mounted = true;
    eng::log_print(eng::LogLevel::info, "Packs: %zu, %.1f MB, manifest %.12s", packs.size(),
                   static_cast<double>(total_bytes()) / bytes_per_megabyte, manifest_name.c_str());
    return true;
}

void PackStore::load_unchecked(std::span<const path> files, uint32_t test_flags) {
    std::vector<pack::Pack> loaded;
    // Files that cannot be read are left out, so the paths are gathered anew to stay in step with
    // `loaded`.
    std::vector<path> read;
    std::vector<pack::ManifestEntry> rows;
    std::vector<uint32_t> sizes;
    for (const path& file : files) {
        std::optional<eng::Bytes> bytes = eng::read_file(file);
        if (!bytes) continue;
        pack::Pack& taken = loaded.emplace_back();
        if (!pack::read_pack(*bytes, taken, nullptr, false)) {
            // A failed read may have filled part of the pack. It starts again blank, named for its
            // file and with empty definitions, and is served all the same.
            taken = pack::Pack();
            taken.id = eng::path_to_utf8(file.stem());
            taken.definitions = "{}";
        }
        // Hashed before the next line moves the bytes away.
        taken.sha256 = pack::sha256_hex(*bytes);
        taken.bytes = std::move(*bytes);
        read.push_back(file);
        rows.push_back(taken);
        const auto size = static_cast<uint32_t>(taken.bytes.size());
        // Only the manifest's figure is false: `keep` takes the served size from the bytes
        // themselves.
        sizes.push_back(test_flags & pack_tests::oversized ? oversized_claim : size);
    }

    eng::json::Value manifest;
    pack::build_manifest(manifest, rows, sizes);
    for (eng::json::Value& weapon : manifest["weapons"].items) {
        if (test_flags & pack_tests::false_manifest) weapon["damage"] = false_damage;
    }
    keep(std::move(loaded), read, manifest.dump());
}

// `files[i]` must be the file of `loaded[i]`. Without packs the text may still hold an empty
// manifest, but the name is "".
void PackStore::keep(std::vector<pack::Pack> loaded, std::span<const path> files, std::string manifest) {
    packs.clear();
    for (size_t i = 0; i < loaded.size(); ++i) {
        pack::Pack& one = loaded[i];
        const auto size = static_cast<uint32_t>(one.bytes.size());
        packs.push_back({std::move(one.id), std::move(one.sha256), size, files[i], std::move(one.bytes)});
    }
    manifest_text = std::move(manifest);
    manifest_name = packs.empty() ? "" : pack::sha256_hex(eng::bytes_of(manifest_text));
}

void PackStore::unmount(qv1::data::AssetManager& assets) {
    // The exchange clears the flag whatever the comparison says, so a second call leaves the
    // registry alone.
    if (std::exchange(mounted, false) && pack::mounted() == content) pack::unmount_all();
    content = std::make_shared<pack::Mounted>();
    if (folder.empty()) return;
    // The asset manager lets go of the folder before it is deleted.
    assets.set_pack_folder({});
    pack::remove_mount_folder(std::exchange(folder, {}));
}

// The pointer leads into `packs` and holds until the next `load`; an unknown hash gives null.
const ServedPack* PackStore::find(std::string_view sha256) const {
    const auto found = std::ranges::find(packs, sha256, &ServedPack::sha256);
    return found == packs.end() ? nullptr : &*found;
}

std::vector<std::string> PackStore::pack_keys() const {
    std::vector<std::string> keys;
    for (const ServedPack& served : packs) {
        keys.push_back(served.id + ":" + served.sha256);
    }
    return keys;
}

uint64_t PackStore::total_bytes() const {
    uint64_t total = 0;
    for (const ServedPack& served : packs) {
        total += served.size;
    }
    return total;
}

}  // namespace brns
