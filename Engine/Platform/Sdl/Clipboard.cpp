// The clipboard on Linux.
#include <SDL.h>

#include <memory>

#include "Engine/Platform/Desktop.h"

namespace eng {

// Passes text to and from SDL's clipboard as C strings, so a NUL inside the text ends it.
bool set_clipboard_text(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string clipboard_text() {
    // SDL hands over the string, and SDL_free has to release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

}  // namespace eng
