// The folder in which downloaded packs are kept for later joins, each under its SHA-256.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "Engine/Core/Bytes.h"

namespace brn {

// A pack as a server's manifest lists it.
struct PackEntry {
    std::string id;
    std::string sha256;  // 64 lower-case hexadecimal digits, and so safe as a file's name
    uint32_t size = 0;
    bool present = false;  // in the cache, and verified
};

struct PackCache {
    enum class Stored { done, not_written, not_moved };

    std::filesystem::path content_folder;
    uint64_t cache_limit = 512 << 20;  // bytes

    std::filesystem::path path_of(const PackEntry& pack) const;

    // Reads the whole file. One of the right size with other contents is deleted.
    bool verify(const PackEntry& pack) const;
    Stored store(const PackEntry& pack, eng::ByteSpan bytes) const;
    void mark_used(const PackEntry& pack) const;

    // Deletes half-written files, then the packs that were used longest ago until the rest is within the limit.
    void prune_pack_cache(std::span<const PackEntry> in_use) const;
};

}  // namespace brn
