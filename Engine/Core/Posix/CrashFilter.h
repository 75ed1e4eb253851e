// The handler of the fatal signals, which crash_handler_install sets.
#pragma once

#include <signal.h>

namespace eng {

// Logs the report and closes the log, then raises the signal again for the system's own handling.
void crash_filter(int signal, siginfo_t* info, void* context);

}  // namespace eng
