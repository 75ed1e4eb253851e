// Where the game finds Quorvale's data, its own pictures and the OpenGL ES libraries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace brn {

struct Settings;

// The client folder at, or just below, a candidate.
std::optional<std::filesystem::path> data_folder_in(const std::filesystem::path& folder);

// The settings' folder, else one near the program. Empty when there is none.
std::filesystem::path find_data_folder(const Settings& settings, const std::filesystem::path& program_folder);

// Why a folder that was named as the data folder is none, as the end of a sentence: "it does not exist" and the like.
std::string why_no_data_folder(const std::filesystem::path& folder);

// Asks until the player picks a client folder. Empty when he gives up. `refused` is a sentence telling why the folder
// that was named is none, or empty; only a system with no folder picker says it, since there the player must start
// again to mend it.
std::filesystem::path ask_data_folder(const std::string& refused = {});

std::filesystem::path find_content_folder(const std::filesystem::path& program_folder);

// Where downloaded packs are kept.
std::filesystem::path content_cache_folder(bool test_run);

// Earlier builds kept the program's own folder of the user's data one level deeper. Moves it once, when the new place
// is still free.
void move_old_program_data();

// Makes ANGLE's libraries loadable, unpacking them from the program if need be. False when there are none.
bool prepare_angle();

}  // namespace brn
