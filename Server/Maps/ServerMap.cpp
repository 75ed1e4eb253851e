/*
 * Loads a map's data and turns it into the collision worlds, navigation grid and spawn lists that
 * matches read. build_server_map does the loading and logging around make_server_map, and runs on
 * the thread that MapCache starts for it.
 */
#include "Server/Maps/ServerMap.h"

#include "Data/Maps/MapCatalog.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"

namespace brns {
namespace {

std::vector<uint32_t> indices_without_glass(const qv::Map& map) {
    std::vector<uint32_t> indices;
    for (size_t index = 0; index < map.collision_indices.size(); ++index) {
        // Three indices in a row make a triangle, and surfaces are listed one per triangle:
        // indices 6, 7 and 8 belong to triangle 2. All three share one answer, so triangles are
        // kept or dropped whole. A triangle with no surface listed is kept as not glass.
        const size_t triangle = index / 3;
        const bool glass = triangle < map.collision_surfaces.size() &&
                           qv::SurfaceKind{map.collision_surfaces[triangle]} == qv::SurfaceKind::glass;
        if (!glass) indices.push_back(map.collision_indices[index]);
    }
    return indices;
}

}  // namespace

ServerMap make_server_map(std::string name, const qv::Map& map) {
    ServerMap made{
        .name = std::move(name),
        .spawns = map.spawns,
        .caps = brn::map_caps(map),
        .missions = map.mission_objects,
        .evacuations = map.evacuations,
        .watermark_zones = map.watermark_zones,
        .npc_spawns = map.npc_spawns,
        .ammobox_spawns = map.ammobox_spawns,
        .zombie_spawns = map.zombie_spawns,
        .human_spawns = map.human_spawns,
    };
    // The solid world comes first, since the bounds are taken from it and the navigation grid is
    // built on it. Glass is part of it and so counts for walking too.
    made.solid.build(map.collision_vertices, map.collision_indices, map.collision_surfaces);
    made.opaque.build(map.collision_vertices, indices_without_glass(map));
    made.bounds = made.solid.bounds();
    made.nav.build(made.solid, brn::MoveParams{}, made.bounds);
    return made;
}

std::shared_ptr<const ServerMap> build_server_map(const qv1::data::AssetManager& assets, const std::string& name) {
    const double start = eng::now_seconds();
    std::string error;
    const std::optional<qv::Map> loaded = qv::load_map(assets, name, qv::MapParts::server, &error);
    if (!loaded) {
        eng::log_print(eng::LogLevel::warn, "Server map %s: %s", name.c_str(), error.c_str());
        return nullptr;
    }

    auto map = std::make_shared<const ServerMap>(make_server_map(name, *loaded));
    const NavStats& nav = map->nav.stats();
    const size_t triangles = map->solid.triangles().size();
    // The triangles seen through are the solid ones less the opaque ones. The first time is all
    // but the navigation: 900 ms in total with 600 for navigation prints as 300 + 600.
    eng::log_print(eng::LogLevel::info,
                   "Server map %s: %zu triangles (%zu seen through), %zu spawns, nav %zu cells of %.0f cm (%zu in the "
                   "largest region) in %.0f + %.0f ms",
                   name.c_str(), triangles, triangles - map->opaque.triangles().size(), map->spawns.size(),
                   size_t{nav.nodes}, double{nav.cell_size}, size_t{nav.largest_region},
                   (eng::now_seconds() - start) * 1000 - nav.build_ms, nav.build_ms);
    return map;
}

}  // namespace brns
