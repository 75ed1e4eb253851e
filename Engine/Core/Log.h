// The program's one diagnostic channel. Any thread may log; every line is on disk before the call returns.
#pragma once

#include <string>

#include "Engine/Core/Printf.h"

namespace eng {

enum class LogLevel { debug, info, warn, error };

// Truncates the file at the UTF-8 path and returns the path it writes; an empty path leaves no file open. A file that
// another running process writes is left whole: the log then goes to NAME-2.EXT, NAME-3.EXT and so on, up to the ninth,
// and the empty text comes back when no file could be opened. With `console`, lines also go to stdout. An `owner_only`
// log can be read by this user alone, for a program whose log tells of others' requests. With `wait_seconds`, a file
// that another process writes is tried again for that long before the log goes beside it: a copy that is ending lets
// go of it soon.
std::string log_open(const std::string& path, bool console, bool owner_only = false, double wait_seconds = 0);
void log_close();

// Writes "HH:MM:SS [level] message". A message is cut after 2047 bytes.
void log_print(LogLevel level, const char* format, ...) ENG_PRINTF(2, 3);

// For the crash reporter: from now on the calling thread logs even when the log's lock is never given back.
void log_enter_crash();

}  // namespace eng
