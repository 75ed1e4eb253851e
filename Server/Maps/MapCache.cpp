/*
 * Builds each map in the background on first request and hands out the shared result, and keeps
 * the list of game modes the maps offer, from which a match's map is chosen. Callers poll get
 * until it stops returning null, while game_types reads the maps on the spot if its list is empty
 * of a value. A new pack folder drops both tables.
 */
#include "Server/Maps/MapCache.h"

#include "Data/Maps/MapCatalog.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Server/Maps/MapChoice.h"
#include "Server/Maps/ServerMap.h"

namespace brns {
namespace {

// A wait of zero only asks and never blocks the tick.
bool is_finished(const std::shared_future<std::shared_ptr<const ServerMap>>& build) {
    return build.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

bool MapCache::set_client_folder(const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    const std::string name = eng::path_to_utf8(folder);
    if (!assets_.set_client_folder(folder)) {
        eng::log_print(eng::LogLevel::warn,
                       "Server: %s is not a Quorvale data folder: no bots, everyone sent to everyone", name.c_str());
        return false;
    }
    eng::log_print(eng::LogLevel::info, "Server: maps from %s", name.c_str());
    has_map_data_ = true;
    game_types_.reset();
    return true;
}

void MapCache::set_pack_folder(const std::filesystem::path& folder) {
    if (!has_map_data_) return;
    const std::lock_guard lock(mutex_);
    // Destroying the last handle to a std::async task waits for it to end, so running builds are
    // set aside. Those that have finished are let go, here or at a later call.
    for (auto& [name, build] : builds) {
        abandoned_.push_back(std::move(build));
    }
    std::erase_if(abandoned_, is_finished);
    builds.clear();
    game_types_.reset();
    assets_.set_pack_folder(folder);
}

std::shared_ptr<const ServerMap> MapCache::get(const std::string& name) {
    if (!has_map_data_) return nullptr;
    const std::lock_guard lock(mutex_);
    // A new name gets an empty future, which valid() tells from a started one. A build that gave
    // null stays in the table, so a map that failed is not tried again until the pack folder is
    // set.
    Build& build = builds[name];
    if (!build.valid()) build = std::async(std::launch::async, build_server_map, std::cref(assets_), name);
    return is_finished(build) ? build.get() : nullptr;
}

const std::vector<brn::MapCaps>& MapCache::game_types() {
    const std::lock_guard lock(mutex_);
    if (!game_types_) read_game_types();
    return *game_types_;
}

void MapCache::read_game_types() {
    const std::lock_guard lock(mutex_);
    // Filled before the check below, so without map data the list exists but is empty, and
    // choose_map then goes by names alone.
    game_types_.emplace();
    if (!has_map_data_) return;

    for (const qv::MapEntry& entry : qv::list_maps(assets_)) {
        if (!entry.has_script) continue;
        const std::optional<qv::Map> map = qv::load_map(assets_, entry.name, qv::MapParts::script);
        if (map) game_types_->push_back(brn::map_caps(*map));
    }
    eng::log_print(eng::LogLevel::info, "Server: %zu maps' game types read", game_types_->size());
}

std::string MapCache::choose_map(brn::GameMode mode, const std::string& requested, uint64_t& random,
                                 const brn::GamesConfig& games, std::span<const std::string> channel_maps) {
    const std::lock_guard lock(mutex_);
    return choose_among(game_types(), {mode, requested, games, channel_maps}, random);
}

}  // namespace brns
