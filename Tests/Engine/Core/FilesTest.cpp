/*
 * Checks whole-file writes and reads, tree removal, the log's line format and the precise sleep,
 * using real files and the real clock. The write tests rest on one fact: a write first fills
 * `<name>.tmp` beside its target and then renames it over the target. A folder put at either name
 * therefore makes one chosen step fail, and the tests look at what is left afterwards. In the
 * removal test, two threads share the folder and an atomic flag.
 */
#include "Engine/Core/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace eng {
namespace {

TEST(Files, AtomicWriteMakesFoldersAndReplaces) {
    const test::TempFolder folder;
    const std::filesystem::path path = folder / path_from_utf8("new/\xED\x95\x9C.cfg");
    EXPECT_FALSE(read_file(path));
    // Each text is shorter than the one before, so bytes left from an older write would show. The
    // \r\n must come back untranslated, and the empty file must read as an empty text, not as a
    // failed read.
    for (const std::string_view text : {"first\r\n", "2", ""}) {
        ASSERT_TRUE(write_text_file(path, text));
        EXPECT_EQ(read_text_file(path), text);
    }
    EXPECT_EQ(path_to_utf8(path.filename()), "\xED\x95\x9C.cfg");
    EXPECT_FALSE(read_file(folder.path()));
}

TEST(Files, FailedWriteLeavesTheOldFileAndNoTemporary) {
    const test::TempFolder folder;
    ASSERT_TRUE(write_text_file(folder / "kept", "old"));
    std::filesystem::create_directory(folder / "kept.tmp");
    EXPECT_FALSE(write_text_file(folder / "kept", "new"));
    EXPECT_EQ(read_text_file(folder / "kept"), "old");

    // Here the temporary can be written, but a folder with a file in it stands at the target, so
    // the rename fails and the write has to clear its own temporary away.
    ASSERT_TRUE(write_text_file(folder / "taken/inside", "old"));
    EXPECT_FALSE(write_text_file(folder / "taken", "new"));
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.tmp"));
}

// A write that fails before its rename says so: the old file is there as it was, and a caller may count on that.
TEST(Files, AWholeWriteSaysWhetherTheOldFileIsAsItWas) {
    const struct {
        const char* write;
        const char* in_the_way;  // a folder with something in it, where the write needs a file
        WriteOutcome outcome;
        const char* left;
    } rows[] = {
        {"that succeeds", nullptr, WriteOutcome::written, "new"},
        {"whose temporary file cannot be made", "kept.tmp/inside", WriteOutcome::not_written, "old"},
        {"whose rename fails", nullptr, WriteOutcome::not_written, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.write);
        const test::TempFolder folder;
        if (row.left) {
            ASSERT_TRUE(write_text_file(folder / "kept", "old"));
        } else {
            std::filesystem::create_directories(folder / "kept" / "inside");
        }
        if (row.in_the_way) std::filesystem::create_directories(folder / row.in_the_way);
        EXPECT_EQ(write_whole_text_file(folder / "kept", "new"), row.outcome);
        if (row.left) {
            EXPECT_EQ(read_text_file(folder / "kept"), row.left);
        } else {
            EXPECT_TRUE(std::filesystem::exists(folder / "kept" / "inside"));
        }
        // Asks for a regular file because in the second row kept.tmp is the folder that the test
        // itself made, which stays.
        EXPECT_FALSE(std::filesystem::is_regular_file(folder / "kept.tmp"));
    }
}

TEST(Files, RemoveTreeTakesAFolderWithAllInsideAndAFileAndCountsWhatIsMissingAsGone) {
    const test::TempFolder folder;
    ASSERT_TRUE(write_text_file(folder / "tree/a/b/deep.cfg", "x"));
    ASSERT_TRUE(write_text_file(folder / "tree/top.cfg", "x"));
    std::filesystem::create_directories(folder / "tree/empty");
    ASSERT_TRUE(write_text_file(folder / "alone.cfg", "x"));
    EXPECT_TRUE(remove_tree(folder / "tree"));
    EXPECT_TRUE(remove_tree(folder / "alone.cfg"));
    EXPECT_TRUE(remove_tree(folder / "never there"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// What a writer on another thread does to a folder: each file is written beside itself and moved over, so entries
// come and go between the listing and the removal. Every removal must come back, whatever it found.
TEST(Files, RemoveTreeReturnsWhileAnotherThreadWritesInTheFolder) {
    const test::TempFolder folder;
    const std::filesystem::path busy = folder / "busy";
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int round = 0; round < 300; ++round)
            write_text_file(busy / (std::to_string(round % 20) + ".info"), "x");
        done = true;
    });
    // The result is ignored here, as a file may appear while the folder is being emptied; only
    // after the join must a removal succeed.
    while (!done)
        remove_tree(busy);
    writer.join();
    EXPECT_TRUE(remove_tree(busy));
    EXPECT_FALSE(std::filesystem::exists(busy));
}

TEST(Log, LinesCanBeReadWhileOpenAndLongOnesAreCut) {
    const test::LogCapture log;
    // The message comes to 2,048 characters with the bar. The log keeps 2,047 of them, so the bar
    // is what gets cut, and the line still ends in a newline.
    log_print(LogLevel::warn, "%s|", std::string(2047, 'x').c_str());
    log_print(static_cast<LogLevel>(7), "two\nlines");
    std::string text = log.text();
    std::erase(text, '\r');
    const std::size_t second = text.find('\n') + 1;
    EXPECT_EQ(text.substr(8, second - 8), " [warn ] " + std::string(2047, 'x') + "\n");
    EXPECT_EQ(text.substr(second + 8), " [?] two\nlines\n");
}

TEST(Clock, SleepNeverEndsEarly) {
    for (const double seconds : {-1.0, 0.0001, 0.003}) {
        const double start = now_seconds();
        sleep_precise(seconds);
        EXPECT_GE(now_seconds(), start + seconds);
    }
}

}  // namespace
}  // namespace eng
