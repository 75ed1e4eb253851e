/*
 * Swaps the mounted set of packs as a whole: the dependants are released, the old content is
 * removed, the new set is installed, and the dependants are rebuilt whether or not the install
 * succeeded. The swap happens inside mount_packs, while a plain unmount is only noted and waits
 * for update(). content_generation rises with each change, so that a reader can tell that the
 * content differs from what it last saw.
 */
#include "Game/App/PackMounter.h"

#include <utility>

#include "Common/Packs/Install.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Log.h"

namespace brn {
namespace {

bool refuse(const std::string& reason, std::string* error) {
    eng::log_print(eng::LogLevel::warn, "Packs: refused: %s", reason.c_str());
    return pack::fail(error, reason);
}

}  // namespace

PackMounter::PackMounter(qv1::data::AssetManager& assets, std::filesystem::path cache_folder, Dependants dependants)
    : assets_(assets), cache_folder_(std::move(cache_folder)), dependants_(std::move(dependants)) {}

PackMounter::~PackMounter() {
    remove_content();
}

bool PackMounter::mount_packs(std::span<const std::filesystem::path> files, const eng::json::Value& manifest,
                              const std::string& manifest_name, std::string* error) {
    if (files.empty()) {
        if (anything_mounted()) request_unmount();
        return true;
    }
    if (!dependants_.started()) return refuse("The game is still starting: join again in a moment.", error);

    unmount_packs();
    // Needed even after unmount_packs(), which returns early when nothing is mounted and otherwise
    // ends with a rebuild that lets the dependants at the content again.
    dependants_.release();
    unmount_request = false;  // a dependant may have asked, for the packs that are gone by now
    // Built once, and after the unmount above, so that no pack folder is set while the assets are
    // indexed.
    if (!base_index.built()) base_index.build(assets_);

    const std::filesystem::path folder = pack::fresh_mount_folder(cache_folder_ / "mounted");
    pack::Mounted content;
    std::string reason;
    const bool installed = pack::install_packs(files, manifest, assets_, base_index, folder,
                                               pack::max_pack_picture_side, content, &reason);
    if (installed) {
        eng::log_print(eng::LogLevel::info,
                       "Packs: mounted %zu (%zu weapons, %zu characters, %zu parts, %zu maps), manifest %.12s",
                       files.size(), content.weapons.size(), content.characters.size(), content.parts.size(),
                       content.maps.size(), manifest_name.c_str());
        content.manifest = manifest_name;
        pack::mount(std::move(content));
        mount_folder = folder;
        ++content_generation;
    }
    dependants_.rebuild();
    return installed || refuse(reason, error);
}

void PackMounter::update() {
    if (unmount_request) unmount_packs();
}

bool PackMounter::anything_mounted() const {
    return !mount_folder.empty() || !pack::nothing_mounted();
}

void PackMounter::unmount_packs() {
    unmount_request = false;
    if (!anything_mounted()) return;
    eng::log_print(eng::LogLevel::info, "Packs: unmounted");
    dependants_.release();
    remove_content();
    ++content_generation;
    dependants_.rebuild();
}

void PackMounter::remove_content() {
    pack::unmount_all();
    assets_.set_pack_folder({});
    // The exchange empties mount_folder, so that anything_mounted() no longer counts it.
    pack::remove_mount_folder(std::exchange(mount_folder, {}));
}

}  // namespace brn
