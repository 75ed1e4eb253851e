// Processes on Windows.
#include "Engine/Platform/Process.h"

#include <windows.h>

#include <shellapi.h>

#include "Engine/Core/Text.h"

namespace eng {

std::vector<std::string> command_line_arguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words && i < count; ++i) {
        arguments.push_back(wide_to_utf8(words[i]));
    }
    LocalFree(words);
    return arguments;
}

void set_library_folder(const std::filesystem::path& folder) {
    SetDllDirectoryW(folder.c_str());
}

ProcessStart start_process(const std::filesystem::path& program, std::span<const std::string> arguments,
                           const std::filesystem::path& working_folder) {
    std::wstring line = utf8_to_wide(join_command_line(program, arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const wchar_t* folder = working_folder.empty() ? nullptr : working_folder.c_str();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &process)) {
        return {.error = GetLastError()};
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {.started = true};
}

}  // namespace eng
