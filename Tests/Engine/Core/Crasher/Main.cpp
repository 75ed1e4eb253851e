// Really crashes, for CheckCrash.cmake: crasher LOG [inside-log]
#include <cstdio>
#include <string_view>

#include "Engine/Core/Crash.h"
#include "Engine/Core/Log.h"

// Named, and kept out of line, so that the report's stack has a function of ours to show. They are private to this
// file, so only the program's own symbol table knows them.
namespace crasher {
namespace {

// The C library reads a stream's buffer only when it writes, which the log does while it holds its lock.
[[gnu::noipa]] void crash_inside_log(char* nowhere) {
    std::setvbuf(stdout, nowhere, _IOFBF, 4096);
    eng::log_print(eng::LogLevel::info, "this line breaks the console");
}

[[gnu::noipa]] int crash_reading(const char* nowhere) {
    return *nowhere;
}

}  // namespace
}  // namespace crasher

int main(int count, char** arguments) {
    const bool inside_log = count > 2 && std::string_view(arguments[2]) == "inside-log";
    eng::log_open(arguments[1], inside_log);
    eng::crash_handler_install();

    char* volatile nowhere = reinterpret_cast<char*>(0x10);
    if (inside_log) crasher::crash_inside_log(nowhere);
    return crasher::crash_reading(nowhere);
}
