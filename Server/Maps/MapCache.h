// The server's maps. Each is built once, on a thread of its own, so that the server's tick never waits for one.
// The server's thread is the one that asks; the lock keeps the tables and the start of a build whole should another.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Common/Rules/GamesConfig.h"
#include "Common/Rules/MapCaps.h"
#include "Data/Archives/AssetManager.h"

namespace brns {

struct ServerMap;

class MapCache {
public:
    // False for an empty folder and for one that is no Quorvale data folder; matches then run without maps.
    bool set_client_folder(const std::filesystem::path& folder);
    bool has_map_data() const { return has_map_data_; }

    // Forgets every map, so that the packs' maps come and go. Those in play live on in their matches.
    void set_pack_folder(const std::filesystem::path& folder);

    // Null until the map is built, and for good when it does not load. The first call starts the build.
    std::shared_ptr<const ServerMap> get(const std::string& name);

    // Lists the maps and reads what each playable one offers: the server's start calls it before the first tick, so
    // that a match's start never lists the folder. Good until the next `set_pack_folder`.
    void read_game_types();
    // What each playable map offers; read here when `read_game_types` has not been called since the last change.
    const std::vector<brn::MapCaps>& game_types();

    // The map that a starting match plays; empty when none fits. `random` must not be 0.
    std::string choose_map(brn::GameMode mode, const std::string& requested, uint64_t& random,
                           const brn::GamesConfig& games, std::span<const std::string> channel_maps);

    const qv1::data::AssetManager& assets() const { return assets_; }
    // For the pack store, which lays its packs out there; `set_pack_folder` then forgets the maps built before.
    qv1::data::AssetManager& assets() { return assets_; }

private:
    using Build = std::shared_future<std::shared_ptr<const ServerMap>>;

    // Declared before the builds, whose destructors wait for the threads that read it.
    qv1::data::AssetManager assets_;
    bool has_map_data_ = false;
    // Guards what follows; recursive, since choosing a map reads the game types.
    std::recursive_mutex mutex_;
    std::optional<std::vector<brn::MapCaps>> game_types_;
    std::map<std::string, Build> builds;
    std::vector<Build> abandoned_;  // still running; destroying one would wait for it
};

}  // namespace brns
