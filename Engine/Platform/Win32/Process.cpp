// Processes on Windows.
#include "Engine/Platform/Process.h"

#include <windows.h>

#include <shellapi.h>

#include <utility>

#include "Engine/Core/Text.h"

namespace eng {

// Turns the process's own command line into UTF-8 arguments without the program name, and starts
// other programs either detached or as a child that can be watched. A ChildProcess owns its
// process handle until wait or kill sees the end; they then close it, set it to 0 and keep the
// exit code for later calls.
std::vector<std::string> command_line_arguments() {
    int count = 0;
    // The words and their pointer table are one block, so a single LocalFree releases them. On
    // failure the result is null and the loop is skipped.
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words && i < count; ++i) {
        arguments.push_back(wide_to_utf8(words[i]));
    }
    LocalFree(words);
    return arguments;
}

void set_library_folder(const std::filesystem::path& folder) {
    // Holds for the whole process and replaces the folder of an earlier call. system_function is
    // not affected, since it searches System32 alone.
    SetDllDirectoryW(folder.c_str());
}

ProcessStart start_process(const std::filesystem::path& program, std::span<const std::string> arguments,
                           const std::filesystem::path& working_folder) {
    // CreateProcessW may write into its command line, so it needs this modifiable copy.
    std::wstring line = utf8_to_wide(join_command_line(program, arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Null lets the new process inherit the caller's current folder.
    const wchar_t* folder = working_folder.empty() ? nullptr : working_folder.c_str();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &process)) {
        return {.error = GetLastError()};
    }
    // Closing the handles does not stop the process; it runs on without an owner.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {.started = true};
}

ChildProcess ChildProcess::start(const std::filesystem::path& program, std::span<const std::string> arguments,
                                 ProcessStart& result) {
    std::wstring line = utf8_to_wide(join_command_line(program, arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ChildProcess child;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        result = {.error = GetLastError()};
        return child;
    }
    CloseHandle(process.hThread);
    child.handle_ = reinterpret_cast<intptr_t>(process.hProcess);
    result = {.started = true};
    return child;
}

bool ChildProcess::running() {
    // wait(0) also collects the exit code if the process has just ended. The second test answers
    // false when there is neither a process nor an exit code.
    return !wait(0).has_value() && handle_ != 0;
}

void ChildProcess::kill() {
    if (handle_ == 0) return;
    const HANDLE process = reinterpret_cast<HANDLE>(handle_);
    TerminateProcess(process, 1);
    // TerminateProcess only starts the ending, so this waits until the process is really gone.
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    exit_code_ = -1;
    handle_ = 0;
}

std::optional<int> ChildProcess::wait(double seconds) {
    if (handle_ == 0) return exit_code_;
    const HANDLE process = reinterpret_cast<HANDLE>(handle_);
    // 0.25 seconds become 250 ms. Nothing is returned while the process still runs, and the handle
    // stays open for another try.
    if (WaitForSingleObject(process, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    exit_code_ = GetExitCodeProcess(process, &code) ? static_cast<int>(code) : -1;
    CloseHandle(process);
    handle_ = 0;
    return exit_code_;
}

}  // namespace eng
