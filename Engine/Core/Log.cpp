#include "Engine/Core/Log.h"

#include <chrono>
#include <cstdarg>
#include <mutex>
#include <thread>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/System.h"

namespace eng {
namespace {

constexpr std::size_t message_bytes = 2048;
constexpr std::size_t prefix_bytes = 32;
constexpr int crash_wait_ms = 200;
// Copies of the program that run side by side from one folder log to "game.log", "game-2.log" ... "game-9.log".
constexpr int log_copies = 9;
constexpr auto busy_retry = std::chrono::milliseconds(25);

// Never destroyed: threads may still log while the process ends.
std::mutex& log_mutex() {
    static auto* const mutex = new std::mutex;
    return *mutex;
}

std::FILE* log_file = nullptr;
bool log_console = false;
thread_local bool crashing = false;
thread_local bool holds_lock = false;
// Once a crashing thread has waited in vain, it only tries the lock: its holder is taken to be stuck for good.
thread_local bool waited_in_vain = false;

// A crashing thread may itself hold the lock, or another that never runs again may: it then goes on without.
class LogLock {
public:
    LogLock() : owned_(acquire()) {
        if (owned_) holds_lock = true;
    }
    ~LogLock() {
        if (!owned_) return;
        holds_lock = false;
        log_mutex().unlock();
    }

private:
    static bool acquire() {
        if (!crashing) {
            log_mutex().lock();
            return true;
        }
        if (holds_lock) return false;
        for (int waited = 0; !waited_in_vain || waited == 0; ++waited) {
            if (log_mutex().try_lock()) return true;
            if (waited == crash_wait_ms) waited_in_vain = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    bool owned_;
};

const char* level_name(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return "debug";
        case LogLevel::info: return "info ";
        case LogLevel::warn: return "warn ";
        case LogLevel::error: return "error";
    }
    return "?";
}

std::filesystem::path copy_name(const std::filesystem::path& first, int copy) {
    const std::string name = path_to_utf8(first.stem()) + "-" + std::to_string(copy) + path_to_utf8(first.extension());
    return first.parent_path() / path_from_utf8(name);
}

void close_file() {
    if (log_file) std::fclose(log_file);
    log_file = nullptr;
}

}  // namespace

std::string log_open(const std::string& path, bool console, bool owner_only, double wait_seconds) {
    const LogLock lock;
    close_file();
    log_console = console;
    if (path.empty()) return {};

    const std::filesystem::path first = path_from_utf8(path);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_seconds);
    for (int copy = 1; copy <= log_copies; ++copy) {
        const std::filesystem::path name = copy == 1 ? first : copy_name(first, copy);
        bool busy = false;
        log_file = system::open_log_file(name, busy, owner_only);
        while (!log_file && busy && copy == 1 && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(busy_retry);
            log_file = system::open_log_file(name, busy, owner_only);
        }
        if (log_file) return path_to_utf8(name);
        if (!busy) return {};
    }
    return {};
}

void log_close() {
    const LogLock lock;
    close_file();
}

void log_print(LogLevel level, const char* format, ...) {
    char message[message_bytes] = "";
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);

    const std::tm now = local_time(std::time(nullptr));
    char line[prefix_bytes + message_bytes];
    std::snprintf(line, sizeof line, "%02d:%02d:%02d [%s] %s\n", now.tm_hour, now.tm_min, now.tm_sec, level_name(level),
                  message);

    const LogLock lock;
    if (log_file) {
        std::fputs(line, log_file);
        std::fflush(log_file);
    }
    // While crashing, the standard output may be what crashed, or be locked for good.
    if (log_console) system::write_console(level, line, crashing ? stderr : stdout);
    system::write_debugger(line);
}

void log_enter_crash() {
    crashing = true;
}

}  // namespace eng
