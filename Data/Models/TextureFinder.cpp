// Model files name a texture without folder or extension, so both are found by trying.
#include "Data/Models/TextureFinder.h"

#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

// In order of preference: the first extension that exists in a folder wins.
constexpr const char* picture_extensions[] = {".dds", ".tga", ".jpg", ".png", ".bmp"};

}  // namespace

TextureFinder::TextureFinder(const qv1::data::AssetManager& assets, qv1::data::LibraryKind kind, std::string folder)
    : assets(assets), kind(kind), folder(std::move(folder)) {}

std::uint32_t TextureFinder::material_index(std::string_view texture, std::string_view piece_folder, Model& model) {
    // The separator keeps folder "a" with texture "bc" apart from folder "ab" with texture "c".
    const std::string key = eng::lower_ascii(piece_folder) + "|" + eng::lower_ascii(texture);
    // The size before the push is the index the new material will get: with three materials
    // present, a new key maps to 3. The remembered indices hold for one model only, so each call
    // must pass the same one.
    const auto [known, is_new] = cache.try_emplace(key, static_cast<std::uint32_t>(model.materials.size()));
    if (is_new) model.materials.push_back(find_material(std::string(texture), std::string(piece_folder)));
    return known->second;
}

Model::Material TextureFinder::find_material(const std::string& texture, const std::string& piece_folder) const {
    std::vector<std::string> candidates;
    if (!piece_folder.empty()) candidates.push_back(piece_folder + "/" + texture);
    if (!folder.empty()) candidates.push_back(folder + texture);
    candidates.push_back(texture);

    for (const std::string& candidate : candidates) {
        // A folder is tried with every extension before the next folder, so a .bmp beside the
        // piece beats a .dds in `folder`.
        for (const char* extension : picture_extensions) {
            if (const auto entry = assets.find(kind, candidate + extension)) {
                return {assets.entry_name(kind, *entry), *entry, true, kind};
            }
        }
    }
    // Still takes up a place in the list, so the index stays valid and the cache spares a second
    // search.
    return {{}, {}, false, kind};
}

}  // namespace qv
