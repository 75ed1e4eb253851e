// Known folders and the shell on Linux.
#include "Engine/Platform/Desktop.h"

#include <cstdlib>

#include "Engine/Platform/Process.h"
#include "Engine/Platform/SystemServices.h"

namespace eng {
namespace {

// Finds the user's data folder from the environment and gives targets to the desktop's opener; a
// variable counts only if it holds an absolute path, and an unset, empty or relative one comes out
// as an empty path.
std::filesystem::path folder_in_variable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

}  // namespace

std::filesystem::path local_data_folder() {
    if (auto chosen = folder_in_variable("XDG_DATA_HOME"); !chosen.empty()) return chosen;
    const std::filesystem::path home = folder_in_variable("HOME");
    // An empty home stays empty, since joining onto it would give a relative folder.
    return home.empty() ? home : home / ".local" / "share";
}

bool os::shell_open(const std::string& target) {
    return start_process("xdg-open", {&target, 1}, {}).started;
}

std::filesystem::path os::own_font_folder() {
    return {};
}

std::filesystem::path os::linux_root() {
    return "/";
}

}  // namespace eng
