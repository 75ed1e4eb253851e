#include "Engine/Core/System.h"

#include <windows.h>

#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <timeapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Win32/Handle.h"

namespace eng {
namespace {

constexpr WORD console_cyan = 3;
constexpr WORD console_grey = 7;
constexpr WORD console_red = 12;
constexpr WORD console_yellow = 14;

constexpr DWORD log_hold_offset_high = 0x40000000;
constexpr DWORD high_resolution_timer = 2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr double timer_units_per_second = 1e7;
constexpr double shortest_plain_sleep_seconds = 0.002;
constexpr double plain_sleep_margin_seconds = 0.0015;

WORD console_colour(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return console_cyan;
        case LogLevel::warn: return console_yellow;
        case LogLevel::error: return console_red;
        default: return console_grey;
    }
}

// A security descriptor whose list grants the current user, and nobody else, every right to a file; inherited
// entries are shut out. Empty when the user's identity cannot be read.
class OwnerOnly {
public:
    OwnerOnly() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return;
        const Handle owned(token);
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<std::uint8_t> user(size);
        if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) return;
        LPWSTR sid = nullptr;
        if (!ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, &sid)) return;
        const std::wstring text = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
        LocalFree(sid);
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor_,
                                                                  nullptr)) {
            descriptor_ = nullptr;
        }
        attributes_.lpSecurityDescriptor = descriptor_;
    }
    ~OwnerOnly() { LocalFree(descriptor_); }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }

    // Gives an open file, which must have been opened with WRITE_DAC, this list in place of the one it has; the list
    // is marked protected, so that the folder hands it nothing later either.
    bool give_to(HANDLE file) const {
        return descriptor_ && SetKernelObjectSecurity(file, DACL_SECURITY_INFORMATION, descriptor_);
    }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

DWORD chunk_of(std::size_t remaining) {
    return static_cast<DWORD>(std::min(remaining, system::file_chunk_bytes));
}

bool write_all(HANDLE file, ByteSpan bytes) {
    while (!bytes.empty()) {
        const DWORD wanted = chunk_of(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), wanted, &written, nullptr) || written != wanted) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace

std::FILE* system::open_log_file(const std::filesystem::path& path, bool& busy, bool owner_only) {
    busy = false;
    OwnerOnly security;
    SECURITY_ATTRIBUTES* attributes = nullptr;
    if (owner_only) {
        attributes = security.attributes();
        if (!attributes) return nullptr;
    }
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE | (owner_only ? WRITE_DAC : 0),
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, attributes, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return nullptr;
    const bool was_there = GetLastError() == ERROR_ALREADY_EXISTS;
    // The hold is one byte far past any text, so that others still read and write the lines themselves. The file is
    // emptied only once it is ours: a copy of the program that still runs keeps its log whole.
    OVERLAPPED far_byte{};
    far_byte.OffsetHigh = log_hold_offset_high;
    if (!LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &far_byte)) {
        busy = GetLastError() == ERROR_LOCK_VIOLATION;
        return nullptr;
    }
    // A file that was there keeps its own list, unless it is given this one.
    if (owner_only && was_there && !security.give_to(file.get())) return nullptr;
    if (!SetEndOfFile(file.get())) return nullptr;
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_WRONLY | _O_TEXT);
    if (descriptor < 0) return nullptr;
    file.release();
    std::FILE* stream = _fdopen(descriptor, "w");
    if (!stream) _close(descriptor);
    return stream;
}

void system::write_console(LogLevel level, const char* line, std::FILE* stream) {
    const HANDLE output = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    SetConsoleTextAttribute(output, console_colour(level));
    std::fputs(line, stream);
    std::fflush(stream);
    SetConsoleTextAttribute(output, console_grey);
}

void system::write_debugger(const char* line) {
    OutputDebugStringA(line);
}

std::filesystem::path path_from_utf8(std::string_view text) {
    return utf8_to_wide(text);
}

std::string path_to_utf8(const std::filesystem::path& path) {
    return wide_to_utf8(path.native());
}

// Room for the long paths that a system with them switched on may give.
constexpr DWORD program_path_chars = 1040;

std::filesystem::path program_file() {
    wchar_t name[program_path_chars] = L"";
    const DWORD size = GetModuleFileNameW(nullptr, name, program_path_chars);
    return std::wstring_view(name, size);
}

std::optional<Bytes> read_file(const std::filesystem::path& path) {
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) return std::nullopt;

    Bytes bytes(static_cast<std::size_t>(size.QuadPart));
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD count = 0;
        const bool read = ReadFile(file.get(), bytes.data() + done, chunk_of(bytes.size() - done), &count, nullptr);
        if (!read || count == 0) return std::nullopt;
        done += count;
    }
    return bytes;
}

bool system::write_durably(const std::filesystem::path& path, ByteSpan bytes, bool owner_only) {
    OwnerOnly security;
    SECURITY_ATTRIBUTES* attributes = nullptr;
    if (owner_only) {
        attributes = security.attributes();
        if (!attributes) return false;
        // A file that is already there keeps its own list, so a left-over one goes first.
        DeleteFileW(path.c_str());
    }
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, attributes, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    if (write_all(file.get(), bytes) && FlushFileBuffers(file.get())) return true;
    file.reset();
    DeleteFileW(path.c_str());
    return false;
}

bool keep_private(const std::filesystem::path& path) {
    OwnerOnly security;
    if (!security.attributes()) return false;
    // A new file is made with the list; one that was there keeps its own list, unless it is given this one.
    Handle file(CreateFileW(path.c_str(), READ_CONTROL | WRITE_DAC,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, security.attributes(), OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    return GetLastError() != ERROR_ALREADY_EXISTS || security.give_to(file.get());
}

WriteOutcome system::replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return WriteOutcome::written;
    }
    // Without MOVEFILE_COPY_ALLOWED the move is a rename, done whole or not at all: a temporary file that is still
    // there has taken nobody's place. One that is gone (or cannot be looked at) may have, and only the flush failed.
    return GetFileAttributesW(from.c_str()) != INVALID_FILE_ATTRIBUTES ? WriteOutcome::not_written
                                                                       : WriteOutcome::maybe_written;
}

std::int64_t system::counter() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

std::int64_t system::counter_frequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

void system::sleep_coarse(double seconds) {
    // Left open until the process ends.
    thread_local const HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, high_resolution_timer, TIMER_ALL_ACCESS);
    if (timer && seconds > timer_margin_seconds) {
        LARGE_INTEGER due;  // negative: relative to now
        due.QuadPart = -static_cast<LONGLONG>((seconds - timer_margin_seconds) * timer_units_per_second);
        if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) WaitForSingleObject(timer, INFINITE);
    } else if (seconds > shortest_plain_sleep_seconds) {
        Sleep(static_cast<DWORD>((seconds - plain_sleep_margin_seconds) * 1000));
    }
}

void system::spin_pause() {
    YieldProcessor();
}

void begin_timer_period() {
    timeBeginPeriod(1);
}

void end_timer_period() {
    timeEndPeriod(1);
}

std::tm local_time(std::int64_t unix_time) {
    std::tm fields{};
    return _localtime64_s(&fields, &unix_time) == 0 ? fields : std::tm{};
}

std::tm utc_time(std::int64_t unix_time) {
    std::tm fields{};
    return _gmtime64_s(&fields, &unix_time) == 0 ? fields : std::tm{};
}

int random_bytes(std::span<std::uint8_t> out) {
    return BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
}

}  // namespace eng
