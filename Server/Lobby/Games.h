// What this server plays, as games.cfg beside channels.cfg keeps it:
//
//   modes_off = HOR,HR2
//   maps_off = missile,harbor
#pragma once

#include <filesystem>
#include <string>

#include "Common/Rules/GamesConfig.h"

namespace brns {

// Beside channels.cfg; empty when the channels are not kept in a file.
std::filesystem::path games_path(const std::filesystem::path& channels_file);

// Everything is played when the file is missing or unreadable. A file that is there but cannot be read or parsed
// sets `unreadable`: it may hold what the Game Masters chose, so the next save keeps it aside first.
brn::GamesConfig load_games(const std::filesystem::path& path, bool* unreadable = nullptr);
// True when written, or when there is no path. With `unreadable` set the file there is first renamed with ".bad"
// added (and the flag cleared); a rename that fails writes nothing and counts as a failed write.
bool save_games(const std::filesystem::path& path, const brn::GamesConfig& games, bool* unreadable = nullptr);
// For a caller that hands the file to a writer: its text, and before it the rename that save_games makes (false when
// that failed, and then nothing is to be written).
std::string games_text(const brn::GamesConfig& games);
bool ready_to_write_games(const std::filesystem::path& path, bool* unreadable);

// Full names of the switched-off game types, for the staff log.
std::string games_summary(const brn::GamesConfig& games);

}  // namespace brns
