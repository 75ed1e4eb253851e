// The search for a map's textures, lightmaps and sky. A picture that is missing is counted and never fails a load.
#include "Data/Maps/Loader/MapTextures.h"

#include <algorithm>

#include "Data/Maps/Surfaces.h"

namespace qv {
namespace {

using qv1::data::AssetLibrary;

// Turns texture, lightmap and sky names into entries of the area library and appends what the map
// needs to its lists, with indices into those lists as the result. `resolve_textures` has to run
// before objects ask for materials, because it fills `sounds_by_stem_`, from which `add_material`
// takes a sound when none is given. Lookup tables beside the lists keep a texture or lightmap that
// is asked for again from being added twice.
constexpr std::string_view variant_extensions[] = {".dds", ".jpg", ".tga", ".bmp", ".png"};

// The indices come out in rising order, which the binary search in `find_texture` depends on.
std::vector<uint32_t> archives_holding(const AssetLibrary& area, std::string_view name) {
    std::vector<uint32_t> archives;
    for (uint32_t index = 0; index < area.archive_count(); ++index) {
        if (area.archive(index).find(name)) archives.push_back(index);
    }
    return archives;
}

// The same picture under another extension in one of the archives.
MapSource::Found find_texture_variant(const AssetLibrary& area, const std::vector<uint32_t>& archives,
                                      std::string_view name) {
    const std::string normalised = qv1::data::normalize_path(name);
    const std::string base = qv1::data::without_extension(normalised);
    // A name without an extension has nothing to exchange.
    if (base == normalised) return std::nullopt;
    for (const uint32_t archive : archives) {
        // All the extensions are tried in one archive before the next, so an earlier archive
        // outweighs an earlier extension. For "wall.dds" the first try is "wall.jpg".
        for (const std::string_view extension : variant_extensions) {
            const std::string variant = base + std::string(extension);
            if (variant == normalised) continue;
            if (const auto index = area.archive(archive).find(variant)) return qv1::data::EntryRef{archive, *index};
        }
    }
    return std::nullopt;
}

}  // namespace

// Maps reuse each other's texture names, so a picture that shipped with the table wins even under another extension.
MapSource::Found MapTextures::find_texture(std::string_view name, const std::vector<uint32_t>& table_archives) {
    if (const MapSource::Found found = source_.find(name)) {
        // A hit under the exact name in an archive that also holds the table is final. A hit
        // elsewhere gives way to a variant from the table's archives, and is used if there is
        // none; neither case counts as substituted.
        if (std::ranges::binary_search(table_archives, found->archive)) return found;
        return find_texture_variant(source_.area(), table_archives, name).value_or(*found);
    }
    const MapSource::Found substitute = source_.find_ignoring_extension(name);
    ++(substitute ? map_.substituted_textures : map_.missing_textures);
    return substitute;
}

std::vector<uint32_t> MapTextures::resolve_textures(const TextureTable& table, std::string_view table_name) {
    const std::vector<uint32_t> table_archives = archives_holding(source_.area(), table_name);
    std::vector<uint32_t> materials;
    for (const TextureEntry& entry : table.entries) {
        ObjectTexture texture{qv1::data::normalize_path(entry.name)};
        const std::optional<Material> sound = entry.has_code ? material_of_code(entry.code) : std::nullopt;
        // Filed under the stem of the table's own name, before `texture` is replaced by the entry
        // found. When two entries share a stem, the later code wins.
        if (sound) sounds_by_stem_[qv1::data::leaf_stem(texture.name)] = *sound;
        if (const MapSource::Found found = find_texture(entry.name, table_archives)) {
            texture = {source_.area().entry_name(*found), *found, true};
        }
        // Added even when no picture was found, so that the result keeps one element for each
        // table entry and the indices in the geometry still fit.
        materials.push_back(add_material(texture, surface_kind_of(entry.name), Owner::level, sound));
    }
    return materials;
}

uint32_t MapTextures::add_material(const ObjectTexture& texture, SurfaceKind surface, Owner owner,
                                   std::optional<Material> sound) {
    const auto next_index = static_cast<uint32_t>(map_.materials.size());
    // The index is entered before the material exists, so the `push_back` below must follow with
    // no other material added between. For a known texture and owner the new `surface` and `sound`
    // are disregarded: the first caller settles them.
    const auto [known, is_new] = material_index_.try_emplace({texture.name, owner}, next_index);
    if (!is_new) return known->second;

    if (!sound) {
        const auto by_stem = sounds_by_stem_.find(qv1::data::leaf_stem(texture.name));
        sound = by_stem != sounds_by_stem_.end() ? by_stem->second : material_of_surface(surface);
    }
    map_.materials.push_back({.texture = texture.name,
                              .entry = texture.entry,
                              .found = texture.found,
                              .surface = surface,
                              .sound_material = *sound,
                              .object = owner == Owner::object});
    return next_index;
}

int32_t MapTextures::lightmap_of(const MeshGroup& group) {
    // Of the names that a group carries, the first is the one used.
    if (group.lightmap_names.empty()) return no_lightmap;
    const MapSource::Found found = source_.find_level_file(group.lightmap_names.front());
    if (!found) {
        // Counts groups, not files: two groups that name the same absent lightmap add two.
        ++map_.missing_lightmaps;
        return no_lightmap;
    }
    const std::string& name = source_.area().entry_name(*found);
    const auto [known, is_new] = lightmap_index_.try_emplace(name, static_cast<int32_t>(map_.lightmaps.size()));
    if (is_new) {
        // Both lists grow together, so that one index serves the name and its entry;
        // `lightmap_brightness` pairs them that way.
        map_.lightmaps.push_back(name);
        map_.lightmap_refs.push_back({*found, true});
    }
    return known->second;
}

void MapTextures::find_sky(const std::vector<std::string>& sky_names) {
    // The names match the faces by position, so a list of another length is not used at all.
    if (sky_names.size() != map_.sky.size()) return;
    for (size_t face = 0; face < sky_names.size(); ++face) {
        MapSource::Found found = source_.find_ignoring_extension("sky/" + sky_names[face]);
        if (!found) found = source_.find_ignoring_extension(sky_names[face]);
        // A face that is not found keeps the value it had.
        if (found) map_.sky[face] = source_.area().entry_name(*found);
    }
}

}  // namespace qv
