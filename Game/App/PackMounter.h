// Puts a server's content packs into the game and takes them out again, one set at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <span>

#include "Common/Packs/BaseIndex.h"
#include "Engine/Core/Json.h"

namespace brn {

class PackMounter {
public:
    // What depends on the content.
    struct Dependants {
        std::function<bool()> started;  // the start-up loader has finished
        std::function<void()> release;  // stop everything that reads it, threads first
        std::function<void()> rebuild;  // it has changed
    };

    // Packs are laid out below `cache_folder`.
    PackMounter(qv1::data::AssetManager& assets, std::filesystem::path cache_folder, Dependants dependants);
    // The dependants must have let go by now.
    ~PackMounter();

    // No files means no packs, and asks for an unmount.
    bool mount_packs(std::span<const std::filesystem::path> files, const eng::json::Value& manifest,
                     const std::string& manifest_name, std::string* error);

    // The unmount waits for the next update(), since it deletes the match world.
    void request_unmount() { unmount_request = true; }
    void update();

    // Raised by every mount and unmount.
    uint32_t content_generation = 0;

private:
    bool anything_mounted() const;
    void unmount_packs();
    void remove_content();

    qv1::data::AssetManager& assets_;
    std::filesystem::path cache_folder_;
    Dependants dependants_;
    pack::BaseIndex base_index;
    std::filesystem::path mount_folder;
    bool unmount_request = false;
};

}  // namespace brn
