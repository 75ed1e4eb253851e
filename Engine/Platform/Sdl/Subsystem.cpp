// Starts SDL with the hints that make it behave as the Windows build does.
#include "Engine/Platform/Sdl/Subsystem.h"

#include <SDL.h>
#include <dlfcn.h>

#include <mutex>
#include <utility>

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

// ALSA tells of every card it looks for and does not find on the standard error stream: dozens of lines at every start
// on a machine without sound. Nobody needs them, since the mixer says in one line that the game plays without sound
// and why (SDL's own error text).
void alsa_said(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void quiet_alsa() {
    static bool done = false;
    if (std::exchange(done, true)) return;
    // The same library that SDL loads for its ALSA output; kept loaded, as SDL keeps it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set_handler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set_handler(alsa_said);
    }
}

}  // namespace

SdlSubsystem::SdlSubsystem(uint32_t flags) : flags_(flags) {
    std::lock_guard guard(subsystem_lock);
    if (SDL_WasInit(0) == 0) set_hints();
    if ((flags & SDL_INIT_AUDIO) != 0) quiet_alsa();
    running_ = SDL_InitSubSystem(flags) == 0;
}

SdlSubsystem::~SdlSubsystem() {
    std::lock_guard guard(subsystem_lock);
    if (running_) SDL_QuitSubSystem(flags_);
}

}  // namespace eng
