#include "Engine/Core/System.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Posix/Descriptor.h"

namespace eng {
namespace {

constexpr std::int64_t nanoseconds_per_second = 1'000'000'000;

const char* terminal_colour(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return "\033[36m";
        case LogLevel::warn: return "\033[93m";
        case LogLevel::error: return "\033[91m";
        default: return "";
    }
}

// Calls `move(offset, count)`, which answers as read and write do, until `size` bytes have been moved.
template <class Move>
bool move_all(std::size_t size, Move move) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t count = move(done, std::min(size - done, system::file_chunk_bytes));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

std::FILE* system::open_log_file(const std::filesystem::path& path, bool& busy, bool owner_only) {
    busy = false;
    Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, owner_only ? 0600 : 0644));
    if (!file) return nullptr;
    // Emptied only once it is ours: a copy of the program that still runs keeps its log whole.
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        return nullptr;
    }
    // The mode given to open() counts only for a file that it makes.
    if (owner_only && fchmod(file.get(), 0600) != 0) return nullptr;
    if (ftruncate(file.get(), 0) != 0) return nullptr;
    std::FILE* stream = fdopen(file.get(), "w");
    if (stream) file.release();
    return stream;
}

void system::write_console(LogLevel level, const char* line, std::FILE* stream) {
    if (isatty(fileno(stream))) {
        std::fprintf(stream, "%s%s\033[0m", terminal_colour(level), line);
    } else {
        std::fputs(line, stream);
    }
    std::fflush(stream);
}

// Debuggers here have no channel of their own.
void system::write_debugger(const char*) {}

std::filesystem::path path_from_utf8(std::string_view text) {
    return text;
}

std::string path_to_utf8(const std::filesystem::path& path) {
    return path.native();
}

std::filesystem::path program_file() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

std::optional<Bytes> read_file(const std::filesystem::path& path) {
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    Bytes bytes(static_cast<std::size_t>(status.st_size));
    const auto read_some = [&](std::size_t at, std::size_t count) { return read(file.get(), &bytes[at], count); };
    if (!move_all(bytes.size(), read_some)) return std::nullopt;
    return bytes;
}

bool system::write_durably(const std::filesystem::path& path, ByteSpan bytes, bool owner_only) {
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, owner_only ? 0600 : 0666));
    if (!file) return false;
    // The mode given to open() counts only for a file that it makes, not for one left over from before.
    if (owner_only && fchmod(file.get(), 0600) != 0) {
        unlink(path.c_str());
        return false;
    }
    const auto write_some = [&](std::size_t at, std::size_t count) { return write(file.get(), &bytes[at], count); };
    if (move_all(bytes.size(), write_some) && fsync(file.get()) == 0) return true;
    unlink(path.c_str());
    return false;
}

bool keep_private(const std::filesystem::path& path) {
    // Opened for reading, so that a file left without the owner's write bit is narrowed too; never truncated.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600));
    return file && fchmod(file.get(), 0600) == 0;
}

WriteOutcome system::replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A rename that fails has changed nothing.
    if (std::rename(from.c_str(), to.c_str()) != 0) return WriteOutcome::not_written;
    // The new name is on disk only once its folder is.
    // A folder that cannot be flushed leaves the new file in place, but not yet kept: the caller writes it again.
    const Descriptor folder(open(to.has_parent_path() ? to.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC));
    return folder && fsync(folder.get()) == 0 ? WriteOutcome::written : WriteOutcome::maybe_written;
}

std::int64_t system::counter() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * nanoseconds_per_second + now.tv_nsec;
}

std::int64_t system::counter_frequency() {
    return nanoseconds_per_second;
}

void system::sleep_coarse(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds - timer_margin_seconds));
}

void system::spin_pause() {
#if defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

// Timers here are always of high resolution.
void begin_timer_period() {}
void end_timer_period() {}

std::tm local_time(std::int64_t unix_time) {
    std::tm fields{};
    return localtime_r(&unix_time, &fields) ? fields : std::tm{};
}

std::tm utc_time(std::int64_t unix_time) {
    std::tm fields{};
    return gmtime_r(&unix_time, &fields) ? fields : std::tm{};
}

int random_bytes(std::span<std::uint8_t> out) {
    const auto fill_some = [&](std::size_t at, std::size_t count) { return getrandom(&out[at], count, 0); };
    return move_all(out.size(), fill_some) ? 0 : -1;
}

}  // namespace eng
