// Runs the desktop's helper programs, which are looked for on the PATH.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// Waits for the command. What it printed, or nothing when it could not start or ended with a failure.
std::optional<std::string> run_command(const std::vector<std::string>& command);

}  // namespace eng
