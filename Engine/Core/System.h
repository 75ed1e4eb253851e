// What the core runtime needs of the operating system. Private to this folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "Engine/Core/Bytes.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

namespace eng::system {

// No single read or write moves more.
constexpr std::size_t file_chunk_bytes = 64 << 20;
// How early a high-resolution sleep ends.
constexpr double timer_margin_seconds = 0.0002;

// Truncated, in text mode, and readable by other processes while it is open. Null on failure, and with `busy` set when
// another process that is still running writes that file: it is then left as it was. The hold ends with that process.
// An `owner_only` file can be read by this user alone, also when it was there before.
std::FILE* open_log_file(const std::filesystem::path& path, bool& busy, bool owner_only);
// The line in its level's colour, on the standard output or the standard error.
void write_console(LogLevel level, const char* line, std::FILE* stream);
void write_debugger(const char* line);

// Writes and flushes a new file. What a failure leaves half written is removed. An `owner_only` file can be read and
// written by this user alone, even when a file of that name was there before.
bool write_durably(const std::filesystem::path& path, ByteSpan bytes, bool owner_only = false);
// Moves `from` over `to` and flushes the move. `not_written` when nothing was moved (`from` is still there), and
// `maybe_written` when the move happened but could not be flushed.
WriteOutcome replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

std::int64_t counter();
std::int64_t counter_frequency();
// Gives the processor away for a little less than `seconds`; the caller spins for the rest.
void sleep_coarse(double seconds);
void spin_pause();

}  // namespace eng::system
