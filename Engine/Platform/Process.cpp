// What processes do alike on both systems, and quoting by the rules that Windows splits a command line by.
#include "Engine/Platform/Process.h"

#include <utility>

#include "Engine/Core/Files.h"

namespace eng {
namespace {

// Backslashes are plain characters, except in front of a quote, where each has to be doubled.
std::string in_quotes(const std::string& argument) {
    std::string text = "\"";
    size_t backslashes = 0;
    for (const char character : argument) {
        if (character == '"') text.append(backslashes + 1, '\\');
        backslashes = character == '\\' ? backslashes + 1 : 0;
        text += character;
    }
    text.append(backslashes, '\\');
    return text + '"';
}

bool is_plain_option(const std::string& argument) {
    return argument.starts_with('-') && argument.find_first_of(" \t\n\v\"") == std::string::npos;
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : handle_(std::exchange(other.handle_, 0)), exit_code_(other.exit_code_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        kill();
        handle_ = std::exchange(other.handle_, 0);
        exit_code_ = other.exit_code_;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    kill();
}

std::string join_command_line(const std::filesystem::path& program, std::span<const std::string> arguments) {
    std::string line = '"' + path_to_utf8(program) + '"';
    for (const std::string& argument : arguments) {
        line += ' ';
        line += is_plain_option(argument) ? argument : in_quotes(argument);
    }
    return line;
}

}  // namespace eng
