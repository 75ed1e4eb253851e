// Writes its arguments, each in brackets, to arguments.txt in its working folder.
#include "Engine/Core/Files.h"
#include "Engine/Platform/Process.h"

int main() {
    std::string text;
    for (const std::string& argument : eng::command_line_arguments()) {
        text += '[' + argument + ']';
    }
    return eng::write_text_file(std::filesystem::current_path() / "arguments.txt", text) ? 0 : 1;
}
