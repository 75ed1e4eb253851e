// This process's command line and library path, and starting another process.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace eng {

// This process's arguments in UTF-8, without the program's name.
std::vector<std::string> command_line_arguments();

// Makes libraries that are loaded from now on be found in this folder. Windows only: Linux uses the system's own.
void set_library_folder(const std::filesystem::path& folder);

// The program and its arguments as one line, quoted so that Windows splits it into the same arguments again.
std::string join_command_line(const std::filesystem::path& program, std::span<const std::string> arguments);

struct ProcessStart {
    bool started = false;
    unsigned long error = 0;  // the system's error number
};

// Starts a program that lives on by itself. No shell sees the arguments, and no handle is inherited.
ProcessStart start_process(const std::filesystem::path& program, std::span<const std::string> arguments,
                           const std::filesystem::path& working_folder);

}  // namespace eng
