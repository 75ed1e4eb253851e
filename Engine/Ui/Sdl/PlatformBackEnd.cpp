// Dear ImGui's SDL back end.
#include "Engine/Ui/PlatformBackEnd.h"

#include <SDL.h>
#include <imgui_impl_sdl2.h>

namespace eng::ui::platform_back_end {

bool init(void* toolkit_handle) {
    if (!ImGui_ImplSDL2_InitForOther(static_cast<SDL_Window*>(toolkit_handle))) return false;
    // The game reads the pads itself and steers a pointer with them.
    ImGui_ImplSDL2_SetGamepadMode(ImGui_ImplSDL2_GamepadMode_Manual);
    return true;
}

void shutdown() {
    ImGui_ImplSDL2_Shutdown();
}

void new_frame() {
    ImGui_ImplSDL2_NewFrame();
}

bool handle_message(void*, uint32_t, uint64_t, int64_t lparam) {
    // Its result means "seen", not "consumed": the game needs the same keys and buttons.
    ImGui_ImplSDL2_ProcessEvent(reinterpret_cast<const SDL_Event*>(lparam));
    return false;
}

}  // namespace eng::ui::platform_back_end
