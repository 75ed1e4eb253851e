// Starting a process, the shell, and protected storage.
#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Engine/Platform/Desktop.h"
#include "Engine/Platform/Process.h"
#include "Engine/Platform/ProtectedStorage.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"

namespace eng {
namespace {

// Calls the real system to start a process, to open things through the shell, and to seal and
// unseal a secret. The helper program echo_arguments writes what it was given into a file in its
// working folder, and the test waits for that file and compares it. The other tests judge by
// returned values alone.
TEST(Process, ArgumentsArriveAsTheyWereGiven) {
    const test::TempFolder folder;
    std::filesystem::path echo = program_folder() / "echo_arguments";
    echo += program_file().extension();
    // Each of these is easily broken by quoting: a backslash before the closing quote, an empty
    // argument, quotes and a dollar sign, spaces, and bytes outside ASCII.
    const std::string arguments[] = {"--data", "C:\\My Games\\", "", "say \"\\\" $HOME;", "-a b", "\xED\x95\x9C"};
    const std::filesystem::path working = folder / "echo";
    std::filesystem::create_directories(working);
    ASSERT_TRUE(start_process(echo, arguments, working).started);

    std::optional<std::string> echoed;
    ASSERT_TRUE(test::wait_until([&] { return (echoed = read_text_file(working / "arguments.txt")).has_value(); }));
    EXPECT_EQ(*echoed, "[--data][C:\\My Games\\][][say \"\\\" $HOME;][-a b][\xED\x95\x9C]");
    // The echo lives on by itself for a moment after writing, and on Windows its working folder stays in use until
    // it has ended.
    EXPECT_TRUE(test::wait_until([&] { return remove_tree(working); }));

    const ProcessStart missing = start_process(folder / "missing", {}, folder.path());
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.error, 0u);
}

TEST(Desktop, TheShellIsNeverHandedAProgram) {
    EXPECT_FALSE(open_link(path_to_utf8(program_file())));
    EXPECT_FALSE(open_link("file:///bin/sh"));
    // The path exists but is a file, and that is enough to refuse it.
    EXPECT_FALSE(open_folder(program_file()));
}

TEST(ProtectedStorage, ASecretComesBackButNotFromDamagedBytes) {
    // The length is given because of the zero byte in the middle: 5 + 1 + 5 = 11. Without it the
    // string would end after the first 5.
    const std::string secret("token\0token", 11);
    const auto sealed = protect_secret(secret, "test");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(text_of(*sealed).find("token"), std::string_view::npos);
    EXPECT_EQ(unprotect_secret(*sealed), secret);

    Bytes damaged = *sealed;
    // A single flipped bit must make the whole secret fail, not return slightly wrong text.
    damaged.back() ^= 1;
    EXPECT_FALSE(unprotect_secret(damaged));
    EXPECT_FALSE(unprotect_secret(bytes_of("token")));
}

}  // namespace
}  // namespace eng
