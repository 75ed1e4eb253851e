// A second copy of the program, started from the same folder while the first still runs, leaves the first one's log
// whole and writes a log of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Tests/Support/TempFolder.h"

namespace eng {
namespace {

pid_t start_another_copy(const std::string& path, const std::string& expected, double wait_seconds) {
    const pid_t child = fork();
    if (child == 0) {
        const std::string written = log_open(path, false, false, wait_seconds);
        log_print(LogLevel::info, "the second copy starts");
        log_close();
        _exit(written == expected ? 0 : 1);
    }
    return child;
}

int exit_code(pid_t child) {
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens the log at `path` in a process of its own, as another copy of the program would, and logs one line there.
// Its exit code is 0 when the log went to `expected`.
int open_in_another_copy(const std::string& path, const std::string& expected, double wait_seconds = 0) {
    return exit_code(start_another_copy(path, expected, wait_seconds));
}

TEST(LogOpening, ASecondCopyWritesBesideTheLogOfARunningOneAndTheNextStartEmptiesIt) {
    const test::TempFolder folder;
    const std::string log = path_to_utf8(folder / "game.log");
    const std::string second = path_to_utf8(folder / "game-2.log");
    ASSERT_TRUE(write_text_file(folder / "game.log", "a line of an earlier run\n"));

    ASSERT_EQ(log_open(log, false), log);
    EXPECT_EQ(read_text_file(folder / "game.log"), "");
    log_print(LogLevel::info, "the first copy plays");

    EXPECT_EQ(open_in_another_copy(log, second), 0);
    const std::string first_text = read_text_file(folder / "game.log").value_or("");
    EXPECT_NE(first_text.find("the first copy plays"), std::string::npos);
    EXPECT_EQ(first_text.find("second copy"), std::string::npos);
    EXPECT_NE(read_text_file(folder / "game-2.log").value_or("").find("the second copy starts"), std::string::npos);

    // The first copy goes on logging into its own file, and what it wrote is still there.
    log_print(LogLevel::info, "the first copy still plays");
    EXPECT_NE(read_text_file(folder / "game.log").value_or("").find("the first copy plays"), std::string::npos);

    // Once it has ended, the next start has game.log again.
    log_close();
    EXPECT_EQ(open_in_another_copy(log, log), 0);
    const std::string next_text = read_text_file(folder / "game.log").value_or("");
    EXPECT_EQ(next_text.find("the first copy"), std::string::npos);
    EXPECT_NE(next_text.find("the second copy starts"), std::string::npos);
}

// As after a restart: the copy that is ending lets go of the log a moment after the new one starts.
TEST(LogOpening, ACopyThatWaitsTakesTheLogOnceTheEndingOneLetsGoOrElseWritesBesideIt) {
    const test::TempFolder folder;
    const std::string log = path_to_utf8(folder / "game.log");
    ASSERT_EQ(log_open(log, false), log);
    log_print(LogLevel::info, "the ending copy's last line");

    const pid_t waiting = start_another_copy(log, log, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    log_close();
    EXPECT_EQ(exit_code(waiting), 0);
    const std::string text = read_text_file(folder / "game.log").value_or("");
    EXPECT_EQ(text.find("the ending copy"), std::string::npos);
    EXPECT_NE(text.find("the second copy starts"), std::string::npos);

    // One that is not let go within the wait writes beside it.
    ASSERT_EQ(log_open(log, false), log);
    EXPECT_EQ(open_in_another_copy(log, path_to_utf8(folder / "game-2.log"), 0.2), 0);
    log_close();
}

TEST(LogOpening, AFileThatCannotBeOpenedGivesNoLog) {
    const test::TempFolder folder;
    EXPECT_EQ(log_open(path_to_utf8(folder / "missing" / "game.log"), false), "");
    EXPECT_EQ(log_open("", false), "");
    log_close();
}

}  // namespace
}  // namespace eng
