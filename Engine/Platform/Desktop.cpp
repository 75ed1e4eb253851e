// The desktop services' checks and paths that are alike on every system.
#include "Engine/Platform/Desktop.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/SystemServices.h"

namespace eng {
namespace {

// Where Debian's packages put the free faces that stand in for Windows' own.
constexpr const char* free_font_folders[] = {
    "usr/share/fonts/truetype/open-sans",
    "usr/share/fonts/truetype/dejavu",
    "usr/share/wine/fonts",
};

}  // namespace

std::filesystem::path program_data_folder() {
    const std::filesystem::path local = local_data_folder();
    return local.empty() ? local : local / "Brannoch";
}

std::vector<std::filesystem::path> font_folders() {
    std::vector<std::filesystem::path> folders;
    if (const auto own = os::own_font_folder(); !own.empty()) folders.push_back(own);
    if (const auto root = os::linux_root(); !root.empty()) {
        for (const char* folder : free_font_folders) {
            folders.push_back(root / folder);
        }
    }
    return folders;
}

bool open_folder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(folder, error);
    return std::filesystem::is_directory(full, error) && os::shell_open(path_to_utf8(full));
}

bool open_link(const std::string& url) {
    const std::string lower = lower_ascii(url);
    return (lower.starts_with("https://") || lower.starts_with("http://")) && os::shell_open(url);
}

}  // namespace eng
