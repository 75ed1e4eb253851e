// Names the maps of the area library and starts their loads.
#include "Data/Maps/MapCatalog.h"

#include "Data/Archives/Paths.h"
#include "Data/Maps/Loader/MapLoader.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using qv1::data::AssetLibrary;

// Derives short map names from the paths of geometry files, lists them, and loads a map by name or
// path. Listing and loading share one table of names, built afresh from the area library each
// time, so a listed name leads back to the path shown beside it. A load resolves the name first,
// then lets a MapLoader fill the map.
constexpr std::string_view geometry_extension = ".map";
constexpr std::string_view home_folder = "ground/";

std::string without_map_prefix(std::string name) {
    // Expects lower case, which both callers provide: "qv_m_harbor" becomes "harbor".
    constexpr std::string_view prefix = "qv_m_";
    return name.starts_with(prefix) ? name.substr(prefix.size()) : std::move(name);
}

// Each map's name and the path of its geometry file.
std::map<std::string, std::string> map_paths(const AssetLibrary& area) {
    std::map<std::string, std::string> paths;
    for (const qv1::data::ListedEntry& file : area.list("", geometry_extension)) {
        // When several files share a name, the first one listed keeps it, except that a file in
        // the home folder displaces one from elsewhere. A second file in the home folder changes
        // nothing.
        std::string& path = paths.try_emplace(map_name_of(file.name), file.name).first->second;
        if (file.name.starts_with(home_folder) && !path.starts_with(home_folder)) path = file.name;
    }
    return paths;
}

std::optional<std::string> path_of(const AssetLibrary& area, std::string_view name) {
    const std::string key = eng::lower_ascii(name);
    // A name with the geometry extension is taken as a path and returned without a look at the
    // library. Other names may be written with or without the prefix.
    if (key.ends_with(geometry_extension)) return key;
    const auto paths = map_paths(area);
    const auto found = paths.find(without_map_prefix(key));
    if (found == paths.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::string map_name_of(std::string_view path) {
    std::string name = without_map_prefix(eng::lower_ascii(path_stem(path)));
    constexpr std::string_view packs_folder = "x/";
    // The search starts behind "x/" to find the end of the pack's folder. "x/Pack1/qv_m_dock.map"
    // becomes "x-pack1-dock", which keeps maps of the same name in different packs apart, while
    // "x/dock.map" has no such folder and stays "dock".
    const size_t pack_end = path.find('/', packs_folder.size());
    if (!path.starts_with(packs_folder) || pack_end == path.npos) return name;
    return "x-" + eng::lower_ascii(path.substr(packs_folder.size(), pack_end - packs_folder.size())) + "-" + name;
}

std::vector<MapEntry> list_maps(const qv1::data::AssetManager& assets) {
    const std::shared_ptr<const AssetLibrary> area = assets.library(qv1::data::LibraryKind::area);
    if (!area) return {};
    std::vector<MapEntry> maps;
    for (const auto& [name, path] : map_paths(*area)) {
        const bool has_script = MapSource(area, path).find_companion(script_extension).has_value();
        maps.push_back({name, path, qv1::data::file_name_of(path), has_script});
    }
    return maps;
}

std::optional<Map> load_map(const qv1::data::AssetManager& assets, std::string_view name, MapParts parts,
                            std::string* error) {
    // `error` may be null, and it is written only on failure.
    const auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    const std::shared_ptr<const AssetLibrary> area = assets.library(qv1::data::LibraryKind::area);
    if (!area) return fail("the client has no area archives");
    const std::optional<std::string> path = path_of(*area, name);
    if (!path) return fail("no map called " + std::string(name));

    const MapSource source(area, *path);
    // Built in place because the loader fills it by reference. If the run fails, the partly filled
    // map is dropped and the caller gets nothing but the reason.
    std::optional<Map> map(std::in_place);
    MapLoader loader(source, parts, *map);
    if (!loader.run()) return fail(loader.error());
    return map;
}

}  // namespace qv
