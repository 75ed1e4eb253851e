// Starts SDL with the hints that make it behave as the Windows build does.
#include "Engine/Platform/Sdl/Subsystem.h"

#include <SDL.h>

#include <mutex>

namespace eng {
namespace {

// SDL's count of users is not guarded, and the microphone starts audio from its own thread.
std::mutex subsystem_lock;

void set_hints() {
    // The render device makes its surface on an X11 window, whatever the desktop would prefer.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
}

}  // namespace

SdlSubsystem::SdlSubsystem(uint32_t flags) : flags_(flags) {
    std::lock_guard guard(subsystem_lock);
    if (SDL_WasInit(0) == 0) set_hints();
    running_ = SDL_InitSubSystem(flags) == 0;
}

SdlSubsystem::~SdlSubsystem() {
    std::lock_guard guard(subsystem_lock);
    if (running_) SDL_QuitSubSystem(flags_);
}

}  // namespace eng
