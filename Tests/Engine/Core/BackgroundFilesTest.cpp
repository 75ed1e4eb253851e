/*
 * Queues many writes and checks that the last text for a path wins, that finish() waits for the
 * writes before it, and that the destructor completes one still pending.
 */
#include "Engine/Core/BackgroundFiles.h"

#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Tests/Support/TempFolder.h"

namespace eng {
namespace {

TEST(BackgroundFiles, WritesEachFileWithItsLastTextBeforeFinishReturnsOrItIsGone) {
    const test::TempFolder folder;
    {
        BackgroundFiles files;
        for (int round = 0; round < 50; ++round) {
            files.write(folder / "often.info", "round " + std::to_string(round));
            // Other paths in between, so that writes to different files are mixed.
            files.write(folder / ("once" + std::to_string(round)), "once");
        }
        files.finish();
        EXPECT_EQ(read_text_file(folder / "often.info"), "round 49");
        EXPECT_EQ(read_text_file(folder / "once49"), "once");

        files.write(folder / "last", "written on the way out");
    }
    EXPECT_EQ(read_text_file(folder / "last"), "written on the way out");
}

}  // namespace
}  // namespace eng
