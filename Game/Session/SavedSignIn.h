// The file that keeps the player signed in between runs. It holds the token only as the system protects it.
#pragma once

#include <filesystem>
#include <string>

namespace brn {

// An empty token deletes the file. When the token cannot be protected, the file stays as it was.
bool save_token(const std::filesystem::path& path, const std::string& token);

// Empty when there is nothing that this user can read.
std::string read_saved_token(const std::filesystem::path& path);

}  // namespace brn
