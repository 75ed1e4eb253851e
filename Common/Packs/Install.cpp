/*
 * Turns pack files into archives that the asset manager can read. install_packs() loads and checks
 * the packs, compares them with the server's manifest, and passes them to attach_packs(), which
 * lays them out in a folder, points the assets at it and checks the models there. Each step runs
 * only if the one before succeeded, and the first failure ends the work with its reason in
 * `error`.
 */
#include "Common/Packs/Install.h"

#include <algorithm>

#include "Common/Packs/ModelChecks.h"
#include "Common/Packs/PackRules.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

namespace brn::pack {
namespace {

using std::filesystem::path;

// Writes nothing when the pack has no files of that library.
bool write_library(const Pack& pack, Library library, const path& archive, std::string* error) {
    std::vector<qv1::data::ArchiveFile> entries;
    for (const PackFile& file : pack.files) {
        if (file.library != library) continue;
        const eng::ByteSpan bytes = file_bytes(pack.bytes, file);
        if (bytes.size() < file.size) return fail(error, pack.id + ": a file that runs past the pack's end");
        entries.push_back({file.name, {bytes.begin(), bytes.end()}});
        // Packs separate folders with '/', the archive with '\': "a/b" is stored as "a\b".
        std::ranges::replace(entries.back().name, '/', '\\');
    }
    if (entries.empty()) return true;

    // The whole archive is built in memory first, so a refused layout leaves no file behind.
    eng::Bytes image;
    const qv1::Error refusal = qv1::data::write_archive(entries, image);
    if (refusal != qv1::Error::ok)
        return fail(error, pack.id + ": its files cannot be laid out: " + qv1::error_text(refusal));
    return eng::write_file_atomic(archive, image.data(), image.size()) ||
           fail(error, pack.id + ": its files cannot be written: is the disk full?");
}

bool load_packs(std::span<const path> files, uint32_t max_picture_side, std::vector<Pack>& packs, std::string* error) {
    std::string reason;
    for (const path& file : files) {
        Pack& pack = packs.emplace_back();
        if (!load_pack_file(file, pack, &reason)) return fail(error, "One of this server's packs is broken: " + reason);
        // The second check is needed only when this game's limit on picture sides is tighter than
        // the general one for packs; it is what turns away packs with pictures too large for this
        // device.
        if (max_picture_side < max_pack_picture_side && !check_files(pack, pack.bytes, &reason, max_picture_side)) {
            return fail(error, "This server's packs are made for a desktop game: " + reason);
        }
    }
    return true;
}

}  // namespace

path fresh_mount_folder(const path& parent, std::string_view prefix) {
    std::array<uint8_t, 4> name{};
    eng::random_bytes(name);
    return parent / (std::string(prefix) + eng::to_hex(name));
}

void remove_mount_folder(const path& folder) {
    if (!folder.empty()) eng::remove_tree(folder);
}

bool lay_out_archives(const path& folder, std::span<const Pack> packs, std::string* error) {
    if (folder.empty()) return fail(error, "there is nowhere to lay the packs out");
    // Archives from an earlier layout would otherwise stay beside the new ones and be taken for
    // part of this set.
    remove_mount_folder(folder);
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) return fail(error, "the packs' folder cannot be made");

    for (size_t i = 0; i < packs.size(); ++i) {
        // The number is the pack's place in the list, the same in every library: the third pack is
        // x003.qvf wherever it has files. A library it has nothing for simply lacks that number.
        const std::string archive = eng::stringf("x%03zu.qvf", i + 1);
        for (const Library library : all_libraries) {
            if (!write_library(packs[i], library, folder / library_name(library) / archive, error)) return false;
        }
    }
    return true;
}

bool attach_packs(const path& folder, std::span<const Pack> packs, const Mounted& content,
                  qv1::data::AssetManager& assets, std::string* error) {
    if (lay_out_archives(folder, packs, error)) {
        // Must come before check_models(), which is given the assets and not the folder, and so
        // can reach the new archives only through them.
        assets.set_pack_folder(folder);
        if (check_models(assets, content, error)) return true;
    }
    // Both failures end here. The assets let go of the folder before it is deleted, so they are
    // never left pointing at archives that are gone.
    assets.set_pack_folder({});
    remove_mount_folder(folder);
    return false;
}

bool install_packs(std::span<const path> files, const eng::json::Value& manifest, qv1::data::AssetManager& assets,
                   const BaseIndex& base, const path& folder, uint32_t max_picture_side, Mounted& content,
                   std::string* error) {
    constexpr const char* rule_broken = "This server's packs break the rules: ";
    // Cleared first and filled only at the very end, so after a failure the caller holds empty
    // content, never that of an earlier server or half of this one.
    content = Mounted();
    std::vector<Pack> packs;
    std::string reason;
    if (!load_packs(files, max_picture_side, packs, error)) return false;
    if (!check_pack_set(packs, base.lookup(), &reason)) return fail(error, rule_broken + reason);

    // The manifest is built anew from the files at hand and must equal the server's, so a missing
    // or different pack is caught before anything is written to disk.
    const eng::json::Value own = build_manifest(packs);
    if (own != manifest) return fail(error, "This server's manifest does not describe its packs.");
    Mounted added;
    if (!read_manifest(own, added, &reason)) return fail(error, rule_broken + reason);
    // The checks above touch neither the folder nor the assets; from here on, attach_packs()
    // undoes its own work if it fails.
    if (!attach_packs(folder, packs, added, assets, &reason))
        return fail(error, "This server's packs cannot be used: " + reason);
    content = std::move(added);
    return true;
}

}  // namespace brn::pack
