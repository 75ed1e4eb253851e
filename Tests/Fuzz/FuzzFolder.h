// A folder of the fuzz program's own under the system's temporary one, for the files that a target writes and reads;
// made when first asked for, and removed when the program ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace fuzz {

// Never destroyed, so that the removal at exit still finds its name.
inline const std::filesystem::path& own_folder(const char* name) {
    static const std::filesystem::path* const folder = [name] {
        std::error_code ignored;
        const auto* made = new std::filesystem::path(
            std::filesystem::temp_directory_path(ignored) /
            ("brannoch-fuzz-" + std::string(name) + "-" + std::to_string(std::random_device{}())));
        std::filesystem::create_directories(*made, ignored);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(own_folder(nullptr), error);
        });
        return made;
    }();
    return *folder;
}

}  // namespace fuzz
