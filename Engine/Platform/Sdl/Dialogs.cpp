// Dialogs on Linux: SDL's message box, and zenity's folder picker.
#include "Engine/Platform/Dialogs.h"

#include <SDL.h>

#include <cstdio>

#include "Engine/Core/Text.h"
#include "Engine/Platform/Posix/Spawn.h"
#include "Engine/Platform/Window.h"

namespace eng {
namespace {

// SDL's box is as wide as its longest line: wrapped, a long message still fits a small screen.
constexpr std::size_t box_columns = 64;

Uint32 box_flags(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information: return SDL_MESSAGEBOX_INFORMATION;
        case MessageIcon::warning: return SDL_MESSAGEBOX_WARNING;
        case MessageIcon::error: break;
    }
    return SDL_MESSAGEBOX_ERROR;
}

}  // namespace

void message_box(const std::string& caption, const std::string& text, const Window* owner, MessageIcon icon) {
    // The terminal that started the game is told as well: the box may stand behind other windows, or not come at all.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    auto* parent = owner ? static_cast<SDL_Window*>(owner->toolkit_handle()) : nullptr;
    SDL_ShowSimpleMessageBox(box_flags(icon), caption.c_str(), wrap_words(text, box_columns).c_str(), parent);
}

bool can_pick_folder() {
    return run_command({"zenity", "--version"}).has_value();
}

std::filesystem::path pick_folder(const std::string& title) {
    std::string answer = run_command({"zenity", "--file-selection", "--directory", "--title=" + title}).value_or("");
    if (answer.ends_with('\n')) answer.pop_back();
    return answer;
}

}  // namespace eng
