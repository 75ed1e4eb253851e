// Finds the packs that a recording was made with among those that this PC has downloaded.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace brn {

constexpr const char* packs_unusable = "This recording's packs cannot be used";

struct RecordingPacks {
    std::vector<std::filesystem::path> files;
    eng::json::Value manifest;
    std::string refusal;  // a sentence for the player; empty when all were found and give the recording's manifest
};

// `pack_keys` are "<id>:<sha256>" as the recording has them, and so are not to be trusted.
RecordingPacks find_recording_packs(std::span<const std::string> pack_keys, const std::string& manifest_name,
                                    const std::filesystem::path& cache_folder);

}  // namespace brn
