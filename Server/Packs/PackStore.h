// The content packs that a server offers: loaded and checked when it starts, and read-only while it runs.
#pragma once

#include "Common/Packs/Pack.h"
#include "Common/Rules/PackRegistry.h"

namespace qv1::data {
class AssetManager;
}

namespace brns {

// Switches that make a server misbehave, to try a client's defences. None is set in normal use.
namespace pack_tests {
constexpr uint32_t unchecked = 0x01;  // serves whatever lies in the folder
constexpr uint32_t too_many_pieces = 0x02;
constexpr uint32_t damaged_manifest = 0x04;
constexpr uint32_t damaged_chunks = 0x08;
constexpr uint32_t stall = 0x10;
constexpr uint32_t oversized = 0x20;       // the manifest claims 60 MiB for every pack
constexpr uint32_t false_manifest = 0x40;  // the manifest gives weapons another damage than their packs do
}  // namespace pack_tests

struct ServedPack {
    std::string id;
    std::string sha256;  // the name by which clients ask for it
    uint32_t size = 0;
    std::filesystem::path path;
    eng::Bytes bytes;
};

class PackStore {
public:
    PackStore() = default;
    PackStore(const PackStore&) = delete;
    PackStore& operator=(const PackStore&) = delete;
    ~PackStore();

    // Takes the ".brnpack" files of the folder, which may be missing, and mounts what they add. When `assets` (the map
    // cache's) has a client folder, the packs are also laid out for it and their models checked.
    bool load(const std::filesystem::path& packs_dir, qv1::data::AssetManager& assets, std::string* error = nullptr,
              uint32_t test_flags = 0);
    // Empties the registry only while it still holds this store's content: a client in this process may have mounted
    // another server's packs since.
    void unmount(qv1::data::AssetManager& assets);

    const ServedPack* find(std::string_view sha256) const;
    // "<id>:<sha256>" of each.
    std::vector<std::string> pack_keys() const;
    uint64_t total_bytes() const;

    std::vector<ServedPack> packs;
    std::string manifest_text;
    std::string manifest_name;  // empty without packs
    // What these packs add. The server's threads hold it, since a client in this process may mount another's.
    brn::pack::Snapshot content = std::make_shared<brn::pack::Mounted>();

private:
    bool load_checked(std::span<const std::filesystem::path> files, qv1::data::AssetManager& assets,
                      std::string* error);
    void load_unchecked(std::span<const std::filesystem::path> files, uint32_t test_flags);
    void keep(std::vector<brn::pack::Pack> loaded, std::span<const std::filesystem::path> files, std::string manifest);

    std::filesystem::path folder;  // where the packs are laid out
    bool mounted = false;
};

}  // namespace brns
