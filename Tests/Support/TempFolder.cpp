#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"

namespace test {

TempFolder::TempFolder() {
    std::array<std::uint8_t, 8> name{};
    eng::random_bytes(name);
    path_ = std::filesystem::temp_directory_path() / ("brannoch-" + eng::to_hex(name));
    std::filesystem::create_directories(path_);
}

// A folder that cannot go still has a writer in it, or a file held open: whatever the test set going has outlived it.
TempFolder::~TempFolder() {
    EXPECT_TRUE(eng::remove_tree(path_)) << eng::path_to_utf8(path_) << " is still in use, and is left behind";
}

}  // namespace test
