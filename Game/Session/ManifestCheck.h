// Decides whether a server's manifest is one whose packs may be fetched. What is in the packs is checked later, when
// they are installed.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Game/Session/PackCache.h"

namespace brn {

struct CheckedManifest {
    std::string refusal;  // a sentence for the player; the rest counts only when it is empty
    eng::json::Value manifest;
    std::vector<PackEntry> packs;
};

// `announced` is the name that the server gave it; `blocked_packs` are lower-case digests.
CheckedManifest check_manifest(std::string_view text, std::string_view announced,
                               std::span<const std::string> blocked_packs);

}  // namespace brn
