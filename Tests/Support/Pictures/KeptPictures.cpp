/*
 * Writes a test's picture as a PNG named after the running test, and does nothing without a folder
 * or outside a test.
 */
#include "Tests/Support/Pictures/KeptPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Data/Images/Png.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

namespace test {

void keep_picture(const eng::Image& picture) {
    const char* folder = std::getenv("BRANNOCH_TEST_PICTURES");
    const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info();
    if (!folder || !*folder || !running) return;

    static std::string last_test;
    static int count = 0;
    std::string name = std::string(running->test_suite_name()) + "." + running->name();
    // Statics carry the count between calls: the same test again gives 2, 3 and so on, and another
    // test starts at 1. The comparison uses the name before its slashes are replaced.
    count = name == last_test ? count + 1 : 1;
    last_test = name;
    for (char& c : name) {
        if (c == '/') c = '_';  // a parameter's part of the name
    }
    const std::vector<uint8_t> file = eng::encode_png(picture);
    const std::filesystem::path path = eng::path_from_utf8(folder) / eng::stringf("%s-%d.png", name.c_str(), count);
    EXPECT_TRUE(eng::write_file_atomic(path, file.data(), file.size())) << eng::path_to_utf8(path);
}

}  // namespace test
