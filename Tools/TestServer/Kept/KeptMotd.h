// The message of the day that the server's staff set from the game, kept in the server's folder so that the next start
// greets the players with it too:
//   motd.cfg: "motd = <the text>"
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace brns {

// None when the file is not there or does not read: the server then starts with its own greeting.
std::optional<std::string> read_kept_motd(const std::filesystem::path& file);

// Whole or not at all; false when the file could not take it.
bool keep_motd(const std::filesystem::path& file, const std::string& text);

}  // namespace brns
