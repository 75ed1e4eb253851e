// A content pack to try the game's packs with: a gun, a character, a part for him and a map, made like the sample data
// and checked by the same rules that a server applies.
#pragma once

#include <filesystem>
#include <string>

namespace sample {

// Writes the pack to `file`. False, with the reason, when it could not be made or breaks a rule.
bool write_sample_pack(const std::filesystem::path& file, std::string& error);

}  // namespace sample
