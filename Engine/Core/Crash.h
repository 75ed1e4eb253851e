// The last lines of the log of a program that dies: what happened, in which build, and the stack.
#pragma once

#include <string>

namespace eng {

// Names the exact build: "2026-01-31 12:00 UTC, pdb <identity of the debug information>".
std::string build_text();

// Call once, after the log is open.
void crash_handler_install();

}  // namespace eng
