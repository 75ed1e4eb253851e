// The state folder as the operating system sees it: who may read its files, and which process holds it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <string>
#include <vector>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Process.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace {

// The permission bits that others than the owner have, or -1 when the file is not there.
int others_bits(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return -1;
    return static_cast<int>(status.st_mode & 077);
}

TEST(LocalPlasStateFolder, EveryFileOfTheStateIsTheOwnersAlone) {
    test::RunningService plas;
    test::Player ann(plas);
    ann.create("ann_1", "Ann");  // a write, so that the log beside the database is there
    for (const char* name : {"plas.sqlite", "plas.sqlite-wal", "plas.sqlite-shm", "signing.key", "service.lock"}) {
        EXPECT_EQ(others_bits(plas.folder / name), 0) << name;
    }

    // Files that an older start left open to all are narrowed when the service opens them again.
    plas.close();
    for (const char* name : {"plas.sqlite", "plas.sqlite-wal", "plas.sqlite-shm", "signing.key"}) {
        if (std::filesystem::exists(plas.folder / name)) chmod((plas.folder / name).c_str(), 0644);
    }
    plas.restart();
    test::Player bob(plas);
    bob.create("bob_2", "Bob");
    for (const char* name : {"plas.sqlite", "plas.sqlite-wal", "plas.sqlite-shm", "signing.key"}) {
        EXPECT_EQ(others_bits(plas.folder / name), 0) << name;
    }
}

// LocalPlas with its output in `output.txt` and its errors in `errors.txt` of `logs`: the shell only redirects them,
// and passes the arguments on as arguments, `more` after its own.
eng::ChildProcess start_service(const std::filesystem::path& state, const std::filesystem::path& logs,
                                const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {
        "-c",
        "state=$1 out=$2 err=$3; shift 3; exec \"$0\" --state \"$state\" --port 0 \"$@\" >\"$out\" 2>\"$err\"",
        BRANNOCH_LOCALPLAS,
        state.string(),
        (logs / "output.txt").string(),
        (logs / "errors.txt").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    eng::ProcessStart started;
    eng::ChildProcess child = eng::ChildProcess::start("/bin/sh", arguments, started);
    EXPECT_TRUE(started.started) << started.error;
    return child;
}

bool listening(const std::filesystem::path& logs) {
    return eng::read_text_file(logs / "output.txt").value_or("").starts_with("Listening on ");
}

TEST(LocalPlasStateFolder, ASecondProcessOnTheFolderSaysWhyAndEndsWhileTheFirstRunsOn) {
    const test::TempFolder first_logs;
    const test::TempFolder second_logs;
    const test::TempFolder third_logs;
    const test::TempFolder state;
    eng::ChildProcess first = start_service(state.path(), first_logs.path());
    ASSERT_TRUE(test::wait_until([&] { return listening(first_logs.path()) || !first.running(); }));
    ASSERT_TRUE(first.running()) << eng::read_text_file(first_logs / "errors.txt").value_or("");

    eng::ChildProcess second = start_service(state.path(), second_logs.path());
    const std::optional<int> code = second.wait(60);
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    const std::string said = eng::read_text_file(second_logs / "errors.txt").value_or("");
    EXPECT_NE(said.find("LocalPlas: another LocalPlas is running on the state folder " + state.path().string()),
              std::string::npos)
        << said;
    EXPECT_FALSE(listening(second_logs.path()));
    EXPECT_TRUE(first.running());

    // However the first ends, the folder is free again.
    first.kill();
    eng::ChildProcess third = start_service(state.path(), third_logs.path());
    EXPECT_TRUE(test::wait_until([&] { return listening(third_logs.path()) || !third.running(); }));
    EXPECT_TRUE(third.running()) << eng::read_text_file(third_logs / "errors.txt").value_or("");
    third.kill();
}

// The program keeps its log beside the state and its owner's alone, as the state is, even where an older one was
// open to all: a server's request that the service refuses is lost to that server, so the log is where one learns why.
TEST(LocalPlasStateFolder, TheProgramLogsWhyItRefusedAServersRequest) {
    const test::TempFolder logs;
    const test::TempFolder state;
    ASSERT_TRUE(eng::write_text_file(state / "service.log", "left by an older start\n"));
    chmod((state / "service.log").c_str(), 0644);
    const eng::KeyPair key = eng::make_key_pair();
    eng::ChildProcess service =
        start_service(state.path(), logs.path(), {"--server", "7:" + eng::to_hex(key.public_key) + ":1"});
    ASSERT_TRUE(test::wait_until([&] { return listening(logs.path()) || !service.running(); }));
    ASSERT_TRUE(service.running()) << eng::read_text_file(logs / "errors.txt").value_or("");
    const std::string said = eng::read_text_file(logs / "output.txt").value_or("");
    const std::string url(eng::trim_view(said.substr(std::string_view("Listening on ").size())));

    const std::atomic<std::uint64_t> clock{static_cast<std::uint64_t>(std::time(nullptr))};
    test::GameServer server(url, 7, key, clock);
    const brn::PlReply refused = server.send(
        "POST", "/v1/server/sellback", eng::json::object({{"account", 999}, {"item", "x:pk:gun"}, {"amount", 1}}));
    EXPECT_EQ(refused.status, 404) << refused.body;
    // Written before the answer went out.
    const std::string log = eng::read_text_file(state / "service.log").value_or("");
    EXPECT_NE(log.find("LocalPlas: server 7: POST /v1/server/sellback refused with 404"), std::string::npos) << log;
    EXPECT_EQ(log.find("older start"), std::string::npos) << log;
    EXPECT_EQ(others_bits(state / "service.log"), 0);
    service.kill();
}

}  // namespace
