// The message of the day that staff set in the game outlives the server: what is kept reads back as it was sent.
#include "Tools/TestServer/Kept/KeptMotd.h"

#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

TEST(KeptMotd, ReadsBackWhatWasKeptAndNothingFromAFileThatIsNotOne) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "motd.cfg";
    EXPECT_FALSE(read_kept_motd(file)) << "no file: the server's own greeting";

    // The texts staff may type: signs that a configuration line could take for its own, and nothing at all.
    for (const std::string text : {"Friday nights are scrim nights.", "# 1 = the best; [clan] wars at 9; ok?", ""}) {
        ASSERT_TRUE(keep_motd(file, text));
        EXPECT_EQ(read_kept_motd(file), text);
    }

    ASSERT_TRUE(eng::write_text_file(file, "[motd\n"));
    EXPECT_FALSE(read_kept_motd(file));
}

}  // namespace
}  // namespace brns
