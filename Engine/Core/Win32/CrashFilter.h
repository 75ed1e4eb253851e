// The process's unhandled-exception filter, which crash_handler_install sets.
#pragma once

#include <windows.h>

namespace eng {

// Logs the report and closes the log, then hands the exception on to the system.
LONG WINAPI crash_filter(EXCEPTION_POINTERS* exception);

}  // namespace eng
