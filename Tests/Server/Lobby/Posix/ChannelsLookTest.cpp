// channels.cfg where even looking for it fails: here, a name longer than the file system takes.
#include <gtest/gtest.h>

#include "Server/Lobby/Channels.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

TEST(Channels, AFileThatCannotBeLookedForIsTakenAsUnreadableNotMissing) {
    const test::TempFolder folder;
    const test::LogCapture log;
    Channels channels;
    channels.load(folder / std::string(300, 'n') / "channels.cfg", 512);
    EXPECT_EQ(channels.list().size(), 13u);
    EXPECT_TRUE(log.contains("has no usable channels (it cannot be read: ")) << log.text();
    EXPECT_FALSE(log.contains("does not exist yet"));
}

}  // namespace
}  // namespace brns
