// A write that the system cuts short, as a full disk does, replaces nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "Engine/Core/Files.h"
#include "Tests/Support/TempFolder.h"

namespace eng {
namespace {

// Files may grow no larger than `bytes` while it lives; a write past that fails instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(Files, AWriteCutShortLeavesTheOldFileAndNoTemporary) {
    const test::TempFolder folder;
    ASSERT_TRUE(write_text_file(folder / "kept", "old"));
    {
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(write_text_file(folder / "kept", std::string(10000, 'n')));
        EXPECT_EQ(write_whole_text_file(folder / "kept", std::string(10000, 'n')), WriteOutcome::not_written);
    }
    EXPECT_EQ(read_text_file(folder / "kept"), "old");
    EXPECT_FALSE(std::filesystem::exists(folder / "kept.tmp"));
}

}  // namespace
}  // namespace eng
