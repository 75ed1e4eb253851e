// Really crashes, for CheckCrash.cmake: crasher LOG [inside-log | held-elsewhere | sent]
#include <csignal>
#include <cstdio>
#include <string_view>
#include <thread>

#include "Engine/Core/Crash.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Tests/Engine/Core/Crasher/ConsoleLock.h"

// Named, and kept out of line, so that the report's stack has a function of ours to show. They are private to this
// file, so only the program's own symbol table knows them.
namespace crasher {
namespace {

constexpr std::string_view waiting_line = "this line waits for the console";

// The C library reads a stream's buffer only when it writes, which the log does while it holds its lock.
[[gnu::noipa]] void crash_inside_log(char* nowhere) {
    std::setvbuf(stdout, nowhere, _IOFBF, 4096);
    eng::log_print(eng::LogLevel::info, "this line breaks the console");
}

// Another thread holds the log's lock and never gives it back: it waits for the console, whose lock is held here.
[[gnu::noipa]] void crash_while_another_logs(char* nowhere, const char* log_path) {
    lock_standard_output();
    std::thread([] { eng::log_print(eng::LogLevel::info, "%s", waiting_line.data()); }).detach();
    // The file gets the line before the console does.
    while (eng::read_text_file(eng::path_from_utf8(log_path)).value_or("").find(waiting_line) == std::string::npos) {
        std::this_thread::yield();
    }
    *nowhere = 1;
}

// The signal of a fault, sent as another program would send it: nothing was read or written.
[[gnu::noipa]] void crash_sent() {
    std::raise(SIGSEGV);
}

[[gnu::noipa]] int crash_reading(const char* nowhere) {
    return *nowhere;
}

}  // namespace
}  // namespace crasher

int main(int count, char** arguments) {
    const std::string_view scenario = count > 2 ? arguments[2] : "plain";
    eng::log_open(arguments[1], scenario != "plain");
    eng::crash_handler_install();

    char* volatile nowhere = reinterpret_cast<char*>(0x10);
    if (scenario == "inside-log") crasher::crash_inside_log(nowhere);
    if (scenario == "held-elsewhere") crasher::crash_while_another_logs(nowhere, arguments[1]);
    if (scenario == "sent") crasher::crash_sent();
    return crasher::crash_reading(nowhere);
}
