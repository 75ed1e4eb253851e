// This process's command line and library path, and starting another process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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

// A program that this process starts and keeps in hand, to wait for or to end. One still running when this is
// destroyed is ended.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();

    // No shell sees the arguments; it shares this process's standard output and error, and no other handle.
    static ChildProcess start(const std::filesystem::path& program, std::span<const std::string> arguments,
                              ProcessStart& result);

    bool running();
    // Ends it at once, with no chance to tidy up, as a crash or a power cut would, and waits until it is gone.
    void kill();
    // Its exit code once it has ended, waiting at most this long; nothing while it still runs.
    std::optional<int> wait(double seconds);

private:
    intptr_t handle_ = 0;  // the process id on Linux, its handle on Windows; 0 for none
    std::optional<int> exit_code_;
};

}  // namespace eng
