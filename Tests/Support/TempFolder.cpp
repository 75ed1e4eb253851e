#include "Tests/Support/TempFolder.h"

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"

namespace test {

TempFolder::TempFolder() {
    std::array<std::uint8_t, 8> name{};
    eng::random_bytes(name);
    path_ = std::filesystem::temp_directory_path() / ("brannoch-" + eng::to_hex(name));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test
